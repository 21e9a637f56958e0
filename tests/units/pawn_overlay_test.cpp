// The marks over a unit: the previewed damage it collects, and what DrawOverlay draws, seen
// through the draw recorder (every picture the overlay may draw has a texture of its own, and
// the popup fonts are hand-made so that printed characters can be read back).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/languages.h"
#include "board/board_constants.h"
#include "board/placed_draws.h"
#include "render/gl_stacks.h"
#include "render/resource_control.h"
#include "text/font_control.h"
#include "text/synthetic_font.h"
#include "text/text_layout.h"
#include "units/unit_fixture.h"

namespace {

// ---- Previewed damage ---------------------------------------------------------------------------

class PawnPreview : public UnitTest {};

// Each row gets a new enemy, which takes the row's marks in order. The order counts: under a
// shield the first mark of 2 is absorbed and sets the shield flag, while the second goes through
// in full.
TEST_F(PawnPreview, MarkDamagePreviewTable) {
  struct Mark {
    int amount;
    int kind;
    bool doubled;
  };
  struct Case {
    const char* name;
    const char* type;
    bool shield, acid, armor, thick, forceAmp;
    std::vector<Mark> marks;
    int damage, base;
    bool shieldHit;
  };
  // A mark of 2 becomes 4 with acid or on a doubled tile, 1 with armor, and stays 2 when acid
  // meets Thick. Armor on a doubled tile still gives 4, not 3 or 2. Two bumps of 1 under force amp
  // add up to 4 but leave the base at 0. A mark of 1000 passes the shield whole, and a mark of 0
  // does not even count as a shield hit.
  const Case cases[] = {
      {"first hit on a shield",
       "Scorpion1",
       true,
       false,
       false,
       false,
       false,
       {{2, 0, false}},
       0,
       0,
       true},
      {"second hit on a shield",
       "Scorpion1",
       true,
       false,
       false,
       false,
       false,
       {{2, 0, false}, {2, 0, false}},
       2,
       2,
       true},
      {"1000 on a shield",
       "Scorpion1",
       true,
       false,
       false,
       false,
       false,
       {{1000, 0, false}},
       1000,
       1000,
       false},
      {"two bumps with force amp",
       "Scorpion1",
       false,
       false,
       false,
       false,
       true,
       {{1, 1, false}, {1, 1, false}},
       4,
       0,
       false},
      {"acid doubles", "Scorpion1", false, true, false, false, false, {{2, 0, false}}, 4, 4, false},
      {"doubled tile", "Scorpion1", false, false, false, false, false, {{2, 0, true}}, 4, 4, false},
      {"acid with Thick",
       "Scorpion1",
       false,
       true,
       false,
       true,
       false,
       {{2, 0, false}},
       2,
       2,
       false},
      {"armor takes one less",
       "Scorpion1",
       false,
       false,
       true,
       false,
       false,
       {{2, 0, false}},
       1,
       1,
       false},
      {"armor on a doubled tile",
       "Scorpion1",
       false,
       false,
       true,
       false,
       false,
       {{2, 0, true}},
       4,
       4,
       false},
      {"amount 0", "Scorpion1", true, true, false, false, false, {{0, 0, false}}, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set for every row, with an empty list when unused, so that force amp from one row does not
    // reach the next.
    SetPassives(c.forceAmp ? std::vector<std::string>{"Passive_ForceAmp"}
                           : std::vector<std::string>{});
    Pawn* p = Make(c.type, TEAM_ENEMY, 5);
    p->state.bForceField = c.shield;
    p->state.bAcid = c.acid;
    if (c.armor) p->iMutation = LEADER_ARMOR;
    if (c.thick) Seat(p, "Thick");
    for (const Mark& m : c.marks) p->MarkDamagePreview(m.amount, m.kind, m.doubled);
    EXPECT_EQ(p->previewDamage, c.damage);
    EXPECT_EQ(p->previewBaseDamage, c.base);
    EXPECT_EQ(p->previewShieldHit, c.shieldHit);
    // An absorbed hit leaves the preview unshown although previewShieldHit is set. The bar holds
    // the damage negated.
    EXPECT_EQ(p->previewShown, c.damage != 0);
    EXPECT_EQ(p->state.health.GetPreview(), -c.damage);
  }
}

// Marks add up on the unit, so a total that outlived Update would be counted into the next frame's
// marks.
TEST_F(PawnPreview, TheFrameUpdateClearsTheBarPreview) {
  Pawn* p = Make("Scorpion1", TEAM_ENEMY, 5);
  p->MarkDamagePreview(2, 0, false);
  ASSERT_EQ(p->state.health.GetPreview(), -2);
  p->Update();
  EXPECT_EQ(p->state.health.GetPreview(), 0);
  EXPECT_EQ(p->previewDamage, 0);
}

// ---- Marks over the unit ------------------------------------------------------------------------

const char* const kPictures[] = {"combat/deployment_x.png",
                                 "combat/deployment_swap.png",
                                 "combat/deployment_arrow.png",
                                 "combat/turn_icon_1.png",
                                 "combat/turn_icon_2.png",
                                 "combat/icons/icon_boss_glow.png",
                                 "combat/icons/icon_purple_glow.png",
                                 "combat/icons/icon_armor_glow.png",
                                 "combat/icons/icon_burning_glow.png",
                                 "combat/status.png",
                                 "units/mech_punch_ns.png",
                                 "units/scorpion.png"};

// The ids of the two popup fonts lie apart from the picture ids, which start at 9100, so popup
// text has no name in the recorder and comes back as "?".
constexpr unsigned kNumberTexture = 71;
constexpr unsigned kXpTexture = 72;

// Puts units on a real board and reads their overlay in two ways: pictures by name through names_,
// and coloured shapes such as the health bar through the count in coloured_. Events has to run
// before Overlay, because it supplies the frame before the one drawn.
class PawnOverlay : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    unsigned id = 9100;
    for (const char* name : kPictures) {
      gResourceControl.AddImage(std::string("img/") + name, id, 20, 20);
      names_[id++] = name;
    }
    ClearAnimDefCache();
    // The font table is global, so it is copied before two entries are replaced, and TearDown puts
    // it back.
    savedFonts_ = g_FontControl.fonts;
    g_FontControl.fonts[10] = MakeSyntheticFont(10.0f, 5.0f, 12.0f, kNumberTexture);
    g_FontControl.fonts[5] = MakeSyntheticFont(6.0f, 3.0f, 8.0f, kXpTexture);
    // Layouts cached under other fonts would place the wrong glyphs, so the cache is cleared at
    // each change of fonts, here and in TearDown.
    ClearTextLayoutCache();
    board_ = std::make_unique<Board>();
    board_->SetSize(Point(8, 8));
    // The reset keeps the step independent of earlier tests. The step has to be above zero, or the
    // popup's tracker could not advance during an overlay.
    FrameTimer::Reset();
    FrameTimer::UpdateAt(1000.0, 1000.0);  // a frame step of 1/32 s
  }
  void TearDown() override {
    g_FontControl.fonts = savedFonts_;
    ClearTextLayoutCache();
    board_.reset();
    FrameTimer::Reset();
    UnitTest::TearDown();
  }

