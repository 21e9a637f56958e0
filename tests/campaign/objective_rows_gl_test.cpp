// Objective records drawn as rows of reward icons (where the drawing sets their icons and
// hit rectangle), and the results screen's reward rows that send the earned icons to the
// campaign's counters, with the game's texts, fonts and icons. A picture of three rows played
// one after another is saved beside the test program (reward_rows.png) for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/settings.h"
#include "battle_ui/objective_list.h"
#include "battle_ui/objective_reward_row.h"
#include "battle_ui/rep_obj.h"
#include "board/board_screen.h"
#include "board/campaign_link.h"
#include "campaign/objective_rows_fixture.h"
#include "campaign/quest_tracker.h"
#include "core/engine_link.h"
#include "render/image_data.h"
#include "sound/sound_state.h"
#include "text/font_control.h"

namespace {

constexpr int kObjectiveRowsW = 1280;
constexpr int kObjectiveRowsH = 720;

using ObjectiveRowsTest = ObjectiveRowsFixture<BoardScreenBase>;

TEST_F(ObjectiveRowsTest, ARowDrawsItsOfferAndLightsWhatWasEarned) {
  struct Row {
    int rep;
    int potential;
    int litFrom;
    std::vector<bool> lit;
    bool white;
    bool active = false;  // an offer still open: nothing earned yet, and not failed
  };
  const Row rows[] = {
      {1, 3, 0, {false, false, true}, true},
      {0, 3, 0, {false, false, false}, false},
      {3, 3, 1, {false, true, true}, true},
      {2, 2, 0, {true, true}, true},
      {2, -1, 0, {true, true}, true},  // -1 stands for what was earned
      {0, 3, -1, {false, false, false}, true, true},
  };
  for (const Row& row : rows) {
    RepObj record = Record(REWARD_REP, row.rep, row.potential);
    record.active = row.active;
    BeginFrame(kObjectiveRowsW, kObjectiveRowsH);
    const Point text = record.Draw(Point(640, 100), 440, row.litFrom, 1.0f);
    ASSERT_EQ(record.potential, static_cast<int>(row.lit.size())) << row.potential;
    ASSERT_EQ(record.GetIconPositions().size(), row.lit.size());
    std::vector<bool> lit;
    for (int i = 0; i < record.potential; ++i) lit.push_back(record.IsIconLit(i, row.litFrom));
    EXPECT_EQ(lit, row.lit) << row.rep << " of " << row.potential;
    const GL_Color colour = record.GetTextColour();
    EXPECT_EQ(colour.g, row.white ? 255.0f : 100.0f) << row.rep << " of " << row.potential;

    // The icons from the left edge, 20 apart; the row's width counts one icon.
    const int x0 = 640 - ((record.potential * 20 + 8) / 2 + text.x / 2);
    EXPECT_EQ(record.GetRect().x, x0);
    EXPECT_EQ(record.GetRect().w, 20 + 8 + text.x);
    for (int i = 0; i < record.potential; ++i)
      EXPECT_EQ(record.GetIconPositions()[static_cast<size_t>(i)].x, x0 + 20 * i);
    const Rect2D rect = record.GetRect();
    EXPECT_TRUE(record.Contains(Point(rect.x + 2, rect.y + 2)));
    EXPECT_FALSE(record.Contains(Point(rect.x + rect.w + 1, rect.y + 2)));
  }
}

TEST_F(ObjectiveRowsTest, PictureOfThreeRowsPlayedOneAfterAnother) {
  const RepObj records[] = {Record(REWARD_REP, 2, 2), Record(REWARD_POWER, 1, 2),
                            Record(REWARD_TECH, 1, 1)};
  std::vector<ObjectiveRewardRow> rows;
  rows.emplace_back(records[0]);
  bool shot = false;
  for (int frame = 0; frame < 1000; ++frame) {
    if (rows.back().IsDone() && rows.size() < 3) rows.emplace_back(records[rows.size()]);
    Frame(rows);
    // The last row's core in the middle of its flight.
    if (!shot && rows.size() == 3 && !rows[2].GetStars().empty() &&
        rows[2].GetStars()[0].GetProgress(-1.0f) > 0.4f) {
      Save("reward_rows.png");
      shot = true;
    }
  }
  EXPECT_TRUE(shot);
  EXPECT_TRUE(rows[2].IsDone());
  EXPECT_EQ(campaign.applied.size(), 4u);
  Frame(rows);
  Save("reward_rows_done.png");
}

}  // namespace
