#include "app/game_event_log.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace {

constexpr int kAnyValue = 2147483647;

class GameEventLogTest : public testing::Test {
 protected:
  void SetUp() override { GameEventLog::Reset(); }
  void TearDown() override { GameEventLog::Reset(); }
};

TEST_F(GameEventLogTest, EventIsSeenOnlyInTheNextFrame) {
  GameEventLog::AddEvent(13, kAnyValue);
  EXPECT_FALSE(GameEventLog::IsEvent(13));  // frame N
  EXPECT_EQ(GameEventLog::GetEventCount(13), 0);

  GameEventLog::EndFrame();
  EXPECT_TRUE(GameEventLog::IsEvent(13));  // frame N + 1
  EXPECT_EQ(GameEventLog::GetEventCount(13), 1);
  EXPECT_FALSE(GameEventLog::IsEvent(14));

  GameEventLog::EndFrame();
  EXPECT_FALSE(GameEventLog::IsEvent(13));  // frame N + 2
}

TEST_F(GameEventLogTest, CountsEveryAdditionOfTheFrame) {
  for (int i = 0; i < 3; ++i) GameEventLog::AddEvent(25, i);
  GameEventLog::AddEvent(0, kAnyValue);
  GameEventLog::AddEvent(79, kAnyValue);
  GameEventLog::EndFrame();
  EXPECT_EQ(GameEventLog::GetEventCount(25), 3);
  EXPECT_EQ(GameEventLog::GetEventCount(0), 1);
  EXPECT_EQ(GameEventLog::GetEventCount(79), 1);
}

TEST_F(GameEventLogTest, AdditionsDuringTheReadFrameGoToTheNext) {
  GameEventLog::AddEvent(10, kAnyValue);
  GameEventLog::EndFrame();
  GameEventLog::AddEvent(10, kAnyValue);
  GameEventLog::AddEvent(10, kAnyValue);
  EXPECT_EQ(GameEventLog::GetEventCount(10), 1);
  GameEventLog::EndFrame();
  EXPECT_EQ(GameEventLog::GetEventCount(10), 2);
}

TEST_F(GameEventLogTest, InvalidIdsPrintTheErrorAndChangeNothing) {
  struct Case {
    std::string name;
    std::function<void()> call;
    std::string output;
  };
  const Case cases[] = {
      {"AddEvent(80)", [] { GameEventLog::AddEvent(80, 1); },
       "Error: Tried to add invalid event id"},
      {"AddEvent(-1)", [] { GameEventLog::AddEvent(-1, 1); },
       "Error: Tried to add invalid event id"},
      {"IsEvent(80)", [] { EXPECT_FALSE(GameEventLog::IsEvent(80)); },
       "Error: Tried to retrieve invalid event id"},
      {"IsEvent(-1)", [] { EXPECT_FALSE(GameEventLog::IsEvent(-1)); },
       "Error: Tried to retrieve invalid event id"},
      {"GetEventCount(80)", [] { EXPECT_EQ(GameEventLog::GetEventCount(80), 0); },
       "Error: Tried to retrieve invalid event id"},
      {"GetEventCount(-1)", [] { EXPECT_EQ(GameEventLog::GetEventCount(-1), 0); },
       "Error: Tried to retrieve invalid event id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::internal::CaptureStdout();
    c.call();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output);
  }
  GameEventLog::EndFrame();
  for (int id = 0; id < GameEventLog::kEventCount; ++id) {
    EXPECT_EQ(GameEventLog::GetEventCount(id), 0) << id;
  }
}

