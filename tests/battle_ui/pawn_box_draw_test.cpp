// The unit box's drawing through a recording draw layer: nothing without a unit, the slot layout
// with and without a gap, what a dead mech and an enemy show, the move hint, the slot statuses in
// their order, and the side of a hovered unit's status tooltip.

#include <functional>

#include "battle_ui/pawn_box.h"
#include "battle_ui/unit_box_fixture.h"
#include "board/board_constants.h"

namespace {

// The box works out its layout while it draws, so the tests follow one order: put a unit on the
// board, SetMode, SetPawn, draw, and only then read slotRects, moveHint or the recorded vertices.
// A change to the unit shows after the next draw. DrawBox keeps a frame's draws for tests that
// look for shapes in them, while others open a recorder around a single method. The skill gap in
// the Lua layout, the language and the input mode are global and are put back after use.
class PawnBoxDrawTest : public UnitBoxTest {
 protected:
  // The gap is saved in a Lua global and not in C++, so TearDown restores exactly what the layout
  // held, even nil.
  void SetUp() override {
    UnitBoxTest::SetUp();
    ASSERT_EQ(gActiveLua.RunString("SavedGap = LAYOUT_VALUES.pawn_box_skill_gap"), "");
  }
  void TearDown() override {
    gActiveLua.RunString("LAYOUT_VALUES.pawn_box_skill_gap = SavedGap");
    UnitBoxTest::TearDown();
  }
  // The draws are copied out because the recorder ends with this method.
  void DrawBox() {
    ScopedDrawRecorder recorder;
    box.Draw();
    draws = recorder.draws;
  }
  // A slot that was not laid out holds this position, one above the smallest 32-bit integer. Zero
  // would not do as a mark, since it can be a real position on screen.
  static bool IsSentinel(const Rect2D& r) { return r.x == -2147483647 && r.y == -2147483647; }

