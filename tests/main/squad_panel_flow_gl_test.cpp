// The program with its real subsystems shows the squad's panel on the campaign map, used through
// SDL events as a player's hand would make them.
//
// A new run: "New game", the hangar's and the advanced options' Start, a click on the first
// island and on the corporation greeting's Continue; then the combat-tutorial offer shows
// (squad_panel_flow_offer.png), a click on its "decline" answer closes it and the power grid's
// tip shows on the map (squad_panel_flow_powergrid.png). In another new run a click on "start"
// plays the tutorial mission (squad_panel_flow_tutorial.png).
//
// A finished island: a first program makes a new run, plays the island's turns to their end,
// gives the squad some reputation, saves on the map and ends; a second program in the same
// folder clicks Continue. The store and leave buttons show (squad_panel_flow_buttons.png); the
// store button opens the store (squad_panel_flow_store.png), a click buys a weapon, a click on
// it in the sell panel and Yes sell it, the undo button takes both trades back, and the store's
// Done closes it. A gamepad press shows the prompt strip with its pulse
// (squad_panel_flow_strip.png); Y opens the store, A on its chosen weapon asks "Buy_Confirm"
// (squad_panel_flow_buy_confirm.png) and A buys it, the right shoulder undoes the purchase and B
// closes the store. A click on the sea brings the mouse back; Leave asks
// "Leave_Confirm" (squad_panel_flow_leave.png), No keeps the squad on the island, and Yes leaves
// it for the world view, where the second island's unlock notice shows
// (squad_panel_flow_left.png) and stays, longer than a timed notice would, until a click on its
// Continue closes it (squad_panel_flow_notice_closed.png).
//
// An island quest met: a first program saves a new run on its first island with a profile one
// favour short of "Global_Meta_Perfect", and the test marks the saved quest met; on Continue the
// favour opens the reward offer and completes the medal, whose unlock pop-up fades in at the top
// right (squad_panel_flow_popup.png); a click on Continue turns to the offers
// (squad_panel_flow_reward.png), a click claims the weapon and the window closes
// (squad_panel_flow_claimed.png).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "battle_ui/tutorial_switches.h"
#include "campaign/game_map.h"
#include "campaign/island_map.h"
#include "campaign/quest_tracker.h"
#include "campaign/squad_control.h"
#include "campaign/unlock_window.h"
#include "game/game.h"
#include "main/injected_input.h"
#include "main/screen_capture.h"
#include "menus/main_menu.h"
#include "mission/board_player.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "progress/achievement_record.h"
#include "progress/profiles.h"
#include "skills/skill.h"
#include "support/child.h"
#include "support/map_clicks.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"
#include "upgrade/corp_store.h"

namespace {

constexpr int kGiveUpFrame = 5000;

void MouseButton(Point ui, bool down) {
  MoveTo(ui);
  const Point at = ToWindow(ui);
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = at.x;
  e.button.y = at.y;
  Push(e);
}

void Pad(int button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = static_cast<Uint8>(button);
  Push(e);
}

// What the hand does next, one event a frame.
struct Hand {
  std::deque<std::function<void()>> frames;
  bool Busy() const { return !frames.empty(); }
  void Frame() {
    if (frames.empty()) return;
    const std::function<void()> next = frames.front();
    frames.pop_front();
    next();
  }
  void Then(std::function<void()> f) { frames.push_back(std::move(f)); }
  void Wait(int n) {
    for (int i = 0; i < n; ++i) Then([] {});
  }
  void Click(Point p) {
    Then([p] { MoveTo(p); });
    Then([p] { MoveTo(p + Point(1, 0)); });
    Then([p] { MouseButton(p, true); });
    Then([p] { MouseButton(p, false); });
    Wait(3);
  }
  void Press(int button) {
    Then([button] { Pad(button, true); });
    Then([button] { Pad(button, false); });
    Wait(2);
  }
};

// What the child saw; kept outside the game, which the frame deletes before the check.
struct Seen {
  int step = 0;
  int frame = 0;
  std::string failure;  // the first check that did not hold
  // The new run.
  bool offered = false;
  bool declined = false;
  bool powerGridTip = false;
  // The finished island.
  bool saved = false;
  bool buttonsShown = false;
  bool storeOpened = false;
  bool bought = false;
  bool sold = false;
  bool undone = false;
  bool storeClosed = false;
  bool padBought = false;
  bool padUndone = false;
  bool strip = false;
  bool asked = false;
  bool kept = false;
  bool left = false;
  bool noticeShown = false;
  bool noticeStayed = false;
  bool noticeClosed = false;
  // The start of the combat tutorial.
  bool tutorialStarted = false;
  // The island quest met on Continue.
  bool rewardOpened = false;
  bool popupFading = false;
  bool claimed = false;
  bool popupShown = false;
};
Seen gSeen;

bool Expect(bool holds, const std::string& what) {
  if (!holds && gSeen.failure.empty()) {
    gSeen.failure = what;
    printf("check failed at step %d, frame %d: %s\n", gSeen.step, gSeen.frame, what.c_str());
    PushQuit();
  }
  return holds;
}

struct FlowGame : Game {
  int frame = 0;
  int stepFrame = 0;
  std::string shoot;
  Hand hand;
  // The map's tips and the tutorial offer stay away unless a test wants them.
  bool quiet = true;

