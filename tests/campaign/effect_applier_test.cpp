// The reward receivers' common interface and the campaign's receiver.

#include "units/effect_applier.h"

#include <gtest/gtest.h>

namespace {

// Overrides nothing, so each call made through the base reference runs EffectApplier's own default
// body. That it can be instantiated at all shows the base has no pure virtual method.
class Plain : public EffectApplier {};

TEST(EffectApplier, AReceiverThatOverridesNothingGivesTheNeutralAnswers) {
  Plain plain;
  EffectApplier& applier = plain;
  for (int money : {0, 5, -3}) {
    Effect e;
    e.money = money;
    e.power = 2;
    EXPECT_TRUE(applier.CanApplyEffect(e));
    EXPECT_EQ(e.money, money) << "the record is left alone";
    applier.ApplyEffect(e);
  }
  for (const char* stat : {"", "money", "cores", "anything"}) EXPECT_EQ(applier.GetStat(stat), -1);
  EXPECT_EQ(applier.GetReputation(), 0);
  for (int power : {0, 1, 50}) EXPECT_EQ(applier.GetOverflowGain(power), 0);
  for (int kind : {-1, 0, 1, 2, 7}) EXPECT_EQ(applier.GetCounterPosition(kind), Point(-1, -1));
  EXPECT_EQ(applier.GetPower().GetMax(), 0);
  applier.EventFinished();
}

TEST(EffectApplier, TheCampaignsReceiverIsNullUntilARunSetsIt) {
  EXPECT_EQ(GetCampaignApplier(), nullptr);
  Plain run;
  SetCampaignApplier(&run);
  EXPECT_EQ(GetCampaignApplier(), &run);
  // The campaign pointer refers to a local object, so it is cleared before that object goes out of
  // scope and leaves no dangling pointer for a later test.
  SetCampaignApplier(nullptr);
}

}  // namespace
