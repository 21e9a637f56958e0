// The statistics tracker: victories by islands secured, the top list and its order, abandoned
// games, the deadliest enemy, losses, deaths and grid damage (not during a tip preview), and the
// "stat_tracker" table's round trip.
#include "progress/stat_tracker.h"

#include <gmock/gmock.h>

#include "app/settings.h"
#include "core/lua_table_writer.h"
#include "progress/statistics.h"
#include "script/lua_env.h"
#include "script/lua_table.h"
#include "support/script_error_log.h"

using ::testing::ElementsAre;

namespace {

// The difficulty and the tip preview flag are globals, so SetUp puts both in a known state.
// TearDown clears the flag again, because a test that stopped during a preview would otherwise
// switch off counting in later tests.
class StatTrackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDifficulty(1);
    TipPreviewActive = false;
    // A false result is the success case for Init.
    ASSERT_FALSE(env.Init());
  }
  void TearDown() override { TipPreviewActive = false; }

  // The script must assign the global T, which is what comes back. All calls share one Lua state,
  // so a later Run replaces T for anything that looks it up by name.
  LuaTable Run(const std::string& text) {
    EXPECT_EQ(env.RunString(text), "");
    return LuaTable(env, "T");
  }

  // Starts a game of the squad with that score and ends it.
  void File(int squad, int score, int islands = 0, bool victory = false) {
    // The game passes through the same StartGame, AddScore, EndGame sequence as a real one. With
    // the default arguments it ends without a victory and so counts as a loss.
    SquadRecord record;
    record.id = squad;
    record.mechTypes = {"PunchMech", "TankMech", "ArtiMech"};
    tracker.StartGame(record);
    tracker.AddScore(score);
    tracker.EndGame(islands, victory, 1);
  }

  std::vector<int> Scores(const std::vector<GameRecord>& records) {
    std::vector<int> out;
    for (const GameRecord& r : records) out.push_back(r.score);
    return out;
  }

  LuaEnv env;
  StatTracker tracker;
};

