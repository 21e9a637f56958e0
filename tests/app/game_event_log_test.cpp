/*
 * Tests the static event log on its three kinds of state: per-frame event counts, named counters
 * that outlive the frame, and the record of the last action. Events go in through AddEvent and
 * become readable after EndFrame, for one frame. The radio tests store a last action, add the
 * events that followed it and check which line, if any, the log picks and which speaker it gives;
 * one of them follows that line through an installed RadioLink. Since the log is reached through
 * static calls, every test here runs between two resets.
 */
#include "app/game_event_log.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/engine_link.h"

namespace {

// Equal to INT_MAX. It fills the value argument wherever a test looks at the event's id or count
// and not at its value.
constexpr int kAnyValue = 2147483647;

// The log's state belongs to the process, not to the fixture object, so counts, a pause or a last
// action would carry over from one test to the next. Resetting before the test covers whatever ran
// earlier, and resetting after it leaves nothing for tests outside this fixture.
class GameEventLogTest : public testing::Test {
 protected:
  void SetUp() override { GameEventLog::Reset(); }
  void TearDown() override { GameEventLog::Reset(); }
};

// An event has a life of one frame: invisible while its own frame N runs, readable throughout N +
// 1, gone in N + 2. Code that reads the log in the frame of the addition therefore gets false and
// 0.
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

// The three additions of id 25 carry the values 0, 1 and 2 and still count as 3, so the count goes
// by additions and not by values. Ids 0 and 79 are the two ends of the valid range.
TEST_F(GameEventLogTest, CountsEveryAdditionOfTheFrame) {
  for (int i = 0; i < 3; ++i) GameEventLog::AddEvent(25, i);
  GameEventLog::AddEvent(0, kAnyValue);
  GameEventLog::AddEvent(79, kAnyValue);
  GameEventLog::EndFrame();
  EXPECT_EQ(GameEventLog::GetEventCount(25), 3);
  EXPECT_EQ(GameEventLog::GetEventCount(0), 1);
  EXPECT_EQ(GameEventLog::GetEventCount(79), 1);
}

// Additions and reads work on separate counts. The one event of the first frame still reads as 1
// after two more are added, and the next EndFrame replaces it with 2 instead of summing to 3.
TEST_F(GameEventLogTest, AdditionsDuringTheReadFrameGoToTheNext) {
  GameEventLog::AddEvent(10, kAnyValue);
  GameEventLog::EndFrame();
  GameEventLog::AddEvent(10, kAnyValue);
  GameEventLog::AddEvent(10, kAnyValue);
  EXPECT_EQ(GameEventLog::GetEventCount(10), 1);
  GameEventLog::EndFrame();
  EXPECT_EQ(GameEventLog::GetEventCount(10), 2);
}

// Ids just outside both ends, -1 and 80, go through each of the three calls. The output is
// compared exactly, so the message must come once and without a newline at its end.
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
  // Additions show up only after the frame ends, so without this call a wrongly stored event would
  // go unnoticed in the loop below.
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

// A pause blocks additions but not lookups: event 35, logged before the pause, stays readable
// during it.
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

  // Event 36 was dropped by the pause, not held back, so ending the frame does not bring it out.
  GameEventLog::EndFrame();
  EXPECT_FALSE(GameEventLog::IsEvent(36));

  GameEventLog::TogglePause();
  EXPECT_FALSE(GameEventLog::IsPaused());
  GameEventLog::AddEvent(36, kAnyValue);
  GameEventLog::EndFrame();
  EXPECT_TRUE(GameEventLog::IsEvent(36));
}

// Event 5 sits in the readable frame and event 6 in the one still being collected, so that both
// halves of the log are checked.
TEST_F(GameEventLogTest, ResetClearsCountsAndPause) {
  GameEventLog::AddEvent(5, kAnyValue);
  GameEventLog::EndFrame();
  GameEventLog::AddEvent(6, kAnyValue);
  GameEventLog::TogglePause();
  GameEventLog::Reset();
  EXPECT_FALSE(GameEventLog::IsPaused());
  EXPECT_FALSE(GameEventLog::IsEvent(5));
  // Brings out event 6 if the reset had missed the pending additions.
  GameEventLog::EndFrame();
  EXPECT_FALSE(GameEventLog::IsEvent(6));
}

