// The program with its real subsystems shows the mech upgrade screen on the campaign map, reached
// and used through SDL events as a player's hand would make them.
//
// A new run: a click on "New game", the hangar's and the advanced options' Start, a click on the
// first island and on the corporation greeting's Continue; then a click on each mech's tab opens
// the panel on that mech (its weapon and pilot in the slots; upgrade_flow_tab1.png to
// upgrade_flow_tab3.png). On the third tab its weapon is dragged into the armory
// (upgrade_flow_drag.png while it is dragged, upgrade_flow_armory.png after); on the first tab
// it is dragged from the armory into the empty second weapon slot, the two weapon slots are
// swapped by a drag (upgrade_flow_swap.png), the weapon goes back to the armory and from there
// to the third mech. Clicks on the name strip, the armory and the map's top bar keep the panel
// open; back on the first tab a click on the test panel starts a test drive of that mech (its own
// weapon never left it, so it is still powered) on the test board
// (upgrade_flow_test_drive.png): the mech, selected at once, is armed from the unit box and fires
// at one of the two targets (upgrade_flow_test_aim.png), and a click on "done testing" brings the
// map back without a results screen, with every pilot as it was and every mech whole
// (upgrade_flow_after_test.png). On the map a right click closes the panel
// (upgrade_flow_closed.png).
//
// A saved run: a first program makes a new run, gives the squad three spare cores and a weapon
// in the armory (as a mission's reward would), saves it on the map and ends; a second program
// in the same folder clicks Continue. With the mouse, the first tab opens, the core tutorial's
// tip shows (upgrade_flow_tip.png), the reactor's button installs a core, the health toggle
// powers health, the reactor's tooltip shows under the pointer (upgrade_flow_reactor.png), the
// undo button takes the core back and a right click closes the panel. With the gamepad, X opens
// it, the d-pad moves the focus (upgrade_flow_pad.png), Y installs a core, A on the empty
// second weapon slot opens the picker and A equips the armory's weapon, the right-stick press
// opens the rename keyboard, A types and X accepts (upgrade_flow_keyboard.png), the name shows
// in the strip (upgrade_flow_renamed.png) and B closes the panel.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/game_event_log.h"
#include "app/screen_metrics.h"
#include "battle_ui/pawn_box.h"
#include "board/board.h"
#include "campaign/game_map.h"
#include "campaign/island_map.h"
#include "game/game.h"
#include "main/game_drive.h"
#include "main/mech_shots.h"
#include "menus/main_menu.h"
#include "mission/board_player.h"
#include "skills/skill.h"
#include "ui/button.h"
#include "units/pawn.h"
#include "units/pilot.h"
#include "upgrade/research_control.h"

namespace {

void Pad(int button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = static_cast<Uint8>(button);
  Push(e);
}

// A pad button pressed and released, then two still frames.
void Press(Hand& hand, int button) {
  hand.Then([button] { Pad(button, true); });
  hand.Then([button] { Pad(button, false); });
  hand.Wait(2);
}

// What the child saw; kept outside the game, which the frame deletes before the check.
struct Seen : DriveSeen {
  // The new run.
  int tabsShown = 0;  // tabs whose panel held that mech's weapon and pilot
  bool toArmory = false;
  bool fromArmory = false;
  bool swapped = false;
  bool restored = false;
  bool keptOpen = false;
  bool testAsked = false;
  bool testDriveShot = false;
  bool testDriveEnded = false;
  bool pilotsUnharmed = false;
  bool rightClosed = false;
  // The saved run.
  bool saved = false;
  bool continued = false;
  int coresAfterContinue = -1;
  bool armoryAfterContinue = false;
  bool tipShown = false;
  bool installed = false;
  bool reactorTip = false;
  bool undone = false;
  bool padOpened = false;
  bool focusMoved = false;
  bool padInstalled = false;
  bool padEquipped = false;
  bool keyboard = false;
  std::string renamed;
  bool padClosed = false;
};
Seen gSeen;

std::string WeaponId(InventoryItem& item) {
  return item.HasWeapon() ? item.GetWeapon()->GetId() : std::string();
}

std::string SkillId(Pawn& mech, int index) {
  const std::vector<std::shared_ptr<Skill>> skills = mech.GetSkills(false);
  return index < static_cast<int>(skills.size()) && skills[static_cast<size_t>(index)]
             ? skills[static_cast<size_t>(index)]->GetId()
             : std::string();
}

// What a pilot has to lose: its life, its level and its experience.
struct PilotState {
  std::shared_ptr<Pilot> pilot;
  bool killed = false;
  int level = 0;
  int xp = 0;
  bool operator==(const PilotState&) const = default;
};

std::vector<PilotState> PilotStates(const std::vector<Pawn*>& mechs) {
  std::vector<PilotState> out;
  for (Pawn* mech : mechs) {
    const std::shared_ptr<Pilot> pilot = mech->GetPilot();
    out.push_back(pilot ? PilotState{pilot, pilot->IsKilled(), pilot->GetLevel(), pilot->GetXp()}
                        : PilotState{});
  }
  return out;
}

// The game of both tests: the way to the campaign map, then the test's own steps.
struct FlowGame : DriveGame {
  ResearchControl& Screen() { return Map()->squad.GetUpgradeScreen(); }
  // The panel stands open, slid in, and the hand is still.
  bool Settled() {
    ResearchControl& s = Screen();
    return !hand.Busy() && s.IsOpen() && !s.IsSliding() && Into() > 3;
  }

