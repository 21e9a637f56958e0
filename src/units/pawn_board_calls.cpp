// The operations the board calls on a unit whose full rules come with the unit's turn and its
// death: each records its call and keeps the least state the board reads.
#include "units/pawn.h"

namespace {
bool Plays(const Animation& a) { return a.IsValid() && a.tracker.active && !a.IsDone(); }
}  // namespace

void Pawn::Update() {
  idleTracker.Update();
  deathTracker.Update();
  pulseTracker.Update();
  boostTracker.Update();
  for (Animation& a : animations) a.Update();
  UpdateMovement();
}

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

bool Pawn::ApplyTurnEffects(int phase) {
  boardCalls.push_back("ApplyTurnEffects " + std::to_string(phase));
  return false;
}

void Pawn::ApplyDeathEffects() { boardCalls.push_back("ApplyDeathEffects"); }

void Pawn::GrantDoubleShot() { boardCalls.push_back("GrantDoubleShot"); }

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