  // The overlay of the unit on its tile; the stacks are left as they were found.
  std::vector<Seen> Overlay(Pawn* unit, bool ghost = false) {
    // The recorder must be alive while DrawOverlay runs. The stack checks are EXPECTs because a
    // gtest ASSERT cannot be used in a function that returns a value.
    PlacedRecorder rec;
    const int matrices = GL_GetMatrixStack().Count();
    const int tints = GL_GetTintDepth();
    unit->DrawOverlay(ghost, unit->GetSpace());
    EXPECT_EQ(GL_GetMatrixStack().Count(), matrices);
    EXPECT_EQ(GL_GetTintDepth(), tints);
    // Counted anew on each call, so a test has to read coloured_ before it calls Overlay again.
    coloured_ = 0;
    for (const RecordedDraw& d : rec.draws)
      if (!d.colored.empty()) ++coloured_;
    return rec.Named(names_);
  }

  Pawn* Place(Pawn* p, Point at) {
    board_->AddPawn(p, at);
    return p;
  }

  // A mech with a weapon, so that it can be active.
  Pawn* Armed() {
    Pawn* p = Mech();
    p->AddWeapon("Prime_Punchmech");
    return p;
  }

  // A previous frame in which these game events happened.
  static void Events(const std::vector<int>& ids) {
    // Reset drops what an earlier row left, and EndFrame turns the added events into those of the
    // previous frame. An empty list gives a frame in which nothing happened.
    GameEventLog::Reset();
    for (int id : ids) GameEventLog::AddEvent(id, 0);
    GameEventLog::EndFrame();
  }

