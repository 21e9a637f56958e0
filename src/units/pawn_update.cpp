// A unit's per-frame update and its status overlays.
#include <climits>
#include <cmath>

#include "app/game_event_log.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/tip_link.h"
#include "core/constants.h"
#include "core/geometry.h"
#include "core/random.h"
#include "skills/passive_skills.h"
#include "skills/space_damage.h"
#include "ui/gamepad.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

constexpr int kDeathLanding = 0;
constexpr int kDeathMutation = 1;
constexpr int kDeathDestroyed = 2;
constexpr int kDeathVanished = 3;
constexpr int kDeathDropped = 4;
// Index order of statusAnims: Guarding, Supply, OnFire, Blocking, Acid, Radio.
constexpr int kStatusOrder[6] = {0, 5, 1, 2, 3, 4};
// Bounds the redraws; the tenth draw is kept wherever it lies.
constexpr int kOverlayRedraws = 10;
constexpr float kOverlaySpacing = 10.0f;

bool IsPlaying(const Animation& a) { return a.IsValid() && a.tracker.active && !a.IsDone(); }

// Each axis is drawn as random_int(span) less its shift: {15, 7, 10, 7} gives x from -7 to 7 and y
// from -7 to 2.
struct OverlayRange {
  int xSpan, xShift, ySpan, yShift;
};

// Draws the overlay's offset again while it lies near the one placed before it.
Point DrawOverlayOffset(const OverlayRange& r, Point& previous) {
  Point offset;
  for (int i = 0; i < kOverlayRedraws; ++i) {
    offset = Point(random_int(r.xSpan) - r.xShift, random_int(r.ySpan) - r.yShift);
    // Subtracted as doubles: previous starts at 2147483647, and an int difference from a negative
    // offset would overflow.
    const double dx = static_cast<double>(offset.x) - previous.x;
    const double dy = static_cast<double>(offset.y) - previous.y;
    if (std::sqrt(dx * dx + dy * dy) > kOverlaySpacing) break;
  }
  previous = offset;
  return offset;
}

// Fills the list with the two named overlays placed around the anchor.
void AddOverlays(std::vector<Animation>& list, const std::string& base, const std::string& suffix,
                 const OverlayRange& range, Point anchor, Point& previous) {
  for (int i = 0; i < 2; ++i) {
    Animation a(base + std::to_string(i) + suffix);
    const Point offset = DrawOverlayOffset(range, previous);
    const int halfW = static_cast<int>(a.def.frameWidth * a.scale) / 2;
    const int halfH = static_cast<int>(a.def.frameHeight * a.scale) / 2;
    a.SetPosition(PointF(static_cast<float>(anchor.x + offset.x - halfW),
                         static_cast<float>(anchor.y + offset.y - halfH)));
    a.Start(true);
    list.push_back(std::move(a));
  }
}

}  // namespace

