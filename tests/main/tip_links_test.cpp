// The battle model's tutorial calls, through the links InstallEngineLinks installs, reach the
// tutorial gate; before any run exists there is no campaign map to show a tip on. Weapon
// tooltips draw their previews through the installed host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_ui/tip_box.h"
#include "board/tip_link.h"
#include "core/engine_link.h"
#include "main/engine_links.h"
#include "progress/progress_state.h"
#include "skills/tip_preview.h"

namespace {

struct RecordingMap : TutorialMap {
  bool HasMap() override { return true; }
  void AddTip(const std::string& key, Point at) override { added.push_back(key + at.GetString()); }
  void CloseTipsAt(Point at) override { closedAt.push_back(at); }
  std::vector<std::string> added;
  std::vector<Point> closedAt;
};

class TipLinks : public testing::Test {
 protected:
  // The progress reset goes through the installed profile link, so it comes after the install
  // and before the links are taken out: the store's default profile forgets the tips seen.
  void SetUp() override {
    InstallEngineLinks();
    ResetProgressState();
  }
  void TearDown() override {
    ResetProgressState();
    ResetEngineLinks();
  }
};

TEST_F(TipLinks, BeforeAnyRunATipIsDroppedAndStaysUnseen) {
  EngineLink<TipLink>::Get().ShowTutorialTip("Tutorial_Fire", Point(1, 1), false);
  EXPECT_FALSE(IsTutorialSeen("Tutorial_Fire"));
  EngineLink<TipLink>::Get().CloseTipsAt(Point(1, 1));  // nothing to close, nothing breaks
}

TEST_F(TipLinks, TheBoardsCallsReachTheGate) {
  RecordingMap map;
  EngineLink<TutorialMap>::Install(&map);
  TipLink& tips = EngineLink<TipLink>::Get();
  tips.ShowTutorialTip("Tutorial_Fire", Point(1, 1), false);
  tips.ShowTutorialTip("Tutorial_Fire", Point(2, 2), false);
  EXPECT_EQ(map.added, std::vector<std::string>{"Tutorial_Fire" + Point(1, 1).GetString()});
  EXPECT_TRUE(IsTutorialSeen("Tutorial_Fire"));
  tips.MarkTutorialSeen("Tutorial_Water");
  EXPECT_TRUE(IsTutorialSeen("Tutorial_Water"));
  tips.ShowTutorialTip("Tutorial_Water", Point(3, 3), false);
  EXPECT_EQ(map.added.size(), 1u);
  tips.CloseTipsAt(Point(4, 4));
  EXPECT_EQ(map.closedAt, std::vector<Point>{Point(4, 4)});
}

// Weapon tooltips reach the battle panels' preview cache; without it they would show no preview.
TEST_F(TipLinks, WeaponTooltipsDrawThroughThePreviewCache) {
  EXPECT_TRUE(EngineLink<TipPreviewHost>::IsInstalled());
}

}  // namespace