TEST_F(GameEventLogTest, ValidIdsPrintNothing) {
  testing::internal::CaptureStdout();
  GameEventLog::AddEvent(0, kAnyValue);
  GameEventLog::AddEvent(79, kAnyValue);
  GameEventLog::IsEvent(0);
  GameEventLog::GetEventCount(79);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(GameEventLogTest, PausedLogAddsNothingButStillReads) {
  GameEventLog::AddEvent(35, kAnyValue);
  GameEventLog::EndFrame();

  EXPECT_FALSE(GameEventLog::IsPaused());
  GameEventLog::TogglePause();
  EXPECT_TRUE(GameEventLog::IsPaused());

  testing::internal::CaptureStdout();
  GameEventLog::AddEvent(36, kAnyValue);
  GameEventLog::AddEvent(80, kAnyValue);  // dropped before the id check
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(GameEventLog::IsEvent(35));

  GameEventLog::EndFrame();
  EXPECT_FALSE(GameEventLog::IsEvent(36));

  GameEventLog::TogglePause();
  EXPECT_FALSE(GameEventLog::IsPaused());
  GameEventLog::AddEvent(36, kAnyValue);
  GameEventLog::EndFrame();
  EXPECT_TRUE(GameEventLog::IsEvent(36));
}

TEST_F(GameEventLogTest, ResetClearsCountsAndPause) {
  GameEventLog::AddEvent(5, kAnyValue);
  GameEventLog::EndFrame();
  GameEventLog::AddEvent(6, kAnyValue);
  GameEventLog::TogglePause();
  GameEventLog::Reset();
  EXPECT_FALSE(GameEventLog::IsPaused());
  EXPECT_FALSE(GameEventLog::IsEvent(5));
  GameEventLog::EndFrame();
  EXPECT_FALSE(GameEventLog::IsEvent(6));
}

TEST_F(GameEventLogTest, NamedCountsAddUpUntilResetAndNotWhilePaused) {
  EXPECT_EQ(GameEventLog::GetNamedCount("xp_5"), 0);
  GameEventLog::AddNamedCount("xp_5", 3);
  GameEventLog::AddNamedCount("xp_5", 4);
  GameEventLog::AddNamedCount("kill_5", 1);
  GameEventLog::EndFrame();  // not per frame
  EXPECT_EQ(GameEventLog::GetNamedCount("xp_5"), 7);
  GameEventLog::TogglePause();
  GameEventLog::AddNamedCount("xp_5", 10);
  GameEventLog::TogglePause();
  EXPECT_EQ(GameEventLog::GetNamedCount("xp_5"), 7);
  GameEventLog::ResetNamedCount("xp_5");
  EXPECT_EQ(GameEventLog::GetNamedCount("xp_5"), 0);
  EXPECT_EQ(GameEventLog::GetNamedCount("kill_5"), 1);
  GameEventLog::Reset();
  EXPECT_EQ(GameEventLog::GetNamedCount("kill_5"), 0);
}

// Two hits of the largest damage on a building once wrapped the counter to a negative number.
TEST_F(GameEventLogTest, NamedCountsStopAtTheEndsOfTheIntRange) {
  GameEventLog::AddNamedCount("bldg_damage", INT_MAX);
  GameEventLog::AddNamedCount("bldg_damage", INT_MAX);
  EXPECT_EQ(GameEventLog::GetNamedCount("bldg_damage"), INT_MAX);
  GameEventLog::AddNamedCount("bldg_damage", -1);
  EXPECT_EQ(GameEventLog::GetNamedCount("bldg_damage"), INT_MAX - 1);
  GameEventLog::AddNamedCount("env_xp", INT_MIN);
  GameEventLog::AddNamedCount("env_xp", -5);
  EXPECT_EQ(GameEventLog::GetNamedCount("env_xp"), INT_MIN);
}

TEST_F(GameEventLogTest, LastActionIsKeptAgainstRepeatsAndRecordsWithoutAUnit) {
  auto record = [](int pawn, int team, const std::string& text, int turn) {
    LastAction a;
    a.pawn = pawn;
    a.team = team;
    a.action = text;
    a.turn = turn;
    a.origin = Point(1, 2);
    return a;
  };
  GameEventLog::SetLastAction(record(5, 1, "Prime_Punchmech", 1));
  GameEventLog::SetActionFlag();
  struct Case {
    const char* what;
    LastAction next;
    bool replaces;
  };
  const Case cases[] = {
      {"no unit never replaces a unit", record(-1, 6, "Env", 1), false},
      {"same unit, team and text", record(5, 1, "Prime_Punchmech", 2), false},
      {"another weapon", record(5, 1, "Brute_Tankmech", 1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LastAction before = GameEventLog::GetLastAction();
    GameEventLog::SetLastAction(c.next);
    EXPECT_EQ(GameEventLog::GetLastAction() == c.next, c.replaces);
    if (!c.replaces) {
      EXPECT_EQ(GameEventLog::GetLastAction(), before);
    }
  }
  EXPECT_TRUE(GameEventLog::HasLastAction());
  GameEventLog::ResetLastAction();
  const LastAction cleared = GameEventLog::GetLastAction();
  EXPECT_FALSE(GameEventLog::HasLastAction());
  EXPECT_EQ(cleared.pawn, -1);
  EXPECT_EQ(cleared.team, -1);
  EXPECT_EQ(cleared.action, "");
  EXPECT_EQ(cleared.origin, Point(-1, -1));
  EXPECT_EQ(cleared.turn, 1) << "the turn stays until the next record";
  GameEventLog::SetLastAction(record(-1, 6, "Env", 3));
  EXPECT_EQ(GameEventLog::GetLastAction().action, "Env") << "nothing stored to keep";
}

}  // namespace
