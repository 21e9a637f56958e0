#include "progress/statistics.h"

#include <map>

namespace {
std::vector<UnitDeath>& Deaths() {
  static std::vector<UnitDeath> deaths;
  return deaths;
}
std::map<std::string, int>& EnemyDamage() {
  static std::map<std::string, int> damage;
  return damage;
}
}  // namespace

void RecordUnitDeath(int kind, const std::string& type, int killer, const std::string& side) {
  Deaths().push_back({kind, type, killer, side});
}

const std::vector<UnitDeath>& GetUnitDeaths() { return Deaths(); }

void AddEnemyDamage(int amount, int /*ignored*/, const std::string& enemyType) {
  if (!enemyType.empty()) EnemyDamage()[enemyType] += amount;
}

int GetEnemyDamage(const std::string& enemyType) {
  const auto it = EnemyDamage().find(enemyType);
  return it == EnemyDamage().end() ? 0 : it->second;
}

bool TipPreviewActive = false;

void ResetStatistics() {
  TipPreviewActive = false;
  Deaths().clear();
  EnemyDamage().clear();
}
