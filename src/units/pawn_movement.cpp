// A unit changing its tile: walks, leaps, charges, rifts, pushes and their bumps, melee
// lunges, falls and the warp out of a battle, with the path profile and move budget the path
// searches use.
#include <climits>
#include <cstdio>

#include "app/game_event_log.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/tip_link.h"
#include "board/voice_link.h"
#include "core/constants.h"
#include "core/geometry.h"
#include "progress/achievements.h"
#include "render/gl_stacks.h"
#include "sound/sound.h"
#include "ui/gamepad.h"
#include "units/pawn.h"

namespace {

// Pushes and lunges share one tracker, so each start sets its own duration first.
constexpr float kPushSeconds = 0.4f;
constexpr float kLungeSeconds = 0.15f;
constexpr int kMinWalkInterval = 80;
// The push slide's drawing offset at full progress, and its share for a lunge and a bump.
constexpr float kPushOffsetX = 28.0f;
// Together with the 28 across, this is the slide of a full push; lunges and bumps cover only a
// share of it.
constexpr float kPushOffsetY = 21.0f;
constexpr float kLungeShare = 0.65f;
constexpr float kBlockedShare = 0.75f;
// StepTo's test of the target tile: blocked by terrain for this path type.
constexpr int kStepPathType = 8;
constexpr int kDeathStateChasm = 2;
constexpr int kDeathStateDropped = 4;

bool IsPlaying(const Animation& a) { return a.IsValid() && a.tracker.active && !a.IsDone(); }

// Guards the direction table and the opposite-side sum (dir + 2) % 4, which both need one of the
// four directions.
bool IsPushDirection(int dir) { return dir >= DIR_UP && dir <= DIR_LEFT; }

}  // namespace

int Pawn::GetWalkInterval() {
  // Game speed 1.5 gives 150; 0.5 would give 50 and is raised to 80.
  const int interval = static_cast<int>(100.0f * GetGameSpeed());
  return interval > kMinWalkInterval ? interval : kMinWalkInterval;
}

int Pawn::GetPathProf() const {
  // The first ability that matches wins, so a teleporter that also flies is searched as a
  // teleporter.
  int type = PATH_GROUND;
  if (IsTeleporter())
    type = PATH_TELEPORT;
  else if (IsJumper())
    type = PATH_JUMPER;
  else if (IsBurrower())
    type = PATH_BURROWER;
  else if (IsFlying())
    type = PATH_FLYER;
  else if (IsAbility("Road_Runner"))
    type = PATH_ROADRUNNER;
  else if (IsMassiveBody())
    type = PATH_MASSIVE;
  // Packs the team above the path type: type 4 and team 1 give 20. Types must stay below 16 for
  // the two parts to remain distinct.
  return type + iTeamId * 16;
}

int Pawn::GetMoveSpeed() const {
  if (IsDead() || grappled || !bPowered) return 0;
  // A bonus replaces the base move; it is not added to it.
  return iBonusShift > 0 ? iBonusShift : GetBaseMove();
}

Point Pawn::GetLastKnownSpace() const {
  // A burrower at (-1, -1) is off the board, so its previous tile is used.
  if (IsBurrower() && location == Point(-1, -1)) return last_location;
  return location;
}

void Pawn::MarkReachableSpaces(Point from) {
  if (!board) return;
  if (!board->IsValid(from)) from = GetLastKnownSpace();
  if (from.x < 0 || from.y < 0) return;
  const int profile = GetPathProf();
  const GL_Color colour(100, 220, 100, IsColorblind() ? 0.45f : 0.25f);
  // The unit's own tile and tiles blocked for its profile are left out even when the search
  // returns them.
  for (const Point& p : board->GridSearchable::GetReachable(from, GetMoveSpeed(), profile))
    if (p != from && !board->IsBlocked(p, profile)) board->MarkSpaceColor(p, colour);
}

bool Pawn::Move(Point target) {
  if (!CanMove()) return false;
  if (IsBurrower()) {
    Burrow(target, true);
    return true;
  }
  if (!IsJumper()) {
    std::vector<Point> path;
    if (board) path = board->GetPath(location, target, GetPathProf()).items;
    // The path is empty without a board; ForceMove then takes no step but still returns true.
    return ForceMove(path, true);
  }
  PlayMoveSound();
  Leap({location, target}, true, GetSoundLocation() + "land");
  return true;
}

