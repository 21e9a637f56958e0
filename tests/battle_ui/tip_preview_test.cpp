// Weapon tip previews built from our weapons' tip data and stepped by hand with frames of
// 0.01 s: which units, tiles and terrain the names give, the cycle of set-up, marks and shot,
// the second phase, and tip data that does not fit.
#include "battle_ui/tip_preview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "board/board.h"
#include "board/board_fixture.h"
#include "skills/skill.h"
#include "skills/tip_preview.h"
#include "units/pawn.h"

namespace {

// Builds tip previews from small Lua weapons and steps them without drawing, to check what a
// scene's names turn into and when each step comes. Weapon defines the Lua weapon, the TipPreview
// constructor reads its scene into units, terrain and targets, and step 0 puts these on the
// preview's board. Frame then moves board and preview on by one fixed time slice, so frame counts
// stand for seconds: 100 frames are 1 s. The table of squad mechs is shared by the previews and
// decides which mechs they show, so it has to be filled before a preview is built and emptied
// between tests.
class TipPreviewTest : public GameBoardTest {
 protected:
  void SetUp() override {
    GameBoardTest::SetUp();
    // A squad left by an earlier test would change which mechs the scenes show.
    ClearTipPreviewMechs();
    // The clock is set once and then left alone: the frame length of 0.01 s stays in force, and
    // each Update of a preview uses it again.
    FrameTimer::Reset();
    FrameTimer::UpdateAt(10.0, 10.0);  // every frame 0.01 s
  }
  void TearDown() override {
    ClearTipPreviews();
    FrameTimer::Reset();
    // The Lua state is shared, so an error left in it would reach the next test.
    gActiveLua.ClearError();
    GameBoardTest::TearDown();
  }
  // A weapon of the class with that tip scene and extra fields (Lua source).
  static void Weapon(const std::string& id, const std::string& mechClass, const std::string& scene,
                     const std::string& extra = "") {
    // The weapon becomes a Lua global named id, so using an id again replaces the earlier weapon.
    // The extra fields go behind the scene, as in "TipImage = {...}, Damage = 2". A failed ASSERT
    // leaves only this helper; the calling test goes on.
    ASSERT_EQ(
        gActiveLua.RunString(id + " = SkillBase:new({ Class = '" + mechClass + "', TipImage = {" +
                             scene + "}" + (extra.empty() ? "" : ", " + extra) + " })"),
        "");
  }
  // One drawn frame without the drawing: the board and the preview move on.
  static void Frame(TipPreview& preview) {
    // A new preview has a negative step and an empty board. Step 0 has to run first, or the board
    // would update without its units.
    if (preview.step < 0) preview.SetStep(0);
    // The board moves before the preview, so the preview's choice of step sees the board as it is
    // after this frame.
    preview.board->Update();
    preview.Update();
  }
};

// One expected unit. queueIndex is the digit of the name less one, so 'Enemy1' gives 0 and
// 'Enemy2_Damaged' gives 1; -1 stands for a name without a queue place, such as 'Unit', 'Friend'
// or 'Spawn'.
struct Placed {
  const char* type;
  Point tile;
  int queueIndex;
  bool emerging;
  bool damaged;
};

// A weapon's class, scene and extra fields, the squad known while its preview is built, and the
// units expected in the order of the scene's names.
struct SceneRow {
  const char* what;
  const char* mechClass;
  const char* scene;
  const char* extra;
  std::vector<std::pair<std::string, std::string>> table;  // class -> mech type
  std::vector<Placed> units;
};

TEST_F(TipPreviewTest, NamesPlaceTheUserEnemiesAndFriends) {
  // In the enemy's row the sides swap: 'Enemy1' to 'Enemy4' become mechs of the classes Prime,
  // Brute, Ranged and Science, and 'Friend' becomes a Scorpion1. Only Prime and Ranged are in that
  // squad, so the other two fall back to TankMech and ScienceMech.
  const SceneRow rows[] = {
      {"a user and a default enemy",
       "Prime",
       "{'Unit', Point(2,2)}, {'Enemy1', Point(2,4)}, {'Target', Point(2,4)}",
       "",
       {},
       {{"PunchMech", {2, 2}, -1, false, false}, {"Scorpion2", {2, 4}, 0, false, false}}},
      {"the weapon's own enemy",
       "Prime",
       "{'Unit', Point(2,2)}, {'Enemy1', Point(2,4)}",
       "TipCustomEnemy = 'Hornet1'",
       {},
       {{"PunchMech", {2, 2}, -1, false, false}, {"Hornet1", {2, 4}, 0, false, false}}},
      {"an enemy's weapon shows the squad's mechs",
       "Enemy",
       "{'Unit', Point(0,0)}, {'Enemy1', Point(1,1)}, {'Enemy2', Point(1,2)}, "
       "{'Enemy3', Point(1,3)}, {'Enemy4', Point(1,4)}, {'Friend', Point(2,0)}",
       "TipCustomPawn = 'Beetle1'",
       {{"Prime", "TitanMech"}, {"Ranged", "LobberMech"}},
       {{"Beetle1", {0, 0}, -1, false, false},
        {"TitanMech", {1, 1}, 0, false, false},
        {"TankMech", {1, 2}, 1, false, false},
        {"LobberMech", {1, 3}, 2, false, false},
        {"ScienceMech", {1, 4}, 3, false, false},
        {"Scorpion1", {2, 0}, -1, false, false}}},
      {"two friends take two other squad mechs",
       "Prime",
       "{'Unit', Point(2,2)}, {'Friend', Point(3,2)}, {'Friend2', Point(4,2)}",
       "",
       {{"Prime", "PunchMech"}, {"Brute", "BulwarkMech"}, {"Ranged", "LobberMech"}},
       {{"PunchMech", {2, 2}, -1, false, false},
        {"LobberMech", {3, 2}, -1, false, false},
        {"BulwarkMech", {4, 2}, -1, false, false}}},
      {"two friends without a squad",
       "Prime",
       "{'Unit', Point(2,2)}, {'Friend', Point(3,2)}, {'Friend2', Point(4,2)}",
       "",
       {},
       {{"PunchMech", {2, 2}, -1, false, false},
        {"TankMech", {3, 2}, -1, false, false},
        {"TankMech", {4, 2}, -1, false, false}}},
      {"a damaged enemy with a queue digit, an arrival, a damaged user",
       "Ranged",
       "{'Unit_Damaged', Point(1,1)}, {'Enemy2_Damaged', Point(3,3)}, {'Spawn', Point(4,4)}",
       "",
       {},
       {{"ArtiMech", {1, 1}, -1, false, true},
        {"Scorpion2", {3, 3}, 1, false, true},
        {"Scorpion2", {4, 4}, -1, true, false}}},
  };
  for (const SceneRow& r : rows) {
    SCOPED_TRACE(r.what);
    // Clearing the previews also empties the squad table, so it has to come before the row's mechs
    // are entered. They in turn are needed before the constructor picks the unit types.
    ClearTipPreviews();
    for (const auto& [c, type] : r.table) SetTipPreviewMech(c, type);
    Weapon("Tip_Scene", r.mechClass, r.scene, r.extra);
    TipPreview preview("Tip_Scene");
    // Stops on a wrong count, since the loop below indexes both lists.
    ASSERT_EQ(preview.units.size(), r.units.size());
    for (size_t i = 0; i < r.units.size(); ++i) {
      const TipPreviewUnit& u = preview.units[i];
      EXPECT_EQ(u.unit->GetType(), r.units[i].type) << i;
      EXPECT_EQ(u.tile, r.units[i].tile) << i;
      EXPECT_EQ(u.queueIndex, r.units[i].queueIndex) << i;
      EXPECT_EQ(u.emerging, r.units[i].emerging) << i;
      EXPECT_EQ(u.damaged, r.units[i].damaged) << i;
    }
    EXPECT_FALSE(preview.invalid);
    // In these scenes the user is named first, and the shot's origin is the tile given with that
    // name.
    EXPECT_EQ(preview.user, preview.units[0].unit);
    EXPECT_EQ(preview.origin, r.units[0].tile);
  }
}

TEST_F(TipPreviewTest, TheUsersShotFallsOnTheEnemyAtTheTarget) {
  Weapon("Tip_Punch", "Prime",
         "{'Unit', Point(2,2)}, {'Enemy1', Point(2,3)}, {'Target', Point(2,3)}", "Damage = 2");
  TipPreview preview("Tip_Punch");
  EXPECT_EQ(preview.target, Point(2, 3));
  EXPECT_FALSE(preview.userIsEnemy);
  // The units reach the board in the set-up of the first frame, so GetPawn can find them only
  // after it.
  Frame(preview);
  Pawn* enemy = preview.board->GetPawn(Point(2, 3));
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->GetType(), "Scorpion2");
  EXPECT_EQ(preview.board->GetPawn(Point(2, 2)), preview.user);
  const int health = enemy->GetHealth();
  // 161 frames in all, 1.61 s: past the shot at 1.5 s of the default 3 s, but well before a new
  // cycle would give the health back.
  for (int i = 0; i < 160; ++i) Frame(preview);
  EXPECT_EQ(enemy->GetHealth(), health - 2) << "hit once, at half the cycle";
  // The enemies of a preview earn no achievement when they die.
  EXPECT_FALSE(enemy->TracksAchievements());
  EXPECT_TRUE(preview.user->TracksAchievements());
}

