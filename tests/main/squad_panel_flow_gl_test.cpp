// The program with its real subsystems shows the squad's panel on the campaign map, used through
// SDL events as a player's hand would make them.
//
// A new run: "New game", the hangar's and the advanced options' Start, a click on the first
// island and on the corporation greeting's Continue; then the combat-tutorial offer shows
// (squad_panel_flow_offer.png), a click on its "decline" answer closes it and the power grid's
// tip shows on the map (squad_panel_flow_powergrid.png).
//
// A finished island: a first program makes a new run, plays the island's turns to their end,
// gives the squad some reputation, saves on the map and ends; a second program in the same
// folder clicks Continue. The store and leave buttons show (squad_panel_flow_buttons.png); the
// store button opens the store (squad_panel_flow_store.png), a click buys a weapon, a click on
// it in the sell panel and Yes sell it, the undo button takes both trades back, and the store's
// Done closes it. A gamepad press shows the prompt strip with its pulse
// (squad_panel_flow_strip.png). A click on the sea brings the mouse back; Leave asks
// "Leave_Confirm" (squad_panel_flow_leave.png), No keeps the squad on the island, and Yes leaves
// it for the world view (squad_panel_flow_left.png).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/game_event_log.h"
#include "app/settings.h"
#include "battle_ui/tutorial_switches.h"
#include "campaign/game_map.h"
#include "campaign/island_map.h"
#include "campaign/squad_control.h"
#include "game/game.h"
#include "main/injected_input.h"
#include "main/screen_capture.h"
#include "menus/main_menu.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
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
  bool strip = false;
  bool asked = false;
  bool kept = false;
  bool left = false;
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

  // From the title to the island: New game, the hangar's Start, the advanced options' Start;
  // on the map the first island and the greeting's Continue. True once the greeting is gone
  // and the camera stands on the island.
  bool ReachIsland() {
    if (hand.Busy()) return false;
    if (GetMode() == kModeMainMenu) {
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
  OfferGame() { quiet = false; }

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
        hand.Click(CentreOf(offer.GetChoiceRects()[1]));
        hand.Wait(5);
        Next();
        break;
      case kDecline:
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
    kMouseBack,
    kLeave,
    kAnswerNo,
    kKept,
    kLeaveAgain,
    kAnswerYes,
    kLeft,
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
      if (GetMode() == kModeMainMenu) {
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
        shoot = "squad_panel_flow_left.png";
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
};

template <class G>
using Services = ShootingServices<G>;

template <class G>
void Play(const std::string& dir, int (*check)()) {
  const int status = RunInChild([&] {
    gSeen = Seen();
    return RunProgramIn<Services<G>>(dir, [&](Services<G>&) {
      printf("step %d at frame %d%s%s\n", gSeen.step, gSeen.frame,
             gSeen.failure.empty() ? "" : ": ", gSeen.failure.c_str());
      return check();
    });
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
    if (!gSeen.asked || !gSeen.kept || !gSeen.left) return 210;
    return 0;
  });
}

}  // namespace
