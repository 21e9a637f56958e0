/*
 * Moves an offset in straight legs between random targets while time remains, then back to (0, 0).
 * StartScreenShake sets the time and strength, and Update must run once per frame to choose
 * targets, count down and move.
 */
#include "render/shaker.h"

#include <cmath>

#include "app/frame_timer.h"
#include "app/settings.h"
#include "core/engine_link.h"
#include "core/random.h"

namespace {

// Halves round away from zero.
bool SameWhenRounded(const PointF& a, const PointF& b) {
  return std::round(a.x) == std::round(b.x) && std::round(a.y) == std::round(b.y);
}

bool AtOrigin(const PointF& p) { return SameWhenRounded(p, PointF(0.0f, 0.0f)); }

// The step from `from` to `to` reached or crossed `target`, coming from one side of it.
bool Passed(float from, float to, float target) {
  // An axis that already stands on its target gives false, so it cannot end a leg early.
  return (from < target && to >= target) || (from > target && to <= target);
}

}  // namespace

void Shaker::StartScreenShake(float seconds, float strength) {
  float ms = seconds * 1000.0f;
  float defaultStrength;
  int shakeStrength;
  // Rumble lengths: 0.1 s gives 200 ms, 0.5 s gives 750 ms and 2 s gives 2000 ms.
  if (seconds < 0.15f) {
    // Short knocks rumble twice as long as they shake, so that they are felt at all.
    ms *= 2.0f;
    defaultStrength = 0.8f;
    shakeStrength = 2;
  } else {
    defaultStrength = 1.0f;
    shakeStrength = 3;
    if (seconds < 1.0f) ms *= 1.5f;
  }
  EngineLink<ShakeRumble>::Get().Rumble(strength == -1.0f ? defaultStrength : strength, ms);

  if (GetSetting("disable_shake", 0) == 1) {
    timeLeft_ = 0.0f;
    return;
  }
  if (seconds > timeLeft_) {
    timeLeft_ = seconds;
    strength_ = shakeStrength;
  }
}

PointF Shaker::Update() {
  if (SameWhenRounded(target_, offset_)) {
    if (timeLeft_ > 0.0f) {
      const int s = strength_;
      // The result has the parity of s: with 3 it is odd, so neither axis gets 0.
      target_.x = static_cast<float>(random_int(s) * 2 - s);
      target_.y = static_cast<float>(random_int(s) * 2 - s);
      // The whole distance per tick: a step of 0.5 covers half the leg, and 1 reaches the target.
      velocity_ = PointF(target_.x - offset_.x, target_.y - offset_.y);
      atRest_ = AtOrigin(offset_);
    } else if (AtOrigin(target_)) {
      offset_ = target_;
      velocity_ = PointF(0.0f, 0.0f);
    } else {
      target_ = PointF(0.0f, 0.0f);
      velocity_ = PointF(-offset_.x, -offset_.y);
      atRest_ = true;
    }
  }

  timeLeft_ -= FrameTimer::GetDelta();

  const float step = FrameTimer::GetScaledDelta();
  const PointF old = offset_;
  offset_.x += velocity_.x * step;
  offset_.y += velocity_.y * step;
  // Both axes arrive together, so one passing its target ends the leg; snapping removes any
  // overshoot.
  if (Passed(old.x, offset_.x, target_.x) || Passed(old.y, offset_.y, target_.y)) offset_ = target_;
  return offset_;
}

PointF Shaker::GetOffset() const {
  if (timeLeft_ > 0.0f) return offset_;
  return PointF(0.0f, 0.0f);
}
