// A unit's pilot at work: kills turned into experience, the pilot's skills and ability in the
// unit's health, move and reactor, the sharing of the reactor's cores, the texts that explain
// health and move, the status entries of the unit panels and the pilot-facing queries.
#include <algorithm>
#include <string>

#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "core/engine_link.h"
#include "progress/achievements.h"
#include "skills/passive_skills.h"
#include "sound/sound.h"
#include "text/text_tables.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

// The width arguments of the fitted names of the unit panels.
constexpr int kNameFont = 10;
constexpr int kNameWidth = 105;

std::string Text(const std::string& key, const std::string& a = "") {
  return GetText(key, a, "", "");
}

}  // namespace

// ---- Experience ---------------------------------------------------------------------------------

void Pawn::GrantKillRewards() {
  // The counts are copied before the loop below resets them. The reverse order would lose the
  // kills, and without the reset the next call would grant the same kills again.
  const std::string suffix = std::to_string(id);
  const int kills = GameEventLog::GetNamedCount("kill_" + suffix);
  const int anyKills = GameEventLog::GetNamedCount("any_kill_" + suffix);
  const int xp = GameEventLog::GetNamedCount("xp_" + suffix);
  for (const char* counter : {"kill_", "any_kill_", "xp_"})
    GameEventLog::ResetNamedCount(counter + suffix);

  // The bonus counts kill_, not any_kill_: 3 experience and 2 such kills give 3 + 2 * 2 = 7. This
  // stands ahead of the early return, so a unit that is no mech but has a pilot still gains
  // experience.
  GainXp(IsAbility("Extra_XP") ? xp + 2 * kills : xp);
  if (anyKills == 0 || !mech) return;
  if (IsAbility("Adrenaline")) ShowAlert("Pilot_AdrenalineName");
  // GetBaseMove adds iKills to the move of a unit with Adrenaline, one tile for each kill, until
  // EndMission sets it back to 0.
  iKills += anyKills;
  if (IsPassiveSkill("Leech_Kill")) {
    // Three kills give 3 health, or 6 with Leech_Kill_A.
    ModifyHealth(IsPassiveSkill("Leech_Kill_A") ? 2 * anyKills : anyKills, true, 0);
    GameEventLog::AddEvent(GameEvent::LeechKill, id);
    buffColor = COLOR_GREEN;
    if (iBonusShift > 0 || bBonusShot) bActive = true;
    deathBlastPending = false;
  }
  if (IsAbility("KO_Boost")) SetBoosted(true);
}

// iKillCount adds up experience, not kills. It grows on each call with a pilot seated, while
// everything after AddXp runs only when that call returns true, which is treated as a level
// gained.
void Pawn::GainXp(int amount) {
  if (!pilot) return;
  iKillCount += amount;
  if (!pilot->AddXp(amount)) return;
  buffColor = COLOR_WHITE;
  ShowAlert("Alert_Level");
  PlaySound("/ui/general/level_up", "", -1);
  GameEventLog::AddEvent(GameEvent::LevelUp, id);
  // The new level may have changed the pilot's health bonus, so the maximum is worked out afresh
  // and compared with the one the health bar still holds.
  const int max = ComputeMaxHealth();
  if (max != state.health.GetMax()) {
    // A new health bonus is healed at once.
    const int gain = max - state.health.GetMax();
    // The maximum moves first so that the gain has room. A unit at 3 of 5 whose maximum becomes 7
    // ends at 5 of 7.
    state.health.SetMax(max);
    state.health.Change(gain);
  }
  // A skill earned in the middle of a mission acts at once if its moment is now: Opener on the
  // first turn, Closer on the last one. Earned on another turn, it gives no boost here.
  const std::string earned = pilot->GetLastSkillId();
  if ((earned == "Opener" && iTurnCount == 1) || (earned == "Closer" && iTurnsRemaining == 1))
    SetBoosted(true);
  // The extra use goes straight to the weapons already carried, and only to those with limited
  // uses.
  if (earned == "Conservative")
    for (const auto& skill : skills)
      if (skill->IsLimited()) skill->AddUses(1);
}

