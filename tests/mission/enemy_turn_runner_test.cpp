// The enemy turn runner on a real board, frame by frame with the frame time fixed at 1/32 s, and
// scores scripted so that each unit's plan is known.
#include "mission/enemy_turn_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/state_text.h"
#include "core/console_commands.h"
#include "core/lua_table_writer.h"
#include "core/random.h"
#include "mission/enemy_turn_fixture.h"
#include "mission/mission_console.h"
#include "script/lua_table.h"
#include "units/pawn_factory.h"

namespace {

// Drives the enemy turn runner against a real board and checks the order and timing of its steps:
// plan, move, attack, then the next unit. Tests give tiles scores, place units, call Start and
// then step frames until the state they want comes up. Other tests write the runner into a Lua
// table in mid-turn, load it into a new runner and call Resume, which must carry on without
// repeating a step. The scores, the board and the runner are shared within a test, so cases run in
// a loop take a new runner and remove their unit before the next case.
class Runner : public EnemyTurnTest {
 protected:
  void SetUp() override {
    EnemyTurnTest::SetUp();
    ScriptScores();
  }
  EnemyTurnRunner::Step State() const { return runner->GetState(); }
  // A scorpion at `at` that wants to stand on `dest` and has something to sting from there.
  Pawn* Mover(Point at, Point dest) {
    // Both scores belong to the tile and not to the unit, so they stay set for units that plan
    // later in the same test.
    Position(dest, 9);
    Targets(dest, 3);
    return Enemy(at);
  }
};

// The delay is a strict bound: a step whose counted time equals it still waits one more frame.
TEST_F(Runner, EachStepWaitsStrictlyLongerThanTheDelay) {
  struct Case {
    int speed;
    bool automated;
    float delay;
  };
  // Frames of 1/32 s: 0.8 s is passed in frame 26, 0.3 s in frame 10, and 0.5 s, reached
  // exactly in frame 16, only in frame 17.
  const Case cases[] = {{500, false, 0.8f}, {500, true, 0.3f}, {800, false, 0.5f}};
  for (const Case& c : cases) {
    // Gives the three cases the distinct trace numbers 500, 501 and 800.
    SCOPED_TRACE(c.speed + (c.automated ? 1 : 0));
    SetSetting("speed", c.speed);
    NewRunner();
    runner->SetAutomated(c.automated);
    EXPECT_FLOAT_EQ(runner->GetStepDelay(), c.delay);
    Pawn* unit = Mover(Point(2, 2), Point(4, 2));
    runner->Start(1);
    int frames = FramesUntil([&] { return State() == EnemyTurnRunner::kMoveStep; });
    // The cast cuts 0.8 * 32 = 25.6 down to 25, and one more gives frame 26. For 0.5 the product
    // is exactly 16, so the added one is the extra frame that the strict comparison costs.
    EXPECT_EQ(frames, static_cast<int>(c.delay * 32.0f) + 1);
    EXPECT_EQ(runner->GetActiveUnit(), unit);
    // An automated turn runs the same steps without selecting the unit.
    EXPECT_EQ(unit->IsSelected(), !c.automated);
    // The next case puts its own scorpion on (2, 2), and its runner must find no unit left over
    // from this one.
    board.RemovePawn(unit);
  }
}

TEST_F(Runner, AStepWaitsForAnIdleBoard) {
  Mover(Point(2, 2), Point(4, 2));
  runner->Start(1);
  Frame();
  // The time goes on counting while the board is busy; only the step itself is held back. That is
  // why a single idle frame is enough at the end.
  board.AddDelay(1000.0f);  // an effect waiting in the queue
  Frame(60);                // well past the delay
  EXPECT_TRUE(board.IsBusy());
  EXPECT_EQ(State(), EnemyTurnRunner::kPlanStep);
  // Both lists are emptied by hand so that the board turns idle at once instead of after the 1000
  // s delay.
  board.effectQueue.clear();
  board.effectDelays.clear();
  Frame();
  EXPECT_EQ(State(), EnemyTurnRunner::kMoveStep) << "the first idle frame";
}

TEST_F(Runner, AUnitPlansMovesAttacksAndTheNextComesHalfASecondSooner) {
  Pawn* first = Mover(Point(2, 2), Point(4, 2));
  Pawn* second = Mover(Point(2, 5), Point(4, 5));
  // Placed only to show that Start leaves a player's unit inactive, so the runner will not pick
  // it.
  Pawn* mech = Put("PunchMech", TEAM_PLAYER, Point(0, 0));
  runner->Start(3);
  EXPECT_FALSE(mech->IsActive()) << "only enemies and neutral units act";
  Frame();
  EXPECT_EQ(runner->GetActiveUnit(), first);
  EXPECT_EQ(runner->GetDestination(), Point(4, 2));
  // The frame above took the unit and already counted, so 25 more make frame 26, the first one
  // past 0.8 s.
  ASSERT_EQ(FramesUntil([&] { return State() == EnemyTurnRunner::kMoveStep; }), 25);
  const LastAction move = GameEventLog::GetLastAction();
  EXPECT_EQ(move.action, "Move");
  EXPECT_EQ(move.pawn, first->GetId());
  EXPECT_EQ(move.origin, Point(2, 2));
  EXPECT_EQ(move.turn, 3);
  // The attack waits for the walk to end.
  const int attack = FramesUntil([&] { return State() == EnemyTurnRunner::kAttackStep; });
  // Exactly 25 more frames would mean that only the delay was waited for; the walk keeps the board
  // busy beyond that.
  EXPECT_GT(attack, 25);
  EXPECT_EQ(first->GetSpace(), Point(4, 2));
  EXPECT_TRUE(first->HasQueuedShot());
  EXPECT_FALSE(first->IsActive());
  // 0.5 s already counted: 0.3 s more.
  EXPECT_EQ(FramesUntil([&] { return runner->GetActiveUnit() == second; }), 10);
  // Selection passes from one unit to the next in the same frame, so two enemies are not selected
  // together.
  EXPECT_FALSE(first->IsSelected());
  EXPECT_TRUE(second->IsSelected());
  // FramesUntil answers -1 when the condition never came, so this fails on a turn that hangs.
  ASSERT_NE(FramesUntil([&] { return runner->IsDone(); }), -1);
  EXPECT_EQ(second->GetSpace(), Point(4, 5));
  EXPECT_EQ(runner->GetActiveUnit(), nullptr);
}

// Skipping uses up a frame: the frozen unit is deactivated, no unit is active, and the search goes
// on in the next frame. A null active unit therefore does not mean that the turn is over; IsDone
// has to be asked.
TEST_F(Runner, AFrozenUnitIsSkippedAndTheNextTakenAFrameLater) {
  Pawn* frozen = Mover(Point(2, 2), Point(4, 2));
  frozen->state.bFrozen = true;
  Pawn* next = Mover(Point(2, 5), Point(4, 5));
  runner->Start(1);
  Frame();
  EXPECT_EQ(runner->GetActiveUnit(), nullptr);
  EXPECT_FALSE(frozen->IsActive());
  EXPECT_FALSE(runner->IsDone());
  Frame();
  EXPECT_EQ(runner->GetActiveUnit(), next);
  EXPECT_EQ(frozen->GetSpace(), Point(2, 2));
}

TEST_F(Runner, AUnitThatCanOnlyStayAttacksInTheFrameItPlans) {
  struct Case {
    const char* what;
    std::string type;
    bool priority;
    bool attacksAtOnce;
  };
  // Takes everything but its name from Scorpion1, so a different outcome can only come from the
  // runner treating this type differently.
  Lua("Snowmine1 = Scorpion1:new({ Name = \"Snowmine1\" })");
  const Case cases[] = {
      {"a webbed scorpion", "Scorpion1", false, true},
      {"with a priority target", "Scorpion1", true, false},
      {"a snow mine", "Snowmine1", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewRunner();
    Targets(Point(3, 3), 4);
    Pawn* unit = Put(c.type, TEAM_ENEMY, Point(3, 3));
    // A grappled unit cannot leave its tile, so the plan's destination is the tile it stands on.
    // That is the condition for attacking without a move step.
    unit->grappled = true;
    if (c.priority) unit->SetPriorityTarget(Point(3, 4));
    runner->Start(1);
    Frame();
    EXPECT_EQ(runner->GetActiveUnit(), unit);
    // Only the plain webbed scorpion goes from plan to attack within one frame. A priority target
    // or the snow mine type keeps the unit in the plan step, and it then goes through the usual
    // wait and move step.
    EXPECT_EQ(State(), c.attacksAtOnce ? EnemyTurnRunner::kAttackStep : EnemyTurnRunner::kPlanStep);
    EXPECT_EQ(unit->HasQueuedShot(), c.attacksAtOnce);
    // Event 13 comes with every plan that does not attack where it stands.
    EXPECT_EQ(GameEventLog::IsEvent(GameEvent::SaveRun), !c.attacksAtOnce);
    if (!c.attacksAtOnce) {
      // The longer way still ends in an attack from the same tile; the move step in between
      // changes nothing on the board.
      ASSERT_NE(FramesUntil([&] { return State() == EnemyTurnRunner::kAttackStep; }), -1);
      EXPECT_EQ(unit->GetSpace(), Point(3, 3));
      EXPECT_FALSE(GameEventLog::HasLastAction()) << "a move to its own tile records nothing";
    }
    board.RemovePawn(unit);
  }
}

TEST_F(Runner, ABurrowedUnitOffTheBoardMovesOnTheFrameAfterItsPlan) {
  Mover(Point(2, 5), Point(4, 5));  // the digger comes second, as it does mid-turn
  Pawn* digger = Put("Digger1", TEAM_ENEMY, Point(3, 3));
  // Taking the digger off and adding it again at (-1, -1) leaves it listed on the board but
  // standing on no tile. Its last location is then set by hand, because planning has to start from
  // a real tile.
  board.RemovePawn(digger);
  board.AddPawn(digger, Point(-1, -1), false);  // underground
  digger->last_location = Point(3, 3);
  ASSERT_EQ(digger->GetLastKnownSpace(), Point(3, 3));
  // Only the position score draws the digger to (3, 1); no target is scripted for that tile.
  Position(Point(3, 1), 9);
  runner->Start(1);
  ASSERT_NE(FramesUntil([&] { return runner->GetActiveUnit() == digger; }), -1);
  EXPECT_EQ(State(), EnemyTurnRunner::kPlanStep);
  EXPECT_EQ(runner->GetDestination(), Point(3, 1));
  EXPECT_EQ(digger->GetLastKnownSpace(), Point(3, 3)) << "planning keeps where it was";
  // One frame is enough here, where a unit standing on the board waits out the step delay between
  // its plan and its move.
  Frame();
  EXPECT_EQ(State(), EnemyTurnRunner::kMoveStep);
}

TEST_F(Runner, TheSameSeedGivesTheSamePlanAndEveryPlanMovesTheSeedOn) {
  // Every tile ties: the plan rests on the seed alone.
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) Targets(Point(x, y), 2);
  // Makes one plan with a new runner and the given seed and returns its destination and target.
  // The unit is removed afterwards, so each call starts from the same board.
  auto planWith = [&](int seed) {
    NewRunner();
    runner->SetSeed(seed);
    Pawn* unit = Enemy(Point(3, 3));
    runner->Start(1);
    Frame();
    const std::pair<Point, Point> plan{runner->GetDestination(), runner->GetTarget()};
    // Planning must leave another seed behind, or the following unit would plan from the same
    // draws.
    EXPECT_NE(runner->GetSeed(), seed);
    board.RemovePawn(unit);
    return plan;
  };
  std::vector<std::pair<Point, Point>> plans;
  for (int seed = 1; seed <= 12; ++seed) {
    const auto plan = planWith(seed * 7919);
    // Moves the shared generator on between two runs with the same seed. A planner drawing from it
    // without seeding it first would give a different plan the second time.
    Random();  // other draws in between change nothing
    EXPECT_EQ(planWith(seed * 7919), plan);
    plans.push_back(plan);
  }
  bool differ = false;
  // A planner that ignored its seed would pass the equality checks above, so at least one of the
  // twelve plans has to differ from the first.
  for (const auto& plan : plans) differ |= plan != plans.front();
  EXPECT_TRUE(differ) << "the seed decides";
}

// A plan spread over frames (here one tile a frame) is the plan made at once from the same
// seed, whatever the frames in between draw; the wait before the move counts from its start;
// the unit stands on its tile between the parts; and a battle saved halfway plans the unit
// again from the same seed.
TEST_F(Runner, APlanSpreadOverFramesIsThePlanMadeAtOnce) {
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) Targets(Point(x, y), 2);  // every tile ties
  struct Plan {
    Point dest;
    Point target;
    int seedAfter = 0;
    int framesToMove = 0;
    // Compares all four fields, framesToMove included, so equality also proves that spreading the
    // plan did not delay the move.
    bool operator==(const Plan&) const = default;
  };
  // Runs one unit from its plan to its move step and counts the frames from Start. With spread the
  // plan takes many frames; with savedHalfway it is also broken off after its first frame, saved
  // and begun again by a new runner.
  const auto planWith = [&](int seed, bool spread, bool savedHalfway) {
    NewRunner();
    runner->SetSeed(seed);
    // A budget of zero still lets one tile through per frame, so the plan advances instead of
    // stalling.
    if (spread) runner->SetPlanBudget(0.0);
    Pawn* unit = Enemy(Point(3, 3));
    runner->Start(1);
    Frame();
    int frames = 1;
    EXPECT_EQ(runner->IsPlanning(), spread);
    if (savedHalfway) {
      LuaTableWriter writer;
      writer.OpenTable("T");
      runner->Save(writer);
      writer.CloseTable();
      // A unit whose plan is unfinished is not written. The loaded runner therefore has no active
      // unit and picks this one again.
      EXPECT_EQ(writer.GetText().find("aiPawn"), std::string::npos) << writer.GetText();
      NewRunner();
      runner->SetPlanBudget(0.0);
      Lua(writer.GetText());
      runner->Load(LuaTable("T"));
      // Load restores the values but does not set the turn running.
      runner->Resume();
      Frame();  // the unit is taken again and begins its plan afresh
      ++frames;
      EXPECT_EQ(runner->GetActiveUnit(), unit);
      EXPECT_TRUE(runner->IsPlanning());
    }
    // The limit of 100 frames keeps a plan that never finishes from hanging the test.
    while (runner->IsPlanning() && frames < 100) {
      EXPECT_EQ(unit->GetSpace(), Point(3, 3));
      Random();  // the frames between the parts draw too
      // Reseeding the shared generator between the parts shows that the plan keeps its own place
      // in its random sequence from frame to frame.
      SeedRandom(frames);
      Frame();
      ++frames;
    }
    Plan plan{runner->GetDestination(), runner->GetTarget(), runner->GetSeed(), 0};
    plan.framesToMove = frames + FramesUntil([&] { return State() == EnemyTurnRunner::kMoveStep; });
    // Guards against a spread plan that was in fact made within a few frames, which would prove
    // nothing.
    EXPECT_GT(frames, spread ? 10 : 0);
    board.RemovePawn(unit);
    return plan;
  };
  for (int seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    const Plan atOnce = planWith(seed * 104729, false, false);
    EXPECT_EQ(planWith(seed * 104729, true, false), atOnce);
    // Compared field by field without framesToMove: the frame spent before saving is lost and the
    // wait starts again, so this run takes longer.
    const Plan reloaded = planWith(seed * 104729, true, true);
    EXPECT_EQ(reloaded.dest, atOnce.dest);
    EXPECT_EQ(reloaded.target, atOnce.target);
    EXPECT_EQ(reloaded.seedAfter, atOnce.seedAfter);
  }
}

