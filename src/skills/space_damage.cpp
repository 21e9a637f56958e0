/*
 * Answers questions about a single step from its fields alone, and builds or boosts steps without
 * touching the board.
 */
#include "skills/space_damage.h"

#include <climits>

#include "core/constants.h"

bool SpaceDamage::IsMovement() const {
  return !movePath.empty() && iMoveKind != MOVE_MELEE && iProjectileKind == PROJECTILE_NONE;
}

// (-1, 1), not (-1, -1): callers compare against this value.
Point SpaceDamage::MoveStart() const { return movePath.empty() ? Point(-1, 1) : movePath.front(); }

Point SpaceDamage::MoveEnd() const { return movePath.empty() ? Point(-1, 1) : movePath.back(); }

bool SpaceDamage::HasEffect() const {
  return iDamage != 0 || iPush != DIR_NONE || iShield != 0 || iFire != 0 || iSmoke != 0 ||
         iAcid != 0 || iFrozen != 0 || !sPawn.empty();
}

// Turns the sentinel 500 back into the 0 a player should see; other values, healing included, pass
// unchanged.
int SpaceDamage::GetShownDamage() const { return iDamage == DAMAGE_ZERO ? 0 : iDamage; }

bool SpaceDamage::HasLocation() const { return loc.x != -1 && loc.y != -1; }

bool SpaceDamage::HasDelay() const { return fDelay != 0.0f; }

bool SpaceDamage::IsProjectile() const { return iProjectileKind != PROJECTILE_NONE; }

bool SpaceDamage::DamagesOrPushes() const {
  return (iDamage > 0 && iDamage != DAMAGE_ZERO) || iPush > 0;
}

// 2 becomes 3 and -3 becomes -4, while 0, -10 and the sentinels stay. The flag is set even then,
// but not checked, so a second call boosts again.
void SpaceDamage::Boost() {
  if (iDamage > 0 && iDamage != DAMAGE_ZERO && iDamage != DAMAGE_DEATH) {
    if (iDamage < INT_MAX) ++iDamage;
  } else if (iDamage >= -9 && iDamage <= -1) {
    --iDamage;
  }
  bBoostApplied = true;
}

SpaceDamage SoundEffect(Point p, const std::string& event) {
  SpaceDamage d(p);
  d.sSound = event;
  return d;
}
