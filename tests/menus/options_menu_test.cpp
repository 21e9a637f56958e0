// The options window over the real settings store in a fresh user folder: the keys it inserts
// and writes, what each control does when pressed, closing (and the hotkey page that Close
// only leaves), the gamepad's way through its three columns, where it lays out its controls,
// and which presses and touches it takes.
#include "menus/options_menu.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/settings.h"
#include "menus/menu_window_fixture.h"
#include "profiles/profile_store.h"
#include "text/font_control.h"

namespace {

constexpr int kUp = 25, kDown = 26, kLeft = 27, kRight = 28, kB = 1;
// Item indices.
constexpr int kSpeed = 0, kTips = 1, kLargeFont = 5, kLanguage = 6, kFullscreen = 7, kShake = 11,
              kDefaultSize = 12, kScale = 13, kJoystick = 14, kGamepadMode = 15, kRumble = 16,
              kSnap = 17, kGlyphs = 18, kSound = 19, kMusic = 20, kMute = 21;

class OptionsMenuTest : public MenuWindowTest {
 protected:
  // The option pages print in the named styles.
  bool WithProgramTypes() const override { return true; }
  void SetUp() override {
    MenuWindowTest::SetUp();
    g_FontControl.styleCache["TooltipText"] = StyleInfo("classic", 12);
    ResetProfileStore();
    menu = std::make_unique<OptionsMenu>();
  }
  void TearDown() override {
    menu.reset();
    ResetProfileStore();
    MenuWindowTest::TearDown();
  }
  void OpenAndDraw() {
    menu->Open();
    menu->Draw();
  }
  SlideBar& Slider(int i) { return static_cast<SlideBar&>(menu->GetItem(i)); }
  ToggleBox& Box(int i) { return static_cast<ToggleBox&>(menu->GetItem(i)); }
  KaijuButton& ButtonAt(int i) { return static_cast<KaijuButton&>(menu->GetItem(i)); }
  // A left click in the middle of a control, as the frame delivers it.
  void ClickItem(int i) {
    const Rect2D r =
        i == kSpeed || i == kJoystick || i == kSound || i == kMusic ? Slider(i).GetRect()
        : i == kLanguage || i == kDefaultSize || i == kScale || i == kGamepadMode || i == kGlyphs
            ? ButtonAt(i).GetRect()
            : Box(i).GetBoxRect();
    Click(*menu, Centre(r));
  }
  // The events raised since the last look.
  static std::vector<int> Events() {
    GameEventLog::EndFrame();
    std::vector<int> out;
    for (int id : {GameEvent::LayoutReloaded, GameEvent::ResetWindow, GameEvent::EnterFullscreen,
                   GameEvent::LeaveFullscreen})
      for (int n = GameEventLog::GetEventCount(id); n > 0; --n) out.push_back(id);
    return out;
  }
  // Gamepad presses: back to the first entry, then down to `index`.
  void SelectByPad(int index) {
    for (int i = 0; i < 30; ++i) menu->OnGamepadButton(1, kUp);
    for (int i = 0; i < 30 && menu->GetSelected() != index; ++i) menu->OnGamepadButton(1, kDown);
    ASSERT_EQ(menu->GetSelected(), index);
  }