  std::unique_ptr<Board> board_;
  std::map<unsigned, std::string> names_;
  decltype(FontControl::fonts) savedFonts_;
  int coloured_ = 0;
};

int Count(const std::vector<Seen>& seen, const std::string& image) {
  return static_cast<int>(Only(seen, image).size());
}

TEST_F(PawnOverlay, LeavingUnitShowsOnlyItsExperiencePopups) {
  for (int state : {2, 3, 4}) {
    SCOPED_TRACE(state);
    Pawn* enemy = Place(Make("Scorpion1", TEAM_ENEMY, 2), Point(1, state));
    // Selection asks for a bar and the alert for a box, so their absence below is due to the death
    // state and not to a lack of requests.
    enemy->SetSelected(true);
    enemy->alert.SetAlert("Alert_Level", Point(0, 0), false);
    enemy->xpPopups.emplace_back(3);
    enemy->deathState = state;
    enemy->deathTracker.Stop(false);
    const auto seen = Overlay(enemy);
    EXPECT_EQ(coloured_, 0) << "no health bar";
    for (const Seen& s : seen) EXPECT_EQ(s.image, "?") << "only popup text";
    EXPECT_FALSE(seen.empty()) << "the popup is printed";
    ASSERT_EQ(enemy->xpPopups.size(), 1u);
    // Nothing but the drawing touches the popup here, so DrawOverlay itself moves it on. One step
    // of 1/32 s does not end it.
    EXPECT_GT(enemy->xpPopups[0].tracker.time, 0.0f) << "the popup advances";
  }
}

// The same unit is drawn live and then as a ghost with nothing changed in between, so the
// differences come from the ghost flag. The tile mark stays but fades from 1.0 to 0.6.
TEST_F(PawnOverlay, GhostShowsNoBarAlertOrTurnIconsAndFadedTileMarks) {
  Pawn* mech = Place(Armed(), Point(3, 3));
  mech->SetSelected(true);
  mech->SetActive(true);
  // An alert that does not outlive the bar: a ghost neither draws it nor stops it.
  mech->alert.SetAlert("Alert_Fire", Point(0, 0), false);
  // The emergence under the mech brings up the status picture, and event 5 lets the turn icon
  // appear.
  board_->emergePoints.push_back(Point(3, 3));
  Events({5});

  const auto live = Overlay(mech);
  EXPECT_GT(coloured_, 0) << "the selected unit shows its bar";
  EXPECT_EQ(Count(live, "combat/turn_icon_1.png"), 1);
  const auto blocking = Only(live, "combat/status.png");
  ASSERT_EQ(blocking.size(), 1u);
  EXPECT_FLOAT_EQ(blocking[0].a, 1.0f);

  const auto ghost = Overlay(mech, true);
  EXPECT_EQ(coloured_, 0) << "no health bar, no alert box";
  EXPECT_EQ(Count(ghost, "combat/turn_icon_1.png"), 0);
  const auto faded = Only(ghost, "combat/status.png");
  ASSERT_EQ(faded.size(), 1u);
  EXPECT_FLOAT_EQ(faded[0].a, 0.6f);
  EXPECT_EQ(mech->alert.GetText(), "Alert_Fire") << "a ghost does not stop the alert";
}

