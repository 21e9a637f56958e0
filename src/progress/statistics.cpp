#include "progress/statistics.h"

namespace {
std::vector<UnitDeath>& Deaths() {
  static std::vector<UnitDeath> deaths;
  return deaths;
}
}  // namespace

void RecordUnitDeath(int kind, const std::string& type, int killer, const std::string& side) {
  Deaths().push_back({kind, type, killer, side});
}

const std::vector<UnitDeath>& GetUnitDeaths() { return Deaths(); }

void ResetStatistics() { Deaths().clear(); }