  std::unique_ptr<OptionsMenu> menu;
};

TEST_F(OptionsMenuTest, EveryKeyIsPresentWithItsDefaultAfterOneFrame) {
  OpenAndDraw();
  const std::pair<const char*, int> keys[] = {{"speed", 500},
                                              {"no_confirm", 0},
                                              {"grid", 0},
                                              {"timer_ui", 0},
                                              {"large_font", 0},
                                              {"large_font_tv", 0},
                                              {"large_font_handheld", 0},
                                              {"fullscreen", 0},
                                              {"stretched", 0},
                                              {"no_limit", 0},
                                              {"colorblind", 0},
                                              {"disable_shake", 0},
                                              {"max_scale", 5},
                                              {"joystick", 500},
                                              {"dpad_select", 0},
                                              {"rumble", 0},
                                              {"snap_none", 0},
                                              {"gamepad_image", 0},
                                              {"sound_volume", 1000},
                                              {"music_volume", 1000},
                                              {"mute", 0}};
  for (const auto& [key, value] : keys) {
    EXPECT_TRUE(HasSetting(key)) << key;
    EXPECT_EQ(GetSetting(key, -99), value) << key;
  }
}

TEST_F(OptionsMenuTest, SlidersWriteEveryFrameAndTheFileOnlyOnClosing) {
  OpenAndDraw();
  ForgetSavedSettings();
  Slider(kSpeed).SetFraction(0.2567f);
  Slider(kJoystick).SetFraction(0.9f);
  Slider(kSound).SetFraction(0.25f);
  Slider(kMusic).SetFraction(0.75f);
  menu->Draw();
  EXPECT_EQ(GetSetting("speed", -1), 256);
  EXPECT_EQ(GetSetting("joystick", -1), 900);
  EXPECT_EQ(GetSetting("sound_volume", -1), 250);
  EXPECT_EQ(GetSetting("music_volume", -1), 750);
  EXPECT_FALSE(SettingsSaved());
  menu->Close();
  EXPECT_TRUE(SettingsSaved());
  // Opened again, the sliders start from the stored values.
  SetSetting("speed", 100);
  menu->Open();
  EXPECT_FLOAT_EQ(Slider(kSpeed).GetFraction(), 0.1f);
}

TEST_F(OptionsMenuTest, TheFullScreenBoxRaisesOneEvent) {
  for (const int stored : {0, 1}) {
    SetSetting("fullscreen", stored);
    OpenAndDraw();
    Events();
    ClickItem(kFullscreen);
    EXPECT_EQ(Events(),
              std::vector<int>{stored ? GameEvent::LeaveFullscreen : GameEvent::EnterFullscreen})
        << stored;
    EXPECT_EQ(GetSetting("fullscreen", -1), stored) << "the frame stores it";
    menu->Close();
  }
}

TEST_F(OptionsMenuTest, TheDefaultSizeButtonWorksOnlyAwayFromTheDefaultWindow) {
  OpenAndDraw();
  EXPECT_FALSE(ButtonAt(kDefaultSize).IsActive());
  Events();
  ClickItem(kDefaultSize);
  EXPECT_EQ(Events(), std::vector<int>{});
  menu->Close();

  for (const bool fullscreen : {true, false}) {
    SCOPED_TRACE(fullscreen ? "full screen" : "a 1024 x 768 window");
    SetSetting("fullscreen", fullscreen ? 1 : 0);
    StoreRenderSize(fullscreen ? Point(1280, 720) : Point(1024, 768));
    OpenAndDraw();
    EXPECT_TRUE(ButtonAt(kDefaultSize).IsActive());
    Events();
    ClickItem(kDefaultSize);
    EXPECT_EQ(GetSetting("fullscreen", -1), 0);
    EXPECT_EQ(Events(), (std::vector<int>{GameEvent::ResetWindow, GameEvent::LeaveFullscreen}));
    menu->Close();
  }
}

TEST_F(OptionsMenuTest, ValueButtonsStepThroughTheirCycles) {
  struct Case {
    const char* key;
    int item;
    int stored;
    std::vector<int> steps;
  };
  const Case cases[] = {
      {"dpad_select", kGamepadMode, 0, {1, 2, 0}},
      {"dpad_select", kGamepadMode, -5, {2, 0}},
      {"dpad_select", kGamepadMode, INT_MAX, {2, 0}},
      {"gamepad_image", kGlyphs, 0, {1, 2, 3, 0}},
      {"gamepad_image", kGlyphs, 4, {1}},
      {"gamepad_image", kGlyphs, -7, {2, 3}},
      {"gamepad_image", kGlyphs, INT_MIN, {1}},
      {"gamepad_image", kGlyphs, INT_MAX, {0}},
  };
  SetGamepadMode();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.stored));
    SetSetting(c.key, c.stored);
    OpenAndDraw();
    SelectByPad(c.item);
    menu->Draw();  // a frame shows the selection before A is pressed
    for (int step : c.steps) {
      menu->OnGamepadButton(1, 0);
      menu->OnGamepadButton(2, 0);
      EXPECT_EQ(GetSetting(c.key, -99), step);
    }
    menu->Close();
  }
  SetMouseMode();

  // The scale: 5, 4, 3, 2, 5 from the default; a stored 7 steps down to the cycle.
  for (const auto& [stored, steps] :
       {std::pair{5, std::vector<int>{4, 3, 2, 5}}, {7, std::vector<int>{6, 5, 4}}}) {
    SetSetting("max_scale", stored);
    OpenAndDraw();
    for (int step : steps) {
      ClickItem(kScale);
      EXPECT_EQ(menu->GetScaleValue(), step) << stored;
    }
    EXPECT_EQ(GetSetting("max_scale", -1), stored) << "stored only on closing";
    menu->Close();
    EXPECT_EQ(GetSetting("max_scale", -1), steps.back());
  }
}