// ---- Bonuses ------------------------------------------------------------------------------------

int Pawn::ComputeMaxHealth() const {
  // This ability overrules every bonus below, so it has to return before they are added.
  // Otherwise, base health 3, a pilot bonus of 1, the powered health boost and Bonus_Health on a
  // mech make 3 + 1 + 2 + 1 = 7.
  if (IsAbility("Pelmar_Skill")) return 1;
  int max = baseHealth + GetPilot()->GetHealthBonus();
  if (healthPower.IsFirstOn()) max += 2;
  if (IsAbility("Drux_Skill")) max += 3;
  if (mech && IsPassiveSkill("Bonus_Health")) max += IsPassiveSkill("Bonus_Health_A") ? 2 : 1;
  // The two effects share a single point: a unit under both still gets 1, not 2.
  if (HasMutationEffect(LEADER_HEALTH) || HasMutationEffect(LEADER_BOSS)) max += 1;
  return max;
}

// Adds up the lasting parts (type, pilot, powered boost) and the passing ones (temp_move, turn,
// kills, damage). The turn bonuses also need a board, because the turn counters mean nothing
// outside a mission.
int Pawn::GetBaseMove() const {
  const bool onBoard = board != nullptr;
  int move = moveSpeed + GetPilot()->GetMoveBonus() + temp_move;
  if (movePower.IsFirstOn()) move += 1;
  // A count of 0 passes as well as 1. Both bonuses may apply together, giving 5 more tiles on the
  // first turn.
  if (iTurnCount <= 1 && onBoard) {
    if (IsAbility("Youth_Move")) move += 3;
    if (IsAbility("Opener")) move += 2;
  }
  if (iTurnsRemaining == 1 && onBoard && IsAbility("Closer")) move += 2;
  if (IsAbility("Adrenaline")) move += iKills;
  if (IsAbility("Pain") && IsDamaged()) move += 2;
  if (timebonus) move += 2;
  if (IsAbility("Arrogant_Boost") && IsDamaged() && onBoard) move -= 1;
  // The penalty above or a negative temp_move can push the sum below zero; a unit with move 0 and
  // the Arrogant_Boost penalty would otherwise report -1.
  return std::max(move, 0);
}

// ---- Reactor ------------------------------------------------------------------------------------

void Pawn::UpdateReactor() {
  // Shares the cores out from nothing each time. Claims are made in a fixed order: every weapon
  // followed by its own upgrades, then move, health and the pilot. A claim that no longer fits
  // loses its power, so when cores run short the later claimants tend to go dark first. Call this
  // after any change to the cores, weapons or pilot.
  reactor.ResetUsed();
  // Has to be set before the first claim, since these cores count towards what the claims can
  // take.
  reactor.iBonusPower = GetPilot()->GetReactorBonus() + (IsAbility("Pelmar_Skill") ? 1 : 0);
  // Index 0 takes no part; the weapons start at 1, as they do in the save record.
  for (std::size_t i = 1; i < skills.size(); ++i) {
    Skill& weapon = *skills[i];
    PowerSlots slots = weapon.GetPowerSlots();
    const bool penalty = weapon.GetClassPenalty() != 0;
    // A class penalty is one more slot at the end of the weapon's list. The stored flag tells
    // whether the list already has it, so a slot is added or dropped only when flag and penalty
    // disagree. The list is edited in a local copy and has to be handed back through
    // SetPowerSlots.
    if (slots.classPenalty && !penalty) {
      if (!slots.slots.empty()) slots.slots.pop_back();
      weapon.SetPowerSlots(slots);
    } else if (!slots.classPenalty && penalty) {
      slots.slots.push_back(PowerSlots::kOn);
      weapon.SetPowerSlots(slots);
    }
    // A weapon that costs nothing is left alone even if its claim fails.
    if (!reactor.TryTakeSlots(weapon.GetPowerSlots()) && weapon.GetPowerCost() != 0)
      weapon.ResetPower();
    // Upgrades claim cores only behind a weapon that works, so an unpowered weapon leaves them for
    // the claimants after it. A failed claim clears that one upgrade and not the other.
    if (weapon.IsUsable())
      for (int u = 0; u < 2; ++u)
        if (!reactor.TryTakeSlots(weapon.GetUpgradeSlots(u))) weapon.ClearUpgradePower(u);
  }
  if (!reactor.TryTakeSlots(movePower)) movePower.Clear();
  if (!reactor.TryTakeSlots(healthPower)) healthPower.Clear();
  const std::shared_ptr<Pilot> seated = GetPilot();
  if (!reactor.TryTakeSlots(seated->GetPower())) seated->TakePower();
}