// Named counters sum their amounts, 3 + 4 = 7, where event counts go by additions. They ignore
// EndFrame, and the 10 added during the pause is lost. Resetting one name leaves the others alone;
// a full Reset clears them too.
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

// The empty string acts as a wildcard for ResetNamedCount, so a caller that passes a name which
// happens to be empty wipes all counters.
TEST_F(GameEventLogTest, ResettingTheEmptyNameRemovesEveryCounter) {
  GameEventLog::AddNamedCount("xp_5", 3);
  GameEventLog::AddNamedCount("total_damage", 2);
  GameEventLog::ResetNamedCount("");
  EXPECT_EQ(GameEventLog::GetNamedCount("xp_5"), 0);
  EXPECT_EQ(GameEventLog::GetNamedCount("total_damage"), 0);
  GameEventLog::AddNamedCount("xp_5", 1);
  EXPECT_EQ(GameEventLog::GetNamedCount("xp_5"), 1) << "a removed counter starts again at 0";
}

// Radio lines: the record's text and turn, the events that followed, the acting unit and the
// tileset give at most one line and its speaker.
struct RadioCase {
  // One row of the radio table. The methods below return a changed copy, so a row can be built as
  // a chain inside the const array; the defaults describe a first-turn punch on grass, and a row
  // names only what differs from that.
  const char* what;
  std::optional<RadioUnit> unit;
  std::optional<RadioLine> line;
  std::vector<std::pair<int, int>> events;  // (id, value), added in order
  std::string action = "Prime_Punchmech";
  int turn = 1;
  std::string tileset = "tiles_grass";

  // Appends, so the order of the calls in a chain is the order in which the events reach the log.
  // Repeating an id stands for a second event of that kind.
  RadioCase With(int id, int value = kAnyValue) const {
    RadioCase c = *this;
    c.events.push_back({id, value});
    return c;
  }
  RadioCase Doing(const std::string& text) const {
    RadioCase c = *this;
    c.action = text;
    return c;
  }
  RadioCase InTurn(int n) const {
    RadioCase c = *this;
    c.turn = n;
    return c;
  }
  RadioCase On(const std::string& name) const {
    RadioCase c = *this;
    c.tileset = name;
    return c;
  }
};

// Leaves the events empty and the action, turn and tileset at their defaults.
RadioCase Case(const char* what, std::optional<RadioUnit> unit, std::optional<RadioLine> line) {
  return RadioCase{what, unit, line, {}};
}
std::optional<RadioLine> Says(const std::string& event, int speaker) {
  return RadioLine{event, speaker};
}
// An empty optional as the expected line means that the log must choose nothing at all.
const std::optional<RadioLine> kQuiet;
const std::optional<RadioUnit> kNoUnit;

// The four builders differ in their flags, which decide who may speak: the same kill gives a line
// for a mech, another for a Xeno and none for a bot. Only the truck varies the last number: with 1
// it drives, with 0 it is out of gas.
RadioUnit Mech(int id) { return RadioUnit{id, true, true, false, false, 1}; }
RadioUnit Xeno(int id) { return RadioUnit{id, false, false, true, false, 1}; }
RadioUnit Bot(int id) { return RadioUnit{id, false, false, false, true, 1}; }
RadioUnit Truck(int id, int shots) { return RadioUnit{id, false, false, false, false, shots}; }

