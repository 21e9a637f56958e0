#pragma once
// The campaign map: the run between missions, one object per run. It owns the island map, the
// squad (with its reputation, cores and armory), the run's grid power bar, the map's voice box
// and tips, and refers to the mission in progress (owned by the region that offered it). It is
// the campaign's receiver of rewards (EffectApplier) and writes and reads the run save. While a
// mission is active (attached, and no results screen open over the map), the operations on the
// current mission forward to it; without one they answer from the squad or give the stated
// default.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_event_log.h"
#include "battle_ui/tip_box.h"
#include "battle_ui/tutorial_anim.h"
#include "battle_ui/voice_box.h"
#include "board/corporation.h"
#include "board/power_bar.h"
#include "campaign/island_map.h"
#include "campaign/squad_control.h"
#include "core/point.h"
#include "profiles/profile.h"
#include "render/anim_tracker.h"
#include "render/multi_image.h"
#include "script/script_records.h"
#include "skills/tip_preview.h"
#include "ui/button.h"
#include "ui/confirm_box.h"
#include "ui/screen_stack.h"
#include "ui/value_bar.h"
#include "units/effect_applier.h"
#include "units/pawn_factory.h"
#include "units/run_end.h"

class BoardPlayer;
struct MultiImage;
class Pawn;
class Pilot;
class VictoryScreen;

class GameMap : public EffectApplier {
 public:
  GameMap();
  ~GameMap() override;
  GameMap(const GameMap&) = delete;
  GameMap& operator=(const GameMap&) = delete;

  // 1 for sector 0 or less, else the sector + 1; never above 4.
  int GetSector() const;
  // The team whose turn it is in the current mission; TEAM_NONE (2) without one.
  int GetTeamTurn() const;
  // The current profile's unlock test.
  bool IsIslandUnlocked(int island) const;
  // The current mission's turn counter; 0 without one.
  int GetTurnCount() const;
  // A copy of the grid-power bar's values.
  ValueBar GetPower() override;

  // ---- The campaign's effect applier ----
  // Reputation, repair kits, experience, cores, pilot, weapon, the pilot object, people saved
  // and grid, in this order.
  bool ApplyEffect(Effect effect) override;
  // A purchase the reputation held cannot pay is refused; any other loss of reputation is
  // clamped to what is held. The record's reward list is folded into its money (once).
  bool CanApplyEffect(Effect& effect) override;
  int GetOverflowGain(int power) override { return powerBar.GetOverflowGain(power); }
  // Marks a choice whose success costs more reputation or cores than the squad holds.
  void AnnotateChoice(Choice& choice) override;
  // "Morale" is the grid value; every other name -1.
  int GetStat(const std::string& name) override;
  Point GetCounterPosition(int kind) override;
  int GetReputation() override { return squad.GetReputation(); }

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
  // The current profile's name of its squad (the squad's title, or the custom squads' filler).
  std::string GetSquad() const;
  // The name of a random secured island's corporation; empty when none is secured.
  std::string GetSavedCorp() const { return islandMap.GetSavedCorp(); }
  // A tip that stays in the current mission; nothing without one.
  void AddPermaTip(const std::string& key, Point at);
  void AddVerticalInterfaceTip(const std::string& key, Point at, bool flag);
  void AddInterfaceTip(const std::string& key, Point at, bool flag);
  // With a mission active, its pending tips; otherwise the map's own.
  bool IsTip() const;
  // With a mission attached (results screen or not), the mission's tips close; otherwise the
  // map's.
  void ClearTips();
  // The running mission's tips at that point close, then the map's.
  void CloseTipsAt(Point at);
  // The current mission holds its next turn; nothing without one.
  void BlockNextTurn();
  // A random unit to speak a line: with a mission active a living mech of its board, otherwise
  // one of the squad; none when there is none.
  Pawn* GetRandomVoice() const;
  // The same split: the id of another unit than the two; -1 when there is none.
  int GetAnotherVoice(int first, int second) const;
  // Changes the grid power (not quiet) only during a running mission without a results screen
  // that is neither a test drive nor the tutorial, and not while a weapon preview runs.
  void ModifyPowerGrid(int amount);
  // With a mission active the board's unit with the id, otherwise the squad's; none when there
  // is no such unit.
  Pawn* GetPawn(int id) const;
  bool IsEvent(int id) const;
  int GetEventCount(int id) const;
  // A squad mech has the class.
  bool IsMechClass(const std::string& className) const;
  // The current corporation.
  Corporation GetCorp() const;
  void TriggerSound(const std::string& event);
  // The squad's armory: weapon and pilot ids.
  void RemoveItem(const std::string& id) { squad.RemoveItem(id); }
  void AddPilot(const std::string& id) { squad.AddPilot(id); }
  void AddWeapon(const std::string& id) { squad.AddWeapon(id); }
  // Every non-empty id, each followed by ",".
  std::string GetItems() const;

