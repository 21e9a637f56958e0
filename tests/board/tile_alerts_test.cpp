// The tiles' alert boxes in the board's top layer: drawn after every tile's units and marks
// (seen through the draw recorder), moved apart where neighbouring tiles' boxes overlap, and
// below the panels drawn over the board.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/board_fixture.h"
#include "board/placed_draws.h"
#include "text/font_control.h"
#include "text/synthetic_font.h"
#include "ui/alert_box_rect.h"
#include "ui/alert_text.h"

namespace {

constexpr unsigned kFirstAlertPiece = 9700;
const char* const kAlertPieces[] = {"combat/icons/warn_line1.png", "combat/icons/warn_line2.png",
                                    "combat/icons/warn_line3.png"};
const char* const kUnitMarker = "combat/deployment_arrow.png";

class TileAlertsTest : public GameBoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    unsigned id = kFirstAlertPiece;
    for (const char* name : kAlertPieces) {
      gResourceControl.AddImage(std::string("img/") + name, id, name == kAlertPieces[1] ? 1 : 13,
                                36);
      names_[id++] = name;
    }
    gResourceControl.AddImage(std::string("img/") + kUnitMarker, id, 20, 20);
    names_[id] = kUnitMarker;
    ResetAlertFrameImages();
    savedFont_ = g_FontControl.fonts[9];
    g_FontControl.fonts[9] = MakeSyntheticFont(10.0f, 5.0f, 12.0f, 7);
    board_ = std::make_unique<Board>();
    board_->SetSize(Point(8, 8));
  }
  void TearDown() override {
    board_.reset();
    g_FontControl.fonts[9] = savedFont_;
    ResetAlertFrameImages();
    ResetBattleModelState();
    BoardTest::TearDown();
  }
  std::vector<Seen> DrawTop() {
    PlacedRecorder rec;
    board_->DrawForeground();
    return rec.Named(names_);
  }

  std::unique_ptr<Board> board_;
  std::map<unsigned, std::string> names_;
  FTFont savedFont_;
};

TEST_F(TileAlertsTest, AlertsAreDrawnAfterEveryTilesUnitsAndMarks) {
  const std::vector<Point> tiles = {Point(3, 3), Point(3, 4), Point(4, 3), Point(4, 4)};
  for (const Point& p : tiles) {
    Pawn* mech = Mech();
    board_->AddPawn(mech, p);
    mech->SetHighlightMode(1);  // the marker over a unit
  }
  const std::vector<Seen> plain = DrawTop();
  ASSERT_GE(Only(plain, kUnitMarker).size(), tiles.size()) << "the units' marks";
  for (const Point& p : tiles) board_->AddAlert(p, "Can Still Act");
  const std::vector<Seen> all = DrawTop();
  // The top layer without alerts, then the alerts: nothing of a tile is drawn over a box.
  ASSERT_GT(all.size(), plain.size());
  for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(all[i].image, plain[i].image) << i;
  EXPECT_EQ(Only(all, kAlertPieces[0]).size(), tiles.size()) << "one box a tile";
}

bool AlertBoxesApart(const Rect2D& a, const Rect2D& b) {
  return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
}

// The boxes of neighbouring tiles move up apart; the lowest stays, and boxes that do not meet
// stay where they are.
TEST_F(TileAlertsTest, OverlappingBoxesMoveUpApart) {
  const Rect2D box = GetAlertBoxRect("Can Still Act", AlertStyle::Standard, true, false);
  EXPECT_GE(box.w, 13 + 5 * 10) << "the text's width counts";
  EXPECT_EQ(box.y, -32);
  struct Case {
    std::vector<Point> tiles;
    int unmoved;  // the index of a box that keeps its place
  };
  const std::vector<Case> cases = {
      {{Point(3, 3), Point(3, 4), Point(4, 3), Point(4, 4)}, 3},
      {{Point(2, 5), Point(3, 5)}, 1},
      {{Point(0, 0), Point(7, 7)}, 0},
  };
  for (const Case& c : cases) {
    std::vector<Rect2D> boxes;
    for (const Point& p : c.tiles) {
      const Point at = board_->TileToPixel(p);
      boxes.emplace_back(at.x + box.x, at.y + box.y, box.w, box.h);
    }
    std::vector<Rect2D> spread = boxes;
    SpreadAlertBoxes(spread);
    const std::string name = std::to_string(c.tiles.front().x) + "," +
                             std::to_string(c.tiles.front().y) + " +" +
                             std::to_string(c.tiles.size() - 1);
    EXPECT_EQ(spread[static_cast<size_t>(c.unmoved)].y, boxes[static_cast<size_t>(c.unmoved)].y)
        << name;
    for (size_t i = 0; i < spread.size(); ++i) {
      EXPECT_EQ(spread[i].x, boxes[i].x) << name;
      EXPECT_LE(spread[i].y, boxes[i].y) << name << ": boxes only rise";
      for (size_t j = i + 1; j < spread.size(); ++j)
        EXPECT_TRUE(AlertBoxesApart(spread[i], spread[j])) << name << ": " << i << " and " << j;
    }
    if (c.tiles.size() == 2 && AlertBoxesApart(boxes[0], boxes[1])) {
      EXPECT_EQ(spread[0].y, boxes[0].y) << name << ": apart already";
    }
  }
}

// The panels drawn over the board push a box that meets one down below it, and below the next
// one it then meets; boxes clear of them, and empty panels, stay. Only y changes.
TEST(KeepAlertBoxesOut, ABoxMeetingAPanelMovesDownBelowIt) {
  // A panel, its tab hanging under its right end, and an empty rectangle inside the first box.
  const std::vector<Rect2D> panels = {Rect2D(100, 0, 100, 50), Rect2D(150, 50, 50, 20),
                                      Rect2D(20, 15, 0, 0)};
  struct Case {
    Rect2D box;
    int y;
  };
  for (const Case& c : {Case{{10, 10, 60, 20}, 10},   // clear of both
                        Case{{90, 40, 30, 20}, 51},   // the panel's corner, left of the tab
                        Case{{140, 40, 30, 20}, 71},  // the panel, then the tab under it
                        Case{{160, 55, 30, 10}, 71}}) {
    std::vector<Rect2D> boxes = {c.box};
    KeepAlertBoxesOut(boxes, panels);
    EXPECT_EQ(boxes[0].y, c.y) << c.box.x << "," << c.box.y;
    EXPECT_EQ(boxes[0].x, c.box.x);
    EXPECT_EQ(boxes[0].h, c.box.h);
  }
}

}  // namespace
