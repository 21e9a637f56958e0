/*
 * Turns a pilot type from the Lua scripts into a pilot and keeps its experience, level and skills.
 * Construction reads the type and rolls the skills, so the scripts must be loaded by then. The
 * skill list holds the level-up skills first and the special ability last, and the level alone
 * decides how many of the first two count; the bonus and ability queries go through that count.
 * Gained experience raises the level and a survived death can lower it, with the bar's maximum
 * following. Saving keeps skills as table indices, and loading fills a pilot already built from
 * its type.
 */
#include "units/pilot.h"

#include <algorithm>
#include <cstdio>

#include "app/languages.h"
#include "app/settings.h"
#include "board/campaign_link.h"
#include "core/engine_link.h"
#include "core/lua_table_writer.h"
#include "core/random.h"
#include "progress/achievements.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "script/lua_lookups.h"
#include "script/lua_table.h"
#include "skills/passive_skills.h"
#include "text/text_tables.h"
#include "units/console_link.h"

namespace {

// A skill with only zeros carries no numeric bonus and works through its id, as "Popular" does in
// GetPopularFactor.
struct SkillRow {
  const char* id;
  int health;
  int move;
  int grid;
  int reactor;
};

// The row order is part of the save format, because Save writes a skill as its index here. The
// first four rows must also stay the basic skills, since GetAllowedSkills cuts the table by
// position.
constexpr SkillRow kSkillRows[] = {
    {"Health", 2, 0, 0, 0},       {"Move", 0, 1, 0, 0},         {"Grid", 0, 0, 3, 0},
    {"Reactor", 0, 0, 0, 1},      {"Opener", 0, 0, 0, 0},       {"Closer", 0, 0, 0, 0},
    {"Popular", 0, 0, 0, 0},      {"Thick", 0, 0, 0, 0},        {"Skilled", 2, 1, 0, 0},
    {"Invulnerable", 0, 0, 0, 0}, {"Adrenaline", 0, 0, 0, 0},   {"Pain", 0, 0, 0, 0},
    {"Regen", 0, 0, 0, 0},        {"Conservative", 0, 0, 0, 0},
};
constexpr int kSkillCount = static_cast<int>(std::size(kSkillRows));
// Without the setting "new_abilities" only Health, Move, Grid and Reactor are drawn.
constexpr int kBasicSkillCount = 4;

// The experience lost with a mech by a pilot that survives its death.
constexpr int kSurviveDeathCost = 25;

// The experience a reward pilot gains by sector: low to high, high not included.
struct SectorXp {
  int low;
  int high;
};
constexpr SectorXp kSectorXp[] = {{15, 25}, {25, 40}, {35, 65}, {50, 75}};

std::string CallString(const std::string& id, const char* method) {
  return CallLuaMethod<std::string>(gActiveLua, id, method);
}

int CallInt(const std::string& id, const char* method) {
  return CallLuaMethod<int>(gActiveLua, id, method);
}

int Threshold(int level) {
  return static_cast<int>(GetValue(level <= 0 ? "xp_level_1" : "xp_level_2"));
}

// The records of the skills earned so far: one per level, never the special ability.
int EarnedCount(int level, const std::vector<PilotSkill>& skills) {
  // The cap of two keeps the special ability at index 2 out, and the list size guards against a
  // short list. A level outside 0 to 2, which Load does not correct, is brought into range here.
  return std::clamp(level, 0, std::min(Pilot::kMaxLevel, static_cast<int>(skills.size())));
}

// The pointer leads into the caller's table, so that table must outlive it and stay unchanged
// while it is used.
const PilotSkill* FindSkill(const std::vector<PilotSkill>& table, const std::string& id) {
  const auto it =
      std::find_if(table.begin(), table.end(), [&](const PilotSkill& s) { return s.id == id; });
  return it == table.end() ? nullptr : &*it;
}

}  // namespace