  // ---- The run, as the root object drives it ----
  // A new run for the squad chosen in the hangar.
  virtual void StartNewGame(const Squad& chosen);
  // The run save: the GameData block, the island map's RegionData block with the scripts' own
  // SaveGame text, and the squad's SquadData block, each followed by " \n\n".
  virtual std::string GetSaveText();
  // Reads the run from the tables that a run save assigned in the game's environment. A save
  // the run cannot hold throws DamagedSave, and a wrong-typed value reads as the default and marks
  // the save damaged: the caller reads it through ReadSaveData (script/save_read.h) and drops
  // this map then.
  virtual void LoadSave();
  // The loaded run has been accepted and is the live one: the profile takes the run's record
  // that LoadSave read (its score, trackers and game in progress), and what the read kept for
  // the live run (the boards' tileset, the music) goes out. The map's event record is the run's
  // own from the start. A read writes only this map: a
  // refused load drops it and nothing else changed.
  void AcceptLoad();
  // An option of the run (a setting "difficulty", "new_enemies", ...) as a load read it, until the
  // load is accepted; none for a live run, whose options are the settings.
  std::optional<int> GetLoadedSetting(const std::string& key) const {
    const auto it = loadedSettings_.find(key);
    return it == loadedSettings_.end() ? std::nullopt : std::optional<int>(it->second);
  }
  // The globals a run save assigns; the only names a run save may set in the game's
  // environment.
  static const std::vector<std::string>& SaveGlobalNames();
  // The squad's units live on the board of the running mission (no results screen, neither a
  // test drive nor a tutorial): the squad's block then skips them.
  bool SquadInLiveBattle() const;
  // The scripts' own part of the run save.
  std::string GetScriptSaveText();
  // Hands the scripts their saved state again after a script reload.
  virtual void LoadScriptState();
  // Whether the run may be written now: during a mission, an idle player turn; on the map,
  // while no mission box is open.
  virtual bool IsSaveable();
  // How the run has ended: none while it goes on.
  virtual RunEnd CheckGameOver();
  // The player abandoned the run: the next check reports it lost.
  virtual void SetGameOver() { gameOver_ = true; }
  virtual void Update();
  // ---- The map screen (map_screen.cpp) ----
  // One frame of the campaign screen: the map between missions, or the running mission.
  virtual void Draw();
  virtual void DrawBackground();
  void DrawTopBar();
  void DrawTips();
  // The first map tip is drawn this frame and takes the pointer: no squad window, island box,
  // results or radio line is up in front of it.
  bool IsTipShown() const;
  void DrawHangarFake();
  // The quads that cover a screen with copies of a picture of that size, from the top left.
  static std::vector<QuadVertex> TiledQuads(Point size, Point screen);
  // The run's slide-in from the hangar.
  AnimTracker& GetIntroTransition() { return introTransition; }
  // The top bar's fade-in after the slide.
  const AnimTracker& GetSecondTransition() const { return secondTransition; }
  float GetMapAlpha() const { return mapAlpha; }
  int GetTopBarFocus() const { return topBarFocus; }
  Point GetTopBarPos() const { return topBarPos; }
  int GetPeopleOffset() const { return peopleOffset; }
  const AnimTracker& GetFlashTimer() const { return flashTimer; }
  bool IsFlashResisted() const { return flashResisted; }
  // The alpha of the flash this frame.
  float GetFlashAlpha() const;
  // How often the background batches were built.
  int GetBackgroundBuilds() const { return backgroundBuilds; }
  Button& GetOptionsButton() { return optionsButton; }
  // A squad window is open over the map.
  bool IsSquadWindowOpen() const;
  // The grid is down: the run is being lost.
  virtual bool IsGridDown() { return powerBar.IsEmpty(); }
  // True once when the map asked for the in-game menu.
  virtual bool TakeMenuRequest();
  // A mission runs without a results screen and it is the finished final mission.
  virtual bool IsFinalMissionOver();
  // The world view with the final island open, and a mission attached that is no test drive.
  bool IsFinalMissionRunning() const;
  // One flag per island.
  virtual std::array<bool, 4> GetIslandsSecured() { return islandMap.GetSecuredFlags(); }
  virtual int CountIslandsSecured() { return islandMap.CountSecuredIslands(); }
  // The pilots of the squad's units and of its armory, those of every unit included (the
  // TechnoXeno mech's, artificial pilots).
  virtual std::vector<std::shared_ptr<Pilot>> GetSquadPilots();
  // The developer console's change of grid power (not quiet).
  virtual void ChangePower(int amount) { powerBar.ChangePower(amount, false); }
  // Input goes down the map's stack of screens, top first, and stops where it is taken: the
  // message box and the explanation window (each modal while open), the top bar and options
  // button, a finished mission's results, the running mission, an open squad window, the first
  // tip, a region's box, the squad's buttons and at the bottom the islands. Each returns whether
  // the event was taken.
  virtual bool OnMouseClick(int state, int button);
  virtual bool OnWheel(int steps);
  virtual bool OnMouseMove(int x, int y);
  // Escape (or back) closes what stands in front: the map's confirm box or explanation window,
  // in a mission its slideshow or confirm box, on the map an open squad window (the upgrade
  // screen closes, or a name being typed there is kept), else the first tip, else the open
  // mission box. OnKey answers false for an Escape that nothing took: the game's menu opens then
  // (over the results and the mission's board too).
  virtual bool OnKey(int state, int key);
  // Offers Escape as OnKey does; true when something took it.
  bool TakeEscape();
  virtual bool OnControllerButton(int state, int button);
  virtual bool OnTouch(int kind, int x, int y);
  virtual bool OnPointerMove(int x, int y);
  // The map's screens, bottom first.
  const ScreenStack& GetFrontWindows() const { return frontWindows_; }