  int Into() const { return frame - stepFrame; }
  void Next() {
    ++gSeen.step;
    stepFrame = frame + 1;
  }
  GameMap* Map() { return GetGameMap(); }
  SquadControl& Squad() { return Map()->squad; }

  void Init() override {
    Game::Init();
    // Every frame counts a 32nd of a second, however fast the machine draws: the frames this
    // program waits for the screens' animations stand for the same time on every machine.
    FrameTimer::SetFixedStep(1000.0 / 32.0);
  }

  // From the title to the island: New game, the hangar's Start, the advanced options' Start;
  // on the map the first island and the greeting's Continue. True once the greeting is gone
  // and the camera stands on the island.
  bool ReachIsland() {
    if (hand.Busy()) return false;
    if (GetMode() == GameMode::kMainMenu) {
      Point at;
      if (frame > 5 && frame % 6 == 0 && NextNewRunClick(GetMainMenu(), at)) hand.Click(at);
      return false;
    }
    GameMap* map = Map();
    if (map == nullptr || frame % 6 != 0) return false;
    if (map->GetIntroTransition().active || map->islandMap.IsZooming() ||
        map->islandMap.IsAnimating())
      return false;
    CorpWindow& greeting = Squad().GetCorpWindow();
    if (greeting.IsOpen()) {
      if (greeting.IsContinueShown()) hand.Click(CentreOf(greeting.GetContinueButton().GetRect()));
      return false;
    }
    if (map->islandMap.IsWorldView()) {
      if (!map->IsSquadWindowOpen())
        if (const std::optional<Point> at = NextMapClick(*map)) hand.Click(*at);
      return false;
    }
    return true;
  }

  void Update() override {
    SetTutorialsSuppressed(quiet);
    Game::Update();
    gSeen.frame = ++frame;
    if (frame >= kGiveUpFrame) {
      Expect(false, "gave up");
      PushQuit();
      return;
    }
    hand.Frame();
    Steps();
  }
  virtual void Steps() = 0;
};

// ---- A new run: the combat-tutorial offer ------------------------------------------------------

struct OfferGame : FlowGame {
  enum { kToIsland, kOffer, kDecline, kTip, kDone };
  // The offer's answer the hand clicks: 0 start, 1 decline.
  explicit OfferGame(int choice = kDeclineChoice) : answer(choice) { quiet = false; }
  static constexpr int kStartChoice = 0;
  static constexpr int kDeclineChoice = 1;
  const int answer;

