#pragma once
// Numbered game events: code that causes something adds its event, and any code may ask during
// the next frame whether it happened and how often. Events added in frame N are read in frame
// N + 1 only, whatever the order of adders and readers within a frame. The log also keeps the
// last action: which unit of which team did what, where, and whether it hurt anything, and from
// the events that followed it chooses the radio line spoken once the board has settled.

#include <map>
#include <optional>
#include <string>
#include <vector>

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
  ScriptsReloaded = 0,       // a successful script reload
  WeaponArmed = 1,           // the selected unit has a weapon armed (every frame)
  EnemyKilled = 2,           // an enemy died
  MountainDestroyed = 3,     // a mountain tile fell
  EnemyPhase = 4,            // every frame of the enemy phase and the enemy turn
  PlayerTurn = 5,            // every frame of the player's turn
  BuildingDamaged = 7,       // a building lost grid power to a hit
  OpenMenu = 8,              // the player asked for the in-game menu (options button, Start)
  BuildingResisted = 9,      // a building shrugged a hit off
  LayoutReloaded = 10,       // "scripts/images.lua" ran again for a new window size or layout
  EffectMarked = 11,         // a weapon effect was marked on the board (a weapon preview)
  MinorKilled = 12,          // a minor enemy died
  SaveRun = 13,              // a step worth saving the run for (a time pod put on the board, an
                             // enemy's plan): the root object saves on the next frame
  TurnStarted = 14,          // a player turn began: the undo point
  ResetTurn = 15,            // load the undo save of the turn
  EmergeBlocked = 16,        // a unit blocked an emerging enemy
  BuildingsHit = 17,         // buildings were hit
  AcidDestroyed = 18,        // an enemy covered in acid died
  EnemyHurt = 19,            // an enemy took damage
  BotKilled = 20,            // a bot died
  XenoKilled = 21,           // a default-faction enemy that is not minor died
  MechHurt = 24,             // a mech took damage
  MechDestroyed = 25,        // a mech was destroyed
  ForestFire = 26,           // a forest caught fire
  SandHit = 27,              // sand took a full hit
  HelperKilled = 28,         // a unit of the player's team that is not a mech died
  MechCritical = 29,         // a mech fell to 1 health
  PilotLost = 30,            // a mech with a living pilot was destroyed
  MechRevived = 31,          // a destroyed mech came back
  MechRepaired = 32,         // a mech was healed
  LeechKill = 33,            // a pilot's kill healed its mech
  GridPowerChanged = 34,     // the grid power changed
  ResetWindow = 35,          // the options screen asks for a 1280 x 720 window
  SquadBought = 36,          // the squad list bought a squad: the hangar rebuilds its catalogue
  PodDestroyed = 37,         // a time pod was destroyed
  LevelUp = 39,              // a pilot gained a level
  EnemyDrowned = 40,         // an enemy drowned
  UnitFell = 41,             // a unit fell into a chasm or through a dropping tile
  SmokeCancelled = 42,       // smoke cancelled a unit's queued shot
  MineEnemy = 43,            // an enemy stepped on a mine
  FreezeMineEnemy = 44,      // an enemy stepped on a freeze mine
  DamDied = 45,              // the dam died
  SatelliteRocketDied = 46,  // a satellite rocket died
  HoleDrop = 47,             // a tile began to drop
  TrainDied = 48,            // the train died
  DamagedTrainDied = 49,     // the damaged train died
  TerraformerDied = 50,      // the terraformer died
  MissileFlying = 51,        // a missile is in flight
  ConveyorMech = 52,         // a conveyor moved a mech
  LightningEnemy = 53,       // lightning struck an enemy
  SolarFarmDamaged = 54,     // the solar farm objective building was damaged
  PowerPlantDamaged = 55,    // the power plant objective building was damaged
  TimeLabDamaged = 56,       // the time lab objective building was damaged
  MechFrozen = 57,           // a mech was frozen
  BotFrozen = 58,            // a bot was frozen
  EnemyFrozen = 59,          // an enemy was frozen
  SnowStorm = 60,            // a snow storm struck
  DisposalUnitDied = 62,     // the disposal unit died
  AcidVatDied = 63,          // an acid vat died
  MechTeleported = 64,       // a mech was teleported
  EnemyTeleported = 65,      // an enemy was teleported
  SecretRevealed = 66,       // a secret device was revealed
  SecretInWater = 67,        // a secret device fell into water
  BigBombDied = 68,          // the big bomb died
  EnterFullscreen = 69,      // the options screen asks for full screen
  LeaveFullscreen = 70,      // ... and for the windowed mode
  InputModeChanged = 71,     // mouse, touch or gamepad mode changed
  RepairPickup = 72,         // a player unit stepped on a repair mine
  RepairUndo = 73,           // a tile with a repair mine was undone
  StormGeneratorDied = 74,   // the storm generator died
  WindMech = 75,             // wind pushed a mech
  PlayerEffectMarked = 78,   // a player's weapon effect with steps was marked
  EnemyEffectMarked = 79,    // an enemy's weapon effect with steps was marked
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

// What a run's battles leave in the log: the named counters (experience and kills owed, damage
// tallies) and the last action with what it has caused so far. The run's campaign map owns one;
// the log reaches it through RunEventLink.
struct RunEventRecord {
  static constexpr int kEventCount = 80;

  // What the current last action has caused so far: how often each event was added since the
  // action was stored, and the value of each event's latest addition.
  struct ActionTally {
    std::vector<int> totals = std::vector<int>(kEventCount, 0);
    std::map<int, int> lastValues;
    bool operator==(const ActionTally&) const = default;
  };

  std::map<std::string, int> namedCounts;
  LastAction record;
  ActionTally tally;
  bool operator==(const RunEventRecord&) const = default;
};

// The record of the run whose battles the log counts: the run being read or played. The default
// answers none, and the log then keeps the battles' tallies of its own (a board without a run).
class RunEventLink {
 public:
  virtual ~RunEventLink() = default;
  virtual RunEventRecord* GetRunRecord() { return nullptr; }
};

class GameEventLog {
 public:
  static constexpr int kEventCount = RunEventRecord::kEventCount;
  using ActionTally = RunEventRecord::ActionTally;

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
  // are dropped while paused, and a counter stops at the ends of the int range. They last until
  // reset by name or by Reset. Resetting the empty name removes every counter. They and the last
  // action below are the run's (RunEventLink).
  static void AddNamedCount(const std::string& name, int amount);
  static int GetNamedCount(const std::string& name);
  static void ResetNamedCount(const std::string& name);
  // Every counter, to put back later with RestoreNamedCounts (which drops the others).
  static std::map<std::string, int> GetNamedCounts();
  static void RestoreNamedCounts(std::map<std::string, int> counts);
  // Back to the state at start-up; a run's record is left to its run.
  static void Reset();

  // Stores the record and starts a new tally, unless it has no unit while the stored one has,
  // or repeats the stored unit, team and text.
  static void SetLastAction(const LastAction& action);
  static bool HasLastAction();
  static LastAction GetLastAction();
  // The record with its tally, to put back after a simulation (a weapon's preview battle) that
  // stores and clears records of its own.
  struct SavedLastAction {
    LastAction record;
    ActionTally tally;
  };
  static SavedLastAction SaveLastAction();
  static void RestoreLastAction(SavedLastAction saved);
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
