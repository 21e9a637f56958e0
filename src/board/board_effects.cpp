// The board's effect queue: playing a weapon's instant list step by step, the busy state, and
// the per-frame sequencer that plays queued lists and the board's other timed sequences.
#include <algorithm>
#include <cstdio>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "board/board.h"
#include "board/tip_link.h"
#include "core/random.h"
#include "sound/sound.h"
#include "units/pawn.h"

namespace {

// The three busy states that hold back a FULL_DELAY entry: a busy pawn (1), a busy tile (2) or a
// running weapon animation (8). State 6, the non-empty queue itself, must stay out of this set, or
// a queued entry would wait for its own removal.
bool BlocksFullDelay(int busy) { return busy == 1 || busy == 2 || busy == 8; }

}  // namespace

// The first match wins, so the order of the tests is a priority. A busy pawn with effects still
// queued gives 1, not 6, which is what lets BlocksFullDelay see the pawn while the queue is
// waiting.
int Board::GetBusyState() const {
  for (const auto& a : weaponAnimations)
    if (a->IsBusy()) return 8;
  for (const auto& column : grid)
    for (const BoardSpace& tile : column)
      if (tile.IsBusy()) return 2;
  for (const Pawn* p : pawns)
    if (p->IsBusy()) return 1;
  for (const Pawn* p : pawns)
    if (p->deathEffectPlayed) return 9;
  if (!effectQueue.empty()) return 6;
  if (!turnEffectUnits.empty()) return 7;
  if (emergeIndex != -1) return 4;
  if (populationTimer.active && !populationTimer.done) return 5;
  if (!dropInUnits.empty()) return 3;
  if (!emergeMarks.empty()) return 4;
  if (bombTimer.active && !bombTimer.done) return 9;
  return 0;
}

// emergeIndex is tested on its own because GetBusyState may return an earlier code while units
// emerge, and because its code 4 also stands for waiting emergeMarks, which do not count here.
bool Board::IsBoardBusyForUnits() const {
  const int b = GetBusyState();
  return b == 1 || b == 2 || b == 6 || b == 8 || emergeIndex != -1;
}

// effectQueue and effectDelays are parallel: entry i of one belongs to entry i of the other. Every
// insert, erase or clear has to be done on both.
void Board::QueueEffect(const SkillEffect& effect, float delay) {
  effectQueue.push_back(effect);
  effectDelays.push_back(delay);
}

void Board::AddEffect(const SpaceDamage& damage) {
  SkillEffect effect;
  effect.AddDamage(damage);
  QueueEffect(effect, FULL_DELAY);
}

// An empty list with a positive delay is a pure pause. While it counts down the queue is not
// empty, so UpdateSequence does not get past its first stage; other queued entries keep their own
// delays.
void Board::AddDelay(float seconds) { QueueEffect(SkillEffect(), seconds); }

// Works on a copy because the other overload empties the list it is given.
void Board::PlayWeaponEffect(const SkillEffect& effect, int playLaunchSound) {
  SkillEffect copy = effect;
  PlayWeaponEffect(copy, playLaunchSound);
}

