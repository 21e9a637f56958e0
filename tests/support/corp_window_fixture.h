#pragma once
// The corporation's headquarters window's tests with the game's scripts, texts, fonts and
// pictures, drawn into a recorder or on a window (the screen base): English, sounds collected,
// the frame clock at 0.01 s, and a corporation of our own making as the current one, with the
// CEO's welcome from the scripts. A test calls SetUpAt with its screen size.

#include <algorithm>
#include <string>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/settings.h"
#include "board/campaign_link.h"
#include "board/corporation.h"
#include "core/engine_link.h"
#include "script/lua_call.h"
#include "sound/sound_state.h"
#include "support/corporation_link.h"

template <class ScreenBase>
class CorpWindowFixture : public ScreenBase {
 protected:
  void SetUpAt(int w, int h) {
    this->OpenGameWithFontStyles(w, h);
    SetLanguageIndex(1);
    ResetSettings();
    ResetSoundState();
    Sound().initialised = true;
    FrameTimer::UpdateAt(10.0, 10.0);
    width = w;
    height = h;
    EngineLink<CampaignLink>::Install(&corporationLink);
    // The window and its radio popup read the run's corporation through the campaign's link.
    Corporation& corp = corporationLink.corporation;
    corp.name = "Dunehold Extraction";
    corp.office = "dune";
    corp.ceo_personality = "CEO_Dune";
    corp.ceoImage = "ceo/ceo_dune";
    corp.welcome = CallLuaFunction<std::string>(gActiveLua, "GetPilotDialog", corp.ceo_personality,
                                                std::string("Welcome_Message"));
  }
  void TearDown() override {
    EngineLink<CampaignLink>::Install(nullptr);
    ResetSoundState();
    ResetSettings();
    SetLanguageIndex(0);
    ScreenBase::TearDown();
  }
  int Played(const std::string& name) const {
    return static_cast<int>(std::count(Sound().debugLog.begin(), Sound().debugLog.end(), name));
  }

  int width = 0;
  int height = 0;
  TestCorporationLink corporationLink;
};
