// The random squad: a balanced roll (three classes, at most one mech with two or more weapons)
// or a chaos roll (any three mechs, repeats allowed), from the mechs of unlocked squads.
#include <string>
#include <unordered_set>

#include "app/settings.h"
#include "core/random.h"
#include "menus/hangar.h"
#include "script/lua_table.h"
#include "text/text_tables.h"

std::vector<std::string> Hangar::RollRandomSquad(bool chaos) {
  std::vector<const CatalogueMech*> pool;
  for (const CatalogueMech& mech : mechCatalogue)
    if (mech.unlocked) pool.push_back(&mech);
  std::vector<std::string> types;
  if (chaos) {
    // An empty pool gives a squad without units.
    while (types.size() < 3 && !pool.empty())
      types.push_back(
          pool[static_cast<std::size_t>(random_int(static_cast<int>(pool.size())))]->mechType);
  } else {
    std::unordered_set<std::string> usedClasses;
    bool heavy = false;
    // A pool that cannot give three acceptable mechs ends the roll short.
    while (types.size() < 3 && !pool.empty()) {
      const std::size_t i = static_cast<std::size_t>(random_int(static_cast<int>(pool.size())));
      const CatalogueMech* mech = pool[i];
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
      const std::size_t skills = LuaTable(mech->mechType).GetStringList("SkillList").size();
      if (usedClasses.count(mech->mechClass) != 0) continue;
      if (skills >= 2 && heavy) continue;
      types.push_back(mech->mechType);
      usedClasses.insert(mech->mechClass);
      if (skills >= 2) heavy = true;
    }
  }
  std::vector<std::string> definition;
  definition.push_back(chaos && !IsGamepad() ? std::string("Chaos Squad")
                                             : GetLocalizedText("Hangar_Randomized"));
  definition.insert(definition.end(), types.begin(), types.end());
  // A short roll names no unit at all: the random squad is then shown empty.
  if (types.size() < 3) definition.resize(1);
  return definition;
}

void Hangar::Reroll(bool chaos) {
  Squad& random = squads[kRandomSquad];
  random.ReleasePawns();
  random = Squad(RollRandomSquad(chaos), pilots);
  random.id = kRandomSquad;
  SelectSquad(kRandomSquad);
}