// An enemy's weapon: its user queues the attack at set-up, and the attack is marked from the
// first frame; the shot falls at half the cycle.
TEST_F(TipPreviewTest, AnEnemyUsersQueuedAttackIsMarkedAtSetUp) {
  // One of the game's own weapons with its own scene, so the target is read from the preview
  // instead of being written here.
  TipPreview preview("ScorpionAtk1");
  ASSERT_TRUE(preview.userIsEnemy);
  Frame(preview);
  // One frame is enough: the attack is queued in step 0, ahead of the marks step that a mech's
  // weapon waits for.
  EXPECT_TRUE(preview.activeSkill->HasQueuedDamage());
  EXPECT_TRUE(preview.board->GetSpace(preview.target).IsSimpleMark());
  Pawn* mech = preview.board->GetPawn(preview.target);
  ASSERT_NE(mech, nullptr);
  EXPECT_EQ(mech->GetType(), "PunchMech");
  const int health = mech->GetHealth();
  for (int i = 0; i < 200; ++i) Frame(preview);
  EXPECT_EQ(mech->GetHealth(), health - 1);
}

TEST_F(TipPreviewTest, TerrainCodesAndTargets) {
  Weapon("Tip_Land", "Prime",
         "{'Unit', Point(0,0)}, {'Mountain', Point(1,0)}, {'Building', Point(2,0)}, "
         "{'Forest', Point(3,0)}, {'Hole', Point(4,0)}, {'Fire', Point(0,1)}, "
         "{'Smoke', Point(1,1)}, {'Water', Point(2,1)}, {'Target', Point(1,0)}, "
         "{'Second_Origin', Point(5,5)}, {'Second_Target', Point(4,5)}, "
         "{'Second_Click', Point(3,3)}, {'Nonsense', Point(5,0)}");
  TipPreview preview("Tip_Land");
  // One code for each known name, in scene order: 4 mountain, 1 building, 6 forest, 9 hole, 11
  // fire, 13 smoke, 3 water. 'Nonsense' adds neither a code nor a point, so the two lists keep the
  // same length.
  EXPECT_EQ(preview.terrainKinds, (std::vector<int>{4, 1, 6, 9, 11, 13, 3}));
  EXPECT_EQ(preview.terrainPoints.size(), 7u);
  EXPECT_EQ(preview.target, Point(1, 0));
  EXPECT_EQ(preview.secondOrigin, Point(5, 5));
  EXPECT_EQ(preview.secondTarget, Point(4, 5));
  EXPECT_EQ(preview.secondClick, Point(3, 3));
  // A second origin in the scene is what gives the preview its second phase.
  EXPECT_EQ(preview.phaseCount, 2);
  // The constructor only collects the scene; step 0 writes it to the board, and no frame has to
  // pass for that.
  preview.SetStep(0);
  Board& b = *preview.board;
  EXPECT_EQ(b.GetTerrain(1, 0), 4);
  EXPECT_EQ(b.GetTerrain(2, 0), 1);
  EXPECT_EQ(b.GetTerrain(3, 0), 6);
  EXPECT_EQ(b.GetTerrain(4, 0), 9);
  // Fire and smoke are asked for as states of the tile, although the scene lists them among the
  // terrain codes.
  EXPECT_TRUE(b.IsFire(Point(0, 1)));
  EXPECT_TRUE(b.IsSmoke(Point(1, 1)));
  EXPECT_EQ(b.GetTerrain(2, 1), 3);
}

