// The preview of an effect: which list is shown, the game events of a full mark, the attacker's
// arrow, shot lines, arcs and move marks.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "app/game_event_log.h"
#include "skills/skill_fixture.h"

namespace {

// Each test builds a SkillEffect, calls Mark on a recording board and compares the marks left
// there. Mark takes the board, whether queued steps are preferred, and whether the mark is simple.
// The event log is shared by the whole process, so it is reset both before and after each test.
class EffectMarks : public testing::Test {
 protected:
  void SetUp() override { GameEventLog::Reset(); }
  void TearDown() override { GameEventLog::Reset(); }

  // The line starts at piSource, which may differ from the effect's own origin of (3, 3).
  static SpaceDamage Shot(Point from, Point to) {
    SpaceDamage d(to, 1);
    d.iProjectileKind = PROJECTILE_STRAIGHT;
    d.piSource = from;
    return d;
  }
  // Instant and queued steps go into separate lists of the effect, and Mark chooses between them.
  static SkillEffect Effect(int team, std::vector<SpaceDamage> instant,
                            std::vector<SpaceDamage> queued = {}) {
    SkillEffect e;
    e.iTeam = team;
    e.piOrigin = Point(3, 3);
    for (const SpaceDamage& d : instant) e.AddDamage(d);
    for (const SpaceDamage& d : queued) e.AddQueuedDamage(d);
    return e;
  }
  std::vector<Point> MarkedDamage() const {
    std::vector<Point> points;
    for (const SpaceDamage& d : board.damageMarks) points.push_back(d.loc);
    return points;
  }
  // Keeps the order of recording, so expected lists must follow the order in which Mark draws.
  std::vector<BoardMark> Marks(const std::string& kind) const {
    std::vector<BoardMark> out;
    for (const BoardMark& m : board.boardMarks)
      if (m.kind == kind) out.push_back(m);
    return out;
  }

