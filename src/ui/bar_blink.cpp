#include "ui/bar_blink.h"

#include <cmath>

#include "app/frame_timer.h"

namespace {
float gBlinkTime = 0.0f;
}  // namespace

void UpdateBarBlink() { gBlinkTime = std::fmod(gBlinkTime + FrameTimer::GetDelta(), 1.0f); }

float GetBarBlinkTime() { return gBlinkTime; }