// The rules are tried in order and the first that applies ends the search, even when it yields no
// line. Three kills match the kill rule, which has lines for one and two, so the destroyed
// mountain added after them is not spoken of either.
TEST_F(GameEventLogTest, RadioLinesFollowTheOrderedRules) {
  using namespace GameEvent;
  // Speaker -1 marks a line without a unit of its own. For a mech's death the speaker is the
  // event's value, 7, not the acting Xeno, 9, and a revival counts only if its value names the
  // same mech: 8 does not cancel the death of 7. The storm rows differ only in the turn, 3 against
  // 4, which pins the last turn that still gives the line.
  const RadioCase cases[] = {
      Case("a Xeno killed by a mech", Mech(3), Says("XenoKilled", 3)).With(XenoKilled),
      Case("two Xenos killed by a mech", Mech(3), Says("DoubleXenoKill", 3))
          .With(XenoKilled)
          .With(XenoKilled),
      Case("a Xeno killed by a Xeno", Xeno(9), Says("XenoKilled_Enemy", -1)).With(XenoKilled),
      Case("three Xenos: the kill rule is final without a line", Mech(3), kQuiet)
          .With(XenoKilled)
          .With(XenoKilled)
          .With(XenoKilled)
          .With(MountainDestroyed),
      Case("a Xeno drowned", Mech(3), Says("Xeno_Drown", -1)).With(XenoKilled).With(EnemyDrowned),
      Case("a Xeno killed without an acting unit", kNoUnit, kQuiet).With(XenoKilled),
      Case("a unit of the bots speaks no line", Bot(4), kQuiet).With(XenoKilled),
      Case("a bot killed by a Xeno", Xeno(9), kQuiet).With(BotKilled),
      Case("a bot killed by a mech", Mech(3), Says("BotKilled", 3)).With(BotKilled),
      Case("a building damaged by a Xeno", Xeno(9), Says("BldgDamaged_Enemy", -1))
          .With(BuildingDamaged),
      Case("a building damaged on lava", Xeno(9), kQuiet).With(BuildingDamaged).On("tiles_lava"),
      Case("a building damaged on the volcano", Mech(3), kQuiet)
          .With(BuildingDamaged)
          .On("tiles_volcano"),
      Case("grid power changed with the damage", Mech(3), Says("PowerCritical", -1))
          .With(BuildingDamaged)
          .With(GridPowerChanged),
      Case("a building resisted", Xeno(9), Says("Bldg_Resisted", -1)).With(BuildingResisted),
      Case("a building resisted on lava", Xeno(9), kQuiet).With(BuildingResisted).On("tiles_lava"),
      Case("a human pilot died", Xeno(9), Says("PilotDeath", 7))
          .With(MechDestroyed, 7)
          .With(PilotLost),
      Case("an artificial pilot died", Xeno(9), Says("PilotDeath_AI", 7)).With(MechDestroyed, 7),
      Case("a pilot died and was revived", Xeno(9), Says("Death_Revived", 7))
          .With(MechDestroyed, 7)
          .With(PilotLost)
          .With(MechRevived, 7),
      Case("another unit was revived", Xeno(9), Says("PilotDeath_AI", 7))
          .With(MechDestroyed, 7)
          .With(MechRevived, 8),
      Case("the bomb outranks a pilot death", Mech(3), Says("MissionFinal_BombDestroyed", 2000))
          .With(MechDestroyed, 7)
          .With(BigBombDied),
      Case("the truck drives", Truck(12, 1), Says("Mission_Civilians_Drive", 12))
          .Doing("VIP_Truck_Move"),
      Case("the truck runs out of gas", Truck(12, 0), Says("Mission_Civilians_OutOfGas", 12))
          .Doing("VIP_Truck_Move"),
      Case("frozen Xenos in the storm's first turns", kNoUnit,
           Says("Mission_SnowStorm_FrozenXeno", -1))
          .With(SnowStorm)
          .With(EnemyFrozen)
          .InTurn(3),
      Case("board damage is final without a line", kNoUnit, kQuiet)
          .With(SnowStorm)
          .With(EnemyFrozen)
          .InTurn(4),
      Case("a mountain destroyed by a mech", Mech(3), Says("MntDestroyed", 3))
          .With(MountainDestroyed),
      Case("a mountain destroyed by a neutral unit", Truck(12, 1), kQuiet)
          .With(MountainDestroyed)
          .Doing("Train"),
      Case("a mech on the belt", kNoUnit, Says("Mission_Belt_Mech", 2)).With(ConveyorMech, 2),
      Case("nothing happened", Mech(3), kQuiet),
  };
  for (const RadioCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Needed for each row, not just for the events: the log refuses a record whose unit, team and
    // text match the stored one. Without the reset the storm row of turn 4 would run against the
    // record of turn 3.
    GameEventLog::Reset();
    LastAction record;
    // With no acting unit the record still names a pawn, 99, so those rows test a missing unit and
    // not a missing record.
    record.pawn = c.unit ? c.unit->id : 99;
    record.team = 1;
    record.action = c.action;
    record.turn = c.turn;
    GameEventLog::SetLastAction(record);
    // No EndFrame follows: the line is chosen from events added since the record, while the frame
    // is still open.
    for (const auto& [id, value] : c.events) GameEventLog::AddEvent(id, value);
    // Points into the table row, which outlives the call; null stands for no acting unit.
    const RadioUnit* unit = c.unit ? &*c.unit : nullptr;
    const std::optional<RadioLine> line = GameEventLog::ChooseRadioLine(unit, c.tileset);
    // An ASSERT, because the line is dereferenced below; a mismatch ends the test and the
    // remaining rows do not run.
    ASSERT_EQ(line.has_value(), c.line.has_value()) << (line ? line->event : "");
    if (line) {
      EXPECT_EQ(line->event, c.line->event);
      EXPECT_EQ(line->speaker, c.line->speaker);
    }
  }
}