std::vector<PilotSkill> BuildPilotSkillTable() {
  std::vector<PilotSkill> table;
  for (int i = 0; i < kSkillCount; ++i) {
    const SkillRow& row = kSkillRows[i];
    PilotSkill s;
    s.id = row.id;
    s.name = "Pilot_" + s.id + "Name";
    s.shortName = "Pilot_" + s.id + "Short";
    if (!IsLocalizedText(s.shortName)) s.shortName = s.name;
    s.desc = "Pilot_" + s.id + "Desc";
    s.health = row.health;
    s.move = row.move;
    s.grid = row.grid;
    s.reactor = row.reactor;
    // Stays with the record when others are erased from a table, so it still names the row in
    // kSkillRows after a draw.
    s.index = i;
    table.push_back(std::move(s));
  }
  return table;
}

PilotSkill TakeRandomPilotSkill(std::vector<PilotSkill>& table) {
  const int i = random_int(static_cast<int>(table.size()));
  PilotSkill s = table[i];
  table.erase(table.begin() + i);
  return s;
}

bool Pilot::IsPilotType(const std::string& typeId) {
  static const char* const kMethods[] = {"GetPortrait",    "GetCost",     "GetSkill",
                                         "GetPersonality", "GetLanguage", "GetSex",
                                         "GetName",        "GetVoice",    "GetPowerCost"};
  const std::string id = typeId.empty() ? "Soldier" : typeId;
  lua_State* L = gActiveLua.L();
  if (!L || !lua_checkstack(L, 3)) return false;
  const int top = lua_gettop(L);
  lua_pushlstring(L, id.data(), id.size());
  // A raw lookup, so no metamethod set on the globals table can run or raise an error for an
  // unknown name.
  lua_rawget(L, LUA_GLOBALSINDEX);
  bool found = lua_type(L, -1) == LUA_TTABLE;
  if (found) {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    // Turns away an id such as "_G", which names the globals table itself.
    found = !lua_rawequal(L, -1, -2);
    lua_pop(L, 1);
  }
  // Looked up as the scripts' CallMethod does, through the type's class; a class whose lookup
  // fails is no pilot type.
  for (const char* method : kMethods) {
    if (!found) break;
    // The lookup may run an __index metamethod that raises an error. Inside a protected call this
    // becomes a failed check, and since either outcome leaves one value on the stack, a single pop
    // balances both.
    lua_pushcfunction(L, [](lua_State* state) {
      lua_gettable(state, 1);
      return 1;
    });
    lua_pushvalue(L, top + 1);
    lua_pushstring(L, method);
    found = lua_pcall(L, 2, 1, 0) == 0 && lua_type(L, -1) == LUA_TFUNCTION;
    lua_pop(L, 1);
  }
  lua_settop(L, top);
  return found;
}

Pilot::Pilot(const std::string& typeId) : xpBar_(0, Threshold(0)), id_(typeId) {
  blinkAnim.tracker.Stop(false);
  blinkTimer.Start(0.0f);
  glareTimer.Start(0.0f);
  LoadDefinition();
}

void Pilot::LoadDefinition() {
  if (id_.empty()) id_ = "Soldier";
  std::string portrait = CallString(id_, "GetPortrait");
  cost_ = CallInt(id_, "GetCost");
  if (portrait.empty()) portrait = "pilots/" + id_;
  SetPortrait(portrait, 0);
  ability_ = CallString(id_, "GetSkill");
  personality_ = CallString(id_, "GetPersonality");
  language_ = CallString(id_, "GetLanguage");
  int kind = CallInt(id_, "GetSex");
  name_ = CallString(id_, "GetName");
  // When the script's name is a text key, the key is kept in nameId_ and name_ takes its text.
  if (IsText(name_)) {
    nameId_ = name_;
    name_ = StripQuotes(GetText(nameId_, "", "", ""));
    renamed_ = false;
  }
  voice_ = CallString(id_, "GetVoice");
  if (name_.empty()) {
    // A generated name needs a kind: 3 and 4 are kept, anything else becomes 0 or 1 at random.
    // sex_ is set afterwards so that it matches the name.
    if (kind != 3 && kind != 4) kind = random_int(2);
    name_ = GeneratePilotName(kind, ::GetLanguage());
  }
  sex_ = kind;
  powerCost_ = CallInt(id_, "GetPowerCost");
  level_ = 0;
  // Needs ability_ to be read already, because the ability's record is appended to the rolled
  // skills.
  RollSkills();
  power_ = PowerSlots(powerCost_);
}

