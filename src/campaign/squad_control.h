#pragma once
// The squad as the campaign map sees it between missions: the three mechs with their pilots
// (the current squad), the money earned on the island (reputation), the spare reactor cores and
// the repair kits (the meter), the pending corporation favour, and the squad's windows: the
// mech upgrade screen, the island store, the corporation reward offer and headquarters dialog,
// the pilot news, the combat-tutorial offer and the leave confirmation. The campaign map owns
// exactly one for the whole run. Voice popups find the squad's pilots through it.
//
// The squad does not own the mechs of its current squad. Each squad object keeps its own current
// squad, so that a second campaign map (a save read to check it) leaves the running one's alone.

#include <memory>
#include <string>
#include <vector>

#include "board/pawn_holder.h"
#include "campaign/corp_reward.h"
#include "campaign/corp_window.h"
#include "campaign/pilot_news.h"
#include "core/geometry.h"
#include "render/anim_tracker.h"
#include "text/text_label.h"
#include "ui/choice_box.h"
#include "ui/confirm_box.h"
#include "ui/kaiju_button.h"
#include "ui/screen_stack.h"
#include "units/pawn_factory.h"
#include "upgrade/corp_store.h"
#include "upgrade/reputation_meter.h"
#include "upgrade/research_control.h"

class QuestTracker;
class FocusWindow;
class Pawn;
class Pilot;
class Skill;
struct SquadRecord;

class SquadControl : public PawnHolder {
 public:
  // A saved squad always comes back with this many mechs.
  static constexpr int kSquadSize = 3;
  // Speaker ids from this one on are the corporation's, with a wider popup.
  static constexpr int kCorporationSpeaker = 2000;
  // The answers of the combat-tutorial offer.
  static constexpr int kStartTutorial = 0;
  static constexpr int kDeclineTutorial = 1;
  static constexpr int kDeclineAllTutorials = 2;
  // The gamepad prompt strip at the bottom of the map: its top above the screen's bottom edge,
  // its height, and the pulsing highlight inside it.
  static constexpr int kStripRise = 86;
  static constexpr int kStripHeight = 43;
  static constexpr int kHighlightRise = 83;
  static constexpr int kHighlightHeight = 37;
  static constexpr float kPulseSeconds = 1.5f;

  SquadControl();
  // The current squad becomes empty (its mechs are not deleted); when the passive test saw this
  // squad last, the passives of no squad count any more.
  ~SquadControl() override;
  SquadControl(const SquadControl&) = delete;
  SquadControl& operator=(const SquadControl&) = delete;

  // ---- The voice popups' holder ----
  // The first mech of the current squad with the id; none when there is no such mech.
  Pawn* GetPawn(int id) const override;
  // A squad mech's upgrade tab portrait; for any other speaker the CEO portrait moved left by
  // half the popup's width.
  Point GetPortraitPosition(int id, int width) const;
  // 450 below id 2000, 660 from there on.
  int GetPopupWidth(int id) const;
  Point GetVoiceAnchor(int id, int width) const override { return GetPortraitPosition(id, width); }
  int GetVoiceWidth(int id) const override { return GetPopupWidth(id); }

  // ---- The current squad ----
  // A non-empty list becomes the current squad's mechs; then the mechs (new or kept) go to the
  // upgrade screen and the passive test, are marked as mechs, get the ids 0, 1, 2 and fill the
  // tip-preview table.
  void SetSquadPawns(const std::vector<Pawn*>& pawns);
  Squad GetSquadCopy() const;
  const std::vector<Pawn*>& GetPawns() const;
  // The record the profile keeps of the current squad.
  SquadRecord GetCurrentSquad() const;
  ReputationMeter& GetMeter() { return meter; }

  // ---- Resources ----
  // Reputation (never below 0; a gain plays its sound).
  void AddMoney(int delta) { meter.AddReputation(delta); }
  // Repair kits, without a floor: a debt stays; a gain plays "/ui/map/gain_repairs".
  void AddRepairs(int delta);
  // Spare cores; a loss beyond them is taken out of the cores installed in the mechs.
  void AddCores(int delta);
  void AddXpToAll(int xp);
  int GetReputation() const { return meter.GetReputation(); }
  int GetCores() const { return meter.GetCores(); }
  int GetRepairs() const { return meter.GetRepairs(); }

