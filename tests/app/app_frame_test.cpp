// The frame loop and the input handlers of CApp, driven without a window through recording
// services.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/app.h"
#include "app/file_helper.h"
#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "app/user_folder_fixture.h"
#include "recording_services.h"

namespace {

class AppFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    SetMouseMode();
    GameEventLog::Reset();
    FrameTimer::Reset();
    ResetScreenMetrics();
    StoreWindowSize(Point(1280, 720));
    StoreRenderSize(Point(1280, 720));
    SetSetting("no_limit", 1);  // no frame cap: these tests never wait
  }
  void TearDown() override {
    // A frame may have started the save flush; its writes must not land in a later test's log.
    WaitForSaveFlush();
    SetMouseMode();
    GameEventLog::Reset();
    FrameTimer::Reset();  // a fixed step must not reach a later test
  }

  size_t IndexOf(const std::string& call) {
    auto it = std::find(services.calls.begin(), services.calls.end(), call);
    return static_cast<size_t>(it - services.calls.begin());
  }

  RecordingServices services;
  CApp app{services};
};

TEST(FrameLimit, FollowsTheDisplayRefreshRate) {
  const std::pair<int, int> cases[] = {
      {59, 59},  {30, 30},  {20, 30},   {1, 30},    {31, 31},   {60, 60},   {119, 119}, {120, 60},
      {144, 72}, {165, 82}, {240, 120}, {287, 143}, {288, 144}, {300, 144}, {0, 60},    {-5, 60}};
  for (auto [hz, limit] : cases) EXPECT_EQ(CApp::FrameLimitForRefreshRate(hz), limit) << hz;
}

TEST_F(AppFrameTest, FramesWaitOnTheCapOnlyWhileTheyCountTheClock) {
  SetSetting("no_limit", 0);
  const double capMs = 1000.0 / app.GetFrameLimit();
  double start = GetTimeMs();
  for (int i = 0; i < 3; ++i) app.RunFrame();
  EXPECT_GE(GetTimeMs() - start, 3 * capMs - 1.0);

  // A game that fixes the step (as the programs that drive the whole game do, from its Init)
  // moves the same however long a frame takes: its frames run as fast as they are drawn.
  services.setUpGame = [](RecordingGame& g) {
    g.onInit = [] { FrameTimer::SetFixedStep(1000.0 / 32.0); };
  };
  CApp fixed{services};
  start = GetTimeMs();
  for (int i = 0; i < 60; ++i) fixed.RunFrame();
  EXPECT_LT(GetTimeMs() - start, 30 * capMs);  // half the time the cap would take
  EXPECT_EQ(services.game->updates, 60);
  EXPECT_FALSE(fixed.AsksForVsync());  // nor does a swap wait for the display

  // Back on the clock, the cap and vsync hold again.
  FrameTimer::SetFixedStep(0.0);
  start = GetTimeMs();
  for (int i = 0; i < 3; ++i) fixed.RunFrame();
  EXPECT_GE(GetTimeMs() - start, 3 * capMs - 1.0);
  EXPECT_TRUE(fixed.AsksForVsync());
  fixed.OnCleanup();
  app.OnCleanup();
}

TEST_F(AppFrameTest, FirstUpdateCreatesTheGameBeforeTheTimerRuns) {
  float deltaAtInit = -1.0f;
  services.setUpGame = [&](RecordingGame& g) {
    g.onInit = [&] { deltaAtInit = FrameTimer::GetDelta(); };
  };

  testing::internal::CaptureStdout();
  app.OnLoop();
  app.OnLoop();
  std::string out = testing::internal::GetCapturedStdout();

  ASSERT_NE(app.GetGame(), nullptr);
  EXPECT_EQ(deltaAtInit, 0.0f);
  EXPECT_EQ(services.game->updates, 2);
  EXPECT_EQ(out.find("Generating world...\n"), 0u);
  EXPECT_EQ(out.find("Generating world...", 1), std::string::npos);
  EXPECT_LT(IndexOf("game.Init"), IndexOf("game.Update"));
  app.OnCleanup();
}

TEST_F(AppFrameTest, PointerReachesTheGameInUIUnitsOrMinusOneInGamepadMode) {
  app.OnLoop();
  EXPECT_EQ(services.game->lastPointer, Point(5, 6));

  SetGamepadMode();
  app.OnLoop();
  EXPECT_EQ(services.game->lastPointer, Point(-1, -1));
  app.OnCleanup();
}