  void Steps() override {
    if (gSeen.step == kToIsland) {
      if (ReachIsland()) Next();
      return;
    }
    if (hand.Busy()) return;
    ChoiceBox& offer = Squad().GetTutorialChoice();
    switch (gSeen.step) {
      case kOffer:
        if (!offer.IsOpen() || offer.GetChoiceRects().size() < 3) {
          Expect(Into() < 300, "the combat-tutorial offer shows");
          return;
        }
        if (Into() < 20) return;
        gSeen.offered = Expect(offer.GetTextKey() == "Tutorial_Combat_Text", "the offer's text");
        shoot = "squad_panel_flow_offer.png";
        hand.Wait(2);
        hand.Click(CentreOf(offer.GetChoiceRects()[static_cast<std::size_t>(answer)]));
        hand.Wait(5);
        Next();
        break;
      case kDecline:
        if (answer == kStartChoice) {
          Started();
          return;
        }
        gSeen.declined = Expect(!offer.IsOpen(), "a click on decline closes the offer") &&
                         Expect(GetProfile("").IsTutorialSeen("Tutorial_Combat"),
                                "the tutorial counts as seen") &&
                         Expect(!Squad().TakeStartTutorial(), "no tutorial mission");
        Next();
        break;
      case kTip: {
        GameMap* map = Map();
        if (map->tips.empty()) {
          Expect(Into() < 200, "a tip shows after the answer");
          return;
        }
        if (Into() < 15) return;
        gSeen.powerGridTip =
            Expect(map->tips.front().GetText() == "Tutorial_PowerGrid", "the power grid's tip");
        shoot = "squad_panel_flow_powergrid.png";
        hand.Wait(3);
        hand.Then([] { PushQuit(); });
        Next();
        break;
      }
      default:
        break;
    }
  }

  // After "start": the map plays the tutorial mission.
  void Started() {
    const BoardPlayer* mission = Map()->GetMission();
    if (mission == nullptr) {
      Expect(Into() < 200, "start plays a mission");
      return;
    }
    if (Into() < 40) return;
    gSeen.tutorialStarted =
        Expect(!Squad().GetTutorialChoice().IsOpen(), "a click on start closes the offer") &&
        Expect(mission->GetMission() == "Mission_ActiveTutorial" && mission->IsTutorial(),
               "the tutorial mission plays");
    shoot = "squad_panel_flow_tutorial.png";
    hand.Wait(3);
    hand.Then([] { PushQuit(); });
    gSeen.step = kDone;
  }
};

// A new run that takes the offer.
struct StartOfferGame : OfferGame {
  StartOfferGame() : OfferGame(kStartChoice) {}
};

// ---- A finished island -------------------------------------------------------------------------

constexpr int kSavedReputation = 12;

// The first program: a new run whose island's turns have all passed, with some reputation.
struct FinishIslandGame : FlowGame {
  void Steps() override {
    if (gSeen.step == 0) {
      if (!ReachIsland() || Map()->IsSquadWindowOpen()) return;
      IslandMap& islands = Map()->islandMap;
      while (islands.GetTurn() < 5) islands.NextTurn();
      // An objective was missed on the way: the island's quest is not met and its reward stays
      // away from the store and the leave buttons.
      islands.GetQuest().SetProgress(islands.GetQuest().GetId(), 1);
      Squad().AddMoney(kSavedReputation);
      Next();
      return;
    }
    if (gSeen.step == 1 && Into() > 10) {
      GameEventLog::AddEvent(GameEvent::SaveRun, kAnyEventValue);
      Next();
      return;
    }
    if (gSeen.step == 2 && Into() > 10) {
      gSeen.saved = true;
      Next();
      PushQuit();
    }
  }
};

// The second program: Continue, then the panel.
struct FinishedIslandGame : FlowGame {
  enum {
    kContinue,
    kButtons,
    kStoreOpen,
    kBuy,
    kSell,
    kSellConfirm,
    kUndo,
    kStoreClose,
    kGamepad,
    kPadStore,
    kPadBuy,
    kPadConfirm,
    kPadUndo,
    kPadClose,
    kMouseBack,
    kLeave,
    kAnswerNo,
    kKept,
    kLeaveAgain,
    kAnswerYes,
    kLeft,
    kNotice,
    kNoticeClose,
    kDone
  };