TEST_F(OptionsMenuTest, BoxesActOnTheirSettingsAndTheProfile) {
  OpenAndDraw();
  // Large text clears the style cache.
  g_FontControl.styleCache["Anything"] = StyleInfo("classic", 20);
  ClickItem(kLargeFont);
  EXPECT_EQ(GetSetting("large_font", -1), 1);
  EXPECT_EQ(g_FontControl.styleCache.count("Anything"), 0u);
  g_FontControl.styleCache["TooltipTitle"] = StyleInfo("classic", 13);
  g_FontControl.styleCache["TooltipText"] = StyleInfo("classic", 12);

  // Tips flip the current profile's tutorial flag.
  const bool shown = GetProfile("").AreTutorialsShown();
  menu->Draw();
  ClickItem(kTips);
  EXPECT_NE(GetProfile("").AreTutorialsShown(), shown);
  menu->Draw();
  EXPECT_EQ(Box(kTips).IsChecked(), !shown);

  // Mute disables both volume sliders; their values are still written.
  ClickItem(kMute);
  EXPECT_EQ(GetSetting("mute", -1), 1);
  menu->Draw();
  EXPECT_FALSE(Slider(kSound).IsActive());
  EXPECT_FALSE(Slider(kMusic).IsActive());
  Slider(kMusic).SetFraction(0.5f);
  menu->Draw();
  EXPECT_EQ(GetSetting("music_volume", -1), 500);
  // The pointer on a muted slider asks for the "AudioMuted" tooltip.
  gMouse.BeginFrame();
  Hover(*menu, Centre(Slider(kMusic).GetRect()));
  menu->Draw();
  EXPECT_EQ(gMouse.GetTooltipText(), "TipText_AudioMuted");
}

TEST_F(OptionsMenuTest, ClosingLeavesTheHotkeyPageFirstAndReloadsTheLayoutOnlyForANewScale) {
  ForgetSounds();
  OpenAndDraw();
  EXPECT_EQ(Played(), std::vector<std::string>{"event:/ui/general/pause"});
  Click(*menu, Centre(menu->GetHotkeysButton().GetRect()));
  ASSERT_TRUE(menu->IsHotkeyPageShown());
  ForgetSavedSettings();
  ForgetSounds();
  menu->OnKey(1, SDLK_ESCAPE);
  EXPECT_FALSE(menu->IsHotkeyPageShown());
  EXPECT_TRUE(menu->IsOpen());
  EXPECT_FALSE(SettingsSaved());
  EXPECT_EQ(Played(), std::vector<std::string>{"event:/ui/map/window_close"});
  menu->Close();
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_TRUE(SettingsSaved());

  // 5 to 4 on a screen whose default is 3 leaves the board at 3; 4 to 2 changes it.
  StoreWindowSize(Point(1920, 1080));
  StoreRenderSize(Point(1920, 1080));
  ASSERT_EQ(GetDefaultScale(), 3);
  for (const auto& [clicks, raised] : {std::pair{1, false}, {2, true}}) {
    OpenAndDraw();
    Events();
    for (int i = 0; i < clicks; ++i) ClickItem(kScale);
    menu->Close();
    EXPECT_EQ(Events(), raised ? std::vector<int>{GameEvent::LayoutReloaded} : std::vector<int>{})
        << clicks;
  }
  EXPECT_EQ(GetSetting("max_scale", -1), 2);
}