// Stands in for the engine's radio and keeps each call as one string, the event followed by its
// three numbers.
class HeardLines : public RadioLink {
 public:
  void TriggerVoiceEvent(const std::string& event, int id1, int id2, int extra) override {
    heard.push_back(event + " " + std::to_string(id1) + " " + std::to_string(id2) + " " +
                    std::to_string(extra));
  }
  std::vector<std::string> heard;
};

// The speaker goes out as the first id and the other two numbers as -1. All three raises are
// counted, including the bot's, which speaks no line.
TEST_F(GameEventLogTest, RaisingTheLastActionSpeaksItsLineThroughTheRadioLink) {
  HeardLines radio;
  EngineLink<RadioLink>::Install(&radio);
  LastAction record;
  record.pawn = 3;
  record.team = 1;
  record.action = "Prime_Punchmech";
  GameEventLog::SetLastAction(record);
  GameEventLog::AddEvent(GameEvent::XenoKilled, kAnyValue);
  const RadioUnit mech = Mech(3);
  GameEventLog::RaiseLastActionEvent(&mech, "tiles_grass");
  GameEventLog::RaiseLastActionEvent(&mech, "tiles_lava");  // the rules ignore the tileset here
  // Same id as the recorded pawn, so the silence comes from the kind of unit and not from a
  // mismatch with the record.
  const RadioUnit bot = Bot(3);
  GameEventLog::RaiseLastActionEvent(&bot, "tiles_grass");
  // Comes before the end of the test because the installed link is the address of a local object.
  ResetEngineLinks();
  EXPECT_EQ(radio.heard, (std::vector<std::string>{"XenoKilled 3 -1 -1", "XenoKilled 3 -1 -1"}));
  EXPECT_EQ(GameEventLog::GetRaisedLastActionCount(), 3);
}

// Two hits of the largest damage on a building once wrapped the counter to a negative number.
TEST_F(GameEventLogTest, NamedCountsStopAtTheEndsOfTheIntRange) {
  GameEventLog::AddNamedCount("bldg_damage", INT_MAX);
  GameEventLog::AddNamedCount("bldg_damage", INT_MAX);
  EXPECT_EQ(GameEventLog::GetNamedCount("bldg_damage"), INT_MAX);
  // The sum itself stops at the limit and no excess is remembered, so taking 1 away shows at once
  // as INT_MAX - 1.
  GameEventLog::AddNamedCount("bldg_damage", -1);
  EXPECT_EQ(GameEventLog::GetNamedCount("bldg_damage"), INT_MAX - 1);
  GameEventLog::AddNamedCount("env_xp", INT_MIN);
  GameEventLog::AddNamedCount("env_xp", -5);
  EXPECT_EQ(GameEventLog::GetNamedCount("env_xp"), INT_MIN);
}

// The rows run in order against one stored record, so each starts from what the row before it
// left.
TEST_F(GameEventLogTest, LastActionIsKeptAgainstRepeatsAndRecordsWithoutAUnit) {
  auto record = [](int pawn, int team, const std::string& text, int turn) {
    LastAction a;
    a.pawn = pawn;
    a.team = team;
    a.action = text;
    a.turn = turn;
    // A fixed origin other than (-1, -1), so that the check after ResetLastAction can tell a
    // cleared origin from a kept one.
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
  // The repeated action has turn 2 where the stored one has turn 1. That difference is what lets
  // the comparison tell a refused record from an accepted one.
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
  // This is the turn of the tank record, the last one accepted; the repeat with turn 2 never got
  // in.
  EXPECT_EQ(cleared.turn, 1) << "the turn stays until the next record";
  // The same kind of record was refused in the first row. It is taken here because the cleared
  // record has pawn -1 and so holds no unit to protect.
  GameEventLog::SetLastAction(record(-1, 6, "Env", 3));
  EXPECT_EQ(GameEventLog::GetLastAction().action, "Env") << "nothing stored to keep";
}

}  // namespace
