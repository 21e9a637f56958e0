#pragma once
// The campaign map, the root of a run between missions. So far it keeps what the scripts read
// and change of a run: the island sector, the grid power, the squad and its inventory, the
// current and the saved corporation, the map's tips; its voice lines go to the shared voice
// queue. It owns the running mission (missionPlayer, through its one region, below); while one
// runs, the operations on the current mission forward to it; without one they do nothing or
// give the stated default. Stand-in: the islands and the map's screens are not built yet.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/corporation.h"
#include "board/power_bar.h"
#include "core/point.h"
#include "script/script_records.h"
#include "skills/tip_preview.h"
#include "ui/value_bar.h"
#include "units/pawn_factory.h"

class BoardPlayer;
class Pawn;
class Pilot;
class VictoryScreen;

class GameMap {
 public:
  GameMap();
  virtual ~GameMap();
  GameMap(const GameMap&) = delete;
  GameMap& operator=(const GameMap&) = delete;

  // 1 for sector 0 or less, else the sector + 1; never above 4.
  int GetSector() const;
  // The team whose turn it is in the current mission; TEAM_NONE (2) without one.
  int GetTeamTurn() const;
  bool IsIslandUnlocked(int island) const;
  // The current mission's turn counter; 0 without one.
  int GetTurnCount() const;
  // A copy of the grid-power bar's values.
  virtual ValueBar GetPower();

  // An objective line of the current mission (text key, its two arguments, objective state,
  // the reward still to be had, the reward offered, its kind); nothing without a mission.
  void AddObjective(const std::string& text, const std::string& param1, const std::string& param2,
                    int type, int rep, int potential, int category);
  // A note line of the current mission; nothing without one.
  void AddNote(const std::string& text);
  // Campaign events offered by scripts (an event dialog or its name) are not taken.
  template <typename Event>
  void AddEvent(const Event&) {}
  // Queues the line for the voice boxes (QueueVoicePopup).
  void AddVoicePopup(const VoicePopup& popup);
  // Outside missions: a line waits in the voice queue.
  bool IsVoicePopup() const;
  // A tip of the map at a point (in a mission, the mission's tip).
  void AddTip(const std::string& key, Point at);
  // A tutorial tip, unless the profile has seen it.
  void AddTutorial(const std::string& key, Point at);
  std::string GetSquad() const { return squad.name; }
  std::string GetSavedCorp() const { return savedCorp; }
  // A tip that stays in the current mission; nothing without one.
  void AddPermaTip(const std::string& key, Point at);
  void AddVerticalInterfaceTip(const std::string& key, Point at, bool flag);
  void AddInterfaceTip(const std::string& key, Point at, bool flag);
  // A tip of the map, or of the running mission, is open.
  bool IsTip() const;
  // Every tip of the map and of the running mission closes.
  void ClearTips();
  // The running mission's tips at that point close, then the map's.
  void CloseTipsAt(Point at);
  // The current mission holds its next turn; nothing without one.
  void BlockNextTurn();
  // A random squad unit to speak a line; none for an empty squad.
  Pawn* GetRandomVoice() const;
  // A random squad unit other than the two to answer; -1 when there is none.
  int GetAnotherVoice(int first, int second) const;
  // Changes the grid power (not quiet) during a running, unfinished mission only, and not while
  // a weapon preview runs.
  void ModifyPowerGrid(int amount);
  // The squad's unit with the id (in a mission, the board's); none when there is no such unit.
  Pawn* GetPawn(int id) const;
  bool IsEvent(int id) const;
  int GetEventCount(int id) const;
  // A squad mech has the class.
  bool IsMechClass(const std::string& className) const;
  // The current corporation.
  Corporation GetCorp() const;
  void TriggerSound(const std::string& event);
  // The inventory of the squad: weapon and pilot ids.
  void RemoveItem(const std::string& id);
  void AddPilot(const std::string& id) { inventory.push_back(id); }
  void AddWeapon(const std::string& id) { inventory.push_back(id); }
  // Every non-empty id, each followed by ",".
  std::string GetItems() const;

