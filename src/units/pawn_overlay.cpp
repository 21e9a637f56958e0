// The marks drawn over a unit, and the previewed damage they show.

#include <algorithm>

#include "app/game_event_log.h"
#include "core/constants.h"
#include "skills/passive_skills.h"
#include "skills/space_damage.h"
#include "units/pawn.h"

namespace {
constexpr int kEventPlayerEffectMarked = 78;
}  // namespace

void Pawn::DrawOverlay(bool, Point) {}

void Pawn::MarkDamagePreview(int amount, int kind, bool doubled) {
  if (amount == 0) return;
  if (IsShield() && !previewShieldHit && amount != DAMAGE_DEATH) {
    previewShieldHit = true;
    return;
  }
  if (HasTurnShield() && GameEventLog::IsEvent(kEventPlayerEffectMarked)) return;
  if (IsFrozen() && !previewIceBreak) {
    previewIceBreak = true;
    return;
  }
  if (kind == 0 && (IsAcid() || doubled) && !IsAbility("Thick")) amount *= 2;
  if (kind == 1 && IsPassiveSkill("Passive_ForceAmp") && iTeamId == TEAM_ENEMY &&
      iFaction == FACTION_DEFAULT)
    amount += 1;
  previewKind = std::min(previewKind, kind);
  if (!doubled && IsArmored() && kind == 0) amount -= 1;
  previewDamage += amount;
  if (kind != 1) previewBaseDamage += amount;
  previewShown = true;
}
