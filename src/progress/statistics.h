#pragma once
// The current profile's lifetime statistics that the battle reports to (its StatTracker).

#include <string>

// A unit's death: kind 4 a unit with a pilot, 6 an enemy; the killer is the last action's unit,
// by id and type.
void RecordUnitDeath(int kind, const std::string& type, int killer, const std::string& killerType);
// Grid power that an enemy's action cost: `amount` against the acting unit's type; the second
// argument is not read, and an empty type adds nothing.
void AddEnemyDamage(int amount, int ignored, const std::string& enemyType);
// True while a weapon tip preview simulates its small battle: deaths and grid damage are not
// counted then, and the trackers are left alone.
extern bool TipPreviewActive;

// Clears TipPreviewActive (ResetProgressState forgets every record).
void ResetStatistics();
