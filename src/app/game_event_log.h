#pragma once
// Numbered game events: code that causes something adds its event, and any code may ask during
// the next frame whether it happened and how often. Events added in frame N are read in frame
// N + 1 only, whatever the order of adders and readers within a frame. The log also keeps the
// last action: which unit of which team did what, where, and whether it hurt anything, and from
// the events that followed it chooses the radio line spoken once the board has settled.

#include <optional>
#include <string>

#include "core/engine_link.h"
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

// The event ids the code raises or reads by name. Ids are 0 to 79; scripts may use the others.
namespace GameEvent {
enum Id : int {
  ScriptsReloaded = 0,    // a successful script reload
  MountainDestroyed = 3,  // a mountain tile fell
  BuildingDamaged = 7,    // a building lost grid power to a hit
  BuildingResisted = 9,   // a building shrugged a hit off
  LayoutReloaded = 10,    // "scripts/images.lua" ran again for a new window size or layout
  SaveRun = 13,           // save the run ("saveData.lua") on the next frame: a mission step
                          // worth it, such as an enemy's plan
  TurnStarted = 14,       // a player turn began: the undo point
  ResetTurn = 15,         // load the undo save of the turn
  BotKilled = 20,
  XenoKilled = 21,
  PilotDied = 25,       // value: the unit's id
  MechLowHealth = 29,   // value: the unit's id
  HumanPilotDied = 30,  // the pilot was not artificial
  UnitRevived = 31,     // value: the unit's id
  UnitRepaired = 32,    // value: the unit's id
  KillRewarded = 33,
  GridPowerChanged = 34,
  ResetWindow = 35,  // the options screen asks for a 1280 x 720 window
  PodDestroyed = 37,
  PilotLevelUp = 39,  // value: the unit's id
  UnitDrowned = 40,
  UnitFell = 41,
  UnitInSmoke = 42,
  MinesHitXeno = 43,
  FreezeMinesHitXeno = 44,
  DamDestroyed = 45,
  SatelliteDestroyed = 46,
  CataclysmTileFell = 47,
  TrainStopped = 48,
  TrainDestroyed = 49,
  TerraformerDestroyed = 50,
  SatelliteLaunched = 51,
  BeltMovedMech = 52,  // value: the unit's id
  LightningHitXeno = 53,
  SolarFarmDestroyed = 54,
  PowerPlantDestroyed = 55,
  FactoryDestroyed = 56,
  SnowStormFroze = 57,  // value: the unit's id
  XenoFrozen = 59,
  BoardDamaged = 60,
  DisposalDestroyed = 62,
  BarrelsDestroyed = 63,
  MechTeleported = 64,  // value: the unit's id
  DeviceSeenInMountain = 66,
  DeviceSeenInIce = 67,
  BombDestroyed = 68,
  EnterFullscreen = 69,   // the options screen asks for full screen
  LeaveFullscreen = 70,   // ... and for the windowed mode
  InputModeChanged = 71,  // mouse, touch or gamepad mode changed
  AcidStormCleared = 74,
  WindMovedMech = 75,  // value: the unit's id
};
}  // namespace GameEvent

// The value to pass when it does not matter.
constexpr int kAnyEventValue = 0x7FFFFFFF;

// What the radio lines ask of the unit named by the last action. The log cannot see units: the
// board fills this in when it raises the line.
struct RadioUnit {
  int id = -1;
  bool playerMech = false;
  bool mech = false;
  bool xenoEnemy = false;  // an enemy of the default faction
  bool bot = false;        // a unit of the bot faction
  int shotsRemaining = 0;
};

// A radio line and the unit that speaks it (-1: the mission's voice; 2000: the CEO).
struct RadioLine {
  std::string event;
  int speaker = -1;
  bool operator==(const RadioLine&) const = default;
};

// Where the log's radio lines go: the battle interface's voice box. The default stays quiet.
class RadioLink {
 public:
  virtual ~RadioLink() = default;
  // A voice event with up to two units (-1: none) and an extra value (-1: none).
  virtual void TriggerVoiceEvent(const std::string& /*event*/, int /*id1*/, int /*id2*/,
                                 int /*extra*/) {}
};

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
  // are dropped while paused. They last until reset by name or by Reset. Resetting the empty
  // name removes every counter.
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
  // The radio line that the last action and what followed it call for, if any: `unit` is the
  // unit named by the record (null when it is gone), `tileset` the board's tileset.
  static std::optional<RadioLine> ChooseRadioLine(const RadioUnit* unit,
                                                  const std::string& tileset);
  // Speaks that line through the RadioLink; the board calls it once it has settled after an
  // action.
  static void RaiseLastActionEvent(const RadioUnit* unit, const std::string& tileset);
  // How often RaiseLastActionEvent ran since the last Reset.
  static int GetRaisedLastActionCount();
  // No unit, no team, no text, no origin; the rest stays until the next record.
  static void ResetLastAction();
};
