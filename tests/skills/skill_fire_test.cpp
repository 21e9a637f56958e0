// Firing a weapon: uses, launch and impact sounds, the achievement trackers of one shot and the
// copy of the effect handed to the board.
#include <map>
#include <string>
#include <vector>

#include "progress/achievements.h"
#include "skills/skill_fixture.h"

namespace {

using Trackers = std::map<std::string, int>;

// The trackers every launch sets back to 0.
const std::vector<std::string> kShotResets = {"Archive_B_3",    "Squad_Heat_2", "Archive_A_2",
                                              "Squad_Bomber_3", "Pinnacle_B_2", "Squad_Spiders_3",
                                              "Squad_Heat_3",   "Squad_Mist_3"};

// The trackers that hold a count other than 0.
Trackers Counted() {
  Trackers out;
  // Trackers that a launch set back to 0 stay in the map, so they are dropped here. A test can
  // then compare the whole result with just the counts it expects.
  for (const auto& [id, n] : GetTrackers())
    if (n != 0) out[id] = n;
  return out;
}

class Firing : public SkillTest {
 protected:
  static void SetUpTestSuite() {
    SkillTest::SetUpTestSuite();
    // Needs the scripts loaded by the base call, since Fired derives from SkillBase. The variants
    // inherit the whole-board area, so SetTarget is never refused because of the tile, and each id
    // selects the tracker rule its test checks. GetSkillEffect looks BuildEffect up at each call,
    // so a test can swap the effect by redefining that one global.
    Define(R"(
      -- Any tile of the board; the effect is the test's BuildEffect(origin, target).
      Fired = SkillBase:new({ LaunchSound = "default", ImpactSound = "/impact/test" })
      function Fired:GetTargetArea(origin)
        local list = PointList()
        for x = 0, 7 do for y = 0, 7 do list:push_back(Point(x, y)) end end
        return list
      end
      function Fired:GetSkillEffect(o, t) return BuildEffect(o, t) end
      Fired_Limited = Fired:new({ Limited = 2 })
      Test_Laser = Fired:new({})
      Prime_Punchmech_Test = Fired:new({})
      Science_Swap_Test = Fired:new({})
      Brute_PierceShot_Test = Fired:new({})
      function HitsAtTarget(o, t)
        local effect = SkillEffect()
        effect:AddDamage(SpaceDamage(t, 1))
        return effect
      end
      BuildEffect = HitsAtTarget
    )");
  }
  void SetUp() override {
    SkillTest::SetUp();
    // Tests replace this global in a Lua state that outlives them, so the default is put back
    // before each one.
    Define("BuildEffect = HitsAtTarget");
  }
};

TEST_F(Firing, FireSendsTheInstantPartAndSpendsAUse) {
  Skill s(&board, "Fired_Limited", 1);
  s.ResetUses();
  ASSERT_EQ(s.GetUses(), 2);
  ASSERT_TRUE(s.SetTarget(Point(3, 3), Point(3, 1)));
  // A start value of 5 makes the reset visible: a tracker the launch missed would still read 5
  // below.
  for (const std::string& id : kShotResets) AddTrackerCount(id, 5);
  s.Fire();
  EXPECT_EQ(s.GetUses(), 1);
  ASSERT_EQ(board.played.size(), 1u);
  EXPECT_EQ(board.played[0].effect.size(), 1u);
  EXPECT_EQ(board.played[0].impact_sound, "/impact/test");
  // Fire empties the instant list, and that is what stops the second Fire further down from
  // playing or spending anything.
  EXPECT_FALSE(s.HasInstantEffect());
  EXPECT_EQ(GetTrackers().size(), kShotResets.size()) << "the shot's trackers only";
  for (const std::string& id : kShotResets) EXPECT_EQ(GetTracker(id), 0) << id;
  // Aiming at the same tile again does not refill the list: a second Fire does nothing.
  s.SetTarget(Point(3, 3), Point(3, 1));
  s.Fire();
  EXPECT_EQ(board.played.size(), 1u);
  EXPECT_EQ(s.GetUses(), 1);
}

TEST_F(Firing, OnlyQueuedStepsOrNoneFireNothing) {
  Define(R"(
    BuildEffect = function(o, t)
      local effect = SkillEffect()
      if WithQueued then effect:AddQueuedDamage(SpaceDamage(t, 1)) end
      return effect
    end
  )");
  // The first round has a queued step only, the second an entirely empty effect. Fire must leave
  // both uses in either case.
  for (const bool queued : {true, false}) {
    Define(std::string("WithQueued = ") + (queued ? "true" : "false"));
    ResetProgressState();
    Skill s(&board, "Fired_Limited", 6);
    s.ResetUses();
    s.SetTarget(Point(3, 3), Point(3, 1));
    s.Fire();
    EXPECT_EQ(s.GetUses(), 2);
    // Called only for the empty effect: with a queued step it would play that step and spend a
    // use, as the next test shows.
    if (!queued) s.FireQueued();
    EXPECT_EQ(s.GetUses(), 2);
    EXPECT_TRUE(board.played.empty());
    EXPECT_TRUE(GetTrackers().empty()) << "no tracker reset or counted";
  }
}

TEST_F(Firing, FireQueuedPlaysTheQueuedStepsAndKeepsThem) {
  Define(R"(
    BuildEffect = function(o, t)
      local effect = SkillEffect()
      effect:AddDamage(SpaceDamage(o, 0))
      effect:AddQueuedDamage(SpaceDamage(t, 2))
      return effect
    end
  )");
  Skill s(&board, "Fired_Limited", 6);
  s.ResetUses();
  s.SetTarget(Point(3, 3), Point(5, 3));
  s.FireQueued();
  EXPECT_EQ(s.GetUses(), 1);
  ASSERT_EQ(board.played.size(), 1u);
  // The queued step arrives in the played copy's instant list. The zero-damage step on the origin
  // is not played with it, hence the size of 1.
  ASSERT_EQ(board.played[0].effect.size(), 1u);
  EXPECT_EQ(board.played[0].effect[0].loc, Point(5, 3));
  EXPECT_EQ(board.played[0].effect[0].iDamage, 2);
  EXPECT_FALSE(s.HasInstantEffect());
  EXPECT_TRUE(s.HasQueuedDamage());
}

TEST_F(Firing, LaunchSound) {
  struct Row {
    const char* id;
    int owner;
    const char* sound;
  };
  // "default" asks for a sound built from the prefix: "/enemy/scorpion_1/" plus "attack". Owners 5
  // and 3 get it, while owner 2 and Move keep the plain word.
  Define("Move.LaunchSound = 'default'");
  for (const Row& r :
       {Row{"Fired", 5, "/enemy/scorpion_1/attack"}, Row{"Fired", 3, "/enemy/scorpion_1/attack"},
        Row{"Fired", 2, "default"}, Row{"Move", 5, "default"}}) {
    board.played.clear();
    Skill s(&board, r.id, 6);
    s.SetOwnerId(r.owner);
    s.SetSoundPrefix("/enemy/scorpion_1/");
    ASSERT_TRUE(s.SetTarget(Point(3, 3), Point(3, 4)));
    s.Fire();
    ASSERT_EQ(board.played.size(), 1u);
    EXPECT_EQ(board.played[0].launch_sound, r.sound) << r.id << " owner " << r.owner;
  }
  // The scripts are shared with later tests, so Move must not keep "default".
  Define("Move.LaunchSound = '/weapons/move'");
}

TEST_F(Firing, LaserCountsHitsOnEnemies) {
  Define(R"(
    BuildEffect = function(o, t)
      local effect = SkillEffect()
      for x = 1, 4 do effect:AddDamage(SpaceDamage(Point(x, 0), 1)) end
      effect:AddDamage(SpaceDamage(Point(5, 0), 0))
      return effect
    end
  )");
  // Hits at x = 1 to 3 land on team 6 and count. The building at x = 4 does not, nor does the
  // enemy at x = 5, whose step deals 0 damage. That gives 3, not 10, because the earlier 7 is
  // dropped first.
  for (int x = 1; x <= 3; ++x) board.teamAt[{x, 0}] = 6;
  board.teamAt[{5, 0}] = 6;  // not damaged
  board.buildings.insert({4, 0});
  UpdateTracker("Pinnacle_A_2", 7, true);  // counted before the shot, without the completion test
  Skill s(&board, "Test_Laser", 1);
  ASSERT_TRUE(s.SetTarget(Point(0, 0), Point(4, 0)));
  s.Fire();
  EXPECT_EQ(Counted(), (Trackers{{"Pinnacle_A_2", 3}})) << "the 7 before the shot are gone";
}

TEST_F(Firing, PunchDistanceFromTheOrigin) {
  // The first step lies on the origin, so a distance measured to it would be 0 in every row.
  Define(R"(
    BuildEffect = function(o, t)
      local effect = SkillEffect()
      effect:AddDamage(SpaceDamage(o, 0))
      effect:AddDamage(SpaceDamage(t, 1))
      return effect
    end
  )");
  struct Row {
    Point last;
    bool advances;
  };
  // Five tiles along one axis advance the tracker and four do not. (3, 4) advances although
  // neither axis alone reaches 5, so both axes enter the distance.
  for (const Row& r : {Row{Point(5, 0), true}, Row{Point(4, 0), false}, Row{Point(3, 4), true}}) {
    ResetProgressState();
    Skill s(&board, "Prime_Punchmech_Test", 1);
    ASSERT_TRUE(s.SetTarget(Point(0, 0), r.last));
    s.Fire();
    EXPECT_EQ(Counted(), (r.advances ? Trackers{{"Archive_A_2", 1}} : Trackers{}))
        << r.last.x << "," << r.last.y;
  }
}

TEST_F(Firing, SwapDistanceFromTheOrigin) {
  struct Row {
    Point origin, target;
    bool advances;
  };
  // The first pair is 3 tiles apart on both axes. The second is 3 apart on one axis only, although
  // its target is 4 tiles from the board's corner, so the distance must start at the origin.
  for (const Row& r : {Row{Point(0, 0), Point(3, 3), true}, Row{Point(0, 1), Point(0, 4), false}}) {
    ResetProgressState();
    Skill s(&board, "Science_Swap_Test", 1);
    ASSERT_TRUE(s.SetTarget(r.origin, r.target));
    s.Fire();
    EXPECT_EQ(Counted(), (r.advances ? Trackers{{"Rust_B_1", 1}} : Trackers{}));
  }
}

// The bomb is looked for on the fourth step, which a list of three does not have.
TEST_F(Firing, PierceShotLooksAtTheFourthStepOnlyWhenThereIsOne) {
  Define(R"(
    BuildEffect = function(o, t)
      local effect = SkillEffect()
      for x = 1, StepCount do effect:AddDamage(SpaceDamage(Point(x, 0), 1)) end
      return effect
    end
  )");
  // All four tiles hold the bomb type, so reading any other step in the three-step round would
  // wrongly advance the tracker.
  for (int x = 1; x <= 4; ++x) board.typeAt[{x, 0}] = "DeployUnit_Bomby";
  for (const int count : {3, 4}) {
    ResetProgressState();
    // Must come before SetTarget, which runs BuildEffect and so reads StepCount.
    Define("StepCount = " + std::to_string(count));
    Skill s(&board, "Brute_PierceShot_Test", 1);
    ASSERT_TRUE(s.SetTarget(Point(0, 0), Point(4, 0)));
    s.Fire();
    EXPECT_EQ(Counted(), (count == 4 ? Trackers{{"Squad_Bomber_3", 1}} : Trackers{}));
  }
}

}  // namespace