  void OpenTab(int tab) { hand.Click(CentreOf(Screen().GetTabRect(tab))); }
  Point ItemAt(int index) { return CentreOf(Screen().GetItem(index).GetRect()); }
};

// ---- A new run ---------------------------------------------------------------------------------

struct NewRunGame : FlowGame {
  enum {
    kToIsland,
    kTab1,
    kTab2,
    kTab3,
    kToArmory,
    kToArmoryDone,
    kFirstTab,
    kIntoSecondSlot,
    kSwap,
    kBackToArmory,
    kThirdTab,
    kBackToMech,
    kKeepOpen,
    kTestTab,
    kTestPanel,
    kTestDriveAim,
    kTestDriveFired,
    kTestDriveDone,
    kBackOnMap,
    kRightClick,
    kDone
  };

  // The panel shows the mech of that tab, with its weapon in slot 0 and its pilot in slot 2.
  bool ShowsMech(int tab) {
    ResearchControl& s = Screen();
    Pawn* mech = Map()->squad.GetPawns()[static_cast<size_t>(tab)];
    const std::string n = " (tab " + std::to_string(tab + 1) + ")";
    return Expect(s.GetShownMech() == mech, "the tab's mech shown" + n) &&
           Expect(WeaponId(s.GetItem(0)) == SkillId(*mech, 1) && !SkillId(*mech, 1).empty(),
                  "the mech's weapon in slot 0" + n) &&
           Expect(s.GetItem(2).HasPilot() && s.GetItem(2).GetPilot() == mech->GetPilot(),
                  "the mech's pilot in slot 2" + n);
  }

