/*
 * Exercises SpaceDamage, the value that describes what one step does to a tile, with no board or
 * script behind it. A step is built from a constructor or by setting fields, then its predicates
 * are asked what it amounts to: effect, location, delay, projectile or movement. The predicates
 * read different fields, so a step can carry a sound or a path and still have no effect. Tables
 * hold one case a row and build a new step for it, which keeps rows independent.
 */
#include "skills/space_damage.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/constants.h"

namespace {

// Several neutral values are not zero: terrain 10, both teams 2, damage category 3, location (-1,
// -1). A step filled with zeros would therefore not be a neutral one.
TEST(SpaceDamageTest, DefaultStepChangesNothingAndHasNoLocation) {
  const SpaceDamage d;
  EXPECT_EQ(d.loc, Point(-1, -1));
  EXPECT_EQ(d.iDamage, 0);
  EXPECT_EQ(d.iPush, DIR_NONE);
  EXPECT_EQ(d.iTerrain, 10);
  EXPECT_EQ(d.iPawnTeam, 2);
  EXPECT_EQ(d.iShooterTeam, 2);
  EXPECT_EQ(d.iAnimFlags, ANIM_DELAY);
  EXPECT_EQ(d.iDamageCategory, 3);
  EXPECT_EQ(d.fDelay, 0.0f);
  EXPECT_EQ(d.piSource, Point(-1, -1));
  EXPECT_EQ(d.piGrappleTarget, Point(-1, -1));
  EXPECT_EQ(d.iProjectileKind, 0);
  EXPECT_EQ(d.iMoveKind, 0);
  EXPECT_TRUE(d.movePath.empty());
  EXPECT_FALSE(d.bBoostApplied);
  EXPECT_FALSE(d.HasEffect());
  EXPECT_FALSE(d.HasLocation());
  EXPECT_FALSE(d.HasDelay());
  EXPECT_FALSE(d.IsProjectile());
  EXPECT_FALSE(d.IsMovement());
}

TEST(SpaceDamageTest, ConstructorsSetOnlyWhatTheyName) {
  struct Case {
    SpaceDamage d;
    Point loc;
    int damage;
    int push;
  };
  for (const Case& c : {Case{SpaceDamage(3), Point(-1, -1), 3, DIR_NONE},
                        Case{SpaceDamage(Point(2, 3)), Point(2, 3), 0, DIR_NONE},
                        Case{SpaceDamage(Point(2, 3), -1), Point(2, 3), -1, DIR_NONE},
                        Case{SpaceDamage(Point(2, 3), 2, DIR_LEFT), Point(2, 3), 2, DIR_LEFT}}) {
    EXPECT_EQ(c.d.loc, c.loc);
    EXPECT_EQ(c.d.iDamage, c.damage);
    EXPECT_EQ(c.d.iPush, c.push);
    EXPECT_EQ(c.d.fDelay, 0.0f);
    EXPECT_EQ(c.d.iTerrain, 10);
  }
  EXPECT_TRUE(SpaceDamage(Point(2, 3), 2, DIR_LEFT).HasEffect());

  // Passing art and a projectile kind also changes the delay, from 0 to PROJ_DELAY, while the
  // damage stays 0.
  const SpaceDamage plane(Point(0, 5), "plane", 3);
  EXPECT_EQ(plane.sProjectileArt, "plane");
  EXPECT_EQ(plane.iProjectileKind, 3);
  EXPECT_EQ(plane.fDelay, PROJ_DELAY);
  EXPECT_EQ(plane.iDamage, 0);
}

TEST(SpaceDamageTest, HasEffectCountsOnlyTheTileChangingFields) {
  struct Case {
    const char* field;
    // Lambdas that capture nothing convert to this plain function pointer, so each row can carry
    // its own setter.
    void (*set)(SpaceDamage&);
    bool expected;
  };
  const Case cases[] = {
      {"iDamage", [](SpaceDamage& d) { d.iDamage = -1; }, true},
      {"iPush", [](SpaceDamage& d) { d.iPush = DIR_UP; }, true},
      {"iShield", [](SpaceDamage& d) { d.iShield = -1; }, true},
      {"iFire", [](SpaceDamage& d) { d.iFire = EFFECT_REMOVE; }, true},
      {"iSmoke", [](SpaceDamage& d) { d.iSmoke = 1; }, true},
      {"iAcid", [](SpaceDamage& d) { d.iAcid = 1; }, true},
      {"iFrozen", [](SpaceDamage& d) { d.iFrozen = 2; }, true},
      {"sPawn", [](SpaceDamage& d) { d.sPawn = "Bug1"; }, true},
      {"iInjure", [](SpaceDamage& d) { d.iInjure = 1; }, false},
      {"iCrack", [](SpaceDamage& d) { d.iCrack = 1; }, false},
      {"iTerrain", [](SpaceDamage& d) { d.iTerrain = 3; }, false},
      {"sItem", [](SpaceDamage& d) { d.sItem = "Item_Mine"; }, false},
  };
  for (const Case& c : cases) {
    // A new step for each row leaves one changed field to explain the answer. Negative values
    // count as well: iDamage -1 and iShield -1 both give an effect.
    SpaceDamage d;
    c.set(d);
    EXPECT_EQ(d.HasEffect(), c.expected) << c.field;
  }
}

TEST(SpaceDamageTest, SmallQueries) {
  // DAMAGE_ZERO is displayed as 0, whereas DAMAGE_DEATH is passed on unchanged.
  SpaceDamage d(Point(0, 4), DAMAGE_ZERO);
  EXPECT_EQ(d.GetShownDamage(), 0);
  EXPECT_TRUE(d.HasLocation());
  d.iDamage = DAMAGE_DEATH;
  EXPECT_EQ(d.GetShownDamage(), DAMAGE_DEATH);
  // One negative coordinate is enough to leave a step without a location.
  EXPECT_FALSE(SpaceDamage(Point(-1, 4)).HasLocation());
  EXPECT_FALSE(SpaceDamage(Point(4, -1)).HasLocation());
  d.fDelay = FULL_DELAY;
  EXPECT_TRUE(d.HasDelay());
  d.iProjectileKind = 6;
  EXPECT_TRUE(d.IsProjectile());
}

TEST(SpaceDamageTest, MovementNeedsAPathAndNeitherMeleeNorProjectile) {
  SpaceDamage d;
  // Without a path the answer is (-1, 1), which differs from the unset location (-1, -1).
  EXPECT_EQ(d.MoveStart(), Point(-1, 1));
  EXPECT_EQ(d.MoveEnd(), Point(-1, 1));  // no path: answered like MoveStart
  d.movePath = {Point(1, 1), Point(1, 2), Point(1, 3)};
  EXPECT_EQ(d.MoveStart(), Point(1, 1));
  EXPECT_EQ(d.MoveEnd(), Point(1, 3));
  EXPECT_TRUE(d.IsMovement());
  // The path is still set here, so the move kind alone turns the answer to false.
  d.iMoveKind = 3;
  EXPECT_FALSE(d.IsMovement());
  d.iMoveKind = 1;
  d.iProjectileKind = 1;
  EXPECT_FALSE(d.IsMovement());
}

// Boost moves the amount one away from zero: 2 becomes 3 and -1 becomes -2. The values 0, -10,
// 500, 1000 and INT_MAX stay as they are, the last thereby avoiding signed overflow, yet
// bBoostApplied is set for them too.
TEST(SpaceDamageTest, BoostAddsOneDamageOrOneHealingAndAlwaysMarks) {
  struct Case {
    int before;
    int after;
  };
  for (const Case& c : {Case{2, 3}, Case{-1, -2}, Case{-9, -10}, Case{500, 500}, Case{1000, 1000},
                        Case{0, 0}, Case{-10, -10}, Case{INT_MAX, INT_MAX}}) {
    SpaceDamage d(c.before);
    d.Boost();
    EXPECT_EQ(d.iDamage, c.after) << c.before;
    EXPECT_TRUE(d.bBoostApplied) << c.before;
  }
}

// Either half can make the answer true. Damage 1 does so even with DIR_UP, but DAMAGE_ZERO and
// healing of -2 do not count as damage.
TEST(SpaceDamageTest, DamagesOrPushesTestsPushAboveUpNotUnequalToNone) {
  struct Case {
    int damage;
    int push;
    bool expected;
  };
  for (const Case& c : {Case{0, DIR_NONE, true}, Case{0, DIR_UP, false}, Case{0, DIR_RIGHT, true},
                        Case{1, DIR_UP, true}, Case{DAMAGE_ZERO, DIR_UP, false},
                        Case{DAMAGE_DEATH, DIR_UP, true}, Case{-2, DIR_UP, false}}) {
    SpaceDamage d(Point(1, 1), c.damage, c.push);
    EXPECT_EQ(d.DamagesOrPushes(), c.expected) << c.damage << " push " << c.push;
  }
}

TEST(SpaceDamageTest, CopiesCarryEveryFieldWithThePath) {
  SpaceDamage d(Point(1, 2), 3, DIR_DOWN);
  d.movePath = {Point(1, 2), Point(1, 3)};
  d.sScript = "x = 1";
  d.piGrappleTarget = Point(4, 4);
  d.iDamageCategory = 2;
  // Built first and assigned afterwards, so that assignment is tested rather than copy
  // construction.
  SpaceDamage copy;
  copy = d;
  // Growing the source's path to three points must leave the copy at two, which shows that the
  // copy owns its path.
  d.movePath.push_back(Point(9, 9));
  EXPECT_EQ(copy.movePath.size(), 2u);
  EXPECT_EQ(copy.sScript, "x = 1");
  EXPECT_EQ(copy.piGrappleTarget, Point(4, 4));
  EXPECT_EQ(copy.iDamageCategory, 2);
  EXPECT_EQ(copy.iPush, DIR_DOWN);
}

TEST(SpaceDamageTest, SoundEffectIsAStepAtThePointWithTheSound) {
  const SpaceDamage d = SoundEffect(Point(3, 4), "/impact/generic/web");
  EXPECT_EQ(d.loc, Point(3, 4));
  EXPECT_EQ(d.sSound, "/impact/generic/web");
  // A sound is not a change to the tile, so a step with nothing else has no effect.
  EXPECT_FALSE(d.HasEffect());
}

}  // namespace