// Reads the printed characters back from the glyph quads, which needs the raw vertices, so it
// records the draws itself instead of calling Overlay.
TEST_F(PawnOverlay, ExperiencePopupOfZeroReadsMinusZero) {
  Pawn* enemy = Place(Make("Scorpion1", TEAM_ENEMY, 2), Point(2, 2));
  for (int amount : {0, 3, -2}) {
    SCOPED_TRACE(amount);
    enemy->xpPopups.clear();
    enemy->xpPopups.emplace_back(amount);
    PlacedRecorder rec;
    enemy->DrawOverlay(false, enemy->GetSpace());
    std::string number;
    std::string xp;
    for (const RecordedDraw& d : rec.draws) {
      if (d.texture != kNumberTexture && d.texture != kXpTexture) continue;
      std::string text;
      for (size_t g = 0; g + 5 < d.textured.size(); g += 6) {
        // The second of a glyph's six vertices holds the low corner of its cell. A cell is 1/16 of
        // the page and the first one is character 32. For "X", s = 0.5 and t = 0.1875 give column
        // 8 and row 3, so index 56 and character 88.
        const TexturedVertex& v = d.textured[g + 1];
        // Texel cells of 4 on a 64-texel page: 16 glyphs to a row.
        const int index =
            static_cast<int>(v.t * 16.0f + 0.5f) * 16 + static_cast<int>(v.s * 16.0f + 0.5f);
        text += static_cast<char>(index + 32);
      }
      (d.texture == kNumberTexture ? number : xp) = text;  // the last pass, the text itself
    }
    const std::string expected = amount == 0  ? "-0"
                                 : amount > 0 ? "+" + std::to_string(amount)
                                              : std::to_string(amount);
    EXPECT_EQ(number, expected);
    EXPECT_EQ(xp, "XP");
  }
}

TEST_F(PawnOverlay, TurnIconsNeedAnActivePlayerUnitInThePlayersTurn) {
  struct Case {
    const char* name;
    int team;
    bool neutral;
    bool active;
    std::vector<int> events;
    int icons;
  };
  // The first row shows the icon, and each later row changes one thing about it. Event 5 has to be
  // in the previous frame, and event 1 after it takes the icon away again.
  const Case cases[] = {
      {"player unit after event 5", TEAM_PLAYER, false, true, {5}, 1},
      {"the turn ended", TEAM_PLAYER, false, true, {5, 1}, 0},
      {"not the player's turn", TEAM_PLAYER, false, true, {}, 0},
      {"inactive", TEAM_PLAYER, false, false, {5}, 0},
      {"neutral", TEAM_PLAYER, true, true, {5}, 0},
      {"enemy", TEAM_ENEMY, false, true, {5}, 0},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pawn* unit = Place(Armed(), Point(row++, 0));
    unit->SetTeam(c.team);
    unit->SetNeutral(c.neutral);
    unit->SetActive(c.active);
    unit->moveSpeed = 0;
    Events(c.events);
    EXPECT_EQ(Count(Overlay(unit), "combat/turn_icon_1.png"), c.icons);
  }
}