TEST_F(OptionsMenuTest, GamepadMovesThroughTheThreeColumns) {
  ASSERT_EQ(menu->GetItemCount(), 22);
  EXPECT_FALSE(menu->IsBrightnessButtonListed());
  struct Case {
    const char* what;
    int from;
    int key;
    bool muted;
    int to;  // -1: no move and no sound
  };
  const Case cases[] = {
      {"right from the joystick slider", kJoystick, kRight, false, kMute},
      {"left from the scale", kScale, kLeft, false, kLanguage},
      {"left from mute", kMute, kLeft, false, kScale},
      {"down over the inactive default size", kShake, kDown, false, kScale},
      {"up over the inactive default size", kScale, kUp, false, kShake},
      {"up from mute over the muted sliders", kMute, kUp, true, kGlyphs},
      {"right from the glyph family", kGlyphs, kRight, false, -1},
  };
  SetGamepadMode();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetSetting("mute", 0);
    OpenAndDraw();
    SelectByPad(c.from);
    SetSetting("mute", c.muted ? 1 : 0);
    menu->Draw();
    ForgetSounds();
    menu->OnGamepadButton(1, c.key);
    EXPECT_EQ(menu->GetSelected(), c.to < 0 ? c.from : c.to);
    EXPECT_EQ(Played(), c.to < 0 ? std::vector<std::string>{}
                                 : std::vector<std::string>{"event:/ui/general/highlight_button"});
    menu->Close();
  }
  // Right from any entry of the last column moves nowhere.
  for (int from = 15; from <= 21; ++from) {
    SetSetting("mute", 0);
    OpenAndDraw();
    SelectByPad(from);
    ForgetSounds();
    menu->OnGamepadButton(1, kRight);
    EXPECT_EQ(menu->GetSelected(), from);
    EXPECT_TRUE(Played().empty()) << from;
    menu->Close();
  }
  // The selection survives closing and opening again.
  OpenAndDraw();
  SelectByPad(kRumble);
  menu->Close();
  OpenAndDraw();
  EXPECT_EQ(menu->GetSelected(), kRumble);
}

TEST_F(OptionsMenuTest, LaysOutThreeColumnsUnderTheTitle) {
  OpenAndDraw();
  const Rect2D window = menu->GetWindowRect();
  const Rect2D box(640 - 300, (720 - 520) / 2 + 5, 600, 520);  // "escape_options_box"
  EXPECT_EQ(Point(window.x, window.y), Point(640 - 450, box.y - 5));
  EXPECT_EQ(Point(window.w, window.h), Point(900, 520));
  const int x = window.x, y = window.y;
  const struct {
    int item;
    Point at;
  } places[] = {{kTips, {x + 45, y + 70 + 58}},          {kLargeFont, {x + 45, y + 70 + 5 * 58}},
                {kFullscreen, {x + 345, y + 70}},        {kShake, {x + 345, y + 70 + 4 * 58}},
                {kRumble, {x + 645, y + 70 + 2 * 47}},   {kSnap, {x + 645, y + 70 + 3 * 47}},
                {kMute, {x + 645, y + 70 + 7 * 47 + 50}}};
  for (const auto& p : places) EXPECT_EQ(menu->GetItem(p.item).GetPosition(), p.at) << p.item;
  const Rect2D speed = Slider(kSpeed).GetRect();
  EXPECT_EQ(Point(speed.x, speed.y), Point(x + 45, y + 70));
  const Rect2D sound = Slider(kSound).GetRect();
  EXPECT_EQ(Point(sound.x, sound.y), Point(x + 645, y + 70 + 5 * 47 + 40));
  // The buttons from the boxes beside them.
  EXPECT_EQ(ButtonAt(kLanguage).GetPosition(), Point(x + 45 - 20, y + 70 + 5 * 58 + 50));
  EXPECT_EQ(menu->GetHotkeysButton().GetPosition(), Point(x + 25, y + 70 + 5 * 58 + 100));
  EXPECT_EQ(ButtonAt(kDefaultSize).GetPosition(), Point(x + 345 - 10, y + 70 + 4 * 58 + 50));
  EXPECT_EQ(ButtonAt(kGamepadMode).GetPosition(), Point(x + 652, y + 70 + 2 * 47 - 50));
  EXPECT_EQ(ButtonAt(kGlyphs).GetPosition(), Point(x + 652, y + 70 + 3 * 47 + 40));

  // In gamepad mode the selected entry sits on a sand bar across its column.
  SetGamepadMode();
  rec.draws.clear();
  menu->Draw();
  bool bar = false;
  for (const RecordedDraw& d : Coloured()) {
    const Bounds b = BoundsOf(d);
    const GL_Color c = ColourOf(d);
    if (std::abs(c.r - 108.5f) < 0.6f && std::abs(c.g - 99.5f) < 0.6f &&
        std::abs(c.b - 68) < 0.6f && b.x0 == x + 1 && b.x1 == x + 300 - 1)
      bar = true;
  }
  EXPECT_TRUE(bar);
  SetMouseMode();
}