bool Pawn::ForceMove(const std::vector<Point>& path, bool voluntary) {
  // A forced move against a unit that cannot be pushed fails and uses up the guard. Voluntary
  // moves skip this test.
  if (!pushable && !voluntary) {
    puts("Did not move becaue I was guarding");
    state.bGuard = false;
    return false;
  }
  movePath = path;
  if (!movePath.empty()) {
    PlayMoveSound();
    // The unit's own tile is dropped from the front, so the first step really goes somewhere.
    if (movePath.front() == location) movePath.erase(movePath.begin());
  }
  // The first step happens at once; UpdateWalk takes the later ones as the timer runs out.
  WalkNextStep();
  return true;
}

void Pawn::WalkNextStep() {
  if (movePath.empty()) return;
  const int interval = GetWalkInterval();
  // A unit still emerging waits one interval and tries again, with its path untouched.
  if (IsPlaying(animations[kAnimEmerge])) {
    moveTimer.SetRange(interval, interval);
    moveTimer.Start(-1);
    return;
  }
  // StepTo may replace the path through ForceMove, which also takes that path's first step.
  // Comparing with this copy shows it, and the erase below must then not remove a second tile.
  const std::vector<Point> before = movePath;
  StepTo(movePath.front());
  // A step towards a far point walks a new path of its own.
  if (movePath != before) return;
  // Erased only after StepTo, which reads the path's size to know whether this is the last step.
  movePath.erase(movePath.begin());
  if (!movePath.empty() || iTeamId != TEAM_PLAYER) moveTimer.Start(interval);
  if (!movePath.empty()) return;
  if (IsMassiveBody() && IsSubmerged()) PlaySound("/props/water_splash_small", "", -1);
}

void Pawn::PlayMoveSound() { PlaySound(soundLocation + "move", "", -1); }

void Pawn::Leap(const std::vector<Point>& path, bool voluntary, const std::string& landingSound) {
  if (!pushable && !voluntary) {
    state.bGuard = false;
    return;
  }
  if (path.empty()) return;
  std::string sound = landingSound;
  if (iTeamId == TEAM_ENEMY && iFaction == FACTION_DEFAULT && sound.empty())
    sound = "/enemy/leaper_1/land";
  const Point last = path.back();
  // Read before MoveToSpace puts the unit on the landing tile.
  const int impact = board ? board->GetImpactType(last) : IMPACT_NULL;
  // Needs the old location for the distance, so it must come before MoveToSpace. The queued shot
  // moves along with the unit.
  ShiftQueuedShot(last - location);
  // The unit belongs to the landing tile from here on; the projectile only carries its picture
  // there.
  MoveToSpace(last, false);
  projectile.InitArtillery(board, path.front(), location, "");
  projectile.SetImpactSound(SoundRequest{sound, "impact_index", impact});
}

void Pawn::Charge(const std::vector<Point>& path, bool voluntary, const std::string&) {
  if (!pushable && !voluntary) {
    state.bGuard = false;
    return;
  }
  if (path.empty()) return;
  ShiftQueuedShot(path.back() - location);
  MoveToSpace(path.back(), false);
  projectile.InitStraight(board, path.front(), location, "");
}

void Pawn::StartMelee(const SpaceDamage& step) {
  // Kept until the lunge ends, when UpdatePush deals the damage. Its move kind is also what tells
  // a lunge from a push on the shared tracker.
  moveEffect = step;
  pushTracker.SetDuration(kLungeSeconds);
  pushTracker.Start(0.0f);
  pushDir = GetDirection(step.loc - location);
}

void Pawn::QueueMoveTo(Point target) {
  riftAnim.Start(true);
  // Being a valid tile marks the first half of the rift; UpdateRift moves the unit when that half
  // ends.
  queuedMove = target;
}

void Pawn::Push(int dir) {
  // Handled before the guard test, so a guarding unit can still have its shot flipped and keeps
  // its guard.
  if (dir == DIR_FLIP) {
    if (canFlip && !IsDead()) FlipQueuedShot();
    return;
  }
  // Only the four directions push; anything else would index past the direction table.
  if (!IsPushDirection(dir)) return;
  if (!pushable) {
    state.bGuard = false;
    return;
  }
  if (iTeamId == TEAM_ENEMY) AddAchievementProgress("Archive_B_3", 1);
  // A push off the board is dropped, but a blocked one goes on, because FinishPush turns it into a
  // bump. Without a board nothing is pushed.
  if (!IsPushBlocked(dir) && !(board && board->IsValid(location + DIR_VECTORS[dir]))) return;
  PlaySound("/enemy/shared/moved", "", -1);
  pushTracker.SetDuration(kPushSeconds);
  pushTracker.Start(0.0f);
  pushDir = dir;
}

