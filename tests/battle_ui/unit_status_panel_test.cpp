// The unit status panel: its hover area, the highlight sound, and where its tooltip goes: the
// columns on a short screen and the clamps at the screen's edges.

#include "battle_ui/unit_status_panel.h"

#include <algorithm>

#include "battle_ui/unit_box_fixture.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "render/texture.h"

namespace {

class StatusPanelTest : public UnitBoxTest {
 protected:
  void SetUp() override {
    UnitBoxTest::SetUp();
    // Every status explains itself with a description of n words of 6 characters, which the
    // hand-made font wraps at 240 into 4 words a line.
    Lua("SavedGetText, SavedGetStatusTooltip = GetText, GetStatusTooltip");
    Lua("function GetStatusTooltip(key) return { key .. '_T', key .. '_D' } end");
    SetDescriptionLength(4);
  }
  void TearDown() override {
    Lua("GetText, GetStatusTooltip = SavedGetText, SavedGetStatusTooltip");
    UnitBoxTest::TearDown();
  }
  static void Lua(const std::string& code) { ASSERT_EQ(gActiveLua.RunString(code), "") << code; }
  static void SetDescriptionLength(int n) {
    Lua("GetText = function(key, ...) if string.sub(key, -2) == '_D' "
        "then return string.rep('xxxxx ', " +
        std::to_string(n) + ") end return key end");
  }

  UnitStatusPanel panel;
};

// The header holds the icons in both layouts: the area is the header, whatever the entries; the
// compact layout's rises 50 over it.
TEST_F(StatusPanelTest, TheHoverAreaIsTheHeaderRaisedInTheCompactLayout) {
  struct Case {
    bool compact;
    int entries;
    Rect2D area;
  };
  for (const Case& c : {Case{false, 0, {10, 20, 100, 25}}, Case{false, 3, {10, 20, 100, 25}},
                        Case{true, 3, {10, -30, 100, 75}}}) {
    panel.SetCompact(c.compact);
    panel.SetEntries(std::vector<std::string>(c.entries, "fire"));
    panel.SetArea(Rect2D(10, 20, 100, 25));
    const Rect2D a = panel.GetArea();
    EXPECT_EQ(std::vector<int>({a.x, a.y, a.w, a.h}),
              std::vector<int>({c.area.x, c.area.y, c.area.w, c.area.h}))
        << c.compact << " " << c.entries;
  }
}

TEST_F(StatusPanelTest, EnteringTheAreaPlaysTheHighlightOnce) {
  panel.SetArea(Rect2D(10, 20, 100, 25));
  panel.OnMouseMove(10, 30);  // the edge is outside
  EXPECT_FALSE(panel.IsHovered());
  panel.OnMouseMove(11, 30);
  panel.OnMouseMove(12, 30);
  EXPECT_TRUE(panel.IsHovered());
  EXPECT_EQ(Heard(UnitStatusPanel::kHighlightSound), 1);
  panel.OnMouseMove(500, 30);
  panel.OnMouseMove(12, 30);
  EXPECT_EQ(Heard(UnitStatusPanel::kHighlightSound), 2);
  panel.SetExternalHover(true);
  panel.OnMouseMove(500, 30);
  EXPECT_TRUE(panel.IsHovered()) << "hovered on the owner's behalf";
}

TEST_F(StatusPanelTest, ManyStatusesOnAShortScreenSplitIntoColumns) {
  Pawn* mech = PutMech(Point(3, 3));
  panel.SetPawn(mech);
  SetDescriptionLength(16);  // four lines each
  panel.SetEntries(std::vector<std::string>(9, "fire"));
  panel.SetPosition(Point(100, 500));
  panel.LayoutTooltip(false, 1);
  const int columns = static_cast<int>(panel.GetColumnBreaks().size()) + 1;
  EXPECT_GE(columns, 2);
  const int imageWidth = std::max(mech->GetImageSize().x, 30);
  EXPECT_EQ(panel.GetTooltipRect().w, 260 * columns + 2 * imageWidth - 60);
  EXPECT_LE(panel.GetTooltipRect().y + panel.GetTooltipRect().h, ScreenSizeY());

  // Few entries fit one column.
  panel.SetEntries(std::vector<std::string>(2, "fire"));
  panel.LayoutTooltip(false, 1);
  EXPECT_TRUE(panel.GetColumnBreaks().empty());
}

TEST(StatusColumns, TheSplittingWithFewerBreaksWinsAndTheBalancedOneOnATie) {
  struct Case {
    std::vector<int> heights;
    std::vector<int> breaks;
    int tallest;
  };
  // Header 140 on a 720 screen: the limits are 530 and a balanced one below it.
  for (const Case& c : {Case{{10, 40}, {}, 80 + 110},       // one column fits
                        Case{{10, 10, 300}, {}, 530},       // the plain limit: no break
                        Case{{200, 40, 100}, {1}, 280}}) {  // a tie: the balanced one
    const StatusColumns got = ChooseStatusColumns(c.heights, 140, 720);
    EXPECT_EQ(got.breaks, c.breaks) << c.heights.size() << " entries";
    EXPECT_EQ(got.tallest, c.tallest);
  }
}

TEST_F(StatusPanelTest, TheSplittingWithFewerColumnsWins) {
  // Three entries of 1 line and one of 25 lines: limit A balances into more columns than the
  // plain screen limit B needs, so B's single break wins.
  Pawn* mech = PutMech(Point(3, 3));
  panel.SetPawn(mech);
  Lua("GetText = function(key) if key == 'tall_D' then return string.rep('xxxxx ', 160) end "
      "if string.sub(key, -2) == '_D' then return 'x' end return key end");
  panel.SetEntries({"a", "b", "c", "tall"});
  panel.SetPosition(Point(100, 500));
  panel.LayoutTooltip(false, 1);
  EXPECT_EQ(panel.GetColumnBreaks(), std::vector<int>{3});
}

TEST_F(StatusPanelTest, TheTooltipStaysOnScreenAndAwayFromTheRightForEnemies) {
  Pawn* mech = PutMech(Point(3, 3));
  Pawn* enemy = PutEnemy(Point(5, 5));
  panel.SetEntries({"fire"});
  struct Case {
    Pawn* unit;
    Point position;
    bool force;
    int side;
    int x;  // -1: only checked against the limits
  };
  const int w = 260;  // one column, before the image widening
  for (const Case& c : {Case{mech, Point(-400, 300), false, 1, 10},
                        Case{mech, Point(5000, 300), false, 1, 1280 - w - 25},
                        Case{enemy, Point(5000, 300), false, 1, 1280 - w - 25 - 450},
                        Case{mech, Point(600, 300), true, 3, 620 + 30 - w - 390},
                        Case{mech, Point(600, 300), true, 1, 620 + 30}}) {
    panel.SetPawn(c.unit);
    panel.SetPosition(c.position);
    panel.LayoutTooltip(c.force, c.side);
    EXPECT_EQ(panel.GetTooltipRect().x, c.x) << c.position.x << " side " << c.side;
  }
}

}  // namespace