void Pawn::PowerAllWeapons(bool add) {
  for (const auto& skill : skills) {
    if (skill->IsUsable()) continue;
    const int cost = skill->GetPowerCost();
    // With `add`, the reactor grows one core at a time until this weapon fits: cost 3 with 1 core
    // free adds 2. Without it, the weapon has to make do with the cores already there.
    if (add)
      while (reactor.GetFree() < cost) reactor.AddUndoAmount(1);
    reactor.CommitUndo();
    skill->SetPowerSlots(reactor.TakeSlots(cost));
  }
}

// Makes temporary power permanent, the reactor first and then each consumer. The closing
// UpdateReactor shares the cores again on the committed state.
void Pawn::CommitPower() {
  reactor.CommitUndo();
  for (std::size_t i = 1; i < skills.size(); ++i) {
    skills[i]->CommitTemporaryPower();
    // Counted once for a weapon with powered upgrades, however many of them it has.
    if (skills[i]->IsUpgradePowered(-1)) AddAchievementProgress("Global_Challenge_Mods", 1, 0);
  }
  movePower.CommitTemporary();
  healthPower.CommitTemporary();
  GetPilot()->CommitPower();
  UpdateReactor();
}

int Pawn::AdjustReactor(int count) {
  // Fewer cores may no longer cover every consumer, so the sharing is redone before the count
  // taken is returned.
  const int taken = reactor.TakeUndo(count);
  UpdateReactor();
  return taken;
}

// Pilot and weapons are searched with the same id. Only the first matching weapon goes; a second
// copy stays. The final UpdateReactor lets the others claim the freed cores.
void Pawn::RemoveEquipmentById(const std::string& equipmentId) {
  if (pilot && pilot->GetId() == equipmentId) SetPilot(nullptr);
  const auto it = std::find_if(skills.begin(), skills.end(),
                               [&](const auto& s) { return s->GetId() == equipmentId; });
  if (it != skills.end()) skills.erase(it);
  UpdateReactor();
}

// Compares the pilot and weapon objects themselves rather than their ids, so another item with the
// same id is not removed in its place.
void Pawn::RemoveEquipment(const InventoryEntry& entry) {
  if (entry.GetPilot() && pilot == entry.GetPilot()) SetPilot(nullptr);
  if (entry.GetWeapon()) RemoveSkill(entry.GetWeapon().get());
  UpdateReactor();
}

std::vector<std::string> Pawn::GetEquipmentIds() const {
  std::vector<std::string> ids = GetNonMoveSkillIds();
  if (pilot) ids.push_back(pilot->GetId());
  return ids;
}

// ---- Texts --------------------------------------------------------------------------------------

std::string Pawn::GetMoveTooltip() const {
  // Lists only the lasting parts of the move, not those from turns, kills or damage, so the lines
  // need not add up to GetBaseMove. The "1" repeats the powered boost there; change both together.
  std::string text = Text("Stats_Base_Move", std::to_string(moveSpeed));
  const int bonus = GetPilot()->GetMoveBonus();
  if (bonus != 0) text += " \n" + Text("Stats_Pilot_Bonus", std::to_string(bonus));
  if (movePower.IsFirstOn()) text += " \n" + Text("Stats_Move_Upgrade", "1");
  return text;
}

