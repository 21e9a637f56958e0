#pragma once
// A receiver of reward effects: a pilot, the campaign map or the mission controller. The
// campaign hands each reward effect to its receiver, which applies what concerns it.

#include <string>

#include "core/point.h"
#include "ui/value_bar.h"

// A reward effect. Only the part a pilot reads is here so far: the experience it grants.
struct Effect {
  int xp = 0;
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