TEST_F(Runner, SavingWritesTheUnitOnlyWhileOneActs) {
  Pawn* unit = Mover(Point(2, 2), Point(4, 2));
  // Returns the runner's state as the text of a Lua table named T.
  auto saved = [&] {
    LuaTableWriter writer;
    writer.OpenTable("T");
    runner->Save(writer);
    writer.CloseTable();
    return writer.GetText();
  };
  const std::string idle = saved();
  EXPECT_NE(idle.find("[\"aiState\"] = 0"), std::string::npos) << idle;
  EXPECT_NE(idle.find("[\"aiDelay\"]"), std::string::npos);
  EXPECT_NE(idle.find("[\"aiSeed\"]"), std::string::npos);
  EXPECT_EQ(idle.find("aiPawn"), std::string::npos);
  runner->Start(1);
  Frame();
  const std::string acting = saved();
  // The unit is written by its id, which Load can look up again on a board.
  EXPECT_NE(acting.find("[\"aiPawn\"] = " + std::to_string(unit->GetId())), std::string::npos)
      << acting;
  EXPECT_NE(acting.find("[\"aiDest\"] = Point(4,2)"), std::string::npos) << acting;
  EXPECT_NE(acting.find("[\"aiTarget\"]"), std::string::npos) << acting;
  runner->Stop();
  EXPECT_EQ(saved().find("aiPawn"), std::string::npos) << "not running";
}