  CorpStore& Store() { return Squad().GetStore(); }
  bool Owns(const std::string& id) {
    for (const std::string& item : Squad().GetItems())
      if (item == id) return true;
    return false;
  }
  bool StoreStill() { return Store().IsOpen() && !Store().IsAnimating() && Into() > 5; }

  void Steps() override {
    if (hand.Busy()) return;
    if (gSeen.step == kContinue) {
      if (GetMode() == GameMode::kMainMenu) {
        if (frame > 5 && frame % 10 == 0)
          for (const MainMenu::EntryView& b : GetMainMenu().Buttons())
            if (b.textKey == "Button_MainContinue") hand.Click(CentreOf(b.rect));
        return;
      }
      GameMap* map = Map();
      if (map == nullptr || map->GetIntroTransition().active || Into() < 30) return;
      if (map->IsSquadWindowOpen()) return;
      Next();
      return;
    }
    SquadControl& squad = Squad();
    switch (gSeen.step) {
      case kButtons:
        if (Into() < 10) return;
        gSeen.buttonsShown =
            Expect(squad.MayLeave(), "the finished island lets the squad leave") &&
            Expect(squad.GetStoreButton().IsActive() && squad.GetLeaveButton().IsActive(),
                   "the store and leave buttons are active") &&
            Expect(squad.GetHolderRect().y == BoxRef("select_mission_holder").GetRect().y &&
                       squad.GetHolderRect().w > 0,
                   "the panel is drawn") &&
            Expect(squad.GetReputation() == kSavedReputation, "the saved reputation");
        shoot = "squad_panel_flow_buttons.png";
        hand.Wait(2);
        hand.Click(CentreOf(squad.GetStoreButton().GetRect()));
        Next();
        break;
      case kStoreOpen:
        if (!StoreStill()) {
          Expect(Into() < 200, "the store button opens the store");
          return;
        }
        gSeen.storeOpened = true;
        shoot = "squad_panel_flow_store.png";
        hand.Wait(2);
        for (StoreEntry& entry : Store().GetStock())
          if (!entry.effect.weapon.empty() && Store().CanBuy(entry) && entry.GetRect().w > 0) {
            weapon = entry.effect.weapon;
            hand.Click(CentreOf(entry.GetRect()));
            break;
          }
        Expect(!weapon.empty(), "a weapon the squad can buy");
        hand.Wait(4);
        Next();
        break;
      case kBuy:
        gSeen.bought =
            Expect(squad.GetReputation() < kSavedReputation, "the purchase costs reputation") &&
            Expect(Store().GetUndoList().size() == 1, "the purchase can be undone");
        afterBuy = squad.GetReputation();
        hand.Wait(4);
        Next();
        break;
      case kSell: {
        const StoreEntry* sale = nullptr;
        for (const StoreEntry& entry : Store().GetSellWeapons())
          if (entry.ownedWeapon && entry.ownedWeapon->GetId() == weapon && entry.GetRect().w > 0)
            sale = &entry;
        if (!Expect(sale != nullptr, "the bought weapon in the sell panel")) return;
        hand.Click(CentreOf(sale->GetRect()));
        hand.Wait(6);
        Next();
        break;
      }
      case kSellConfirm: {
        ConfirmBox& confirm = Store().GetConfirm();
        if (!Expect(confirm.IsOpen(), "a sale asks first")) return;
        hand.Click(CentreOf(confirm.GetYesButton().GetRect()));
        hand.Wait(6);
        Next();
        break;
      }
      case kUndo:
        gSeen.sold = Expect(squad.GetReputation() > afterBuy, "the sale earns reputation") &&
                     Expect(Store().GetUndoList().size() == 2, "the sale can be undone");
        hand.Click(CentreOf(Store().GetUndoButton().GetRect()));
        hand.Wait(6);
        Next();
        break;
      case kStoreClose:
        gSeen.undone =
            Expect(squad.GetReputation() == kSavedReputation, "undo takes both trades back") &&
            Expect(Store().GetUndoList().empty(), "nothing left to undo") &&
            Expect(!Owns(weapon), "the bought weapon goes back");
        hand.Click(CentreOf(Store().GetLeaveButton().GetRect()));
        hand.Wait(20);
        Next();
        break;
      case kGamepad:
        if (!gSeen.storeClosed) {
          gSeen.storeClosed = Expect(!Store().IsOpen(), "the store's Continue closes it");
          // The first press only turns the game to the gamepad.
          hand.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
          hand.Wait(30);
          return;
        }
        gSeen.strip = Expect(IsGamepad(), "the gamepad's press") &&
                      Expect(squad.GetStripRect().w > 0, "the prompt strip shows") &&
                      Expect(squad.GetStripHighlight().x > squad.GetStripRect().x,
                             "the highlight inside the strip");
        shoot = "squad_panel_flow_strip.png";
        hand.Wait(2);
        hand.Press(SDL_CONTROLLER_BUTTON_Y);
        Next();
        break;
      case kPadStore: {
        // Y spends the reputation: the store opens with the gamepad's choice on its stock.
        if (!StoreStill()) {
          Expect(Into() < 200, "Y opens the store");
          return;
        }
        const StoreEntry* chosen = Store().GetGamepadEntry();
        if (!Expect(chosen != nullptr && !chosen->effect.weapon.empty() && Store().CanBuy(*chosen),
                    "the gamepad's choice is a weapon the squad can buy"))
          return;
        padWeapon = chosen->effect.weapon;
        hand.Press(SDL_CONTROLLER_BUTTON_A);
        hand.Wait(6);
        Next();
        break;
      }
      case kPadBuy: {
        // With the gamepad a purchase asks first.
        ConfirmBox& confirm = Store().GetConfirm();
        if (!Expect(confirm.IsOpen() && confirm.GetShownText() == "Buy_Confirm",
                    "A asks Buy_Confirm"))
          return;
        if (Into() < 10) return;
        shoot = "squad_panel_flow_buy_confirm.png";
        hand.Wait(2);
        hand.Press(SDL_CONTROLLER_BUTTON_A);
        hand.Wait(6);
        Next();
        break;
      }
      case kPadConfirm:
        gSeen.padBought =
            Expect(!Store().GetConfirm().IsOpen(), "A answers the question") &&
            Expect(squad.GetReputation() < kSavedReputation, "the gamepad's purchase costs") &&
            Expect(Owns(padWeapon), "the gamepad's purchase is the squad's");
        // The right shoulder takes it back, B closes the store.
        hand.Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        hand.Wait(6);
        Next();
        break;
      case kPadUndo:
        gSeen.padUndone =
            Expect(squad.GetReputation() == kSavedReputation, "the shoulder undoes it") &&
            Expect(!Owns(padWeapon), "the weapon goes back");
        hand.Press(SDL_CONTROLLER_BUTTON_B);
        hand.Wait(20);
        Next();
        break;
      case kPadClose:
        if (!Expect(!Store().IsOpen(), "B closes the store")) return;
        Next();
        break;
      case kMouseBack:
        if (IsGamepad()) {
          // A click in another input mode only turns the game back to the mouse.
          if (Into() % 20 == 0) hand.Click(Point(1200, 660));
          Expect(Into() < 200, "the mouse takes over again");
          return;
        }
        hand.Wait(10);
        Next();
        break;
      case kLeave:
      case kLeaveAgain:
        hand.Click(CentreOf(squad.GetLeaveButton().GetRect()));
        hand.Wait(10);
        Next();
        break;
      case kAnswerNo:
      case kAnswerYes: {
        ConfirmBox& confirm = squad.GetLeaveConfirm();
        if (!Expect(confirm.IsOpen() && confirm.GetShownText() == "Leave_Confirm",
                    "Leave asks Leave_Confirm"))
          return;
        if (Into() < 10) return;
        if (gSeen.step == kAnswerNo) {
          gSeen.asked = true;
          shoot = "squad_panel_flow_leave.png";
          hand.Wait(2);
          hand.Click(CentreOf(confirm.GetNoButton().GetRect()));
        } else {
          hand.Click(CentreOf(confirm.GetYesButton().GetRect()));
        }
        hand.Wait(20);
        Next();
        break;
      }
      case kKept:
        gSeen.kept = Expect(!squad.GetLeaveConfirm().IsOpen(), "No closes the question") &&
                     Expect(!Map()->islandMap.IsWorldView() && squad.MayLeave(),
                            "No keeps the squad on the island");
        Next();
        break;
      case kLeft:
        if (!Map()->islandMap.IsWorldView()) {
          Expect(Into() < 200, "Yes leaves the island");
          return;
        }
        gSeen.left = true;
        Next();
        break;
      case kNotice: {
        // The first island left unlocks the second: its notice waits for the player, longer
        // than any timed notice lasts.
        UnlockWindow& notice = Map()->islandMap.GetUnlockNotice();
        if (Into() == 0) {
          noticeSeconds = 0.0f;
          printf("unlock notice: open %d, island %d\n", notice.IsOpen() ? 1 : 0, notice.GetIndex());
          gSeen.noticeShown = Expect(notice.IsOpen() && notice.GetIndex() == 1,
                                     "leaving opens the next island's unlock notice");
        }
        if (!Expect(notice.IsOpen(), "the unlock notice stays until a click")) return;
        if (Into() == 40) {
          Expect(notice.GetPanelRect().w > 0, "the unlock notice is drawn");
          shoot = "squad_panel_flow_left.png";
        }
        noticeSeconds += FrameTimer::GetDelta();
        if (Into() < 60 || noticeSeconds < 4.5f) return;
        gSeen.noticeStayed = true;
        hand.Click(CentreOf(notice.GetContinueButton().GetRect()));
        hand.Wait(5);
        Next();
        break;
      }
      case kNoticeClose:
        gSeen.noticeClosed = Expect(!Map()->islandMap.GetUnlockNotice().IsOpen(),
                                    "a click on Continue closes the unlock notice");
        shoot = "squad_panel_flow_notice_closed.png";
        hand.Wait(3);
        hand.Then([] { PushQuit(); });
        Next();
        break;
      default:
        break;
    }
  }