TEST_F(OptionsMenuTest, RightToLeftSectionTabsEndInsideTheirColumns) {
  // Mirrored, a tab ends at the right of its width: the first and the third keep clear of the
  // column line and of the window's right edge, the second ends at its column's end.
  SetLanguageIndex(17);
  OpenAndDraw();
  const Rect2D window = menu->GetWindowRect();
  const int x = window.x, y = window.y, cw = window.w / 3;
  std::vector<int> ends;
  for (const RecordedDraw& d : Coloured()) {
    const Bounds b = BoundsOf(d);
    const GL_Color c = ColourOf(d);
    if (b.y0 == y + 2 && std::abs(c.r - 73) < 0.6f && std::abs(c.g - 92) < 0.6f &&
        std::abs(c.b - 121) < 0.6f)
      ends.push_back(b.x1);
  }
  // (The tabs' closing triangles end where their labels start.)
  for (int end : {x + cw, x + 2 * cw + 1, x + 3 * cw - 1})
    EXPECT_EQ(std::count(ends.begin(), ends.end(), end), 1) << end - x;
  for (int end : {x + cw + 2, x + 3 * cw + 1})
    EXPECT_EQ(std::count(ends.begin(), ends.end(), end), 0) << end - x;
  menu->Close();
  SetLanguageIndex(1);
}

TEST_F(OptionsMenuTest, PressesAndTouches) {
  OpenAndDraw();
  const Rect2D window = menu->GetWindowRect();
  Click(*menu, Point(window.x + 5, window.y + window.h - 5));
  EXPECT_TRUE(menu->IsOpen()) << "a click inside";
  for (const int key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    OpenAndDraw();
    menu->OnKey(1, key);
    EXPECT_FALSE(menu->IsOpen()) << key;
  }

  // A long touch is dropped, unless the mute box is highlighted.
  OpenAndDraw();
  EXPECT_TRUE(gMouse.IsShortTouch());
  gMouse.StartTouch();
  FrameTimer::Reset();
  // Frames of 1/32 s for half a second.
  for (int frame = 0; frame <= 16; ++frame) {
    FrameTimer::UpdateAt(1000.0 + 40.0 * frame, 1000.0 + 40.0 * frame);
    gMouse.UpdateHoverTime();
  }
  EXPECT_FALSE(gMouse.IsShortTouch());
  Click(*menu, Point(5, 5));
  EXPECT_TRUE(menu->IsOpen()) << "a long press outside";
  ClickItem(kMute);
  EXPECT_EQ(GetSetting("mute", -1), 1) << "a long press on mute";
  gMouse.EndTouch();
  EXPECT_TRUE(gMouse.IsShortTouch());
  FrameTimer::Reset();
  Click(*menu, Point(5, 5));
  EXPECT_FALSE(menu->IsOpen()) << "a click outside";

  // Touches drive the sliders.
  OpenAndDraw();
  const Rect2D speed = Slider(kSpeed).GetRect();
  Slider(kSpeed).SetFraction(0.5f);
  menu->Draw();
  menu->OnTouch(1, speed.x + 10, speed.y + 10);
  menu->OnTouchMove(speed.x + 12, speed.y + 10);
  menu->OnTouch(2, speed.x + 12, speed.y + 10);
  menu->Draw();
  EXPECT_LT(GetSetting("speed", -1), 100);

  // The hotkeys button is the mouse's alone: no entry of the gamepad's list.
  for (int i = 0; i < menu->GetItemCount(); ++i)
    EXPECT_NE(&menu->GetItem(i), static_cast<OptionsItem*>(&menu->GetHotkeysButton()));
}