TEST_F(PawnOverlay, TierIconMovesAfterAStatusIcon) {
  Pawn* boss = Place(Make("Scorpion1", TEAM_ENEMY, 3), Point(4, 4));
  // Tier and Burns are set on the script type, not on this unit, and take effect although the unit
  // is already made.
  ASSERT_EQ(gActiveLua.RunString("Scorpion1.Tier = 2"), "");
  boss->SetSelected(true);
  const auto plain = Only(Overlay(boss), "combat/icons/icon_boss_glow.png");
  ASSERT_EQ(gActiveLua.RunString("Scorpion1.Burns = true"), "");
  const auto seen = Overlay(boss);
  // The shared type is restored before the pictures are checked, because a failed ASSERT leaves
  // the test at once and would hand the changed type on.
  ASSERT_EQ(gActiveLua.RunString("Scorpion1.Tier = nil Scorpion1.Burns = nil"), "");
  EXPECT_EQ(Count(seen, "combat/icons/icon_burning_glow.png"), 1);
  const auto shifted = Only(seen, "combat/icons/icon_boss_glow.png");
  ASSERT_EQ(plain.size(), 1u);
  ASSERT_EQ(shifted.size(), 1u);
  EXPECT_FLOAT_EQ(shifted[0].x - plain[0].x, 7.0f);
  EXPECT_FLOAT_EQ(shifted[0].y - plain[0].y, 7.0f);
}

// Live, mode 3 draws the cross; as a ghost it falls back to the yellow arrow that mode 1 uses, at
// alpha 0.55. One mech serves all rows, so each overlay must replace the picture and colour of the
// one before.
TEST_F(PawnOverlay, DeploymentMarksTakeTheModesPictureAndColour) {
  struct Case {
    int mode;
    bool ghost;
    const char* picture;
    float alpha;
  };
  const Case cases[] = {{3, false, "combat/deployment_x.png", 1.0f},
                        {3, true, "combat/deployment_arrow.png", 0.55f},
                        {4, false, "combat/deployment_swap.png", 1.0f},
                        {1, false, "combat/deployment_arrow.png", 1.0f}};
  Pawn* mech = Place(Mech(), Point(5, 5));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    mech->SetHighlightMode(c.mode);
    const auto seen = Overlay(mech, c.ghost);
    const auto mark = Only(seen, c.picture);
    ASSERT_EQ(mark.size(), 1u);
    EXPECT_FLOAT_EQ(mark[0].a, c.alpha);
    EXPECT_EQ(Count(seen, "units/mech_punch_ns.png"), 1) << "the small unit";
    // Mode 3 expects different colours live and as a ghost, so the colour has to be settled while
    // drawing: SetHighlightMode is not told about the ghost.
    const GL_Color expected = c.mode == 3 && !c.ghost ? GL_Color(255, 155, 141, 1) : COLOR_YELLOW;
    EXPECT_TRUE(IsSameColor(mech->highlightColor, expected));
  }
}

// Selection or the board's flag brings up the bar. Being a ghost or standing in water overrules
// selection, and flying cancels the effect of water.
TEST_F(PawnOverlay, HealthBarRules) {
  struct Case {
    const char* name;
    bool selected;
    bool water;
    bool flying;
    bool showAll;
    bool ghost;
    bool bar;
  };
  const Case cases[] = {
      {"selected", true, false, false, false, false, true},
      {"nothing asks", false, false, false, false, false, false},
      {"the board shows all", false, false, false, true, false, true},
      {"ghost", true, false, false, false, true, false},
      {"in water", true, true, false, false, false, false},
      {"flying over water", true, true, true, false, false, true},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Point at(row++, 6);
    if (c.water) board_->GetSpace(at).state.terrain = TERRAIN_WATER;
    Pawn* unit = Place(Make("Scorpion1", TEAM_ENEMY, 2), at);
    unit->flying = c.flying;
    unit->SetSelected(c.selected);
    // This flag belongs to the board, which the rows share, so it is written for each row and
    // cannot leak into the next.
    board_->showAllHealth = c.showAll;
    Overlay(unit, c.ghost);
    EXPECT_EQ(coloured_ > 0, c.bar);
  }
}

}  // namespace