  // ---- The armory (the upgrade screen's storage) ----
  void AddWeapon(const std::string& id);
  void AddWeaponItem(const std::shared_ptr<Skill>& weapon);
  void AddPilot(const std::string& id);
  // Nothing for none; a special-species pilot first raises "KYV_Found".
  void AddPilotItem(const std::shared_ptr<Pilot>& pilot);
  void RemoveItem(const std::string& id);
  std::vector<std::string> GetItems() const;

  // ---- Queries ----
  // True for "Any" and "" whatever the squad holds.
  bool HasMechClass(const std::string& className) const;
  // The grid bonus of the squad's pilots.
  int GetGridBonus() const;
  // The pilots of the armory and of the mechs (flag 1: also a mech's pilot slot without one).
  std::vector<std::shared_ptr<Pilot>> GetPilots(int flag) const;
  bool HasArmoryItemOfKind(int kind) const;
  // A random mech; none for an empty squad.
  Pawn* GetRandomVoicePawn() const;
  // A random id other than the two; -1 when there is none.
  int GetAnotherVoicePawn(int id1, int id2) const;
  bool IsWindowOpen() const;
  // The upgrade screen, the reward offer or the store is open.
  bool IsBusy() const;
  bool IsCorpWindowOpen() const { return corpWindow.IsOpen(); }

  // ---- Flags the campaign map takes or sets ----
  bool TakeStartTutorial();
  bool TakeLeaveRequest();
  Pawn* TakeTestMech() { return upgradeScreen.TakeTestMechRequest(); }
  void SetMayLeave(bool may) { mayLeave = may; }
  void SetMapBarRect(const Rect2D& rect) { upgradeScreen.SetMapBarRect(rect); }

  // ---- The run ----
  // A new run with the squad chosen in the hangar.
  void SetupSquad(const Squad& squad);
  // Entering an island with that many islands secured.
  void ResetForIsland(int securedIslands);
  void CommitSquadPower();
  // The pilots after a mission: deaths, survivals and promotions, and their news.
  void AfterMission(bool testDrive);
  void RefreshNames(int oldLanguage, int newLanguage);

  // ---- The run save ----
  // The SquadData block; with `skipPawns` the mechs are left to the battle's own save.
  std::string Save(bool skipPawns) const;
  // Reads the SquadData table the save has just assigned; absent values take their defaults.
  void Load();

  // ---- The panel on the map ----
  // Once a frame outside missions: the buttons' states, the pilot news, the store that forfeits
  // the favour, the favour itself, the answer to the combat-tutorial offer, the strip's pulse,
  // every window's update, the offer when no window is open, and the leave confirmation.
  void Update();
  // The upgrade tabs while the upgrade screen is closed, the panel's buttons, and the dimming
  // behind an open window.
  void Draw(bool suppress, float alpha);
  // The store, reward and leave buttons in a panel, or the gamepad prompt strip.
  void DrawButtons(bool suppress);
  // The first open window.
  void DrawWindow(bool suppress);
  // The store's tooltips over everything else, while the store is the first open window.
  void DrawOverlay(bool suppress);
  // True when the pointer is over the squad's interface.
  bool OnMouseMove(int x, int y);
  // A window of the map in front took the pointer: the buttons and the closed upgrade screen's
  // tabs let go of it (an open squad window keeps its own).
  void CoverButtons();
  // True when something of the squad took the button.
  bool OnMouseClick(int state, int button);
  void OnWheel(int steps);
  void OnControllerButton(int state, int button);
  // True when an open window took the key.
  bool OnKey(int state, int key);
  // Leaving the island: at once without reputation, else after "Leave_Confirm".
  void RequestLeave();
  // Opens the offer to play the combat tutorial.
  void ShowCombatTutorial();