  void Steps() override {
    if (gSeen.step == kToIsland) {
      if (ReachIsland()) Next();
      return;
    }
    if (hand.Busy()) return;
    ResearchControl& s = Screen();
    std::vector<Pawn*> mechs = Map()->squad.GetPawns();
    switch (gSeen.step) {
      case kTab1:
      case kTab2:
      case kTab3: {
        const int tab = gSeen.step - kTab1;
        if (s.GetCurrentTab() != tab || !Settled()) {
          if (Into() % 20 == 0) OpenTab(tab);
          return;
        }
        if (Into() < 15) return;
        if (ShowsMech(tab)) ++gSeen.tabsShown;
        shoot = "upgrade_flow_tab" + std::to_string(tab + 1) + ".png";
        Next();
        break;
      }
      case kToArmory:
        // The third mech's only weapon into the armory.
        weapon = WeaponId(s.GetItem(0));
        hand.Drag(ItemAt(0), CentreOf(s.GetArmoryRect()),
                  [this] { shoot = "upgrade_flow_drag.png"; });
        Next();
        break;
      case kToArmoryDone:
        if (Into() < 5) return;
        gSeen.toArmory = Expect(s.GetItem(0).IsEmpty() && s.GetItem(1).IsEmpty(),
                                "the weapon slots empty after the drag") &&
                         Expect(s.GetItemCount() > 3 && WeaponId(s.GetItem(3)) == weapon,
                                "the weapon in the armory's first row") &&
                         Expect(SkillId(*mechs[2], 1).empty(), "the mech without its weapon");
        shoot = "upgrade_flow_armory.png";
        Next();
        break;
      case kFirstTab:
        if (s.GetCurrentTab() != 0 || !Settled()) {
          if (Into() % 20 == 0) OpenTab(0);
          return;
        }
        if (Into() < 10) return;
        // From the armory into the first mech's empty second slot.
        hand.Drag(ItemAt(3), ItemAt(1), [] {});
        hand.Wait(4);
        Next();
        break;
      case kIntoSecondSlot:
        gSeen.fromArmory =
            Expect(WeaponId(s.GetItem(1)) == weapon, "the armory's weapon in slot 1") &&
            Expect(SkillId(*mechs[0], 2) == weapon, "the mech holds it as its second weapon") &&
            Expect(s.GetItemCount() == 3, "the armory empty again");
        first = WeaponId(s.GetItem(0));
        // The two weapon slots swapped.
        hand.Drag(ItemAt(0), ItemAt(1), [] {});
        hand.Wait(4);
        Next();
        break;
      case kSwap:
        gSeen.swapped = Expect(WeaponId(s.GetItem(0)) == weapon && WeaponId(s.GetItem(1)) == first,
                               "the slots swapped") &&
                        Expect(SkillId(*mechs[0], 1) == weapon && SkillId(*mechs[0], 2) == first,
                               "the mech's weapons follow the slots");
        shoot = "upgrade_flow_swap.png";
        hand.Wait(2);
        hand.Drag(ItemAt(0), CentreOf(s.GetArmoryRect()), [] {});
        hand.Wait(4);
        Next();
        break;
      case kBackToArmory:
        Expect(WeaponId(s.GetItem(0)) == first && s.GetItem(1).IsEmpty(),
               "the first mech's own weapon packed into slot 0");
        Expect(WeaponId(s.GetItem(3)) == weapon, "the weapon back in the armory");
        Next();
        break;
      case kThirdTab:
        if (s.GetCurrentTab() != 2 || !Settled()) {
          if (Into() % 20 == 0) OpenTab(2);
          return;
        }
        if (Into() < 10) return;
        hand.Drag(ItemAt(3), ItemAt(0), [] {});
        hand.Wait(4);
        Next();
        break;
      case kBackToMech:
        gSeen.restored = Expect(WeaponId(s.GetItem(0)) == weapon && SkillId(*mechs[2], 1) == weapon,
                                "the third mech has its weapon back") &&
                         Expect(s.GetItemCount() == 3, "the armory empty at the end");
        // Clicks that keep the panel open: the name strip's right end, the armory.
        {
          const Rect2D strip = s.GetMechNameRect();
          hand.Click(Point(strip.x + strip.w - 30, strip.y + strip.h / 2));
          hand.Wait(3);
          hand.Click(CentreOf(s.GetArmoryRect()));
          hand.Click(CentreOf(s.GetMapBarRect()));
          hand.Wait(8);
        }
        Next();
        break;
      case kKeepOpen:
        gSeen.keptOpen = Expect(
            s.IsOpen() && !s.IsClosing(),
            "clicks on the name strip, the armory and the map's top bar keep the panel open");
        OpenTab(0);
        Next();
        break;
      case kTestTab:
        if (s.GetCurrentTab() != 0 || !Settled()) {
          if (Into() % 20 == 19) OpenTab(0);
          return;
        }
        if (Into() < 10) return;
        hand.Click(CentreOf(BoxRef("upgrade_test_button").GetRect()));
        hand.Wait(2);
        Next();
        break;
      case kTestPanel: {
        // The map's next update takes the request and starts the test drive.
        BoardPlayer* drive = Map()->GetMission();
        if (drive == nullptr) {
          Expect(Into() < 100, "the test panel starts a test drive");
          return;
        }
        if (!gSeen.testAsked) {
          pilots = PilotStates(mechs);
          const std::vector<Pawn*> team = drive->GetBoard()->GetTeamPawns(TEAM_MECH);
          gSeen.testAsked =
              Expect(drive->IsTestDrive() && drive->GetMission() == "Mission_Test",
                     "the test panel starts the test mission") &&
              Expect(team.size() == 1 && team[0] == mechs[0], "the shown mech alone on the board");
        }
        if (drive->GetState() != BoardPlayer::kPlayerTurn || !drive->IsPlayerTurnIdle() ||
            drive->GetBoardFade() < 1.0f || drive->GetSelected() == nullptr) {
          Expect(Into() < 600, "the test drive reaches the player's turn with the mech selected");
          return;
        }
        if (Into() < 20) return;
        shoot = "upgrade_flow_test_drive.png";
        hand.Wait(2);
        Next();
        break;
      }
      case kTestDriveAim: {
        BoardPlayer& drive = *Map()->GetMission();
        Board& board = *drive.GetBoard();
        Pawn& mech = *drive.GetSelected();
        if (!drive.IsPlayerTurnIdle()) return;
        // A weapon with a target from where the mech stands; else a move towards one.
        for (int w : SingleClickWeapons(mech)) {
          const Point target = EnemyInReach(board, mech, w, mech.GetSpace());
          if (target.x < 0) continue;
          PawnBox& box = drive.GetPawnBox();
          for (size_t i = 0; i < box.GetWeapons().size() && i < box.slotRects.size(); ++i) {
            if (box.GetWeapons()[i] != mech.GetSkill(w)) continue;
            const Rect2D r = box.slotRects[i];
            hand.Click(box.GetOrigin() + Point(r.x + r.w / 2, r.y + r.h / 2));
            hand.Hover(TileCentre(board, target));
            hand.Wait(6);
            hand.Then([this] { shoot = "upgrade_flow_test_aim.png"; });
            hand.Click(TileCentre(board, target));
            hand.Wait(10);
            aimed = target;
            healthBefore = board.GetPawn(target)->GetHealth();
            enemy = board.GetPawn(target)->GetId();
            armed = w;
            Next();
            return;
          }
        }
        if (!Expect(Into() < 600, "the test mech finds a target")) return;
        // A tile of its reach from where a weapon reaches an enemy; else the one nearest to an
        // enemy (a test drive lets the mech move as often as it likes).
        std::optional<Point> to;
        int best = 1000;
        const Point here = mech.GetSpace();
        for (Point p : board.GetReachable(here, mech.GetMoveSpeed(), mech.GetPathProf())) {
          if (p == here || board.IsPawnSpace(p)) continue;
          bool fires = false;
          for (int w : SingleClickWeapons(mech))
            fires = fires || EnemyInReach(board, mech, w, p).x >= 0;
          if (fires) {
            to = p;
            break;
          }
          for (Pawn* e : board.GetTeamPawns(TEAM_ENEMY)) {
            const int d = std::abs(p.x - e->GetSpace().x) + std::abs(p.y - e->GetSpace().y);
            if (d < best) {
              best = d;
              to = p;
            }
          }
        }
        if (!Expect(to.has_value(), "a tile the test mech can move to")) return;
        hand.Click(TileCentre(board, *to));
        hand.Wait(20);
        break;
      }
      case kTestDriveFired: {
        BoardPlayer& drive = *Map()->GetMission();
        Board& board = *drive.GetBoard();
        if (board.IsBusy() || !drive.IsPlayerTurnIdle()) {
          Expect(Into() < 600, "the shot plays out");
          return;
        }
        Pawn* target = board.GetPawn(enemy);
        const bool hit = target == nullptr || target->IsDead() || target->GetSpace() != aimed ||
                         target->GetHealth() < healthBefore;
        gSeen.testDriveShot = Expect(mechs[0]->GetSkill(armed) != nullptr && hit,
                                     "the test mech's shot hits its target");
        const Rect2D done = drive.GetExtraButton()->GetRect();
        if (!Expect(done.w > 0 && done.x >= 0 && done.x + done.w <= ScreenSizeX(),
                    "\"done testing\" on the screen"))
          return;
        doneButton = CentreOf(done);
        hand.Click(doneButton);
        hand.Wait(4);
        Next();
        break;
      }
      case kTestDriveDone:
        if (Map()->GetMission() != nullptr) {
          if (!Expect(Into() < 400, "\"done testing\" ends the test drive")) return;
          if (Into() % 60 == 59) hand.Click(doneButton);
          return;
        }
        gSeen.testDriveEnded = Expect(Map()->resultScreen == nullptr, "no results screen");
        gSeen.pilotsUnharmed =
            Expect(PilotStates(mechs) == pilots, "every pilot as before the test drive") &&
            Expect(std::all_of(mechs.begin(), mechs.end(),
                               [](Pawn* m) { return !m->IsDead() && m->GetHealth() > 0; }),
                   "every mech whole after the test drive");
        Next();
        break;
      case kBackOnMap:
        // The map back in its place; the panel, if the drive left it closed, opened again.
        if (Into() < 20) return;
        if (!afterTestShot) {
          afterTestShot = true;
          shoot = "upgrade_flow_after_test.png";
          return;
        }
        if (!s.IsOpen() || !Settled()) {
          if (Into() % 20 == 0 && !s.IsOpen()) OpenTab(0);
          Expect(Into() < 400, "the panel opens again after the test drive");
          return;
        }
        hand.Click(CentreOf(s.GetPanelRect()), SDL_BUTTON_RIGHT);
        hand.Wait(20);
        Next();
        break;
      case kRightClick:
        gSeen.rightClosed = Expect(!s.IsOpen(), "a right click closes the panel");
        shoot = "upgrade_flow_closed.png";
        hand.Wait(2);
        hand.Then([] { PushQuit(); });
        Next();
        break;
      default:
        break;
    }
  }

