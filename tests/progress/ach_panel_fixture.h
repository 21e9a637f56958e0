#pragma once
// The achievement panels and pop-ups with the whole game loaded, on a window (BoardScreenBase)
// or on a recorder (RecordedScreenBase): fresh progress at the first difficulty, frames on the
// frame timer, a cleared screen, the sounds played and unlocks as the game makes them.

#include <gtest/gtest.h>

#include <string>

#include "app/frame_timer.h"
#include "app/settings.h"
#include "progress/achievement_record.h"
#include "progress/profiles.h"
#include "progress/progress_state.h"
#include "render/gl_primitives.h"
#include "sound/sound_state.h"
#include "ui/mouse.h"

// The cleared screen's colour.
inline const GL_Color kBackground(90, 120, 60, 1);

template <class Screen>
class AchPanelFixture : public Screen {
 protected:
  void SetUp() override { SetUpAt(1280, 720); }
  void SetUpAt(int w, int h) {
    this->OpenGameWithFontStyles(w, h);
    ResetSettings();
    ResetProgressState();
    GetSessionProgress() = SessionProgress();
    SetDifficulty(1);
    SetMouseMode();
    ResetSoundState();
    Sound().initialised = true;
    for (int i = 0; i < 6; ++i) Step();
  }
  void TearDown() override {
    GetSessionProgress() = SessionProgress();
    ResetProgressState();
    SetMouseMode();
    ResetSoundState();
    ResetSettings();
    Screen::TearDown();
  }

  static AchievementRecord& Record() { return GetCurrentAchievements(); }

  // One frame of `ms` milliseconds on the frame timer.
  void Step(double ms = 20.0) {
    clock_ += ms;
    FrameTimer::UpdateAt(clock_, clock_);
  }
  void Clear() {
    this->BeginFrame(this->width_, this->height_);
    DrawRect(0, 0, static_cast<float>(this->width_), static_cast<float>(this->height_),
             kBackground);
  }
  static int Plays(const std::string& event) {
    int n = 0;
    for (const auto& [path, requests] : Sound().requests)
      if (path == event) n += static_cast<int>(requests.size());
    return n;
  }
  // Unlocks through the record's progress, as the game does.
  static void Unlock(const std::string& id) {
    ASSERT_TRUE(Record().AddProgress(id, 1000000, true)) << id;
  }

  double clock_ = 0.0;
};
