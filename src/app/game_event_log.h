#pragma once
// Numbered game events: code that causes something adds its event, and any code may ask during
// the next frame whether it happened and how often. Events added in frame N are read in frame
// N + 1 only, whatever the order of adders and readers within a frame. The log also keeps the
// last action: which unit of which team did what, where, and whether it hurt anything.

#include <string>

#include "core/point.h"

struct LastAction {
  static constexpr int kHurtFlag = 1;

  int pawn = -1;       // the acting unit's id; -1 for none
  int team = -1;       // -1 for none
  std::string action;  // a weapon id
  Point origin{-1, -1};
  std::string pawnType;
  int turn = 0;
  Point target{-1, -1};
  int flags = 0;  // kHurtFlag once the action hurt a unit or a building

  bool operator==(const LastAction&) const = default;
};

#include <string>

// The event ids the code raises or reads by name. Ids are 0 to 79; scripts may use the others.
namespace GameEvent {
enum Id : int {
  ScriptsReloaded = 0,    // a successful script reload
  GridDamaged = 7,        // a hit on a building cost grid power
  GridResisted = 9,       // the grid resisted a hit on a building
  LayoutReloaded = 10,    // "scripts/images.lua" ran again for a new window size or layout
  SaveRun = 13,           // write the run save ("saveData.lua") on the next frame
  TurnStarted = 14,       // a player turn began: the undo point
  ResetTurn = 15,         // load the undo save of the turn
  ResetWindow = 35,       // the options screen asks for a 1280 x 720 window
  EnterFullscreen = 69,   // the options screen asks for full screen
  LeaveFullscreen = 70,   // ... and for the windowed mode
  InputModeChanged = 71,  // mouse, touch or gamepad mode changed
};
}  // namespace GameEvent

// The value to pass when it does not matter.
constexpr int kAnyEventValue = 0x7FFFFFFF;

class GameEventLog {
 public:
  static constexpr int kEventCount = 80;

  // Counts event `id` for the next frame. Pass kAnyEventValue when the value does not matter.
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

  // Stores the record and starts a new tally, unless it has no unit while the stored one has,
  // or repeats the stored unit, team and text.
  static void SetLastAction(const LastAction& action);
  static bool HasLastAction();
  static LastAction GetLastAction();
  static int GetLastActionPawn();
  static int GetLastActionTeam();
  // The last action hurt a unit or a building.
  static void SetActionFlag();
  // Raises the last action's radio line for a unit (-1: none). Counted only until the radio
  // lines exist.
  static void RaiseLastActionEvent(int pawnId);
  static int GetRaisedLastActionCount();
  // No unit, no team, no text, no origin; the rest stays until the next record.
  static void ResetLastAction();
};