TEST_F(TipPreviewTest, AQueuedNameAimsTheEnemyWithItsDigitAtSetUp) {
  Weapon("Tip_Queue", "Prime",
         "{'Unit', Point(1,1)}, {'Enemy2_Damaged', Point(3,3)}, {'Queued2', Point(3,4)}, "
         "{'Target', Point(1,2)}");
  TipPreview preview("Tip_Queue");
  // 'Queued2' is stored under index 1 and so meets the enemy named 'Enemy2_Damaged', whose
  // queueIndex is 1 too.
  EXPECT_EQ(preview.queuedTargets[1], Point(3, 4));
  preview.SetStep(0);
  Pawn* enemy = preview.board->GetPawn(Point(3, 3));
  ASSERT_NE(enemy, nullptr);
  EXPECT_TRUE(enemy->HasQueuedShot());
  // "_Damaged" takes 2 off the full health at set-up.
  EXPECT_EQ(enemy->GetHealth(), enemy->state.health.GetMax() - 2);
}

// Tip data that does not fit: a "Que" digit of 0 or a letter, names too short to hold their
// digit, and names and points of different lengths.
TEST_F(TipPreviewTest, TipDataThatDoesNotFitIsIgnored) {
  Weapon("Tip_Odd", "Prime",
         "{'Unit', Point(1,1)}, {'Queued0', Point(2,2)}, {'QueuedX', Point(2,3)}, "
         "{'Que', Point(2,4)}, {'Ene', Point(3,3)}, {'Enemy0', Point(3,4)}, {'Spa', Point(4,4)}");
  TipPreview preview("Tip_Odd");
  for (const Point& p : preview.queuedTargets) EXPECT_EQ(p, Point(-1, -1));
  // The names that are too short still place their units: 'Unit', 'Ene', 'Enemy0' and 'Spa' make
  // four. Only their queue place is missing.
  ASSERT_EQ(preview.units.size(), 4u);
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(preview.units[i].queueIndex, -1) << i;
  // The set-up has to get through queue places of -1 without using them as an index.
  preview.SetStep(0);

  // More names than points: the extra names are dropped; more points than names the same.
  ASSERT_EQ(gActiveLua.RunString(R"(
    Tip_Names = SkillBase:new({ Class = 'Prime' })
    function Tip_Names:GetTipData(i)
      if i == 0 then return { 'Unit', 'Enemy', 'Target' } end
      return { Point(1, 1), Point(2, 1) }
    end
    Tip_Points = SkillBase:new({ Class = 'Prime' })
    function Tip_Points:GetTipData(i)
      if i == 0 then return { 'Unit' } end
      return { Point(1, 1), Point(2, 1), Point(3, 1) }
    end
  )"),
            "");
  // Three names meet two points: 'Unit' and 'Enemy' get theirs and 'Target' goes without.
  TipPreview names("Tip_Names");
  EXPECT_EQ(names.units.size(), 2u);
  EXPECT_EQ(names.target, Point(0, 0)) << "the name without a point sets nothing";
  // The other way round, one name and three points: just the first point is used.
  TipPreview points("Tip_Points");
  EXPECT_EQ(points.units.size(), 1u);
}

