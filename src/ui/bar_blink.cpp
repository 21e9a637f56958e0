#include "ui/bar_blink.h"

#include "render/anim_tracker.h"

namespace {

// Built on first use, so that bars constructed during static initialisation find it.
AnimTracker& Blink() {
  static AnimTracker blink = [] {
    AnimTracker t(1.0f, true);
    t.Start(0.0f);
    return t;
  }();
  return blink;
}

}  // namespace

void UpdateBarBlink() { Blink().Update(); }

void RestartBarBlink() { Blink().Start(0.0f); }

float GetBarBlinkTime() { return Blink().time; }

float GetBarBlinkWave() { return Blink().GetPingPong(false); }