std::string Pilot::GetPersonality() const {
  return personality_.empty() ? "Personality_Standard" : personality_;
}

bool Pilot::IsSpecialSpecies() const {
  return id_ == "Pilot_Pelmar" || id_ == "Pilot_Drux" || id_ == "Pilot_Vortiq";
}

// ---- Experience ---------------------------------------------------------------------------------

bool Pilot::AddXp(int amount) {
  if (artificial_) return false;
  xpBar_.Change(amount);
  xpGained_ += amount;
  // Points are counted as gained even at the top level, where they no longer raise anything. Below
  // it, a full bar gives one level per call, however large the amount.
  if (!xpBar_.IsFull() || level_ >= kMaxLevel) return false;
  ++level_;
  levelUp_ = true;
  ResetXpBar();
  if (level_ == kMaxLevel) AddAchievementProgress("Global_Pilot_Max", 1, 0);
  return true;
}

void Pilot::AddSectorXp() {
  const int sector = EngineLink<CampaignLink>::Get().GetCurrentCorporation().sector;
  // An unknown sector gives no points, but the news of earlier gains is cleared all the same.
  if (sector >= 0 && sector < static_cast<int>(std::size(kSectorXp))) {
    const int points = random_int(kSectorXp[sector].low, kSectorXp[sector].high);
    // Single points let the rest of the reward count toward the next level, where one large AddXp
    // would drop the excess. With 20 points missing and 30 drawn, the level rises after 20 and the
    // other 10 go into the new bar.
    for (int i = 0; i < points; ++i) AddXp(1);
  }
  // Clears the news, so TakeXpGained and TakeLevelUp do not report this reward.
  xpGained_ = 0;
  levelUp_ = false;
}

int Pilot::GetLevelXp() const { return Threshold(level_); }

void Pilot::ResetXpBar() {
  // The level must be changed before this runs, as the new maximum is read from it.
  xpBar_.SetValue(0);
  xpBar_.SetMax(GetLevelXp());
}

bool Pilot::TakeLevelUp() {
  const bool was = levelUp_;
  levelUp_ = false;
  return was;
}

int Pilot::TakeXpGained() {
  const int gained = xpGained_;
  xpGained_ = 0;
  return gained;
}

// ---- Skills -------------------------------------------------------------------------------------

namespace {

std::vector<std::string> Blacklist(const std::string& pilotId) {
  if (pilotId.empty()) return {};
  return CallLuaMethodStringList(gActiveLua, pilotId.c_str(), "GetBlacklist");
}

}  // namespace

std::vector<PilotSkill> Pilot::GetAllowedSkills(const std::string& pilotId) {
  const std::vector<std::string> blacklist = Blacklist(pilotId);
  std::vector<PilotSkill> table = BuildPilotSkillTable();
  // Cut before the blacklist is applied: removing "Health" first would move "Opener" into the
  // fourth place and let it through.
  if (!IsNewAbilities()) table.resize(kBasicSkillCount);
  for (const std::string& id : blacklist) {
    const auto it =
        std::find_if(table.begin(), table.end(), [&](const PilotSkill& s) { return s.id == id; });
    if (it != table.end()) table.erase(it);
  }
  return table;
}