TEST_F(Runner, ABattleSavedMidUnitContinuesWithTheNextStep) {
  Pawn* unit = Mover(Point(2, 2), Point(4, 2));
  runner->Start(1);
  ASSERT_NE(FramesUntil([&] { return State() == EnemyTurnRunner::kMoveStep; }), -1);
  // Lets the walk finish, so that the saved state has the unit on its destination with only the
  // attack left.
  ASSERT_NE(FramesUntil([&] { return !board.IsBusy(); }), -1);
  LuaTableWriter writer;
  writer.OpenTable("T");
  runner->Save(writer);
  writer.CloseTable();
  const Point target = runner->GetTarget();
  ASSERT_TRUE(board.IsValid(target));

  // Deselected here so that the selection checked below can only come from Load.
  unit->SetSelected(false);
  NewRunner();
  Lua(writer.GetText());
  // The board is set before Load, which has to find the saved unit on it.
  runner->SetBoard(&board);
  runner->Load(LuaTable("T"));
  EXPECT_FALSE(runner->IsRunning()) << "the battle loader resumes";
  EXPECT_EQ(runner->GetActiveUnit(), unit);
  EXPECT_TRUE(unit->IsSelected());
  EXPECT_EQ(State(), EnemyTurnRunner::kMoveStep);
  runner->Resume();
  ASSERT_NE(FramesUntil([&] { return State() == EnemyTurnRunner::kAttackStep; }), -1);
  EXPECT_EQ(unit->GetSpace(), Point(4, 2)) << "no second move";
  // The target comes from the saved table; a new plan could have chosen another one.
  EXPECT_EQ(unit->GetQueuedTarget(), target);
}

