/*
 * Holds one unit's or tile's skills and carries a use of them from arming through aiming to firing
 * now or queueing for later. Arming wipes the old aim, aiming passes both points to the armed
 * skill, and firing relies on that order. A skill with queued steps also has its index and target
 * stored here, apart from the current aim, and these are aimed again whenever the shot is shown,
 * moved or fired. Skills are shared pointers, so a copied manager works on the same skill objects.
 * The pitch of the planned-move sound is common to all managers.
 */
#include "skills/skill_manager.h"

#include <algorithm>

#include "app/game_event_log.h"
#include "board/weapon_target.h"
#include "core/lua_table_writer.h"
#include "script/lua_table.h"
#include "skills/skill_script.h"
#include "sound/sound.h"

namespace {

// Stands for "no point" throughout; passed to FireSkill as the target it means "use the current
// aim".
const Point kNone(-1, -1);
// The pitch of the sound of the next planned enemy move, shared by all holders.
int gPlannedPitch = 0;

}  // namespace

// The repair skill starts without a board and receives one in SetBoard or SetRepairSkill. It lives
// outside the list, so loops over the list have to handle it separately.
SkillManager::SkillManager(int t)
    : team(t), repairSkill(Skill::Create(nullptr, "Skill_Repair", 1)) {}

bool SkillManager::IsAbility(const std::string&) const { return false; }

void SkillManager::Reset() {
  UpdateConservative();
  ResetUses();
}

void SkillManager::ShowAlert(const std::string&) {}

bool SkillManager::IsDead() const { return false; }

std::vector<Point> SkillManager::GetExtraSpaces() const { return {}; }

bool SkillManager::IsSelected() const { return selected; }

void SkillManager::SetSelected(bool on) {
  // Only the change from unselected to selected clears the aim; selecting a selected holder again
  // keeps it.
  if (!selected && on) ClearAim();
  selected = on;
}

std::string SkillManager::GetClass() const { return ""; }

std::string SkillManager::GetSoundLocation() const { return ""; }

Point SkillManager::GetSpace() const { return kNone; }

// ---- The list ----------------------------------------------------------------------------------

void SkillManager::SetBoard(WeaponTarget* b) {
  // Only the armed index is reset on a change of board; the queued skill and target stay as they
  // are.
  if (b != board) armedSkill = -1;
  board = b;
  for (const auto& skill : skills) skill->SetBoard(b);
  if (repairSkill) repairSkill->SetBoard(b);
}

void SkillManager::AddWeapon(const std::string& id) { AddSkill(Skill::Create(board, id, team)); }

void SkillManager::AddSkill(std::shared_ptr<Skill> skill) {
  if (!skill) return;
  skills.push_back(skill);
  skill->SetSoundPrefix(GetSoundLocation());
  skill->SetMechClass(GetClass());
  // The size is read after the append, so 2 means this skill has just become entry 1. An entry
  // keeps the discount it was given here, whatever moves around it later.
  skill->SetDiscount(IsAbility("Mod") && skills.size() == 2);
  skill->SetConservative(IsAbility("Conservative"));
  // Takes the holder's id as it is now; a later change of id reaches the skills through
  // SetOwnerId.
  skill->SetOwnerId(unitId);
}

void SkillManager::SetWeapons(std::shared_ptr<Skill> a, std::shared_ptr<Skill> b) {
  for (std::size_t i = 1; i < 3 && i < skills.size(); ++i) skills[i]->SetOwnerId(-1);
  // The size test keeps resize from growing an empty list with an empty pointer. If the list was
  // empty, a becomes entry 0 and b entry 1.
  if (skills.size() > 1) skills.resize(1);
  AddSkill(std::move(a));
  AddSkill(std::move(b));
}

