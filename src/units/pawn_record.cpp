// The unit record and the state record of the save files.
#include <algorithm>
#include <cstdio>

#include "app/languages.h"
#include "board/board.h"
#include "core/lua_table_writer.h"
#include "script/lua_table.h"
#include "units/pawn.h"
#include "units/pawn_state.h"
#include "units/pilot.h"

namespace {

// A pilot made from the record's "id", then filled from the rest of it.
std::shared_ptr<Pilot> LoadPilotRecord(const LuaTable& t) {
  // A record without an id still yields a pilot, of the default kind.
  auto pilot = std::make_shared<Pilot>(t.GetString("id", std::string("Pilot_Soldier")));
  pilot->Load(t);
  return pilot;
}

// All keys grow from the prefix: "primary" holds the id, "primary_power" the slots, "primary_mod1"
// and "primary_mod2" the upgrades. Power is written for mechs only, the uses for every unit.
void SaveWeapon(LuaTableWriter& w, const std::string& prefix, const Skill& skill, bool mech) {
  w.WriteString(prefix, skill.GetId());
  if (mech) {
    const PowerSlots power = skill.GetPowerSlots();
    w.WriteIntList(prefix + "_power", power.slots);
    w.WriteBool(prefix + "_power_class", power.classPenalty);
    w.WriteIntList(prefix + "_mod1", skill.GetUpgradeSlots(0).slots);
    w.WriteIntList(prefix + "_mod2", skill.GetUpgradeSlots(1).slots);
    w.WriteBool(prefix + "_damaged", skill.IsUpgradeDamaged(-1));
    w.WriteBool(prefix + "_starting", skill.IsStarting());
  }
  w.WriteInt(prefix + "_uses", skill.GetUses());
}

// Fills a weapon that already exists, so AddWeapon has to run first. A missing "_uses" sets the
// uses to 0 instead of keeping the weapon's own number.
void LoadWeapon(const LuaTable& t, const std::string& prefix, Skill& skill, bool mech) {
  if (mech) {
    PowerSlots power(t.GetIntList(prefix + "_power"));
    // The saved slots already include the one for the class penalty. Without the flag,
    // UpdateReactor would take the penalty for a new one and append another slot.
    power.classPenalty = t.GetBool(prefix + "_power_class", false);
    skill.SetPowerSlots(power);
    skill.SetUpgradePower(0, PowerSlots(t.GetIntList(prefix + "_mod1")));
    // "_damaged" is not read: the weapon's own upgrade limit holds.
    skill.SetUpgradePower(1, PowerSlots(t.GetIntList(prefix + "_mod2")));
  }
  skill.SetUses(t.GetInt(prefix + "_uses", 0));
  skill.SetStarting(t.GetBool(prefix + "_starting", false));
}

}  // namespace

// Flags are written only when set, because Load reads a missing one as false or 0. Without
// `withFlags` just the two health numbers are kept, so such a record loads with every flag
// cleared.
void PawnState::Save(LuaTableWriter& w, bool withFlags) const {
  if (withFlags) {
    if (bGuard) w.WriteBool("bGuard", true);
    if (bForceField) w.WriteBool("bForceField", true);
    if (bFrozen) w.WriteBool("bFrozen", true);
    if (bOnFire) w.WriteBool("bOnFire", true);
    if (bAcid) w.WriteBool("bAcid", true);
    if (bInfected) w.WriteBool("bInfected", true);
    if (bInjured) w.WriteBool("bInjured", true);
    if (bBoosted) w.WriteBool("bBoosted", true);
    if (iStateBonus > 0) w.WriteInt("iStateBonus", iStateBonus);
  }
  w.WriteInt("health", health.GetValue());
  w.WriteInt("max_health", health.GetMax());
}

void PawnState::Load(const LuaTable& t) {
  bFrozen = t.GetBool("bFrozen", false);
  bAcid = t.GetBool("bAcid", false);
  bGuard = t.GetBool("bGuard", false);
  bForceField = t.GetBool("bForceField", false);
  bOnFire = t.GetBool("bOnFire", false);
  iStateBonus = t.GetInt("iStateBonus", 0);
  // The maximum goes in before the value, so that the value is held against the saved limit. With
  // a bar built for 3, a saved 5 of 7 would otherwise be cut to 3.
  health.SetMax(t.GetInt("max_health", health.GetMax()));
  // Clamped into 0..maximum: a negative value would leave the bar below empty (the bar itself
  // stores what it is given).
  health.SetValue(std::max(0, t.GetInt("health", health.GetValue())));
  bInjured = t.GetBool("bInjured", false);
  bBoosted = t.GetBool("bBoosted", false);
  bInfected = t.GetBool("bInfected", false);
}

