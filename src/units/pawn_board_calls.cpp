// The operations the board calls on a unit whose full rules come with the unit's death: each
// records its call and keeps the least state the board reads.
#include "units/pawn.h"

namespace {
bool Plays(const Animation& a) { return a.IsValid() && a.tracker.active && !a.IsDone(); }
}  // namespace

void Pawn::Destroy() {
  boardCalls.push_back("Destroy");
  state.health.SetValue(0);
}

void Pawn::Kill(bool) {
  boardCalls.push_back("Kill");
  killed = true;
  state.health.SetValue(0);
}

void Pawn::Retreat() { boardCalls.push_back("Retreat"); }

void Pawn::ApplyDeathEffects() { boardCalls.push_back("ApplyDeathEffects"); }

bool Pawn::IsDeathAnimationRunning() const { return Plays(animations[kAnimDeath]); }

bool Pawn::ShouldLeaveBoard() const {
  if (deathEffectPlayed || killed || !IsDead()) return false;
  if (animations[kAnimDeath].IsValid() && IsDeathAnimationRunning()) return false;
  return !pushTracker.active && !IsCorpse();
}

GL_Color Pawn::TakePingColor() {
  const GL_Color c = pendingPing;
  pendingPing = COLOR_NONE;
  return c;
}
