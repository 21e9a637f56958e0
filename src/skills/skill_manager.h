#pragma once
// The holder of skills: the base of every unit and every tile. It keeps which skill is armed,
// where it is aimed, the attack queued for the enemy phase and the board the holder stands on,
// and asks its holder a few things through its virtual operations (position, abilities,
// class, sound folder). Skill index 50 always means the holder's repair skill, whatever the
// length of the list; every operation taking an index accepts 0..count-1 and 50.

#include <memory>
#include <string>
#include <vector>

#include "core/point.h"
#include "skills/skill.h"

class LuaTable;
class LuaTableWriter;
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
  // A new turn: the "Conservative" flags are refreshed and the uses refilled.
  virtual void Reset();
  virtual void ShowAlert(const std::string& text);
  virtual bool IsDead() const;
  // Offsets of the further tiles a large holder covers.
  virtual std::vector<Point> GetExtraSpaces() const;
  virtual bool IsSelected() const;
  // Selecting a holder that was not selected clears the aim.
  virtual void SetSelected(bool on);
  virtual std::string GetClass() const;
  virtual std::string GetSoundLocation() const;
  virtual Point GetSpace() const;

  // ---- The list ------------------------------------------------------------------------------
  // A board other than the current one disarms; every skill and the repair skill get it.
  void SetBoard(WeaponTarget* b);
  WeaponTarget* GetBoard() const { return board; }
  // A new skill of the id for this holder's board and team, appended with AddSkill.
  void AddWeapon(const std::string& id);
  // Appends a skill (an empty pointer is ignored) and gives it the holder's sound folder,
  // class, owner id and flags; the discount of the "Mod" ability goes to the second entry only.
  void AddSkill(std::shared_ptr<Skill> skill);
  // Entries 1 and 2 leave the holder; then a and b are added.
  void SetWeapons(std::shared_ptr<Skill> a, std::shared_ptr<Skill> b);
  // Entry 0 is never removed.
  void RemoveSkill(const Skill* skill);
  // The first entry of that id, entry 0 included.
  void RemoveSkillById(const std::string& id);
  void ClearSkills() { skills.clear(); }
  std::size_t GetSkillCount() const { return skills.size(); }
  // Index 50: the repair skill; outside the list: empty.
  std::shared_ptr<Skill> GetSkill(int i) const;
  // The list in order; with `usableOnly` only the powered ones and those costing nothing.
  std::vector<std::shared_ptr<Skill>> GetSkills(bool usableOnly) const;
  std::vector<std::string> GetNonMoveSkillIds() const;
  // Replaces the repair skill unless its script object is already that one.
  void SetRepairSkill(const std::string& luaName);
  const std::shared_ptr<Skill>& GetRepairSkill() const { return repairSkill; }
  bool IsRepairReplaced() const;
  // Gives every skill and the repair skill the holder's unit id.
  void SetOwnerId(int id);
  int GetOwnerId() const { return unitId; }
  int GetTeam() const { return team; }

  // ---- Arming and aiming ---------------------------------------------------------------------
  // True at once for the armed index; false for an index outside the list (50 aside).
  bool ArmSkill(int i);
  bool ArmSkillObject(const Skill* skill);
  void DisarmSkill() { armedSkill = -1; }
  int GetArmedSkill() const { return armedSkill; }
  bool IsWeaponArmed() const { return armedSkill != -1; }
  std::shared_ptr<Skill> GetArmedSkillObject() const { return GetSkill(armedSkill); }
  void ClearAim();
  // Nothing without a board or when neither point changed.
  void Aim(Point from, Point at);
  void AimFromSpace(Point at) { Aim(GetSpace(), at); }
  Point GetAimTarget() const { return target; }
  Point GetAimOrigin() const { return origin; }
  bool HasTargets() const;
  std::vector<Point> GetTargetArea(int i, Point from) const;
  void ShowSecondArea();
  // -1: the armed skill.
  void ShowSecondAreaFor(int i, Point from);
  bool CancelSecondClick();
  // False only for an armed two-click weapon still waiting for its first click (and without
  // an armed skill).
  bool HasTwoClickPending() const;
  // -1: the armed skill.
  bool HasSkillEffect(int i) const;
  bool IsArmedSkillMove() const;
  // The impact point of the armed skill's effect; (-1, -1) without one.
  Point GetTarget() const;
  // The first click of an armed two-click weapon; (1000, 1000) without one.
  Point GetFirstClick() const;

  // ---- Using and queueing --------------------------------------------------------------------
  // 0 nothing fired, 1 fired, 2 first click taken, 3 first click refused. A limited weapon
  // without uses left is refused.
  int UseSkill(Point at, int i);
  void QueueShot(Point at, int i);
  bool HasQueuedShot() const;
  void ClearQueued();
  Point GetQueuedTarget() const { return queuedTarget; }
  int GetQueuedSkill() const { return queuedSkill; }
  void MarkQueuedShot(bool keepFull);
  // Moves the queued shot's origin and target by delta.
  void ShiftQueuedShot(Point delta);
  // Mirrors the queued target through the origin.
  void FlipQueuedShot();
  void FireQueuedShot();
  void RefreshQueuedEffects();
  bool HasQueuedTargetAt(Point p);
  bool IsQueuedStillValid() const;
  void RepeatShot(const std::string& luaName);
  static void ResetPlannedPitch();
  static int GetPlannedPitch();

  // ---- Uses and passives ---------------------------------------------------------------------
  void ResetUses();
  // Marks each skill "Conservative" when the holder has that ability.
  void UpdateConservative();
  int GetShotsRemaining() const;
  bool HasUsableSkill() const;
  bool HasPassive(const std::string& name) const;
  bool IsSkillPassive(int i) const;

  // ---- Enemy planning ------------------------------------------------------------------------
  void SetPriorityTarget(Point p) { priorityTarget = p; }
  Point GetPriorityTarget() const { return priorityTarget; }
  bool HasPriorityTarget() const { return priorityTarget.x != -1 && priorityTarget.y != -1; }
  Point GetLastTarget() const { return lastTarget; }
  int ScoreTarget(int i, Point p) const;

  // The per-frame check of the armed skill.
  void HandleTwoClick();
  // The method of a script object with two points, read as a bool; false on a script error.
  static bool CallMethod(const std::string& object, const std::string& method, Point a, Point b);

  // ---- Small queries over one skill (50 allowed) ----------------------------------------------
  bool IsValidSkill(int i) const { return GetSkill(i) != nullptr; }
  bool HasQueuedDamage(int i) const;
  std::vector<Point> GetStepPoints(int i) const;
  bool IsSkillFriendly(int i) const;
  DamageList GetShownSteps(int i) const;

  void Save(LuaTableWriter& writer) const;
  void Load(const LuaTable& table);

 protected:
  // UseSkill without the limited-use guard (a repeat of the last shot).
  int FireSkill(Point at, int i);

  Point target{-1, -1};
  Point origin{-1, -1};
  Point queuedTarget{-1, -1};
  int queuedSkill = -1;
  bool checkDeployBomb = false;
  WeaponTarget* board = nullptr;
  int armedSkill = -1;
  int team;
  int unitId = -1;
  bool selected = false;
  Point lastTarget{-1, -1};
  Point lastOrigin{-1, -1};
  Point priorityTarget{-1, -1};
  std::vector<std::shared_ptr<Skill>> skills;
  std::shared_ptr<Skill> repairSkill;

 private:
  // The skill queued for the enemy phase, aimed again from where the holder stands.
  Skill* AimQueued();
  // After a shift or a flip: the alert when the new target left the board.
  void CheckQueuedTarget();
};