// Writes three layers: what every unit keeps, the reactor and power of a mech, and the mission
// state of a unit on a board. Load has a default for what is left out, so a key skipped here must
// be skipped only when its value equals that default or no longer matters.
void Pawn::Save(LuaTableWriter& w) const {
  // Load does not read this key: the unit has to be made with the right type before Load is called
  // on it.
  w.WriteString("type", GetType());
  w.WriteString("name", name);
  w.WriteInt("id", id);
  w.WriteBool("mech", mech);
  w.WriteInt("offset", offset);
  if (not_attacking) w.WriteBool("not_attacking", true);
  if (owner != -1) w.WriteInt("owner", owner);
  // Without the key, Load keeps the seed the unit already has.
  if (typeHandle.GetBool("IsDeathEffect")) w.WriteInt("death_seed", death_seed);
  if (mech) {
    w.NewLine();
    w.OpenTable("reactor");
    reactor.Save(w);
    w.CloseTable();
    w.WriteIntList("movePower", movePower.slots);
    w.WriteIntList("healthPower", healthPower.slots);
  }

  const auto weapons = GetSkills(false);
  // Index 0 is passed over; the primary weapon sits at 1 and the secondary at 2, hence the sizes 2
  // and 3.
  if (weapons.size() >= 2) SaveWeapon(w, "primary", *weapons[1], mech);
  if (weapons.size() >= 3) SaveWeapon(w, "secondary", *weapons[2], mech);
  if (pilot) {
    w.OpenTable("pilot");
    pilot->Save(w);
    w.CloseTable();
  }
  w.WriteInt("iTeamId", iTeamId);
  w.WriteBool("timebonus", timebonus);
  w.WriteInt("iFaction", iFaction);
  w.WriteInt("iKills", iKills);
  w.WriteBool("is_corpse", IsCorpse());
  // Off the board the flags are dropped and only health and its maximum are saved.
  state.Save(w, board != nullptr);

  if (board) {
    w.OpenTable("undo_state");
    // Always saved with its flags, since undoing a move has to bring them back too.
    undo_state.Save(w, true);
    w.CloseTable();
    w.WriteBool("undo_ready", undo_ready);
    w.WritePoint("undo_point", undo_point);
    w.WriteInt("iMissionDamage", iMissionDamage);
    w.WritePoint("location", location);
    w.WritePoint("last_location", last_location);
    if (temp_move != 0) w.WriteInt("temp_move", temp_move);
    if (bActive) w.WriteBool("bActive", true);
    if (bStopped) w.WriteBool("bStopped", true);
    if (bMinor) w.WriteBool("bMinor", true);
    w.WriteInt("iCurrentWeapon", iCurrentWeapon);
    w.WriteInt("iTurnCount", iTurnCount);
    w.WriteInt("iTurnsRemaining", iTurnsRemaining);
    if (!bPowered) w.WriteBool("bPowered", false);
    if (bMoved) w.WriteBool("bMoved", true);
    if (bMissionCritical) w.WriteBool("bMissionCritical", true);
    // The undo point and its flag are stored a second time under these names. Load reads this pair
    // last, so it decides the result.
    w.WritePoint("undoPosition", undo_point);
    w.WriteBool("undoReady", undo_ready);
    w.WriteInt("iKillCount", iKillCount);
    if (iBonusShift > 0) w.WriteInt("iBonusShift", iBonusShift);
    if (bBonusShot) w.WriteBool("bBonusShot", true);
    if (!sCustomAnim.empty()) w.WriteString("sCustomAnim", sCustomAnim);
    // Saved only when it differs from the type's value, which is also the default in Load. A unit
    // that follows its type therefore picks up a later change of the type.
    if (bNeutral != typeHandle.GetBool("Neutral")) w.WriteBool("bNeutral", bNeutral);
    if (iMutation != 0) w.WriteInt("iMutation", iMutation);
  }
  SkillManager::Save(w);
}