bool Pawn::IsPushBlocked(int dir) const {
  if (!board || !IsPushDirection(dir)) return false;
  // Asks about the neighbouring tile's side that faces this unit: a push in direction 1 tests side
  // 3.
  return board->BlocksPushFrom(location + DIR_VECTORS[dir], (dir + 2) % 4);
}

bool Pawn::CountsAsStanding() const {
  // Damage shown in a preview counts as already dealt, so a unit it would kill no longer stands.
  if (previewShown && previewBaseDamage >= state.health.GetValue()) return false;
  if (!IsDead() || IsCorpse()) return true;
  // A dying unit that leaves no corpse still counts for the first half of its death animation.
  return animations[kAnimDeath].GetProgress() < 0.5f;
}

void Pawn::FinishPush() {
  const int d = pushDir;
  if (!IsPushDirection(d)) return;
  // Tested again at the end of the slide, so what matters is whether the tile is blocked now, not
  // when the push began.
  if (!IsPushBlocked(d)) {
    CompletePush(d);
    return;
  }
  const Point blocker = location + DIR_VECTORS[d];
  PlaySound("/impact/general", "impact_index", board->GetImpactType(location));
  PlaySound("/impact/general", "impact_index", board->GetImpactType(blocker));
  // Remembered so that only a death caused by this bump counts as a push death.
  const bool wasDead = IsDead();
  ApplyDamageAmount(1, 1);
  if (!wasDead && IsDead()) {
    EngineLink<TipLink>::Get().ShowTutorialTip("Tutorial_PushDeath", location, false);
    if (GameEventLog::GetLastAction().origin == blocker) AddAchievementProgress("Pinnacle_A_1", 1);
  } else {
    EngineLink<TipLink>::Get().ShowTutorialTip("Tutorial_PushDamage", location, false);
  }
  board->RemoveWallLine(blocker, (d + 2) % 4);
}

void Pawn::CompletePush(int dir) {
  if (!IsPushDirection(dir)) return;
  // The splash test and the tile effects read the location, so the move has to come first.
  MoveToSpace(location + DIR_VECTORS[dir], false);
  if (IsMassiveBody() && IsSubmerged()) PlaySound("/props/water_splash_small", "", -1);
  ShiftQueuedShot(DIR_VECTORS[dir]);
  if (board) board->ApplyTileEffects(location);
}

Point Pawn::GetPushOffset() const {
  float share = 1.0f;
  if (moveEffect.iMoveKind == MOVE_MELEE)
    share = kLungeShare;
  else if (IsPushBlocked(pushDir))
    share = kBlockedShare;
  // A bump reaches 21 by 15.75 and a lunge 18.2 by 13.65; at full progress these are cut to 21 by
  // 15 and 18 by 13.
  const float x = kPushOffsetX * share;
  const float y = kPushOffsetY * share;
  float dx = 0.0f;
  float dy = 0.0f;
  switch (pushDir) {
    case DIR_UP:
      dx = x, dy = -y;
      break;
    case DIR_RIGHT:
      dx = x, dy = y;
      break;
    case DIR_DOWN:
      dx = -x, dy = y;
      break;
    case DIR_LEFT:
      dx = -x, dy = -y;
      break;
    default:
      break;
  }
  const float progress = pushTracker.GetProgress(-1.0f);
  return Point(static_cast<int>(dx * progress), static_cast<int>(dy * progress));
}

void Pawn::ApplyPushOffset() const {
  if (pushTracker.active) GL_Translate(GetPushOffset());
}

// A dead unit never counts as flying, so it can sink and fall.
bool Pawn::IsFlying() const { return (flying || IsAbility("Flying")) && !IsDead(); }

float Pawn::GetHoverOffset(bool flag) const {
  if (IsDead() || IsEmerging() || flying || IsFrozen()) return 0.0f;
  if (flag) return -5.0f;
  // Bobs between -7 and -3 as progress runs from 0 to 1; the still value of -5 is the middle.
  return 4.0f * pulseTracker.GetProgress(-1.0f) - 7.0f;
}