// Runs one frame in a fixed order: reset the values decided anew each frame, advance the overlays,
// settle fire and push, finish a running death sequence, then handle death, movement and
// burrowing. The queued shot comes last, so it is judged by the state the earlier steps left
// behind.
void Pawn::Update() {
  if (board) highlightColor = COLOR_WHITE;
  previewDamage = 0;
  previewBaseDamage = 0;
  previewKind = 3;
  previewShown = previewShieldHit = previewIceBreak = false;
  state.health.SetPreview(0);
  turnOrderHover = false;
  speaking = false;
  if (std::shared_ptr<Pilot> seated = GetPilot())
    seated->SetPortraitState(IsDead() ? 2 : IsNearDeath() ? 1 : 0);
  for (int i : kStatusOrder) statusAnims[i].Update();
  UpdateStatusAnims();

  pulseTracker.Update();
  // The pulse swings back and forth: a finished forward run is followed by a reverse one from the
  // full duration, and the other way round.
  if (pulseTracker.ConsumeDone()) {
    if (pulseTracker.reverse)
      pulseTracker.Start(0.0f);
    else
      pulseTracker.StartReverse(pulseTracker.duration);
  }
  boostTracker.Update();
  // The buff icon and the armor flash advance where they are drawn.
  alert.Update();

  // Must come before the smoke and water checks, which would otherwise put the fire out without
  // granting the boost.
  if (state.bOnFire && mech && IsPassiveSkill("Passive_FireBoost")) {
    SetFire(false);
    SetBoosted(true);
  }
  if (state.bOnFire && IsSmokeBlocked()) SetFire(false);
  if (state.bOnFire && IsSubmerged() && !IsInLava()) SetFire(false);

  UpdatePush();

  if (deathTracker.active) {
    deathTracker.Update();
    if (deathTracker.done) {
      // deathState picks what happens when the timer runs out. The tracker is stopped after the
      // switch, since an active, finished tracker would run the same ending again next frame.
      switch (deathState) {
        case kDeathLanding: {
          std::string blast = "exploout0_";
          // With this ability the landing also deals 1 damage to each adjacent tile, sparing
          // player units and buildings, and uses the push blast in place of the plain one.
          if (board && IsAbility("Deploy_Anywhere")) {
            for (int d = DIR_UP; d <= DIR_LEFT; ++d) {
              const Point p = location + DIR_VECTORS[d];
              if (board->IsPawnTeam(p, TEAM_PLAYER) || board->IsBuilding(p)) continue;
              board->DamageSpace(SpaceDamage(p, 1));
            }
            blast = "explopush1_";
          }
          if (board) {
            for (int d = DIR_UP; d <= DIR_LEFT; ++d) {
              const Point p = location + DIR_VECTORS[d];
              if (board->IsValid(p))
                board->GetSpace(p).AddAnimation(blast + std::to_string(d), ANIM_DELAY);
            }
            board->StartShake(0.2f);
          }
          break;
        }
        case kDeathMutation:
          if (iMutation > 0) ShowBuff(GetMutationBuffName(), true, COLOR_NONE);
          break;
        case kDeathDestroyed:
        case kDeathDropped:
          Destroy();
          break;
        case kDeathVanished:
          Vanish();
          break;
        default:
          break;
      }
      deathTracker.Stop(false);
    }
  }

  if (mech && IsSubmerged() && !IsDead()) {
    // Showing either water tip marks the other as seen, so the player is not taught the same thing
    // twice.
    if (IsUndoPossible()) {
      EngineLink<TipLink>::Get().ShowTutorialTip("Tutorial_WaterUndo", location, false);
      EngineLink<TipLink>::Get().MarkTutorialSeen("Tutorial_Water");
    } else {
      EngineLink<TipLink>::Get().ShowTutorialTip("Tutorial_Water", location, false);
      EngineLink<TipLink>::Get().MarkTutorialSeen("Tutorial_WaterUndo");
    }
  }
  if (IsFrozen())
    EngineLink<TipLink>::Get().ShowTutorialTip(mech ? "Tutorial_Frozen_Mech" : "Tutorial_Frozen",
                                               location, false);
  if (IsArmored() && location.x != -1 && location.y != -1)
    EngineLink<TipLink>::Get().ShowTutorialTip("Tutorial_Armor", location, false);

  // A killed unit that is still being pushed finishes the push before its death is handled.
  if (killed && board && !pushTracker.active) HandleDeath();
  if (deathEffectPlayed && board && !board->IsBoardBusyForUnits()) PlayDeathEffect();
  if (board) {
    const Point pixel = board->TileToPixel(location);
    drawOffset = PointF(static_cast<float>(pixel.x), static_cast<float>(pixel.y));
  }

  UpdateWalk();
  UpdateFlight();

  if (IsPlaying(timeTravelAnim)) {
    // Comparing the frame on both sides of the update makes the rumble fire only on the step from
    // 13 to 14, not for as long as frame 14 is shown.
    const int before = timeTravelAnim.GetFrame();
    timeTravelAnim.Update();
    if (before == 13 && timeTravelAnim.GetFrame() == 14) gGamepad.RumbleForEvent("mech_timetravel");
    if (timeTravelAnim.IsDone()) timeTravelAnim.tracker.Stop(false);
  }
  if (timeTravelAnim.IsValid() && timeTravelAnim.GetFrame() >= 13) timeTravelDone = true;

  UpdateRift();

  idleTracker.Update();
  animations[0].Update();
  Animation& emerge = animations[kAnimEmerge];
  if (IsPlaying(emerge)) {
    emerge.Update();
    if (emerge.IsDone()) {
      emerge.tracker.Stop(false);
      const bool wentDown = emerge.backwards;
      // A target of 2147483647 on both axes means no burrow move is under way: going down then
      // removes the unit, and coming up announces its mutation. With a target, the end of the
      // downward run moves the unit and starts the animation again, and the end of the upward run
      // clears the target.
      if (burrowTarget.x == 2147483647 && burrowTarget.y == 2147483647) {
        if (wentDown)
          Vanish();
        else if (iMutation > 0)
          ShowBuff(GetMutationBuffName(), true, COLOR_NONE);
      } else if (!wentDown) {
        burrowTarget = Point(2147483647, 2147483647);
      } else {
        MoveToSpace(burrowTarget, true);
        if (board && board->IsValid(burrowTarget))
          emerge.Start(true);
        else
          burrowTarget = Point(2147483647, 2147483647);
      }
    }
  }

  if (HasQueuedShot() && (IsSmokeBlocked() || IsDead() || IsFrozen() || IsSubmerged())) {
    // A submerged unit that is not massive loses its shot without an alert, while a living massive
    // one still shows it. A dead unit gives neither alert nor event, and a living frozen unit
    // outside smoke and water gives the alert alone.
    const bool silent = IsSubmerged() && (!massive || (IsDead() && !IsCorpse()));
    if (!IsDead() && !silent) ShowAlert("Alert_Cleared");
    if (IsSmokeBlocked() && !IsDead()) GameEventLog::AddEvent(GameEvent::SmokeCancelled, INT_MAX);
    ClearQueued();
  }
}

