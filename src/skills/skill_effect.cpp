/*
 * Turns requests for damage, moves, shots, sounds and script calls into SpaceDamage steps, held in
 * an instant list and a queued one. The helpers at the top fill in the fields, and the Add methods
 * pick the list, kind and delay. Steps keep the order of the calls, apart from InsertDamage, which
 * puts its step in front, so a pause must be added before whatever should wait for it. Shots given
 * without an origin carry (-1, -1), which Skill::FillEffectDefaults later replaces with the origin
 * of the aim.
 */
#include "skills/skill_effect.h"

#include <cstdio>
#include <stdexcept>

#include "core/geometry.h"

namespace {

// Only the start of an image name; AddLeap completes it with a direction number and ".png".
const char* const kLeapMark = "advanced/combat/throw_";
const char* const kTeleportGlow = "advanced/combat/icons/icon_teleport_glow.png";

// Case-sensitive, anywhere in the name: "Laser" alone is a plain shot.
bool IsLaserArt(const std::string& art) { return art.find("laser") != std::string::npos; }

SpaceDamage ScriptStep(const std::string& lua) {
  SpaceDamage d(0);
  d.sScript = lua;
  return d;
}

SpaceDamage VoiceStep(const std::string& event, int n) {
  // The event is quoted for Lua: "Hit" with 3 gives PrepareVoiceEvent("Hit",3).
  return ScriptStep("PrepareVoiceEvent(\"" + event + "\"," + std::to_string(n) + ")");
}

// A path of 2 or more points as a plain move step.
bool AppendMove(DamageList& list, const PointList& path, float delay, int kind) {
  // One point is no movement, so nothing is added. AddMove and AddQueuedMove pass the false on,
  // while charge, burrow, leap and teleport ignore it.
  if (path.size() < 2) return false;
  SpaceDamage d(0);
  d.movePath = path;
  d.fDelay = delay;
  d.iMoveKind = kind;
  list.push_back(d);
  return true;
}

SpaceDamage Projectile(const SpaceDamage& d, const std::string& art, int kind, float delay) {
  // Works on a copy, so the damage, push and other fields of the given step carry over and the
  // caller can use it for further shots.
  SpaceDamage step = d;
  step.sProjectileArt = art;
  step.iProjectileKind = kind;
  step.fDelay = delay;
  return step;
}

SpaceDamage Melee(Point from, const SpaceDamage& d, float delay) {
  SpaceDamage step = d;
  step.iMoveKind = MOVE_MELEE;
  // The attacker's tile travels in the move path, while loc remains the tile that is hit.
  step.movePath.push_back(from);
  step.fDelay = delay;
  return step;
}

}  // namespace

// Counts from 1, as Lua does: index 1 is the first step, and 0 or anything past the size throws.
// The result is a reference, so changes to it reach the list.
SpaceDamage& DamageAt(DamageList& list, int i) {
  if (i < 1 || static_cast<size_t>(i) > list.size()) {
    throw std::out_of_range("step " + std::to_string(i) + " of a list of " +
                            std::to_string(list.size()));
  }
  return list[static_cast<size_t>(i - 1)];
}

void SkillEffect::AddDamage(const SpaceDamage& d) { effect.push_back(d); }

void SkillEffect::AddQueuedDamage(const SpaceDamage& d) { q_effect.push_back(d); }

// Steps inserted one after another end up in reverse order, the last one first.
void SkillEffect::InsertDamage(const SpaceDamage& d) { effect.push_front(d); }

void SkillEffect::AddAnimation(Point p, const std::string& anim) {
  SpaceDamage d(p, 0);
  d.sAnimation = anim;
  effect.push_back(d);
}

void SkillEffect::AddAnimation(Point p, const std::string& anim, int flags) {
  SpaceDamage d(p, 0);
  d.sAnimation = anim;
  d.iAnimFlags = flags;
  effect.push_back(d);
}

void SkillEffect::AddEmitter(Point p, const std::string& name) {
  // Emitters share the animation field and are told apart by the prefix: "Smoke" becomes
  // "add_emitter_Smoke".
  AddAnimation(p, "add_emitter_" + name);
}

void SkillEffect::AddVoice(const std::string& event, int n) {
  effect.push_back(VoiceStep(event, n));
}

void SkillEffect::AddQueuedVoice(const std::string& event, int n) {
  q_effect.push_back(VoiceStep(event, n));
}

bool SkillEffect::AddMove(const PointList& path, float delay) {
  return AppendMove(effect, path, delay, MOVE_PLAIN);
}

