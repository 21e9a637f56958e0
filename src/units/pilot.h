#pragma once
// The person in a mech: a pilot type from the scripts plus what the run adds to it. Units ask
// their pilot for abilities and bonuses. Pilots are shared: a unit seats one, the squad's
// storage and the hangar hold others.

#include <string>
#include <vector>

#include "skills/power_slots.h"

class Pilot {
 public:
  explicit Pilot(const std::string& typeId);

  const std::string& GetId() const { return id_; }
  // The ability with that id in a usable state.
  bool HasAbility(const std::string& ability) const;
  void AddAbility(const std::string& ability) { abilities_.push_back(ability); }
  void SetArtificial(bool on) { artificial_ = on; }
  bool IsArtificial() const { return artificial_; }
  // The id of the unit the pilot sits in; -1 for none.
  void SetMechId(int id) { mechId_ = id; }
  int GetMechId() const { return mechId_; }
  void SetPortrait(const std::string& portrait, int flag);
  const std::string& GetPortrait() const { return portrait_; }
  int GetHealthBonus() const { return healthBonus_; }
  void SetHealthBonus(int bonus) { healthBonus_ = bonus; }
  int GetReactorBonus() const { return reactorBonus_; }
  void SetReactorBonus(int bonus) { reactorBonus_ = bonus; }
  // 0 normal, 1 near death, 2 dead: the portrait drawn for the pilot's unit.
  void SetPortraitState(int state) { portraitState_ = state; }
  int GetPortraitState() const { return portraitState_; }

  // The reactor power the pilot's ability draws from its unit.
  PowerSlots GetPower() const { return power_; }
  void SetPower(const PowerSlots& power) { power_ = power; }
  // A copy of the slots; then every slot is off.
  PowerSlots TakePower();

 private:
  std::string id_;
  std::vector<std::string> abilities_;
  bool artificial_ = false;
  int mechId_ = -1;
  std::string portrait_;
  int portraitFlag_ = 0;
  int healthBonus_ = 0;
  int reactorBonus_ = 0;
  int portraitState_ = 0;
  PowerSlots power_;
};