void Pawn::UpdateStatusAnims() {
  const Animation& body = animations[0];
  const PointF pos = body.GetPosition();
  const Point anchor(
      static_cast<int>(std::lround(pos.x + body.def.frameWidth * body.scale / 2.0f)),
      static_cast<int>(std::lround(pos.y + body.def.frameHeight * body.scale / 2.0f)));
  const bool colorblind = IsColorblind();
  // After a change of the colorblind setting the old pictures are dropped, and the empty list is
  // refilled below in the same frame. The break is needed because clearing the list invalidates
  // the loop's iterators.
  for (const Animation& a : fireAnims)
    if (a.GetName().ends_with("_cb") != colorblind) {
      fireAnims.clear();
      break;
    }
  // Far from every offset, so the first draw is accepted. The three lists share it, which spaces
  // each new overlay from the one placed just before, even across effects.
  Point previous(2147483647, 2147483647);
  if (!state.bOnFire)
    fireAnims.clear();
  else if (fireAnims.empty())
    AddOverlays(fireAnims, "UnitFire", colorblind ? "_cb" : "", {15, 7, 10, 7}, anchor, previous);
  if (!state.bInfected)
    infectedAnims.clear();
  else if (infectedAnims.size() < 2)
    AddOverlays(infectedAnims, "UnitInfected", "", {10, 7, 7, 2}, anchor, previous);
  if (!state.bAcid)
    acidAnims.clear();
  else if (acidAnims.size() < 2)
    AddOverlays(acidAnims, "UnitAcid", "", {15, 7, 15, 2}, anchor, previous);
  for (auto* list : {&fireAnims, &infectedAnims, &acidAnims})
    for (Animation& a : *list) a.Update();
}

// Removes the unit without a death sequence: stopping the tracker keeps Update from running a
// death ending later. Update calls it for the vanished ending and after a downward burrow that has
// no target.
void Pawn::Vanish() {
  SetFire(false);
  deathTracker.Stop(false);
  state.health.ChangeAnimated(-100);
  ClearQueued();
  animations[kAnimDeath].tracker.Stop(false);
}
