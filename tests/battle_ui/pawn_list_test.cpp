// The unit list: the normal and the compact layout, the overflow cell, the list's heights, the
// experience notes, units placed beside their owner, and dead mechs.

#include "battle_ui/pawn_list.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle_ui/unit_box_fixture.h"

namespace {

// Gives the list a set of units, draws it into a recorder and reads back its rows, rectangles and
// experience notes. SetUnits settles which units get rows and in what order, and the tests draw
// before they read rectangles or press on a cell. Each draw also advances time by one frame, which
// the tests of the notes count on. The screen size, the settings and the language live outside the
// list, so a test that changes them does so before the calls that depend on them.
class PawnListTest : public UnitBoxTest {
 protected:
  // A mech with id `id` and a pilot, on the board.
  Pawn* MechWithId(int id, Point at) {
    Pawn* mech = PutMech(at);
    // This id is what a deployed unit's owner number refers to.
    mech->SetId(id);
    mech->SetPilot(std::make_shared<Pilot>("Pilot_Soldier"));
    return mech;
  }
  // Places a player unit that belongs to the mech with id owner, or to nobody when owner is -1.
  Pawn* Deployed(int owner, Point at) {
    Pawn* unit = Make("Wall", TEAM_PLAYER, 2);
    unit->SetOwner(owner);
    board->AddPawn(unit, at);
    return unit;
  }
  // Changes window and render size together, so the two agree at every width tested.
  static void ScreenWidth(int w) {
    StoreWindowSize(Point(w, 720));
    StoreRenderSize(Point(w, 720));
  }
  // Draws one frame and drops what was recorded. Tests that inspect the draws keep a recorder of
  // their own.
  void DrawList() {
    ScopedDrawRecorder recorder;
    list.Draw();
  }

