#pragma once
// Numbered game events: code that causes something adds its event, and any code may ask during
// the next frame whether it happened and how often. Events added in frame N are read in frame
// N + 1 only, whatever the order of adders and readers within a frame.

#include <string>

class GameEventLog {
 public:
  static constexpr int kEventCount = 80;

  // Counts event `id` for the next frame. Pass 2147483647 when the value does not matter.
  // Dropped while paused.
  static void AddEvent(int id, int value);
  // Whether `id` was added during the previous frame, and how often.
  static bool IsEvent(int id);
  static int GetEventCount(int id);
  // Called once per frame before the game's update: makes this frame's events readable.
  static void EndFrame();
  // Simulations (weapon previews) pause the log so that their events are not counted.
  static void TogglePause();
  static bool IsPaused();
  // Counters kept by name ("xp_" + unit id, "kill_" + unit id, ...), created at 0; additions
  // are dropped while paused. They last until reset by name or by Reset.
  static void AddNamedCount(const std::string& name, int amount);
  static int GetNamedCount(const std::string& name);
  static void ResetNamedCount(const std::string& name);
  // Back to the state at start-up.
  static void Reset();
};
