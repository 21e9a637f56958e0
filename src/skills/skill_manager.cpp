#include "skills/skill_manager.h"

SkillManager::SkillManager(int t)
    : team(t), repairSkill(Skill::Create(nullptr, "Skill_Repair", 1)) {}

bool SkillManager::IsAbility(const std::string&) const { return false; }

void SkillManager::Reset() {}

void SkillManager::ShowAlert(const std::string&) {}

bool SkillManager::IsDead() const { return false; }

std::vector<Point> SkillManager::GetExtraSpaces() const { return {}; }

bool SkillManager::IsSelected() const { return selected; }

void SkillManager::SetSelected(bool on) { selected = on; }

std::string SkillManager::GetClass() const { return ""; }

std::string SkillManager::GetSoundLocation() const { return ""; }

Point SkillManager::GetSpace() const { return Point(-1, -1); }

void SkillManager::SetBoard(WeaponTarget* b) {
  if (b != board) armedSkill = -1;
  board = b;
  for (const auto& skill : skills) skill->SetBoard(b);
  if (repairSkill) repairSkill->SetBoard(b);
}

void SkillManager::AddWeapon(const std::string& id) { AddSkill(Skill::Create(board, id, team)); }

void SkillManager::AddSkill(std::shared_ptr<Skill> skill) {
  if (!skill) return;
  skill->SetConservative(IsAbility("Conservative"));
  skill->SetOwnerId(unitId);
  skills.push_back(std::move(skill));
}

std::vector<std::shared_ptr<Skill>> SkillManager::GetSkills(bool usableOnly) const {
  if (!usableOnly) return skills;
  std::vector<std::shared_ptr<Skill>> out;
  for (const auto& skill : skills)
    if (skill->IsUsable()) out.push_back(skill);
  return out;
}

void SkillManager::SetRepairSkill(const std::string& id) {
  if (repairSkill && repairSkill->GetId() == id) return;
  repairSkill = Skill::Create(board, id, team);
  repairSkill->SetOwnerId(unitId);
}

void SkillManager::SetOwnerId(int id) {
  unitId = id;
  for (const auto& skill : skills) skill->SetOwnerId(id);
  if (repairSkill) repairSkill->SetOwnerId(id);
}

void SkillManager::UpdateConservative() {
  const bool conservative = IsAbility("Conservative");
  for (const auto& skill : skills) skill->SetConservative(conservative);
}

void SkillManager::ClearQueued() {
  queuedSkill = -1;
  queuedTarget = Point(-1, -1);
}

void SkillManager::ShiftQueuedShot(Point delta) {
  if (queuedSkill < 0) return;
  origin = Point(origin.x + delta.x, origin.y + delta.y);
  queuedTarget = Point(queuedTarget.x + delta.x, queuedTarget.y + delta.y);
}

void SkillManager::FlipQueuedShot() {
  if (queuedSkill < 0) return;
  queuedTarget = Point(2 * origin.x - queuedTarget.x, 2 * origin.y - queuedTarget.y);
}
