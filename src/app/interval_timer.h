#pragma once
// A countdown that fires after a fixed or random number of milliseconds and re-arms itself.
// The owner calls Tick once per frame and then asks Expired, which answers true once per
// firing. Each period starts at 0: time beyond the end is not carried over.

class IntervalTimer {
 public:
  // Stopped, with the range [min, max] in milliseconds (max -1: min).
  void Init(int min, int max);
  // The two bounds only.
  void SetRange(int min, int max);
  // Running for `ms` milliseconds; -1 draws the period from the range, both bounds included.
  void Start(int ms);
  // Counts the frame time while running.
  void Tick();
  // True when the period has passed; the timer then starts a new random period (repeat) or
  // stops.
  bool Expired();
  void Stop() { running_ = false; }
  // A timer that does not repeat stops when it fires.
  void SetRepeat(bool on) { repeat_ = on; }
  bool IsRunning() const { return running_; }
  // Seconds counted in the current period.
  float GetElapsed() const { return elapsed_; }

 private:
  int maxMs_ = 0;
  int minMs_ = 0;
  float elapsed_ = 0.0f;
  float duration_ = 0.0f;
  bool repeat_ = false;
  bool running_ = false;
};