TEST_F(StatTrackerTest, VictoriesCountByIslandsSecured) {
  struct Case {
    int islands;
    std::vector<int> victories;
  };
  // The three slots stand for up to two, three and four islands: 1 and 2 both land in slot 0, 3 in
  // slot 1 and 4 in slot 2.
  const Case cases[] = {{1, {1, 0, 0}}, {2, {1, 0, 0}}, {3, {0, 1, 0}}, {4, {0, 0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.islands);
    // A fresh tracker for each case, since lifetime victories add up.
    StatTracker t;
    SquadRecord record;
    record.id = 5;
    t.StartGame(record);
    t.EndGame(c.islands, true, 2);
    EXPECT_EQ(t.GetVictories(), c.victories);
    EXPECT_EQ(t.GetSquadStats(5).victories, c.victories);
    EXPECT_EQ(t.GetGames(), 1);
    EXPECT_EQ(t.GetLosses(), 0);
    ASSERT_EQ(t.GetTopList().size(), 1u);
    // The difficulty filed is the one passed to EndGame, 2, and not the 1 set globally in SetUp.
    EXPECT_EQ(t.GetTopList()[0].difficulty, 2);
    EXPECT_TRUE(t.IsFiled());
  }
}

TEST_F(StatTrackerTest, TheTopListKeepsFiveBetterGamesPerSquadAndNeverRemoves) {
  for (int score : {100, 90, 80, 70, 60}) File(2, score);
  // The limit counts better games and does not trim the list. When 95 arrives only 100 beats it,
  // so it goes in second and the list grows to six; 60 stays although five games now beat it. The
  // 50 below already has six better ones and is left out.
  File(2, 95);
  EXPECT_THAT(Scores(tracker.GetTopList()), ElementsAre(100, 95, 90, 80, 70, 60));
  File(2, 50);
  EXPECT_EQ(tracker.GetTopList().size(), 6u) << "five better games of the squad: not inserted";
  // The list holds six games of this squad, but the query returns the best five.
  EXPECT_THAT(Scores(tracker.GetTopGames(2)), ElementsAre(100, 95, 90, 80, 70));
  // Games left out of the top list still count as played: five, then 95, then 50 make seven.
  EXPECT_EQ(tracker.GetSquadStats(2).games, 7);
  EXPECT_EQ(tracker.GetSquadStats(2).score, 100);
  File(3, 50);
  EXPECT_EQ(tracker.GetTopList().size(), 7u) << "another squad still goes in";
  EXPECT_THAT(Scores(tracker.GetTopGames(3)), ElementsAre(50));
  // A squad of -1 asks across all squads, and the seven entries are again cut to five.
  EXPECT_EQ(tracker.GetTopGames(-1).size(), 5u);
  File(16, 500);
  EXPECT_EQ(tracker.GetTopList().size(), 7u) << "squads above 15 are not filed";
  // Five, two and one filed games make eight. The game of squad 16 is missing from this total as
  // well as from the list.
  EXPECT_EQ(tracker.GetGames(), 8);
}

TEST_F(StatTrackerTest, EqualScoresKeepFilingOrder) {
  // The squads differ so that the order can be read back. A new game goes behind those with the
  // same score, not in front of them.
  File(1, 40, 1);
  File(4, 40, 2);
  File(6, 40, 3);
  ASSERT_EQ(tracker.GetTopList().size(), 3u);
  EXPECT_EQ(tracker.GetTopList()[0].squad, 1);
  EXPECT_EQ(tracker.GetTopList()[1].squad, 4);
  EXPECT_EQ(tracker.GetTopList()[2].squad, 6);
}

TEST_F(StatTrackerTest, StartingAGameFilesAnUnfinishedOneAsALoss) {
  SquadRecord record;
  record.id = 7;
  tracker.StartGame(record);
  tracker.AddScore(33);
  tracker.AddIsland();
  EXPECT_FALSE(tracker.IsFiled());
  // No EndGame came before this, so StartGame has to file the running game, with its 33 points and
  // no victory, before it resets the current one.
  tracker.StartGame(record);
  ASSERT_EQ(tracker.GetTopList().size(), 1u);
  EXPECT_EQ(tracker.GetTopList()[0].score, 33);
  EXPECT_FALSE(tracker.GetTopList()[0].victory);
  EXPECT_EQ(tracker.GetLosses(), 1);
  EXPECT_EQ(tracker.GetScore(), 0) << "the new game starts from zero";
  // Islands are a lifetime total raised by AddIsland, so unlike the score they survive the start
  // of a new game.
  EXPECT_EQ(tracker.GetIslands(), 1);
}

TEST_F(StatTrackerTest, DeadliestEnemyAndLosses) {
  EXPECT_EQ(tracker.GetDeadliestEnemy(0), (std::pair<std::string, int>{"Scarab1", 0}));
  // Asking for the stats leaves Firefly1 with zero damage at most, and zero is not enough to
  // displace the "Scarab1" default.
  tracker.GetPilotStats("Firefly1", 1);
  EXPECT_EQ(tracker.GetDeadliestEnemy(1), (std::pair<std::string, int>{"Scarab1", 0}));
  tracker.AddEnemyDamage(3, 0, "Hornet1");
  tracker.AddEnemyDamage(2, 0, "Firefly1");
  // The largest amount comes without an enemy name. It must not win, so Hornet1 with 3 remains the
  // answer.
  tracker.AddEnemyDamage(9, 0, "");
  EXPECT_EQ(tracker.GetDeadliestEnemy(2), (std::pair<std::string, int>{"Hornet1", 3}));
  EXPECT_EQ(tracker.GetDeadliestEnemy(7), (std::pair<std::string, int>{"Scarab1", 0}));

  const LuaTable profile = Run("T = { stat_tracker = { games = 10, victories = { 1, 2, 0 } } }");
  StatTracker loaded;
  loaded.Load(profile);
  // Losses are not stored but worked out as games minus all victories: 10 - (1 + 2 + 0) = 7.
  EXPECT_EQ(loaded.GetLosses(), 7);
}

TEST_F(StatTrackerTest, AGameTimeBeyondWholeMillisecondsIsTakenAsTheLongest) {
  struct Case {
    const char* time;  // milliseconds, as the file holds them
    float seconds;
  };
  // The table holds milliseconds and the record seconds. Values too large for a signed 64-bit
  // count are held at its ends, about 9.2233720e18 ms or 9.2233715e15 s. A fraction of a
  // millisecond is cut off, so 12500.7 becomes 12500 and then 12.5. Infinity and not-a-number,
  // which 1/0 and 0/0 give in Lua, become 0.
  const Case cases[] = {{"3.4e38", 9.2233715e15f},
                        {"-3.4e38", -9.2233715e15f},
                        {"12500.7", 12.5f},
                        {"1/0", 0.0f},
                        {"0/0", 0.0f}};
  for (const Case& c : cases) {
    GameRecord record;
    record.Read(Run(std::string("T = { time = ") + c.time + " }"));
    EXPECT_FLOAT_EQ(record.time, c.seconds) << c.time;
  }
}

TEST_F(StatTrackerTest, AShortLifetimeVictoryListIsPaddedOnLoad) {
  StatTracker loaded;
  // The saved list has one slot, while a victory with four islands counts in the third. Padding on
  // load gives EndGame a slot to raise; without it the index would lie past the end.
  loaded.Load(Run("T = { stat_tracker = { games = 2, victories = { 1 } } }"));
  EXPECT_THAT(loaded.GetVictories(), ElementsAre(1, 0, 0));
  SquadRecord record;
  record.id = 0;
  loaded.StartGame(record);
  loaded.EndGame(4, true, 1);
  EXPECT_THAT(loaded.GetVictories(), ElementsAre(1, 0, 1));
}

TEST_F(StatTrackerTest, DeathsCreditKillersWithinRange) {
  SquadRecord record;
  record.id = 3;
  record.mechTypes = {"A", "B", "C"};
  tracker.StartGame(record);  // no pilots held: a killer id finds none
  // The first argument decides what is counted. With 6 the named enemy gets a death and the game a
  // kill; with 4 an enemy killer can be credited; the call with 2 adds no kill to the game.
  tracker.RecordDeath(6, "Scorpion1", 1, "PunchMech");
  // Neither a killer id of 9 nor an empty killer name stops the count: the enemy's death and the
  // game's kill are still recorded.
  tracker.RecordDeath(6, "Scorpion1", 9, "");
  tracker.RecordDeath(4, "PunchMech", 5, "Firefly1");
  tracker.RecordDeath(4, "PunchMech", 3, "Firefly2");  // id 3 is no enemy
  tracker.RecordDeath(4, "PunchMech", 7, "");
  tracker.RecordDeath(2, "Anything", 1, "Hornet1");
  EXPECT_EQ(tracker.GetPilotStats("Scorpion1", 1).deaths, 2);
  EXPECT_EQ(tracker.GetCurrent().kills, 2);
  // The squad's lifetime kills rise with each death, without waiting for EndGame.
  EXPECT_EQ(tracker.GetSquadStats(3).kills, 2);
  EXPECT_EQ(tracker.GetPilotStats("Firefly1", 1).kills, 1);
  EXPECT_EQ(tracker.GetPilotStats("Firefly2", 1).kills, 0);

  // A squad index out of range counts the kill but touches no squad's results.
  StatTracker odd;
  SquadRecord outside;
  outside.id = 21;
  outside.mechTypes = {"A", "B", "C"};
  odd.StartGame(outside);
  odd.RecordDeath(6, "Scorpion1", 0, "");
  EXPECT_EQ(odd.GetCurrent().kills, 1);

  // Each of the next three calls would raise a number checked below if the preview flag were not
  // set.
  TipPreviewActive = true;
  tracker.RecordDeath(6, "Scorpion1", 1, "");
  tracker.AddEnemyDamage(4, 0, "Firefly1");
  tracker.AddPilotDeath("Pilot_Original");
  TipPreviewActive = false;
  EXPECT_EQ(tracker.GetPilotStats("Scorpion1", 1).deaths, 2);
  EXPECT_EQ(tracker.GetPilotStats("Firefly1", 1).damage, 0);
  EXPECT_EQ(tracker.GetPilotStats("Pilot_Original", 0).deaths, 0);
}

TEST_F(StatTrackerTest, TheTableRoundTrips) {
  File(2, 120, 3, true);
  tracker.AddPod();
  tracker.AddTotals(15, 4);
  // GetPilotStats returns a reference into the tracker, so these lines change what Save writes.
  // The second argument is 0 for a pilot and 1 for an enemy.
  tracker.GetPilotStats("Pilot_Original", 0).battles = 3;
  tracker.GetPilotStats("Pilot_Original", 0).deaths = 1;
  tracker.GetPilotStats("Firefly1", 1).damage = 6;
  SquadRecord record;
  record.id = 4;
  record.mechTypes = {"PunchMech", "TankMech", "ArtiMech"};
  record.imageOffsets = {0, 1, 2};
  record.weapons = {"Prime_Punchmech", "", "Brute_Tankmech", "", "Ranged_Artillerymech", ""};
  // This game is left running on purpose: Save then has a "current" entry to write next to the
  // finished game.
  tracker.StartGame(record);
  tracker.AddScore(7);
  tracker.GetCurrent().time = 12.5f;

  LuaTableWriter writer;
  // Wrapping the output in a table named T makes the saved text a script that assigns T, which is
  // just what Run needs to read it back.
  writer.OpenTable("T");
  tracker.Save(writer);
  writer.CloseTable();
  const std::string text = writer.GetText();
  EXPECT_NE(text.find("[\"time\"] = 12500.000000"), std::string::npos) << text;
  EXPECT_NE(text.find("[\"current\"]"), std::string::npos) << "an unfinished game";
  EXPECT_EQ(text.find("[\"travels\"]"), std::string::npos);
  EXPECT_NE(text.find("[\"deaths\"] = 1"), std::string::npos);

  StatTracker back;
  back.Load(Run(text));
  // The running game is not counted until it ends.
  EXPECT_EQ(back.GetGames(), 1);
  EXPECT_THAT(back.GetVictories(), ElementsAre(0, 1, 0));
  EXPECT_EQ(back.GetPods(), 1);
  EXPECT_EQ(back.GetTotal(), 15);
  EXPECT_EQ(back.GetKills(), 4);
  // The finished game was filed with three islands, but the lifetime total moves through
  // AddIsland, which this test does not call.
  EXPECT_EQ(back.GetIslands(), 0);
  ASSERT_EQ(back.GetTopList().size(), 1u);
  EXPECT_EQ(back.GetTopList()[0].score, 120);
  EXPECT_EQ(back.GetTopList()[0].islands, 3);
  EXPECT_TRUE(back.GetTopList()[0].victory);
  EXPECT_EQ(back.GetSquadStats(2).score, 120);
  EXPECT_THAT(back.GetSquadStats(2).victories, ElementsAre(0, 1, 0));
  // A squad that has not played still has three slots, so callers can index them.
  EXPECT_THAT(back.GetSquadStats(9).victories, ElementsAre(0, 0, 0));
  EXPECT_FALSE(back.IsFiled());
  EXPECT_EQ(back.GetCurrent().squad, 4);
  EXPECT_EQ(back.GetCurrent().score, 7);
  EXPECT_FLOAT_EQ(back.GetCurrent().time, 12.5f);
  // The empty names hold their places. If they were dropped, "Brute_Tankmech" would move from the
  // third slot to the second.
  EXPECT_EQ(back.GetCurrent().weapons, record.weapons) << "empty names kept";
  EXPECT_EQ(back.GetCurrent().mechs, record.mechTypes);
  EXPECT_EQ(back.GetCurrent().colors, record.imageOffsets);
  EXPECT_EQ(back.GetPilotStats("Pilot_Original", 0).battles, 3);
  EXPECT_EQ(back.GetPilotStats("Pilot_Original", 0).deaths, 1);
  EXPECT_EQ(back.GetPilotStats("Firefly1", 1).damage, 6);
}

TEST_F(StatTrackerTest, StringListsReadOnlyTables) {
  // The number 3 is taken as "3", following Lua's own conversion. A value that is no table, or an
  // empty LuaTable, gives an empty list without failing.
  EXPECT_THAT(ReadLuaStringList(Run("T = { 'a', 'b', 3 }")), ElementsAre("a", "b", "3"));
  EXPECT_TRUE(ReadLuaStringList(Run("T = 'a'")).empty());
  EXPECT_TRUE(ReadLuaStringList(LuaTable()).empty());
}

// An entry the lists cannot hold is said in the log, as every wrong-typed read is, naming the
// list and the entry; the rest of the list is read.
TEST_F(StatTrackerTest, ListsSayWhichEntryIsWrong) {
  struct Case {
    const char* script;
    bool strings;
    const char* line;
  };
  // The two readers treat a wrong entry differently. The string list skips it, so three entries
  // give two; the boolean list keeps its place as false, so three stay three. The key in the
  // message counts from 1, as Lua does.
  for (const Case& c : {
           Case{"T = { 'a', {}, 'b' }", true, "Script error: T key 2: expected string, got table"},
           Case{"T = { true, 'yes', false }", false,
                "Script error: T key 2: expected boolean, got string"},
       }) {
    SCOPED_TRACE(c.script);
    // The error count runs on from case to case, so each case compares with its own starting value
    // and expects exactly one more.
    const int before = ScriptErrorCount();
    {
      ExpectScriptError expected;
      if (c.strings)
        EXPECT_THAT(ReadLuaStringList(Run(c.script)), ElementsAre("a", "b"));
      else
        EXPECT_THAT(ReadLuaBoolList(Run(c.script)), ElementsAre(true, false, false));
    }
    EXPECT_EQ(ScriptErrorCount(), before + 1);
    EXPECT_EQ(LastScriptError(), c.line);
  }
}

}  // namespace