void Pilot::RollSkills() {
  skills_.clear();
  std::vector<PilotSkill> allowed = GetAllowedSkills(id_);
  while (skills_.size() < 2 && !allowed.empty()) skills_.push_back(TakeRandomPilotSkill(allowed));
  // A blacklist that leaves fewer than two skills: the missing slots take the first skills of
  // the whole table that the pilot does not hold yet, those it may have first; only a
  // blacklist of nearly the whole table reaches its own entries, so both slots always exist.
  const std::vector<std::string> blacklist = Blacklist(id_);
  const std::vector<PilotSkill> table = BuildPilotSkillTable();
  // The first pass takes skills that are not blacklisted, the second those that are. If only
  // "Reactor" could be drawn because "Health", "Move" and "Grid" are blacklisted, the first pass
  // adds "Opener", even without the "new_abilities" setting.
  for (const bool blacklisted : {false, true}) {
    for (const PilotSkill& s : table) {
      if (skills_.size() >= 2) break;
      const bool listed = std::find(blacklist.begin(), blacklist.end(), s.id) != blacklist.end();
      if (listed == blacklisted && !FindSkill(skills_, s.id)) skills_.push_back(s);
    }
  }
  if (!ability_.empty()) skills_.push_back(GetSkillInfo());
}

PilotSkill Pilot::GetSkillInfo() const {
  PilotSkill s = CallLuaFunction<PilotSkill>(gActiveLua, "GetSkillInfo", ability_);
  s.shortName = s.name;
  return s;
}

void Pilot::SetSkill(const std::string& skillId, int slot) {
  if (slot < 0 || slot > 1) return;
  // The empty id skips the type's blacklist, but the "new_abilities" setting still limits the
  // choice.
  const std::vector<PilotSkill> allowed = GetAllowedSkills("");
  if (const PilotSkill* s = FindSkill(allowed, skillId)) skills_[slot] = *s;
}

void Pilot::ForceFirstSkill(const std::string& skillId) {
  const std::vector<PilotSkill> allowed = GetAllowedSkills("");
  const PilotSkill* s = FindSkill(allowed, skillId);
  if (!s) {
    EngineLink<ConsoleLink>::Get().ConsoleLog("Could not find skill");
    return;
  }
  skills_[0] = *s;
  // Raises a level 0 pilot so that the skill counts as earned, and leaves a higher level alone.
  level_ = std::max(level_, 1);
}

std::string Pilot::GetLastSkillId() const {
  const int earned = EarnedCount(level_, skills_);
  return earned == 0 ? std::string() : skills_[earned - 1].id;
}

bool Pilot::HasAbility(const std::string& id) const {
  // The special ability does not depend on the level; if it costs power, its first slot must be
  // on. Otherwise the earned skills below are still searched for the id.
  if ((powerCost_ <= 0 || power_.IsFirstOn()) && ability_ == id) return true;
  const int earned = EarnedCount(level_, skills_);
  for (int i = 0; i < earned; ++i)
    if (skills_[i].id == id) return true;
  return false;
}

int Pilot::GetPopularFactor() const { return HasAbility("Popular") ? 4 : 1; }

int Pilot::GetHealthBonus() const {
  int bonus = 0;
  const int earned = EarnedCount(level_, skills_);
  // Bonuses add up over the earned skills: "Health" and "Skilled" give 4 at level 2, but only the
  // first one's 2 at level 1.
  for (int i = 0; i < earned; ++i) bonus += std::max(skills_[i].health, 0);
  return bonus;
}

int Pilot::GetMoveBonus() const {
  int bonus = 0;
  const int earned = EarnedCount(level_, skills_);
  for (int i = 0; i < earned; ++i) bonus += std::max(skills_[i].move, 0);
  return bonus;
}

int Pilot::GetGridBonus() const {
  const int earned = EarnedCount(level_, skills_);
  // Takes the first positive value instead of a sum, unlike health and movement.
  for (int i = 0; i < earned; ++i)
    if (skills_[i].grid > 0) return skills_[i].grid;
  return 0;
}

int Pilot::GetReactorBonus() const {
  const int earned = EarnedCount(level_, skills_);
  for (int i = 0; i < earned; ++i)
    if (skills_[i].reactor > 0) return skills_[i].reactor;
  return 0;
}