TEST_F(TipPreviewTest, WithoutTipDataOrAUserThePreviewShowsNothing) {
  Weapon("Tip_Empty", "Prime", "");
  Weapon("Tip_NoUser", "Prime", "{'Enemy', Point(2,2)}");
  for (const char* id : {"Tip_Empty", "Tip_NoUser"}) {
    TipPreview preview(id);
    EXPECT_TRUE(preview.invalid) << id;
    // 400 frames are 4 s, longer than the default cycle of 3 s, so a restart that set something up
    // would show as well.
    for (int i = 0; i < 400; ++i) Frame(preview);
    EXPECT_TRUE(preview.board->GetPawnList().empty()) << id << ": no step sets anything up";
  }
}

// The steps with a controlled clock: set-up at 0, marks at 20 %, the shot at 50 %, a new cycle
// once the timer ran out and the board is idle.
TEST_F(TipPreviewTest, TheCycleFollowsTheLength) {
  // The third row shows that a negative length is not taken over but gives the default of 3 s.
  const struct {
    const char* extra;
    float seconds;
  } rows[] = {{"", 3.0f}, {"TipLength = 5", 5.0f}, {"TipLength = -1", 3.0f}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.extra);
    Weapon("Tip_Cycle", "Prime",
           "{'Unit', Point(2,2)}, {'Enemy', Point(2,3)}, {'Target', Point(2,3)}", r.extra);
    TipPreview preview("Tip_Cycle");
    EXPECT_FLOAT_EQ(preview.length, r.seconds);
    std::vector<std::pair<int, int>> changes;  // (frame, step)
    // Starts at -1, which no step reached by Frame equals, so step 0 of the first frame is
    // recorded as a change.
    int last = -1;
    // Runs 1.5 s past the length, 450 frames for 3 s, because the new cycle also waits until the
    // board is idle.
    for (int frame = 0; frame < static_cast<int>(r.seconds * 100) + 150; ++frame) {
      Frame(preview);
      if (preview.step != last) changes.emplace_back(frame, preview.step);
      last = preview.step;
    }
    ASSERT_GE(changes.size(), 4u);
    const int f = static_cast<int>(r.seconds * 100);
    EXPECT_EQ(changes[0], std::make_pair(0, 0));
    EXPECT_EQ(changes[1].second, 1);
    // For 3 s, f is 300: marks near frame 60 and the shot near frame 150. The 2 frames of
    // tolerance take up the rounding of the summed frame times.
    EXPECT_NEAR(changes[1].first, f * 0.2, 2);
    EXPECT_EQ(changes[2].second, 2);
    EXPECT_NEAR(changes[2].first, f * 0.5, 2);
    EXPECT_EQ(changes[3].second, 0);
    // Only a lower limit, since the wait for an idle board can delay the new cycle.
    EXPECT_GE(changes[3].first, f - 1) << "not before the timer ran out";
    ClearTipPreviews();
  }
}