TEST_F(AppFrameTest, ReloadEventsDrawABlackFrameThenRebuildTheImages) {
  const std::string black = "Render black";
  for (int id : {GameEvent::ScriptsReloaded, GameEvent::LayoutReloaded}) {
    // Raised before the update (by a resize, say): the update publishes it, so the game and
    // the drawing of this frame see it.
    services.calls.clear();
    GameEventLog::AddEvent(id, kAnyEventValue);
    app.OnLoop();
    app.OnRender();
    EXPECT_FALSE(services.Called("ReloadData")) << id;
    EXPECT_TRUE(services.Called(black)) << id;
    EXPECT_LT(IndexOf("game.Draw"), IndexOf(black));

    // The next update still reads the published event before the window moves on.
    services.calls.clear();
    app.OnLoop();
    app.OnRender();
    EXPECT_TRUE(services.Called("ReloadData")) << id;
    EXPECT_FALSE(services.Called(black)) << id;

    services.calls.clear();
    app.OnLoop();
    app.OnRender();
    EXPECT_FALSE(services.Called("ReloadData")) << id;
  }
  app.OnCleanup();
}

TEST_F(AppFrameTest, ScriptErrorSuspendsUpdatesAndAKeyReleaseResumesThem) {
  app.RunFrame();
  ASSERT_EQ(services.game->updates, 1);

  services.scriptError = "Lua Error: boom";
  services.calls.clear();
  app.RunFrame();
  app.RunFrame();
  EXPECT_EQ(services.game->updates, 1);
  EXPECT_FALSE(services.Called("game.Draw"));
  EXPECT_TRUE(services.Called("Render error Lua Error: boom"));

  // Pointer and key presses do not reach the game while the error shows.
  app.OnKeyDown('a');
  app.OnMouseButton(1, 1);
  EXPECT_FALSE(services.Called("game.Key 1 97"));
  EXPECT_FALSE(services.Called("game.PointerButton 1 1"));

  // The release of a key pressed on the screen closes it and is the screen's too.
  app.OnKeyUp('a');
  EXPECT_TRUE(services.scriptError.empty());
  EXPECT_FALSE(services.Called("game.Key 2 97"));
  app.RunFrame();
  EXPECT_EQ(services.game->updates, 2);

  // A key the game saw pressed before the error is let go: its release closes the screen and
  // reaches the game, so nothing stays held.
  app.OnKeyDown('b');
  services.scriptError = "Lua Error: again";
  app.OnKeyUp('b');
  EXPECT_TRUE(services.scriptError.empty());
  EXPECT_TRUE(services.Called("game.Key 2 98"));
  app.OnCleanup();
}

// A console command that fails (a reload of broken scripts) raises the error screen under the
// open console. The back-quote that closes the console is the console's key: the screen stays
// until a key pressed on it is let go.
TEST_F(AppFrameTest, TheKeyThatClosesTheConsoleLeavesTheErrorScreen) {
  app.RunFrame();
  app.OnKeyDown(SDLK_BACKQUOTE);
  app.OnKeyUp(SDLK_BACKQUOTE);
  ASSERT_TRUE(services.input.consoleOpen);
  app.OnKeyDown(SDLK_RETURN);
  services.scriptError = "Script reload failed: boom";
  app.OnKeyUp(SDLK_RETURN);
  EXPECT_FALSE(services.scriptError.empty());

  services.calls.clear();
  app.OnKeyDown(SDLK_BACKQUOTE);
  app.OnKeyUp(SDLK_BACKQUOTE);
  EXPECT_FALSE(services.input.consoleOpen);
  EXPECT_EQ(services.scriptError, "Script reload failed: boom");
  app.RunFrame();
  EXPECT_TRUE(services.Called("Render error Script reload failed: boom"));

  app.OnKeyDown(' ');
  app.OnKeyUp(' ');
  EXPECT_TRUE(services.scriptError.empty());
  for (const std::string& call : services.calls) EXPECT_NE(call.rfind("game.Key", 0), 0u) << call;
  app.OnCleanup();
}

TEST_F(AppFrameTest, AQuitRequestStopsTheLoopWithoutDrawing) {
  services.setUpGame = [](RecordingGame& g) { g.onUpdate = [&g] { g.quit = true; }; };
  app.RunFrame();
  EXPECT_FALSE(app.IsRunning());
  EXPECT_FALSE(services.Called("game.Draw"));
  EXPECT_TRUE(services.Called("FlushCurrentProfileSaves 1"));
  app.OnCleanup();
}

