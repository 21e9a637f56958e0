#include "units/effect_applier.h"

namespace {
// Which campaign map receives rewards: the live run's, set by it when it starts or its load is
// accepted. A link to the run, not a piece of it.
EffectApplier* gCampaignApplier = nullptr;
}  // namespace

EffectApplier* GetCampaignApplier() { return gCampaignApplier; }

void SetCampaignApplier(EffectApplier* applier) { gCampaignApplier = applier; }
