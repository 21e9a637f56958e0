// The tile's per-frame update, its busy test, and the effects of the tile on its units.
#include <algorithm>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "board/board_constants.h"
#include "board/board_space.h"
#include "board/tip_link.h"
#include "board/voice_link.h"
#include "progress/achievements.h"
#include "render/emitter.h"
#include "skills/passive_skills.h"
#include "sound/sound.h"
#include "units/pawn.h"

namespace {

// Runs one tile for one frame: it advances the tile's timers, emitters and animations, clears the
// marks and previews that last one frame, settles how terrain, fire and acid change each other,
// and then lets the tile act on the units standing on it. Update drives this in numbered steps and
// calls UpdateEmitters, UpdateTileAnimations and ApplyTerrainToPawns at fixed places among them.
// Later steps read the terrain and state that earlier steps left, so their order matters. The
// animations and blocking lists are paired by index, and IsBusy reads them that way.
constexpr GL_Color kWhite255(255, 255, 255, 255);
// While the tentacle grab is before this frame, a unit with Freeze_Walk does not turn the water to
// ice.
constexpr int kTentacleHoldFrames = 15;
// New fire and acid smoke emitters start as if they had been running for a while.
constexpr int kEmitterWarmUpSteps = 200;

bool Runs(const Animation& a) { return a.IsValid() && a.tracker.active && !a.IsDone(); }

// Matches the text anywhere in the type name. ApplyTerrainToPawns does not send trains through
// Fall; it kills them and clears their corpse flag.
bool IsTrain(const Pawn* u) { return u->GetType().find("Train_") != std::string::npos; }

bool Living(const Pawn* u) { return u && !u->IsDead(); }

}  // namespace

bool BoardSpace::IsBusy() const {
  // The blocking flag of an animation has the same index. The bound check treats an animation
  // without a flag as one that does not block.
  for (std::size_t i = 0; i < animations.size(); ++i)
    if (i < blocking.size() && blocking[i] && Runs(animations[i])) return true;
  return Runs(emergeStartAnim) || alert.IsBlocking() || bounceDelay.active || bounceMotion.active;
}

// Hands the flag over once: reading clears it, so a second caller gets false unless it was set
// again in between.
bool BoardSpace::TakePawnsChanged() {
  const bool changed = pawnsChanged;
  pawnsChanged = false;
  return changed;
}

// Gives the back layer for 2 and the front layer for any other number. The front animation's name
// shows which kind of smoke the pair was made for; when it no longer matches, both are remade and
// started together, so they stay in step.
Animation& BoardSpace::GetSmokeAnimation(int layer) {
  const std::string suffix = IsElectricSmoke() ? "_Electric" : "";
  if (smokeAnims[1].GetName() != "SmokeFront" + suffix) {
    smokeAnims[1] = Animation("SmokeFront" + suffix);
    smokeAnims[0] = Animation("SmokeBack" + suffix);
    smokeAnims[1].Start(true);
    smokeAnims[0].Start(true);
  }
  return layer == 2 ? smokeAnims[0] : smokeAnims[1];
}

// The emitters list owns the emitters, while fireEmitter, acidSmokeEmitter and healEmitter point
// into it. An emitter may be erased only after its pointer was set to null, or that pointer would
// dangle.
void BoardSpace::UpdateEmitters() {
  for (auto& e : emitters) e->Update();
  // An emitter the tile still uses stays even between bursts; a forgotten one goes when empty.
  std::erase_if(emitters, [this](const std::unique_ptr<Emitter>& e) {
    const Emitter* p = e.get();
    return e->IsEmpty() && p != fireEmitter && p != acidSmokeEmitter && p != healEmitter;
  });
}

void BoardSpace::UpdateTileAnimations() {
  if (emerging) emergeAnim.Update();
  pingTimer.Update();
  healGlowTimer.Update();
  selectedBack.Update();
  selectedFront.Update();
  for (Animation& a : selectedDirs) a.Update();
  // With the pointer gone, UpdateEmitters can erase the emitter in a later frame, once it is
  // empty.
  if (!healGlowTimer.active && healEmitter) {
    healEmitter->emitting = false;
    healEmitter = nullptr;
  }
  smokeAppear.Update();
  if (Runs(destroyedAnim)) {
    destroyedAnim.Update();
    if (destroyedAnim.IsDone()) destroyedAnim.tracker.Stop(false);
  }
  if (smokeAppear.IsDone()) smokeAppear.tracker.Stop(false);
  if (state.smoke) {
    // Asking through GetSmokeAnimation each frame also catches a change between plain and electric
    // smoke.
    GetSmokeAnimation(1).Update();
    GetSmokeAnimation(2).Update();
  }
  if (state.fire != FireState::kNone)
    for (Animation& a : fireAnims) a.Update();
  if (Runs(splashAnim)) {
    splashAnim.Update();
    if (splashAnim.IsDone()) splashAnim.tracker.Stop(false);
  }
  for (Animation& a : waterfalls) a.Update();
  if (state.acid) acidAnim.Update();
  if (state.terrain == TERRAIN_WATER) waterAnim.Update();
  for (Animation* grab : {&tentacleGrab, &tentacleGrabFront}) {
    if (!Runs(*grab)) continue;
    grab->Update();
    if (grab->IsDone()) grab->tracker.Stop(false);
  }
}

