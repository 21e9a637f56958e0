// The brightness calibration window, with the display's answers replaced so that the extended
// output is on: its layout, the slider that starts at the stored white level and writes
// "paper_white" every drawn frame, the ways out (each saves), and the gamepad moves that only
// sound. With the output off it draws once and closes.
#include "menus/hdr_settings.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/settings.h"
#include "menus/menu_window_fixture.h"

namespace {

const char* const kHighlight = "event:/ui/general/highlight_button";
const char* const kPause = "event:/ui/general/pause";
const char* const kClose = "event:/ui/map/window_close";

// The display of a machine with the extended output switched on (or off).
class ForcedHDRSettings : public HDRSettings {
 public:
  bool HasExtendedDisplay() override { return true; }
  bool IsExtendedOutputOn() override { return outputOn; }
  void ApplyWhiteLevel(float fraction) override { applied.push_back(fraction); }
  bool outputOn = true;
  std::vector<float> applied;
};

class HDRSettingsTest : public MenuWindowTest {
 protected:
  void SetUp() override {
    MenuWindowTest::SetUp();
    // Built once the scripts run, as the program builds it.
    owned = std::make_unique<ForcedHDRSettings>();
  }
  void TearDown() override {
    owned.reset();
    MenuWindowTest::TearDown();
  }
  void OpenAndDraw() {
    window().Open();
    window().Draw();
  }
  ForcedHDRSettings& window() { return *owned; }

  std::unique_ptr<ForcedHDRSettings> owned;
};

TEST_F(HDRSettingsTest, LaysOutTheTitlePictureAndSliderFromItsBox) {
  // "HDR" is the title as it stands: a look-up would give a longer text.
  Lua("function GetText(key) if key == 'HDR' then return 'Looked up' end return key end");
  ResetSoundState();
  Sound().initialised = true;
  OpenAndDraw();
  EXPECT_EQ(Played(), std::vector<std::string>{kPause});
  const Rect2D window_ = window().GetWindowRect();
  const int doneHeight = window().GetDoneButton().GetRect().h;
  EXPECT_EQ(window_.w, 760);
  EXPECT_EQ(window_.h, 520);
  EXPECT_EQ(window_.x, (1280 - 760) / 2);
  EXPECT_EQ(window_.y, (720 - 520 - doneHeight + 20) / 2 + 20);

  // The title's glyphs, above the window: three characters of the synthetic face.
  float left = 1e9f, right = -1e9f;
  for (const RecordedDraw& d : Glyphs()) {
    const Bounds b = BoundsOf(d);
    if (b.y1 > window_.y) continue;
    left = std::min(left, b.x0);
    right = std::max(right, b.x1);
  }
  EXPECT_FLOAT_EQ(right - left, 30.0f);

  // The picture's frame over its own fill.
  bool framed = false;
  for (const RecordedDraw& d : Coloured()) {
    const GL_Color c = ColourOf(d);
    const Bounds b = BoundsOf(d);
    if (std::abs(c.r - 24) < 0.5f && std::abs(c.g - 28) < 0.5f && std::abs(c.b - 41) < 0.5f &&
        b.x0 == window_.x + 19 && b.y0 == window_.y + 19)
      framed = true;
  }
  EXPECT_TRUE(framed);

  const Rect2D track = window().GetSlider().GetRect();
  EXPECT_EQ(Point(track.x, track.y), Point(window_.x + 280, window_.y + 468));
  const Rect2D done = window().GetDoneButton().GetRect();
  EXPECT_EQ(Point(done.x, done.y),
            Point(window_.x + window_.w - done.w, window_.y + window_.h - 1));
}

TEST_F(HDRSettingsTest, TheSliderStartsAtTheStoredLevelAndIsWrittenEveryFrame) {
  // The player's calibration survives a start: the first open shows it and writes it back
  // unchanged, not the default level.
  SetSetting("paper_white", 200);
  owned = std::make_unique<ForcedHDRSettings>();
  OpenAndDraw();
  EXPECT_FLOAT_EQ(window().GetSlider().GetFraction(), 0.2f);
  EXPECT_EQ(GetSetting("paper_white", -1), 200);
  EXPECT_EQ(window().applied, std::vector<float>{0.2f});

  window().GetSlider().SetFraction(0.7319f);
  SetSetting("paper_white", 3);
  window().Draw();
  EXPECT_EQ(GetSetting("paper_white", -1), 731);
  EXPECT_EQ(window().applied.back(), 0.7319f);

  // A click on the track inside the window moves the knob and keeps the window open.
  const Rect2D track = window().GetSlider().GetRect();
  Click(window(), Point(track.x + 20, track.y + track.h / 2));
  window().Draw();
  EXPECT_TRUE(window().IsOpen());
  EXPECT_LT(GetSetting("paper_white", -1), 731);

  // Closed and opened again, it keeps its place.
  window().Close();
  const int kept = GetSetting("paper_white", -1);
  OpenAndDraw();
  EXPECT_EQ(GetSetting("paper_white", -1), kept);
}

TEST_F(HDRSettingsTest, WithTheOutputOffItDrawsOnceAndCloses) {
  window().outputOn = false;
  ForgetSavedSettings();
  ResetSoundState();
  Sound().initialised = true;
  window().Open();
  rec.draws.clear();
  window().Draw();
  EXPECT_FALSE(window().IsOpen());
  EXPECT_FALSE(rec.draws.empty());
  EXPECT_TRUE(SettingsSaved());
  EXPECT_EQ(Played(), (std::vector<std::string>{kPause, kClose}));
}

TEST_F(HDRSettingsTest, EveryWayOutSavesTheSettingsAndSoundsOnce) {
  struct Case {
    const char* what;
    int kind;  // 0 Done, 1 outside, 2 Escape, 3 back, 4 B, 5 A on the slider
  };
  const Case cases[] = {{"Done", 0}, {"a click outside", 1}, {"Escape", 2}, {"back", 3},
                        {"B", 4},    {"A on the slider", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.kind >= 4) SetGamepadMode();
    OpenAndDraw();
    ForgetSavedSettings();
    if (c.kind == 0) Hover(window(), Centre(window().GetDoneButton().GetRect()));
    if (c.kind == 1) Hover(window(), Point(5, 5));
    ForgetSounds();
    if (c.kind <= 1) Press(window());
    if (c.kind == 2) window().OnKey(1, SDLK_ESCAPE);
    if (c.kind == 3) window().OnKey(1, SDLK_AC_BACK);
    if (c.kind == 4) window().OnGamepadButton(1, 1);
    if (c.kind == 5) window().OnGamepadButton(1, 0);
    EXPECT_FALSE(window().IsOpen());
    EXPECT_TRUE(SettingsSaved());
    EXPECT_EQ(Played(), std::vector<std::string>{kClose});
    SetMouseMode();
  }
}

TEST_F(HDRSettingsTest, GamepadLeftAndRightReplayTheHighlightWithoutMoving) {
  SetGamepadMode();
  OpenAndDraw();
  ASSERT_EQ(window().GetSelected(), 0);
  struct Case {
    int button;
    bool sound;
  };
  for (const Case& c : {Case{27, true}, Case{28, true}, Case{25, false}, Case{26, false}}) {
    ResetSoundState();
    Sound().initialised = true;
    window().OnGamepadButton(1, c.button);
    window().OnGamepadButton(2, c.button);
    EXPECT_EQ(window().GetSelected(), 0) << c.button;
    EXPECT_EQ(Played(), c.sound ? std::vector<std::string>{kHighlight} : std::vector<std::string>{})
        << c.button;
  }
  EXPECT_TRUE(window().IsOpen());
}

}  // namespace
