#pragma once
// The per-frame time step. Each step is the average of the last five frames, and every frame
// counts for at most 1/32 s, so a slow frame slows the game down rather than making it jump.

// Wall-clock time in milliseconds.
double GetTimeMs();

class FrameTimer {
 public:
  // One step, reading the clock; called once per frame by the application loop.
  static void Update();
  // The same step with given clock readings: `now` measures the frame, `end` becomes the
  // reference for the next one.
  static void UpdateAt(double now, double end);
  // Smoothed frame time in seconds (at most 0.03125). Not affected by the game speed.
  static float GetDelta();
  // Smoothed frame time in ticks of 1/16 s (at most 0.5).
  static float GetScaledDelta();
  // Counts the steps taken: what runs several times in a frame but must advance once per frame
  // compares it.
  static unsigned GetFrameNumber();
  // Back to the state at start-up (the wall clock again).
  static void Reset();
  // For a program that must play the same way every time (a test driving the whole game): every
  // step counts `ms` milliseconds whatever the clock says, and GetSeedClockMs reads the sum of
  // the steps taken. 0 goes back to the wall clock.
  static void SetFixedStep(double ms);
  // Whether every step counts a fixed time (SetFixedStep) rather than the clock's.
  static bool HasFixedStep();
  // Milliseconds for what the game seeds from the clock: the wall clock, or under a fixed step
  // the steps taken so far.
  static double GetSeedClockMs();
};
