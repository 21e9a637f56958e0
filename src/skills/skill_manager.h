#pragma once
// The holder of skills: the base of every unit and every tile. It keeps which skill is armed,
// where it is aimed, the attack queued for the enemy phase and the board the holder stands on,
// and asks its holder a few things through its virtual operations (position, abilities,
// class, sound folder). Skill index 50 always means the holder's repair skill.

#include <string>
#include <vector>

#include "app/point.h"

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

  // A board other than the current one disarms; null takes the holder off every board.
  void SetBoard(WeaponTarget* b);
  WeaponTarget* GetBoard() const { return board; }
  void DisarmSkill() { armedSkill = -1; }
  int GetArmedSkill() const { return armedSkill; }
  int GetTeam() const { return team; }
  void ClearQueued();
  // Moves the queued shot's origin and target by delta.
  void ShiftQueuedShot(Point delta);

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
};
