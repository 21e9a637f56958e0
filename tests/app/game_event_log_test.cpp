#include "app/game_event_log.h"

#include <gtest/gtest.h>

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

TEST_F(GameEventLogTest, NamedCountsGrowUnlessPaused) {
  EXPECT_EQ(GameEventLog::GetNamedCount("space_damage"), 0);
  GameEventLog::AddNamedCount("space_damage", 2);
  GameEventLog::AddNamedCount("space_damage", 3);
  GameEventLog::TogglePause();
  GameEventLog::AddNamedCount("space_damage", 7);
  GameEventLog::TogglePause();
  EXPECT_EQ(GameEventLog::GetNamedCount("space_damage"), 5);
  GameEventLog::ResetNamedCount("space_damage");
  EXPECT_EQ(GameEventLog::GetNamedCount("space_damage"), 0);
}

TEST_F(GameEventLogTest, LastActionIsKeptUntilReset) {
  EXPECT_FALSE(GameEventLog::HasLastAction());
  EXPECT_EQ(GameEventLog::GetLastActionPawn(), -1);
  LastAction a;
  a.pawn = 7;
  a.team = 1;
  a.action = "Prime_Punchmech";
  GameEventLog::SetLastAction(a);
  GameEventLog::SetActionFlag();
  // Storing the same action again keeps the stored record with its flag.
  GameEventLog::SetLastAction(a);
  EXPECT_TRUE(GameEventLog::HasLastAction());
  EXPECT_EQ(GameEventLog::GetLastAction().action, "Prime_Punchmech");
  EXPECT_EQ(GameEventLog::GetLastAction().flags, 1);
  EXPECT_EQ(GameEventLog::GetLastActionPawn(), 7);
  EXPECT_EQ(GameEventLog::GetLastActionTeam(), 1);
  GameEventLog::ResetLastAction();
  EXPECT_FALSE(GameEventLog::HasLastAction());
  EXPECT_EQ(GameEventLog::GetLastAction().origin, Point(-1, -1));
}

}  // namespace