namespace {

TEST_F(StatusPanelTest, AFailingScriptIsReportedWithItsLineAndGivesNoTexts) {
  scriptErrors.Expect();
  Lua("function GetStatusTooltip(key)\n  error('no tooltip for ' .. key)\nend");
  gActiveLua.ClearError();
  testing::internal::CaptureStdout();
  EXPECT_EQ(GetStatusTooltipKeys("fire"), std::make_pair(std::string(), std::string()));
  const std::string log = testing::internal::GetCapturedStdout();
  const std::string error = "Something went wrong in function GetStatusTooltip";
  EXPECT_EQ(gActiveLua.GetError(), error);
  EXPECT_EQ(log.rfind(error + "\n", 0), 0u) << log;
  EXPECT_NE(log.find("]:2: no tooltip for fire"), std::string::npos) << log;
  gActiveLua.ClearError();
}

TEST_F(StatusPanelTest, AShortScriptAnswerLeavesTheMissingTextsEmpty) {
  Lua("function GetStatusTooltip(key) if key == 'one' then return { 'Only_Title' } end "
      "return {} end");
  EXPECT_EQ(GetStatusTooltipKeys("one"), std::make_pair(std::string("Only_Title"), std::string()));
  EXPECT_EQ(GetStatusTooltipKeys("none"), std::make_pair(std::string(), std::string()));
  Pawn* mech = PutMech(Point(3, 3));
  panel.SetPawn(mech);
  panel.SetEntries({"one", "none"});
  panel.SetPosition(Point(100, 500));
  ScopedDrawRecorder recorder;
  panel.DrawTooltip(true, 1);  // no reading past the answers
  EXPECT_FALSE(recorder.draws.empty());
}

}  // namespace

namespace {

// Each status of the tooltip shows its icon doubled, over its outline in the light blue, as the
// icon row does at its own size.
TEST_F(StatusPanelTest, TheTooltipDrawsEachIconDoubledOverItsOutline) {
  ImageData* icon = gResourceControl.AddImage("img/combat/icons/icon_testmark.png", 9300, 20, 16);
  icon->outlineTexture = new Texture{9800, 20, 16};
  Pawn* mech = PutMech(Point(3, 3));
  panel.SetPawn(mech);
  panel.SetEntries({"testmark"});
  panel.SetPosition(Point(100, 500));
  panel.SetExternalHover(true);
  ScopedDrawRecorder recorder;
  panel.DrawTooltip(false, 1);
  std::vector<const RecordedDraw*> outline, picture;
  for (const RecordedDraw& d : recorder.draws) {
    if (d.texture == 9800) outline.push_back(&d);
    if (d.texture == 9300) picture.push_back(&d);
  }
  auto width = [](const RecordedDraw& d) {
    float x0 = 1e9f, x1 = -1e9f;
    for (const TexturedVertex& v : d.textured) {
      x0 = std::min(x0, v.x);
      x1 = std::max(x1, v.x);
    }
    return x1 - x0;
  };
  ASSERT_EQ(picture.size(), 1u);
  EXPECT_FLOAT_EQ(width(*picture[0]), 40.0f) << "the icon at twice its size";
  ASSERT_EQ(outline.size(), 1u) << "the icon's outline under it";
  EXPECT_FLOAT_EQ(width(*outline[0]), 40.0f);
  const TexturedVertex& v = outline[0]->textured[0];
  EXPECT_NEAR(v.r * 255, 73, 1);
  EXPECT_NEAR(v.g * 255, 92, 1);
  EXPECT_NEAR(v.b * 255, 121, 1);
  EXPECT_LT(outline[0] - recorder.draws.data(), picture[0] - recorder.draws.data())
      << "the outline first";
}

}  // namespace