TEST_F(TipPreviewTest, ASecondOriginAlternatesTheShotsWithoutAReset) {
  // The weapon aims at the empty tile (1, 2) with no damage, so a loss of health on (3, 2) has to
  // come from the second phase.
  Weapon("Tip_Two", "Prime",
         "{'Unit', Point(1,3)}, {'Enemy', Point(2,2)}, {'Enemy', Point(3,2)}, "
         "{'Target', Point(1,2)}, {'Second_Origin', Point(2,2)}, {'Second_Target', Point(3,2)}",
         "Damage = 0");
  TipPreview preview("Tip_Two");
  ASSERT_EQ(preview.phaseCount, 2);
  Frame(preview);
  EXPECT_EQ(preview.phase, 0);
  EXPECT_EQ(preview.activeSkill, preview.weapon);
  Pawn* stung = preview.board->GetPawn(Point(3, 2));
  ASSERT_NE(stung, nullptr);
  const int full = stung->GetHealth();
  // One counter runs through the three waiting loops, with limits of 600, 900 and 1500 frames. A
  // preview that gets stuck therefore ends in a failed check, not in an endless loop.
  int frame = 0;
  while (preview.phase == 0 && frame++ < 600) Frame(preview);
  ASSERT_EQ(preview.phase, 1);
  EXPECT_NE(preview.activeSkill, preview.weapon) << "the scorpion's sting";
  // The second phase takes the weapon of the unit standing on the second origin, here the enemy at
  // (2, 2).
  EXPECT_EQ(preview.activeSkill->GetId(), "ScorpionAtk1");
  while (preview.step != 2 && frame++ < 900) Frame(preview);
  // Step 2 only starts the shot; another 100 frames, 1 s, let it land.
  for (int i = 0; i < 100; ++i) Frame(preview);
  EXPECT_LT(stung->GetHealth(), full) << "the second unit's shot";
  while (preview.phase == 1 && frame++ < 1500) Frame(preview);
  EXPECT_EQ(preview.phase, 0);
  EXPECT_EQ(preview.activeSkill, preview.weapon);
  // Read through the pointer taken in the first cycle, so the set-up has to give the same pawn its
  // health back and not put a new one in its place.
  EXPECT_EQ(stung->GetHealth(), full) << "the new cycle set everything up again";
}

