// The mission controller's input routing on our unit-box mission: keys with a confirmation box
// open, which events the mission answers it took, the end-turn key, the phases in which no hotkey
// acts, right clicks, the hotkey slots of the units, swipes, the gamepad buttons, the d-pad
// cycling and the debug clicks.

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_fixture.h"
#include "board/link_fakes.h"
#include "board/map_data.h"
#include "lua_api/lua_api.h"
#include "mission/board_player.h"
#include "mission/mission_fixture.h"
#include "mission/mission_internals.h"
#include "script/lua_call.h"
#include "sound/sound_state.h"
#include "text/text_tables.h"
#include "ui/mouse.h"
#include "units/pawn.h"

namespace {

// Feeds raw key, mouse, touch and gamepad events to the mission controller and checks the
// selection, phase, hover or answer that follows. SetUp starts the mission and its battle and then
// forces the player's turn, so a test that needs another phase sets it itself. HoverAt finds a
// pointer position over a tile, and Select clicks there. Hotkey bindings, input mode and SDL's
// modifier state outlive the controller, so they are reset both before and after each test.
class InputTest : public MissionControllerTest {
 protected:
  void SetUp() override {
    MissionControllerTest::SetUp();
    ResetHotkeys();
    SetMouseMode();
    SDL_SetModState(KMOD_NONE);
    player->StartMission("Mission_UnitBoxStates", MissionKind::kOrdinary, 1, "unit_box_states");
    player->StartBattle();
    SetPhase(*player, BoardPlayer::kPlayerTurn);
  }
  void TearDown() override {
    player.reset();
    SDL_SetModState(KMOD_NONE);
    ResetHotkeys();
    SetMouseMode();
    MissionControllerTest::TearDown();
  }