  // ---- For the campaign map and the tests ----
  ResearchControl& GetUpgradeScreen() { return upgradeScreen; }
  PilotNews& GetPilotNews() { return pilotNews; }
  CorpWindow& GetCorpWindow() { return corpWindow; }
  CorpReward& GetCorpReward() { return corpReward; }
  CorpStore& GetStore() { return store; }
  ChoiceBox& GetTutorialChoice() { return tutorialChoice; }
  ConfirmBox& GetLeaveConfirm() { return leaveConfirm; }
  const std::vector<FocusWindow*>& GetWindows() const { return windows; }
  // The first open window in priority order; none when all are closed.
  FocusWindow* GetOpenWindow() const;
  bool IsFavor() const { return bIsFavor; }
  void SetFavor(bool favor) { bIsFavor = favor; }
  bool IsCombatTutorialOffered() const { return offerCombatTutorial; }
  void SetCombatTutorialOffered(bool offered) { offerCombatTutorial = offered; }
  bool IsTutorialChoicePending() const { return tutorialChoicePending; }
  bool MayLeave() const { return mayLeave; }
  KaijuButton& GetStoreButton() { return storeButton; }
  KaijuButton& GetRewardButton() { return rewardButton; }
  KaijuButton& GetLeaveButton() { return leaveButton; }
  // The button holder as last drawn; (-1, -1, 0, 0) before.
  const Rect2D& GetHolderRect() const { return holderRect; }
  const AnimTracker& GetButtonPulse() const { return buttonPulse; }
  // The gamepad strip as last drawn, and its highlight; empty when not drawn.
  const Rect2D& GetStripRect() const { return stripRect; }
  const Rect2D& GetStripHighlight() const { return stripHighlight; }

  // The squad's mechs become those whose weapons the tooltips preview.
  void HandOverSquad();
  // While set, the squad is a load being read, not the live run's: it hands its mechs over only
  // once the load is accepted (HandOverSquad).
  void SetReading(bool reading) { reading_ = reading; }
  // The run's quest, whose success earns the corporation's favour; none (the default) earns
  // none. The campaign map hands its island map's quest.
  void SetQuest(const QuestTracker* quest) { quest_ = quest; }
  // The run's current corporation (the island map's), which the headquarters and reward windows
  // show.
  void SetCorporation(const Corporation* corporation) {
    corpWindow.SetCorporation(corporation);
    corpReward.SetCorporation(corporation);
  }

 private:
  // The corporation favour: earned when the island's quest is met, until the reward is claimed.
  void UpdateFavor();
  void TakeTutorialAnswer();
  void DrawPanelButtons(bool rewardShown, bool storeShown);
  void DrawGamepadStrip(bool rewardShown, bool storeShown);

  // ---- Input: the squad's windows stand on a stack over its buttons ----
  // The store, reward and leave buttons and the closed upgrade screen's tabs.
  class ButtonsScreen : public Screen {
   public:
    explicit ButtonsScreen(SquadControl& squad) : squad_(squad) {}
    bool OnPointerMove(int x, int y) override;
    void OnPointerCovered() override;
    bool OnMouseButton(int state, int button) override;
    bool OnKey(int state, int key) override;
    bool OnGamepadButton(int state, int button) override;

   private:
    SquadControl& squad_;
  };
  // The open upgrade screen's tabs follow the pointer with it.
  class UpgradeScreen : public WindowScreen {
   public:
    explicit UpgradeScreen(ResearchControl& screen)
        : WindowScreen(screen, false), screen_(screen) {}
    bool OnPointerMove(int x, int y) override {
      WindowScreen::OnPointerMove(x, y);
      screen_.UpdateTabHover(x, y);
      return true;
    }
    void OnPointerCovered() override { WindowScreen::OnPointerMove(-1, -1); }

   private:
    ResearchControl& screen_;
  };

  Squad currentSquad;
  ResearchControl upgradeScreen;
  std::vector<FocusWindow*> windows;
  // Bottom first: the buttons, then the windows, the first of `windows` on top.
  ButtonsScreen buttonsScreen_{*this};
  std::vector<std::unique_ptr<WindowScreen>> windowScreens_;
  ScreenStack stack_;
  AnimTracker buttonPulse{kPulseSeconds, true};
  ChoiceBox tutorialChoice;
  ReputationMeter meter;
  bool startTutorial = false;
  bool tutorialChoicePending = false;
  PilotNews pilotNews;
  CorpWindow corpWindow;
  CorpReward corpReward;
  CorpStore store;
  bool bIsFavor = false;
  const QuestTracker* quest_ = nullptr;
  bool reading_ = false;
  bool offerCombatTutorial = false;
  bool mayLeave = false;
  int storeFont = 18;
  int rewardFont = 18;
  KaijuButton storeButton{"select_mission_store"};
  KaijuButton rewardButton{"select_mission_reward"};
  KaijuButton leaveButton{"select_mission_leave"};
  bool leaveRequested = false;
  BoxRef holderBox{"select_mission_holder"};
  Rect2D holderRect{-1, -1, 0, 0};
  ConfirmBox leaveConfirm;
  Rect2D stripRect{-1, -1, 0, 0};
  Rect2D stripHighlight{-1, -1, 0, 0};
};
