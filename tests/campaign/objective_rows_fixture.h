#pragma once
// Objective records drawn as rows of reward icons with the game's texts, fonts and icons, on a
// window (BoardScreenBase) or on a recorder (RecordedScreenBase): the campaign's counters and
// the quest tracker the rows report to, and one frame of the rows, each under the last.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/settings.h"
#include "battle_ui/objective_list.h"
#include "battle_ui/objective_reward_row.h"
#include "battle_ui/rep_obj.h"
#include "board/campaign_link.h"
#include "campaign/quest_tracker.h"
#include "core/engine_link.h"
#include "sound/sound_state.h"
#include "support/script_error_log.h"
#include "text/font_control.h"
#include "units/effect_applier.h"

// The campaign's counters sit at the top of the screen; every applied record is kept.
class CountingCampaign : public EffectApplier {
 public:
  bool ApplyEffect(Effect effect) override {
    applied.push_back(effect);
    return true;
  }
  Point GetCounterPosition(int kind) override { return Point(200 + 300 * kind, 20); }
  std::vector<Effect> applied;
};

// The rows report quest progress through the campaign link; here it reaches the run's quest.
struct TrackerLink : CampaignLink {
  void AddQuestProgress(int id, int amount) override { quest.AddProgress(id, amount); }
  void SetQuestProgress(int id, int value) override { quest.SetProgress(id, value); }
  QuestTracker quest;
};
template <class Screen>
class ObjectiveRowsFixture : public Screen {
 protected:
  static constexpr int kW = 1280;
  static constexpr int kH = 720;

  void SetUp() override {
    EngineLink<CampaignLink>::Install(&tracker);
    this->OpenGame(kW, kH);
    testing::internal::CaptureStdout();
    g_FontControl.LoadStyleScript();
    DiscardCapturedStdout();
    SetLanguageIndex(1);
    ResetSettings();
    ResetSoundState();
    Sound().initialised = true;
    tracker.quest.Reset();
    SetCampaignApplier(&campaign);
    FrameTimer::Reset();
    FrameTimer::UpdateAt(10.0, 10.0);  // every frame 0.01 s
  }
  void TearDown() override {
    SetCampaignApplier(nullptr);
    EngineLink<CampaignLink>::Reset();
    tracker.quest.Reset();
    ResetSoundState();
    ResetSettings();
    SetLanguageIndex(0);
    Screen::TearDown();
  }
  static RepObj Record(int category, int rep, int potential) {
    RepObj record("Obj_Storm", rep, potential);
    record.category = category;
    return record;
  }
  // One frame of the rows, each under the last.
  void Frame(std::vector<ObjectiveRewardRow>& rows) {
    this->BeginFrame(kW, kH);
    for (size_t i = 0; i < rows.size(); ++i)
      rows[i].Draw(Point(640, 260 + 70 * static_cast<int>(i)));
  }
  CountingCampaign campaign;
  TrackerLink tracker;
};