// The unit of the second phase may have died or been pushed away in the first: the cycle then
// starts over with the weapon.
TEST_F(TipPreviewTest, WithNoUnitOnTheSecondOriginThePreviewStartsOver) {
  // The second origin (4, 4) is empty from the start, which stands for a unit that was killed or
  // pushed away.
  Weapon("Tip_Gone", "Prime",
         "{'Unit', Point(1,3)}, {'Enemy', Point(3,3)}, {'Target', Point(1,2)}, "
         "{'Second_Origin', Point(4,4)}, {'Second_Target', Point(3,4)}");
  TipPreview preview("Tip_Gone");
  ASSERT_EQ(preview.phaseCount, 2);
  // 1000 frames are 10 s, about three cycles, and the checks run after each frame so that even a
  // short slip into phase 1 is caught.
  for (int i = 0; i < 1000; ++i) {
    Frame(preview);
    ASSERT_EQ(preview.phase, 0) << i;
    ASSERT_EQ(preview.activeSkill, preview.weapon) << i;
  }
}

TEST_F(TipPreviewTest, ADeployBombWeaponLetsNoArrivalEmerge) {
  // Both weapons have the same scene and class, so only the id can make the difference.
  for (const char* id : {"Tip_Arrivals", "Tip_DeployBomb"}) {
    SCOPED_TRACE(id);
    Weapon(id, "Prime", "{'Unit', Point(1,1)}, {'Spawn', Point(4,4)}, {'Target', Point(1,2)}");
    TipPreview preview(id);
    for (int i = 0; i < 200; ++i) Frame(preview);
    const bool emerged = preview.board->GetPawn(Point(4, 4)) != nullptr;
    EXPECT_EQ(emerged, std::string(id) == "Tip_Arrivals");
    // The arrival that is held back stays in the board's queue; it is not dropped.
    EXPECT_EQ(preview.board->HasQueuedSpawns(), !emerged);
  }
}

TEST_F(TipPreviewTest, TheCacheKeepsOnePreviewPerIdUntilCleared) {
  Weapon("Tip_Cached", "Prime", "{'Unit', Point(1,1)}");
  ASSERT_EQ(gActiveLua.RunString("Tip_Shown = SkillBase:new({ Class = 'Brute', "
                                 "CustomTipImage = 'Tip_Cached' })"),
            "");
  TipPreview& a = GetTipPreview("Tip_Cached");
  // Compares addresses: the second call must answer the same object, with its timer and step, not
  // an equal copy.
  EXPECT_EQ(&GetTipPreview("Tip_Cached"), &a);
  TipPreview& shown = GetTipPreview("Tip_Shown");
  EXPECT_NE(&shown, &a);
  // The preview is asked for as Tip_Shown but built from Tip_Cached. It is still an object of its
  // own, because the cache goes by the id asked for.
  EXPECT_EQ(shown.weaponId, "Tip_Cached") << "the custom tip image's weapon is shown";
  EXPECT_EQ(shown.weapon->GetId(), "Tip_Cached");
  // Enters a mech first, so that the empty table below is the work of ClearTipPreviews and not of
  // SetUp.
  SetTipPreviewMech("Prime", "TitanMech");
  ClearTipPreviews();
  EXPECT_TRUE(GetTipPreviewMechTypes().empty());
}

}  // namespace