TEST_F(Runner, ABattleSavedMidUnitReloadsOnANewBoardAndFinishesTheTurn) {
  Pawn* first = Mover(Point(2, 2), Point(4, 2));
  Mover(Point(2, 5), Point(4, 5));
  Put("PunchMech", TEAM_PLAYER, Point(0, 0));
  runner->Start(1);
  ASSERT_NE(FramesUntil([&] { return State() == EnemyTurnRunner::kMoveStep; }), -1);
  ASSERT_NE(FramesUntil([&] { return !board.IsBusy(); }), -1);
  const Point target = runner->GetTarget();
  LuaTableWriter writer;
  writer.OpenTable("T");
  runner->Save(writer);
  // The board goes into the same table as the runner's values, so one text holds the whole battle.
  writer.OpenTable("map_data");
  board.WriteState(writer, true);
  writer.CloseTable();
  writer.CloseTable();

  Board loaded;
  ASSERT_TRUE(loaded.ReadState(RunText(writer.GetText()).GetTable("map_data")));
  // Scripts must see the loaded board while its units plan and attack.
  links.SetBoard(gActiveLua, &loaded);
  EnemyTurnRunner resumed;
  resumed.SetBoard(&loaded);
  resumed.Load(RunText(writer.GetText()));
  Pawn* unit = resumed.GetActiveUnit();
  ASSERT_NE(unit, nullptr);
  // The loaded unit is another object than the saved one, so they are compared by id.
  EXPECT_EQ(unit->GetId(), first->GetId());
  EXPECT_EQ(unit->GetSpace(), Point(4, 2));
  EXPECT_TRUE(unit->IsSelected());
  resumed.Resume();
  int frames = 0;
  // Steps the loaded board and its runner by hand, since both are local to this test. The limit of
  // 600 frames is 18.75 s of game time.
  while (!resumed.IsDone() && frames++ < 600) {
    loaded.Update();
    resumed.Update(0.0f);
    GameEventLog::EndFrame();
  }
  EXPECT_TRUE(resumed.IsDone());
  EXPECT_EQ(unit->GetSpace(), Point(4, 2)) << "no second move";
  EXPECT_EQ(unit->GetQueuedTarget(), target);
  int queued = 0;
  for (const Pawn* p : loaded.GetPawnList()) queued += p->IsEnemy() && p->HasQueuedShot();
  EXPECT_EQ(queued, 2) << "the other scorpion acted after it";
  // Scripts are given the fixture's board back first, because the loaded one is emptied here and
  // destroyed when the test ends.
  links.SetBoard(gActiveLua, &board);
  loaded.ClearBoard();
  gPawnFactory.DeletePawnsExcept({});
}

