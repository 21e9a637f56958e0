// A unit's turn: its start, the turn effects the board applies to it, the rules after a move
// or an action (pilot abilities granting a second move or shot), and the undo of a move.
#include <algorithm>
#include <climits>

#include "app/game_event_log.h"
#include "board/board.h"
#include "board/campaign_link.h"
#include "board/tip_link.h"
#include "board/voice_link.h"
#include "core/constants.h"
#include "core/engine_link.h"
#include "core/geometry.h"
#include "progress/achievements.h"
#include "script/lua_env.h"
#include "skills/passive_skills.h"
#include "sound/sound.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

// FireWeapon compares the armed slot with this to tell a move from an action.
constexpr int kMoveSkill = 0;
constexpr GL_Color kShiftyGreen(50.0f, 255.0f, 50.0f, 1.0f);
constexpr GL_Color kBoostMagenta(255.0f, 0.0f, 255.0f, 1.0f);
// Quest counter of the damage the mechs took.
constexpr int kQuestMechDamage = 1;

void Play(const std::string& event) { PlaySound(event, "", -1); }

}  // namespace

// ---- Turn start and turn flags ------------------------------------------------------------------

void Pawn::StartTurn(int turnsRemaining) {
  // Makes the turn shield available again until ClearTurnBonuses withdraws it.
  turnShieldReady = true;
  bStopped = false;
  // Raised before the Opener test, which expects 1 on the first turn.
  ++iTurnCount;
  iTurnsRemaining = turnsRemaining;
  if (IsAbility("Closer") && iTurnsRemaining == 1) {
    SetBoosted(true);
    if (board) board->AddAlert(location, "Pilot_CloserName");
  }
  if (IsAbility("Opener") && iTurnCount == 1) {
    SetBoosted(true);
    if (board) board->AddAlert(location, "Pilot_OpenerName");
  }
  // Both are once-a-turn marks: SetSelected uses the first for the youthful buff, SetGrappled the
  // second for the webbed voice line.
  selectionBonusShown = webbedVoiceDone = false;
  bMoved = false;
  // temp_move is not cleared with these bonuses, because a neighbour whose turn started earlier
  // may already have granted it. ClearTurnBonuses resets it.
  iBonusShift = 0;
  timebonus = false;
  bBonusShot = false;
  if (IsAbility("Pelmar_Skill")) SetShield(true);
  state.bGuard = false;
  not_attacking = false;
  if (!board || !(mech || iTeamId == TEAM_MECH)) return;
  if (!IsPassiveSkill("Kickoff_Booster")) return;
  const int bonus = IsPassiveSkill("Kickoff_Booster_A") ? 2 : 1;
  // The bonus goes to the mechs on the four adjacent tiles, not to this unit. Two mechs side by
  // side therefore each receive it from the other's StartTurn.
  for (int d = DIR_UP; d <= DIR_LEFT; ++d) {
    const Point p = location + DIR_VECTORS[d];
    if (!board->IsPawnTeam(p, TEAM_MECH)) continue;
    if (Pawn* neighbour = board->GetPawn(p)) neighbour->AddMoveBonus(bonus);
  }
}

void Pawn::AddMoveBonus(int value) {
  // Assigned, not summed: two neighbours that each give 1 leave a bonus of 1.
  temp_move = value;
  ShowBuff("kickoff", true, COLOR_NONE);
}

void Pawn::SetActive(bool on) {
  // An unpowered unit keeps its current flag, whichever value is asked for.
  if (on == bActive || !bPowered) return;
  // A unit that is no mech, has a single skill and cannot move stays inactive even when asked to
  // become active.
  if (!mech && skills.size() == 1 && GetMoveSpeed() == 0)
    bActive = false;
  else
    bActive = on;
}

// Stricter than bActive alone: a dead, unpowered or skill-less unit is not active even with the
// flag set.
bool Pawn::IsActive() const { return bActive && !IsDead() && !skills.empty() && bPowered; }

void Pawn::ClearTurnBonuses() {
  bActive = false;
  turnShieldReady = false;
  iBonusShift = 0;
  bBonusShot = false;
  temp_move = 0;
}