PowerSlots Pilot::TakePower() {
  const PowerSlots was = power_;
  power_.Clear();
  return was;
}

// ---- History ------------------------------------------------------------------------------------

void Pilot::Recover(bool skip) {
  killed_ = false;
  if (skip) return;
  if (!HasAbility("Survive_Death") || IsPassiveSkill("Passive_Medical")) return;
  const int before = xpBar_.GetValue();
  xpBar_.Change(-kSurviveDeathCost);
  // The missing points are taken from the top of the level below: 10 points at level 1 become
  // level 0 with the bar 15 short of full. The maximum has to be set before Fill, which would
  // otherwise use the old threshold.
  if (before < kSurviveDeathCost && level_ > 0) {
    --level_;
    xpBar_.SetMax(GetLevelXp());
    xpBar_.Fill();
    xpBar_.Change(before - kSurviveDeathCost);
  }
}

void Pilot::SetStarting(bool on) {
  starting_ = on;
  levelUp_ = false;
  // Only a pilot without experience or level is rolled again; one that has earned something keeps
  // its skills.
  if (xpBar_.GetValue() == 0 && level_ == 0) RollSkills();
}

void Pilot::AddTravel(RunEnd ending) {
  ++travel_;
  lastEnd_ = ending;
}

void Pilot::AddFinalMission() {
  const int before = final_++;
  // The first two final missions report nothing; the third finds 2 here and reports a count of 3.
  if (before >= 2) AddAchievementProgress("Global_Pilot_Final", final_, 1);
}

// ---- Saving -------------------------------------------------------------------------------------

void Pilot::Save(LuaTableWriter& writer) const {
  writer.WriteString("id", id_);
  writer.WriteString("name", name_);
  writer.WriteString("name_id", nameId_);
  writer.WriteBool("renamed", renamed_);
  writer.WriteInt("skill1", skills_.size() > 0 ? skills_[0].index : 0);
  writer.WriteInt("skill2", skills_.size() > 1 ? skills_[1].index : 1);
  writer.WriteInt("exp", xpBar_.GetValue());
  writer.WriteInt("level", level_);
  writer.WriteInt("travel", travel_);
  writer.WriteInt("final", final_);
  writer.WriteBool("starting", starting_);
  if (powerCost_ >= 1) writer.WriteIntList("power", power_.slots);
  if (lastEnd_ != RunEnd::kNone) writer.WriteInt("last_end", RunEndNumber(lastEnd_));
}

void Pilot::Load(const LuaTable& table) {
  name_ = table.GetString("name", std::string("Bob"));
  nameId_ = table.GetString("name_id", std::string());
  renamed_ = table.GetBool("renamed", false);
  const std::vector<PilotSkill> full = BuildPilotSkillTable();
  // An index outside the table is moved to its nearest end, so 20 becomes 13, the last row.
  const int first = std::clamp(table.GetInt("skill1", 0), 0, kSkillCount - 1);
  const int second = std::clamp(table.GetInt("skill2", 1), 0, kSkillCount - 1);
  // Only grows the list, so a special ability at index 2 stays in place.
  if (skills_.size() < 2) skills_.resize(2);
  skills_[0] = full[first];
  skills_[1] = full[second];
  level_ = table.GetInt("level", 0);
  starting_ = table.GetBool("starting", false);
  final_ = table.GetInt("final", 0);
  travel_ = table.GetInt("travel", 0);
  // Must follow the loaded level, which selects the threshold.
  xpBar_.SetMax(GetLevelXp());
  // A saved value below 0 counts as none (the bar stores what it is given).
  xpBar_.SetValue(std::max(0, table.GetInt("exp", 0)));
  power_ = PowerSlots(table.GetIntList("power"));
  // A number no run end has counts as none.
  lastEnd_ = RunEndFromNumber(table.GetInt("last_end", RunEndNumber(RunEnd::kNone)))
                 .value_or(RunEnd::kNone);
  RefreshName(::GetLanguage(), ::GetLanguage());
}
