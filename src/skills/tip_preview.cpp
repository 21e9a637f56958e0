/*
 * Keeps the mech type of each squad class in two parallel vectors and answers the tooltips'
 * lookups from them. A search in the class vector gives the position that indexes the type vector,
 * so both must change together and keep the same length and order. Names outside the table go
 * through fixed aliases and end in a default mech.
 */
#include "skills/tip_preview.h"

#include <algorithm>

bool TipPreviewSimulating = false;

namespace {
// The mechs the weapon tooltips preview with: the squad on screen (the hangar's, or the live run's
// once live), not a saved piece of the run.
std::vector<std::string> gClasses;
std::vector<std::string> gMechTypes;

// The table's entry for the class, or the fallback.
std::string TableOr(const std::string& mechClass, const std::string& fallback) {
  const auto it = std::find(gClasses.begin(), gClasses.end(), mechClass);
  return it == gClasses.end() ? fallback : gMechTypes[it - gClasses.begin()];
}
}  // namespace

void SetTipPreviewMech(const std::string& mechClass, const std::string& mechType) {
  const auto it = std::find(gClasses.begin(), gClasses.end(), mechClass);
  if (it != gClasses.end()) {
    gMechTypes[it - gClasses.begin()] = mechType;
    return;
  }
  gClasses.push_back(mechClass);
  gMechTypes.push_back(mechType);
}

void ClearTipPreviewMechs() {
  gClasses.clear();
  gMechTypes.clear();
}

std::vector<std::string> GetTipPreviewMechTypes() { return gMechTypes; }

std::vector<std::string> GetTipPreviewMechClasses() { return gClasses; }

std::string GetTipPreviewMech(const std::string& name) {
  const auto it = std::find(gClasses.begin(), gClasses.end(), name);
  // An exact entry wins over the aliases below, so a stored "Enemy2" would be used before the
  // "Brute" entry.
  if (it != gClasses.end()) return gMechTypes[it - gClasses.begin()];
  if (name == "Prime" || name == "Enemy1" || name == "Enemy") return TableOr("Prime", "PunchMech");
  if (name == "Brute" || name == "Enemy2") return TableOr("Brute", "TankMech");
  if (name == "Ranged" || name == "Enemy3") return TableOr("Ranged", "ArtiMech");
  if (name == "Science" || name == "Enemy4") return TableOr("Science", "ScienceMech");
  return "TankMech";
}

bool IsSquadAllTechnoXeno() {
  // std::all_of is true for an empty range, so without the first test an empty squad would make
  // "Any" unavailable.
  return !gClasses.empty() && std::all_of(gClasses.begin(), gClasses.end(),
                                          [](const auto& c) { return c == "TechnoXeno"; });
}

bool IsTipClassAvailable(const std::string& mechClass) {
  if (mechClass == "Any") return !IsSquadAllTechnoXeno();
  return std::find(gClasses.begin(), gClasses.end(), mechClass) != gClasses.end();
}
