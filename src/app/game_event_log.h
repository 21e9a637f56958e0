#pragma once
// Numbered game events: code that causes something adds its event, and any code may ask during
// the next frame whether it happened and how often. Events added in frame N are read in frame
// N + 1 only, whatever the order of adders and readers within a frame. The log also keeps
// counters by name and the record of the last action a unit took.

#include <string>

#include "app/point.h"

// What a unit did last: its weapon's id as the action text, where from and where to.
struct LastAction {
  int pawn = -1;  // unit id, -1 none
  int team = -1;
  std::string action;
  Point origin{-1, -1};
  std::string type;  // the unit's type name
  int turn = 0;
  Point target{-1, -1};
  int flags = 0;  // 1: the action hurt a unit or a building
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
  // Counters by name ("space_damage", "bldg_damage", ...), created at 0; adding is dropped
  // while paused.
  static void AddNamedCount(const std::string& name, int amount);
  static int GetNamedCount(const std::string& name);
  static void ResetNamedCount(const std::string& name);

  // The last action; storing one that repeats the stored record changes nothing.
  static void SetLastAction(const LastAction& action);
  static bool HasLastAction();
  static LastAction GetLastAction();
  static int GetLastActionPawn();
  static int GetLastActionTeam();
  static void SetActionFlag();
  static void ResetLastAction();

  // Back to the state at start-up.
  static void Reset();
};