  // New for each test, but shared by the rows of a loop inside one; such loops clear the recorded
  // marks before each row.
  FakeTarget board;
};

// With a board, the same full mark would log event 11, so its absence shows that a null board ends
// the call before any logging.
TEST_F(EffectMarks, NothingWithoutABoard) {
  Effect(6, {SpaceDamage(Point(2, 2), 1)}).Mark(nullptr, false, false);
  GameEventLog::EndFrame();
  EXPECT_FALSE(GameEventLog::IsEvent(11));
}

TEST_F(EffectMarks, AFullMarkLogsItsEvents) {
  struct Row {
    int team;
    bool steps, simple;
    std::vector<int> events;
  };
  // Event 11 comes with a full mark even when the effect has no steps. A step adds 79 for team 6
  // or 78 for team 1, and a simple mark logs none of the three.
  for (const Row& r : {Row{6, false, false, {11}}, Row{6, true, false, {11, 79}},
                       Row{1, true, false, {11, 78}}, Row{6, true, true, {}}}) {
    GameEventLog::Reset();
    SkillEffect e = Effect(r.team, {});
    if (r.steps) e.AddDamage(SpaceDamage(Point(2, 2), 1));
    e.Mark(&board, false, r.simple);
    GameEventLog::EndFrame();
    std::vector<int> events;
    // Ids are tested in ascending order, so each row must list its events that way too.
    for (int id : {11, 78, 79})
      if (GameEventLog::IsEvent(id)) events.push_back(id);
    EXPECT_EQ(events, r.events) << "team " << r.team << " steps " << r.steps;
  }
}

TEST_F(EffectMarks, WhichListIsMarked) {
  const SpaceDamage now(Point(1, 1), 1);
  const SpaceDamage later(Point(5, 5), 1);
  struct Row {
    bool instant, preferQueued;
    Point marked;
  };
  // The queued step is there in all three rows. The second row has no instant step, so the queued
  // one is marked although it was not preferred.
  for (const Row& r : {Row{true, false, Point(1, 1)}, Row{false, false, Point(5, 5)},
                       Row{true, true, Point(5, 5)}}) {
    board.damageMarks.clear();
    SkillEffect e = Effect(6, {}, {later});
    if (r.instant) e.AddDamage(now);
    e.Mark(&board, r.preferQueued, true);
    EXPECT_EQ(MarkedDamage(), std::vector<Point>{r.marked});
    EXPECT_TRUE(board.damageMarks[0].bSimpleMark);
  }
}

TEST_F(EffectMarks, HiddenStepsAreNotMarked) {
  SkillEffect e = Effect(6, {SpaceDamage(Point(2, 2), 1)});
  e.AddDelay(0.5f);
  // Index 0 is the damage step, added before the delay. The delay is not hidden, yet it must leave
  // no mark either.
  e.effect[0].bHide = true;
  e.Mark(&board, false, false);
  EXPECT_TRUE(board.damageMarks.empty());
  EXPECT_TRUE(board.boardMarks.empty());
}

TEST_F(EffectMarks, MeleeArrowOnlyForAnEnemy) {
  for (const int team : {6, 1}) {
    board.boardMarks.clear();
    SkillEffect e = Effect(team, {});
    e.AddMelee(Point(2, 2), SpaceDamage(Point(3, 2), 1));
    e.Mark(&board, false, true);
    const std::vector<BoardMark> expected =
        team == 6 ? std::vector<BoardMark>{{"arrow", Point(2, 2), Point(2, 2), 1, 1, {}}}
                  : std::vector<BoardMark>{};
    EXPECT_EQ(Marks("arrow"), expected) << "team " << team;
  }
}

// Same blow as in the test above, but a building on the struck tile (3, 2) raises the level from 1
// to 2. Unlike the arcs in MarkLevel, the arrow gets there without the step being queued.
TEST_F(EffectMarks, ArrowLevelIsTwoOnAUnitOrBuilding) {
  board.buildings.insert({3, 2});
  SkillEffect e = Effect(6, {});
  e.AddMelee(Point(2, 2), SpaceDamage(Point(3, 2), 1));
  e.Mark(&board, false, true);
  EXPECT_EQ(Marks("arrow"), (std::vector<BoardMark>{{"arrow", Point(2, 2), {}, 1, 2, {}}}));
}

TEST_F(EffectMarks, NamedWeaponsChangeTheArrows) {
  // A plain hit next to the origin (3, 3) points from the origin.
  SkillEffect crab = Effect(6, {SpaceDamage(Point(3, 2), 1)});
  crab.sWeapon = "CrabAtkB";
  crab.Mark(&board, false, true);
  EXPECT_TRUE(Marks("arrow").empty());
  crab.sWeapon = "CrabAtkB2";
  // No clearing is needed before this second mark, because the first one left no arrow.
  crab.Mark(&board, false, true);
  EXPECT_EQ(Marks("arrow"), (std::vector<BoardMark>{{"arrow", Point(3, 3), {}, 0, 1, {}}}));

  board.boardMarks.clear();
  // The four diagonal neighbours of (3, 3) give codes 5 to 8 in step order. The fifth step, at (4,
  // 1), does no damage and is off the diagonals, and it adds no arrow.
  SkillEffect star = Effect(
      6, {SpaceDamage(Point(2, 2), 1), SpaceDamage(Point(2, 4), 1), SpaceDamage(Point(4, 4), 1),
          SpaceDamage(Point(4, 2), 1), SpaceDamage(Point(4, 1), 0)});
  star.sWeapon = "StarfishAtk2";
  star.Mark(&board, false, true);
  std::vector<int> codes;
  for (const BoardMark& m : Marks("arrow")) {
    EXPECT_EQ(m.at, Point(3, 3));
    codes.push_back(m.code);
  }
  EXPECT_EQ(codes, (std::vector<int>{5, 6, 7, 8}));
}

TEST_F(EffectMarks, ShotLines) {
  struct Row {
    Point from, to;
    std::vector<BoardMark> marks;
  };
  // Neighbouring tiles get a single icon: on the source for the shot towards lower x, on the
  // target for the one towards higher y. The long shot from (0, 3) to (4, 3) crosses x = 1, 2 and
  // 3, and the instant step removes the icon at 2.
  for (const Row& r :
       {Row{Point(3, 3), Point(2, 3), {{"icon", Point(3, 3), {}, 6, 1, {}}}},
        Row{Point(3, 3), Point(3, 4), {{"icon", Point(3, 4), {}, 7, 1, {}}}},
        Row{Point(0, 3),
            Point(4, 3),
            {{"icon", Point(1, 3), {}, 1, 1, {}}, {"icon", Point(3, 3), {}, 1, 1, {}}}}}) {
    board.boardMarks.clear();
    // An instant step at (2, 3) keeps its tile free of the line.
    Effect(1, {Shot(r.from, r.to), SpaceDamage(Point(2, 3), 0)}).Mark(&board, false, true);
    EXPECT_EQ(Marks("icon"), r.marks) << r.from.x << "," << r.from.y;
  }
}

// A shot whose source shares no row or column with its tile ends where it leaves the board.
TEST_F(EffectMarks, ShotsOffTheLineEnd) {
  // One source is off the board and one is on it. Stepping along a single axis from either never
  // meets (4, 3), so reaching the target cannot be the only condition that ends the line.
  for (const Point from : {Point(-1, -1), Point(1, 1)}) {
    board.boardMarks.clear();
    Effect(1, {Shot(from, Point(4, 3))}).Mark(&board, false, true);
    for (const BoardMark& m : Marks("icon")) EXPECT_TRUE(board.IsValid(m.at));
  }
}

TEST_F(EffectMarks, ArcColours) {
  SpaceDamage shell(Point(3, 0), 1);
  shell.iProjectileKind = PROJECTILE_ARTILLERY;
  shell.piSource = Point(3, 3);
  SpaceDamage leap(0);
  leap.iMoveKind = MOVE_LEAP;
  leap.movePath = PointList{Point(1, 1), Point(1, 4)};
  struct Row {
    SpaceDamage step;
    bool firstClick;
    GL_Color colour;
  };
  // The first click turns the artillery arc from yellow to gray. The leap must stay the last row,
  // since the jump check after the loop reads the marks that row left on the board.
  for (const Row& r : {Row{shell, true, COLOR_GRAY}, Row{shell, false, COLOR_YELLOW},
                       Row{leap, false, COLOR_GREEN}}) {
    board.boardMarks.clear();
    SkillEffect e = Effect(1, {r.step});
    e.bFirstClick = r.firstClick;
    e.Mark(&board, false, true);
    const std::vector<BoardMark> arcs = Marks("arc");
    // Stops the test here if no arc was recorded, before arcs[0] is read.
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].colour.r, r.colour.r);
    EXPECT_EQ(arcs[0].colour.g, r.colour.g);
    EXPECT_EQ(arcs[0].colour.b, r.colour.b);
  }
  // The leap is a move too: its jump is recorded.
  EXPECT_EQ(Marks("jump"), (std::vector<BoardMark>{{"jump", Point(1, 1), {}, 0, 0, {}}}));
}