  std::string weapon;
  std::string first;
  std::vector<PilotState> pilots;
  Point aimed{-1, -1};
  Point doneButton;
  int healthBefore = 0;
  int enemy = -1;
  int armed = -1;
  bool afterTestShot = false;
};

// ---- A saved run -------------------------------------------------------------------------------

constexpr const char* kArmoryWeapon = "Brute_Shieldbash";

// The first program: a new run, three spare cores and a weapon in the armory, saved on the map.
struct SaveRunGame : FlowGame {
  void Steps() override {
    if (gSeen.step == 0) {
      if (!ReachIsland()) return;
      Map()->squad.AddCores(3);
      Map()->squad.AddWeapon(kArmoryWeapon);
      GameEventLog::AddEvent(GameEvent::SaveRun, kAnyEventValue);
      Next();
      return;
    }
    if (gSeen.step == 1 && Into() > 10) {
      gSeen.saved = true;
      Next();
      PushQuit();
    }
  }
};

// The second program: Continue, then the screen with the mouse and with the gamepad.
struct ContinueGame : FlowGame {
  enum {
    kContinue,
    kMouseOpen,
    kTip,
    kInstall,
    kHealth,
    kReactorTip,
    kUndo,
    kMouseClose,
    kPadOpen,
    kPadFocus,
    kPadInstall,
    kPadPicker,
    kPadEquip,
    kPadRename,
    kPadType,
    kPadAccept,
    kPadClose,
    kDone
  };