TEST_F(AppFrameTest, KeysAndButtonsReachTheGameAsTranslated) {
  app.OnLoop();
  struct Case {
    std::function<void()> input;
    std::string expected;  // empty: nothing reaches the game
  };
  const Case cases[] = {
      {[&] { app.OnKeyDown('a'); }, "game.Key 1 97"},
      {[&] { app.OnKeyDown(0x7B); }, ""},  // a one-character name outside the passing range
      {[&] { app.OnKeyDown(SDLK_KP_ENTER); }, "game.Key 1 13"},
      {[&] { app.OnKeyDown(SDLK_F1); }, "game.Key 1 " + std::to_string(SDLK_F1)},
      {[&] { app.OnKeyDown(SDLK_BACKQUOTE); }, ""},
      {[&] { app.OnMouseButton(1, 2); }, "game.PointerButton 1 2"},
      {[&] { app.OnMouseButton(2, 2); }, "game.PointerButton 2 2"},
      {[&] { app.OnMouseButton(1, 4); }, "game.PointerButton 1 4"},
      {[&] { app.OnMouseButton(1, 5); }, "game.PointerButton 1 5"},
      {[&] { app.OnMouseButton(1, 1); }, "game.PointerButton 1 1"},
      {[&] { app.OnMouseWheel(0); }, "game.Wheel 1"},
      {[&] { app.OnMouseWheel(1); }, "game.Wheel -1"},
  };
  for (const auto& c : cases) {
    services.calls.clear();
    c.input();
    auto gameCalls = std::count_if(services.calls.begin(), services.calls.end(),
                                   [](const std::string& s) { return s.rfind("game.", 0) == 0; });
    if (c.expected.empty()) {
      EXPECT_EQ(gameCalls, 0) << (services.calls.empty() ? "" : services.calls[0]);
    } else {
      EXPECT_TRUE(services.Called(c.expected)) << c.expected;
      EXPECT_EQ(gameCalls, 1) << c.expected;
    }
  }
  app.OnCleanup();
}

TEST_F(AppFrameTest, SpecialKeysAndTheWheel) {
  app.OnLoop();
  services.calls.clear();
  app.OnKeyDown(SDLK_F8);
  EXPECT_EQ(GetSetting("large_font", 0), 1);
  EXPECT_EQ(GetSetting("large_font_handheld", 0), 1);
  EXPECT_EQ(GetSetting("large_font_tv", 0), 1);
  EXPECT_TRUE(services.Called("ClearStyleCache"));
  EXPECT_TRUE(services.Called("game.Key 1 " + std::to_string(SDLK_F8)));
  app.OnKeyDown(SDLK_F8);
  EXPECT_EQ(GetSetting("large_font_tv", 1), 0);

  app.OnKeyDown(SDLK_BACKQUOTE);
  EXPECT_TRUE(services.Called("ConsoleToggle"));

  app.OnMouseWheel(0);
  EXPECT_TRUE(services.Called("ImGuiWheel 1"));
  app.OnMouseWheel(1);
  EXPECT_TRUE(services.Called("ImGuiWheel -1"));
  app.OnCleanup();
}

TEST_F(AppFrameTest, AClickInGamepadModeOnlySwitchesBackToTheMouse) {
  app.OnLoop();
  SetGamepadMode();
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = 1;
  services.calls.clear();
  app.OnEvent(&e);
  EXPECT_TRUE(IsMouseMode());
  EXPECT_FALSE(services.Called("game.PointerButton 1 1"));
  e.type = SDL_MOUSEBUTTONUP;
  app.OnEvent(&e);
  EXPECT_TRUE(services.Called("game.PointerButton 2 1"));
  app.OnCleanup();
}

// Hover is otherwise worked out once a frame: a press that arrives in the same frame as a move,
// or at another place than the last move, is judged where it happens.
TEST_F(AppFrameTest, APressIsJudgedWhereItHappensNotByTheLastFramesHover) {
  app.OnLoop();
  ASSERT_EQ(services.game->lastPointer, Point(5, 6));
  struct Case {
    Point moved;  // (-1, -1): no move before the press
    Point pressed;
    Uint8 button;
    Point judged;  // the hover the game judged the press by; (-9, -9) not refreshed
  };
  const Case cases[] = {
      {{300, 200}, {300, 200}, SDL_BUTTON_LEFT, {300, 200}},
      {{300, 200}, {640, 400}, SDL_BUTTON_LEFT, {640, 400}},
      {{-1, -1}, {40, 50}, SDL_BUTTON_RIGHT, {40, 50}},
      {{700, 100}, {710, 110}, SDL_BUTTON_LEFT, {710, 110}},
  };
  for (const Case& c : cases) {
    app.OnLoop();  // last frame's hover: the pointer where it rested
    const Point before = services.game->lastPointer;
    if (c.moved != Point(-1, -1)) {
      SDL_Event move{};
      move.type = SDL_MOUSEMOTION;
      move.motion.x = c.moved.x;
      move.motion.y = c.moved.y;
      app.OnEvent(&move);
      EXPECT_EQ(services.game->lastPointer, before) << "a move alone waits for the frame";
    }
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      services.game->pointerAtButton = Point(-9, -9);
      SDL_Event press{};
      press.type = type;
      press.button.button = c.button;
      press.button.x = c.pressed.x;
      press.button.y = c.pressed.y;
      app.OnEvent(&press);
      EXPECT_EQ(services.game->pointerAtButton, c.judged) << c.pressed.x << "," << c.pressed.y;
    }
  }
  app.OnCleanup();
}

