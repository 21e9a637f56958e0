/*
 * Keeps two independent flags that hide tutorial tips, so that clearing one leaves the other in
 * force.
 */
#include "battle_ui/tutorial_switches.h"

namespace {
bool gSuppressed = false;
bool gGridDown = false;
}  // namespace

void SetTutorialsSuppressed(bool suppressed) { gSuppressed = suppressed; }
bool AreTutorialsSuppressedBySwitch() { return gSuppressed; }
void SetTutorialsGridDown(bool gridDown) { gGridDown = gridDown; }
bool AreTutorialsSuppressed() { return gSuppressed || gGridDown; }