// Plays steps in order up to and including the first one with a non-zero fDelay, then queues the
// remainder. With five steps and fDelay 0.5 on the second, steps one and two play now and three to
// five go to the front of the queue with 0.5 seconds to wait.
void Board::PlayWeaponEffect(SkillEffect& effect, int playLaunchSound) {
  const Pawn* owner = GetPawn(effect.iOwner);
  if (!effect.bDeathEffect) {
    LastAction action;
    action.pawn = effect.iOwner;
    action.action = effect.sWeapon;
    action.origin = effect.piOrigin;
    action.pawnType = owner ? owner->GetType() : std::string();
    action.team = effect.iTeam;
    action.turn = turn;
    action.target = effect.piTarget;
    // For this weapon the recorded target becomes the first step's tile that holds a pawn; if
    // there is none, piTarget stays.
    if (effect.sWeapon.find("TC_Enrage") != std::string::npos) {
      for (const SpaceDamage& step : effect.effect) {
        if (IsPawnSpace(step.loc)) {
          action.target = step.loc;
          break;
        }
      }
    }
    GameEventLog::SetLastAction(action);
  }

  std::string impactParam;
  int impactIndex = -1;
  for (std::size_t i = 0; i < effect.effect.size(); ++i) {
    const SpaceDamage step = effect.effect[i];
    if (step.iMoveKind == MOVE_MELEE) {
      // The attacker is looked up on the first tile of the step's path. It receives the whole step
      // through StartMelee, so DamageSpace is called here only when no attacker is found.
      Pawn* attacker = step.movePath.empty() ? nullptr : GetPawn(step.movePath.front());
      if (attacker) {
        attacker->StartMelee(step);
      } else {
        puts("COULD NOT FIND UNIT FOR MELEE ATTACK?");
        DamageSpace(step);
      }
      impactIndex = GetImpactType(step.loc);
      impactParam = "impact_index";
    } else if (step.iProjectileKind != PROJECTILE_NONE) {
      // A projectile step is handed to its animation and DamageSpace is not called for it here.
      // The animation also makes GetBusyState return 8 while it is busy, which PROJ_DELAY entries
      // wait for.
      weaponAnimations.push_back(CreateWeaponAnimation(step, this));
      weaponAnimations.back()->SetImpactSound(
          SoundRequest{effect.impact_sound, "impact_index", GetImpactType(step.loc)});
    } else {
      DamageSpace(step);
    }

    // Not an else branch: one step can both damage a tile and move a unit, and the damage is dealt
    // first.
    if (step.IsMovement()) {
      const Point start = step.MoveStart();
      if (Pawn* mover = GetPawn(start, false)) {
        // A move counts as voluntary when it starts on the effect's origin. With origin (2,3), a
        // path from (2,3) is the unit's own move, while one from (4,3) is forced on another unit.
        const bool voluntary = start == effect.piOrigin;
        switch (step.iMoveKind) {
          case MOVE_LEAP:
            mover->Leap(step.movePath.items, voluntary, effect.impact_sound);
            break;
          case MOVE_CHARGE:
            mover->Charge(step.movePath.items, voluntary, effect.impact_sound);
            break;
          case MOVE_TELEPORT:
            mover->QueueMoveTo(step.MoveEnd());
            break;
          case MOVE_BURROW:
            mover->Burrow(step.MoveEnd(), false);
            break;
          default:
            mover->ForceMove(step.movePath.items, voluntary);
            break;
        }
      } else {
        fputs(
            "Attempted move skill without a target pawn, double check the path returned by "
            "GetSkillEffect correctly starts at a pawn location",
            stdout);
      }
    }

    if (step.fDelay != 0.0f) {
      // The remainder comes back through this method as an effect of its own, so it needs the
      // owner, team, weapon and points again to record the same last action. A delay on the last
      // step leaves an empty list, which acts as a pure pause.
      SkillEffect rest;
      rest.piOrigin = effect.piOrigin;
      rest.piTarget = effect.piTarget;
      rest.iOwner = effect.iOwner;
      rest.iTeam = effect.iTeam;
      rest.sWeapon = effect.sWeapon;
      rest.launch_sound = effect.launch_sound;
      rest.impact_sound = effect.impact_sound;
      // A dying unit's remainder stays its death: it must not become the last action either.
      rest.bDeathEffect = effect.bDeathEffect;
      rest.effect.assign(effect.effect.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                         effect.effect.end());
      // Goes in at the front so that the scan reaches the remainder before effects that were
      // queued earlier.
      effectQueue.insert(effectQueue.begin(), std::move(rest));
      effectDelays.insert(effectDelays.begin(), step.fDelay);
      break;
    }
  }

  // UpdateSequence passes 0, so a queued list or a remainder does not play the launch sound again.
  if (playLaunchSound == 1 && !effect.launch_sound.empty() && effect.launch_sound != "default")
    PlaySound(effect.launch_sound, impactParam, impactIndex);
  effect.effect.clear();
}