bool Pawn::IsSubmerged() const {
  return board && board->IsTerrain(location, TERRAIN_WATER) && !IsBusy() && !IsFlying();
}

void Pawn::Fall(int kind) {
  // A frozen flyer does fall.
  if (IsFlying() && !IsFrozen()) return;
  // An unfinished push holds off the fall, so a unit does not drop in the middle of its slide.
  if (pushTracker.active && !pushTracker.done) return;
  if (!IsDead() && iTeamId == TEAM_ENEMY && iFaction == FACTION_DEFAULT)
    GameEventLog::AddEvent(GameEvent::UnitFell, INT_MAX);
  // A unit already falling is left alone, so the sound, the progress and the transition do not
  // start again.
  if (deathState == kDeathStateChasm || deathState == kDeathStateDropped) return;
  PlaySound("/enemy/shared/fall", "", -1);
  if (iTeamId == TEAM_ENEMY) AddAchievementProgress("Squad_Cataclysm_2", 1);
  SetDeathState(kind);
}

void Pawn::WarpAway(const std::string& voiceText) {
  if (IsDead() || IsTechnoXeno()) return;
  if (!voiceText.empty()) EngineLink<VoiceLink>::Get().TriggerVoiceEvent(voiceText, id, -1, -1);
  timeTravelAnim.Start(true);
  PlaySound("/props/final_mech_warp", "", -1);
}

// ---- A walk step and the movement steps of the per-frame update ------------------------------

void Pawn::StepTo(Point target) {
  // Neighbours are at distance 1. A diagonal, about 1.41, or a farther tile is walked along a path
  // of its own.
  if (board && (target - location).Length() > 1.0f) {
    ForceMove(board->GetPath(location, target, GetPathProf()).items, true);
    return;
  }
  // Only the last step is refused on a blocked or occupied tile; with more of the path ahead, the
  // unit may pass through.
  if (board && (board->IsBlocked(target, kStepPathType) || board->IsPawnSpace(target)) &&
      movePath.size() < 2)
    return;
  ShiftQueuedShot(target - location);
  MoveToSpace(target, false);
}

bool Pawn::CanMove() const {
  return !IsFrozen() && bActive && !IsDead() && !(grappled && !IsDead()) &&
         (!bMoved || iBonusShift > 0) && moveSpeed > 0;
}

void Pawn::UpdatePush() {
  if (!pushTracker.active) return;
  pushTracker.Update();
  if (!pushTracker.ConsumeDone()) return;
  if (moveEffect.iMoveKind == MOVE_MELEE) {
    // Copied and cleared before the damage is dealt, so whatever the hit sets off does not find an
    // old lunge still pending.
    const SpaceDamage step = moveEffect;
    moveEffect = SpaceDamage();
    if (board) board->DamageSpace(step);
  } else {
    FinishPush();
  }
}

void Pawn::UpdateWalk() {
  moveTimer.Tick();
  HandleTwoClick();
  if (moveTimer.Expired()) WalkNextStep();
}

void Pawn::UpdateFlight() {
  if (!projectile.IsInFlight()) return;
  projectile.Update();
  // Goes on only in the update in which the flight ends, so splash, rumble and fall happen once
  // per landing.
  if (projectile.IsInFlight()) return;
  if (IsSubmerged() && IsMassiveBody()) PlaySound("/props/water_splash_small", "", -1);
  gGamepad.RumbleForEvent("pawn_lands");
  if (board && board->IsTerrain(location, TERRAIN_HOLE)) Fall(kDeathStateChasm);
}

void Pawn::UpdateRift() {
  if (!IsPlaying(riftAnim)) return;
  riftAnim.Update();
  if (!riftAnim.IsDone()) return;
  // Stopped first, so the restart below begins a fresh run and the second half does not end twice.
  riftAnim.tracker.Stop(false);
  if (!board) return;
  if (board->IsValid(queuedMove)) {
    // Grapples are released on the tile being left, so this must come before the location changes.
    board->GetSpace(location).ReleaseGrapples(1, false);
    ShiftQueuedShot(queuedMove - location);
    MoveToSpace(queuedMove, true);
    // Marks the second half: its end finds no valid tile and applies the tile effects instead of
    // moving again.
    queuedMove = Point(-1, -1);
    riftAnim.Start(true);
  } else {
    board->ApplyTileEffects(location);
    board->AddDelay(0.1f);
  }
}