void BoardSpace::Update() {
  // 1. Terrain effects: forest fire, cracking, shattering, desert smoke, ice water.
  for (int i : {0, 3, 4, 1, 2}) terrainEffects[i].Update();
  terrainPulseTimer.Update();

  // 2. Bounce: the motion starts once the delay is over.
  if (bounceDelay.active) {
    bounceDelay.Update();
    if (!bounceDelay.active) bounceMotion.Start(0.0f);
  } else {
    bounceMotion.Update();
  }

  // 3.
  UpdateEmitters();

  // 4. Tutorial tips.
  Pawn* occupant = GetPawn();
  if (IsShielded() && !(Living(occupant) && occupant->HasHighlightMode()))
    EngineLink<TipLink>::Get().ShowTutorialTip("Tutorial_Shield", location, false);
  if (state.cracked)
    EngineLink<TipLink>::Get().ShowTutorialTip("Tutorial_Cracked", location, false);

  // 5. A frozen hole thaws without a living unit on it.
  if (state.terrain == TERRAIN_HOLE && IsFrozen() && !Living(occupant)) frozen = false;

  // 6. Light column.
  if (columnLight) {
    // Each frame covers a share of the distance left to -150: with a delta of 0.02 an offset of 0
    // goes to -15, then to -28.5.
    columnLightOffset += (columnLightOffset + 150.0f) * FrameTimer::GetDelta() * -5.0f;
    // A long frame would overshoot: a delta of 0.3 takes 0 to -225, which is held at -150.
    columnLightOffset = std::max(columnLightOffset, -150.0f);
  }

  // 7. Lava lives on water and ice, or while the tentacle grab holds it.
  if (lava && state.terrain != TERRAIN_WATER && state.terrain != TERRAIN_ICE && !Runs(tentacleGrab))
    lava = false;

  // 8. A finished drop leaves a hole and destroys what cannot fly over it.
  if (!bounceDelay.active && !bounceMotion.active && bounceMode == 1) {
    SetTerrain(TERRAIN_HOLE);
    if (Living(occupant) && (!occupant->IsFlying() || occupant->IsFrozen())) {
      occupant->Destroy();
      GameEventLog::AddEvent(GameEvent::UnitFell, occupant->GetId());
    }
    // Without this reset the drop would happen again in the next frame.
    bounceMode = 0;
  }

  // 9. Per-frame marks.
  markImage.clear();
  markColor = kWhite255;
  markDesc.clear();
  killMark = false;
  SetTileColor(GL_Color(255, 255, 255, 1));
  lastTileColor = kWhite255;
  baseTileColor = kWhite255;
  SetSelected(false);
  flashing = false;
  queued = false;
  buildingDamagePreview = 0;
  buildingPreviewShield = false;
  buildingPreviewIce = false;
  selectionEdges = {};

  // 10.
  if ((state.terrain == TERRAIN_MOUNTAIN || state.terrain == TERRAIN_HOLE) && !lava)
    state.acid = false;
  // Runs after the drop in step 8, so a hole made this frame loses its crack at once.
  if (state.terrain == TERRAIN_BUILDING || state.terrain == TERRAIN_WATER ||
      state.terrain == TERRAIN_MOUNTAIN || state.terrain == TERRAIN_HOLE)
    state.cracked = false;

  // 11. Acid eats forest and sand, and a pod.
  if (state.acid) {
    if (state.terrain == TERRAIN_FOREST || state.terrain == TERRAIN_SAND) SetTerrain(TERRAIN_ROAD);
    if (state.pod == PodState::kOnBoard) DestroyPod();
  }

  // 12. Fire burns sand to road; its emitter follows the fire.
  if (state.fire != FireState::kNone && state.terrain == TERRAIN_SAND) SetTerrain(TERRAIN_ROAD);
  if (state.fire != FireState::kNone && !fireEmitter) {
    emitters.push_back(std::make_unique<Emitter>("Emitter_Fire"));
    fireEmitter = emitters.back().get();
    for (int i = 0; i < kEmitterWarmUpSteps; ++i) fireEmitter->Update();
  } else if (state.fire == FireState::kNone && fireEmitter) {
    // The emitter is not erased here: it stops emitting and stays in the list until it is empty.
    fireEmitter->emitting = false;
    fireEmitter = nullptr;
  }

  // 13. Acid smoke rises from acid on dry ground.
  const bool wet = state.terrain == TERRAIN_WATER || state.terrain == TERRAIN_ICE;
  if (state.acid && !wet) {
    if (!acidSmokeEmitter) {
      emitters.push_back(std::make_unique<Emitter>("Emitter_AcidSmoke"));
      acidSmokeEmitter = emitters.back().get();
      for (int i = 0; i < kEmitterWarmUpSteps; ++i) acidSmokeEmitter->Update();
    }
  } else if (acidSmokeEmitter) {
    acidSmokeEmitter->emitting = false;
    acidSmokeEmitter = nullptr;
  }

  // 14. Previews.
  previewDamage = SpaceDamage();
  previewPawn = nullptr;
  previewFlag = false;
  previewListA.clear();
  previewListB.clear();
  pathPieces.clear();
  artilleryMarks = {};
  artilleryAlt = {};
  largeUnitMark = false;

  // 15. Pulse timers of 2 s, 1 s and 3 s.
  for (int i : {1, 0, 2}) pulseTimers[i].Update();

  // 16.
  UpdateTileAnimations();

  // 17. Animations started by name, and the transient ones, until they finish.
  for (std::size_t i = 0; i < animations.size();) {
    animations[i].Update();
    if (animations[i].IsDone()) {
      animations.erase(animations.begin() + static_cast<std::ptrdiff_t>(i));
      // Drop the flag at the same index, or later animations would take over the wrong flags: when
      // B of A, B, C ends, C moves to index 1 and its flag must move with it.
      if (i < blocking.size()) blocking.erase(blocking.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // Transient animations have no blocking flags, and IsBusy does not look at them.
  for (std::size_t i = 0; i < transientAnimations.size();) {
    transientAnimations[i].Update();
    if (transientAnimations[i].IsDone())
      transientAnimations.erase(transientAnimations.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }

  // 18. The units on the tile.
  const bool earlyGrab = Runs(tentacleGrab) && tentacleGrab.GetFrame() < kTentacleHoldFrames;
  // The index moves on only for a unit that stays; the loop counts on RemovePawn to take the other
  // units out of pawns.
  for (std::size_t i = 0; i < pawns.size();) {
    Pawn* u = pawns[i];
    if (u->ShouldLeaveBoard()) {
      RemovePawn(u);
      continue;
    }
    if (!u->IsBusy()) {
      if (state.terrain == TERRAIN_WATER && !earlyGrab && u->IsAbility("Freeze_Walk"))
        SetTerrain(TERRAIN_ICE);
      if (state.pod == PodState::kOnBoard && !u->IsDead())
        DestroyPod(u->IsPlayer() ? PodState::kSecured : PodState::kDestroyed, SecretState::kNone);
      if (state.secret == SecretState::kRevealed && !u->IsDead() && u->IsPlayer()) {
        EngineLink<VoiceLink>::Get().TriggerVoiceEvent("Secret_DeviceUsed", u->GetId(), -1, -1);
        state.secret = SecretState::kUsed;
        health.SetValue(1);
      }
      ApplySpaceEffects(u);
      // Comes after ApplySpaceEffects, so fire on the unit is put out before the next line could
      // let it light the forest.
      if (state.smoke) u->SetFire(false);
      if (u->IsFire() && state.terrain == TERRAIN_FOREST) SetFire(true);
    }
    if (!u->IsProjectileRunning()) {
      const GL_Color ping = u->TakePingColor();
      if (!IsSameColor(ping, COLOR_NONE)) Ping(ping);
    }
    ++i;
  }

  // 19.
  ApplyTerrainToPawns();

  // 20. Fire sets the item off.
  if (state.fire != FireState::kNone && IsItem()) TriggerMine();

  // 21. Ice lets webs go.
  if (IsFrozen()) ReleaseGrapples(1, false);

  // 22. Webs hold while an enemy holds a building or a living unit that is not immune.
  for (std::size_t i = 0; i < grapple_targets.size();) {
    const int d = grapple_targets[i];
    // A direction outside 0 to 3, or one that leads off the board, gives no neighbour, and the web
    // is dropped below.
    BoardSpace* n = d >= 0 && d < 4 ? neighbors[d] : nullptr;
    Pawn* held = n ? n->GetPawn() : nullptr;
    Pawn* holder = GetPawn();
    bool holds = false;
    if (n && (n->IsBuilding() || Living(held)) && Living(holder) && holder->IsEnemy()) {
      const bool namedRunning = !n->animations.empty();
      // An immune unit is still held while it is busy or its tile has a named animation, so the
      // release waits for those to end.
      holds = !(held && held->IsAbility("Disable_Immunity")) || namedRunning ||
              (held && held->IsBusy());
    }
    if (holds) {
      ++i;
      continue;
    }
    if (n) n->SetGrapple(4, false);
    AddAnimation("Hold_" + std::to_string(d), ANIM_DELAY);
    grapple_targets.erase(grapple_targets.begin() + static_cast<std::ptrdiff_t>(i));
  }

  // 23. Alert line and banner.
  alert.Update();
  if (state.terrain != TERRAIN_BUILDING) tileText.Clear();
  tileText.Update();

  // 24. A web keeps its unit held.
  occupant = GetPawn();
  // The unit is fetched again because the steps since the first fetch can remove units from the
  // tile.
  if (grappled > 0 && Living(occupant) && !occupant->IsBusy()) occupant->SetGrappled(true);
}

// Applies hole, water, item and fire to the units, in that priority: at most one of these branches
// runs for a unit. A living unit that is busy is left alone until it is idle, except while it is
// being pushed.
void BoardSpace::ApplyTerrainToPawns() {
  const bool destroyedRuns = Runs(destroyedAnim);
  const int fallKind = destroyedRuns ? 4 : 2;
  for (std::size_t i = 0; i < pawns.size(); ++i) {
    Pawn* u = pawns[i];
    const bool busy = u->IsBusy();
    const bool pushed = u->IsPushRunning();
    if (busy && !pushed) {
      // Among busy units that are not pushed, only the dead are dealt with: they sink or fall,
      // without the tip, event and achievement of a living unit's drowning.
      if (!u->IsDead()) continue;
      if (IsTerrain(TERRAIN_WATER)) {
        Splash(SplashSound::kWithSound);
        u->Destroy();
      } else if (state.terrain == TERRAIN_HOLE && !IsTrain(u)) {
        u->Fall(fallKind);
      }
      continue;
    }
    if (state.terrain == TERRAIN_HOLE) {
      if (IsTrain(u)) {
        u->Kill(false);
        u->SetCorpse(false);
      } else {
        u->Fall(fallKind);
      }
    } else if (IsTerrain(TERRAIN_WATER)) {
      if (u->IsFlying() && !u->IsFrozen()) continue;
      if (!u->IsMassiveBody()) {
        // A dead unit sinks only while its death animation runs and it is not a corpse, so a wreck
        // lying in the water does not splash in each frame.
        const bool sinking = !u->IsDead() || (u->IsDeathAnimationRunning() && !u->IsCorpse());
        // At this point busy can only mean a push, so a pushed unit drowns when the push is over,
        // while a hole takes it at once.
        if (busy || Runs(tentacleGrab) || !sinking) continue;
        if (IsTrain(u)) {
          u->Kill(false);
          u->SetCorpse(false);
          continue;
        }
        Splash(SplashSound::kWithSound);
        if (!u->IsDead()) {
          EngineLink<TipLink>::Get().ShowTutorialTip("Tutorial_Drowning", location, false);
          AddAchievementProgress("Archive_A_1", 1);
          // Deaths in lava or in acid water are not logged as drowning.
          if (u->MatchesTeam(TEAM_ENEMY_DEFAULT) && !lava && !state.acid)
            GameEventLog::AddEvent(GameEvent::EnemyDrowned, u->GetId());
        }
        u->Destroy();
      } else {
        if (u->IsFrozen() && u->GetType() != "Dam_Pawn") u->SetFrozen(false);
        // An acid unit taints the water it stands in and puts out fire on the tile; lava takes no
        // acid.
        if (u->IsAcid() && !lava) {
          state.acid = true;
          SetFire(false);
        }
      }
    } else if (IsItem()) {
      TriggerMine();
    } else if (u->IsMech() && state.fire != FireState::kNone &&
               IsPassiveSkill("Passive_FireBoost")) {
      SetFire(false);
      u->SetFire(false);
      u->SetBoosted(true);
      u->SetInfected(false);
      u->SetFrozen(false);
    }
  }
}
