#pragma once
// A receiver of reward effects: a pilot, the campaign map or the mission controller. The
// campaign hands each reward effect to its receiver, which applies what concerns it.

#include <string>
#include <utility>
#include <vector>

#include "core/point.h"
#include "ui/value_bar.h"
#include "units/effect.h"

struct Choice;

// The receiver of reward and cost records: what money, cores, power, pilots and weapons mean in
// its context. Every operation has a neutral answer, so a receiver overrides only what it holds.
class EffectApplier {
 public:
  virtual ~EffectApplier() = default;
  // An event dialog ended.
  virtual void EventFinished() {}
  // Applies the record (each caller hands over its own copy). True when it changed the receiver
  // in a way worth showing.
  virtual bool ApplyEffect(Effect /*effect*/) { return false; }
  // May change the record in place; false refuses it.
  virtual bool CanApplyEffect(Effect& /*effect*/) { return true; }
  // A copy of the receiver's grid power bar.
  virtual ValueBar GetPower() { return ValueBar(0, 0); }
  // The overflow defence that a power gain of that size would add now.
  virtual int GetOverflowGain(int /*power*/) { return 0; }
  // May set the warning annotation of an event choice.
  virtual void AnnotateChoice(Choice& /*choice*/) {}
  // -1 for a name the receiver does not hold.
  virtual int GetStat(const std::string& /*name*/) { return -1; }
  // The screen position of the counter that a reward of that kind flies to.
  virtual Point GetCounterPosition(int /*kind*/) { return Point(-1, -1); }
  virtual int GetReputation() { return 0; }
};

// The campaign's applier: the live campaign map, through which stores, reward windows, event
// dialogs, objective rewards and the victory screen apply their records. Null until a run
// starts; only the campaign map sets it.
EffectApplier* GetCampaignApplier();
void SetCampaignApplier(EffectApplier* applier);
