#pragma once
// Numbered game events: code that causes something adds its event, and any code may ask during
// the next frame whether it happened and how often. Events added in frame N are read in frame
// N + 1 only, whatever the order of adders and readers within a frame.

#include <string>

#include "app/point.h"

// The last action of a unit: who acted, with what, from where.
struct LastActionRecord {
  int unitId = -1;
  std::string text;     // the weapon id, or "Move"
  Point point{-1, -1};  // where the action started
  std::string unitType;
  int team = -1;
  int turn = 0;
  Point target;
  int actionFlag = 0;
};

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
  // Back to the state at start-up.
  static void Reset();

  // Stores the record unless it has no unit while the stored one has, or it repeats the
  // stored one's unit, team and text; a stored record starts its event tally afresh.
  static void SetLastAction(const LastActionRecord& record);
  static LastActionRecord GetLastAction();
  static bool HasLastAction();
  // No unit, no team, no text, point (-1, -1).
  static void ResetLastAction();
};
