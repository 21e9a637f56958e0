/*
 * Moves a clock by the frame delta and turns it into fractions for progress, waves and fades. The
 * start methods set the direction and clear the done flag, Update raises it at an end, and
 * ConsumeDone reports it once. Without looping, an end also makes the tracker inactive.
 */
#include "render/anim_tracker.h"

#include <algorithm>
#include <cmath>

#include "app/frame_timer.h"

namespace {

// NaN (0 / 0) counts as the start.
float Clamp01(float v) {
  // Comparisons with NaN are false, so the negated test catches it where v <= 0 would not.
  if (!(v > 0.0f)) return 0.0f;
  return v > 1.0f ? 1.0f : v;
}

float ClampTo(float t, float duration) { return std::max(0.0f, std::min(t, duration)); }

}  // namespace

void AnimTracker::Update() {
  if (!active) return;

  float speed = 1.0f;
  if (eased) {
    // The low end of the time is where a reverse run finishes, so the two fractions swap. With
    // easeIn 0.15, a forward run at progress 0.03 moves at 0.2 speed.
    const float first = reverse ? easeOut : easeIn;
    const float second = reverse ? easeIn : easeOut;
    const float p = Clamp01(time / duration);
    // The floor keeps an eased tracker from stalling at either end.
    if (p < first)
      speed = std::max(p / first, 0.1f);
    else if (p > 1.0f - second)
      speed = std::max((1.0f - p) / second, 0.1f);
  }

  const float step = FrameTimer::GetDelta() * speed;
  if (reverse) {
    time -= step;
    if (time <= 0.0f) {
      done = true;
      if (loop)
        time = duration + time;
      else
        active = false;
    }
  } else {
    time += step;
    // A loop takes off one duration and keeps the rest: 1.1 of 1.0 goes on from 0.1.
    if (time > duration) {
      done = true;
      if (loop)
        time = time - duration;
      else
        active = false;
    }
  }
}

void AnimTracker::Start(float t) {
  active = true;
  reverse = false;
  done = false;
  time = ClampTo(t, duration);
}

void AnimTracker::StartReverse(float t) {
  active = true;
  reverse = true;
  done = false;
  // Must come before the clamp, which would turn -1 into 0.
  if (t == -1.0f) t = duration;
  time = ClampTo(t, duration);
}

void AnimTracker::Stop(bool keep) {
  active = false;
  if (!keep) time = 0.0f;
}

void AnimTracker::SetEase(float in, float out) {
  easeIn = in;
  easeOut = out;
  eased = true;
}

float AnimTracker::GetProgress(float d) const {
  const float divisor = d >= 0.0f ? d : duration;
  return Clamp01(time / divisor);
}

bool AnimTracker::ConsumeDone() {
  const bool was = done;
  done = false;
  return was;
}

float AnimTracker::GetTriangleWave() const {
  const float half = duration * 0.5f;
  if (time < half) return time / half;
  return 1.0f - (time - half) / half;
}

float AnimTracker::GetPingPong(bool invert) const {
  const float half = duration * 0.5f;
  const float v = (half - std::fabs(time - half)) / half;
  return invert ? 1.0f - v : v;
}

float AnimTracker::GetFadeInOut(float a, float b) const {
  const float p = Clamp01(time / duration);
  // With a = 0 or b = 1 the matching branch is not reached, so neither division meets a zero.
  if (p < a) return p / a;
  if (p > b) return (1.0f - p) / (1.0f - b);
  return 1.0f;
}