  // Starts the pending mission when none runs: the combat tutorial (asked for by the squad or
  // the developer command), else a test drive of the mech the upgrade screen asked for, else
  // the mission chosen on the island map. True exactly when it started one.
  bool StartTutorialMission();
  // The squad's confirmed leave: the island is finished (its challenges, secured, back to the
  // world view, the next sector) and 1000 reputation go.
  void LeaveIsland();
  // The developer command's request for the combat tutorial; the next start takes it.
  void RequestTutorial() { tutorialRequested_ = true; }
  // The missions the map created itself (the tutorial, a test drive) while one runs.
  std::size_t CountOwnedMissions() const { return ownedMissions.size(); }
  // Leaves the finished mission; the island map records the results screen's result.
  void EndMission(VictoryScreen* screen);
  // The running mission; null on the map.
  BoardPlayer* GetMission() const { return missionPlayer; }
  // A mission is attached and no results screen is open over the map.
  bool IsMissionActive() const { return missionPlayer != nullptr && resultScreen == nullptr; }
  bool IsLoadedFromSave() const { return loadedFromSave; }
  // The developer console's map and island commands act on this map (campaign_commands.h);
  // the map takes them in its update between missions and lets go when it is destroyed.
  void TakeConsoleCommands();
  void ReleaseConsoleCommands();
  static GameMap* GetConsoleMap();
  const ConfirmBox& GetConfirmBox() const { return confirmBox; }
  ConfirmBox& GetConfirmBox() { return confirmBox; }

  IslandMap islandMap;
  SquadControl squad;
  PowerBar powerBar{20, 20};  // the run's grid power
  // What the run's battles have left in the game-event log: experience and kills owed, damage
  // tallies, the last action (the log reaches the run's through RunEventLink).
  RunEventRecord eventRecord;
  // The tips shown on the map outside missions; the first one draws.
  std::vector<TipBox> tips;
  // A tip about cores, weapons or pilots was offered: the tips close when a squad window opens.
  bool squadTipsShown = false;
  // The index of the language the map's names were read in.
  int language = 0;
  VoiceBox voiceBox;
  // The explanation window of the rewards and of the final island, opened by the update.
  TutorialAnim tutorialAnim;