  PawnList list;
};

TEST_F(PawnListTest, TheCompactStripStartsBelow1100AndListsActiveUnitsFirst) {
  Pawn* resting = MechWithId(0, Point(1, 1));
  resting->SetActive(false);
  Pawn* ready = MechWithId(1, Point(2, 2));
  ScreenWidth(1099);
  EXPECT_TRUE(IsCompactLayout());
  list.SetUnits({resting, ready});
  // The compact strip moves the ready unit to the front, although the resting one was passed
  // first. The normal layout below keeps the order given.
  EXPECT_EQ(list.rows, (std::vector<Pawn*>{ready, resting}));
  EXPECT_EQ(list.mechRows, 2);
  ScreenWidth(1100);
  EXPECT_FALSE(IsCompactLayout());
  // The order is fixed when the units are set, so they are set again after the width changes.
  list.SetUnits({resting, ready});
  EXPECT_EQ(list.rows, (std::vector<Pawn*>{resting, ready}));
  SetSetting("stretched", 1);
  ScreenWidth(900);
  EXPECT_FALSE(IsCompactLayout()) << "a stretched screen keeps the normal layout";
}

TEST_F(PawnListTest, SevenUnitsOnANarrowCompactScreenShowFiveCellsUntilTheOverflowIsPressed) {
  ScreenWidth(1000);
  std::vector<Pawn*> units;
  for (int i = 0; i < 7; ++i) units.push_back(MechWithId(i, Point(i, 0)));
  list.SetUnits(units);
  DrawList();
  ASSERT_EQ(list.rowRects.size(), 5u);
  EXPECT_TRUE(list.IsOverflowCell(4));
  // Five cells fit, and the last one stands for the fifth, sixth and seventh units: 7 - 5 + 1 = 3.
  EXPECT_EQ(list.mechRows - list.GetVisibleLimit() + 1, 3) << "the fifth cell shows +3";
  const Rect2D fifth = list.rowRects[4];
  const Point inside(fifth.x + 10, fifth.y + 10);
  // OnMouseButton receives no position and acts on the last one given to OnMouseMove, so each
  // press needs a move first.
  list.OnMouseMove(inside.x, inside.y);
  EXPECT_EQ(list.OnHover(inside), nullptr) << "the overflow cell holds no unit";
  // The press opens the full list and still reports that it was not taken.
  EXPECT_FALSE(list.OnMouseButton(1, 1));
  EXPECT_TRUE(list.showAllRows);
  DrawList();
  EXPECT_EQ(list.rowRects.size(), 7u);
  // A press away from the cells folds the list back to five.
  list.OnMouseMove(1000, 700);
  list.OnMouseButton(1, 1);
  EXPECT_FALSE(list.showAllRows);
  DrawList();
  EXPECT_EQ(list.rowRects.size(), 5u);
}

TEST_F(PawnListTest, TheListHeightFollowsTheMechsUpToThree) {
  // One mech gives 71, two give 137 and three give 203. A fourth adds nothing.
  const std::vector<std::pair<int, int>> cases = {
      {1, 67 + 2 + 2}, {2, 134 + 2 + 1}, {3, 3 * 67 + 2}, {4, 3 * 67 + 2}};
  for (const auto& [count, height] : cases) {
    std::vector<Pawn*> units;
    // Mechs from earlier cases stay on the board, so each case uses a board row of its own: y is 2
    // for one mech and 5 for four.
    for (int i = 0; i < count; ++i) units.push_back(MechWithId(i, Point(i, 1 + count)));
    list.SetUnits(units);
    DrawList();
    EXPECT_EQ(list.listRect.h, height) << count << " mechs";
    EXPECT_EQ(list.listRect.w, 126);
  }
}

TEST_F(PawnListTest, TwoGainsWithinThreeSecondsShowTheirSumUntilThreeSecondsAfterTheSecond) {
  Pawn* mech = MechWithId(0, Point(1, 1));
  list.SetUnits({mech});
  mech->GetPilot()->AddXp(2);
  DrawList();
  EXPECT_EQ(list.xpShown[0], 2);
  for (int i = 0; i < 100; ++i) DrawList();  // 1 s
  mech->GetPilot()->AddXp(3);
  DrawList();
  EXPECT_EQ(list.xpShown[0], 5);
  // With the draw just before the loop this makes 296 frames, or 2.96 s since the second gain. Ten
  // more reach 3.06 s, past the limit. Counted from the first gain, the note would already have
  // ended.
  for (int i = 0; i < 295; ++i) DrawList();
  EXPECT_EQ(list.xpShown[0], 5) << "still shown just before 3 s";
  for (int i = 0; i < 10; ++i) DrawList();
  EXPECT_EQ(list.xpShown[0], 0);
}

// The note reads in the language's direction: "+2" then the word in English, and in Arabic the
// word on the left of the amount, which is read first from the right.
TEST_F(PawnListTest, TheExperienceNoteReadsInTheLanguagesDirection) {
  Pawn* mech = MechWithId(0, Point(1, 1));
  list.SetUnits({mech});
  // The hand-made fonts stand for the Arabic faces too.
  g_FontControl.bDirectFontIds = true;
  for (const bool arabic : {false, true}) {
    SetLanguageIndex(arabic ? 17 : 1);
    // The second pass adds to a note that is still showing, so its amount differs from the first.
    // The search below looks only for the plus sign, so this does not matter.
    mech->GetPilot()->AddXp(2);
    ScopedDrawRecorder recorder;
    list.Draw();
    // The span of the glyph draws holding '+' (the amount) and 'X' (the word "XP").
    auto span = [&](char c) {
      // The font texture is a grid of 16 by 16 characters starting at the space, code 32. The plus
      // sign is 43 - 32 = 11, in row 0 and column 11, and X is 88 - 32 = 56, in row 3 and column
      // 8.
      const int glyph = c - 32;
      for (const RecordedDraw& d : recorder.draws)
        for (size_t q = 0; q + 5 < d.textured.size(); q += 6) {
          // Each glyph is six vertices, and the second one carries the texture corner that gives
          // the row from t and the column from s.
          const TexturedVertex& corner = d.textured[q + 1];
          if (static_cast<int>(std::lround(corner.t * 16.0f)) * 16 +
                  static_cast<int>(std::lround(corner.s * 16.0f)) !=
              glyph)
            continue;
          float x0 = 1e9f, x1 = -1e9f;
          // Measures the whole draw that holds the glyph, so the amount and the word must come
          // from separate draws to be compared.
          for (const TexturedVertex& v : d.textured) x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
          return std::make_pair(x0, x1);
        }
      return std::make_pair(0.0f, 0.0f);
    };
    const auto amount = span('+'), word = span('X');
    // A glyph that was not found gives the span (0, 0), which fails here instead of passing the
    // order checks by accident.
    ASSERT_LT(amount.first, amount.second) << arabic;
    ASSERT_LT(word.first, word.second) << arabic;
    if (arabic)
      EXPECT_LE(word.second, amount.first);
    else
      EXPECT_LE(amount.second, word.first);
  }
  // The language is global, so English is put back for the tests that follow.
  SetLanguageIndex(1);
}

TEST_F(PawnListTest, AFourthMechsGainShowsNoNote) {
  std::vector<Pawn*> units;
  for (int i = 0; i < 4; ++i) units.push_back(MechWithId(i, Point(i, 2)));
  list.SetUnits(units);
  units[3]->GetPilot()->AddXp(2);
  DrawList();
  EXPECT_EQ(list.xpShown[3], 0);
  // The gain can still be taken from the pilot, so drawing the list did not use it up.
  EXPECT_EQ(units[3]->GetPilot()->TakeXpGained(), 2) << "the fourth row leaves its gain alone";
}

TEST_F(PawnListTest, DeployedUnitsSitBesideTheirMechAndOthersGetRowsOfTheirOwn) {
  Pawn* m0 = MechWithId(0, Point(0, 0));
  Pawn* m1 = MechWithId(1, Point(1, 0));
  Pawn* owned = Deployed(1, Point(2, 0));
  Pawn* second = Deployed(1, Point(3, 0));
  Pawn* free = Deployed(-1, Point(4, 0));
  Pawn* orphan = Deployed(2, Point(5, 0));    // mech 2 is not listed
  Pawn* stranger = Deployed(7, Point(6, 0));  // no such mech
  list.SetUnits({m0, m1, owned, second, free, orphan, stranger});
  // The two units of mech 1 count as owned. The free one and the two whose owner is not in the
  // list count as unowned.
  EXPECT_EQ(list.ownedRows, 2);
  EXPECT_EQ(list.unownedRows, 3);
  DrawList();
  ASSERT_EQ(list.rowRects.size(), 7u);
  const Rect2D& r1 = list.rowRects[1];
  const Rect2D& a = list.rowRects[2];
  const Rect2D& b = list.rowRects[3];
  EXPECT_EQ(std::vector<int>({a.x, a.y, a.w, a.h}),
            std::vector<int>({r1.x + r1.w + 6, r1.y, 59, 63}));
  // The second unit starts 61 further right: 59 for the width of the first and a gap of 2.
  EXPECT_EQ(b.x, a.x + 61);
  // The unowned rows go down one after another, also the two whose owner is not listed.
  EXPECT_EQ(list.rowRects[4].y, r1.y + 66);
  EXPECT_EQ(list.rowRects[5].y, r1.y + 2 * 66);
  EXPECT_EQ(list.rowRects[6].y, r1.y + 3 * 66);
  EXPECT_EQ(list.rowRects[4].w, 57);
  // The group's height counts the three unowned rows at 67 each, while the rows themselves are 66
  // apart.
  EXPECT_EQ(list.groupRect.h, 3 * 67);
}

TEST_F(PawnListTest, ADeadMechKeepsItsDimmedRow) {
  Pawn* mech = MechWithId(0, Point(1, 1));
  Pawn* other = MechWithId(1, Point(2, 2));
  mech->SetHealth(0);
  list.SetUnits({mech, other});
  ScopedDrawRecorder recorder;
  list.Draw();
  ASSERT_EQ(list.rowRects.size(), 2u);
  const Rect2D r = list.rowRects[0];
  bool dimmed = false;
  for (const RecordedDraw& d : recorder.draws) {
    if (d.colored.empty()) continue;
    const ColoredVertex& v = d.colored[0];
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const ColoredVertex& c : d.colored) {
      x0 = std::min(x0, c.x);
      y0 = std::min(y0, c.y);
      x1 = std::max(x1, c.x);
      y1 = std::max(y1, c.y);
    }
    // Looks for black at 0.65 opacity whose bounds match the row exactly, so a dark shape over
    // only part of the row does not count.
    if (v.r == 0 && v.g == 0 && v.b == 0 && std::abs(v.a - 0.65f) < 0.001f && x0 == r.x &&
        y0 == r.y && x1 == r.x + r.w && y1 == r.y + r.h)
      dimmed = true;
  }
  EXPECT_TRUE(dimmed);
}

TEST_F(PawnListTest, CollapsingAndExpandingTakeThePressWithTheirSounds) {
  Pawn* mech = MechWithId(0, Point(1, 1));
  list.SetUnits({mech});
  DrawList();
  const Rect2D b = list.collapseButton.GetRect();
  list.OnMouseMove(b.x + 5, b.y + 5);
  EXPECT_TRUE(list.OnMouseButton(1, 1));
  EXPECT_TRUE(list.collapsed);
  EXPECT_EQ(Heard("/ui/battle/bonus_objective_up"), 1);
  // The expand button is a separate one, so the collapsed list is drawn before that button's
  // rectangle is read.
  DrawList();
  const Rect2D e = list.expandButton.GetRect();
  list.OnMouseMove(e.x + 5, e.y + 5);
  EXPECT_TRUE(list.OnMouseButton(1, 1));
  EXPECT_FALSE(list.collapsed);
  EXPECT_EQ(Heard("/ui/battle/bonus_objective_down"), 1);
}

}  // namespace