  std::string weapon;
  int afterBuy = 0;
  std::string padWeapon;
  float noticeSeconds = 0.0f;
};

// ---- The island quest met ----------------------------------------------------------------------

constexpr int kMetaPerfectGoal = 10;

// The first program: a new run on its first island, with a profile one favour short of
// "Global_Meta_Perfect"; saved on the map. The test then marks the quest met in the save.
struct QuestSetupGame : FlowGame {
  void Steps() override {
    if (gSeen.step == 0) {
      if (!ReachIsland() || Map()->IsSquadWindowOpen()) return;
      GetProfile("").AddAchievementProgress("Global_Meta_Perfect", kMetaPerfectGoal - 1, true);
      Next();
      return;
    }
    if (gSeen.step == 1 && Into() > 10) {
      GameEventLog::AddEvent(GameEvent::SaveRun, kAnyEventValue);
      Next();
      return;
    }
    if (gSeen.step == 2 && Into() > 10) {
      gSeen.saved = Expect(!Squad().GetCorpReward().IsClaimed() && !Squad().IsFavor(),
                           "no favour before the quest is met");
      Next();
      PushQuit();
    }
  }
};

// The second program: Continue; the favour opens the reward offer, a click on Continue turns to
// the offers, a click claims the weapon, and the unlock pop-up of "Global_Meta_Perfect" fades in.
struct QuestRewardGame : FlowGame {
  enum { kContinue, kOpened, kOffers, kClaim, kClaimed, kPopup, kDone };

