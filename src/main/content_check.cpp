#include "main/content_check.h"

#include <cstdio>
#include <set>

#include "board/map_data.h"
#include "progress/achievement_catalogue.h"
#include "render/resource_control.h"
#include "script/lua_env.h"

namespace {

// Script tables the program looks up by name on its main road.
const char* const kUnitTypes[] = {"PunchMech", "TankMech",  "ArtiMech", "ScienceMech",
                                  "Scorpion1", "Scorpion2", "Hornet1",  "Beetle1"};
const char* const kWeapons[] = {"Move", "Skill_Repair"};
const char* const kPilots[] = {"Pilot_Artificial", "Pilot_Soldier", "Soldier",     "Pilot_Original",
                               "Pilot_Vortiq",     "Pilot_Drux",    "Pilot_Pelmar"};
// The islands' corporations, in slot order.
const char* const kCorporations[] = {"Corp_Grass", "Corp_Desert", "Corp_Snow", "Corp_Factory"};
// The test drive's mission. The region missions "Mission1" to "Mission8" and the final
// "Mission0" are made by the scripts for each island and for the volcano, through these two.
const char* const kMissions[] = {"Mission_Test"};
const char* const kMissionMakers[] = {"createIncidents", "createFinalMission"};
const char* const kAnimations[] = {"hangar_drop", "hangar_shadow", "ColorPatch",
                                   "MechRandom1", "MechRandom2",   "MechRandom3",
                                   "MechCustom1", "MechCustom2",   "MechCustom3"};
// The general achievements the program's rules name, in their groups of five.
const char* const kGeneralAchievements[] = {
    "Global_Victory_Any",     "Global_Victory_Hard",    "Global_Victory_Complete",
    "Global_Victory_Four",    "Global_Victory_Islands", "Global_Meta_Reputation",
    "Global_Meta_Block",      "Global_Meta_Rescue",     "Global_Meta_Perfect",
    "Global_Meta_Unlock",     "Global_Pilot_Three",     "Global_Pilot_Unlocked",
    "Global_Pilot_Final",     "Global_Pilot_Face",      "Global_Pilot_Max",
    "Global_Island_Building", "Global_Island_Mechs",    "Global_Island_Power",
    "Global_Island_Rep",      "Global_Island_Perfect",  "Global_Challenge_Power",
    "Global_Challenge_Mods",  "Global_Challenge_Pods",  "Global_Challenge_Perfect",
    "Global_Challenge_New"};

class Report {
 public:
  void Missing(const std::string& kind, const std::string& id) {
    lines.push_back("Content check: missing " + kind + " " + id);
    printf("%s\n", lines.back().c_str());
  }
  std::vector<std::string> lines;
};

bool GlobalIsTable(lua_State* L, const char* name) {
  lua_getglobal(L, name);
  const bool table = lua_istable(L, -1);
  lua_pop(L, 1);
  return table;
}

// The strings of the global list `name` (none when it is not a table).
std::set<std::string> GlobalStrings(lua_State* L, const char* name) {
  std::set<std::string> out;
  lua_getglobal(L, name);
  if (lua_istable(L, -1)) {
    const lua_Integer n = static_cast<lua_Integer>(lua_objlen(L, -1));
    for (lua_Integer i = 1; i <= n; ++i) {
      lua_rawgeti(L, -1, i);
      if (lua_type(L, -1) == LUA_TSTRING) out.insert(lua_tostring(L, -1));
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);
  return out;
}

bool GlobalIsFunction(lua_State* L, const char* name) {
  lua_getglobal(L, name);
  const bool function = lua_isfunction(L, -1);
  lua_pop(L, 1);
  return function;
}

bool AnimationDefined(lua_State* L, const char* name) {
  lua_getglobal(L, "ANIMS");
  bool defined = false;
  if (lua_istable(L, -1)) {
    lua_getfield(L, -1, name);
    defined = lua_istable(L, -1);
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  return defined;
}

void CheckScripts(Report& report) {
  lua_State* L = gActiveLua.L();
  if (!L) {
    report.Missing("script environment", "");
    return;
  }
  const auto tables = [&](const char* kind, const auto& ids) {
    for (const char* id : ids)
      if (!GlobalIsTable(L, id)) report.Missing(kind, id);
  };
  tables("unit type", kUnitTypes);
  tables("weapon", kWeapons);
  tables("pilot", kPilots);
  tables("corporation", kCorporations);
  tables("mission", kMissions);
  for (const char* id : kMissionMakers)
    if (!GlobalIsFunction(L, id)) report.Missing("function", id);
  for (const char* id : kAnimations)
    if (!AnimationDefined(L, id)) report.Missing("animation", id);
  const std::set<std::string> generals = GlobalStrings(L, "Achievement_Generals");
  for (const char* id : kGeneralAchievements)
    if (!generals.count(id)) report.Missing("entry of Achievement_Generals", id);
}

void CheckImages(Report& report) {
  const auto image = [&](const std::string& name) {
    if (!gResourceControl.ImageExists(name)) report.Missing("image", name);
  };
  for (int island = 0; island < 4; ++island) {
    for (int region = 0; region < 8; ++region) {
      const std::string key =
          "strategy/islands/island_" + std::to_string(island) + "_" + std::to_string(region);
      image(key + ".png");
      image(key + "_OL.png");
    }
  }
  image("strategy/islands/island_4_0.png");
  image("strategy/islands/island_4_0_OL.png");
  // Every unit's default pilot.
  image("portraits/pilots/Pilot_Artificial.png");
  // The start-up's tileset, also the fallback folder of every other.
  image("combat/tiles_grass/ground_0.png");
  // Squads 0 to 9 and 11 to 15 have three achievements each; the secret squad 10 has none.
  for (int squad = 0; squad <= 15; ++squad) {
    if (squad == 10) continue;
    for (int n = 1; n <= 3; ++n)
      image("achievements/" + GetSquadKey(squad) + "_" + std::to_string(n) + ".png");
  }
  for (const char* id : kGeneralAchievements) image("achievements/" + std::string(id) + ".png");
}

}  // namespace

std::vector<std::string> CheckContent() {
  Report report;
  CheckScripts(report);
  CheckImages(report);
  // Every mission's board first loads the empty map.
  if (!IsMapLoaded("null")) report.Missing("map", "null");
  return report.lines;
}