// The mute and full-screen hotkeys are answered by the frame; the game still sees the key.
struct HotkeyServices : RecordingServices {
  void SetMute(bool muted) override { Record(muted ? "SetMute 1" : "SetMute 0"); }
};

class AppFrameHotkeys : public UserFolderTest {};

TEST_F(AppFrameHotkeys, MuteAndFullscreenFlipTheirSettings) {
  ResetSettings();
  SetSetting("no_limit", 1);
  HotkeyServices services;
  CApp app{services};
  app.OnLoop();
  std::string settingsPath = GetUserFolder() + "settings.lua";
  RemoveFile(settingsPath, false);

  app.OnKeyDown(SDLK_m);
  EXPECT_EQ(GetSetting("mute", 0), 1);
  EXPECT_TRUE(services.Called("SetMute 1"));
  EXPECT_TRUE(services.Called("game.Key 1 109"));
  EXPECT_TRUE(PathExists(settingsPath));  // saved at once

  SetSetting("mute", 5);  // anything but 0 counts as muted
  app.OnKeyDown(SDLK_m);
  EXPECT_EQ(GetSetting("mute", 0), 0);
  EXPECT_TRUE(services.Called("SetMute 0"));

  // Typing into a text field does not mute.
  services.calls.clear();
  services.input.typing = true;
  app.OnKeyDown(SDLK_m);
  EXPECT_EQ(GetSetting("mute", 0), 0);
  EXPECT_TRUE(services.Called("game.Key 1 109"));
  services.input.typing = false;

  // The hotkey follows its binding.
  SetHotkey(HotkeyIndex::Mute, HotkeyInput::Key(SDLK_k), 0);
  app.OnKeyDown(SDLK_m);
  EXPECT_EQ(GetSetting("mute", 0), 0);
  app.OnKeyDown(SDLK_k);
  EXPECT_EQ(GetSetting("mute", 0), 1);

  // Full screen flips even while a text field is active, and touches nothing else.
  services.calls.clear();
  services.input.typing = true;
  app.OnKeyDown(SDLK_F11);
  EXPECT_EQ(GetSetting("fullscreen", 0), 1);
  app.OnKeyDown(SDLK_F11);
  EXPECT_EQ(GetSetting("fullscreen", 0), 0);
  EXPECT_FALSE(services.Called("SetMute 0") || services.Called("SetMute 1"));
  EXPECT_TRUE(services.Called("game.Key 1 " + std::to_string(SDLK_F11)));
  services.input.typing = false;

  // Bound to mouse buttons, they act on the press alone, and the game still sees the button.
  SetHotkey(HotkeyIndex::Mute, HotkeyInput::MouseButton(2), 0);
  SetHotkey(HotkeyIndex::Fullscreen, HotkeyInput::MouseButton(5), 1);
  services.calls.clear();
  app.OnMouseButton(1, 2);
  app.OnMouseButton(2, 2);
  EXPECT_EQ(GetSetting("mute", 0), 0);
  EXPECT_TRUE(services.Called("SetMute 0"));
  EXPECT_TRUE(services.Called("game.PointerButton 1 2"));
  app.OnMouseButton(1, 5);
  app.OnMouseButton(2, 5);
  EXPECT_EQ(GetSetting("fullscreen", 0), 1);
  app.OnMouseButton(1, 4);  // bound to nothing
  app.OnMouseButton(1, 1);
  EXPECT_EQ(GetSetting("mute", 0), 0);
  EXPECT_EQ(GetSetting("fullscreen", 0), 1);
  ResetHotkeys();
  app.OnCleanup();
  ResetSettings();
}

TEST_F(AppFrameTest, InputModeChangesRaiseTheirEvent) {
  SetGamepadMode();
  SetGamepadMode();
  GameEventLog::EndFrame();
  EXPECT_EQ(GameEventLog::GetEventCount(GameEvent::InputModeChanged), 1);
  SetMouseMode();
  GameEventLog::EndFrame();
  EXPECT_EQ(GameEventLog::GetEventCount(GameEvent::InputModeChanged), 1);
}

}  // namespace