  // The medal's notice, watched every frame: it starts with the unlock, fades in over its first
  // 0.3 s and is pictured once fully shown.
  void WatchPopup() {
    AchievementRecord& record = GetCurrentAchievements();
    const std::vector<std::string>& queue = record.GetUnlockQueue();
    const AnimTracker& timer = record.GetPopupTimer();
    if (!queue.empty() && queue.front() != lastFront) {
      lastFront = queue.front();
      printf("notice %s at frame %d, step %d\n", lastFront.c_str(), frame, gSeen.step);
    }
    if (!record.IsPopupShowing() || record.IsPopupPilot() || !timer.active || queue.empty() ||
        queue.front() != "Global_Meta_Perfect")
      return;
    if (!popupSeen) {
      popupSeen = true;
      gSeen.popupFading = Expect(timer.GetFadeInOut(0.075f, 0.925f) < 1.0f,
                                 "the medal's notice is first seen fading in");
    }
    if (gSeen.popupShown || timer.GetFadeInOut(0.075f, 0.925f) < 1.0f) return;
    const Rect2D box = record.GetPopupRect();
    gSeen.popupShown =
        Expect(box.w >= 310 && box.y == 60 && box.x + box.w == GetScreenSize().x - 15,
               "the pop-up sits at the top right");
    shoot = "squad_panel_flow_popup.png";
  }

