// Objective records drawn as rows of reward icons, and the results screen's reward rows that
// send the earned icons to the campaign's counters, with the game's texts, fonts and icons and
// no window (the rows draw into a recorder): the icons of each kind and difficulty, the
// tooltip keys, the icons' flight and what each grants.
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
#include "board/campaign_link.h"
#include "board/recorded_screen.h"
#include "campaign/objective_rows_fixture.h"
#include "campaign/quest_tracker.h"
#include "core/engine_link.h"
#include "render/image_data.h"
#include "script/lua_table.h"
#include "sound/sound_state.h"
#include "text/font_control.h"
#include "ui/mouse.h"

namespace {

using ObjectiveRowsTest = ObjectiveRowsFixture<RecordedScreenBase>;

// Difficulty 3 has to change the power icon in all four lit and strategic variants, while the star
// is checked at the same settings to show that the difficulty leaves the other kind alone.
TEST_F(ObjectiveRowsTest, PowerIconsOfTheHardestDifficultyAreTheUnfairOnes) {
  for (int difficulty : {1, 3}) {
    SetDifficulty(difficulty);
    for (bool lit : {true, false})
      for (bool strategic : {true, false}) {
        const std::string power = GetObjectiveIcon(REWARD_POWER, lit, strategic)->name;
        const std::string star = GetObjectiveIcon(REWARD_REP, lit, strategic)->name;
        // The suffix _unfair.png is 11 characters long. The length test comes first because size()
        // is unsigned: for a shorter name the subtraction would wrap round and substr would throw
        // instead of giving false.
        const bool unfair = power.size() > 11 && power.substr(power.size() - 11) == "_unfair.png";
        EXPECT_EQ(unfair, difficulty == 3) << power;
        EXPECT_EQ(star.find("unfair"), std::string::npos) << star;
        EXPECT_FALSE(GetObjectiveIcon(REWARD_POWER, lit, strategic)->missing) << power;
      }
  }
}

// A kind outside the table has no name, so it asks for no tooltip: its bare key prefixes are
// never shown as texts.
TEST_F(ObjectiveRowsTest, AKindOutsideTheTableHasTheNullIconAndNoTooltip) {
  for (int kind : {-1, 5, 7, 1000}) {
    EXPECT_EQ(GetObjectiveIcon(kind, true, false), gResourceControl.GetNullImage()) << kind;
    EXPECT_EQ(RepObj::KindName(kind), "") << kind;
  }
  // Record takes the kind, the icons earned and the icons offered, so this is one of two for a
  // kind that has no name.
  RepObj odd = Record(7, 1, 2);
  BeginFrame(kW, kH);
  odd.Draw(Point(640, 100), 440, 0, 1.0f);
  gMouse.BeginFrame();
  // The call is made for the tooltip it asks the mouse for, so its return value is dropped and the
  // mouse is read instead.
  odd.GetKindName();
  EXPECT_EQ(gMouse.GetTooltipTitle(), "");
  EXPECT_EQ(gMouse.GetTooltipText(), "");

  // A known kind goes through the same calls as a control: without it, the empty tooltips above
  // would also pass if GetKindName never set one.
  RepObj star = Record(REWARD_REP, 1, 2);
  star.Draw(Point(640, 100), 440, 0, 1.0f);
  star.GetKindName();
  EXPECT_EQ(gMouse.GetTooltipTitle(), GetText("TipTitle_RepObj", "", "", ""));
  // Equal texts alone would also hold if the lookup gave back the bare key, so the title must
  // differ from its key as well.
  EXPECT_NE(gMouse.GetTooltipTitle(), "TipTitle_RepObj");
}

TEST_F(ObjectiveRowsTest, NothingOfferedIsDoneAtOnce) {
  std::vector<ObjectiveRewardRow> rows{ObjectiveRewardRow(Record(REWARD_REP, 0, 0))};
  EXPECT_TRUE(rows[0].IsDone());
  // The row is done before its first frame; the 120 frames show that running it afterwards still
  // launches and grants nothing.
  for (int frame = 0; frame < 120; ++frame) Frame(rows);
  EXPECT_TRUE(rows[0].GetStars().empty());
  EXPECT_TRUE(campaign.applied.empty());
}

TEST_F(ObjectiveRowsTest, TwoOfThreeFlyFromTheRightAndTheThirdTickSendsNothing) {
  std::vector<ObjectiveRewardRow> rows{ObjectiveRewardRow(Record(REWARD_REP, 2, 3))};
  EXPECT_EQ(rows[0].GetTarget(), Point(200, 20));
  std::vector<Point> starts;
  std::vector<int> launchFrames;
  int finishFrame = -1;
  int last = 0;
  // The limit of 400 frames ends the loop if the row never finishes, and the ASSERT below then
  // reports it instead of the test hanging.
  for (int frame = 0; frame < 400 && !rows[0].IsDone(); ++frame) {
    // The count is taken before the frame, so growth after it means that an icon has just been
    // launched, and back() is that icon.
    const size_t flying = rows[0].GetStars().size();
    Frame(rows);
    if (rows[0].GetStars().size() > flying) starts.push_back(rows[0].GetStars().back().start);
    // The launch counter also moves on a tick that sends no icon, so it is followed apart from the
    // flying icons: two starts but three launch frames are expected.
    if (rows[0].GetLaunched() != last) {
      last = rows[0].GetLaunched();
      launchFrames.push_back(frame);
    }
    if (finishFrame < 0 && rows[0].GetFinish().active) finishFrame = frame;
  }
  ASSERT_TRUE(rows[0].IsDone());
  const std::vector<Point>& icons = rows[0].GetObjective().GetIconPositions();
  ASSERT_EQ(starts.size(), 2u);
  // Positions run from left to right and launches from the right, so index 2 goes first, then
  // index 1, and index 0 has no flight.
  EXPECT_EQ(starts[0], icons[2]);
  EXPECT_EQ(starts[1], icons[1]);
  ASSERT_EQ(launchFrames.size(), 3u);
  // One icon per 0.35 s after a 0.25 s fade; the finish starts with the third tick.
  EXPECT_NEAR(launchFrames[0], 25 + 35, 3);
  // A frame is 0.01 s here, so the ticks fall near frames 60, 95 and 130. Comparing neighbours
  // keeps an error in the fade out of the interval's check.
  EXPECT_NEAR(launchFrames[1] - launchFrames[0], 35, 2);
  EXPECT_NEAR(launchFrames[2] - launchFrames[1], 35, 2);
  EXPECT_EQ(finishFrame, launchFrames[2]);
  // The first icon was never earned: it never lights.
  EXPECT_FALSE(rows[0].GetObjective().IsIconLit(0, 0));
  // The extra frames would bring out a late third grant. The two effects are one for each icon
  // sent, while the sound is asked for once for the whole row.
  for (int frame = 0; frame < 100; ++frame) Frame(rows);
  EXPECT_EQ(campaign.applied.size(), 2u);
  EXPECT_EQ(Sound().requests.count("event:/ui/map/flyin_rewards"), 1u);
}

TEST_F(ObjectiveRowsTest, EachKindOfIconGrantsItsReward) {
  struct Row {
    int category;
    int money;
    int power;
    int cores;
    int questSteps;
  };
  // A power icon also moves the quest on by one step. The tech icon's two cores come from the
  // effect set below, and the pod's icon adds to none of these counters.
  const Row rows[] = {{REWARD_REP, 1, 0, 0, 0},
                      {REWARD_POWER, 0, 1, 0, 1},
                      {REWARD_TECH, 0, 0, 2, 0},
                      {REWARD_POD, 0, 0, 0, 0}};
  for (const Row& row : rows) {
    campaign.applied.clear();
    // The quest is loaded afresh for each row with progress 0, or the step from the power row
    // would still be counted in the tech and pod rows.
    ASSERT_EQ(gActiveLua.RunString("QuestSave = { quest_id = 4, quest_tracker = 0 }"), "");
    tracker.quest.Load(LuaTable("QuestSave"));
    std::vector<ObjectiveRewardRow> played{ObjectiveRewardRow(Record(row.category, 1, 1))};
    Effect core;
    core.cores = 2;
    core.Text = "Core";
    // Every row gets the same effect with two cores, so the table also proves that the kinds other
    // than tech do not pass those cores on.
    played[0].SetEffect(core);
    for (int frame = 0; frame < 300; ++frame) Frame(played);
    // This has to stop the test on failure, because the next line reads element 0.
    ASSERT_EQ(campaign.applied.size(), 1u) << row.category;
    const Effect& granted = campaign.applied[0];
    EXPECT_EQ(granted.money, row.money) << row.category;
    EXPECT_EQ(granted.power, row.power) << row.category;
    EXPECT_EQ(granted.cores, row.cores) << row.category;
    EXPECT_EQ(tracker.quest.GetProgress(), row.questSteps) << row.category;
  }
}

TEST_F(ObjectiveRowsTest, WithoutTheCampaignsReceiverAnArrivingIconGrantsNothing) {
  SetCampaignApplier(nullptr);
  std::vector<ObjectiveRewardRow> rows{ObjectiveRewardRow(Record(REWARD_REP, 1, 1))};
  // With no receiver there is no counter to fly to, and the target is (-1, -1). The row must still
  // run to its end and leave no icon in flight.
  EXPECT_EQ(rows[0].GetTarget(), Point(-1, -1));
  for (int frame = 0; frame < 300; ++frame) Frame(rows);
  EXPECT_TRUE(rows[0].IsDone());
  EXPECT_TRUE(rows[0].GetStars().empty());
  EXPECT_TRUE(campaign.applied.empty());
}

}  // namespace
