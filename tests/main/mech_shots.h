#pragma once
// What the tests that play a mission with the mouse ask of the board to aim a mech: the weapons
// a single click fires and an enemy in a weapon's reach; and a shot's record, its preview read
// with the pointer resting on the enemy before the click and its enemy after, judged against it.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "board/board.h"
#include "core/point.h"
#include "skills/skill.h"
#include "skills/skill_effect.h"
#include "skills/space_damage.h"
#include "units/pawn.h"

inline int Distance(Point a, Point b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

// The unit's weapon slots of the unit box that a single click fires, as indices of its skills.
inline std::vector<int> SingleClickWeapons(Pawn& unit) {
  std::vector<int> out;
  for (int i = 1; i < static_cast<int>(unit.GetSkillCount()); ++i) {
    const std::shared_ptr<Skill> skill = unit.GetSkill(i);
    // A weapon of limited uses that has spent them cannot be armed again this mission.
    const bool spent = skill && skill->IsLimited() && skill->GetUses() < 1;
    if (skill && !skill->IsPassive() && !skill->IsTwoClick() && !spent) out.push_back(i);
  }
  return out;
}

// An enemy on a tile of the weapon's area from `from` that a shot reaches (not still coming out
// of the ground), one without a shield first; (-1, -1) for none.
inline Point EnemyInReach(Board& board, Pawn& unit, int weapon, Point from) {
  Point shielded(-1, -1);
  for (Point p : unit.GetTargetArea(weapon, from)) {
    Pawn* there = board.GetPawn(p);
    if (!there || !there->IsEnemy() || there->IsDead() || there->IsEmerging()) continue;
    if (!there->IsShield()) return p;
    if (shielded.x < 0) shielded = p;
  }
  return shielded;
}

// One shot fired with the mouse: what the weapon's preview said at the enemy's tile, and what the
// enemy showed before and after.
struct Shot {
  std::string weapon;
  Point target;
  int enemyId = -1;
  int said = 0;  // the damage the preview put on the enemy's tile, less the enemy's armour
  bool pushes = false;
  bool shielded = false;  // a shield takes the whole hit
  bool armoured = false;
  int healthBefore = 0;
  int healthAfter = 0;  // 0 also when the enemy is gone
  bool enemyMoved = false;
  int turn = 0;
};

// The preview of the unit's armed weapon on the enemy at `target`, read while the pointer rests
// there (the weapon's effect is the one the board draws); false when no enemy stands there.
inline bool ReadPreview(Board& board, Pawn& unit, int weapon, Point target, Shot& shot) {
  Pawn* enemy = board.GetPawn(target);
  const std::shared_ptr<Skill> skill = unit.GetSkill(weapon);
  if (enemy == nullptr || !enemy->IsEnemy() || !skill) return false;
  shot = Shot();
  shot.weapon = skill->GetId();
  shot.target = target;
  shot.enemyId = enemy->GetId();
  shot.healthBefore = enemy->GetHealth();
  const SkillEffect& effect = skill->GetEffect();
  // Armour takes one point off each hit, unless acid has eaten it.
  const int armour = enemy->IsArmored() && !enemy->IsAcid() ? 1 : 0;
  shot.shielded = enemy->IsShield();
  shot.armoured = armour > 0;
  for (const DamageList* list : {&effect.effect, &effect.q_effect})
    for (const SpaceDamage& d : *list)
      if (d.loc == target) {
        shot.said += std::max(d.iDamage - armour, 0);
        shot.pushes = shot.pushes || d.iPush != 4;
      }
  return true;
}

// What the played-out shot left of its enemy.
inline void ReadOutcome(Board& board, Shot& shot) {
  Pawn* enemy = board.GetPawn(shot.enemyId);
  shot.healthAfter = enemy && !enemy->IsDead() ? enemy->GetHealth() : 0;
  shot.enemyMoved = !enemy || enemy->IsDead() || enemy->GetSpace() != shot.target;
}

inline void PrintShot(const Shot& shot) {
  printf("turn %d: %s at %d,%d said %d%s: health %d -> %d%s\n", shot.turn, shot.weapon.c_str(),
         shot.target.x, shot.target.y, shot.said, shot.pushes ? " and a push" : "",
         shot.healthBefore, shot.healthAfter, shot.enemyMoved ? ", moved" : "");
}

// Whether the shot did to its enemy what its preview said: the damage, and the push. A shielded
// enemy is not judged (its shield takes the hit).
inline bool DidWhatItSaid(const Shot& shot) {
  if (shot.shielded) return true;
  if (shot.said > 0 && shot.healthAfter > std::max(0, shot.healthBefore - shot.said)) return false;
  // A shot whose preview showed nothing and that did nothing was wasted by the mover; one that
  // did more than the test read from its preview (a push into something kills) is not held
  // against it.
  if (shot.said == 0 && !shot.pushes && !shot.armoured && shot.healthAfter >= shot.healthBefore &&
      !shot.enemyMoved)
    return false;
  if (shot.pushes && shot.healthAfter > 0 && !shot.enemyMoved &&
      shot.healthAfter >= shot.healthBefore)
    return false;
  return true;
}
