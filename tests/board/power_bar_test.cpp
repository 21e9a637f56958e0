// The grid power bar: power changes with everything they raise, the defence roll, its save,
// and the roll as the board's buildings meet it.

#include "board/power_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "app/game_event_log.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_fixture.h"
#include "board/link_fakes.h"
#include "core/lua_table_writer.h"
#include "progress/achievements.h"
#include "progress/profiles.h"
#include "progress/statistics.h"
#include "render/draw_recorder.h"
#include "script/lua_env.h"
#include "script/lua_table.h"
#include "script/save_read.h"
#include "sound/sound_state.h"

namespace {

// Drives a PowerBar through gains, losses, defence rolls, saves and hovering, and reads back both
// its numbers and what it raised elsewhere. Those effects land in shared global state: the engine
// links, the sound log, the progress trackers and the game event log. The fixture installs
// recording links before a test and removes them after it, and the big table of power changes
// clears that state again for each row. Events are counted once the frame they were raised in has
// ended. Two later tests put the bar behind a Board, so that building damage and its preview reach
// it from a tile.
class RecordingQuests : public CampaignLink {
 public:
  // A loss of 5 reported to quest 2 becomes the string "2:5", so a test can compare the whole
  // sequence of calls as plain text.
  void AddQuestProgress(int quest, int amount) override {
    calls.push_back(std::to_string(quest) + ":" + std::to_string(amount));
  }
  std::vector<std::string> calls;
};

class PowerBarTest : public GameBoardTest {
 protected:
  void SetUp() override {
    GameBoardTest::SetUp();
    ResetSoundState();
    Sound().initialised = true;
    // Difficulty is global and decides a new bar's base defence, so it is fixed before a test
    // builds one; at 1 the base is 15.
    SetDifficulty(1);
    EngineLink<TipLink>::Install(&tips);
    EngineLink<CampaignLink>::Install(&quests);
  }
  // The installed links point at members of this fixture, so they are taken out before it is
  // destroyed. Difficulty goes back to 1 because some tests leave it at 3.
  void TearDown() override {
    ResetEngineLinks();
    ResetSoundState();
    SetDifficulty(1);
    GameBoardTest::TearDown();
  }
  // The sounds queued, by name.
  static std::vector<std::string> Sounds() {
    std::vector<std::string> names;
    // Each log line is cut at its first comma; a line without one is kept whole, since find then
    // returns npos.
    for (const std::string& line : Sound().debugLog)
      names.push_back(line.substr(0, line.find(',')));
    return names;
  }
  static bool Played(const std::string& name) {
    const std::vector<std::string> names = Sounds();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  // Counts requests under the full event path, unlike Sounds, which reads the log. A sound never
  // requested has no entry and counts as 0, and find avoids adding one just by asking.
  static int Highlights() {
    const auto it = Sound().requests.find("event:/ui/general/highlight_button");
    return it == Sound().requests.end() ? 0 : static_cast<int>(it->second.size());
  }
  // Turns the log over before counting, because events raised during a frame are read after its
  // end. The call therefore changes state: a second one in the same test ends another frame and no
  // longer sees the first one's events.
  static int EventCount(int id) {
    GameEventLog::EndFrame();
    return GameEventLog::GetEventCount(id);
  }

  // Declared before the recorder that writes into it, so it is built first and outlives it.
  std::vector<std::string> tipCalls;
  // The false leaves the position out of each recorded line, giving "tip Tutorial_Overpower"
  // alone; the placement test installs its own recorder with true.
  RecordingTips tips{tipCalls, false};
  RecordingQuests quests;
};

// One row: the bar before the change, the two arguments of the call, then what is expected
// afterwards. Rows are filled by position, so adding or moving a field here shifts the meaning of
// the values below.
struct ChangeCase {
  const char* name;
  int value, maximum, overflow, difficulty;
  // Decides how overflow short of 25 is announced: the tutorial tip while unseen, the alert once
  // seen.
  bool overpowerSeen;
  int delta;
  bool quiet;
  // Expected.
  int newValue, newOverflow;
  // True in the rows where the value itself rose; a gain that only adds overflow returns false, as
  // a loss does.
  bool result;
  std::vector<std::string> tips;
  std::string alert;
  std::vector<std::string> sounds;
  // In these rows islandPower is the gain after difficulty scaling, rust the points of it that
  // found the bar full, and challenge is 1 when the value ends at 3 or less. lowPowerEvents is 1
  // when a change that is not quiet takes the value from 3 or more to below 3: 3 to 2 counts, 2 to
  // 1 does not.
  int islandPower, rust, challenge, lowPowerEvents;
  std::vector<std::string> quest;
  // Damage credited to the acting unit. It is the loss asked for, so 5 even when only 4 points
  // were left, and 0 for a quiet loss.
  int statistic;
};

// From 18 of 20, a gain of 3 spends two points filling the bar and the third adds 2 overflow. From
// overflow 9, four points lead through 11, 12 and 13 to 14, because the step drops from 2 to 1 at
// 10.
const std::vector<ChangeCase> kChangeCases = {
    {"gain past full, first time",
     18,
     20,
     0,
     1,
     false,
     3,
     false,
     20,
     2,
     true,
     {"tip Tutorial_Overpower"},
     "",
     {"/ui/map/gain_power"},
     3,
     1,
     0,
     0,
     {},
     0},
    {"gain past full, tip seen", 18, 20, 0, 1, true, 3, false, 20, 2, true, {}, "Alert_Overflow",
     {"/ui/map/gain_power"},     3,  1,  0, 0, {},   0},
    {"overflow 9 steps to 11", 20, 20, 9, 1, true, 4, false, 20, 14, false, {}, "Alert_Overflow",
     {"/ui/map/gain_power"},   4,  4,  0, 0, {},   0},
    {"overflow 24 fills",
     20,
     20,
     24,
     1,
     true,
     5,
     false,
     20,
     25,
     false,
     {"tip Tutorial_FullOverpower"},
     "Alert_FullOverflow",
     {"/ui/map/gain_power"},
     5,
     5,
     0,
     0,
     {},
     0},
    {"overflow full stays",
     20,
     20,
     25,
     1,
     false,
     1,
     true,
     20,
     25,
     false,
     {"tip Tutorial_FullOverpower"},
     "Alert_FullOverflow",
     {"/ui/map/gain_power"},
     1,
     1,
     0,
     0,
     {},
     0},
    {"gain within room",     5, 20, 0, 1, false, 2, false, 7, 0, true, {}, "",
     {"/ui/map/gain_power"}, 2, 0,  0, 0, {},    0},
    {"hard doubles a gain",  10, 20, 0, 3, false, 2, false, 14, 0, true, {}, "",
     {"/ui/map/gain_power"}, 4,  0,  0, 0, {},    0},
    {"just one is one on hard",
     10,
     20,
     0,
     3,
     false,
     PowerBar::kJustOne,
     false,
     11,
     0,
     true,
     {},
     "",
     {"/ui/map/gain_power"},
     1,
     0,
     0,
     0,
     {},
     0},
    {"loss deeper than the value", 4, 7, 0, 1, false,   -5, false, 0, 0, false, {}, "",
     {"/ui/battle/power_down"},    0, 0, 1, 1, {"2:5"}, 5},
    {"loss from 3 to 2 raises the event", 3, 7, 0, 1, false,   -1, false, 2, 0, false, {}, "",
     {"/ui/battle/power_down"},           0, 0, 1, 1, {"2:1"}, 1},
    {"loss from 2 raises no event", 2, 7, 0, 1, false,   -1, false, 1, 0, false, {}, "",
     {"/ui/battle/power_down"},     0, 0, 1, 0, {"2:1"}, 1},
    {"loss high up",
     7,
     7,
     0,
     1,
     false,
     -2,
     false,
     5,
     0,
     false,
     {},
     "",
     {"/ui/battle/power_down"},
     0,
     0,
     0,
     0,
     {"2:2"},
     2},
    {"quiet loss raises nothing",
     5,
     7,
     0,
     1,
     false,
     -2,
     true,
     3,
     0,
     false,
     {},
     "",
     {},
     0,
     0,
     1,
     0,
     {},
     0},
    {"nothing at low power still counts",
     3,
     7,
     0,
     1,
     false,
     0,
     false,
     3,
     0,
     false,
     {},
     "",
     {},
     0,
     0,
     1,
     0,
     {},
     0},
    {"a gain that ends low counts", 1, 7, 0, 1, false, 2, false, 3, 0, true, {}, "",
     {"/ui/map/gain_power"},        2, 0, 1, 0, {},    0},
};

TEST_F(PowerBarTest, ChangePowerTable) {
  for (const ChangeCase& c : kChangeCases) {
    SCOPED_TRACE(c.name);
    ResetProgressState();
    ResetSoundState();
    Sound().initialised = true;
    GameEventLog::Reset();
    tipCalls.clear();
    quests.calls.clear();
    // The damage statistic is read back under this pawn type, so the log must name the unit before
    // the bar changes, and after the Reset above.
    LastAction action;
    action.pawn = 9;
    action.team = TEAM_ENEMY;
    action.pawnType = "Firefly1";
    GameEventLog::SetLastAction(action);
    if (c.overpowerSeen) MarkTutorialSeen("Tutorial_Overpower");
    SetDifficulty(c.difficulty);

    // Built after SetDifficulty, then given its starting overflow through AddOverflow, which adds
    // the number as it stands, without the steps of ChangePower.
    PowerBar bar(c.value, c.maximum);
    bar.AddOverflow(c.overflow);
    EXPECT_EQ(bar.ChangePower(c.delta, c.quiet), c.result);
    EXPECT_EQ(bar.GetValue(), c.newValue);
    EXPECT_EQ(bar.GetOverflow(), c.newOverflow);
    EXPECT_EQ(tipCalls, c.tips);
    EXPECT_EQ(bar.GetAlert().GetText(), c.alert);
    EXPECT_EQ(Sounds(), c.sounds);
    EXPECT_EQ(GetTracker("Global_Island_Power"), c.islandPower);
    EXPECT_EQ(GetTracker("Rust_A_1"), c.rust);
    EXPECT_EQ(GetTracker("Global_Challenge_Power"), c.challenge);
    EXPECT_EQ(EventCount(GameEvent::GridPowerChanged), c.lowPowerEvents);
    EXPECT_EQ(quests.calls, c.quest);
    EXPECT_EQ(GetCurrentStatistics().GetPilotStats("Firefly1", 1).damage, c.statistic);
    // A quiet change never animates; any other applied change does.
    EXPECT_EQ(bar.GetChanges().empty(), c.quiet || c.newValue == c.value);
  }
}

TEST_F(PowerBarTest, AlertsAndTipsStandAgainstTheBarsPosition) {
  std::vector<std::string> calls;
  RecordingTips placed{calls, true};
  EngineLink<TipLink>::Install(&placed);
  PowerBar bar(20, 20);
  {
    ScopedDrawRecorder rec;
    bar.Draw(-1);  // takes its position from the layout
  }
  const Point at = bar.GetPosition();
  // One step from 24 reaches the full 25, so this change asks for the full-overflow tip and alert,
  // both 320 to the right of the bar.
  bar.AddOverflow(24);
  bar.ChangePower(1, false);
  EXPECT_EQ(calls, std::vector<std::string>{"tip Tutorial_FullOverpower " +
                                            Point(at.x + 320, 105).GetString()});
  EXPECT_EQ(bar.GetAlert().GetOffset(), Point(at.x + 320, 85));
  // With the tutorial seen, the overflow of 2 reached below raises the ordinary alert, which
  // stands at 350 instead of 320.
  MarkTutorialSeen("Tutorial_Overpower");
  PowerBar other(20, 20);
  {
    ScopedDrawRecorder rec;
    other.Draw(-1);
  }
  other.ChangePower(1, false);
  EXPECT_EQ(other.GetAlert().GetOffset(), Point(at.x + 350, 85));
}

TEST_F(PowerBarTest, OverflowGainForeseesWhatTheChangeAdds) {
  struct Case {
    int value, overflow, delta;
  };
  // The rows cover a gain that crosses the full mark, the change of step at 10, the stop at 25,
  // room to spare and no change. For 19 with overflow 7 and a gain of 6, one point fills the bar
  // and five lead through 9, 11, 12 and 13 to 14, a gain of 7.
  for (const Case c : {Case{18, 0, 3}, Case{20, 9, 4}, Case{20, 24, 5}, Case{20, 25, 2},
                       Case{10, 0, 5}, Case{19, 7, 6}, Case{20, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.value) + " " + std::to_string(c.overflow) + " " +
                 std::to_string(c.delta));
    PowerBar bar(c.value, 20);
    bar.AddOverflow(c.overflow);
    // Asked before the change, since the answer depends on the value and overflow the bar holds
    // now.
    const int foreseen = bar.GetOverflowGain(c.delta);
    bar.ChangePower(c.delta, true);
    EXPECT_EQ(bar.GetOverflow() - c.overflow, foreseen);
  }
  // Neither doubled on hard nor special for 3626.
  SetDifficulty(3);
  PowerBar hard(20, 20);
  // Two points of 2 each give 4. The constant is taken as a plain number of points, far more than
  // the 20 that fill an empty overflow, so the gain stops at 25.
  EXPECT_EQ(hard.GetOverflowGain(2), 4);
  EXPECT_EQ(hard.GetOverflowGain(PowerBar::kJustOne), 25);
}

TEST_F(PowerBarTest, BaseDefenceFollowsTheDifficultyAtConstruction) {
  PowerBar normal(7, 7);
  EXPECT_EQ(normal.GetDefense(), 15);
  // Set before the second bar is built, whose base is then 0 instead of 15; overflow 40 and pilot
  // bonus 3 make its 43.
  SetDifficulty(3);
  PowerBar hard(7, 7);
  EXPECT_EQ(hard.GetDefense(), 0);
  hard.AddOverflow(40);  // no cap
  hard.SetPilotBonus(3);
  EXPECT_EQ(hard.GetDefense(), 43);
}

TEST_F(PowerBarTest, LandedHitsRaiseTheirEvents) {
  struct Case {
    int value;
    int newValue;
    bool lastPoint;
  };
  // BuildingsHit is expected when the hit leaves exactly one point, not when it takes the last
  // one, while BuildingDamaged comes once in both cases.
  for (const Case c : {Case{2, 1, true}, Case{1, 0, false}}) {
    SCOPED_TRACE(c.value);
    GameEventLog::Reset();
    PowerBar bar(c.value, 7);
    // Makes the hit land whatever the seed, so the roll cannot disturb the event counts.
    bar.SetNoResist(true);
    EXPECT_TRUE(bar.RollResist(1));
    EXPECT_EQ(bar.GetValue(), c.newValue);
    GameEventLog::EndFrame();
    EXPECT_EQ(GameEventLog::IsEvent(GameEvent::BuildingsHit), c.lastPoint);
    EXPECT_EQ(GameEventLog::GetEventCount(GameEvent::BuildingDamaged), 1);
    EXPECT_FALSE(GameEventLog::IsEvent(GameEvent::BuildingResisted));
  }
}

TEST_F(PowerBarTest, ResistedHitCostsNothingAndFlashes) {
  PowerBar bar(5, 7);
  bar.AddOverflow(85);  // defence 100: every roll resists
  const int seed = bar.GetSeed();
  EXPECT_FALSE(bar.RollResist(2));
  EXPECT_EQ(bar.GetValue(), 5);
  EXPECT_TRUE(bar.IsResistFlashing());
  // The recent count holds the damage resisted, 2 here, whereas the event below is raised once for
  // the whole hit.
  EXPECT_EQ(bar.GetResistedRecent(), 2);
  EXPECT_TRUE(Played("/ui/battle/resisted"));
  // The seed advances even when the defence of 100 leaves no doubt about the result.
  EXPECT_NE(bar.GetSeed(), seed);
  EXPECT_EQ(EventCount(GameEvent::BuildingResisted), 1);
  EXPECT_TRUE(quests.calls.empty());

  bar.SetNoResist(true);  // lands whatever the defence, and the seed still moves on
  const int before = bar.GetSeed();
  EXPECT_TRUE(bar.RollResist(1));
  EXPECT_EQ(bar.GetValue(), 4);
  EXPECT_NE(bar.GetSeed(), before);
}

TEST_F(PowerBarTest, TheSeedAndTheDefenceDecideTheRoll) {
  int resisted = 0;
  for (int seed = 1; seed <= 2000; ++seed) {
    PowerBar a(7, 7);
    PowerBar b(7, 7);
    a.SetSeed(seed);
    b.SetSeed(seed);
    // Zero damage gives a roll that leaves the value alone. Equal seeds must give the same result
    // and also the same next seed, so that a reloaded bar would continue with the same rolls.
    const bool first = a.RollResist(0);
    EXPECT_EQ(b.RollResist(0), first);
    EXPECT_EQ(a.GetSeed(), b.GetSeed());
    if (!first) ++resisted;
  }
  // Base defence 15: about 15 in 100 resist.
  EXPECT_GT(resisted, 230);
  // Fifteen in 100 of 2000 seeds is 300, and the limits leave 70 on either side.
  EXPECT_LT(resisted, 370);
}

TEST_F(PowerBarTest, SaveWritesItsFourNumbersInOrder) {
  PowerBar bar(5, 7);
  bar.AddOverflow(4);
  bar.SetSeed(12345);
  LuaTableWriter w;
  bar.Save(w);
  const std::string text = w.GetText();
  // The space before the equals sign keeps this search from matching networkMax.
  const auto network = text.find("network =");
  const auto max = text.find("networkMax =");
  const auto overflow = text.find("overflow =");
  const auto seed = text.find("seed =");
  ASSERT_NE(network, std::string::npos) << text;
  EXPECT_LT(network, max);
  EXPECT_LT(max, overflow);
  EXPECT_LT(overflow, seed);
  // A missing seed would pass the order check, because npos is larger than any position found;
  // looking for the number itself catches that.
  EXPECT_NE(text.find("= 12345"), std::string::npos) << text;
}

TEST_F(PowerBarTest, LoadCapsTheValueAndFallsBackToTheClockForABadSeed) {
  struct Case {
    const char* table;
    int value, max, overflow;
    bool seedKept;
    int seed;
  };
  // Network 9 is capped at the maximum of 7, but overflow 40 is kept although gains stop at 25. A
  // seed of -5.7 loses its fraction and becomes -5, while a missing one, one outside the int
  // range, NaN or infinity is replaced.
  const Case cases[] = {
      {"{ network = 9, networkMax = 7, overflow = 40, seed = 77 }", 7, 7, 40, true, 77},
      {"{ network = 3, networkMax = 20, seed = -5.7 }", 3, 20, 0, true, -5},
      {"{ network = 3, networkMax = 20 }", 3, 20, 0, false, 0},
      {"{ network = 3, networkMax = 20, seed = 1e20 }", 3, 20, 0, false, 0},
      {"{ network = 3, networkMax = 20, seed = -3000000000 }", 3, 20, 0, false, 0},
      {"{ network = 3, networkMax = 20, seed = 0/0 }", 3, 20, 0, false, 0},
      {"{ network = 3, networkMax = 20, seed = 1/0 }", 3, 20, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    ASSERT_EQ(gActiveLua.RunString(std::string("PowerBarSave = ") + c.table), "");
    PowerBar bar(1, 1);
    // A marker no row contains: if it survives the load, the seed was not replaced.
    bar.SetSeed(424242);
    bar.Load(LuaTable("PowerBarSave"));
    EXPECT_EQ(bar.GetValue(), c.value);
    EXPECT_EQ(bar.GetMax(), c.max);
    EXPECT_EQ(bar.GetOverflow(), c.overflow);
    if (c.seedKept)
      EXPECT_EQ(bar.GetSeed(), c.seed);
    else
      EXPECT_NE(bar.GetSeed(), 424242) << "the seed comes from the clock";
  }
}

// A run's first frame ends the run when its grid is down: such a table is a damaged save.
TEST_F(PowerBarTest, LoadRefusesAGridThatIsMissingOrDownAndKeepsTheBar) {
  // Either number may be missing, zero, negative or of the wrong type in these rows. The table
  // with a good network but no maximum matters most, as it would expose a value stored before the
  // maximum is checked.
  for (const char* table :
       {"{ networkMax = 7 }", "{ network = 3 }", "{ network = 0, networkMax = 7 }",
        "{ network = -2, networkMax = 7 }", "{ network = 3, networkMax = 0 }",
        "{ network = false, networkMax = 7 }"}) {
    SCOPED_TRACE(table);
    ASSERT_EQ(gActiveLua.RunString(std::string("PowerBarSave = ") + table), "");
    PowerBar bar(4, 9);
    EXPECT_THROW(bar.Load(LuaTable("PowerBarSave")), DamagedSave);
    // Load must check before it writes, so the throw leaves both numbers as they were.
    EXPECT_EQ(bar.GetValue(), 4);
    EXPECT_EQ(bar.GetMax(), 9);
  }
}

TEST_F(PowerBarTest, HoverPlaysTheHighlightOnlyOnEntering) {
  PowerBar bar(7, 7);
  bar.MouseMove(10, 10);  // nothing drawn yet: empty rectangles
  EXPECT_FALSE(bar.IsPowerHovered());
  {
    ScopedDrawRecorder rec;
    bar.Draw(-1);
  }
  const Rect2D power = bar.GetPowerRect();
  // The left edge itself does not count, so hovering starts one pixel further in.
  bar.MouseMove(power.x, power.y + 5);  // on the edge: outside
  EXPECT_FALSE(bar.IsPowerHovered());
  bar.MouseMove(power.x + 1, power.y + 5);
  EXPECT_TRUE(bar.IsPowerHovered());
  EXPECT_EQ(Highlights(), 1);
  bar.MouseMove(power.x + 2, power.y + 5);
  EXPECT_EQ(Highlights(), 1);
  const Rect2D defense = bar.GetDefenseRect();
  // Going straight from one half to the other ends the first hover and counts as a new entry,
  // hence a second highlight.
  bar.MouseMove(defense.x + 1, defense.y + 1);
  EXPECT_TRUE(bar.IsDefenseHovered());
  EXPECT_FALSE(bar.IsPowerHovered());
  EXPECT_EQ(Highlights(), 2);
}

}  // namespace

namespace {

TEST_F(PowerBarTest, ABuildingHitOnTheBoardRollsAgainstTheBar) {
  Board board;
  board.SetSize(Point(8, 8));
  BoardSpace& tile = board.GetSpace(2, 2);
  tile.SetBuilding(2);
  PowerBar bar(7, 7);
  bar.AddOverflow(85);  // defence 100
  // From here a hit on a building asks the bar first: a resisted one touches neither side, a
  // landed one takes a point from both the building and the bar.
  board.SetGridBar(&bar);
  board.DamageSpace(Point(2, 2), 1);
  EXPECT_EQ(tile.health.GetValue(), 2) << "resisted: the building keeps its health";
  EXPECT_EQ(bar.GetValue(), 7);
  EXPECT_EQ(bar.GetResistedRecent(), 1);

  bar.SetNoResist(true);
  board.DamageSpace(Point(2, 2), 1);
  EXPECT_EQ(tile.health.GetValue(), 1);
  EXPECT_EQ(bar.GetValue(), 6);
  EXPECT_EQ(quests.calls, std::vector<std::string>{"2:1"});
  // The bar is declared after the board and so destroyed before it; detaching it keeps the board
  // from holding a pointer to a dead bar.
  board.SetGridBar(nullptr);
  board.ClearBoard();
}

}  // namespace

namespace {

TEST(PowerBarOverflow, EachPointOfExcessAddsTwoThenOneThenNothing) {
  // The pairs stand on both sides of the changes at 10 and 25. An empty overflow needs 5 points to
  // reach 10 and 15 more to reach 25.
  const std::pair<int, int> steps[] = {{0, 2}, {8, 2}, {9, 2}, {10, 1}, {24, 1}, {25, 0}, {40, 0}};
  for (const auto& [overflow, step] : steps)
    EXPECT_EQ(PowerBar::GetOverflowStep(overflow), step) << overflow;
}

}  // namespace

namespace {

TEST_F(PowerBarTest, ABuildingsDamagePreviewBlinksThePowerItWouldCost) {
  Board board;
  board.SetSize(Point(8, 8));
  BoardSpace& tile = board.GetSpace(3, 3);
  tile.SetBuilding(2);
  PowerBar bar(7, 7);
  board.SetGridBar(&bar);
  // The tile passes its preview on to the bar without changing any power. The next call replaces
  // this one, giving 2 and not 3.
  tile.PreviewBuildingDamage(1);
  EXPECT_EQ(bar.GetPreview(), 1);
  tile.PreviewBuildingDamage(5);  // capped at the building's health
  EXPECT_EQ(bar.GetPreview(), 2);
  bar.ClearPreview();
  EXPECT_EQ(bar.GetPreview(), 0);
  board.SetGridBar(nullptr);
  board.ClearBoard();
}

}  // namespace
