#include "units/effect_applier.h"

namespace {
EffectApplier* gCampaignApplier = nullptr;
}  // namespace

EffectApplier* GetCampaignApplier() { return gCampaignApplier; }

void SetCampaignApplier(EffectApplier* applier) { gCampaignApplier = applier; }
