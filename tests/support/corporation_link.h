#pragma once
// The campaign's link with a corporation of the test's own making as the run's current one: the
// windows, the radio popups and the battle model read it as they read the run's in the game.

#include "board/campaign_link.h"
#include "board/corporation.h"

class TestCorporationLink : public CampaignLink {
 public:
  // Sector 0, as the game's link answers before an island was entered.
  TestCorporationLink() { corporation.sector = 0; }
  Corporation GetCurrentCorporation() override { return corporation; }
  Corporation corporation;
};