  // ---- The running mission ----
  // The mission being played, not owned; null between missions. The operations above that
  // concern "the current mission" forward to it, and keep their answers without one.
  BoardPlayer* missionPlayer = nullptr;
  // The results screen of the finished mission while it is open over the map (the mission's).
  VictoryScreen* resultScreen = nullptr;

 private:
  // A mission is attached and still running without a results screen, neither a test drive nor
  // the tutorial, and no weapon tip preview is simulating.
  bool MissionTakesPowerChanges() const;
  // A mission is attached and not yet over.
  bool HasRunningMission() const;
  // The mission becomes the map's: its map, the run's bar, the scripts' board.
  void AttachMission(BoardPlayer* mission);
  // The scripts' game and board are the map and the current mission's board.
  void LinkScripts();
  // The tutorial and the test drive: the scripts' board only; the mission keeps its own bar.
  void StartPracticeMission();
  // The tutorial's squad: new mechs of the squad's types, with copies of its pilots.
  std::vector<Pawn*> MakePracticeSquad();
  // The test-drive mech's pilot is as it was before the drive.
  void EndPracticeMission();
  // The closed mission's results screen becomes the map's and opens.
  void OpenResults();

  bool gameOver_ = false;
  bool loadedFromSave = false;
  // The profile's part of the save LoadSave read, until the load is accepted.
  std::optional<Profile::RunData> loadedRunData_;
  // The run's options LoadSave read, until the load is accepted.
  std::map<std::string, int> loadedSettings_;
  bool menuRequested = false;

  // ---- The map screen ----
  void FreeBackgroundBatches();
  void BuildBackgroundBatches();
  AnimTracker introTransition{0.5f, false};
  AnimTracker secondTransition{0.5f, false};
  float mapAlpha = 1.0f;
  Point topBarPos{0, 0};
  int peopleOffset = 0;
  float lavaPhase = 0.0f;
  AnimTracker flashTimer{1.5f, false};
  bool flashResisted = false;
  int topBarFocus = -1;
  bool squadHovered = false;  // the squad's buttons or an upgrade tab took the last point
  // The tiled water, the battle backdrop, and the warning, resist and power-loss backgrounds.
  std::array<MultiImage*, 5> backgroundBatches{};
  Point batchScreenSize{-1, -1};
  int backgroundBuilds = 0;
  Button optionsButton;
  Button peopleButton{"top_people"};
  Button timerButton{"top_timer"};
  // The frame's map branch: voice, the islands, the squad, the pending mission, tutorials.
  void UpdateMap();
  // The frame's mission branch: the mission, its end, the menu request.
  void UpdateMission();
  // "Global_Pilot_Three" and "Global_Pilot_Final" from the squad's and the armory's pilots.
  void ReportPilotAchievements();
  // The missions the map created itself; deleted when the mission ends.
  std::vector<std::unique_ptr<BoardPlayer>> ownedMissions;
  bool tutorialRequested_ = false;
  // The tutorial's mechs, deleted when it ends.
  std::vector<Pawn*> practiceSquad_;
  // The mech on a test drive and its pilot as it was before the drive.
  Pawn* testDriveMech_ = nullptr;
  std::unique_ptr<Pilot> testDrivePilot_;
  // The new run's greeting line was handled.
  bool gameStartVoiceDone = false;
  ConfirmBox confirmBox;

  // ---- Input: the map's screens ------------------------------------------------------------
  // A left press on the islands (a region's box opening shows the cores alert), and the pad's.
  void ClickIslands();
  // True when the island map's unlock notice took the button.
  bool PadIslands(int state, int button);
  // No mission attached: the map between missions shows (the results keep their mission).
  bool OnMap() const { return missionPlayer == nullptr; }

  class MapPart : public Screen {
   public:
    explicit MapPart(GameMap& map) : map_(map) {}

