#pragma once
// The holder of skills: the base of every unit and every tile. It keeps which skill is armed,
// where it is aimed, the attack queued for the enemy phase and the board the holder stands on,
// and asks its holder a few things through its virtual operations (position, abilities,
// class, sound folder). Skill index 50 always means the holder's repair skill.

#include <memory>
#include <string>
#include <vector>

#include "app/point.h"
#include "skills/skill.h"

class WeaponTarget;

class SkillManager {
 public:
  static constexpr int kRepairSkill = 50;

  // `team`: the team given to new weapons (a unit passes its own, a tile TEAM_ENEMY).
  explicit SkillManager(int team);
  virtual ~SkillManager() = default;
  SkillManager(const SkillManager&) = default;
  SkillManager& operator=(const SkillManager&) = default;

  virtual bool IsAbility(const std::string& name) const;
  // A new turn: the skills' uses are refilled.
  virtual void Reset();
  virtual void ShowAlert(const std::string& text);
  virtual bool IsDead() const;
  // Offsets of the further tiles a large holder covers.
  virtual std::vector<Point> GetExtraSpaces() const;
  virtual bool IsSelected() const;
  virtual void SetSelected(bool on);
  virtual std::string GetClass() const;
  virtual std::string GetSoundLocation() const;
  virtual Point GetSpace() const;

  // A board other than the current one disarms; every skill and the repair skill get it.
  void SetBoard(WeaponTarget* b);
  // A new skill of the id for this holder's board and team, appended with AddSkill.
  void AddWeapon(const std::string& id);
  // Appends a skill (an empty pointer is ignored) and gives it the holder's id and flags.
  void AddSkill(std::shared_ptr<Skill> skill);
  // The list in order; with `usableOnly` only the powered ones and those costing nothing.
  std::vector<std::shared_ptr<Skill>> GetSkills(bool usableOnly) const;
  void ClearSkills() { skills.clear(); }
  std::size_t GetSkillCount() const { return skills.size(); }
  // Replaces the repair skill unless the id is unchanged.
  void SetRepairSkill(const std::string& id);
  const std::shared_ptr<Skill>& GetRepairSkill() const { return repairSkill; }
  // Gives every skill and the repair skill the holder's unit id.
  void SetOwnerId(int id);
  // Marks each skill "Conservative" when the holder has that ability.
  void UpdateConservative();
  WeaponTarget* GetBoard() const { return board; }
  void DisarmSkill() { armedSkill = -1; }
  int GetArmedSkill() const { return armedSkill; }
  int GetTeam() const { return team; }
  void ClearQueued();
  // Moves the queued shot's origin and target by delta.
  void ShiftQueuedShot(Point delta);
  // Mirrors the queued target through the queued origin.
  void FlipQueuedShot();

 protected:
  Point target{-1, -1};
  Point origin{-1, -1};
  Point queuedTarget{-1, -1};
  int queuedSkill = -1;
  WeaponTarget* board = nullptr;
  int armedSkill = -1;
  int team;
  int unitId = -1;
  bool selected = false;
  std::vector<std::shared_ptr<Skill>> skills;
  std::shared_ptr<Skill> repairSkill;
};
