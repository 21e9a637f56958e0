// The tile panel: nothing drawn off the board, the height of two entries, the emerge warning's
// pulse, a tile without a picture, and the toggle animation.

#include "battle_ui/space_info.h"

#include "app/frame_timer.h"
#include "battle_ui/unit_box_fixture.h"
#include "board/board_constants.h"
#include "board/board_space.h"

namespace {

class SpaceInfoTest : public UnitBoxTest {
 protected:
  static constexpr unsigned kGlyphTexture = 7;
  void DrawAt(Point tile) {
    ScopedDrawRecorder recorder;
    info.Draw(tile, *board);
  }
  SpaceInfo info;
};

// Off the board nothing is drawn and nothing takes the pointer; the rectangle the panel grows
// from when it is toggled sits in from the box's left edge.
TEST_F(SpaceInfoTest, OffTheBoardNoPanelIsDrawnAndItsRectangleSitsInFromTheBoxsLeftEdge) {
  const Rect2D box = info.infoBox.GetRect();
  StoreWindowSize(Point(1280, 720));
  StoreRenderSize(Point(1280, 720));
  {
    ScopedDrawRecorder recorder;
    info.Draw(Point(-1, -1), *board);
    EXPECT_TRUE(recorder.draws.empty());
  }
  EXPECT_EQ(info.GetRect().w, 0);
  EXPECT_EQ(info.panelRect.x, box.x + 100);
  EXPECT_EQ(info.panelRect.w, box.w - 100);
  StoreWindowSize(Point(1200, 720));
  StoreRenderSize(Point(1200, 720));
  DrawAt(Point(-1, -1));
  EXPECT_EQ(info.panelRect.x, info.infoBox.GetRect().x + 175) << "narrow screen";
}

TEST_F(SpaceInfoTest, TwoEntriesDoubleTheHeightBase) {
  const Rect2D box = info.infoBox.GetRect();
  board->SetTerrain(Point(2, 2), TERRAIN_ROAD);
  DrawAt(Point(2, 2));
  ASSERT_EQ(board->GetTileTooltip(Point(2, 2)).size(), 1u);
  EXPECT_GE(info.panelRect.h, box.h);
  const int one = info.panelRect.h;
  board->SetTerrain(Point(2, 2), TERRAIN_FOREST);
  board->GetSpace(Point(2, 2)).state.cracked = true;
  ASSERT_EQ(board->GetTileTooltip(Point(2, 2)).size(), 2u);
  DrawAt(Point(2, 2));
  EXPECT_GE(info.panelRect.h, 2 * box.h);
  EXPECT_GT(info.panelRect.h, one);
  // A separator between the entries: a line across the panel, 35 in from each side.
  ScopedDrawRecorder recorder;
  info.Draw(Point(2, 2), *board);
  int separators = 0;
  for (const RecordedDraw& d : recorder.draws) {
    if (d.colored.empty()) continue;
    float x0 = 1e9f, x1 = -1e9f;
    for (const ColoredVertex& v : d.colored) {
      x0 = std::min(x0, v.x);
      x1 = std::max(x1, v.x);
    }
    if (std::abs(x0 - (info.panelRect.x + 35)) <= 1 &&
        std::abs(x1 - (info.panelRect.x + info.panelRect.w - 35)) <= 1)
      ++separators;
  }
  EXPECT_EQ(separators, 1);
  // The bottom-right corner stays the box's.
  EXPECT_EQ(info.panelRect.x + info.panelRect.w, box.x + box.w);
  EXPECT_EQ(info.panelRect.y + info.panelRect.h, box.y + box.h);
}

TEST_F(SpaceInfoTest, ASpawningTilesWarningPulsesOnceASecond) {
  board->SetTerrain(Point(2, 2), TERRAIN_ROAD);
  board->GetSpace(Point(2, 2)).emerging = true;
  ASSERT_TRUE(board->IsSpawning(Point(2, 2)));
  // The warning text's alpha over one second of 0.01 s frames.
  std::vector<float> alphas;
  for (int i = 0; i < 100; ++i) {
    ScopedDrawRecorder recorder;
    info.Draw(Point(2, 2), *board);
    for (const RecordedDraw& d : recorder.draws)
      if (!d.textured.empty() && d.textured[0].r > 0.99f && d.textured[0].g < 0.25f &&
          d.textured[0].b < 0.25f) {
        alphas.push_back(d.textured[0].a);
        break;
      }
  }
  ASSERT_EQ(alphas.size(), 100u);
  const auto [lo, hi] = std::minmax_element(alphas.begin(), alphas.end());
  EXPECT_NEAR(*lo, 0.5f, 0.03f);
  EXPECT_NEAR(*hi, 1.0f, 0.03f);
}

TEST_F(SpaceInfoTest, ATileWithoutAPictureStartsItsText65Left) {
  // Where the title starts in the panel: the leftmost glyph.
  auto titleInset = [&](int terrain) {
    board->SetTerrain(Point(2, 2), terrain);
    ScopedDrawRecorder recorder;
    info.Draw(Point(2, 2), *board);
    float left = 1e9f;
    for (const RecordedDraw& d : recorder.draws)
      if (d.texture == kGlyphTexture)
        for (const TexturedVertex& v : d.textured) left = std::min(left, v.x);
    return static_cast<int>(left) - info.panelRect.x;
  };
  EXPECT_EQ(titleInset(TERRAIN_ROAD), 65 + 15);
  EXPECT_EQ(titleInset(TERRAIN_HOLE), 15);
}

TEST_F(SpaceInfoTest, PressingTTwiceRestartsTheAnimationFromTheRectangleShown) {
  board->SetTerrain(Point(2, 2), TERRAIN_ROAD);
  DrawAt(Point(2, 2));
  const Rect2D full = info.panelRect;
  info.ToggleExpanded();
  EXPECT_TRUE(info.expanded);
  EXPECT_FLOAT_EQ(info.transitionTime, 0.15f);
  EXPECT_EQ(info.previousRect.w, full.w);
  DrawAt(Point(2, 2));  // the frame moves
  DrawAt(Point(2, 2));
  const Rect2D shown = info.panelRect;
  info.ToggleExpanded();
  EXPECT_FALSE(info.expanded);
  EXPECT_FLOAT_EQ(info.transitionTime, 0.15f);
  EXPECT_EQ(std::vector<int>({info.previousRect.x, info.previousRect.y, info.previousRect.w,
                              info.previousRect.h}),
            std::vector<int>({shown.x, shown.y, shown.w, shown.h}));
  for (int i = 0; i < 20; ++i) DrawAt(Point(2, 2));
  EXPECT_LE(info.transitionTime, 0.0f);
}

}  // namespace
