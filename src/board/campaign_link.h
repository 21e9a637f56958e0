#pragma once
// What the battle model (and the reputation meter above it) reads of the campaign and reports
// to it: the current corporation and the current quest's progress. Reached through
// EngineLink<CampaignLink>; the default answers with no corporation and counts no quest.

#include "board/corporation.h"
#include "core/engine_link.h"

class CampaignLink {
 public:
  virtual ~CampaignLink() = default;
  virtual Corporation GetCurrentCorporation() { return {}; }
  // Progress of a quest when it is the current one: added to, or set outright.
  virtual void AddQuestProgress(int /*quest*/, int /*amount*/) {}
  virtual void SetQuestProgress(int /*quest*/, int /*value*/) {}
};