// The order matters: pilot and weapons are put in place first, then the state and counters, and
// the reactor is shared out once all its consumers are known.
void Pawn::Load(const LuaTable& t) {
  SetId(t.GetInt("id", -1));
  name = t.GetString("name", std::string("Combat Mech"));
  mech = t.GetBool("mech", false);
  not_attacking = t.GetBool("not_attacking", false);
  owner = t.GetInt("owner", -1);
  // Read before the state below changes the health: the fallback asks about the unit as it was
  // before loading, and the last line compares it with the loaded one.
  const bool wasCorpse = t.GetBool("is_corpse", IsCorpse());
  death_seed = t.GetInt("death_seed", death_seed);
  SetImageOffset(t.GetInt("offset", offset));
  if (mech) {
    if (t.Exists("reactor")) reactor.Load(t.GetTable("reactor"));
    // The slot states only: the class flag stays as it was.
    movePower.slots = t.GetIntList("movePower");
    healthPower.slots = t.GetIntList("healthPower");
  }

  if (t.Exists("pilot")) SetPilot(LoadPilotRecord(t.GetTable("pilot")));

  const std::string primary = t.GetString("primary", std::string());
  const std::string secondary = t.GetString("secondary", std::string());
  // The weapons are added in the order in which they are looked up by position below.
  if (!primary.empty()) AddWeapon(primary);
  if (!secondary.empty()) AddWeapon(secondary);
  const auto weapons = GetSkills(false);
  if (weapons.size() >= 3) LoadWeapon(t, "secondary", *weapons[2], mech);
  if (weapons.size() >= 2) LoadWeapon(t, "primary", *weapons[1], mech);

  iTeamId = t.GetInt("iTeamId", 2);
  iFaction = t.GetInt("iFaction", 0);
  iKills = t.GetInt("iKills", 0);
  // Comes after the pilot and weapons, so the saved health has the last word over anything that
  // fitting them did to it.
  state.Load(t);

  if (t.Exists("undo_state")) {
    undo_state.Load(t.GetTable("undo_state"));
    undo_ready = t.GetBool("undo_ready", false);
    undo_point = t.GetPoint("undo_point", Point(-1, -1));
  }
  iCurrentWeapon = t.GetInt("iCurrentWeapon", iCurrentWeapon);
  iTurnCount = t.GetInt("iTurnCount", 0);
  iTurnsRemaining = t.GetInt("iTurnsRemaining", 0);
  iKillCount = t.GetInt("iKillCount", 0);
  bActive = t.GetBool("bActive", false);
  bStopped = t.GetBool("bStopped", false);
  bMinor = t.GetBool("bMinor", false);
  // Defaults to true, unlike the flags around it, because Save writes this key only for an
  // unpowered unit.
  bPowered = t.GetBool("bPowered", true);
  bMoved = t.GetBool("bMoved", false);
  bMissionCritical = t.GetBool("bMissionCritical", false);
  iBonusShift = t.GetInt("iBonusShift", 0);
  bBonusShot = t.GetBool("bBonusShot", false);
  sCustomAnim = t.GetString("sCustomAnim", std::string());
  temp_move = t.GetInt("temp_move", 0);
  timebonus = t.GetBool("timebonus", false);
  iMissionDamage = t.GetInt("iMissionDamage", 0);
  last_location = t.GetPoint("last_location", Point(-1, -1));
  bNeutral = t.GetBool("bNeutral", typeHandle.GetBool("Neutral"));
  iMutation = t.GetInt("iMutation", 0);
  // Replaces the values read with undo_state above. A record without this pair ends with no undo
  // ready and the point at (-1, -1).
  undo_ready = t.GetBool("undoReady", false);
  undo_point = t.GetPoint("undoPosition", Point(-1, -1));

  SkillManager::Load(t);
  // The weapons take the loaded owner too.
  SetOwnerId(unitId);
  // A unit that was already dead when saved should not play its death again.
  if (IsDead()) animations[kAnimDeath].tracker.Stop(false);
  // Needs the reactor, slots, weapons and pilot all loaded. It also switches off whatever the
  // saved cores cannot cover.
  UpdateReactor();
  ValidateMechName(GetLanguage());
  // Dead, yet not recorded as a corpse: the unit goes straight to state 3, one of those in which
  // DrawOverlay shows nothing but experience popups.
  if (!wasCorpse && IsDead()) deathState = 3;
}
