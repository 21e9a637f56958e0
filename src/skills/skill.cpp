#include "skills/skill.h"

Skill::Skill(WeaponTarget* board, const std::string& id, int team)
    : id_(id), board_(board), team_(team) {}

std::shared_ptr<Skill> Skill::Create(WeaponTarget* board, const std::string& id, int team) {
  return std::make_shared<Skill>(board, id, team);
}