std::string Pawn::GetHealthTooltip() const {
  std::string text = Text("Stats_Base_Health", std::to_string(baseHealth));
  const int bonus = GetPilot()->GetHealthBonus();
  if (bonus != 0) text += " \n" + Text("Stats_Pilot_Bonus", std::to_string(bonus));
  if (IsPassiveSkill("Allies_Health")) text += " \n" + Text("Stats_Team_Bonus", "1");
  // The figures here and for Bonus_Health are typed in again from ComputeMaxHealth and have to
  // follow any change made there.
  if (healthPower.IsFirstOn()) text += " \n" + Text("Stats_Health_Upgrade", "2");
  if (mech && IsPassiveSkill("Bonus_Health"))
    text += " \n" + Text("Stats_Networked_Defense", IsPassiveSkill("Bonus_Health_A") ? "2" : "1");
  if (IsAbility("Pelmar_Skill")) text += "\n" + Text("Stats_Pelmar_Skill");
  return text;
}

ImageData* Pawn::GetPilotPortrait() const {
  // The result may be null, so callers have to check it before drawing.
  const std::shared_ptr<Pilot> inEffect = GetPilot();
  return inEffect ? inEffect->portrait : nullptr;
}

std::string Pawn::GetPilotName(int mode) const {
  if (!pilot) return mech ? Text("Pilot_Artificial_Name") : GetTypeName();
  if (mode == 0) return pilot->GetDisplayName();
  // Joins two fitted forms as form 3, a comma, then form 2; when both are equal the name appears
  // once.
  if (mode == 4) {
    const std::string a = pilot->GetFittedName(2, kNameFont, kNameWidth);
    const std::string b = pilot->GetFittedName(3, kNameFont, kNameWidth);
    return a == b ? b : b + ", " + a;
  }
  return pilot->GetFittedName(mode, kNameFont, kNameWidth);
}

std::string Pawn::GetTypeName() const {
  // The type's own name is tried as a text key first, and its "Name" field serves when there is no
  // such text.
  const std::string& type = typeHandle.GetName();
  if (IsText(type)) return Text(type);
  return Text(typeHandle.GetString("Name"));
}

std::string Pawn::GetClassName() const { return Text("Skill_Class" + className); }

int Pawn::GetPilotLanguage() const { return pilot ? GetLanguageIndex(pilot->GetLanguage()) : 0; }

std::string Pawn::GetPersonality() const { return GetPilot()->GetPersonality(); }

// ---- Status entries -----------------------------------------------------------------------------

