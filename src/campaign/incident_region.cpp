#include "campaign/incident_region.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/lua_table_writer.h"
#include "mission/board_player.h"
#include "script/lua_table.h"
#include "sound/sound.h"
#include "text/text_tables.h"

IncidentRegion::IncidentRegion() = default;

IncidentRegion::~IncidentRegion() = default;

void IncidentRegion::SetMission(const std::string& id, const std::string& mapName, int sector) {
  if (!id.empty()) missionId = id;
  // Building a mission makes sounds (its board, its units); an offer is silent.
  const bool wasSuppressed = IsSoundSuppressed();
  if (!wasSuppressed) SetSoundSuppressed(true);
  mission = std::make_unique<BoardPlayer>();
  mission->StartMission(missionId, isFinal ? 1 : 0, sector, mapName);
  if (!wasSuppressed) SetSoundSuppressed(false);
  state = REGION_MISSION;
}

void IncidentRegion::SetState(int newState, bool quiet) {
  if (!quiet) {
    if (newState == REGION_LOST && state != REGION_LOST) alertKey = "Alert_Lost";
    if (newState == REGION_SECURED && state != REGION_SECURED) alertKey = "Alert_Secured";
  }
  state = newState;
}

void IncidentRegion::RecordMissionResult(int result, const std::vector<RepObj>& list) {
  if (&list != &objectives) objectives = list;
  if (result == 1)
    MissionSecured();
  else
    MissionLost();
}

void IncidentRegion::MissionSecured() {
  SetState(REGION_SECURED, false);
  missionId.clear();
  ceoLine.clear();
  PlaySound("/ui/map/region_secured", "", 0);
}

void IncidentRegion::MissionLost() {
  missionId.clear();
  SetState(REGION_LOST, false);
  PlaySound("/ui/map/region_lost", "", 0);
}

BoardPlayer* IncidentRegion::GetMission() const {
  return state == REGION_MISSION ? mission.get() : nullptr;
}

void IncidentRegion::LoadImages(const std::string& base, const std::string& displayName, Point at,
                                Point offset, int width) {
  origin = at;
  labelOffset = offset;
  labelWidth = width;
  imageBase = base;
  name = displayName;
}

void IncidentRegion::SetupFinalRegion(Point at) {
  LoadImages("island_4_0", GetText("Region_Volcanic_Hive", "", "", ""), at, Point(0, 0), 1000);
  isFinal = true;
}

void IncidentRegion::Ping() {
  if (pinged) return;
  pinged = true;
  PlaySound("/ui/map/map_ping_small", "", 0);
}

void IncidentRegion::Save(LuaTableWriter& writer) {
  writer.WriteString("mission", missionId);
  if (state == REGION_MISSION && mission) {
    writer.OpenTable("player");
    mission->SaveBattle(writer);
    writer.CloseTable();
  }
  writer.WriteInt("state", state);
  writer.WriteString("name", name);
  if (state == REGION_SECURED || state == REGION_LOST) {
    writer.OpenTable("objectives");
    for (std::size_t i = 0; i < objectives.size(); ++i) {
      const RepObj& objective = objectives[i];
      writer.OpenTable(std::to_string(i));
      writer.WriteString("text", objective.text);
      writer.WriteString("param1", objective.param1);
      writer.WriteString("param2", objective.param2);
      writer.WriteInt("value", objective.rep);
      writer.WriteInt("potential", objective.potential);
      writer.WriteInt("category", objective.category);
      writer.CloseTable();
    }
    writer.CloseTable();
  }
}

void IncidentRegion::Load(const LuaTable& table) {
  name = table.GetString("name", std::string("Generic Name"));
  objectives.clear();
  const LuaTable saved = table.GetTable("objectives");
  // Every numbered entry, in ascending order: a region keeps all of its objectives.
  std::vector<int> keys;
  for (const std::string& key : saved.GetKeys()) {
    if (key.empty() || key.size() > 6 ||
        !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const int number = std::atoi(key.c_str());
    if (std::to_string(number) == key) keys.push_back(number);
  }
  std::sort(keys.begin(), keys.end());
  for (const int key : keys) {
    const LuaTable entry = saved.GetTable(std::to_string(key));
    RepObj objective(entry.GetString("text", std::string("Missing Text")),
                     entry.GetString("param1", std::string()),
                     entry.GetString("param2", std::string()), entry.GetInt("value", 1),
                     entry.GetInt("potential", 1));
    objective.category = entry.GetInt("category", 0);
    objectives.push_back(objective);
  }
}

void IncidentRegion::LoadMission(const LuaTable& table) {
  missionId = table.GetString("mission", std::string());
  state = table.GetInt("state", state);
  if (state != REGION_MISSION) return;
  mission = std::make_unique<BoardPlayer>();
  mission->LoadBattle(table.GetTable("player"));
}

void IncidentRegion::OpenMissionBox() {
  if (state == REGION_MISSION) boxOpen = true;
}