   protected:
    GameMap& map_;
  };
  // The islands at the bottom: the pointer over them, a left press, the keys, and the pad's
  // buttons, which the island map offers to its unlock notice first; what nothing above took
  // moves the top bar's focus. Covered, the islands let go of the pointer (an open mission box,
  // the one that took it, keeps its own).
  class MapScreen : public MapPart {
   public:
    using MapPart::MapPart;
    bool IsShown() const override { return map_.OnMap(); }
    bool OnPointerMove(int x, int y) override;
    void OnPointerCovered() override;
    bool OnMouseButton(int state, int button) override;
    bool OnKey(int state, int key) override;
    bool OnGamepadButton(int state, int button) override;
  };
  // The squad's buttons and tabs over the islands: they take the pointer over them and its
  // press, a closed window's hotkey, and see every pad button (X opens the upgrade screen).
  class SquadButtonsScreen : public MapPart {
   public:
    using MapPart::MapPart;
    bool IsShown() const override { return map_.OnMap(); }
    bool OnPointerMove(int x, int y) override;
    void OnPointerCovered() override;
    bool OnMouseButton(int state, int button) override;
    bool OnKey(int state, int key) override;
    bool OnGamepadButton(int state, int button) override;
  };
  // A region's mission box (or an island's preview) over the squad's buttons: it takes every
  // event while open.
  class IslandScreen : public MapPart {
   public:
    using MapPart::MapPart;
    bool IsShown() const override { return map_.OnMap() && map_.islandMap.IsIslandModalOpen(); }
    bool OnPointerMove(int x, int y) override;
    bool OnMouseButton(int state, int button) override;
    bool OnWheel(int) override { return true; }
    bool OnKey(int state, int key) override;
    bool OnGamepadButton(int state, int button) override;
  };
  class TipScreen : public MapPart {
   public:
    using MapPart::MapPart;
    // A tip waits, and lets the events pass, while something it would cover is up.
    bool IsShown() const override { return map_.OnMap() && map_.IsTipShown(); }
    bool OnPointerMove(int x, int y) override;
    bool OnMouseButton(int state, int button) override;
    bool OnKey(int state, int key) override;
  };
  class SquadScreen : public MapPart {
   public:
    using MapPart::MapPart;
    bool IsShown() const override { return map_.OnMap() && map_.squad.IsWindowOpen(); }
    bool OnPointerMove(int x, int y) override;
    bool OnMouseButton(int state, int button) override;
    bool OnWheel(int steps) override;
    bool OnKey(int state, int key) override;
    bool OnGamepadButton(int state, int button) override;
  };
  class MissionScreen : public MapPart {
   public:
    using MapPart::MapPart;
    bool IsShown() const override { return map_.IsMissionActive(); }
    bool OnPointerMove(int x, int y) override;
    // Under the map's windows the board keeps its hover as it was.
    void OnPointerCovered() override {}
    bool OnMouseButton(int state, int button) override;
    bool OnWheel(int steps) override;
    bool OnKey(int state, int key) override;
    bool OnGamepadButton(int state, int button) override;
    bool OnTouch(int kind, int x, int y) override;
    bool OnTouchMove(int x, int y) override;
  };
  class ResultsScreen : public MapPart {
   public:
    using MapPart::MapPart;
    bool IsShown() const override { return map_.resultScreen != nullptr; }
    bool OnPointerMove(int x, int y) override;
    bool OnMouseButton(int state, int button) override;
    bool OnWheel(int) override { return true; }
    bool OnKey(int state, int key) override;
    bool OnGamepadButton(int state, int button) override;
    bool OnTouch(int, int, int) override { return true; }
  };
  class TopBarScreen : public MapPart {
   public:
    using MapPart::MapPart;
    bool IsShown() const override { return !map_.IsMissionActive(); }
    bool OnPointerMove(int x, int y) override;
    bool OnMouseButton(int state, int button) override;
    bool OnGamepadButton(int state, int button) override;
  };
  MapScreen mapScreen_{*this};
  SquadButtonsScreen squadButtonsScreen_{*this};
  IslandScreen islandScreen_{*this};
  TipScreen tipScreen_{*this};
  SquadScreen squadScreen_{*this};
  MissionScreen missionScreen_{*this};
  ResultsScreen resultsScreen_{*this};
  TopBarScreen topBarScreen_{*this};
  WindowScreen explanationScreen_{tutorialAnim, false};
  WindowScreen confirmScreen_{confirmBox, false};
  // Bottom first: the islands, the squad's buttons, a region's box, the first tip, a squad
  // window, the running mission, its results, the top bar, the explanation window and the
  // message box.
  ScreenStack frontWindows_;
};