std::vector<std::string> Pawn::GetStatusEntries() const {
  // Entries appear in the order they are added. Keys put in `removed` are struck out at the very
  // end, so a later check can suppress an entry added earlier.
  std::vector<std::string> list;
  std::vector<std::string> removed;
  const bool onBoard = board != nullptr;
  const bool alive = !IsDead();
  const bool full = !IsDamaged();
  auto add = [&](bool condition, const char* key) {
    if (condition) list.emplace_back(key);
  };

  if (IsBoosted() && IsAbility("Arrogant_Boost") && full)
    list.emplace_back("boosted_ari");
  else
    add(IsBoosted() && iMutation != LEADER_BOOSTED, "boosted");
  // The turn and damage tests match those in GetBaseMove, so these entries show while the move
  // bonus or penalty holds.
  add(iTurnCount <= 1 && IsAbility("Opener") && onBoard, "Pilot_Opener");
  add(IsTempUnit(), "tempunit");
  add(iTurnsRemaining == 1 && IsAbility("Closer") && onBoard, "Pilot_Closer");
  add(IsAbility("Thick"), "Pilot_Thick");
  add(IsAbility("Adrenaline") && iKills > 0, "Pilot_Adrenaline");
  add(IsAbility("Pain") && !full, "Pilot_Pain");
  add(IsAbility("Regen"), "Pilot_Regen");
  add(HasTurnShield(), "turnshield");
  add(IsAbility("Conservative"), "Pilot_Conservative");
  add(IsAbility("Arrogant_Boost") && !full && onBoard, "movedown");
  add(state.bInjured, "injured");
  add(!bPowered, "poweroff");
  add(IsBurrower(), "burrow");
  add(state.bFrozen, "frozen");
  add(typeHandle.GetBool("SelfHeal"), "shield_heal");
  add(grappled && alive, "grapple");
  add(IsFireImmune() && !IsAbility("Thick"), "fire_immune");
  add(typeHandle.GetBool("IgnoreSmoke") || IsAbility("Disable_Immunity"), "smoke_immune");
  // A mutation buff of the same name is added further down; the test keeps it from being listed
  // twice.
  add(state.bInfected && GetMutationBuffName() != "infected", "infected");
  add(massive && (alive || IsCorpse()), "massive");
  add(IsFlying(), "flying");
  for (int mutation : GetMutations())
    if (IsMutationTarget(mutation)) list.push_back(GetMutationName(mutation));
  // Lava wins over acid, and acid over plain water.
  if (IsSubmerged()) list.emplace_back(IsInLava() ? "lava" : state.bAcid ? "acid_water" : "water");
  if (IsSmokeBlocked())
    list.emplace_back(IsPassiveSkill("Electric_Smoke") ? "electric_smoke" : "smoke");
  const std::string buff = GetMutationBuffName();
  if (!buff.empty()) list.push_back(buff);
  // Armour of the unit's own replaces the leader's entry, and acid turns it into the degraded one.
  if (typeHandle.GetBool("Armor") || GetPilot()->HasAbility("Armored")) {
    list.emplace_back(state.bAcid ? "armor_degraded" : "armor");
    removed.emplace_back("armor_leader");
  }
  if (iMutation == LEADER_ARMOR && state.bAcid) {
    list.emplace_back("armor_degraded");
    removed.emplace_back("armor_leader");
    removed.emplace_back("armor");
  }
  if (typeHandle.GetBool("Explodes")) {
    list.emplace_back("explode");
    removed.emplace_back("explode_leader");
  }
  add(state.bOnFire && !HasMutationEffect(LEADER_FIRE), "fire");
  add(onBoard && board->IsSpawning(location), "spawnblock");
  add(state.bAcid, "acid");
  if (IsShield()) list.emplace_back(IsAbility("Pelmar_Skill") ? "pelmar_shield" : "shield");
  add(!pushable, "guard");
  add(GetTier() == 1 && IsColorblind(), "purple");
  add(GetTier() == 2, "boss");
  // The tile's own status entries: what the unit stands in.
  if (onBoard && board->IsValid(location)) {
    for (int i = 0; i < 2; ++i) {
      std::string key = board->GetSpace(location).GetStateKey(i);
      if (!key.empty()) list.push_back(std::move(key));
    }
  }

  // Has to stay after the last addition, or keys added later would escape the filter.
  std::erase_if(list, [&](const std::string& key) {
    return std::find(removed.begin(), removed.end(), key) != removed.end();
  });
  return list;
}

// ---- Status queries -----------------------------------------------------------------------------

bool Pawn::IsInLava() const {
  // A busy unit does not count as in lava, even if its location is a lava tile.
  return board && !IsBusy() && board->IsTerrain(location, TERRAIN_LAVA) && !IsFlying();
}

// The two exceptions are the same ones that give the smoke_immune entry.
bool Pawn::IsSmokeBlocked() const {
  return board && board->IsSmoke(location) && !typeHandle.GetBool("IgnoreSmoke") &&
         !IsAbility("Disable_Immunity");
}
