/*
 * Turns the time between two updates into a smoothed step in ticks, held in one global state. An
 * update takes clock readings, or adds the fixed step to the last time, then limits the raw step,
 * puts it into a ring of five and averages the ring. The getters read the result and change
 * nothing.
 */
#include "app/frame_timer.h"

#include <sys/time.h>

namespace {

constexpr int kHistorySize = 5;

struct TimerState {
  double lastUpdate = 0.0;
  float delta = 0.0f;  // ticks, 16 per second
  float history[kHistorySize] = {};
  bool historyFilled = false;
  int historyIndex = 0;
  unsigned frame = 0;
  double fixedStep = 0.0;  // ms; 0 for the wall clock
};

TimerState gTimer;

}  // namespace

double GetTimeMs() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  return static_cast<double>(tv.tv_sec) * 1000.0 + static_cast<double>(tv.tv_usec) * 0.001;
}

void FrameTimer::Update() {
  if (gTimer.fixedStep > 0.0) {
    const double next = gTimer.lastUpdate + gTimer.fixedStep;
    // Passing the same value twice makes lastUpdate the running sum of the fixed steps, which
    // GetSeedClockMs returns.
    UpdateAt(next, next);
    return;
  }
  double now = GetTimeMs();
  double end = GetTimeMs();
  UpdateAt(now, end);
}

void FrameTimer::UpdateAt(double now, double end) {
  float raw = static_cast<float>(16.0 * ((now - gTimer.lastUpdate) / 1000.0));
  // 0.5 ticks is 1/32 s: at 60 frames a second raw is about 0.27, while a pause of 2 s gives 32
  // and is cut to 0.5.
  if (raw > 0.5f) raw = 0.5f;
  if (raw < 0.0f) raw = 0.0f;  // the clock stepped backwards

  // The first step stands for the whole history, so the average starts where it is.
  if (!gTimer.historyFilled) {
    for (float& h : gTimer.history) h = raw;
    gTimer.historyFilled = true;
  }

  gTimer.history[gTimer.historyIndex] = raw;
  gTimer.historyIndex = gTimer.historyIndex >= kHistorySize - 1 ? 0 : gTimer.historyIndex + 1;

  const float* h = gTimer.history;
  gTimer.delta = (h[0] + h[1] + h[2] + h[3] + h[4]) / 5.0f;
  gTimer.lastUpdate = end;
  ++gTimer.frame;
}

float FrameTimer::GetDelta() { return gTimer.delta * 0.0625f; }

float FrameTimer::GetScaledDelta() { return gTimer.delta; }

unsigned FrameTimer::GetFrameNumber() { return gTimer.frame; }

void FrameTimer::Reset() { gTimer = TimerState{}; }

void FrameTimer::SetFixedStep(double ms) {
  // The first fixed step stands for the whole history.
  if (ms > 0.0 && gTimer.fixedStep <= 0.0) {
    // Only a change from the clock to a fixed step starts the time at 0; going from one fixed step
    // to another keeps the sum.
    gTimer.lastUpdate = 0.0;
    gTimer.historyFilled = false;
  }
  gTimer.fixedStep = ms > 0.0 ? ms : 0.0;
}

bool FrameTimer::HasFixedStep() { return gTimer.fixedStep > 0.0; }

double FrameTimer::GetSeedClockMs() {
  return gTimer.fixedStep > 0.0 ? gTimer.lastUpdate : GetTimeMs();
}