  // A pad button pressed every tenth frame of the step until `done` holds (the first press of
  // the gamepad only switches the input mode).
  bool PadUntil(bool done, int button) {
    if (done) return true;
    if (Into() % 10 == 0) Press(hand, button);
    return false;
  }

  void Steps() override {
    if (hand.Busy()) return;
    if (gSeen.step == kContinue) {
      if (GetMode() == GameMode::kMainMenu) return ClickContinue();
      GameMap* map = Map();
      if (map == nullptr || map->GetIntroTransition().active || Into() < 30) return;
      gSeen.continued = true;
      gSeen.coresAfterContinue = map->squad.GetCores();
      for (const std::string& id : map->squad.GetItems())
        if (id == kArmoryWeapon) gSeen.armoryAfterContinue = true;
      Expect(gSeen.coresAfterContinue == 3, "three spare cores after Continue");
      Expect(gSeen.armoryAfterContinue, "the armory's weapon after Continue");
      Next();
      return;
    }
    ResearchControl& s = Screen();
    Pawn* mech = s.GetShownMech();
    switch (gSeen.step) {
      case kMouseOpen:
        if (s.GetCurrentTab() != 0 || !Settled()) {
          if (Into() % 20 == 0) OpenTab(0);
          return;
        }
        if (Into() < 10) return;
        Next();
        break;
      case kTip:
        // A spare core and a reactor with room: the core tutorial's tip.
        gSeen.tipShown =
            Expect(!s.GetTips().empty() && s.GetTips().front().GetText() == "Tutorial_Cores2",
                   "the core tutorial's tip shows");
        shoot = "upgrade_flow_tip.png";
        total = mech->GetReactor().GetTotal();
        hand.Wait(2);
        hand.Click(CentreOf(s.GetReactorButton().GetRect()));
        hand.Wait(4);
        Next();
        break;
      case kInstall:
        gSeen.installed =
            Expect(Map()->squad.GetCores() == 2 && mech->GetReactor().GetTotal() == total + 1,
                   "the reactor's button installs a core") &&
            Expect(!s.GetTips().empty() && s.GetTips().front().GetText() == "Tutorial_Cores3",
                   "the next tip points at the health toggle");
        hand.Click(CentreOf(s.GetHealthToggle().GetRect()));
        hand.Wait(20);
        Next();
        break;
      case kHealth:
        Expect(mech->IsHealthPowered(), "the health toggle powers health");
        Expect(s.GetTips().empty(), "powering health ends the tutorial");
        hand.Hover(CentreOf(s.GetReactorArea()));
        hand.Wait(3);
        Next();
        break;
      case kReactorTip:
        gSeen.reactorTip =
            Expect(s.GetShownTooltip() == "UpgradeReactor", "the reactor's tooltip shows") &&
            Expect(s.GetUndoButton().GetTextWidth() > 0, "the undo button has its label");
        shoot = "upgrade_flow_reactor.png";
        hand.Wait(2);
        hand.Click(CentreOf(s.GetUndoButton().GetRect()));
        hand.Wait(4);
        Next();
        break;
      case kUndo:
        gSeen.undone =
            Expect(Map()->squad.GetCores() == 3 && mech->GetReactor().GetTotal() == total &&
                       !mech->IsHealthPowered(),
                   "the undo button takes the core and its power back");
        hand.Click(CentreOf(s.GetPanelRect()), SDL_BUTTON_RIGHT);
        hand.Wait(20);
        Next();
        break;
      case kMouseClose:
        if (!Expect(!s.IsOpen(), "a right click closes the panel")) return;
        Next();
        break;
      case kPadOpen:
        // A second X on the open panel would open the pilot picker.
        if (!PadUntil(s.IsOpen(), SDL_CONTROLLER_BUTTON_X)) return;
        gSeen.padOpened = Expect(s.GetCurrentTab() == s.GetDefaultTab(), "X opens the default tab");
        hand.Wait(30);
        Next();
        break;
      case kPadFocus:
        // From the pilot slot to the first weapon slot, then the second.
        if (!PadUntil(s.GetGamepadFocus() == ResearchControl::kFocusWeapon0 + 1,
                      SDL_CONTROLLER_BUTTON_DPAD_RIGHT))
          return;
        gSeen.focusMoved = true;
        shoot = "upgrade_flow_pad.png";
        total = s.GetShownMech()->GetReactor().GetTotal();
        hand.Wait(2);
        Press(hand, SDL_CONTROLLER_BUTTON_Y);
        hand.Wait(4);
        Next();
        break;
      case kPadInstall:
        gSeen.padInstalled =
            Expect(Map()->squad.GetCores() == 2 && mech->GetReactor().GetTotal() == total + 1,
                   "Y installs a core");
        Press(hand, SDL_CONTROLLER_BUTTON_A);
        hand.Wait(4);
        Next();
        break;
      case kPadPicker:
        if (!Expect(s.GetGamepadFocus() == ResearchControl::kFocusPicker &&
                        !s.GetPickerEntries().empty(),
                    "A on the empty slot opens the weapon picker"))
          return;
        shoot = "upgrade_flow_picker.png";
        hand.Wait(2);
        Press(hand, SDL_CONTROLLER_BUTTON_A);
        hand.Wait(4);
        Next();
        break;
      case kPadEquip:
        gSeen.padEquipped =
            Expect(WeaponId(s.GetItem(1)) == kArmoryWeapon && SkillId(*mech, 2) == kArmoryWeapon,
                   "the picked weapon in the second slot");
        Press(hand, SDL_CONTROLLER_BUTTON_RIGHTSTICK);
        hand.Wait(6);
        Next();
        break;
      case kPadRename:
        gSeen.keyboard = Expect(s.GetRenameWindow().IsOpen(), "the right stick opens the keyboard");
        // Two letters typed on the selected key.
        Press(hand, SDL_CONTROLLER_BUTTON_A);
        hand.Wait(2);
        Press(hand, SDL_CONTROLLER_BUTTON_A);
        hand.Wait(4);
        Next();
        break;
      case kPadType:
        typed = s.GetRenameWindow().GetText();
        shoot = "upgrade_flow_keyboard.png";
        hand.Wait(2);
        Press(hand, SDL_CONTROLLER_BUTTON_X);
        hand.Wait(10);
        Next();
        break;
      case kPadAccept:
        gSeen.renamed = mech->GetMechName();
        Expect(!s.GetRenameWindow().IsOpen(), "X accepts and closes the keyboard");
        Expect(gSeen.renamed == typed && s.GetTitle() == typed, "the typed name in the strip");
        shoot = "upgrade_flow_renamed.png";
        hand.Wait(2);
        Press(hand, SDL_CONTROLLER_BUTTON_B);
        hand.Wait(20);
        Next();
        break;
      case kPadClose:
        gSeen.padClosed = Expect(!s.IsOpen(), "B closes the panel");
        hand.Then([] { PushQuit(); });
        Next();
        break;
      default:
        break;
    }
  }