void Pawn::SetBoosted(bool on) {
  // Looks at all boost sources, not just the flag. A unit already boosted by its leader gets the
  // flag without icon, sound or achievement progress.
  const bool was = IsBoosted();
  if (on && !was) {
    ShowBuff("boosted", true, kBoostMagenta);
    boostTracker.Start(0.0f);
    Play("/ui/battle/boost_obtained");
    boostEmitter.Start();
    AddAchievementProgress("Squad_Heat_1", 1);
  } else if (!on && was) {
    Play("/ui/battle/boost_consumed");
  }
  state.bBoosted = on;
}

void Pawn::SetGrappled(bool on) {
  const bool wasHeld = grappled;
  grappled = on;
  // The voice line needs a fresh hold on a player's mech and plays at most once until StartTurn
  // clears the mark. The grappled flag itself is already updated by then.
  if (!on || wasHeld || iTeamId != TEAM_PLAYER || !mech || IsTechnoXeno() || webbedVoiceDone)
    return;
  webbedVoiceDone = true;
  EngineLink<VoiceLink>::Get().TriggerVoiceEvent(
      IsAbility("Disable_Immunity") ? "Mech_WebBlocked" : "Mech_Webbed", id, -1, -1);
}

void Pawn::ShowAlert(const std::string& text) { alert.SetAlert(text, Point(5, 0), false); }

bool Pawn::IsInSmoke() const { return board && board->IsSmoke(location) && !IsBusy(); }

// A pending bonus move leaves the unit active but bars its weapons. A mech passes even without a
// usable skill, provided the other conditions hold.
bool Pawn::CanUseWeapons() const {
  return IsActive() && !IsSmokeBlocked() && !IsSubmerged() && iBonusShift <= 0 &&
         (HasUsableSkill() || mech);
}

// ---- Turn effects -------------------------------------------------------------------------------

bool Pawn::ApplyTurnEffects(int kind) {
  // Each call applies one kind of effect and returns true if it took hold; with no board nothing
  // happens.
  if (!board) return false;
  // Tests for death when called, so it must follow the damage: an enemy killed by the effect makes
  // no hurt sound.
  const auto hurtSound = [this] {
    if (iTeamId == TEAM_ENEMY && !IsDead()) Play(soundLocation + "hurt");
  };
  bool result = false;
  // Comes before the general test for death, which would turn corpses away. A unit revived here
  // goes on with 1 health restored and matches no case in the switch.
  if (kind == 0 && HasMutationEffect(LEADER_NECRO) && IsCorpse() && IsDead()) {
    Play("/ui/battle/psion_regeneration");
    ModifyHealth(1, true, 0);
    ShowAlert("Alert_Regen");
    result = true;
  }
  if (IsDead()) return false;
  switch (kind) {
    case 1:
      if (!state.bOnFire) break;
      result = true;
      // Under the fire leader the burning unit loses no health, yet the effect still counts as
      // applied.
      if (HasMutationEffect(LEADER_FIRE)) {
        ShowAlert("Alert_FirePsion");
        state.health.FlashChange();
        break;
      }
      // Pain_Immunity turns the burn into a gain of 1 health.
      ModifyHealth(IsAbility("Pain_Immunity") ? 1 : -1, true, 0);
      board->AddAlert(location, "Alert_Fire");
      Play("/props/fire_damage");
      hurtSound();
      break;
    case 2: {
      if (!IsInSmoke() || iTeamId != TEAM_ENEMY || !IsPassiveSkill("Electric_Smoke")) break;
      result = true;
      const int d = IsPassiveSkill("Electric_Smoke_A") ? 2 : 1;
      // Read before the damage so that credit stops at the health there was: 2 damage to a unit
      // with 1 health counts as 1.
      const int before = GetHealth();
      // A shielded or frozen unit goes through ApplyDamageAmount; otherwise health is changed
      // directly.
      if (IsShield() || IsFrozen())
        ApplyDamageAmount(d, 0);
      else
        ModifyHealth(-d, true, 0);
      board->AddAlert(location, "Alert_Elec");
      Play("/props/electric_smoke_damage");
      AddAchievementProgress("Rust_A_2", std::min(d, before));
      hurtSound();
      break;
    }
    case 3:
      if (!HasMutationEffect(LEADER_TENTACLE)) break;
      result = true;
      // Unlike the smoke case, armor also sends the hit through ApplyDamageAmount.
      if (IsShield() || IsFrozen() || IsArmored())
        ApplyDamageAmount(1, 0);
      else
        ModifyHealth(-1, true, 0);
      Play("/ui/battle/psion_attack");
      board->AddAlert(location, "Alert_Tentacle");
      board->GetSpace(location).AddAnimation("PsionAttack_Back", 0);
      board->GetSpace(location).AddAnimation("PsionAttack_Front", 0);
      damageTracker.Start(0.0f);
      tentacleFlash = !IsArmored();
      break;
    case 4:
      // At full health nothing is healed and the result stays false, so no sound or alert is
      // given.
      if (!(HasMutationEffect(LEADER_REGEN) || HasMutationEffect(LEADER_BOSS)) ||
          state.health.IsFull())
        break;
      result = true;
      Play("/ui/battle/psion_regeneration");
      ModifyHealth(1, true, 0);
      ShowAlert("Alert_Regen");
      break;
    case 5:
      if (!IsAbility("Regen") || state.health.IsFull()) break;
      result = true;
      if (mech) AddAchievementProgress("Squad_Mist_1", 1);
      ModifyHealth(1, true, 0);
      Play("/ui/battle/psion_regeneration");
      ShowAlert("Pilot_RegenName");
      break;
    default:
      break;
  }
  // Units already dead have returned above, so this marks a death caused by the effect just
  // applied.
  if (IsDead()) killed = true;
  return result;
}

