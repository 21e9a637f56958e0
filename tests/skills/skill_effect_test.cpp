/*
 * Checks how SkillEffect builds its two lists of steps, `effect` for instant ones and `q_effect`
 * for queued ones. A table of add-operations gives for each the number of steps it appends and
 * what they hold, and one test runs the whole table on an empty and on a filled effect. The
 * remaining tests cover what the table cannot: insertion at the front, access by index, filtering
 * of movement steps, clearing and copying. Damage, movement, shots, sounds and script calls all
 * end up as SpaceDamage steps, told apart by the fields that are set.
 */
#include "skills/skill_effect.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "core/constants.h"

namespace {

const Point kTarget(3, 4);

// The source (7, 7) is a marker: the cases use it to tell whether an operation keeps the caller's
// source, replaces it with an origin or resets it to (-1, -1).
SpaceDamage Hit() {
  SpaceDamage d(kTarget, 2, DIR_RIGHT);
  d.piSource = Point(7, 7);
  return d;
}

// One add-operation, the list sizes it leaves and what the appended steps hold.
struct AddCase {
  const char* name;
  // Run twice for each case, on an empty and on a filled effect, so it must not depend on what the
  // effect already holds.
  std::function<void(SkillEffect&)> add;
  // Steps appended to `effect`, and below to `q_effect`; both are 0 for calls that must be
  // refused.
  size_t instant;
  size_t queued;
  // Sees only the effect that started empty, so index 0 is the first appended step. Null where
  // nothing is appended.
  std::function<void(const SkillEffect&)> check;
};

const std::vector<AddCase>& AddCases() {
  // Built once, on the first call, and returned by reference.
  static const std::vector<AddCase> cases = {
      {"AddDamage", [](SkillEffect& e) { e.AddDamage(Hit()); }, 1, 0,
       [](const SkillEffect& e) { EXPECT_EQ(e.effect[0].iDamage, 2); }},
      {"AddQueuedDamage", [](SkillEffect& e) { e.AddQueuedDamage(Hit()); }, 0, 1,
       [](const SkillEffect& e) { EXPECT_EQ(e.q_effect[0].loc, kTarget); }},
      {"AddAnimation", [](SkillEffect& e) { e.AddAnimation(kTarget, "ExploAir1"); }, 1, 0,
       [](const SkillEffect& e) {
         EXPECT_EQ(e.effect[0].loc, kTarget);
         EXPECT_EQ(e.effect[0].sAnimation, "ExploAir1");
         // The flag used when the caller passes none; the next case shows that a given flag
         // replaces it and is not combined with it.
         EXPECT_EQ(e.effect[0].iAnimFlags, ANIM_DELAY);
       }},
      {"AddAnimation flags", [](SkillEffect& e) { e.AddAnimation(kTarget, "A", ANIM_REVERSE); }, 1,
       0, [](const SkillEffect& e) { EXPECT_EQ(e.effect[0].iAnimFlags, ANIM_REVERSE); }},
      {"AddEmitter", [](SkillEffect& e) { e.AddEmitter(kTarget, "Emitter_Repair"); }, 1, 0,
       [](const SkillEffect& e) {
         // An emitter has no field of its own: it travels as an animation name with a prefix.
         EXPECT_EQ(e.effect[0].sAnimation, "add_emitter_Emitter_Repair");
       }},
      {"AddVoice", [](SkillEffect& e) { e.AddVoice("ev", 2); }, 1, 0,
       [](const SkillEffect& e) {
         // The voice event becomes script text, with the name in quotes and the number bare.
         EXPECT_EQ(e.effect[0].sScript, "PrepareVoiceEvent(\"ev\",2)");
         // A step that belongs to no tile carries (-1, -1), as the move and sound cases also show.
         EXPECT_EQ(e.effect[0].loc, Point(-1, -1));
       }},
      {"AddQueuedVoice", [](SkillEffect& e) { e.AddQueuedVoice("ev", -1); }, 0, 1,
       [](const SkillEffect& e) {
         EXPECT_EQ(e.q_effect[0].sScript, "PrepareVoiceEvent(\"ev\",-1)");
       }},
      {"AddMove",
       [](SkillEffect& e) {
         // The result tells whether a step was added: a path needs at least two points, and the
         // one-point and empty cases return false and append nothing.
         EXPECT_TRUE(e.AddMove({Point(1, 1), Point(1, 3)}, 0.5f));
       },
       1, 0,
       [](const SkillEffect& e) {
         EXPECT_EQ(e.effect[0].movePath, (PointList{Point(1, 1), Point(1, 3)}));
         EXPECT_EQ(e.effect[0].fDelay, 0.5f);
         // The move kinds seen in this table are 0 for a move, 1 leap, 2 charge, 3 melee, 4
         // teleport and 5 burrow.
         EXPECT_EQ(e.effect[0].iMoveKind, 0);
         EXPECT_EQ(e.effect[0].loc, Point(-1, -1));
       }},
      {"AddMove one point", [](SkillEffect& e) { EXPECT_FALSE(e.AddMove({Point(1, 1)}, 0)); }, 0, 0,
       nullptr},
      {"AddQueuedMove",
       [](SkillEffect& e) {
         EXPECT_TRUE(e.AddQueuedMove({Point(1, 1), Point(2, 1)}, 0));
       },
       0, 1, [](const SkillEffect& e) { EXPECT_EQ(e.q_effect[0].iMoveKind, 0); }},
      {"AddQueuedMove empty", [](SkillEffect& e) { EXPECT_FALSE(e.AddQueuedMove({}, 0)); }, 0, 0,
       nullptr},
      {"AddCharge",
       [](SkillEffect& e) {
         e.AddCharge({Point(1, 1), Point(4, 1)}, FULL_DELAY);
       },
       1, 0, [](const SkillEffect& e) { EXPECT_EQ(e.effect[0].iMoveKind, 2); }},
      {"AddCharge one point", [](SkillEffect& e) { e.AddCharge({Point(1, 1)}, 0); }, 0, 0, nullptr},
      {"AddQueuedCharge",
       [](SkillEffect& e) {
         e.AddQueuedCharge({Point(1, 1), Point(4, 1)}, 0);
       },
       0, 1, [](const SkillEffect& e) { EXPECT_EQ(e.q_effect[0].iMoveKind, 2); }},
      {"AddBurrow",
       [](SkillEffect& e) {
         e.AddBurrow({Point(1, 1), Point(4, 1)}, 0);
       },
       1, 0, [](const SkillEffect& e) { EXPECT_EQ(e.effect[0].iMoveKind, 5); }},
      {"AddLeap",
       [](SkillEffect& e) {
         e.AddLeap({Point(1, 1), Point(1, 4)}, 0.25f);
       },
       2, 0,
       [](const SkillEffect& e) {
         // A leap gives two steps: first a mark on the starting tile, whose image number follows
         // the direction, then the movement itself. Here (1, 1) to (1, 4) selects image 2.
         EXPECT_EQ(e.effect[0].loc, Point(1, 1));
         EXPECT_EQ(e.effect[0].sImageMark, "advanced/combat/throw_2.png");
         EXPECT_EQ(e.effect[1].iMoveKind, 1);
         // The delay goes on the movement, the second step.
         EXPECT_EQ(e.effect[1].fDelay, 0.25f);
         EXPECT_EQ(e.effect[1].MoveEnd(), Point(1, 4));
       }},
      {"AddLeap same point",
       [](SkillEffect& e) {
         e.AddLeap({Point(2, 2), Point(2, 2)}, 0);
       },
       2, 0,
       [](const SkillEffect& e) {
         // Equal start and end have no direction, which selects image 4. The movement step is
         // still appended, because the path has two points.
         EXPECT_EQ(e.effect[0].sImageMark, "advanced/combat/throw_4.png");
       }},
      {"AddLeap one point", [](SkillEffect& e) { e.AddLeap({Point(2, 2)}, 0); }, 1, 0,
       [](const SkillEffect& e) {
         // With a single point the mark is placed but the movement is refused, which leaves one
         // step; an empty path leaves none.
         EXPECT_EQ(e.effect[0].sImageMark, "advanced/combat/throw_4.png");
       }},
      {"AddLeap empty path", [](SkillEffect& e) { e.AddLeap({}, 0); }, 0, 0, nullptr},
      {"AddTeleport", [](SkillEffect& e) { e.AddTeleport(Point(1, 1), Point(5, 6), 0); }, 3, 0,
       [](const SkillEffect& e) {
         // The movement comes first, followed by a glow mark on each end, so one call appends
         // three steps.
         EXPECT_EQ(e.effect[0].movePath, (PointList{Point(1, 1), Point(5, 6)}));
         EXPECT_EQ(e.effect[0].iMoveKind, 4);
         EXPECT_EQ(e.effect[1].loc, Point(1, 1));
         EXPECT_EQ(e.effect[2].loc, Point(5, 6));
         for (int i : {1, 2}) {
           EXPECT_EQ(e.effect[i].sImageMark, "advanced/combat/icons/icon_teleport_glow.png");
         }
       }},
      {"AddAirstrike", [](SkillEffect& e) { e.AddAirstrike(Point(2, 5), "plane"); }, 2, 0,
       [](const SkillEffect& e) {
         // The strike on (2, 5) is placed at the board's edge in line with the target: x becomes 0
         // and y stays. The reverse strike keeps x and sets y to 0.
         EXPECT_EQ(e.effect[0].loc, Point(0, 5));
         EXPECT_EQ(e.effect[0].iProjectileKind, 3);
         EXPECT_EQ(e.effect[0].fDelay, PROJ_DELAY);
         EXPECT_EQ(e.effect[0].sProjectileArt, "plane");
         // The second step is only a hidden pause that holds back what follows; its length differs
         // between the two kinds of strike, 0.625 here and 1.0 in reverse.
         EXPECT_TRUE(e.effect[1].bHide);
         EXPECT_FLOAT_EQ(e.effect[1].fDelay, 0.625f);
       }},
      {"AddReverseAirstrike", [](SkillEffect& e) { e.AddReverseAirstrike(Point(2, 5), "plane"); },
       2, 0,
       [](const SkillEffect& e) {
         EXPECT_EQ(e.effect[0].loc, Point(2, 0));
         EXPECT_EQ(e.effect[0].iProjectileKind, 6);
         EXPECT_FLOAT_EQ(e.effect[1].fDelay, 1.0f);
       }},
      {"AddDropper", [](SkillEffect& e) { e.AddDropper(Hit(), "rock"); }, 1, 0,
       [](const SkillEffect& e) {
         // The projectile kinds in this table are 1 for artillery, 2 a shot, 3 an airstrike, 4 a
         // dropper, 5 a laser and 6 a reverse airstrike.
         EXPECT_EQ(e.effect[0].iProjectileKind, 4);
         EXPECT_EQ(e.effect[0].sProjectileArt, "rock");
         EXPECT_EQ(e.effect[0].fDelay, 0.0f);
       }},
      {"AddProjectile laser",
       [](SkillEffect& e) { e.AddProjectile(Hit(), "effects/laser1", 0.5f); }, 1, 0,
       [](const SkillEffect& e) {
         EXPECT_EQ(e.effect[0].iProjectileKind, 5);
         // An instant laser ignores the delay of 0.5 it was given, while the queued one below
         // keeps it.
         EXPECT_EQ(e.effect[0].fDelay, 0.0f);
         // The instant form without an origin resets the source, so the (7, 7) set in the damage
         // does not survive.
         EXPECT_EQ(e.effect[0].piSource, Point(-1, -1));
       }},
      {"AddQueuedProjectile laser",
       [](SkillEffect& e) { e.AddQueuedProjectile(Hit(), "effects/laser1", 0.5f); }, 0, 1,
       [](const SkillEffect& e) {
         EXPECT_EQ(e.q_effect[0].iProjectileKind, 5);
         EXPECT_EQ(e.q_effect[0].fDelay, 0.5f);
         // Queued shots keep the caller's source, unlike instant ones.
         EXPECT_EQ(e.q_effect[0].piSource, Point(7, 7));
       }},
      {"AddProjectile shot", [](SkillEffect& e) { e.AddProjectile(Hit(), "effects/shot", 0.5f); },
       1, 0,
       [](const SkillEffect& e) {
         // The art name decides between laser and shot. The match is case-sensitive: "Laser" in
         // the next case is an ordinary shot and keeps kind 2.
         EXPECT_EQ(e.effect[0].iProjectileKind, 2);
         EXPECT_EQ(e.effect[0].fDelay, 0.5f);
         EXPECT_EQ(e.effect[0].sProjectileArt, "effects/shot");
         EXPECT_EQ(e.effect[0].iDamage, 2);
       }},
      {"AddProjectile Laser", [](SkillEffect& e) { e.AddProjectile(Hit(), "Laser", 0.5f); }, 1, 0,
       [](const SkillEffect& e) { EXPECT_EQ(e.effect[0].iProjectileKind, 2); }},
      {"AddProjectile origin",
       [](SkillEffect& e) { e.AddProjectile(Point(0, 4), Hit(), "shot", 0); }, 1, 0,
       [](const SkillEffect& e) { EXPECT_EQ(e.effect[0].piSource, Point(0, 4)); }},
      {"AddProjectile two arguments", [](SkillEffect& e) { e.AddProjectile(Hit(), "shot"); }, 1, 0,
       [](const SkillEffect& e) { EXPECT_EQ(e.effect[0].fDelay, PROJ_DELAY); }},
      {"AddQueuedProjectile two arguments",
       [](SkillEffect& e) { e.AddQueuedProjectile(Hit(), "shot"); }, 0, 1,
       [](const SkillEffect& e) {
         EXPECT_EQ(e.q_effect[0].iProjectileKind, 2);
         // Leaving out the delay means PROJ_DELAY for shots and artillery, instant or queued.
         EXPECT_EQ(e.q_effect[0].fDelay, PROJ_DELAY);
       }},
      {"AddArtillery origin",
       [](SkillEffect& e) { e.AddArtillery(Point(0, 4), Hit(), "shell", 0.5f); }, 1, 0,
       [](const SkillEffect& e) {
         EXPECT_EQ(e.effect[0].iProjectileKind, 1);
         // The overload with an origin replaces the source (7, 7) from the damage; the one without
         // it resets the source to (-1, -1).
         EXPECT_EQ(e.effect[0].piSource, Point(0, 4));
         EXPECT_EQ(e.effect[0].fDelay, 0.5f);
       }},
      {"AddArtillery", [](SkillEffect& e) { e.AddArtillery(Hit(), "shell", 0.5f); }, 1, 0,
       [](const SkillEffect& e) { EXPECT_EQ(e.effect[0].piSource, Point(-1, -1)); }},
      {"AddArtillery two arguments", [](SkillEffect& e) { e.AddArtillery(Hit(), "shell"); }, 1, 0,
       [](const SkillEffect& e) { EXPECT_EQ(e.effect[0].fDelay, PROJ_DELAY); }},
      {"AddQueuedArtillery", [](SkillEffect& e) { e.AddQueuedArtillery(Hit(), "shell", 1.5f); }, 0,
       1,
       [](const SkillEffect& e) {
         EXPECT_EQ(e.q_effect[0].iProjectileKind, 1);
         EXPECT_EQ(e.q_effect[0].fDelay, 1.5f);
         EXPECT_EQ(e.q_effect[0].piSource, Point(7, 7));
       }},
      {"AddQueuedArtillery two arguments",
       [](SkillEffect& e) { e.AddQueuedArtillery(Hit(), "shell"); }, 0, 1,
       [](const SkillEffect& e) { EXPECT_EQ(e.q_effect[0].fDelay, PROJ_DELAY); }},
      {"AddMelee", [](SkillEffect& e) { e.AddMelee(Point(3, 3), Hit(), 0.25f); }, 1, 0,
       [](const SkillEffect& e) {
         EXPECT_EQ(e.effect[0].iMoveKind, 3);
         // The path holds only the attacker's tile.
         EXPECT_EQ(e.effect[0].movePath, PointList{Point(3, 3)});
         EXPECT_EQ(e.effect[0].fDelay, 0.25f);
         // A melee step has a kind and a path but does not count as movement, so code that
         // collects moves must ask IsMovement and not just look for a path.
         EXPECT_FALSE(e.effect[0].IsMovement());
       }},
      {"AddMelee two arguments", [](SkillEffect& e) { e.AddMelee(Point(3, 3), Hit()); }, 1, 0,
       [](const SkillEffect& e) { EXPECT_EQ(e.effect[0].fDelay, FULL_DELAY); }},
      {"AddQueuedMelee", [](SkillEffect& e) { e.AddQueuedMelee(Point(3, 3), Hit(), 0); }, 0, 1,
       [](const SkillEffect& e) {
         EXPECT_EQ(e.q_effect[0].iMoveKind, 3);
         EXPECT_EQ(e.q_effect[0].fDelay, 0.0f);
       }},
      {"AddQueuedMelee two arguments", [](SkillEffect& e) { e.AddQueuedMelee(Point(3, 3), Hit()); },
       0, 1, [](const SkillEffect& e) { EXPECT_EQ(e.q_effect[0].fDelay, FULL_DELAY); }},
      {"AddScript", [](SkillEffect& e) { e.AddScript("x = 1"); }, 1, 0,
       [](const SkillEffect& e) { EXPECT_EQ(e.effect[0].sScript, "x = 1"); }},
      {"AddQueuedScript", [](SkillEffect& e) { e.AddQueuedScript("x = 1"); }, 0, 1,
       [](const SkillEffect& e) { EXPECT_EQ(e.q_effect[0].sScript, "x = 1"); }},
      {"AddSound", [](SkillEffect& e) { e.AddSound("/weapons/shot"); }, 1, 0,
       [](const SkillEffect& e) {
         EXPECT_EQ(e.effect[0].sSound, "/weapons/shot");
         EXPECT_EQ(e.effect[0].loc, Point(-1, -1));
       }},
      {"AddBurst", [](SkillEffect& e) { e.AddBurst(kTarget, "A", 1); }, 1, 0,
       [](const SkillEffect& e) {
         // The arguments are written out as script source, so the point takes the script's own
         // spelling, spaces included.
         EXPECT_EQ(e.effect[0].sScript, "Board:AddBurst(Point( 3, 4 ),\"A\",1)");
       }},
      {"AddBounce", [](SkillEffect& e) { e.AddBounce(kTarget, 2); }, 1, 0,
       [](const SkillEffect& e) {
         EXPECT_EQ(e.effect[0].sScript, "Board:Bounce(Point( 3, 4 ),2)");
       }},
      {"AddBoardShake", [](SkillEffect& e) { e.AddBoardShake(0.5f); }, 1, 0,
       [](const SkillEffect& e) { EXPECT_EQ(e.effect[0].sScript, "Board:StartShake(0.500000)"); }},
      {"AddBoardShake huge", [](SkillEffect& e) { e.AddBoardShake(3.0e38f); }, 1, 0,
       [](const SkillEffect& e) {
         // Written in full, 3.0e38 has 39 digits before the decimal point, which makes the whole
         // call 64 characters long. Checking the tail shows that the text was not cut off by a
         // buffer too short for it.
         const std::string& s = e.effect[0].sScript;
         EXPECT_EQ(s.substr(s.size() - 8), ".000000)");
       }},
      {"AddGrapple", [](SkillEffect& e) { e.AddGrapple(Point(1, 1), Point(1, 5), "web"); }, 1, 0,
       [](const SkillEffect& e) {
         EXPECT_EQ(e.effect[0].loc, Point(1, 1));
         // The two ends are stored apart: the start is the step's location and the far end has its
         // own field.
         EXPECT_EQ(e.effect[0].piGrappleTarget, Point(1, 5));
         EXPECT_EQ(e.effect[0].sGrappleArt, "web");
         EXPECT_EQ(e.effect[0].sAnimation, "dummy");
       }},
      {"AddDelay", [](SkillEffect& e) { e.AddDelay(-3.0f); }, 1, 0,
       [](const SkillEffect& e) {
         EXPECT_TRUE(e.effect[0].bHide);
         // A negative delay is passed through unchanged, neither clamped nor refused.
         EXPECT_EQ(e.effect[0].fDelay, -3.0f);
         // A pause has no effect of its own, so code that asks HasEffect can skip it.
         EXPECT_FALSE(e.effect[0].HasEffect());
       }},
  };
  return cases;
}

TEST(SkillEffectTest, DefaultEffectIsEmptyWithNoOwner) {
  const SkillEffect e;
  EXPECT_TRUE(e.effect.empty());
  EXPECT_TRUE(e.q_effect.empty());
  EXPECT_EQ(e.piOrigin, Point());
  EXPECT_EQ(e.piTarget, Point());
  EXPECT_EQ(e.iTeam, 2);
  EXPECT_EQ(e.iOwner, -1);
  EXPECT_FALSE(e.bDeathEffect);
  EXPECT_FALSE(e.bFirstClick);
  EXPECT_FALSE(e.HasInstant());
  EXPECT_FALSE(e.HasQueued());
}

TEST(SkillEffectTest, EachAddOperationAppendsToItsList) {
  for (const AddCase& c : AddCases()) {
    SCOPED_TRACE(c.name);
    SkillEffect e;
    // The 9 and the 8 mark the fronts of the two lists; they must still be there after the
    // operation has run.
    e.AddDamage(SpaceDamage(9));
    e.AddQueuedDamage(SpaceDamage(8));
    SkillEffect appended;
    c.add(appended);
    // ASSERT and not EXPECT, because the checks index into the lists and would read past the end
    // if a step were absent.
    ASSERT_EQ(appended.effect.size(), c.instant);
    ASSERT_EQ(appended.q_effect.size(), c.queued);
    if (c.check) c.check(appended);
    // On a non-empty effect the steps go after the ones already there.
    c.add(e);
    ASSERT_EQ(e.effect.size(), 1 + c.instant);
    ASSERT_EQ(e.q_effect.size(), 1 + c.queued);
    EXPECT_EQ(e.effect.front().iDamage, 9);
    EXPECT_EQ(e.q_effect.front().iDamage, 8);
  }
}

TEST(SkillEffectTest, InsertDamageGoesBeforeEveryInstantStep) {
  SkillEffect e;
  e.AddDamage(SpaceDamage(Point(1, 1), 2));
  e.AddQueuedDamage(SpaceDamage(5));
  // This reference is held across two insertions at the front. The list must therefore be of a
  // kind that leaves its elements in place, as std::deque does with push_front; a std::vector
  // would move them.
  SpaceDamage& kept = e.GetDamage(1);
  SpaceDamage acid(Point(4, 4), 0);
  acid.iAcid = 1;
  e.InsertDamage(acid);
  SpaceDamage fire(Point(4, 4), 0);
  fire.iFire = EFFECT_REMOVE;
  e.InsertDamage(fire);
  // The latest insertion comes first: fire, then acid, then the original hit. The two inserted
  // steps share tile (4, 4) and still stay separate.
  ASSERT_EQ(e.GetDamageCount(), 3);
  EXPECT_EQ(e.GetDamage(1).iFire, EFFECT_REMOVE);
  EXPECT_EQ(e.GetDamage(2).iAcid, 1);
  EXPECT_EQ(e.GetDamage(3).loc, Point(1, 1));
  EXPECT_EQ(&kept, &e.GetDamage(3));  // a step handed out stays where it was
  EXPECT_EQ(e.GetQueuedCount(), 1);
}

TEST(SkillEffectTest, GetDamageIsTheStepItselfAndRefusesIndexesOutsideTheList) {
  SkillEffect e;
  e.AddDamage(SpaceDamage(1));
  e.AddDamage(SpaceDamage(2));
  e.AddQueuedDamage(SpaceDamage(3));
  // Indexes start at 1, so GetDamage(1) is `effect.front()`. It returns a reference, and writing
  // through it changes the list.
  e.GetDamage(1).iDamage = 7;
  EXPECT_EQ(e.GetDamage(1).iDamage, 7);
  EXPECT_EQ(e.effect.front().iDamage, 7);
  e.GetQueuedDamage(1).iPush = DIR_UP;
  EXPECT_EQ(e.q_effect.front().iPush, DIR_UP);
  // The extremes matter because a 1-based index has to be lowered by one: doing that to the
  // smallest int before the range check would overflow. That value is written as a difference
  // because 2147483648 does not fit an int.
  for (int i : {0, -1, 3, -2147483647 - 1, 2147483647}) {
    EXPECT_THROW(e.GetDamage(i), std::out_of_range) << i;
  }
  EXPECT_THROW(e.GetQueuedDamage(2), std::out_of_range);
  EXPECT_EQ(e.GetDamageCount(), 2);
}

TEST(SkillEffectTest, LocationsAndMoveSteps) {
  SkillEffect e;
  e.AddDamage(SpaceDamage(Point(1, 1), 1));
  e.AddMove({Point(2, 2), Point(2, 3)}, 0);
  e.AddMelee(Point(0, 1), SpaceDamage(Point(1, 1), 1));
  e.AddArtillery(SpaceDamage(Point(1, 1), 1), "shell");
  e.AddLeap({Point(4, 4), Point(4, 6)}, 0);
  e.AddQueuedCharge({Point(5, 5), Point(5, 7)}, 0);
  // There is one entry for each instant step, in order, with repeats kept. The leap gives two, (4,
  // 4) for its mark and (-1, -1) for its movement, and the queued charge gives none.
  EXPECT_EQ(e.GetDamageLocations(), (PointList{Point(1, 1), Point(-1, -1), Point(1, 1), Point(1, 1),
                                               Point(4, 4), Point(-1, -1)}));
  const DamageList moves = SkillEffect::GetMoveSteps(e.effect);
  // Of the six instant steps only the move and the second half of the leap remain; the melee is
  // left out despite its path.
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].iMoveKind, 0);
  EXPECT_EQ(moves[1].iMoveKind, 1);
  // The filter works on whichever list it is given, so queued movement is found the same way.
  const DamageList queued = SkillEffect::GetMoveSteps(e.q_effect);
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].iMoveKind, 2);
}

