// The class-to-mech table of the weapon tip previews: the mech a preview shows for a class, and
// whether a weapon's class is available to the squad; and the previewed weapon's passive.
#include <gtest/gtest.h>

#include <string>

#include "skill_fixture.h"
#include "skills/passive_skills.h"
#include "skills/skill.h"
#include "skills/tip_preview.h"

namespace {

// The class table outlives a single test, so it is emptied on both sides of each one. The base
// fixture is set up first and torn down last, which keeps it in place whenever the table is
// cleared.
class TipClassesTest : public SkillTest {
 protected:
  void SetUp() override {
    SkillTest::SetUp();
    ClearTipPreviewMechs();
  }
  void TearDown() override {
    ClearTipPreviewMechs();
    SkillTest::TearDown();
  }
};

// A class's own entry wins. Without one, Enemy1 to Enemy4 follow Prime, Brute, Ranged and Science,
// including their entries: Enemy2 turns into TitanMech once Brute has it. Unknown names such as
// Enemy5 get TankMech and ignore the Brute entry.
TEST_F(TipClassesTest, MechsByClassWithTheTableFirst) {
  const struct {
    const char* name;
    const char* empty;  // with an empty table
    const char* set;    // with Brute -> TitanMech and Enemy1 -> LobberMech in the table
  } rows[] = {
      {"Prime", "PunchMech", "PunchMech"},
      {"Brute", "TankMech", "TitanMech"},
      {"Ranged", "ArtiMech", "ArtiMech"},
      {"Science", "ScienceMech", "ScienceMech"},
      {"Enemy", "PunchMech", "PunchMech"},
      {"Enemy1", "PunchMech", "LobberMech"},
      {"Enemy2", "TankMech", "TitanMech"},
      {"Enemy3", "ArtiMech", "ArtiMech"},
      {"Enemy4", "ScienceMech", "ScienceMech"},
      {"Enemy1x", "TankMech", "TankMech"},
      {"Enemy5", "TankMech", "TankMech"},
      {"TechnoXeno", "TankMech", "TankMech"},
      {"", "TankMech", "TankMech"},
  };
  // Has to run before the first SetTipPreviewMech, since the fixture leaves the table empty until
  // then.
  for (const auto& r : rows) EXPECT_EQ(GetTipPreviewMech(r.name), r.empty) << r.name;
  SetTipPreviewMech("Brute", "BulwarkMech");
  SetTipPreviewMech("Enemy1", "LobberMech");
  SetTipPreviewMech("Brute", "TitanMech");  // a later mech of the class replaces the earlier
  EXPECT_EQ(GetTipPreviewMechTypes(), (std::vector<std::string>{"TitanMech", "LobberMech"}));
  for (const auto& r : rows) EXPECT_EQ(GetTipPreviewMech(r.name), r.set) << r.name;
}

// A squad of nothing but TechnoXeno loses access to "Any" weapons, and adding one Prime mech
// brings it back. An empty table does not count as such a squad.
TEST_F(TipClassesTest, ClassAvailability) {
  EXPECT_TRUE(IsTipClassAvailable("Any")) << "an empty table";
  EXPECT_FALSE(IsTipClassAvailable("Prime"));
  EXPECT_FALSE(IsSquadAllTechnoXeno());
  SetTipPreviewMech("TechnoXeno", "CyborgMech");
  EXPECT_TRUE(IsSquadAllTechnoXeno());
  EXPECT_FALSE(IsTipClassAvailable("Any"));
  EXPECT_TRUE(IsTipClassAvailable("TechnoXeno"));
  SetTipPreviewMech("Prime", "PunchMech");
  EXPECT_FALSE(IsSquadAllTechnoXeno());
  EXPECT_TRUE(IsTipClassAvailable("Any"));
  EXPECT_TRUE(IsTipClassAvailable("Prime"));
  EXPECT_FALSE(IsTipClassAvailable("Brute"));
}

TEST_F(TipClassesTest, ThePreviewedWeaponsPassiveCountsAsCarried) {
  EXPECT_TRUE(IsPassiveSkill(""));
  EXPECT_FALSE(IsPassiveSkill("Passive_FriendlyFire"));
  // The previewed name ends in _A, yet the query for the name without that ending matches it.
  SetPreviewPassive("Passive_FriendlyFire_A");
  EXPECT_TRUE(IsPassiveSkill("Passive_FriendlyFire"));
  EXPECT_FALSE(IsPassiveSkill("Electric_Smoke"));
  SetPreviewPassive("");
  EXPECT_FALSE(IsPassiveSkill("Passive_FriendlyFire"));
}

// Steps are judged together. Tip_Delayed sets a delay on its first step only, and its artillery
// step still passes as delayed. Tip_Instant has an undelayed hit, and a queued step on its own
// does not give true.
TEST_F(TipClassesTest, AllStepsDelayed) {
  // The script skills must be defined before a Skill is created from their ids.
  Define(R"(
    Tip_Instant = SkillBase:new({ Damage = 1 })
    Tip_Delayed = SkillBase:new({})
    function Tip_Delayed:GetSkillEffect(origin, target)
      local effect = SkillEffect()
      local a = SpaceDamage(target, 1)
      a.fDelay = 0.5
      effect:AddDamage(a)
      effect:AddArtillery(SpaceDamage(target, 1), "effects/shotup_lobber.png")
      return effect
    end
    Tip_Queued = SkillBase:new({})
    function Tip_Queued:GetSkillEffect(origin, target)
      local effect = SkillEffect()
      effect:AddQueuedDamage(SpaceDamage(target, 1))
      return effect
    end
  )");
  const struct {
    const char* id;
    bool delayed;
  } rows[] = {{"Tip_Instant", false}, {"Tip_Delayed", true}, {"Tip_Queued", false}};
  for (const auto& r : rows) {
    Skill skill(&board, r.id, 1);
    // GetSkillEffect takes an origin and a target, so both are given before the steps are queried.
    skill.SetTarget(Point(2, 2), Point(2, 3));
    EXPECT_EQ(skill.AllStepsDelayed(), r.delayed) << r.id;
  }
}

}  // namespace
