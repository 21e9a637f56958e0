// The unit box's model and input: a table of inputs against a unit on a board, each row giving
// what ends up armed, whether the confirm sound played and whether the last input was taken;
// then the gamepad numbering, the enemy's box and the unit refreshes.

#include "battle_ui/pawn_box.h"

#include <functional>

#include "battle_ui/unit_box_fixture.h"
#include "board/board_constants.h"
#include "skills/skill.h"

namespace {

// Sends input to a unit box built in memory and compares its armed slot, the sounds heard and the
// unit's own armed skill with what is expected. The table test replays short input lists, each
// against a fresh board, unit and box, and the later tests follow longer sequences through one
// box. Each sequence sets the mode, then shows the unit, and lays out the slots before anything
// depends on the pointer. SelectWeapon and the inputs change the box's armed slot, and Update then
// carries it over to the unit.
class PawnBoxTest : public UnitBoxTest {
 protected:
  // The three slots side by side at a known place, the box at the screen origin.
  void LayOut() {
    box.origin = Point(0, 0);
    box.portraitRect = Rect2D(0, 0, 128, 128);
    // The slots start at x 150, 280 and 410 and are 126 wide, which leaves a gap of 4 between
    // neighbours. The tests below use literal pointer positions that depend on these numbers.
    for (int i = 0; i < PawnBox::kSlots; ++i) box.slotRects[i] = Rect2D(150 + 130 * i, 21, 126, 86);
  }
  // Puts the pointer in the middle of slot i, for slot 0 at (213, 64). It writes the field
  // directly, so none of MouseMove's hover or sound handling runs before the click.
  void PointAtSlot(int i) {
    const Rect2D& r = box.slotRects[i];
    box.pointer = Point(r.x + r.w / 2, r.y + r.h / 2);
  }