// The level of arcs and lines: 1, 2 for a queued hit on a unit or building, 0 in a full mark.
TEST_F(EffectMarks, MarkLevel) {
  SpaceDamage shell(Point(5, 3), 1);
  shell.iProjectileKind = PROJECTILE_ARTILLERY;
  shell.piSource = Point(3, 3);
  board.teamAt[{5, 3}] = 1;
  struct Row {
    bool queued, simple;
    int level;
  };
  // The unit at (5, 3) stands on the target in all rows, but only the queued simple mark gets
  // level 2. The full mark gives 0 although its shell is queued as well.
  for (const Row& r : {Row{true, true, 2}, Row{false, true, 1}, Row{true, false, 0}}) {
    board.boardMarks.clear();
    SkillEffect e = r.queued ? Effect(6, {}, {shell}) : Effect(6, {shell});
    // Queued steps are preferred in each row; the second row has none, so its instant shell is
    // marked.
    e.Mark(&board, true, r.simple);
    ASSERT_EQ(Marks("arc").size(), 1u);
    EXPECT_EQ(Marks("arc")[0].level, r.level);
  }
}

TEST_F(EffectMarks, MovePaths) {
  SkillEffect e = Effect(1, {});
  e.AddMove(PointList{Point(1, 1), Point(1, 2), Point(2, 2)}, NO_DELAY);
  e.AddTeleport(Point(4, 4), Point(6, 6), NO_DELAY);
  e.Mark(&board, false, true);
  EXPECT_EQ(Marks("path"), (std::vector<BoardMark>{{"path", Point(1, 1), {}, 1, 1, {}}}));
  // The expected path mark above leaves its end tile empty, so the end is checked here: it is the
  // last point of the move, not the corner at (1, 2).
  EXPECT_EQ(Marks("path")[0].to, Point(2, 2));
  ASSERT_EQ(Marks("jump").size(), 1u);
  EXPECT_EQ(Marks("jump")[0].at, Point(4, 4));
  EXPECT_EQ(Marks("jump")[0].to, Point(6, 6));
}

}  // namespace