  int total = 0;
  std::string typed;
};

// Runs a program of game G in the folder; its status is the check's.
template <class G>
void Play(const std::string& dir, int (*check)()) {
  PlayProgram<G>(dir, gSeen, [&](ShootingServices<G>&) { return check(); });
}

TEST(UpgradeFlow, NewRunTabsDragsAndRightClick) {
  Play<NewRunGame>(FastFolder("upgrade_new_run"), [] {
    if (!gSeen.failure.empty()) return 160;
    if (gSeen.step != NewRunGame::kDone) return 161;
    if (gSeen.tabsShown != 3) return 162;
    if (!gSeen.toArmory || !gSeen.fromArmory || !gSeen.swapped || !gSeen.restored) return 163;
    if (!gSeen.keptOpen || !gSeen.testAsked || !gSeen.rightClosed) return 164;
    if (!gSeen.testDriveShot || !gSeen.testDriveEnded || !gSeen.pilotsUnharmed) return 260;
    return 0;
  });
}

TEST(UpgradeFlow, ContinuedRunWithMouseAndGamepad) {
  const std::string dir = FastFolder("upgrade_continue");
  Play<SaveRunGame>(dir, [] { return gSeen.saved ? 0 : 165; });
  ASSERT_FALSE(HasFailure());
  Play<ContinueGame>(dir, [] {
    if (!gSeen.failure.empty()) return 166;
    if (gSeen.step != ContinueGame::kDone) return 167;
    if (!gSeen.continued || gSeen.coresAfterContinue != 3 || !gSeen.armoryAfterContinue) return 168;
    if (!gSeen.tipShown || !gSeen.installed || !gSeen.reactorTip || !gSeen.undone) return 169;
    if (!gSeen.padOpened || !gSeen.focusMoved || !gSeen.padInstalled || !gSeen.padEquipped)
      return 170;
    if (!gSeen.keyboard || gSeen.renamed.empty() || !gSeen.padClosed) return 171;
    return 0;
  });
}

}  // namespace