  void Steps() override {
    WatchPopup();
    if (hand.Busy()) return;
    AchievementRecord& record = GetCurrentAchievements();
    if (gSeen.step == kContinue) {
      if (GetMode() == GameMode::kMainMenu) {
        if (frame > 5 && frame % 10 == 0)
          for (const MainMenu::EntryView& b : GetMainMenu().Buttons())
            if (b.textKey == "Button_MainContinue") hand.Click(CentreOf(b.rect));
        return;
      }
      if (Map() == nullptr || Map()->GetIntroTransition().active) return;
      Next();
      return;
    }
    CorpReward& reward = Squad().GetCorpReward();
    switch (gSeen.step) {
      case kOpened:
        if (!reward.IsOpen() || reward.IsAnimating()) {
          Expect(Into() < 200, "the met quest opens the reward offer");
          return;
        }
        gSeen.rewardOpened =
            Expect(Squad().IsFavor() && Squad().GetRewardButton().IsActive(),
                   "the favour is pending") &&
            Expect(record.IsUnlocked("Global_Meta_Perfect", 0), "the favour completes the medal");
        hand.Click(CentreOf(reward.GetContinueButton().GetRect()));
        hand.Wait(5);
        Next();
        break;
      case kOffers:
        if (!Expect(reward.GetPage() == CorpReward::kOffersPage &&
                        reward.GetItemRects().size() == 3 && reward.GetItemRects()[0].w > 0,
                    "Continue turns to the offers"))
          return;
        shoot = "squad_panel_flow_reward.png";
        hand.Wait(2);
        Next();
        break;
      case kClaim:
        weaponsBefore = Squad().GetItems().size();
        hand.Click(CentreOf(reward.GetItemRects()[0]));
        hand.Wait(3);
        Next();
        break;
      case kClaimed:
        gSeen.claimed =
            Expect(reward.IsClaimed(), "a click claims the offer") &&
            Expect(Squad().GetItems().size() == weaponsBefore + 1, "the weapon goes to the armory");
        Next();
        break;
      case kPopup:
        if (reward.IsOpen() && Into() < 100) return;
        if (!closedShot) {
          closedShot = true;
          Expect(!Squad().IsFavor() && !reward.IsOpen(), "the claimed window closes");
          shoot = "squad_panel_flow_claimed.png";
        }
        // The favour's other unlock, "Global_Island_Perfect", is shown first; the medal's
        // notice follows it.
        if (!gSeen.popupShown) {
          Expect(Into() < 600, "the medal's notice shows");
          return;
        }
        hand.Wait(3);
        hand.Then([] { PushQuit(); });
        Next();
        break;
      default:
        break;
    }
  }