// Runs at most one stage a frame: each stage that acts returns, and a non-empty queue holds back
// all the stages after it. The busy state is read once, before anything is played.
void Board::UpdateSequence() {
  const int busy = GetBusyState();

  // 1. The queue: every positive delay the scan visits counts down this frame.
  if (!effectQueue.empty()) {
    for (std::size_t i = 0; i < effectQueue.size();) {
      float& delay = effectDelays[i];
      bool ready = false;
      // Timed entries ignore the busy state. A delay of 0.02 in a frame of 0.03 drops to -0.01 and
      // is ready at once. The special delays are compared only after this test, so they have to be
      // non-positive.
      if (delay > 0.0f) {
        delay -= FrameTimer::GetDelta();
        ready = delay <= 0.0f;
      } else if (delay == FULL_DELAY) {
        ready = !BlocksFullDelay(busy);
      } else if (delay == PROJ_DELAY) {
        ready = busy != 8;
      } else {
        ready = true;
      }
      // An entry that is not ready does not block those behind it.
      if (!ready) {
        ++i;
        continue;
      }
      // Taken out of both vectors before it is played, since PlayWeaponEffect may insert a
      // remainder at the front and shift every index. That is also why the scan ends after one
      // played list.
      SkillEffect effect = std::move(effectQueue[i]);
      effectQueue.erase(effectQueue.begin() + static_cast<std::ptrdiff_t>(i));
      effectDelays.erase(effectDelays.begin() + static_cast<std::ptrdiff_t>(i));
      // A finished pause plays nothing, so the scan goes on at the same index, which now holds the
      // next entry.
      if (effect.effect.empty()) continue;
      PlayWeaponEffect(effect, 0);
      return;
    }
    return;
  }

  // 2. Drop-in.
  if (!dropInUnits.empty()) {
    // The timer spaces the units out: 0.5 seconds between arrivals, 4.5 between departures.
    sequenceTimer.Update();
    if (sequenceTimer.active) return;
    // True just before the first of three arriving units is taken from the list, so the opening
    // texts start once.
    if (dropInUnits.size() == 3 && mechTravel == 0) StartPopEvent("Opening");
    sequenceTimer.SetDuration(mechTravel ? 4.5f : 0.5f);
    sequenceTimer.Start(0.0f);
    const int index = random_int(static_cast<int>(dropInUnits.size()));
    Pawn* unit = dropInUnits[index];
    dropInUnits.erase(dropInUnits.begin() + index);
    if (!mechTravel) {
      unit->SpawnAnimation();
      unit->SetInvisible(false);
      return;
    }
    std::string voice = "TimeTravel_Win";
    // These departures have no voice line and use a 0.4 second duration instead of 4.5.
    if (gameOver || unit->IsDead() || unit->IsTechnoXeno()) {
      voice.clear();
      sequenceTimer.SetDuration(0.4f);
    }
    unit->WarpAway(voice);
    if (dropInUnits.empty() && !gameOver) {
      bombBeepTimer.SetDuration(0.51f);
      bombBeepTimer.Start(0.0f);
      SkillEffect finale;
      finale.AddDelay(2.0f);
      finale.AddScript("Board:LockBomb()");
      finale.AddDelay(1.0f);
      finale.AddScript("Board:Fade(FADE_EXPLODE)");
      // With FULL_DELAY the bomb lock and the fade wait until no unit, tile or weapon animation is
      // busy.
      QueueEffect(finale, FULL_DELAY);
    }
    return;
  }

  // 3. Emerge markers, one a second.
  if (!emergeMarks.empty()) {
    if (BlocksFullDelay(busy)) return;
    const Point at = emergeMarks.back();
    EngineLink<TipLink>::Get().ShowTutorialTip("Tutorial_Spawning", at, false);
    GetSpace(at).SetEmerging(true, false);
    emergeMarks.pop_back();
    // The pause fills the queue, and the first stage then keeps the next marker waiting until it
    // runs out.
    AddDelay(1.0f);
    return;
  }

  // 4. Population count.
  if (populationTimer.active) {
    populationTimer.Update();
    if (populationTimer.active) return;
    if (!populationBuildings.empty()) {
      // Each time the timer runs out, one random building commits its population and the timer
      // restarts. Once the list is empty the timer is left stopped and the stage ends.
      const int index = random_int(static_cast<int>(populationBuildings.size()));
      BoardSpace& tile = GetSpace(populationBuildings[index]);
      populationBuildings.erase(populationBuildings.begin() + index);
      tile.CommitPopulation();
      tile.StartPopulationPopup();
      populationTimer.Start(0.0f);
    }
    return;
  }

  // 5. Turn effects: one unit a frame, from the back.
  if (!turnEffectUnits.empty() && !BlocksFullDelay(busy)) {
    // The list holds the pawns in reverse, so taking from the back visits them in board order.
    Pawn* unit = turnEffectUnits.back();
    const bool happened = unit->ApplyTurnEffects(turnEffectPhase);
    turnEffectUnits.pop_back();
    RefreshLeader();
    // Units for which nothing happened add no pause.
    if (happened) AddDelay(1.5f);
    // When a phase has gone through all units, the list is refilled for the next one. Phases run
    // from 0 to 5; at 6 the list stays empty and the stage is over.
    if (turnEffectUnits.empty()) {
      ++turnEffectPhase;
      if (turnEffectPhase < 6) turnEffectUnits.assign(pawns.rbegin(), pawns.rend());
    }
    return;
  }

  // 6.
  if (emergeIndex != -1 && !BlocksFullDelay(busy)) {
    Emerge(true, true);
    return;
  }

  // 7.
  if (emergeStarted && !BlocksFullDelay(busy)) DismissTempUnits();
}

// Units still waiting to drop in were hidden by ResetDropIn, so they are shown before the list
// that would have revealed them is dropped.
void Board::ClearBusy() {
  for (Pawn* unit : dropInUnits) unit->SetInvisible(false);
  dropInUnits.clear();
  populationBuildings.clear();
  emergeMarks.clear();
  effectQueue.clear();
  effectDelays.clear();
  populationTimer.Stop(false);
}

void Board::StartTurnEffects() {
  turnEffectUnits.assign(pawns.rbegin(), pawns.rend());
  turnEffectPhase = 0;
}