  PawnBox box;
};

struct Input {
  enum Kind { kClickSlot, kRightClick, kKey, kPad, kUpdate, kSelect } kind;
  // The meaning depends on the kind: a slot index for a slot click, a key code for a key, a button
  // number for the gamepad, where a negative number is the release of that button. Right clicks
  // and updates ignore it.
  int value = 0;
};

// The rows fill these fields by position, so a new field belongs at the end with a default value,
// as with alert. Put anywhere else, it would shift the values of every row.
struct Row {
  const char* name;
  // Makes the unit ready (frozen, in smoke, ...) after it is shown.
  std::function<void(Board&, Pawn&)> setup;
  MissionPhase mode;
  std::vector<Input> inputs;
  // 0 and 1 are the two weapon slots, 50 is the repair and -1 means nothing is armed.
  int armed;     // after the last input
  int confirms;  // "/ui/general/button_confirm" plays
  bool taken;    // the last input (updates and direct selections count as taken)
  // Rows that leave this out still have the unit's alert text compared, with the default.
  const char* alert = "";
};

// Looks the key up in the current bindings, so the rows name an action and keep working when its
// default key changes.
int Key(int hotkey) { return GetHotkey(hotkey).primary; }

// Being taken and arming are separate results. A click on a weapon with no uses is taken but arms
// nothing, while pressing the gamepad button of the armed slot is not taken and leaves the slot
// armed.
TEST_F(PawnBoxTest, InputsArmDisarmOrAreRefused) {
  const auto none = [](Board&, Pawn&) {};
  const auto frozen = [](Board&, Pawn& m) { m.SetFrozen(true); };
  const auto smoke = [](Board& b, Pawn& m) { b.SetSmoke(m.GetSpace(), true, true); };
  const auto water = [](Board& b, Pawn& m) { b.SetTerrain(m.GetSpace(), TERRAIN_WATER); };
  // Skill numbers start at 1 and slots at 0, so skill 2 is the weapon in slot 1. The rows with
  // this setup therefore use slot 1, the second weapon's key and gamepad button 10.
  const auto noUses = [](Board&, Pawn& m) { m.GetSkill(2)->SetUses(0); };
  const int w1 = Key(HotkeyIndex::Weapon1);
  const int w2 = Key(HotkeyIndex::Weapon2);
  const int repair = Key(HotkeyIndex::Repair);
  using I = Input;
  // The same weapon reacts differently to a repeated input: its hotkey toggles it off, while a
  // second click or gamepad press leaves it armed. The frozen rows need the update at their end,
  // because that is where the weapon is dropped and the repair is kept.
  const std::vector<Row> rows = {
      {"weapon1 arms", none, MissionPhase::kPlayerTurn, {{I::kKey, w1}}, 0, 1, true},
      {"weapon1 twice disarms",
       none,
       MissionPhase::kPlayerTurn,
       {{I::kKey, w1}, {I::kKey, w1}},
       -1,
       1,
       true},
      {"weapon2 arms the second", none, MissionPhase::kPlayerTurn, {{I::kKey, w2}}, 1, 1, true},
      {"repair hotkey", none, MissionPhase::kPlayerTurn, {{I::kKey, repair}}, 50, 1, true},
      {"a click arms its slot", none, MissionPhase::kPlayerTurn, {{I::kClickSlot, 1}}, 1, 1, true},
      {"a click on the armed slot changes nothing",
       none,
       MissionPhase::kPlayerTurn,
       {{I::kClickSlot, 0}, {I::kClickSlot, 0}},
       0,
       1,
       true},
      {"frozen: the weapon is dropped by the update",
       frozen,
       MissionPhase::kPlayerTurn,
       {{I::kClickSlot, 0}, {I::kUpdate}},
       -1,
       0,
       true},
      {"frozen: the repair stays",
       frozen,
       MissionPhase::kPlayerTurn,
       {{I::kKey, repair}, {I::kUpdate}},
       50,
       1,
       true},
      {"deployment: slot clicks are taken and arm nothing",
       none,
       MissionPhase::kDeployment,
       {{I::kClickSlot, 0}},
       -1,
       0,
       true},
      {"deployment: no update arms", none, MissionPhase::kDeployment, {{I::kUpdate}}, -1, 0, true},
      {"enemy turn: every click is taken",
       none,
       MissionPhase::kEnemyTurn,
       {{I::kRightClick}},
       -1,
       0,
       true},
      {"enemy turn: slot clicks too",
       none,
       MissionPhase::kEnemyTurn,
       {{I::kClickSlot, 0}},
       -1,
       0,
       true},
      {"no uses: click refused",
       noUses,
       MissionPhase::kPlayerTurn,
       {{I::kClickSlot, 1}},
       -1,
       0,
       true},
      {"no uses: hotkey refused", noUses, MissionPhase::kPlayerTurn, {{I::kKey, w2}}, -1, 0, true},
      {"no uses: gamepad refused", noUses, MissionPhase::kPlayerTurn, {{I::kPad, 10}}, -1, 0, true},
      {"gamepad X arms the repair", none, MissionPhase::kPlayerTurn, {{I::kPad, 2}}, 50, 1, true},
      {"gamepad right trigger arms 0",
       none,
       MissionPhase::kPlayerTurn,
       {{I::kPad, 22}},
       0,
       1,
       true},
      {"gamepad right bumper arms 1", none, MissionPhase::kPlayerTurn, {{I::kPad, 10}}, 1, 1, true},
      {"gamepad B disarms",
       none,
       MissionPhase::kPlayerTurn,
       {{I::kPad, 22}, {I::kPad, 1}},
       -1,
       1,
       true},
      {"gamepad B with nothing armed",
       none,
       MissionPhase::kPlayerTurn,
       {{I::kPad, 1}},
       -1,
       0,
       false},
      {"gamepad on the armed slot",
       none,
       MissionPhase::kPlayerTurn,
       {{I::kPad, 22}, {I::kPad, 22}},
       0,
       1,
       false},
      {"gamepad release", none, MissionPhase::kPlayerTurn, {{I::kPad, -22}}, -1, 0, false},
      {"gamepad outside the player turn",
       none,
       MissionPhase::kDeployment,
       {{I::kPad, 22}},
       -1,
       0,
       false},
      {"escape cancels",
       none,
       MissionPhase::kPlayerTurn,
       {{I::kKey, w1}, {I::kUpdate}, {I::kKey, 27}},
       -1,
       1,
       true},
      {"AC Back cancels",
       none,
       MissionPhase::kPlayerTurn,
       {{I::kKey, w1}, {I::kUpdate}, {I::kKey, 0x4000010E}},
       -1,
       1,
       true},
      {"escape with nothing armed", none, MissionPhase::kPlayerTurn, {{I::kKey, 27}}, -1, 0, false},
      {"smoke: alert instead of arming",
       smoke,
       MissionPhase::kPlayerTurn,
       {{I::kClickSlot, 0}},
       -1,
       0,
       true,
       "Alert_Smoke"},
      {"water: alert instead of arming",
       water,
       MissionPhase::kPlayerTurn,
       {{I::kKey, w1}},
       -1,
       0,
       true,
       "Alert_Water"},
      {"right click disarms",
       none,
       MissionPhase::kPlayerTurn,
       {{I::kKey, w1}, {I::kRightClick}},
       -1,
       1,
       true},
      {"right click with nothing armed",
       none,
       MissionPhase::kPlayerTurn,
       {{I::kRightClick}},
       -1,
       0,
       false},
      {"nothing armed: the movement is armed",
       none,
       MissionPhase::kPlayerTurn,
       {{I::kUpdate}},
       -1,
       0,
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new board for each row keeps smoke and water from one row out of the next.
    board = std::make_unique<Board>();
    board->SetSize(Point(8, 8));
    Pawn* mech = PutMech(Point(3, 3), "PunchMech", {"Ranged_Lobber"});
    // Assigning a new box clears the armed slot, the pointer and the slot rectangles, so the
    // layout has to be set again below.
    box = PawnBox();
    box.SetMode(row.mode);
    box.SetPawn(mech);
    LayOut();
    row.setup(*board, *mech);
    // Forgets sounds made while the unit was being set up, so that the confirm count covers the
    // row's inputs alone.
    ClearHeard();
    bool taken = true;
    for (const Input& in : row.inputs) {
      switch (in.kind) {
        case Input::kClickSlot:
          PointAtSlot(in.value);
          taken = box.MouseClick(1, 1);
          break;
        case Input::kRightClick:
          taken = box.MouseClick(1, 3);
          break;
        case Input::kKey:
          taken = box.KeyDown(1, HotkeyInput::Key(in.value));
          break;
        case Input::kPad:
          // The first argument is 1 for a press and 2 for a release, so -22 becomes a release of
          // button 22.
          taken =
              in.value < 0 ? box.OnGamepadButton(2, -in.value) : box.OnGamepadButton(1, in.value);
          break;
        case Input::kUpdate:
          box.Update();
          taken = true;
          break;
        case Input::kSelect:
          box.SelectWeapon(in.value);
          taken = true;
          break;
      }
    }
    EXPECT_EQ(box.GetArmed(), row.armed);
    EXPECT_EQ(Heard(PawnBox::kConfirmSound), row.confirms);
    EXPECT_EQ(taken, row.taken);
    EXPECT_EQ(mech->alert.GetText(), row.alert);
    // The box reports -1 while movement is armed, so only the unit can show that its skill 0 was
    // armed. The check finds its row by name, and the two strings must be changed together.
    if (std::string(row.name) == "nothing armed: the movement is armed") {
      EXPECT_EQ(mech->GetArmedSkill(), 0);
    }
    board->RemovePawn(mech);
  }
}

TEST_F(PawnBoxTest, TheUpdateMirrorsTheArmedSlotOntoTheUnitEveryFrame) {
  Pawn* mech = PutMech(Point(3, 3), "PunchMech", {"Ranged_Lobber"});
  box.SetMode(MissionPhase::kPlayerTurn);
  box.SetPawn(mech);
  box.SelectWeapon(1);
  box.Update();
  EXPECT_EQ(mech->GetArmedSkillObject(), box.GetWeapons()[1]);
  // Disarms the unit behind the box's back. The box still holds slot 1, so the next update arms
  // the weapon again.
  mech->DisarmSkill();
  box.Update();
  EXPECT_EQ(mech->GetArmedSkillObject(), box.GetWeapons()[1]) << "armed again";
  box.SelectWeapon(PawnBox::kRepair);
  box.Update();
  EXPECT_EQ(mech->GetArmedSkill(), PawnBox::kRepair);
}

TEST_F(PawnBoxTest, ARightClickUndoesOnlyTheFirstClickOfATwoClickWeapon) {
  // Lays road along the line from the mech's tile at (1, 4) through the target at (3, 4).
  for (int x = 1; x <= 5; ++x) board->SetTerrain(Point(x, 4), TERRAIN_ROAD);
  Pawn* mech = PutMech(Point(1, 4), "BulwarkMech");
  box.SetMode(MissionPhase::kPlayerTurn);
  box.SetPawn(mech);
  LayOut();
  box.SelectWeapon(0);
  box.Update();
  const std::shared_ptr<Skill> bash = mech->GetArmedSkillObject();
  ASSERT_TRUE(bash && bash->IsTwoClick());
  // Records the first click on the weapon itself, with no board click involved: the target is set,
  // then turned into the stored first click.
  bash->SetTarget(Point(1, 4), Point(3, 4));
  bash->TranslateFirstClick();
  ASSERT_TRUE(bash->HasFirstClick());
  EXPECT_TRUE(box.MouseClick(1, 3));
  EXPECT_FALSE(bash->HasFirstClick());
  EXPECT_EQ(box.GetArmed(), 0) << "only the first click went";
  EXPECT_TRUE(box.MouseClick(1, 3));
  EXPECT_EQ(box.GetArmed(), -1);
  // No update runs after the second right click, so disarming reaches the unit at once.
  EXPECT_EQ(mech->GetArmedSkill(), -1);
}

TEST_F(PawnBoxTest, AnEnemyShowsNoSlotsTakesNoClicksAndItsPortraitHoversItsStatus) {
  Pawn* enemy = PutEnemy(Point(5, 5));
  box.SetMode(MissionPhase::kPlayerTurn);
  box.SetPawn(enemy);
  LayOut();
  EXPECT_TRUE(box.GetWeapons().empty());
  // The rectangles are still laid out, so the click does land within a slot's area. It is refused
  // because the enemy has no weapons in the box.
  PointAtSlot(0);
  EXPECT_FALSE(box.MouseClick(1, 1));
  EXPECT_FALSE(box.KeyDown(1, HotkeyInput::Key(Key(HotkeyIndex::Weapon1))));
  EXPECT_FALSE(box.OnGamepadButton(1, 22));
  // Hovering is worked out from the pointer stored before the move. The first move finds the old
  // position at slot 0 and only stores (60, 60), and the second finds (60, 60) on the portrait.
  // Leaving the portrait takes two moves for the same reason.
  box.MouseMove(60, 60);  // onto the portrait
  EXPECT_FALSE(box.GetStatusPanel().IsHovered()) << "the previous pointer decides";
  box.MouseMove(61, 60);
  EXPECT_TRUE(box.GetStatusPanel().IsHovered());
  box.MouseMove(600, 600);
  box.MouseMove(601, 600);
  EXPECT_FALSE(box.GetStatusPanel().IsHovered());

  // Repeats the two moves that hovered the enemy's portrait, now with the player's own mech shown.
  Pawn* mech = PutMech(Point(3, 3));
  box.SetPawn(mech);
  box.MouseMove(60, 60);
  box.MouseMove(61, 60);
  EXPECT_FALSE(box.GetStatusPanel().IsHovered()) << "only for units not the player's";
}

TEST_F(PawnBoxTest, GamepadNumbersFollowTheGlyphTable) {
  EXPECT_EQ(PawnBox::GetGamepadButtonForSkill(1), 22);
  EXPECT_EQ(PawnBox::GetGamepadButtonForSkill(2), 10);
  EXPECT_EQ(PawnBox::GetGamepadButtonForSkill(50), 2);
  EXPECT_EQ(PawnBox::GetGamepadButtonForSkill(3), -1);
  // Slots 0 and 1 give the buttons of skills 1 and 2. Both 49 and 50 give the repair's button, -1
  // has a button of its own, and slot 2 has none.
  const std::vector<std::pair<int, int>> armed = {{0, 22}, {1, 10},  {49, 2},
                                                  {50, 2}, {-1, 21}, {2, -1}};
  for (const auto& [slot, button] : armed) {
    // No unit is shown here, so the answer comes from the armed number alone.
    box.armed = slot;
    EXPECT_EQ(box.GetGamepadButtonForArmed(), button) << slot;
  }
}

TEST_F(PawnBoxTest, SlotHitsAreStrictAndEnteringASlotSoundsOnce) {
  Pawn* mech = PutMech(Point(3, 3), "PunchMech", {"Ranged_Lobber"});
  box.SetMode(MissionPhase::kPlayerTurn);
  box.SetPawn(mech);
  LayOut();
  box.pointer = Point(150, 50);  // on the left edge
  EXPECT_EQ(box.GetHoveredSlot(false), -1);
  box.pointer = Point(151, 50);
  EXPECT_EQ(box.GetHoveredSlot(false), 0);
  EXPECT_EQ(box.GetHoveredSkillNumber(), 1);
  // Starts outside all slots, so the moves below enter slot 0 once and then stay inside it, which
  // must give a single sound.
  box.pointer = Point(700, 50);
  ClearHeard();
  box.MouseMove(200, 50);
  box.MouseMove(210, 50);
  EXPECT_EQ(Heard(PawnBox::kHighlightSound), 1);
  box.pointer = Point(416, 50);  // the third slot holds no weapon
  EXPECT_EQ(box.GetHoveredSlot(false), -1);
}

TEST_F(PawnBoxTest, ShowingUnitsRebuildsOnlyWhenNeededAndDisarmsThePreviousOne) {
  Pawn* first = PutMech(Point(3, 3), "PunchMech", {"Ranged_Lobber"});
  Pawn* second = PutMech(Point(4, 4));
  box.SetMode(MissionPhase::kPlayerTurn);
  box.SetPawn(first);
  box.SelectWeapon(1);
  box.Update();
  box.SetPawn(first);
  EXPECT_EQ(box.GetArmed(), 1) << "the same living unit changes nothing";
  // Started by hand so that showing another unit can be seen to stop it.
  box.moveHint.Start(0.0f);
  box.SetPawn(second);
  EXPECT_EQ(first->GetArmedSkill(), -1);
  EXPECT_FALSE(box.moveHint.active);
  EXPECT_EQ(box.GetWeapons().size(), 1u);

  // The unit is already the one shown, but its death since then makes the box rebuild instead of
  // returning early as it did for the living one.
  second->SetHealth(0);
  box.SetPawn(second);
  EXPECT_TRUE(box.wasDead);
  EXPECT_TRUE(box.GetWeapons().empty()) << "a dead unit's weapons go in the normal layout";

  board->RemovePawn(first);
  box.SetPawn(first);
  box.Update();
  EXPECT_EQ(box.GetPawn(), nullptr) << "a unit no longer on a board leaves the box";
}

}  // namespace
