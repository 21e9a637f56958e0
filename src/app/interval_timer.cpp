/*
 * Adds up frame time in seconds against a period given in milliseconds. Init leaves the timer
 * stopped, so Start must run before Expired can fire.
 */
#include "app/interval_timer.h"

#include "app/frame_timer.h"
#include "core/random.h"

void IntervalTimer::Init(int min, int max) {
  minMs_ = min;
  maxMs_ = max == -1 ? min : max;
  elapsed_ = 0.0f;
  duration_ = static_cast<float>(maxMs_ / 1000.0);
  repeat_ = true;
  running_ = false;
}

void IntervalTimer::SetRange(int min, int max) {
  // A period already running keeps its length; the new bounds count from the next draw.
  minMs_ = min;
  maxMs_ = max;
}

void IntervalTimer::Start(int ms) {
  running_ = true;
  elapsed_ = 0.0f;
  // The + 1 lets maxMs_ itself be drawn.
  if (ms == -1) ms = minMs_ == maxMs_ ? maxMs_ : random_int(minMs_, maxMs_ + 1);
  duration_ = static_cast<float>(ms / 1000.0);
}

void IntervalTimer::Tick() {
  if (running_) elapsed_ += FrameTimer::GetDelta();
}

bool IntervalTimer::Expired() {
  if (!running_ || !(elapsed_ > duration_)) return false;
  if (repeat_)
    Start(-1);
  else
    running_ = false;
  return true;
}