  std::size_t weaponsBefore = 0;
  bool popupSeen = false;
  bool closedShot = false;
  std::string lastFront;
};

// Marks the saved run's island quest (no objective missed) met: the island, with no objective
// missed, is made finished.
bool MeetSavedQuest(const std::string& dir) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.path().filename() != "saveData.lua") continue;
    const std::string text = ReadFile(entry.path().string());
    const std::regex progress("\\[\"quest_tracker\"\\] = 0\\b");
    const std::regex turn("\\[\"turn\"\\] = [0-9]+");
    if (text.find("[\"quest_id\"] = 0,") == std::string::npos ||
        !std::regex_search(text, progress) || !std::regex_search(text, turn))
      return false;
    std::ofstream(entry.path()) << std::regex_replace(text, turn, "[\"turn\"] = 5");
    return true;
  }
  return false;
}

template <class G>
using Services = ShootingServices<G>;

template <class G>
void Play(const std::string& dir, int (*check)()) {
  const int status = RunInChild([&] {
    gSeen = Seen();
    // The game sends standard output to its log: the test's own output keeps the last step.
    const int out = dup(STDOUT_FILENO);
    const int code = RunProgramIn<Services<G>>(dir, [&](Services<G>&) { return check(); });
    dprintf(out, "step %d at frame %d%s%s\n", gSeen.step, gSeen.frame,
            gSeen.failure.empty() ? "" : ": ", gSeen.failure.c_str());
    close(out);
    return code;
  });
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log << ReadFile(dir + "/Korvane/error.txt");
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

std::string FastFolder(const std::string& tag) {
  const std::string dir = MakeTempDir(tag);
  std::filesystem::create_directories(dir + "/Korvane");
  std::ofstream(dir + "/Korvane/settings.lua") << "Settings = {\n  speed = 1000,\n}\n";
  return dir;
}

TEST(SquadPanelFlow, NewRunDeclinesTheCombatTutorial) {
  Play<OfferGame>(FastFolder("squad_offer"), [] {
    if (!gSeen.failure.empty()) return 200;
    if (gSeen.step != OfferGame::kDone) return 201;
    if (!gSeen.offered || !gSeen.declined) return 202;
    if (!gSeen.powerGridTip) return 203;
    return 0;
  });
}

TEST(SquadPanelFlow, FinishedIslandStoreStripAndLeave) {
  const std::string dir = FastFolder("squad_finished");
  Play<FinishIslandGame>(dir, [] { return gSeen.saved ? 0 : 204; });
  ASSERT_FALSE(HasFailure());
  Play<FinishedIslandGame>(dir, [] {
    if (!gSeen.failure.empty()) return 205;
    if (gSeen.step != FinishedIslandGame::kDone) return 206;
    if (!gSeen.buttonsShown || !gSeen.storeOpened) return 207;
    if (!gSeen.bought || !gSeen.sold || !gSeen.undone || !gSeen.storeClosed) return 208;
    if (!gSeen.strip) return 209;
    if (!gSeen.padBought || !gSeen.padUndone) return 212;
    if (!gSeen.asked || !gSeen.kept || !gSeen.left) return 210;
    if (!gSeen.noticeShown || !gSeen.noticeStayed || !gSeen.noticeClosed) return 211;
    return 0;
  });
}

TEST(SquadPanelFlow, NewRunStartsTheCombatTutorial) {
  Play<StartOfferGame>(FastFolder("squad_start"), [] {
    if (!gSeen.failure.empty()) return 212;
    if (gSeen.step != OfferGame::kDone || !gSeen.offered || !gSeen.tutorialStarted) return 213;
    return 0;
  });
}

TEST(SquadPanelFlow, MetQuestOpensTheRewardAndTheUnlockPopup) {
  const std::string dir = FastFolder("squad_quest");
  Play<QuestSetupGame>(dir, [] { return gSeen.saved ? 0 : 214; });
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(MeetSavedQuest(dir));
  Play<QuestRewardGame>(dir, [] {
    if (!gSeen.failure.empty()) return 215;
    if (gSeen.step != QuestRewardGame::kDone) return 216;
    if (!gSeen.rewardOpened) return 217;
    if (!gSeen.claimed) return 218;
    if (!gSeen.popupFading || !gSeen.popupShown) return 219;
    return 0;
  });
}

}  // namespace