TEST_F(Runner, ASavedUnitMissingFromTheLoadedBoardIsLoggedAndTheTurnGoesOn) {
  Pawn* unit = Mover(Point(2, 2), Point(4, 2));
  runner->Start(1);
  Frame();
  ASSERT_EQ(runner->GetActiveUnit(), unit);
  runner->Stop();
  // A table without aiPawn must clear the active unit, although that unit still stands on the
  // board.
  Lua("T = { aiState = 0 }");
  runner->Load(LuaTable("T"));
  EXPECT_EQ(runner->GetActiveUnit(), nullptr) << "a unit of the board before is not kept";
  unit->SetActive(true);
  // No unit on the board has the id 4242, so the saved destination and target belong to nobody.
  Lua("T = { aiState = 1, aiDelay = 0.25, aiSeed = 77, aiPawn = 4242, aiDest = Point(5, 5), "
      "aiTarget = Point(5, 6) }");
  testing::internal::CaptureStdout();
  runner->Load(LuaTable("T"));
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("4242"), std::string::npos) << log;
  EXPECT_EQ(runner->GetActiveUnit(), nullptr);
  // The saved step and destination are dropped together with the missing unit, while the seed is
  // still taken over. The turn can then be started again and plans as usual.
  EXPECT_EQ(State(), EnemyTurnRunner::kDoneStep);
  EXPECT_EQ(runner->GetSeed(), 77);
  EXPECT_EQ(runner->GetDestination(), Point(-1, -1));
  runner->Start(1);
  Frame();
  EXPECT_EQ(runner->GetActiveUnit(), unit);
  EXPECT_EQ(runner->GetDestination(), Point(4, 2));
}

