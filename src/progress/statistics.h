#pragma once
// The current profile's lifetime statistics that the battle reports to.

#include <string>
#include <vector>

// One unit's death: its kind (4 a mech, 6 an enemy), its type name, the killer's id and the
// side word ("Enemy", "Neutral", "Ally").
struct UnitDeath {
  int kind = 0;
  std::string type;
  int killer = -1;
  std::string side;
};

// Records a unit's death in the statistics.
// Stand-in: waits for the profiles' statistics file; until then the deaths are kept in memory,
// in order, and read back with GetUnitDeaths.
void RecordUnitDeath(int kind, const std::string& type, int killer, const std::string& side);
const std::vector<UnitDeath>& GetUnitDeaths();
// Grid power that an enemy's action cost: `amount` against the acting unit's type; the second
// argument is not read, and an empty type adds nothing.
// Stand-in: waits for the profile's statistics file; until then the amounts are summed in
// memory by type and read back with GetEnemyDamage.
void AddEnemyDamage(int amount, int ignored, const std::string& enemyType);
int GetEnemyDamage(const std::string& enemyType);
// True while a weapon tip preview simulates its small battle: statistics are not counted then.
// Stand-in: the profile's statistics file reads it; until then it is only set and
// cleared.
extern bool TipPreviewActive;

// Forgets every recorded death and damage and clears TipPreviewActive (ResetProgressState
// forgets every record).
void ResetStatistics();
