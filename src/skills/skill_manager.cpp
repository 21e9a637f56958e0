#include "skills/skill_manager.h"

SkillManager::SkillManager(int t) : team(t) {}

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
