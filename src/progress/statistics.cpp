/*
 * Forwards the battle's death and grid damage reports to whichever tracker GetCurrentStatistics
 * returns at that moment, and holds the tip preview flag.
 */
#include "progress/statistics.h"

#include "progress/profiles.h"

void RecordUnitDeath(int kind, const std::string& type, int killer, const std::string& killerType) {
  GetCurrentStatistics().RecordDeath(kind, type, killer, killerType);
}

void AddEnemyDamage(int amount, int ignored, const std::string& enemyType) {
  GetCurrentStatistics().AddEnemyDamage(amount, ignored, enemyType);
}

bool TipPreviewActive = false;

void ResetStatistics() { TipPreviewActive = false; }
