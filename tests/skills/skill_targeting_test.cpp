// Aiming a weapon: the target area and effect asked of its script only when something changed,
// the defaults and passive modifiers given to every effect, the preview colours and the two
// clicks of a two-click weapon.
#include <climits>

#include "core/constants.h"
#include "skills/skill_fixture.h"
#include "skills/skill_manager.h"
#include "support/passive_squad.h"

namespace {

// The script weapons are made once for the whole suite, and the Lua globals outlive a single test.
// A test that changes a global, such as BuildEffect or HitDamages, therefore sets it before it
// aims.
class Targeting : public SkillTest {
 protected:
  // The base setup has to run first, since every weapon here is built with SkillBase:new.
  static void SetUpTestSuite() {
    SkillTest::SetUpTestSuite();
    // Counted returns two instant steps and one queued step, and only the one marked "Kept" names
    // its own animation, so the defaults can be told from values the script set. Scripted looks
    // BuildEffect up at each call, which lets a test define it after the weapon exists.
    Define(R"(
      AreaAsked, EffectAsked = 0, 0
      Counted = SkillBase:new({ Explosion = "ExploTest" })
      function Counted:GetTargetArea(origin)
        AreaAsked = AreaAsked + 1
        return SkillBase.GetTargetArea(self, origin)
      end
      function Counted:GetSkillEffect(origin, target)
        EffectAsked = EffectAsked + 1
        local effect = SkillEffect()
        effect:AddDamage(SpaceDamage(target, 1))
        local kept = SpaceDamage(target, 1)
        kept.sAnimation = "Kept"
        effect:AddDamage(kept)
        effect:AddQueuedDamage(SpaceDamage(target, 2))
        return effect
      end

      OffBoard = SkillBase:new({})
      function OffBoard:GetTargetArea(origin)
        local list = PointList()
        for _, p in ipairs({ Point(2, 3), Point(-1, 4), Point(5, -2), Point(6, 6) }) do
          list:push_back(p)
        end
        return list
      end

      -- Its effect is whatever the test's BuildEffect(origin, target) makes.
      Scripted = SkillBase:new({})
      function Scripted:GetSkillEffect(origin, target) return BuildEffect(origin, target) end

      -- Zones name the points they were asked with.
      Zoned = SkillBase:new({ TwoClick = true })
      function Zoned:GetTargetZone(origin, p)
        local list = PointList()
        list:push_back(origin)
        list:push_back(p)
        return list
      end
      function Zoned:GetSecondTargetZone(points) return points end
      function Zoned:GetSecondTargetArea(origin, first) return SkillBase.GetTargetArea(self, first) end

      Broken = SkillBase:new({})
      function Broken:GetTargetArea(origin) error("broken") end

      -- Hits the target for each damage in HitDamages.
      EnemyHits = SkillBase:new({ Class = "Enemy" })
      function EnemyHits:GetSkillEffect(origin, target)
        local effect = SkillEffect()
        for i, d in ipairs(HitDamages) do
          effect:AddDamage(SpaceDamage(target + Point(0, i - 1), d))
        end
        return effect
      end
    )");
  }