// The language and the brightness window stand in front of the page: while one is open it
// takes a press, Escape, the pad's B and a touch, and the page under it gets none of them (a
// press outside or a cancel closes the sub-window, not the options; a touch moves no slider).
TEST_F(OptionsMenuTest, AnOpenSubWindowTakesEveryKindOfEventBeforeThePage) {
  enum Event { kPress, kEscape, kPadB, kTouch };
  struct Case {
    const char* name;
    FocusWindow* window;            // null: none
    std::array<bool, 4> openAfter;  // the sub-window, per Event
  };
  const std::vector<Case> cases = {
      {"no window", nullptr, {false, false, false, false}},
      {"language window", &menu->GetLanguageMenu(), {false, false, false, true}},
      {"brightness window", &menu->GetBrightnessWindow(), {false, false, false, true}},
  };
  for (const Event event : {kPress, kEscape, kPadB, kTouch}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", event " + std::to_string(event));
      OpenAndDraw();
      Slider(kSpeed).SetFraction(0.5f);
      const Rect2D speed = Slider(kSpeed).GetRect();
      if (c.window == &menu->GetLanguageMenu()) menu->OpenLanguageMenu();
      if (c.window == &menu->GetBrightnessWindow()) menu->OpenBrightnessWindow();
      ASSERT_TRUE(c.window == nullptr || c.window->IsOpen());
      switch (event) {
        case kPress:
          Click(*menu, Point(5, 5));
          break;
        case kEscape:
          menu->OnKey(1, SDLK_ESCAPE);
          menu->OnKey(2, SDLK_ESCAPE);
          break;
        case kPadB:
          menu->OnGamepadButton(1, kB);
          menu->OnGamepadButton(2, kB);
          break;
        case kTouch:
          menu->OnTouch(1, speed.x + 10, speed.y + 10);
          menu->OnTouchMove(speed.x + 12, speed.y + 10);
          menu->OnTouch(2, speed.x + 12, speed.y + 10);
          break;
      }
      const bool pageReached = c.window == nullptr;
      EXPECT_EQ(menu->IsOpen(), !pageReached || event == kTouch);
      if (c.window) {
        EXPECT_EQ(c.window->IsOpen(), c.openAfter[static_cast<std::size_t>(event)]);
      }
      if (event == kTouch) {
        EXPECT_EQ(Slider(kSpeed).GetFraction() < 0.5f, pageReached);
      }
      if (menu->GetLanguageMenu().IsOpen()) menu->GetLanguageMenu().Close();
      if (menu->GetBrightnessWindow().IsOpen()) menu->GetBrightnessWindow().Close();
      menu->Close();
    }
  }
}

}  // namespace

namespace {

// What the rest of the game reads of the options' settings stays in range whatever was stored.
TEST_F(OptionsMenuTest, StoredValuesOutOfRangeReadAsTheOptionsMean) {
  for (const auto& [stored, scale] : {std::pair{0, 1}, {-3, 1}, {1, 1}, {2, 2}, {5, 2}}) {
    SetSetting("max_scale", stored);
    EXPECT_EQ(GetBoardScale(), scale) << stored;
  }
  for (const auto& [stored, mode] :
       {std::pair{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}, {INT_MAX, 0}, {INT_MIN, 0}}) {
    SetSetting("dpad_select", stored);
    EXPECT_EQ(GetGamepadCursorMode(), mode) << stored;
  }
}

}  // namespace