void SkillManager::RemoveSkill(const Skill* skill) {
  // Runs from the last entry down to 1, so erasing one does not make the loop skip its neighbour.
  // With 3 entries it visits 2, then 1; with 0 or 1 it visits none.
  for (std::size_t i = skills.size(); i-- > 1;) {
    if (skills[i].get() != skill) continue;
    // The owner id is taken back because other holders of the shared pointer may keep the skill
    // alive after it leaves the list.
    skills[i]->SetOwnerId(-1);
    skills.erase(skills.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void SkillManager::RemoveSkillById(const std::string& id) {
  for (auto it = skills.begin(); it != skills.end(); ++it) {
    if ((*it)->GetId() != id) continue;
    (*it)->SetOwnerId(-1);
    skills.erase(it);
    return;
  }
}

std::shared_ptr<Skill> SkillManager::GetSkill(int i) const {
  if (i == kRepairSkill) return repairSkill;
  // The -1 of "nothing armed" or "nothing queued" ends here as an empty pointer, which is why
  // callers test the result and not the index.
  if (i < 0 || static_cast<std::size_t>(i) >= skills.size()) return nullptr;
  return skills[static_cast<std::size_t>(i)];
}

std::vector<std::shared_ptr<Skill>> SkillManager::GetSkills(bool usableOnly) const {
  if (!usableOnly) return skills;
  std::vector<std::shared_ptr<Skill>> out;
  for (const auto& skill : skills)
    if (skill->IsUsable()) out.push_back(skill);
  return out;
}

std::vector<std::string> SkillManager::GetNonMoveSkillIds() const {
  std::vector<std::string> ids;
  for (const auto& skill : skills)
    if (!skill->IsMoveSkill()) ids.push_back(skill->GetId());
  return ids;
}

void SkillManager::SetRepairSkill(const std::string& luaName) {
  // A repair skill that already has this script object is kept with its state; the board and owner
  // below are set in both cases.
  if (!repairSkill || repairSkill->GetLuaName() != luaName)
    repairSkill = Skill::Create(nullptr, luaName, 1);
  if (board) repairSkill->SetBoard(board);
  repairSkill->SetOwnerId(unitId);
}

bool SkillManager::IsRepairReplaced() const {
  return repairSkill && repairSkill->GetLuaName() != "Skill_Repair";
}

void SkillManager::SetOwnerId(int id) {
  unitId = id;
  for (const auto& skill : skills) skill->SetOwnerId(id);
  if (repairSkill) repairSkill->SetOwnerId(id);
}

// ---- Arming and aiming -------------------------------------------------------------------------

bool SkillManager::ArmSkill(int i) {
  if (i == armedSkill) return true;
  if (i < 0 || (i != kRepairSkill && static_cast<std::size_t>(i) >= skills.size())) return false;
  armedSkill = i;
  ClearAim();
  // Leaves a request for HandleTwoClick, which checks this weapon once per arming. Arming the same
  // index again returns earlier and makes no new request.
  checkDeployBomb = GetSkill(i)->GetId() == "Ranged_DeployBomb";
  return true;
}

bool SkillManager::ArmSkillObject(const Skill* skill) {
  if (!skill) return false;
  if (skill == repairSkill.get()) return ArmSkill(kRepairSkill);
  for (std::size_t i = 0; i < skills.size(); ++i)
    if (skills[i].get() == skill) return ArmSkill(static_cast<int>(i));
  return false;
}

void SkillManager::ClearAim() {
  target = Point();
  // The origin falls back to the holder's own tile, so target areas can be asked for before
  // anything is aimed at.
  origin = GetSpace();
  for (const auto& skill : skills) skill->ClearAim();
  if (repairSkill) repairSkill->ClearAim();
}

void SkillManager::Aim(Point from, Point at) {
  if (!board || (from == origin && at == target)) return;
  origin = from;
  target = at;
  if (const auto skill = GetArmedSkillObject()) skill->SetTarget(from, at);
}

bool SkillManager::HasTargets() const {
  const auto skill = GetArmedSkillObject();
  return skill && !skill->GetTargetArea(origin).empty();
}

std::vector<Point> SkillManager::GetTargetArea(int i, Point from) const {
  const auto skill = GetSkill(i);
  return skill ? skill->GetTargetArea(from) : std::vector<Point>{};
}

void SkillManager::ShowSecondArea() {
  const auto skill = GetArmedSkillObject();
  if (!skill) return;
  skill->MarkTargetArea(GetSpace(), true);
  skill->MarkEffect(false, false);
}

void SkillManager::ShowSecondAreaFor(int i, Point from) {
  if (i == -1) i = armedSkill;
  if (const auto skill = GetSkill(i)) skill->MarkTargetArea(from, i == armedSkill);
}

bool SkillManager::CancelSecondClick() {
  const auto skill = GetArmedSkillObject();
  if (!skill || !skill->HasFirstClick()) return false;
  skill->ClearFirstClick();
  return true;
}

bool SkillManager::HasTwoClickPending() const {
  const auto skill = GetArmedSkillObject();
  if (!skill) return false;
  // An ordinary weapon answers true because it has no first click to wait for.
  if (!skill->IsTwoClick()) return true;
  return skill->HasFirstClick();
}

bool SkillManager::HasSkillEffect(int i) const {
  const auto skill = GetSkill(i == -1 ? armedSkill : i);
  return skill && skill->HasEffect();
}

bool SkillManager::IsArmedSkillMove() const {
  const auto skill = GetArmedSkillObject();
  return skill && skill->IsMoveSkill();
}

Point SkillManager::GetTarget() const {
  const auto skill = GetArmedSkillObject();
  return skill && skill->HasEffect() ? skill->GetImpactPoint() : kNone;
}

Point SkillManager::GetFirstClick() const {
  const auto skill = GetArmedSkillObject();
  if (skill && skill->IsTwoClick() && skill->HasFirstClick()) return skill->GetFirstClick();
  return Point(1000, 1000);
}

// ---- Using and queueing ------------------------------------------------------------------------

int SkillManager::UseSkill(Point at, int i) {
  const auto skill = GetSkill(i == -1 ? armedSkill : i);
  // A limited weapon without uses left is refused, so its uses never go below 0.
  if (skill && skill->IsLimited() && skill->GetUses() <= 0) return 0;
  return FireSkill(at, i);
}

int SkillManager::FireSkill(Point at, int i) {
  if (i == -1) i = armedSkill;
  // Must come before ArmSkill, which clears the target when it switches to another skill.
  if (at == kNone) at = target;
  const auto skill = GetSkill(i);
  if (!skill) return 0;
  // Arming comes before aiming because Aim hands the points to whichever skill is armed, and
  // because a switch of skill wipes the aim.
  ArmSkill(i);
  Aim(GetSpace(), at);
  if (!skill->HasEffect()) return 0;

  // The first click fires nothing and leaves the last target alone. Once the click is taken, the
  // target area is asked for again: with tiles left the answer is 2, with none it is 3 and the
  // weapon's own error, if it has one, appears on the tile.
  if (skill->NeedsSecondClick()) {
    skill->TranslateFirstClick();
    if (HasTargets()) return 2;
    const std::string error = skill->GetTwoClickError();
    if (board && !error.empty()) board->AddAlert(at, error);
    return 3;
  }

  if (i == kRepairSkill) {
    lastTarget = target;
    lastOrigin = origin;
  } else {
    if (skill->HasQueuedDamage()) {
      QueueShot(target, i);
      PlaySound("/ui/battle/enemy_move_planned", "pitch", gPlannedPitch);
      // Each planned move sounds one step higher, up to 10: after a reset the pitches are 1, 2, 3
      // and so on to 10, then 10 again each time.
      gPlannedPitch = std::min(gPlannedPitch, 9) + 1;
    }
    // A use of entry 0 is not remembered as the last shot unless it is the only entry, so it does
    // not replace the target that RepeatShot and ScoreTarget read.
    if (i != 0 || skills.size() == 1) {
      lastTarget = target;
      lastOrigin = origin;
    }
  }
  // Plays the instant steps only. A skill with nothing but queued steps returns from Fire at once,
  // without spending a use, and acts when FireQueuedShot runs.
  skill->Fire();
  return 1;
}

void SkillManager::QueueShot(Point at, int i) {
  queuedTarget = at;
  queuedSkill = i;
  if (const auto skill = GetSkill(i)) skill->ShowQueuedThreats(GetSpace(), at);
}

bool SkillManager::HasQueuedShot() const {
  return board && board->IsValid(queuedTarget) && queuedSkill != -1;
}

void SkillManager::ClearQueued() {
  queuedSkill = -1;
  queuedTarget = kNone;
}

// The skill's own aim may have been cleared or changed since the shot was queued, so the target is
// set again and the effect rebuilt. The pointer returned is owned by this manager's list or repair
// skill and must not be kept past a change to them.
Skill* SkillManager::AimQueued() {
  const auto skill = GetSkill(queuedSkill);
  if (!skill) return nullptr;
  skill->SetTarget(GetSpace(), queuedTarget);
  skill->GetSkillEffect();
  return skill.get();
}

void SkillManager::MarkQueuedShot(bool keepFull) {
  if (IsDead() || !board) return;
  Skill* skill = AimQueued();
  if (!skill) return;
  // A large holder counts as highlighted when any of its tiles is, each extra tile being an offset
  // from the origin.
  bool onHolder = board->IsHighlighted(origin);
  for (const Point& extra : GetExtraSpaces())
    onHolder = onHolder || board->IsHighlighted(origin + extra);
  // A busy board forces the reduced marks even with keepFull. Otherwise keepFull gives the full
  // ones; without it they need a highlighted holder and neither of the two events.
  const bool simple = board->IsBusy() ||
                      (!keepFull && (!onHolder || GameEventLog::IsEvent(GameEvent::WeaponArmed) ||
                                     GameEventLog::IsEvent(GameEvent::EnemyPhase)));
  skill->MarkEffect(true, simple);
}

void SkillManager::CheckQueuedTarget() {
  // Uses the board untested: both callers have passed HasQueuedShot, which needs one. The shot is
  // not cleared, but HasQueuedShot is false while its target is off the board.
  if (!board->IsValid(queuedTarget)) ShowAlert("Alert_Cleared");
}

void SkillManager::ShiftQueuedShot(Point delta) {
  if (!HasQueuedShot()) return;
  origin = origin + delta;
  queuedTarget = queuedTarget + delta;
  // Rebuilds the effect from GetSpace, not from the origin shifted above.
  AimQueued();
  CheckQueuedTarget();
}

void SkillManager::FlipQueuedShot() {
  if (!HasQueuedShot()) return;
  // With the origin at (3, 3), a target at (3, 5) becomes (3, 1): same distance, opposite side.
  queuedTarget = origin * 2 - queuedTarget;
  CheckQueuedTarget();
}

void SkillManager::FireQueuedShot() {
  if (!board || !board->IsValid(queuedTarget) || queuedSkill == -1) return;
  const auto skill = GetSkill(queuedSkill);
  const Point at = queuedTarget;
  // The shot is forgotten before it is fired, hence the copy of the target above. It counts as
  // spent even when its index no longer names a skill.
  ClearQueued();
  if (!skill) return;
  skill->SetTarget(GetSpace(), at);
  // FireQueued rebuilds the effect from the aim just set, then plays the queued steps as instant
  // ones.
  skill->FireQueued();
}

void SkillManager::RefreshQueuedEffects() {
  for (const auto& skill : skills)
    if (skill->HasQueuedDamage()) skill->GetSkillEffect();
}

bool SkillManager::HasQueuedTargetAt(Point p) {
  if (!HasQueuedShot()) return false;
  const auto skill = GetSkill(queuedSkill);
  if (!skill) return false;
  // The skill is aimed again before it is asked, so the answer follows the holder's present tile;
  // this is why the method is not const.
  skill->SetTarget(GetSpace(), queuedTarget);
  return skill->HasQueuedStepAt(p);
}

bool SkillManager::IsQueuedStillValid() const {
  if (!HasQueuedShot()) return false;
  for (const auto& skill : skills)
    if (skill->HasQueuedStepAtHover()) return true;
  return repairSkill && repairSkill->HasQueuedStepAtHover();
}

void SkillManager::RepeatShot(const std::string& luaName) {
  const auto it = std::find_if(skills.begin(), skills.end(),
                               [&](const auto& s) { return s->GetLuaName() == luaName; });
  if (it == skills.end()) return;
  if (GetSpace() != lastOrigin) lastTarget = lastTarget + (lastOrigin - GetSpace());
  // A repeat is not the player's use: a spent limited weapon fires again.
  FireSkill(lastTarget, static_cast<int>(it - skills.begin()));
  // If the repeat queued a shot, it is fired at once and does not wait for the enemy phase.
  FireQueuedShot();
}

void SkillManager::ResetPlannedPitch() { gPlannedPitch = 1; }

int SkillManager::GetPlannedPitch() { return gPlannedPitch; }

// ---- Uses and passives -------------------------------------------------------------------------

void SkillManager::ResetUses() {
  for (const auto& skill : skills) skill->ResetUses();
  if (repairSkill) repairSkill->ResetUses();
}

void SkillManager::UpdateConservative() {
  const bool conservative = IsAbility("Conservative");
  for (const auto& skill : skills) skill->SetConservative(conservative);
}

int SkillManager::GetShotsRemaining() const {
  // Limited weapons add their remaining uses and others add 1: an unlimited weapon plus a limited
  // one with 2 uses left gives 3. Move skills add nothing.
  int shots = 0;
  for (const auto& skill : skills)
    if (!skill->IsMoveSkill()) shots += skill->IsLimited() ? skill->GetUses() : 1;
  return shots;
}

bool SkillManager::HasUsableSkill() const {
  return std::any_of(skills.begin(), skills.end(), [](const auto& s) {
    return !s->IsMoveSkill() && (!s->IsLimited() || s->GetUses() > 0);
  });
}

bool SkillManager::HasPassive(const std::string& name) const {
  // Unpowered skills are left out. The name is matched as a prefix, so one name also finds
  // passives that extend it with a suffix.
  for (const auto& skill : GetSkills(true))
    if (skill->GetPassive().starts_with(name)) return true;
  return false;
}

bool SkillManager::IsSkillPassive(int i) const {
  const auto skill = GetSkill(i);
  return skill && skill->IsPassive();
}

// ---- Enemy planning ----------------------------------------------------------------------------

int SkillManager::ScoreTarget(int i, Point p) const {
  int bonus = 0;
  if (p == lastTarget) bonus = -5;
  // Replaces the penalty and does not add to it: a tile that is both the last and the priority
  // target gets +10, not +5.
  if (p == priorityTarget) bonus = 10;
  const auto skill = GetSkill(i);
  if (!skill) return bonus;
  const int score = skill->GetTargetScore(p);
  // The penalty for shooting the same tile again never turns a wanted target into an unwanted
  // one.
  if (score > 0 && bonus == -5 && score <= 5) return 1;
  // On the last target a score of 6 gives 1 here and a score of 0 gives -5, while scores 1 to 5
  // have already returned 1. On the priority target 3 gives 13.
  return bonus + score;
}

void SkillManager::HandleTwoClick() {
  UpdateConservative();
  if (!checkDeployBomb) return;
  const auto skill = GetArmedSkillObject();
  if (!skill) return;
  // Cleared before the remaining tests, so the script is asked at most once per arming. Without an
  // armed skill the request stays open.
  checkDeployBomb = false;
  if (!skill->IsTwoClick() || skill->HasFirstClick()) return;
  const std::vector<Point> area = skill->GetTargetArea(origin);
  if (area.empty()) return;
  // The last tile of the target area serves as the sample target; a true answer from the script
  // puts the error on the holder's tile.
  if (CallMethod("Ranged_DeployBomb_A", "IsTwoClickException", origin, area.back()) && board)
    board->AddAlert(origin, "Ranged_DeployBomb_A_Error");
}

bool SkillManager::CallMethod(const std::string& object, const std::string& method, Point a,
                              Point b) {
  return skill_script::Bool(object, method, a, b);
}

// ---- Small queries -----------------------------------------------------------------------------

bool SkillManager::HasQueuedDamage(int i) const {
  if (i == kRepairSkill) return false;
  const auto skill = GetSkill(i);
  return skill && skill->HasQueuedDamage();
}

std::vector<Point> SkillManager::GetStepPoints(int i) const {
  const auto skill = GetSkill(i);
  return skill ? skill->GetStepPoints() : std::vector<Point>{};
}

bool SkillManager::IsSkillFriendly(int i) const {
  if (i == kRepairSkill) return true;
  const auto skill = GetSkill(i);
  return skill && skill->IsFriendly();
}

DamageList SkillManager::GetShownSteps(int i) const {
  const auto skill = GetSkill(i);
  return skill ? skill->GetShownSteps() : DamageList{};
}

// ---- Saving ------------------------------------------------------------------------------------

void SkillManager::Save(LuaTableWriter& writer) const {
  writer.WriteInt("iOwner", unitId);
  // Without a board only the owner id is written; Load then finds no entry for the rest and uses
  // its defaults.
  if (!board) return;
  writer.WritePoint("piTarget", target);
  writer.WritePoint("piOrigin", origin);
  writer.WritePoint("piQueuedShot", queuedTarget);
  writer.WriteInt("iQueuedSkill", queuedSkill);
  writer.WritePoint("priorityTarget", priorityTarget);
  writer.WritePoint("targetHistory", lastTarget);
}

void SkillManager::Load(const LuaTable& table) {
  // A missing number keeps its current value, while a missing point becomes (-1, -1). Only the
  // manager's own fields change; the skills get their owner id through SetOwnerId or AddSkill.
  unitId = table.GetInt("iOwner", unitId);
  queuedSkill = table.GetInt("iQueuedSkill", queuedSkill);
  target = table.GetPoint("piTarget", kNone);
  origin = table.GetPoint("piOrigin", kNone);
  queuedTarget = table.GetPoint("piQueuedShot", kNone);
  priorityTarget = table.GetPoint("priorityTarget", kNone);
  lastTarget = table.GetPoint("targetHistory", kNone);
}
