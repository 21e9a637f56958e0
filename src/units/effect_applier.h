#pragma once
// A receiver of reward effects: a pilot, the campaign map or the mission controller. The
// campaign hands each reward effect to its receiver, which applies what concerns it.

#include <string>
#include <utility>
#include <vector>

#include "core/point.h"
#include "ui/value_bar.h"

// A reward or cost of the campaign: what a choice, an event or a store offer changes. A pilot
// reads the experience; the campaign map applies the rest.
struct Effect {
  // Appends a named amount; the campaign adds these amounts to its money change.
  void AddReward(const std::string& rewardName, int amount) {
    rewards.emplace_back(rewardName, amount);
  }

  std::string Text;
  std::string method;
  std::string function;
  std::string lua;
  std::string weapon;
  std::string pilot;
  std::string manual;
  std::string structure;
  std::string structure_passive;
  std::string skill1;
  std::string skill2;
  int money = 0;
  int repair = 0;
  int power = 0;
  int stock = 1;
  int cores = 0;
  int people = 2147483647;
  int xp = 0;
  int grid = 0;
  bool purchase = false;
  std::vector<std::pair<std::string, int>> rewards;
};

class EffectApplier {
 public:
  virtual ~EffectApplier() = default;
  // Kept for the receivers that need a step before effects arrive; no receiver uses it yet.
  virtual void PrepareEffects() {}
  // True when the effect changed the receiver in a way worth showing.
  virtual bool ApplyEffect(const Effect& effect) = 0;
  virtual bool CanApplyEffect(const Effect& effect) = 0;
  virtual ValueBar GetPower() { return ValueBar(0, 0); }
  virtual int GetOverflowGain() { return 0; }
  virtual void AnnotateChoice() {}
  virtual int GetStat(const std::string& /*name*/) { return -1; }
  virtual Point GetResourceLocation() { return Point(-1, -1); }
  virtual int GetReputation() { return 0; }
};