// ---- Firing rules -------------------------------------------------------------------------------

int Pawn::FireWeapon(Point target, int weapon) {
  // A frozen unit may do nothing but repair; other skills return 0 before anything is armed or
  // used. A weapon of -1 stands for the skill already armed.
  if (IsFrozen()) {
    const int armed = weapon != -1 ? weapon : GetArmedSkill();
    if (armed != kRepairSkill) return 0;
  }
  if (weapon != -1) ArmSkill(weapon);
  const int armed = GetArmedSkill();
  const int result = UseSkill(target, -1);
  // A result other than 1 is passed on with the skill still armed and the move and action flags
  // unchanged here.
  if (result != 1) return result;
  bool action = armed != kMoveSkill;
  if (!action) {
    // The first move leaves the action open, while a bonus move uses up the shift and ends the
    // turn. Using the move skill again with no bonus left counts as an action.
    if (!bMoved || iBonusShift > 0) {
      bMoved = true;
      if (iBonusShift > 0) {
        iBonusShift = 0;
        bActive = false;
      }
      // After moving, a unit outside the player's team that has no weapon to use is finished; a
      // player's unit stays active.
      if (!CanUseWeapons() && iTeamId != TEAM_PLAYER) bActive = false;
    } else {
      action = true;
    }
  }
  if (action) {
    SetBoosted(false);
    // Must come before the abilities below, because SetBonusShift and GrantDoubleShot switch the
    // unit on again.
    bActive = false;
    bBonusShot = false;
    if (IsAbility("Shifty")) {
      SetBonusShift(1);
      // Set after SetBonusShift, whose ShowBuff call has just written the default color.
      buffColor = kShiftyGreen;
    } else if (IsAbility("Double_Shot") && !bMoved) {
      GrantDoubleShot();
    } else if (IsAbility("Post_Move")) {
      SetBonusShift(GetBaseMove());
    }
  }
  DisarmSkill();
  return 1;
}

void Pawn::SetBonusShift(int value) {
  // While this is above zero CanUseWeapons refuses, so the reactivated unit can move but not
  // attack. A value of 1 shows the shifty icon, 3 the postmove one.
  iBonusShift = value;
  ShowBuff(value == 1 ? "shifty" : "postmove", true, COLOR_NONE);
  bActive = true;
}

void Pawn::GrantDoubleShot() {
  bMoved = true;
  bActive = true;
  bBonusShot = true;
  ShowBuff("doubleshot", true, COLOR_NONE);
}

// ---- Undo of a move -----------------------------------------------------------------------------

void Pawn::SaveUndoState(Point target) {
  undo_ready = true;
  // Has to run before the unit moves, since the current location becomes the place to return to.
  undo_point = location;
  undo_state = state;
  // The bonus shift lives outside PawnState, so it travels in iStateBonus and UndoMove copies it
  // back.
  undo_state.iStateBonus = iBonusShift;
  if (board) board->SaveUndoWithTeleport(target);
}

void Pawn::ClearUndo() {
  undo_ready = false;
  undo_point = location;
}