  PawnBox box;
  std::vector<RecordedDraw> draws;
};

TEST_F(PawnBoxDrawTest, WithoutAUnitNothingShows) {
  DrawBox();
  EXPECT_EQ(box.portraitRect.w, 128);
  const Point loc = GetImageLoc("mech_box");
  EXPECT_EQ(box.GetOrigin(), loc + Point(0, -128));
  EXPECT_TRUE(draws.empty()) << "no empty frame, no icons, no text";
  // This narrower window switches to the compact layout, where the origin is 5 higher: -128 + 15 -
  // 20 is -133.
  StoreWindowSize(Point(1200, 720));
  StoreRenderSize(Point(1200, 720));
  DrawBox();
  EXPECT_EQ(box.GetOrigin(), loc + Point(0, -128 + 15 - 20)) << "compact";
  EXPECT_TRUE(draws.empty()) << "compact";
}

TEST_F(PawnBoxDrawTest, SlotsFollowEachOtherWithTheGapOrTouchWithout) {
  Pawn* mech = PutMech(Point(3, 3), "PunchMech", {"Ranged_Lobber"});
  box.SetMode(MissionPhase::kPlayerTurn);
  box.SetPawn(mech);
  for (int gap : {2, 0}) {
    ASSERT_EQ(gActiveLua.RunString("LAYOUT_VALUES.pawn_box_skill_gap = " + std::to_string(gap)),
              "");
    DrawBox();
    // The layout's gap counts double on screen. With 2, g is 4, so the first slot starts at 125 +
    // 4 + 40 + 4 = 173 and the second at 173 + 126 + 4 = 303. With 0 they start at 165 and 291.
    const int g = 2 * gap;
    const Rect2D a = box.slotRects[0];
    const Rect2D b = box.slotRects[1];
    EXPECT_EQ(a.x, 125 + g + 40 + g) << "after the portrait and the repair slot";
    EXPECT_EQ(a.y, 21);
    EXPECT_EQ(b.x, a.x + 126 + g);
    EXPECT_EQ(a.w, 126);
    EXPECT_TRUE(IsSentinel(box.slotRects[2])) << "no third weapon";
  }
}

TEST_F(PawnBoxDrawTest, ADeadMechOrAnEnemyShowsNoSlots) {
  Pawn* mech = PutMech(Point(3, 3));
  mech->SetHealth(0);
  box.SetMode(MissionPhase::kPlayerTurn);
  box.SetPawn(mech);
  DrawBox();
  EXPECT_TRUE(box.GetWeapons().empty());
  for (const Rect2D& r : box.slotRects) EXPECT_TRUE(IsSentinel(r)) << "no bar for a dead mech";
  ASSERT_EQ(gActiveLua.RunString("PortraitBug = PawnBase:new({ IsPortrait = true, Image = "
                                 "'scorpion', SkillList = { 'ScorpionAtk1' } })"),
            "");
  Pawn* enemy = PutEnemy(Point(5, 5), "PortraitBug");
  // The same box goes from the dead mech to a living enemy, so the empty slots have to come from
  // the new unit as well.
  box.SetPawn(enemy);
  DrawBox();
  for (const Rect2D& r : box.slotRects) EXPECT_TRUE(IsSentinel(r)) << "no weapon slots";
  EXPECT_EQ(box.GetOrigin(), GetImageLoc("mech_box") + Point(0, -128)) << "with its portrait";
}

TEST_F(PawnBoxDrawTest, AMechThatMovedAndMayStillShootGlowsItsSlots) {
  Pawn* mech = PutMech(Point(3, 3));
  box.SetMode(MissionPhase::kPlayerTurn);
  box.SetPawn(mech);
  DrawBox();
  EXPECT_FALSE(box.moveHint.active);
  mech->SetMoved(true);
  // The hint is decided while drawing, so each change to the mech needs a draw before it can be
  // checked.
  DrawBox();
  EXPECT_TRUE(box.moveHint.active);
  EXPECT_FLOAT_EQ(box.moveHint.duration, 1.5f);
  mech->ArmSkill(1);
  DrawBox();
  EXPECT_FALSE(box.moveHint.active) << "not with a weapon armed";
}

TEST_F(PawnBoxDrawTest, TheSlotStatusPicksLavaAcidWaterIceShotSmokeInThatOrder) {
  struct Row {
    const char* name;
    std::function<void(Board&, Pawn&)> setup;
    const char* text;
    const char* icon;
    bool repairToo;
  };
  // Where two statuses compete, the row sets both, and the expected one is the winner: lava over
  // ice, ice over smoke, shot over smoke. The repair slot shows no status in the two rows that
  // freeze the unit, the lava row included.
  const std::vector<Row> rows = {
      {"nothing", [](Board&, Pawn&) {}, "", "", true},
      {"lava",
       [](Board& b, Pawn& m) {
         // Lava here is a flag on a water tile, so the terrain is set first.
         b.SetTerrain(m.GetSpace(), TERRAIN_WATER);
         b.SetLava(m.GetSpace(), true);
         m.SetFrozen(true);
       },
       "Pawn_Box_Lava", "combat/icons/icon_lava.png", false},
      {"acid water",
       [](Board& b, Pawn& m) {
         b.SetTerrain(m.GetSpace(), TERRAIN_WATER);
         // The acid is put on the unit, not on the tile; together with the water under it this
         // gives the acid water status.
         m.SetAcid(true);
       },
       "Pawn_Box_Acid", "combat/icons/icon_acid_water.png", true},
      {"water", [](Board& b, Pawn& m) { b.SetTerrain(m.GetSpace(), TERRAIN_WATER); },
       "Pawn_Box_Water", "combat/icons/icon_water.png", true},
      {"ice",
       [](Board& b, Pawn& m) {
         m.SetFrozen(true);
         b.SetSmoke(m.GetSpace(), true, true);
       },
       "Pawn_Box_Ice", "combat/icons/icon_frozen.png", false},
      {"shot",
       [](Board& b, Pawn& m) {
         m.SetBonusShift(1);
         b.SetSmoke(m.GetSpace(), true, true);
       },
       "Pawn_Box_Shot", "", true},
      {"smoke", [](Board& b, Pawn& m) { b.SetSmoke(m.GetSpace(), true, true); }, "Pawn_Box_Smoke",
       "combat/icons/icon_smoke.png", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new board for each row, so terrain or smoke from the previous one cannot decide the
    // status.
    board = std::make_unique<Board>();
    board->SetSize(Point(8, 8));
    Pawn* mech = PutMech(Point(3, 3), "TitanMech");
    row.setup(*board, *mech);
    // The old box may still refer to the previous row's mech, so it is replaced before the new
    // unit is set.
    box = PawnBox();
    box.SetPawn(mech);
    const SlotStatus status = box.GetTerrainStatus(0);
    EXPECT_EQ(status.text, row.text);
    EXPECT_EQ(status.icon, row.icon);
    const SlotStatus repair = box.GetTerrainStatus(PawnBox::kRepair);
    EXPECT_EQ(repair.text, row.repairToo ? row.text : "") << "the repair of a frozen unit";
    board->RemovePawn(mech);
  }
}

TEST_F(PawnBoxDrawTest, AUnitHoveredWhereYIsBelowXGetsItsTooltipOnTheLeft) {
  Pawn* mech = PutMech(Point(1, 1));
  Pawn* left = PutMech(Point(5, 2));
  Pawn* right = PutMech(Point(2, 5));
  box.SetMode(MissionPhase::kPlayerTurn);
  box.SetPawn(mech);
  ScopedDrawRecorder recorder;
  // The unit at (5, 2) has y below x and gets its tooltip on the left, more than 390 before the
  // anchor at 700. The one at (2, 5) gets it on the right.
  box.DrawHoveredUnitPanel(left, Point(700, 400));
  const int leftX = box.GetStatusPanel().GetTooltipRect().x;
  box.DrawHoveredUnitPanel(right, Point(700, 400));
  const int rightX = box.GetStatusPanel().GetTooltipRect().x;
  EXPECT_LT(leftX, 700 - 390);
  EXPECT_GT(rightX, 700);
  // The status panel is only lent to the hovered unit, and drawing must hand it back to the
  // selected one.
  EXPECT_EQ(box.GetStatusPanel().GetPawn(), mech) << "the box's own unit again";
}

TEST_F(PawnBoxDrawTest, ThePilotsNamePlateGrowsUpwardForNonLatinScripts) {
  Pawn* mech = PutMech(Point(3, 3));
  mech->SetPilot(std::make_shared<Pilot>("Pilot_Soldier"));
  box.SetMode(MissionPhase::kPlayerTurn);
  box.SetPawn(mech);
  struct Case {
    int language;
    int d;
    int e;
  };
  // The bottom edge stays put while the top rises. Language 1 has its top at 106 and a height of
  // 18, language 10 has 104 and 20, and language 17 has 98 and 26; each ends at 124.
  for (const Case& c : {Case{1, 0, 0}, Case{10, -2, 2}, Case{17, -8, 8}}) {
    SetLanguageIndex(c.language);
    ScopedDrawRecorder recorder;
    box.DrawNamePlate(Rect2D(0, 0, 128, 128), 2, true);
    // The plate: the stretched draw whose top is 22 - d above the portrait's bottom.
    bool found = false;
    for (const RecordedDraw& d : recorder.draws) {
      if (d.textured.empty()) continue;
      float y0 = 1e9f, y1 = -1e9f, x0 = 1e9f;
      for (const TexturedVertex& v : d.textured) {
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
        x0 = std::min(x0, v.x);
      }
      // Exact comparison of floats works here because small whole numbers are stored exactly.
      if (x0 == 3 && y0 == 128 - 22 + c.d && y1 - y0 == 18 + c.e) found = true;
    }
    EXPECT_TRUE(found) << "language " << c.language;
  }
  SetLanguageIndex(1);
}

TEST_F(PawnBoxDrawTest, SuppressedTooltipsHideWeaponTooltipsButNotTheStatusTooltip) {
  Pawn* mech = PutMech(Point(3, 3));
  box.SetMode(MissionPhase::kPlayerTurn);
  box.SetPawn(mech);
  DrawBox();
  const Rect2D slot = box.slotRects[0];
  // A point just inside the first slot brings up the weapon tooltip, while the external hover
  // below brings up the status tooltip without the pointer being over it.
  box.pointer = Point(slot.x + 5, slot.y + 5);
  box.GetStatusPanel().SetExternalHover(true);
  auto drawn = [&] {
    ScopedDrawRecorder recorder;
    box.DrawTooltips();
    return recorder.draws.size();
  };
  // The tooltips are told apart by the number of draws alone: both, then the status one, then
  // neither, and each step must submit fewer.
  const size_t both = drawn();
  box.SetTooltipsSuppressed(true);
  const size_t statusOnly = drawn();
  EXPECT_LT(statusOnly, both) << "the weapon tooltip went";
  box.GetStatusPanel().SetExternalHover(false);
  box.pointer = Point(-50, -50);
  EXPECT_GT(statusOnly, drawn()) << "the status tooltip stayed";
}

TEST_F(PawnBoxDrawTest, GamepadInputHidesTheNumberBadges) {
  Pawn* mech = PutMech(Point(3, 3), "PunchMech", {"Ranged_Lobber"});
  box.SetMode(MissionPhase::kPlayerTurn);
  box.SetPawn(mech);
  // The badges: 18 x 18 squares at the slots' bottom-right corners (repair, 1 and 2).
  auto badges = [&] {
    DrawBox();
    int n = 0;
    for (const RecordedDraw& d : draws) {
      if (d.colored.empty()) continue;
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (const ColoredVertex& v : d.colored) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
      }
      // Badges are recognised by size alone, so another coloured square of 18 would count too.
      // That is why the mouse check asks for at least three.
      if (x1 - x0 == 18 && y1 - y0 == 18) ++n;
    }
    return n;
  };
  EXPECT_GE(badges(), 3);
  SetGamepadMode();
  EXPECT_EQ(badges(), 0);
  SetMouseMode();
}

TEST_F(PawnBoxDrawTest, HoveringAnEnemysStatusOutlinesItsPortraitAndShowsItsWeapon) {
  ASSERT_EQ(gActiveLua.RunString("PortraitBug = PawnBase:new({ IsPortrait = true, Image = "
                                 "'scorpion', SkillList = { 'ScorpionAtk1' } })"),
            "");
  Pawn* enemy = PutEnemy(Point(5, 5), "PortraitBug");
  box.SetMode(MissionPhase::kPlayerTurn);
  box.SetPawn(enemy);
  DrawBox();
  const Rect2D area = box.GetStatusPanel().GetArea();
  // The area is known only after the draw above, and the point lies just inside it.
  box.MouseMove(area.x + 5, area.y + 5);
  ASSERT_TRUE(box.GetStatusPanel().IsHovered());
  // Returns the number of outline draws in the glow colour that span the portrait's full width,
  // and passes the total number of draws out through count.
  auto glowOutlines = [&](size_t* count) {
    ScopedDrawRecorder recorder;
    box.DrawTooltips();
    *count = recorder.draws.size();
    int n = 0;
    const Point o = box.GetOrigin();
    for (const RecordedDraw& d : recorder.draws) {
      if (d.colored.empty()) continue;
      const ColoredVertex& v = d.colored[0];
      // Judged by the first vertex, with red and green within one step of 217 and 199; blue is not
      // compared.
      if (std::abs(v.r * 255 - 217) > 1 || std::abs(v.g * 255 - 199) > 1) continue;
      float x0 = 1e9f, x1 = -1e9f;
      for (const ColoredVertex& c : d.colored) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
      }
      if (x0 == o.x && x1 == o.x + 128) ++n;
    }
    return n;
  };
  size_t withEnemy = 0;
  EXPECT_GT(glowOutlines(&withEnemy), 0) << "the portrait is outlined";
  // The same hover over a unit without a weapon to show draws only the status tooltip.
  Pawn* mech = PutMech(Point(2, 2));
  mech->ClearSkills();
  box.SetPawn(mech);
  // Hover is forced here, as the pointer was placed for the enemy's panel and this unit's may lie
  // elsewhere.
  box.GetStatusPanel().SetExternalHover(true);
  size_t statusOnly = 0;
  glowOutlines(&statusOnly);
  EXPECT_GT(withEnemy, statusOnly) << "the weapon's tooltip beside the status tooltip";
}

}  // namespace
