#pragma once
// The ending's tests with the game's own pictures, texts, fonts and maps, drawn into a recorder
// or on a window (the screen base), on a clock the test moves by hand (1/32 s a frame): the
// mouse, the board's tileset reset, sounds collected, and the player's profile "Alpha".

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/settings.h"
#include "board/board_space.h"
#include "menus/ending_sequence.h"
#include "menus/main_menu.h"
#include "profiles/profile_store.h"
#include "sound/sound_state.h"
#include "support/script_error_log.h"
#include "ui/mouse.h"
#include "units/pilot.h"

template <class ScreenBase>
class EndingScreenFixture : public ScreenBase {
 protected:
  void SetUp() override { Open(1280, 720); }
  void Open(int w, int h) {
    this->OpenGameWithFontStyles(w, h);
    SetMouseMode();
    BoardSpace::ResetTileset();
    ResetSoundState();
    Sound().initialised = true;
    clock_ = 0.0;
    // The player's profile: without one the main menu opens the profile selector over the run.
    ResetProfileStore();
    CreateProfile("Alpha", true);
  }
  void TearDown() override {
    ResetProfileStore();
    BoardSpace::ResetTileset();
    ResetSoundState();
    ScreenBase::TearDown();
  }
  void Tick() {
    clock_ += 1000.0 / 32.0;
    FrameTimer::UpdateAt(clock_, clock_);
  }
  // One frame of the menu as the root object runs it: input first, then the update, then the
  // drawing, into a fresh frame.
  void MenuFrame(MainMenu& menu, const std::function<void()>& input = {}) {
    Tick();
    if (input) input();
    menu.Update();
    this->BeginFrame(this->width_, this->height_);
    menu.Draw();
  }
  void EndingFrame(EndingSequence& ending) {
    Tick();
    this->BeginFrame(this->width_, this->height_);
    ending.Draw();
  }
  // Pilots of the game's own types, one in each mech.
  std::vector<std::shared_ptr<Pilot>> Squad(int count) {
    const char* types[] = {"Pilot_Original", "Pilot_Bastion",  "Pilot_Courier",
                           "Pilot_Farmhand", "Pilot_Arrogant", "Pilot_Soldier"};
    std::vector<std::shared_ptr<Pilot>> out;
    for (int i = 0; i < count; ++i) {
      auto pilot = std::make_shared<Pilot>(types[i % 6]);
      pilot->SetMechId(i);
      out.push_back(pilot);
    }
    return out;
  }
  double clock_ = 0.0;
};