// Collects console replies in the order they come, for comparison with the runner's log.
class Replies : public ConsoleReplies {
 public:
  void Reply(const std::string& text) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

TEST_F(Runner, HistoryKeepsTheLastLinesOldestFirst) {
  for (int y = 1; y <= 6; ++y) Mover(Point(1, y), Point(2, y));
  runner->SetAutomated(true);
  runner->Start(1);
  ASSERT_NE(FramesUntil([&] { return runner->IsDone(); }, 2000), -1);
  // Six units, two lines each, plus the trimming of one line per step.
  const std::vector<std::string>& log = runner->GetMoveLog();
  EXPECT_LE(log.size(), EnemyTurnRunner::kMoveLogLines);
  ASSERT_FALSE(log.empty());
  Replies replies;
  testing::internal::CaptureStdout();
  runner->PrintHistory(replies);
  const std::string out = testing::internal::GetCapturedStdout();
  // The same lines go to the console and to standard output. The output is compared with the lines
  // simply joined, because the log lines carry their own line ends.
  EXPECT_EQ(replies.lines, log);
  std::string joined;
  for (const std::string& line : log) joined += line;
  EXPECT_EQ(out, joined);
  EXPECT_EQ(log.back().rfind("Attempted to move ", 0), 0u) << log.back();
  EXPECT_EQ(log.back().substr(log.back().size() - 2), " \n");
}

// Sixteen units at two lines each would make 32 lines, enough to run into the limit. The size is
// checked after each frame, so an overrun that is trimmed a frame later would show as well.
TEST_F(Runner, TheLogNeverHoldsMoreThanTwentyOneLines) {
  for (int y = 0; y < 8; ++y)
    for (int x : {1, 5}) Mover(Point(x, y), Point(x + 1, y));
  runner->SetAutomated(true);
  runner->Start(1);
  std::size_t most = 0;
  for (int i = 0; i < 4000 && !runner->IsDone(); ++i) {
    Frame();
    most = std::max(most, runner->GetMoveLog().size());
  }
  EXPECT_TRUE(runner->IsDone());
  // Equality proves both halves: the log did fill up to the limit, and it did not pass it.
  EXPECT_EQ(most, EnemyTurnRunner::kMoveLogLines);
  for (const std::string& line : runner->GetMoveLog())
    EXPECT_TRUE(line.find(" plan: move = ") != std::string::npos ||
                line.rfind("Attempted to move ", 0) == 0)
        << line;
}

TEST_F(Runner, DebugaiTogglesTheRunningMissionsOverlay) {
  ConsoleCommands commands;
  RegisterMissionCommands(commands);
  Replies replies;
  EXPECT_FALSE(commands.Answer("debugai", replies)) << "no mission drawn yet: unrecognized";
  runner->DrawDebug();  // no unit acting: takes the console, draws nothing
  EXPECT_FALSE(runner->GetPlanner().IsDebugOverlay());
  commands.Answer("debugai", replies);
  EXPECT_TRUE(runner->GetPlanner().IsDebugOverlay());
  // The new planner has not drawn yet, so the command below has no overlay to switch and the new
  // one stays off.
  NewRunner();  // the old planner gives the console up
  commands.Answer("debugai", replies);
  EXPECT_FALSE(runner->GetPlanner().IsDebugOverlay());
}

TEST(EnemyTurnRunnerNames, StateNames) {
  EXPECT_EQ(EnemyTurnRunner::GetStateName(EnemyTurnRunner::kPlanStep), "Planning Pawn");
  EXPECT_EQ(EnemyTurnRunner::GetStateName(EnemyTurnRunner::kMoveStep), "Moving Pawn");
  EXPECT_EQ(EnemyTurnRunner::GetStateName(EnemyTurnRunner::kAttackStep), "Shooting");
  EXPECT_EQ(EnemyTurnRunner::GetStateName(EnemyTurnRunner::kDoneStep), "Nothing");
  // A number outside the steps gets the same name as the done step.
  EXPECT_EQ(EnemyTurnRunner::GetStateName(static_cast<EnemyTurnRunner::Step>(-1)), "Nothing");
}

}  // namespace