void Pawn::UndoMove() {
  // These three are taken before the state is replaced, so the counters at the end can be
  // corrected for what the undo changed.
  const bool wasFull = state.health.IsFull();
  const bool wasBoosted = state.bBoosted;
  const bool wasDead = IsDead();
  if (wasDead)
    bActive = true;
  else if (!bActive)
    SetBonusShift(IsAbility("Shifty") ? 1 : GetBaseMove());
  // Negative when health was lost since the save: 3 then and 1 now gives -2, which takes 2 back
  // out of the mission damage. A gain gives a positive delta, whose achievement credit is
  // withdrawn below.
  const int delta = GetHealth() - undo_state.health.GetValue();
  iMissionDamage += delta;
  EngineLink<CampaignLink>::Get().AddQuestProgress(kQuestMechDamage, delta);
  if (delta > 0) {
    AddAchievementProgress("Squad_Mist_1", -delta);
    AddAchievementProgress("Detritus_B_1", -delta);
  }
  // The health difference above needs the old state, so the restore waits until it has been worked
  // out.
  state = undo_state;
  const Point left = location;
  MoveToSpace(undo_point, true);
  if (board) board->RestoreTeleportUndo(left, undo_point);
  bMoved = false;
  undo_ready = false;
  iBonusShift = undo_state.iStateBonus;
  // Each correction needs a real change: a unit already at full health before the undo takes
  // nothing off this count.
  if (state.health.IsFull() && !wasFull) AddTrackerCount("Global_Island_Mechs", -1);
  if (wasBoosted && !IsBoosted()) AddAchievementProgress("Squad_Heat_1", -1);
  if (wasDead && !IsDead()) AddAchievementProgress("Squad_Bomber_2", -1);
}

// Besides a saved move it asks for a valid tile to return to, which rules out the (-1, -1) that
// Reset stores.
bool Pawn::IsUndoPossible() const {
  return undo_ready && board && board->IsValid(undo_point) && iTeamId == TEAM_PLAYER && !bNeutral;
}

// ---- End of a mission ---------------------------------------------------------------------------

void Pawn::Reset() {
  SkillManager::Reset();
  iKills = 0;
  buffTracker.Stop(false);
  damageTracker.Stop(false);
  ClearQueued();
  GameEventLog::ResetNamedCount("xp_" + std::to_string(id));
  state.health.SetMax(ComputeMaxHealth());
  animations[kAnimDeath].Start(true);
  if (mech) {
    // Clears the mech's flags first; the shield granted near the end would be lost if this came
    // later.
    state.Clear();
    // Rebuilds the bar from its value and maximum alone, so the mech keeps its current health.
    state.health = ValueBar(state.health.GetValue(), state.health.GetMax());
    if (std::shared_ptr<Pilot> seated = GetPilot()) seated->SetPortraitState(0);
    iTurnCount = 0;
    deathState = 5;
    iMissionDamage = 0;
  }
  if (!sCustomAnim.empty()) {
    sCustomAnim.clear();
    SetImage(typeHandle.GetString("Image"), typeHandle.GetInt("ImageOffset"));
  }
  iMutation = LEADER_NONE;
  iKillCount = 0;
  bMoved = false;
  SetSelected(false);
  ResetUses();
  undo_point = Point(-1, -1);
  undo_ready = false;
  // By now a mech has a turn count of zero, so the shield appears without the voice line.
  if (IsAbility("Self_Shield") || IsAbility("Pelmar_Skill")) SetShield(true);
  deathTracker.Stop(false);
  timeTravelDone = false;
}

void Pawn::SetSelected(bool on) {
  // Read before the base class changes the selection; otherwise a repeated selection would look
  // like a new one and show the webbed tip again.
  const bool wasSelected = IsSelected();
  SkillManager::SetSelected(on);
  if (!on) return;
  // The scripts are given the pawn even if it is inactive; the tip and buff below need an active
  // one.
  EngineLink<ActiveLuaLinks>::Get().SetPawn(gActiveLua, this);
  if (!IsActive()) return;
  if (iTeamId == TEAM_PLAYER && !wasSelected && !bNeutral && grappled && !IsDead())
    EngineLink<TipLink>::Get().ShowTutorialTip("Tutorial_Webbed", location, false);
  if (selectionBonusShown) return;
  if (iTurnCount == 1 && IsAbility("Youth_Move")) ShowBuff("youthful", true, COLOR_NONE);
  // Set whether or not a buff was shown, so later selections stop at the test above until
  // StartTurn clears it.
  selectionBonusShown = true;
}
