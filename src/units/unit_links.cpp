/*
 * Holds one unowned links pointer that is never null and forwards the free functions to it.
 */
#include "units/unit_links.h"

namespace {

UnitLinks gNoLinks;
UnitLinks* gLinks = &gNoLinks;

}  // namespace

// Replacing null here is what lets the forwarders below call without a check.
void SetUnitLinks(UnitLinks* links) { gLinks = links ? links : &gNoLinks; }

UnitLinks& GetUnitLinks() { return *gLinks; }

void ShowTutorialTip(const std::string& key, Point location, bool force) {
  gLinks->ShowTutorialTip(key, location, force);
}

void TriggerVoiceEvent(const std::string& event, int unit, int unit2, int extra) {
  gLinks->TriggerVoiceEvent(event, unit, unit2, extra);
}

void AddAchievementProgress(const std::string& id, int amount) {
  gLinks->AddAchievementProgress(id, amount);
}
