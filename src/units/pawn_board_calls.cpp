// The operations the board calls on a unit whose full rules come with the unit's turn,
// movement, status and death: each records its call and keeps the least state the board reads.
#include "units/pawn.h"

namespace {
bool Plays(const Animation& a) { return a.IsValid() && a.tracker.active && !a.IsDone(); }
}  // namespace

void Pawn::Update() {
  idleTracker.Update();
  pushTracker.Update();
  deathTracker.Update();
  pulseTracker.Update();
  boostTracker.Update();
  moveTimer.Tick();
  for (Animation& a : animations) a.Update();
}

void Pawn::StartMelee(const SpaceDamage&) { boardCalls.push_back("StartMelee"); }

void Pawn::Leap(const PointList&, bool voluntary, const std::string&) {
  boardCalls.push_back(voluntary ? "Leap voluntary" : "Leap");
}

void Pawn::Charge(const PointList&, bool voluntary, const std::string&) {
  boardCalls.push_back(voluntary ? "Charge voluntary" : "Charge");
}

void Pawn::QueueMoveTo(Point target) { boardCalls.push_back("QueueMoveTo " + target.GetString()); }

void Pawn::Burrow(Point target, bool) { boardCalls.push_back("Burrow " + target.GetString()); }

void Pawn::ForceMove(const PointList&, bool voluntary) {
  boardCalls.push_back(voluntary ? "ForceMove voluntary" : "ForceMove");
}

void Pawn::Fall(int kind) { boardCalls.push_back("Fall " + std::to_string(kind)); }

void Pawn::Destroy() {
  boardCalls.push_back("Destroy");
  state.health.SetValue(0);
}

void Pawn::Kill(bool) {
  boardCalls.push_back("Kill");
  state.health.SetValue(0);
}

void Pawn::WarpAway(const std::string& voice) { boardCalls.push_back("WarpAway " + voice); }

bool Pawn::ApplyTurnEffects(int phase) {
  boardCalls.push_back("ApplyTurnEffects " + std::to_string(phase));
  return false;
}

void Pawn::GrantKillRewards() { boardCalls.push_back("GrantKillRewards"); }

void Pawn::ApplyDeathEffects() { boardCalls.push_back("ApplyDeathEffects"); }

void Pawn::GrantDoubleShot() { boardCalls.push_back("GrantDoubleShot"); }

bool Pawn::IsMutationTarget(int kind) const { return kind != 0 && leader == 0 && !IsDead(); }

void Pawn::SetMutation(int kind) { mutation = kind; }

void Pawn::ModifyHealth(int delta, bool, int) { state.health.Change(delta); }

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