bool SkillEffect::AddQueuedMove(const PointList& path, float delay) {
  return AppendMove(q_effect, path, delay, MOVE_PLAIN);
}

void SkillEffect::AddCharge(const PointList& path, float delay) {
  AppendMove(effect, path, delay, MOVE_CHARGE);
}

void SkillEffect::AddQueuedCharge(const PointList& path, float delay) {
  AppendMove(q_effect, path, delay, MOVE_CHARGE);
}

void SkillEffect::AddBurrow(const PointList& path, float delay) {
  AppendMove(effect, path, delay, MOVE_BURROW);
}

void SkillEffect::AddLeap(const PointList& path, float delay) {
  if (path.empty()) return;
  SpaceDamage mark(path.front(), 0);
  // Only the two ends of the path count for the direction of the mark: from (2, 3) to (2, 1) the
  // span is (0, -2), whatever lies between.
  Point span(path.back().x - path.front().x, path.back().y - path.front().y);
  mark.sImageMark = kLeapMark + std::to_string(GetDirection(span)) + ".png";
  effect.push_back(mark);
  AppendMove(effect, path, delay, MOVE_LEAP);
}

void SkillEffect::AddTeleport(Point from, Point to, float delay) {
  AppendMove(effect, PointList{from, to}, delay, MOVE_TELEPORT);
  // Both ends get a glow of zero damage, added after the move itself.
  for (Point p : {from, to}) {
    SpaceDamage glow(p, 0);
    glow.sImageMark = kTeleportGlow;
    effect.push_back(glow);
  }
}

// The plane flies in along the row from column 0; the delay lets it reach the target before
// anything added later happens.
void SkillEffect::AddAirstrike(Point p, const std::string& art) {
  effect.push_back(SpaceDamage(Point(0, p.y), art, PROJECTILE_AIRSTRIKE));
  // Each column adds an eighth of a second to a base of 0.375: a target in column 4 waits 0.875,
  // one in column 0 just the base.
  AddDelay(static_cast<float>(p.x) * 0.125f + 0.375f);
}

void SkillEffect::AddReverseAirstrike(Point p, const std::string& art) {
  // The same flight turned by a quarter, along the column from row 0, so here the wait grows with
  // the row.
  effect.push_back(SpaceDamage(Point(p.x, 0), art, PROJECTILE_REVERSE_AIRSTRIKE));
  AddDelay(static_cast<float>(p.y) * 0.125f + 0.375f);
}

void SkillEffect::AddDropper(const SpaceDamage& d, const std::string& art) {
  // No delay is taken from the caller; a pause after the drop needs its own AddDelay.
  effect.push_back(Projectile(d, art, PROJECTILE_DROPPER, NO_DELAY));
}

// A laser hits at once, whatever delay was asked for.
void SkillEffect::AddProjectile(Point origin, const SpaceDamage& d, const std::string& art,
                                float delay) {
  SpaceDamage step = IsLaserArt(art) ? Projectile(d, art, PROJECTILE_LASER, NO_DELAY)
                                     : Projectile(d, art, PROJECTILE_STRAIGHT, delay);
  // Overwrites any source already in the given step, even with (-1, -1) when the caller named no
  // origin. The queued versions leave the step's own source in place.
  step.piSource = origin;
  effect.push_back(step);
}

void SkillEffect::AddProjectile(const SpaceDamage& d, const std::string& art, float delay) {
  AddProjectile(Point(-1, -1), d, art, delay);
}

void SkillEffect::AddProjectile(const SpaceDamage& d, const std::string& art) {
  AddProjectile(Point(-1, -1), d, art, PROJ_DELAY);
}

// Unlike AddProjectile, a queued laser keeps its delay.
void SkillEffect::AddQueuedProjectile(const SpaceDamage& d, const std::string& art, float delay) {
  int kind = IsLaserArt(art) ? PROJECTILE_LASER : PROJECTILE_STRAIGHT;
  q_effect.push_back(Projectile(d, art, kind, delay));
}

void SkillEffect::AddQueuedProjectile(const SpaceDamage& d, const std::string& art) {
  AddQueuedProjectile(d, art, PROJ_DELAY);
}

void SkillEffect::AddArtillery(Point origin, const SpaceDamage& d, const std::string& art,
                               float delay) {
  SpaceDamage step = Projectile(d, art, PROJECTILE_ARTILLERY, delay);
  // As with straight shots, this replaces the source the given step carried.
  step.piSource = origin;
  effect.push_back(step);
}

void SkillEffect::AddArtillery(const SpaceDamage& d, const std::string& art, float delay) {
  AddArtillery(Point(-1, -1), d, art, delay);
}