TEST(SkillEffectTest, ClearEmptiesTheListsAndForgetsOwnerAndWeaponOnly) {
  SkillEffect e;
  e.AddDamage(SpaceDamage(1));
  e.AddQueuedDamage(SpaceDamage(1));
  // Each field gets a value other than its default, so that a reset and an untouched field cannot
  // look alike.
  e.piOrigin = Point(2, 2);
  e.piTarget = Point(2, 5);
  e.iTeam = 6;
  e.iOwner = 4;
  e.sWeapon = "Prime_Punchmech_A";
  e.launch_sound = "/weapons/launch";
  e.impact_sound = "/impact/generic/explosion";
  e.bDeathEffect = true;
  e.Clear();
  EXPECT_FALSE(e.HasInstant());
  EXPECT_FALSE(e.HasQueued());
  EXPECT_EQ(e.iOwner, -1);
  EXPECT_EQ(e.sWeapon, "");
  // From here on the values must have survived: origin, target, team, both sounds and the death
  // flag are not reset, so whoever reuses a cleared effect has to set them again.
  EXPECT_EQ(e.piOrigin, Point(2, 2));
  EXPECT_EQ(e.piTarget, Point(2, 5));
  EXPECT_EQ(e.iTeam, 6);
  EXPECT_EQ(e.launch_sound, "/weapons/launch");
  EXPECT_EQ(e.impact_sound, "/impact/generic/explosion");
  EXPECT_TRUE(e.bDeathEffect);
}

TEST(SkillEffectTest, CopiesAreIndependent) {
  SkillEffect e;
  e.AddMove({Point(1, 1), Point(1, 2)}, 0);
  SkillEffect copy = e;
  // Changes a path inside a step after the copy was made. The copy keeps its two points only if
  // the steps and their paths were copied deeply.
  e.GetDamage(1).movePath.push_back(Point(1, 3));
  e.AddDelay(1);
  EXPECT_EQ(copy.GetDamageCount(), 1);
  EXPECT_EQ(copy.GetDamage(1).movePath.size(), 2u);
}

}  // namespace