  // A mech with id `id` and its weapons, active on the board at `at`.
  Pawn* PutMech(Point at, int id, const std::string& type = "PunchMech") {
    Pawn* mech = Make(type, TEAM_PLAYER, 3);
    mech->SetId(id);
    mech->SetMech();
    mech->AddWeapon("Move");
    for (const std::string& w : CallLuaMethodList<std::string>(gActiveLua, type, "GetSkillList"))
      mech->AddWeapon(w);
    mech->PowerAllWeapons(true);
    B().AddPawn(mech, at);
    // Left able to act, which is why ending the turn would raise a question unless "no_confirm" is
    // set.
    mech->SetActive(true);
    return mech;
  }
  Pawn* PutUnit(Point at, int id, int owner) {
    Pawn* unit = Make("Wall", TEAM_PLAYER, 2);
    unit->SetId(id);
    unit->SetOwner(owner);
    B().AddPawn(unit, at);
    return unit;
  }
  // The pointer on the tile (searched near the tile's corner on screen).
  void HoverAt(Point tile) {
    const Point corner = B().TileToScreen(tile);
    // Tries up to 26 rows by 11 columns around the corner and stops at the first hit, leaving
    // pointer and hover there for the click that follows.
    for (int dy = -40; dy <= 60; dy += 4)
      for (int dx = -30; dx <= 30; dx += 6) {
        gMouse.SetPosition(corner.x + dx, corner.y + dy);
        player->UpdateHover(false);
        if (player->GetHoverTile() == tile) return;
      }
    // FAIL returns from this helper only; the calling test goes on with the pointer at the last
    // position tried.
    FAIL() << "no pointer position over " << tile.GetString();
  }
  void Select(Pawn* unit) {
    HoverAt(unit->GetSpace());
    // The click acts on the hovered tile, so HoverAt must come first. The first 1 is a press, the
    // second the left button.
    player->OnMouseButton(1, 1);
    ASSERT_EQ(player->GetSelected(), unit);
  }
  static int Key(int hotkey) { return GetHotkey(hotkey).primary; }
  void Press(int key) {
    player->OnKey(1, key);
    player->OnKey(2, key);
  }
};

// The confirm box is modal: T, Overlay and Info do not act under it either.
TEST_F(InputTest, WithAConfirmBoxOpenNoKeyActsOnTheBoard) {
  // SelectMech1 needs a mech to find, or the empty selection below would prove nothing.
  Pawn* mech = PutMech(Point(5, 5), 0);
  player->GetConfirmBox().ShowMessage("Skip_Units");
  ASSERT_TRUE(player->GetConfirmBox().IsOpen());
  player->OnKey(1, 't');
  EXPECT_FALSE(player->GetSpaceInfo().IsExpanded());
  player->OnKey(1, Key(HotkeyIndex::Overlay));
  EXPECT_FALSE(player->IsOverlayHeld());
  player->OnKey(2, Key(HotkeyIndex::Overlay));
  player->OnKey(1, Key(HotkeyIndex::Info));
  EXPECT_FALSE(player->IsInfoHeld());
  player->OnKey(2, Key(HotkeyIndex::Info));
  player->OnKey(1, Key(HotkeyIndex::SelectMech1));
  EXPECT_EQ(player->GetSelected(), nullptr) << "the box took the unit hotkey";
  player->OnKey(1, Key(HotkeyIndex::EndTurn));
  EXPECT_EQ(player->GetState(), BoardPlayer::kPlayerTurn);
  (void)mech;
}

// Each input answers whether the mission took it: the confirm box takes everything; with
// nothing open, what acts takes, and Escape (no hotkey) or the enemy's turn leaves the event.
TEST_F(InputTest, EachInputAnswersWhetherTheMissionTookIt) {
  PutMech(Point(5, 5), 0);
  gMouse.SetPosition(-1, -1);
  player->UpdateHover(false);
  // The event is a stored call, not a result: it must run only after its row's phase and box are
  // in place.
  struct Case {
    const char* name;
    MissionPhase phase;
    bool confirmOpen;
    std::function<bool()> event;
    bool taken;
  };
  // The rows work as contrasts: Escape is taken under the box and left without it, and the cycle
  // key is taken on its press but left on its release or in the enemy phase.
  const std::vector<Case> cases = {
      {"left press, box", BoardPlayer::kPlayerTurn, true,
       [&] { return player->OnMouseButton(1, 1); }, true},
      {"Escape, box", BoardPlayer::kPlayerTurn, true, [&] { return player->OnKey(1, 27); }, true},
      {"pad Y, box", BoardPlayer::kPlayerTurn, true, [&] { return player->OnGamepadButton(1, 3); },
       true},
      {"right press", BoardPlayer::kPlayerTurn, false, [&] { return player->OnMouseButton(1, 3); },
       true},
      {"Escape", BoardPlayer::kPlayerTurn, false, [&] { return player->OnKey(1, 27); }, false},
      {"cycle key", BoardPlayer::kPlayerTurn, false,
       [&] { return player->OnKey(1, Key(HotkeyIndex::Cycle)); }, true},
      {"key release", BoardPlayer::kPlayerTurn, false,
       [&] { return player->OnKey(2, Key(HotkeyIndex::Cycle)); }, false},
      {"pad release", BoardPlayer::kPlayerTurn, false,
       [&] { return player->OnGamepadButton(2, 0); }, false},
      {"left press, enemy", BoardPlayer::kEnemyPhase, false,
       [&] { return player->OnMouseButton(1, 1); }, false},
      {"cycle key, enemy", BoardPlayer::kEnemyPhase, false,
       [&] { return player->OnKey(1, Key(HotkeyIndex::Cycle)); }, false},
      {"pad Y, enemy", BoardPlayer::kEnemyPhase, false,
       [&] { return player->OnGamepadButton(1, 3); }, false},
  };
  for (const Case& c : cases) {
    // Set for every row, since an earlier event may have changed the phase. The selection is not
    // reset here, so a row can inherit one.
    SetPhase(*player, c.phase);
    if (c.confirmOpen) player->GetConfirmBox().ShowMessage("Skip_Units");
    EXPECT_EQ(c.event(), c.taken) << c.name;
    player->GetConfirmBox().Close();
  }
}

TEST_F(InputTest, EndTurnConfirmsTheDeploymentOrDeselectsAndEndsTheTurnInOnePress) {
  // The mech could still act: without "no_confirm" the end of the turn would ask first.
  SetSetting("no_confirm", 1);
  Pawn* mech = PutMech(Point(5, 5), 0);
  // With a unit selected, one press has two things to do: a key that only deselected would leave
  // the phase at kPlayerTurn.
  Select(mech);
  Press(Key(HotkeyIndex::EndTurn));
  EXPECT_EQ(player->GetSelected(), nullptr);
  EXPECT_EQ(player->GetState(), BoardPlayer::kEnemyPhase);
}

// A turn the scripts hold (Game:BlockNextTurn) is not ended from the keyboard or the gamepad
// either, as the end-turn button, greyed, does not end it.
TEST_F(InputTest, AHeldTurnEndsNeitherByTheKeyNorByThePad) {
  // Rules out the question as the reason the turn goes on, so only the hold can explain it.
  SetSetting("no_confirm", 1);
  PutMech(Point(5, 5), 0);
  // No Update runs in this test; a frame would use the hold up before the keys are tried.
  player->BlockNextTurn();
  Press(Key(HotkeyIndex::EndTurn));
  EXPECT_EQ(player->GetState(), BoardPlayer::kPlayerTurn) << "End Turn key";
  SetGamepadMode();
  player->OnGamepadButton(1, 3);
  EXPECT_EQ(player->GetState(), BoardPlayer::kPlayerTurn) << "pad Y";
  SetMouseMode();
  player->ClearNextTurnBlock();
  Press(Key(HotkeyIndex::EndTurn));
  EXPECT_EQ(player->GetState(), BoardPlayer::kEnemyPhase) << "the hold lifted";
}

TEST_F(InputTest, EndTurnInTheDeploymentConfirmsIt) {
  PutMech(Point(5, 5), 0);
  // Replaces the player's turn from SetUp. The mech already stands on the board, and the assertion
  // below makes sure the deployment counts as complete.
  SetPhase(*player, BoardPlayer::kDeployment);
  ASSERT_TRUE(B().AreMechsPlaced());
  Press(Key(HotkeyIndex::EndTurn));
  EXPECT_EQ(player->GetState(), BoardPlayer::kEnemyPhase);
}

TEST_F(InputTest, InTheEnemyPhasesNoHotkeyActs) {
  Pawn* mech = PutMech(Point(5, 5), 0);
  for (const MissionPhase phase : {BoardPlayer::kEnemyPhase, BoardPlayer::kEnemyTurn}) {
    SetPhase(*player, phase);
    for (int hotkey : {HotkeyIndex::SelectMech1, HotkeyIndex::Cycle, HotkeyIndex::EndTurn}) {
      Press(Key(hotkey));
      EXPECT_EQ(player->GetSelected(), nullptr) << phase << " " << hotkey;
      EXPECT_EQ(player->GetState(), phase);
    }
  }
  // The control: had the mech or the binding been wrong, the checks above would have passed for
  // nothing.
  SetPhase(*player, BoardPlayer::kPlayerTurn);
  Press(Key(HotkeyIndex::SelectMech1));
  EXPECT_EQ(player->GetSelected(), mech) << "the same key in the player's turn";
}

TEST_F(InputTest, ARightClickDeselectsAndWithoutASelectionDoesNothing) {
  Pawn* mech = PutMech(Point(5, 5), 0);
  Select(mech);
  player->OnMouseButton(1, 3);
  EXPECT_EQ(player->GetSelected(), nullptr);
  player->OnMouseButton(1, 3);
  EXPECT_EQ(player->GetState(), BoardPlayer::kPlayerTurn) << "no end of the turn";
}

TEST_F(InputTest, UnitsTakeTheirHotkeySlots) {
  struct Unit {
    bool mech;
    int id;
    int owner;
    int slot;  // -1: in no slot
  };
  // A mech within the slots takes the one of its id. Of the three unowned units, 10 gets slot 9,
  // 12 gets slot 10 and 11, between them, gets none; owner 1's units 13, 14 and 15 share slots 4
  // and 5 the same way.
  const std::vector<Unit> units = {
      {true, 0, -1, 0},    {true, 2, -1, 2},  {false, 10, -1, 9}, {false, 11, -1, -1},
      {false, 12, -1, 10}, {false, 13, 1, 4}, {false, 14, 1, -1}, {false, 15, 1, 5},
      {true, 12, -1, -1},  // a mech id outside the slots is left out
  };
  std::vector<Pawn*> made;
  int x = 0;
  for (const Unit& u : units) {
    // Eight units fill row 5 and the ninth wraps: index 8 gives (0, 6).
    const Point at(x % 8, 5 + x / 8);
    ++x;
    B().ClearSpace(at);
    made.push_back(u.mech ? PutMech(at, u.id) : PutUnit(at, u.id, u.owner));
  }
  const std::vector<Pawn*> slots = player->GetUnitSlots();
  ASSERT_EQ(slots.size(), 11u);
  for (size_t i = 0; i < units.size(); ++i) {
    // A unit's slot is its index in the returned list; one that is not found counts as -1,
    // matching the table.
    const auto it = std::find(slots.begin(), slots.end(), made[i]);
    const int slot = it == slots.end() ? -1 : static_cast<int>(it - slots.begin());
    EXPECT_EQ(slot, units[i].slot) << "unit " << i;
  }
}

TEST_F(InputTest, SwipeDirectionsAndTheReleaseThatEndsASwipe) {
  Pawn* mech = PutMech(Point(5, 5), 0, "LobberMech");
  Select(mech);
  player->StartSwipe(Point(100, 100));
  struct Case {
    Point to;
    int direction;
  };
  // Directions run clockwise: 0 up, 1 right, 2 down, 3 left. The longer axis decides and a tie
  // goes to the vertical: from (100, 100), (130, 130) is 30 by 30 and gives down, while (131, 130)
  // is 31 by 30 and gives right.
  for (const Case& c : {Case{{100, 60}, 0}, Case{{140, 100}, 1}, Case{{100, 140}, 2},
                        Case{{60, 100}, 3}, Case{{130, 130}, 2}, Case{{131, 130}, 1}})
    EXPECT_EQ(player->GetSwipeDirection(c.to.x, c.to.y), c.direction) << c.to.GetString();
  player->OnPointerMove(60, 100);  // a swipe to the left
  player->OnTouch(false, 2, 60, 100);
  EXPECT_FALSE(player->IsSwipePending());
  EXPECT_EQ(player->GetPawnBox().GetArmed(), -1) << "a left swipe arms nothing";
  player->StartSwipe(Point(100, 100));
  player->OnPointerMove(140, 100);
  player->OnTouch(false, 2, 140, 100);
  EXPECT_EQ(player->GetPawnBox().GetArmed(), 0) << "right arms the first weapon";
}

TEST_F(InputTest, GamepadButtons) {
  Pawn* mech = PutMech(Point(5, 5), 0);
  Select(mech);
  SetGamepadMode();
  player->OnGamepadButton(1, 1);  // B
  EXPECT_EQ(player->GetSelected(), nullptr);
  // In gamepad mode the hover comes from the cursor tile, not the pointer, once UpdateHover has
  // run.
  player->SetCursorTile(Point(5, 5));
  player->UpdateHover(false);
  ASSERT_EQ(player->GetHoverTile(), Point(5, 5));
  player->OnGamepadButton(1, 0);  // A acts on the hovered tile
  EXPECT_EQ(player->GetSelected(), mech);
  player->OnGamepadButton(2, 1);  // a release does nothing
  EXPECT_EQ(player->GetSelected(), mech);
  // Earlier events are cleared, so OpenMenu can only come from the Start press.
  GameEventLog::Reset();
  player->OnGamepadButton(1, 6);  // Start
  GameEventLog::EndFrame();
  EXPECT_TRUE(GameEventLog::IsEvent(GameEvent::OpenMenu));
  player->OnGamepadButton(1, 4);  // Back: the reset
  // An undoable move is set up by hand: the mech's id goes on the undo list and (4, 5) is saved
  // with it. The trigger must use up that entry.
  Internals(*player).undoPawns.push_back(mech->GetId());
  mech->SaveUndoState(Point(4, 5));
  player->OnGamepadButton(1, 23);  // the left trigger undoes
  EXPECT_TRUE(Internals(*player).undoPawns.empty());
  SetSetting("no_confirm", 1);    // the mech could still act: no question
  player->OnGamepadButton(1, 3);  // Y ends the turn
  EXPECT_EQ(player->GetState(), BoardPlayer::kEnemyPhase);
}

TEST_F(InputTest, TheDpadCyclesThePlayersUnitsBelow13AndTheOthersFrom13) {
  SetGamepadMode();
  Pawn* a = PutMech(Point(5, 5), 0);
  Pawn* b = PutMech(Point(5, 6), 1);
  player->OnGamepadButton(1, 12);  // kind 1, forwards
  EXPECT_EQ(player->GetSelected(), a);
  player->OnGamepadButton(1, 12);
  EXPECT_EQ(player->GetSelected(), b);
  player->OnGamepadButton(1, 11);  // backwards
  EXPECT_EQ(player->GetSelected(), a);
  // The enemy comes from the map, as the test places none. Cycling to it moves only the cursor, so
  // the mech stays selected.
  player->OnGamepadButton(1, 14);  // kind 6: the enemy, not selected
  EXPECT_EQ(player->GetSelected(), a);
  EXPECT_EQ(player->GetHoverTile(), Point(6, 3)) << "the cursor goes to the enemy";
}

TEST_F(InputTest, WithDebugAndControlAClickTeleportsOrDamagesTheTile) {
  SetSetting("debug", 1);
  Pawn* mech = PutMech(Point(5, 5), 0);
  Select(mech);
  SDL_SetModState(KMOD_LCTRL);
  HoverAt(Point(6, 6));
  player->OnMouseButton(1, 1);
  // The teleport may take frames to finish; the loop runs at most 200, so a board that stays busy
  // cannot hang the test.
  for (int i = 0; i < 200 && player->IsBoardBusy(); ++i) player->Update();
  EXPECT_EQ(mech->GetSpace(), Point(6, 6));
  // Drops the selection: with a unit selected the debug click teleports it, with none it damages
  // the tile.
  player->OnMouseButton(1, 3);
  SDL_SetModState(KMOD_LCTRL);
  Pawn* enemy = B().GetPawn(Point(6, 3));
  ASSERT_NE(enemy, nullptr);
  const int health = enemy->GetHealth();
  HoverAt(Point(6, 3));
  player->OnMouseButton(1, 1);
  EXPECT_EQ(enemy->GetHealth(), health - 1);
}

}  // namespace