  // ---- The run, as the root object drives it ----
  // Stand-in: the campaign map proper (islands, regions, the squad panel, the map's screens)
  // is not built yet. Until then the map has one region whose mission is our first
  // one ("Mission_Kill"): a new run starts it at once with the squad, the map runs it, and the
  // run ends with it, won or lost.

  // Sets up a fresh run for the squad's units.
  virtual void StartNewGame(const Squad& chosen);
  // The run as save text (Lua source that assigns GameData, RegionData, SquadData).
  virtual std::string GetSaveText();
  // Reads the run from the tables that a run save assigned in the game's environment. A save
  // the run cannot hold throws (DamagedSave, or luabind::cast_failed for a wrong-typed value):
  // the caller reads it through ReadSaveData (script/save_read.h) and drops this map then.
  virtual void LoadSave();
  // The globals a run save assigns; the only names a run save may set in the game's
  // environment.
  static const std::vector<std::string>& SaveGlobalNames();
  // Hands the scripts their saved state again after a script reload.
  virtual void LoadScriptState() {}
  // Whether the run may be written now: during a mission, an idle player turn.
  virtual bool IsSaveable();
  // 0 while the run goes on, 1 won, 2 lost.
  virtual int CheckGameOver();
  // The player abandoned the run: the next check reports it lost.
  virtual void SetGameOver() { gameOver_ = true; }
  virtual void Update();
  // The campaign screen with the running mission.
  virtual void Draw();
  virtual void DrawBackground() {}
  // The grid is down: the run is being lost.
  virtual bool IsGridDown() { return power.IsEmpty(); }
  // True once when the map asked for the in-game menu.
  virtual bool TakeMenuRequest();
  virtual bool IsFinalMissionOver() { return false; }
  // One flag per island.
  virtual std::array<bool, 4> GetIslandsSecured() { return {}; }
  virtual int CountIslandsSecured() { return 0; }
  virtual std::vector<std::shared_ptr<Pilot>> GetSquadPilots() { return {}; }
  // The developer console's change of grid power (not quiet).
  virtual void ChangePower(int amount) { power.ChangePower(amount, false); }
  // Input goes to the running mission.
  virtual void OnMouseClick(int state, int button);
  virtual void OnMouseMove(int x, int y);
  virtual void OnKey(int state, int key);
  virtual void OnControllerButton(int state, int button);

  // Starts the pending mission when none runs; true exactly when it started one.
  bool StartTutorialMission();
  // Leaves the finished mission; the region records the results screen's result.
  void EndMission(VictoryScreen* screen);
  // The running mission; null on the map.
  BoardPlayer* GetMission() const { return missionPlayer; }

  // The least region: its mission and where it stands.
  struct Region {
    static constexpr int kWaiting = 0;  // the mission starts on the next update
    static constexpr int kRunning = 1;  // the mission runs (saved with the run)
    static constexpr int kSecured = 2;  // won
    static constexpr int kLost = 3;
    std::string missionId = "Mission_Kill";
    int state = kWaiting;
    std::unique_ptr<BoardPlayer> mission;
  };
  const Region& GetRegion() const { return region; }

  // A tip shown on the map.
  struct MapTip {
    std::string key;
    Point at;
    bool vertical = false;
    bool interface = false;
  };

  int sector = 0;          // the island sector, 0 to 3 (4 the final one)
  PowerBar power{20, 20};  // the run's grid power
  Squad squad;
  std::vector<std::string> inventory;
  std::string savedCorp;
  std::array<bool, 4> unlockedIslands{};
  std::vector<MapTip> tips;

  // ---- The running mission ----
  // The mission being played, not owned; null between missions. The operations above that
  // concern "the current mission" forward to it, and keep their answers without one.
  BoardPlayer* missionPlayer = nullptr;

 private:
  // A mission is attached and still running, and no weapon tip preview is simulating.
  bool MissionTakesPowerChanges() const { return HasRunningMission() && !TipPreviewSimulating; }
  // A mission is attached and not yet over.
  bool HasRunningMission() const;

  bool gameOver_ = false;
  Region region;
  VictoryScreen* resultScreen = nullptr;
  bool menuRequested = false;
};
