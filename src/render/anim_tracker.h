#pragma once
// The time base of every animated thing: counts game seconds forwards or backwards between 0
// and a duration, optionally looping and easing, and reports its progress as a fraction.
// Owners embed it by value, call Update once per frame and read the fields or a progress
// value. A run that passes an end keeps its overshoot; every progress reader clamps.

class AnimTracker {
 public:
  AnimTracker() = default;
  AnimTracker(float d, bool looping) : duration(d), loop(looping) {}
  virtual ~AnimTracker() = default;
  AnimTracker(const AnimTracker&) = default;
  AnimTracker& operator=(const AnimTracker&) = default;

  // One frame step of FrameTimer::GetDelta seconds (slower near the ends when eased).
  virtual void Update();

  // Forwards from t clamped to [0, duration].
  void Start(float t);
  // Backwards from t clamped to [0, duration]; -1 means the duration.
  void StartReverse(float t);
  // Inactive; the time is kept when `keep`, else 0.
  void Stop(bool keep);

  void SetLoop(bool on) { loop = on; }
  void SetDuration(float d) { duration = d; }
  // Turns easing on with the fractions of the duration spent speeding up and slowing down.
  void SetEase(float in, float out);
  void SetDefaultEase() { SetEase(0.15f, 0.35f); }

  // time / d (d < 0: the own duration), clamped to [0, 1]; 0 when that is not a number.
  float GetProgress(float d) const;
  // time = f x duration, unclamped.
  void SetProgress(float f) { time = f * duration; }
  // The done flag, cleared.
  bool ConsumeDone();

  // 0 -> 1 over the first half, 1 -> 0 over the second. Not clamped.
  float GetTriangleWave() const;
  // 0 at both ends, 1 in the middle (the reverse with `invert`). Not clamped.
  float GetPingPong(bool invert) const;
  // Rises over the first fraction a of the run, holds 1, falls after the fraction b.
  float GetFadeInOut(float a, float b) const;

  float time = 0.0f;
  bool active = false;
  bool reverse = false;
  bool done = false;  // an end was reached since the last ConsumeDone or start
  float duration = 0.0f;
  bool loop = false;
  bool eased = false;
  float easeIn = 0.0f;
  float easeOut = 0.0f;
};
