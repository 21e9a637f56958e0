#pragma once
// A weapon or ability made from the scripts' definition of its id. Shared by the skill lists
// of units, inventory entries and the upgrade screens.

#include <memory>
#include <string>

class WeaponTarget;

class Skill {
 public:
  Skill(WeaponTarget* board, const std::string& id, int team);
  static std::shared_ptr<Skill> Create(WeaponTarget* board, const std::string& id, int team);

  const std::string& GetId() const { return id_; }
  // The id with its upgrade suffix.
  std::string GetLuaName() const { return id_; }
  bool IsMoveSkill() const { return id_ == "Move" || id_ == "Move_Power"; }
  // Powered, or costing no power.
  bool IsUsable() const { return powered_ || powerCost_ == 0; }
  bool IsPowered() const { return powered_; }
  void SetPowered(bool on) { powered_ = on; }
  void SetPowerCost(int cost) { powerCost_ = cost; }
  void SetBoard(WeaponTarget* board) { board_ = board; }
  WeaponTarget* GetBoard() const { return board_; }
  void SetOwnerId(int id) { ownerId_ = id; }
  int GetOwnerId() const { return ownerId_; }
  int GetTeam() const { return team_; }
  void SetConservative(bool on) { conservative_ = on; }
  bool IsConservative() const { return conservative_; }

 private:
  std::string id_;
  WeaponTarget* board_;
  int team_;
  int ownerId_ = -1;
  int powerCost_ = 0;
  bool powered_ = false;
  bool conservative_ = false;
};