  // The counters are Lua globals shared by the suite, so they go back to zero here. Otherwise the
  // expected counts would depend on which tests ran before.
  void SetUp() override {
    SkillTest::SetUp();
    Define("AreaAsked, EffectAsked = 0, 0");
  }
};

// One Skill goes through all the rows, so the counts add up. The second row repeats the first and
// asks nothing. The third moves the origin, which asks for both area and effect (2, 2). The fourth
// keeps the origin and changes only the target, so only the effect is asked again (2, 3).
TEST_F(Targeting, ScriptsAreAskedOnlyForWhatChanged) {
  Skill s(&board, "Counted", 1);
  struct Row {
    Point origin, target;
    int areas, effects;
  };
  for (const Row& r : {Row{Point(3, 3), Point(3, 2), 1, 1}, Row{Point(3, 3), Point(3, 2), 1, 1},
                       Row{Point(3, 4), Point(3, 3), 2, 2}, Row{Point(3, 4), Point(4, 4), 2, 3}}) {
    EXPECT_TRUE(s.SetTarget(r.origin, r.target));
    EXPECT_EQ(LuaInt("AreaAsked"), r.areas);
    EXPECT_EQ(LuaInt("EffectAsked"), r.effects);
  }
}

// SetTarget checks the area before it asks for an effect, so EffectAsked stays 0. The refused
// target is not stored either: GetTarget gives (-1, -1), the value for no target.
TEST_F(Targeting, TargetOutsideTheAreaGivesNoEffect) {
  Skill s(&board, "Counted", 1);
  EXPECT_FALSE(s.SetTarget(Point(3, 3), Point(6, 6)));
  EXPECT_EQ(s.GetTarget(), Point(-1, -1));
  EXPECT_FALSE(s.HasEffect());
  EXPECT_EQ(s.GetEffect().sWeapon, "");
  EXPECT_EQ(LuaInt("EffectAsked"), 0);
}

// The script returns four points. (-1, 4) and (5, -2) each have one negative coordinate and are
// dropped, while the other two keep their order.
TEST_F(Targeting, AreaDropsNegativePointsAndNeedsAValidOrigin) {
  Skill s(&board, "OffBoard", 1);
  EXPECT_EQ(s.GetTargetArea(Point(1, 1)), (std::vector<Point>{Point(2, 3), Point(6, 6)}));
  EXPECT_EQ(s.GetCachedArea(), (std::vector<Point>{Point(2, 3), Point(6, 6)}));
  // An origin off the board gives an empty area, yet it is still remembered as the origin.
  EXPECT_TRUE(s.GetTargetArea(Point(9, 1)).empty());
  EXPECT_EQ(s.GetOrigin(), Point(9, 1));
  // With no board there is no valid origin, so the same point (1, 1) that gave two tiles above now
  // gives none.
  Skill noBoard(nullptr, "OffBoard", 1);
  EXPECT_TRUE(noBoard.GetTargetArea(Point(1, 1)).empty());
}

// A failing script must not stop the caller: the area is simply empty, and the message names both
// the weapon and the method that failed.
TEST_F(Targeting, ScriptErrorGivesAnEmptyAreaAndNamesTheMethod) {
  scriptErrors.Expect();
  Skill s(&board, "Broken", 1);
  // The message goes to standard output, so the capture has to surround the call that fails.
  testing::internal::CaptureStdout();
  EXPECT_TRUE(s.GetTargetArea(Point(1, 1)).empty());
  const std::string out = testing::internal::GetCapturedStdout();
  // The fixed text, then Lua's message.
  EXPECT_EQ(out.substr(0, out.find('\n') + 1), "Something went wrong in Broken::GetTargetArea\n");
  // Lua puts the script position before the text given to error(), so only the end of its message
  // is compared.
  EXPECT_NE(out.find(": broken\n"), std::string::npos) << out;
  // The stored error holds the fixed text alone, without Lua's own message.
  EXPECT_EQ(gActiveLua.GetError(), "Something went wrong in Broken::GetTargetArea");
}

// FillEffectDefaults is static and gets a hand-made effect, so this needs neither the fixture nor
// a weapon. The origin (3, 3) would be the default source, but (7, 7) is already set and stays.
// The shooter team is still written.
TEST(FillEffectDefaults, KeepsAStepSourceThatIsAlreadySet) {
  SkillEffect raw;
  SpaceDamage step(Point(2, 3), 1);
  step.piSource = Point(7, 7);
  raw.effect.push_back(step);
  const SkillEffect e = Skill::FillEffectDefaults(raw, Point(3, 3), Point(2, 3), 6, "");
  EXPECT_EQ(e.effect[0].piSource, Point(7, 7));
  EXPECT_EQ(e.effect[0].iShooterTeam, 6);
}

TEST_F(Targeting, EffectGetsDefaultsOwnerAndWeapon) {
  Skill s(&board, "Counted", 6);
  // The owner is set before aiming, so that the effect made by SetTarget can carry it.
  s.SetOwnerId(4);
  ASSERT_TRUE(s.SetTarget(Point(3, 3), Point(2, 3)));
  const SkillEffect& e = s.GetEffect();
  EXPECT_EQ(e.piOrigin, Point(3, 3));
  EXPECT_EQ(e.piTarget, Point(2, 3));
  EXPECT_EQ(e.iTeam, 6);
  EXPECT_EQ(e.iOwner, 4);
  EXPECT_EQ(e.sWeapon, "Counted");
  // The sizes are asserted before indexing, because a missing step would otherwise be read past
  // the end of the vector.
  ASSERT_EQ(e.effect.size(), 2u);
  // The script left this animation unset, so it comes from the weapon's Explosion field. The
  // second step's "Kept" is left alone.
  EXPECT_EQ(e.effect[0].sAnimation, "ExploTest");
  EXPECT_EQ(e.effect[0].piSource, Point(3, 3));
  EXPECT_EQ(e.effect[1].sAnimation, "Kept");
  EXPECT_EQ(e.effect[1].piSource, Point(3, 3));
  ASSERT_EQ(e.q_effect.size(), 1u);
  // Queued steps get the same defaults as instant ones, though they are held in a separate list.
  EXPECT_EQ(e.q_effect[0].sAnimation, "ExploTest");
  for (const SpaceDamage& step : e.effect) EXPECT_EQ(step.iShooterTeam, 6);
  EXPECT_EQ(e.q_effect[0].iShooterTeam, 6);
}

// A step at (-1, -1) has no place of its own. It must not be moved to the target (3, 4), but it
// still gets the origin (1, 2) as its source.
TEST_F(Targeting, FillEffectDefaultsKeepsAnUnsetStepLocation) {
  SkillEffect e;
  e.AddDamage(SpaceDamage(Point(-1, -1), 1));
  const SkillEffect filled = Skill::FillEffectDefaults(e, Point(1, 2), Point(3, 4), 1, "");
  EXPECT_EQ(filled.effect[0].loc, Point(-1, -1));
  EXPECT_EQ(filled.effect[0].piSource, Point(1, 2));
  EXPECT_EQ(filled.effect[0].sAnimation, "");
}

// An enemy hitting enemies while a squad mech carries the powered friendly-fire passive with
// its first upgrade.
TEST_F(Targeting, FriendlyFirePassiveRaisesEnemyHitsOnEnemies) {
  SkillManager mech(1);
  mech.AddWeapon("Passive_FriendlyFire");
  const std::shared_ptr<Skill> passive = mech.GetSkills(false).front();
  // The passive counts only while powered, so its own slots and those of upgrade 0 are both
  // filled. The _A ending asserted below proves that the upgraded variant is the one in force.
  passive->SetPowerSlots(PowerSlots(std::vector<int>{1, 1}));
  passive->SetUpgradePower(0, PowerSlots(std::vector<int>{1, 1}));
  ASSERT_EQ(passive->GetPassive(), "Passive_FriendlyFire_A");

  // On enemies: 1, the death mark, 0, the zero-damage mark and the largest amount; then a mech.
  Define("HitDamages = { 1, 1000, 0, 500, 2147483647, 1 }");
  // EnemyHits goes down one tile for each damage, so six damages aimed at (4, 0) reach (4, 0) to
  // (4, 5). The first five tiles hold team 6 and the last holds team 1.
  for (int y = 0; y < 5; ++y) board.teamAt[{4, y}] = 6;
  board.teamAt[{4, 5}] = 1;
  // The board has to know that unit 9, the owner of the weapon, is on team 6 as well.
  board.teamOfId[9] = 6;
  Skill s(&board, "EnemyHits", 6);
  s.SetOwnerId(9);

  // The first run has no passive in the squad and gives the script's numbers unchanged, as the
  // baseline for the second.
  std::vector<int> without;
  ASSERT_TRUE(s.SetTarget(Point(3, 0), Point(4, 0)));
  for (const SpaceDamage& step : s.GetEffect().effect) without.push_back(step.iDamage);
  EXPECT_EQ(without, (std::vector<int>{1, 1000, 0, 500, INT_MAX, 1}));

  PutPassiveSquad({&mech});
  // Origin and target are the same as before, so without this SetTarget would keep the old effect
  // and the second list would only repeat the first.
  s.ClearAim();
  std::vector<int> with;
  ASSERT_TRUE(s.SetTarget(Point(3, 0), Point(4, 0)));
  for (const SpaceDamage& step : s.GetEffect().effect) with.push_back(step.iDamage);
  // Only the ordinary hit on an enemy grows, from 1 to 3. The marks 1000 and 500 would lose their
  // meaning if raised, 0 stays no damage, and INT_MAX must not overflow. The last hit lands on the
  // mech and stays 1.
  EXPECT_EQ(with, (std::vector<int>{3, 1000, 0, 500, INT_MAX, 1}));
}

TEST_F(Targeting, BoostedHolderBoostsWeaponsButNotMoving) {
  // The boost belongs to unit 0, so each weapon below needs owner id 0 to find it. Zero is an
  // ordinary id here, not a sign for no owner.
  board.boosted.insert(0);
  Skill move(&board, "Move", 1);
  move.SetOwnerId(0);
  ASSERT_TRUE(move.SetTarget(Point(3, 3), Point(3, 5)));
  EXPECT_FALSE(move.GetEffect().effect[0].bBoostApplied);

  Skill punch(&board, "Prime_Punchmech", 1);
  punch.SetOwnerId(0);
  ASSERT_TRUE(punch.SetTarget(Point(3, 3), Point(3, 2)));
  EXPECT_EQ(punch.GetEffect().effect[0].iDamage, 3);
  EXPECT_TRUE(punch.GetEffect().effect[0].bBoostApplied);
  EXPECT_EQ(punch.GetEffect().effect[0].sAnimation, "ExploPunch");
}

TEST_F(Targeting, AreaColours) {
  // The expected colours are those shown with this setting at 1, so it is fixed before anything is
  // marked.
  SetSetting("colorblind", 1);
  struct Row {
    const char* id;
    bool armed;
    GL_Color colour;
  };
  // Arming changes only the opacity of a weapon's colour, here 0.65 against 0.2. Move has the same
  // colour and opacity either way.
  for (const Row& r : {Row{"Prime_Punchmech", true, GL_Color(255, 85, 0, 0.65f)},
                       Row{"Prime_Punchmech", false, GL_Color(255, 85, 0, 0.2f)},
                       Row{"Move", true, GL_Color(50, 255, 50, 0.45f)},
                       Row{"Move", false, GL_Color(50, 255, 50, 0.45f)}}) {
    // The board collects marks from every call, so those of the row before must go first.
    board.marks.clear();
    Skill s(&board, r.id, 1);
    s.MarkTargetArea(Point(3, 3), r.armed);
    // With no marks the loop below would check nothing and still pass.
    ASSERT_FALSE(board.marks.empty());
    EXPECT_EQ(board.marks.size(), s.GetCachedArea().size());
    for (const auto& [p, c] : board.marks) {
      EXPECT_EQ(c.r, r.colour.r) << r.id;
      EXPECT_EQ(c.g, r.colour.g) << r.id;
      EXPECT_EQ(c.b, r.colour.b) << r.id;
      EXPECT_FLOAT_EQ(c.a, r.colour.a) << r.id << " armed " << r.armed;
    }
  }
}

TEST_F(Targeting, TwoClickWeapon) {
  Skill s(&board, "Brute_Shieldbash", 1);
  // Every first click only chooses the struck tile, next to the mech too.
  ASSERT_TRUE(s.SetTarget(Point(3, 3), Point(3, 2)));
  EXPECT_TRUE(s.NeedsSecondClick());

  // Aiming again before the first click is confirmed simply replaces the candidate tile.
  ASSERT_TRUE(s.SetTarget(Point(3, 3), Point(3, 1)));
  ASSERT_TRUE(s.NeedsSecondClick());
  // This turns the current target into the first click. The cached area becomes the second one,
  // the effect so far moves to GetFirstClickEffect, and HasEffect is false until a second target
  // is set.
  s.TranslateFirstClick();
  EXPECT_EQ(s.GetFirstClick(), Point(3, 1));
  // The struck tile's neighbours but the way back to the mech.
  EXPECT_EQ(s.GetCachedArea(), (std::vector<Point>{Point(3, 0), Point(4, 1), Point(2, 1)}));
  EXPECT_FALSE(s.HasEffect());
  EXPECT_TRUE(s.GetFirstClickEffect().bFirstClick);
  EXPECT_EQ(s.GetFirstClickEffect().effect.size(), 1u);
  // The first click is already stored, so the weapon does not ask for another one.
  EXPECT_FALSE(s.NeedsSecondClick());

  // The second click: the struck tile takes the damage and is pushed towards it.
  ASSERT_TRUE(s.SetTarget(Point(3, 3), Point(4, 1)));
  ASSERT_EQ(s.GetEffect().effect.size(), 1u);
  // The step lies on the first click (3, 1), not on the second target (4, 1). That tile is one to
  // the right of the first click, which gives DIR_RIGHT.
  EXPECT_EQ(s.GetEffect().effect[0].loc, Point(3, 1));
  EXPECT_EQ(s.GetEffect().effect[0].iPush, DIR_RIGHT);
  EXPECT_GT(s.GetEffect().effect[0].iDamage, 0);

  // Marking shows the first click in yellow and the second area in its own colour.
  board.marks.clear();
  s.MarkTargetArea(Point(3, 3), true);
  // One mark for the first click and three for the second area. The first click is marked first,
  // so the colour loop starts at index 1.
  ASSERT_EQ(board.marks.size(), 4u);
  EXPECT_EQ(board.marks[0].first, Point(3, 1));
  EXPECT_EQ(board.marks[0].second.g, 255);
  for (std::size_t i = 1; i < board.marks.size(); ++i) EXPECT_EQ(board.marks[i].second.r, 104);

  // Dropping the first click also drops the target and effect chosen with it, since they mean
  // nothing without it.
  s.ClearFirstClick();
  EXPECT_FALSE(s.HasFirstClick());
  EXPECT_EQ(s.GetTarget(), Point(-1, -1));
  EXPECT_FALSE(s.HasEffect());
}

// No first click is confirmed here. The target is only aimed at, and marking already shows the
// second area it would lead to.
TEST_F(Targeting, HoverPreviewOfTheSecondAreaIsBrighterOnWater) {
  Skill s(&board, "Brute_Shieldbash", 1);
  board.water.insert({3, 0});
  ASSERT_TRUE(s.SetTarget(Point(3, 3), Point(3, 1)));
  board.marks.clear();
  s.MarkTargetArea(Point(3, 3), true);
  std::vector<std::pair<Point, float>> second;
  for (const auto& [p, c] : board.marks)
    if (c.r == 104) second.emplace_back(p, c.a);
  // Red 104 picks out the second area's marks from those of the first. The water tile (3, 0) gets
  // 0.45 * 1.75 = 0.7875 opacity, and a dry tile keeps 0.45.
  ASSERT_EQ(second.size(), 3u);
  EXPECT_EQ(second[0].first, Point(3, 0));
  EXPECT_FLOAT_EQ(second[0].second, 0.45f * 1.75f);
  EXPECT_FLOAT_EQ(second[1].second, 0.45f);
}

TEST_F(Targeting, ZonesAskTheSecondZoneOnceAFirstClickIsSet) {
  Skill s(&board, "Zoned", 1);
  // GetTargetZone takes only the pointed tile, so the origin must already be known from this call.
  s.GetTargetArea(Point(3, 3));
  EXPECT_EQ(s.GetTargetZone(Point(3, 1)), (std::vector<Point>{Point(3, 3), Point(3, 1)}));
  ASSERT_TRUE(s.SetTarget(Point(3, 3), Point(3, 2)));
  s.TranslateFirstClick();
  ASSERT_EQ(s.GetFirstClick(), Point(3, 2));
  // Zoned hands back the points it was asked with, so the list shows the arguments: origin, first
  // click, pointed tile. GetTargetZone gives the same list as GetSecondTargetZone once the first
  // click is set.
  const std::vector<Point> second{Point(3, 3), Point(3, 2), Point(4, 2)};
  EXPECT_EQ(s.GetTargetZone(Point(4, 2)), second);
  EXPECT_EQ(s.GetSecondTargetZone(Point(4, 2)), second);
}

// The queued part touches a tile it damages or pushes, or the tile a unit is pushed onto.
TEST_F(Targeting, QueuedStepsTouchingAPoint) {
  Define(R"(
    function BuildEffect(o, t)
      local effect = SkillEffect()
      effect:AddDamage(SpaceDamage(Point(0, 0), 3))       -- instant: never counts
      effect:AddQueuedDamage(SpaceDamage(Point(3, 2), 1))  -- damage
      effect:AddQueuedDamage(SpaceDamage(Point(5, 5), 0, 1)) -- push right, a unit stands there
      effect:AddQueuedDamage(SpaceDamage(Point(6, 1), 0, 2)) -- push down, nobody there
      effect:AddQueuedDamage(SpaceDamage(Point(1, 6), 0, 0)) -- push up only
      return effect
    end
  )");
  // The push from (5, 5) to the right needs a unit to carry to (6, 5).
  board.teamAt[{5, 5}] = 1;
  Skill s(&board, "Scripted", 6);
  ASSERT_TRUE(s.SetTarget(Point(3, 3), Point(3, 2)));
  struct Row {
    Point p;
    bool touched;
  };
  // Both (5, 5) and (6, 5) count, because the unit is pushed from one to the other. (6, 1) counts
  // as a pushed tile, but nobody stands there, so its neighbour (6, 2) does not.
  for (const Row& r : {Row{Point(3, 2), true}, Row{Point(0, 0), false}, Row{Point(5, 5), true},
                       Row{Point(6, 5), true}, Row{Point(6, 1), true}, Row{Point(6, 2), false},
                       Row{Point(1, 6), false}, Row{Point(1, 5), false}})
    EXPECT_EQ(s.HasQueuedStepAt(r.p), r.touched) << r.p.x << ", " << r.p.y;
}

TEST_F(Targeting, QueuedThreatsAreShownWhereTheShownDamageIsAboveZero) {
  // The loop index is the column, so the damages 1, 500, 0, 2 and -1 lie on (1, 1) to (5, 1).
  Define(R"(
    function BuildEffect(o, t)
      local effect = SkillEffect()
      effect:AddDamage(SpaceDamage(Point(0, 0), 2))
      for i, d in ipairs({ 1, 500, 0, 2, -1 }) do
        effect:AddQueuedDamage(SpaceDamage(Point(i, 1), d))
      end
      return effect
    end
  )");
  Skill s(&board, "Scripted", 6);
  s.GetTargetArea(Point(3, 3));
  s.ShowQueuedThreats(Point(3, 3), Point(3, 2));
  // Showing the threats also aims the weapon at the given target.
  EXPECT_EQ(s.GetTarget(), Point(3, 2));
  // Only the 1 and the 2 are shown. The mark 500 stands for zero damage, 0 and -1 are not above
  // zero, and the instant hit on (0, 0) is not queued.
  EXPECT_EQ(board.threats, (std::vector<Point>{Point(1, 1), Point(4, 1)}));
}

// Neither the plain step nor the artillery shot counts as a straight shot, though both are added
// first. With two projectiles the earlier one, at (3, 0), decides.
TEST_F(Targeting, ImpactPointIsTheFirstStraightShotElseTheTarget) {
  Define(R"(
    function BuildEffect(o, t)
      local effect = SkillEffect()
      effect:AddDamage(SpaceDamage(Point(7, 7), 1))
      effect:AddArtillery(SpaceDamage(Point(6, 6), 1), "")
      if WithShot then
        effect:AddProjectile(SpaceDamage(Point(3, 0), 1), "")
        effect:AddProjectile(SpaceDamage(Point(3, 1), 1), "")
      end
      return effect
    end
  )");
  for (const bool shot : {false, true}) {
    Define(std::string("WithShot = ") + (shot ? "true" : "false"));
    // A new weapon for each pass starts with no stored effect, so the changed WithShot is sure to
    // be read.
    Skill s(&board, "Scripted", 1);
    ASSERT_TRUE(s.SetTarget(Point(3, 3), Point(3, 2)));
    EXPECT_EQ(s.GetImpactPoint(), shot ? Point(3, 0) : Point(3, 2));
  }
}

}  // namespace
