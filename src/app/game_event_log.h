#pragma once
// Numbered game events: code that causes something adds its event, and any code may ask during
// the next frame whether it happened and how often. Events added in frame N are read in frame
// N + 1 only, whatever the order of adders and readers within a frame.

#include <string>

#include "app/point.h"

// The last action taken on the board: who acted, with what, from where and at what. The board
// records it when a weapon effect plays and settles it once the board is quiet.
struct LastAction {
  int pawnId = -1;   // -1: no unit
  int team = -1;     // -1: none
  std::string text;  // the weapon id, "Move" for a move
  Point origin{-1, -1};
  std::string pawnType;
  int turn = 0;
  Point target{-1, -1};
  bool damaged = false;  // the action hurt a unit or a building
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

  // ---- The last action ----
  // Stored unless it repeats the stored one: kept when the new record has no unit while the
  // stored one has, or when unit, team, turn and text are all equal.
  static void SetLastAction(const LastAction& action);
  static bool HasLastAction();
  static LastAction GetLastAction();
  static int GetLastActionPawn();
  static int GetLastActionTeam();
  // The last action hurt a unit or a building.
  static void SetActionFlag();
  // Raises the last action's named event for a unit (-1: none). Counted only until the named
  // events exist.
  static void RaiseLastActionEvent(int pawnId);
  static int GetRaisedLastActionCount();
  // Back to no action: unit -1, team -1, empty text, point (-1, -1).
  static void ResetLastAction();
};