void SkillEffect::AddArtillery(const SpaceDamage& d, const std::string& art) {
  AddArtillery(Point(-1, -1), d, art, PROJ_DELAY);
}

void SkillEffect::AddQueuedArtillery(const SpaceDamage& d, const std::string& art, float delay) {
  q_effect.push_back(Projectile(d, art, PROJECTILE_ARTILLERY, delay));
}

void SkillEffect::AddQueuedArtillery(const SpaceDamage& d, const std::string& art) {
  AddQueuedArtillery(d, art, PROJ_DELAY);
}

void SkillEffect::AddMelee(Point from, const SpaceDamage& d, float delay) {
  effect.push_back(Melee(from, d, delay));
}

// Melee falls back to FULL_DELAY, where shots without a delay take PROJ_DELAY.
void SkillEffect::AddMelee(Point from, const SpaceDamage& d) { AddMelee(from, d, FULL_DELAY); }

void SkillEffect::AddQueuedMelee(Point from, const SpaceDamage& d, float delay) {
  q_effect.push_back(Melee(from, d, delay));
}

void SkillEffect::AddQueuedMelee(Point from, const SpaceDamage& d) {
  AddQueuedMelee(from, d, FULL_DELAY);
}

void SkillEffect::AddScript(const std::string& lua) { effect.push_back(ScriptStep(lua)); }

void SkillEffect::AddQueuedScript(const std::string& lua) { q_effect.push_back(ScriptStep(lua)); }

void SkillEffect::AddSound(const std::string& event) {
  SpaceDamage d(0);
  d.sSound = event;
  effect.push_back(d);
}

void SkillEffect::AddBurst(Point p, const std::string& anim, int dir) {
  // Kept as Lua text in a step of its own, so that the burst takes its place among the other steps
  // instead of starting while the effect is being built.
  AddScript("Board:AddBurst(" + p.GetLuaString() + ",\"" + anim + "\"," + std::to_string(dir) +
            ")");
}

void SkillEffect::AddBounce(Point p, int n) {
  effect.push_back(ScriptStep("Board:Bounce(" + p.GetLuaString() + "," + std::to_string(n) + ")"));
}

void SkillEffect::AddBoardShake(float seconds) {
  char text[128];
  // The number is written with six decimals, 0.5 as 0.500000; even the largest float fits the
  // buffer with the call around it.
  std::snprintf(text, sizeof text, "Board:StartShake(%f)", static_cast<double>(seconds));
  effect.push_back(ScriptStep(text));
}

void SkillEffect::AddGrapple(Point from, Point to, const std::string& art) {
  SpaceDamage d;
  d.loc = from;
  d.piGrappleTarget = to;
  d.sGrappleArt = art;
  // Any name here keeps Skill::FillEffectDefaults from giving the step the weapon's explosion,
  // which it puts wherever the animation is empty.
  d.sAnimation = "dummy";
  effect.push_back(d);
}

void SkillEffect::AddDelay(float seconds) {
  SpaceDamage d(0);
  // Hidden, so that a pause does not count as a visible step in Skill::AllStepsHidden.
  d.bHide = true;
  d.fDelay = seconds;
  effect.push_back(d);
}

int SkillEffect::GetDamageCount() const { return static_cast<int>(effect.size()); }

int SkillEffect::GetQueuedCount() const { return static_cast<int>(q_effect.size()); }

SpaceDamage& SkillEffect::GetDamage(int i) { return DamageAt(effect, i); }

SpaceDamage& SkillEffect::GetQueuedDamage(int i) { return DamageAt(q_effect, i); }

bool SkillEffect::HasInstant() const { return !effect.empty(); }

bool SkillEffect::HasQueued() const { return !q_effect.empty(); }

// One entry for each instant step, in order and with repeats, including steps such as sounds and
// delays that were given no tile.
PointList SkillEffect::GetDamageLocations() const {
  PointList locations;
  for (const SpaceDamage& d : effect) locations.push_back(d.loc);
  return locations;
}

// Returns copies, so changing them leaves the given list as it was.
DamageList SkillEffect::GetMoveSteps(const DamageList& list) {
  DamageList moves;
  for (const SpaceDamage& d : list) {
    if (d.IsMovement()) moves.push_back(d);
  }
  return moves;
}

void SkillEffect::Clear() {
  // Origin, target and team keep their old values here, so whether an effect exists must be judged
  // by its lists, as HasInstant and HasQueued do.
  effect.clear();
  q_effect.clear();
  iOwner = -1;
  sWeapon.clear();
}
