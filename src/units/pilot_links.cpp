/*
 * Keeps an unowned links pointer; while it is null, a default object answers.
 */
#include "units/pilot_links.h"

namespace {
PilotLinks gDefaultLinks;
PilotLinks* gLinks = nullptr;
}  // namespace

void SetPilotLinks(PilotLinks* links) { gLinks = links; }

PilotLinks& GetPilotLinks() { return gLinks ? *gLinks : gDefaultLinks; }
