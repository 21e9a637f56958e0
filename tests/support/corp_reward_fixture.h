#pragma once
// The corporation's reward window's tests with the game's scripts, texts and fonts, drawn into a
// recorder or on a window (the screen base): English, mouse input, sounds collected, the frame
// clock at 0.01 s, a corporation of our own making as the current one, and a campaign receiver
// that records what a claim grants. A test calls SetUpAt with its screen size.

#include <vector>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/settings.h"
#include "board/corporation.h"
#include "campaign/island_map.h"
#include "core/engine_link.h"
#include "sound/sound_state.h"
#include "support/corporation_link.h"
#include "ui/mouse.h"
#include "ui/value_bar.h"
#include "units/effect.h"
#include "units/effect_applier.h"

template <class ScreenBase>
class CorpRewardFixture : public ScreenBase {
 protected:
  // The campaign as a claim reaches it: the effects applied, a power bar and its overflow.
  class Campaign : public EffectApplier {
   public:
    bool ApplyEffect(Effect effect) override {
      applied.push_back(effect);
      return true;
    }
    ValueBar GetPower() override { return ValueBar(power, 7); }
    int GetOverflowGain(int /*power*/) override { return overflow; }

    int power = 3;
    int overflow = 0;
    std::vector<Effect> applied;
  };

  void SetUpAt(int w, int h) {
    this->OpenGameWithFontStyles(w, h);
    SetLanguageIndex(1);
    ResetSettings();
    SetMouseMode();  // an earlier test may have left the gamepad on
    ResetSoundState();
    Sound().initialised = true;
    FrameTimer::UpdateAt(10.0, 10.0);
    // The window reads the run's corporation through the campaign's link.
    EngineLink<CampaignLink>::Install(&corporationLink);
    Corporation& corp = corporationLink.corporation;
    corp.name = "Meadowline Cooperative";
    corp.office = "meadow";
    corp.ceo_personality = "CEO_Meadow";
    corp.ceoImage = "ceo/ceo_meadow";
    SetCampaignApplier(&campaign);
  }
  void TearDown() override {
    SetCampaignApplier(nullptr);
    EngineLink<CampaignLink>::Install(nullptr);
    ResetSoundState();
    ResetSettings();
    SetMouseMode();
    SetLanguageIndex(0);
    ScreenBase::TearDown();
  }

  TestCorporationLink corporationLink;
  Campaign campaign;
};
