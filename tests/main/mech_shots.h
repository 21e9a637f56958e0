#pragma once
// What the tests that play a mission with the mouse ask of the board to aim a mech: the weapons
// a single click fires and an enemy in a weapon's reach.

#include <cstdlib>
#include <memory>
#include <vector>

#include "board/board.h"
#include "core/point.h"
#include "skills/skill.h"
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
