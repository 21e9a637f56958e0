// The window on the virtual display: the render box of the stretched mode, the smallest window
// size, a start-up whose shaders do not load, and a controller plugged in and out. (SDL's
// device and window set-up keeps allocations until exit, so these live in the GL program.)
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/game_event_log.h"
#include "app/process.h"
#include "app/real_window_size.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/console_commands.h"
#include "recording_services.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"

namespace {

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    GameEventLog::Reset();
    testing::internal::CaptureStdout();
    bool ok = app.OnInit();
    initLog = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ok) << initLog;
  }
  void TearDown() override {
    app.OnCleanup();
    ResetScreenMetrics();
    GameEventLog::Reset();
  }

  RecordingServices services;
  CApp app{services};
  std::string initLog;
};

TEST_F(WindowTest, TheStretchedRenderBoxKeepsAbout1280By720) {
  ASSERT_EQ(GetSetting("fbo_support", 0), 1) << "the virtual display has frame buffer objects";
  SetSetting("stretched", 1);
  app.ApplyStretchSetting();
  struct Case {
    Point window, render;
  };
  const Case cases[] = {
      {{1920, 1080}, {1280, 720}},   // 16:9 scales down to 1280 x 720
      {{2560, 1080}, {1706, 720}},   // wider than 16:9: 720 high
      {{1280, 1024}, {1280, 1024}},  // taller: 1280 wide with the window's shape
      {{1280, 720}, {1280, 720}},   {{1024, 720}, {1024, 720}},
  };
  for (const Case& c : cases) {
    StoreWindowSize(c.window);
    app.UpdateRenderSize();
    EXPECT_EQ(GetRenderSize(), c.render) << c.window.x << " x " << c.window.y;
  }

  // Not stretched, the render size is the window's.
  SetSetting("stretched", 0);
  app.ApplyStretchSetting();
  StoreWindowSize(Point(1920, 1080));
  app.UpdateRenderSize();
  EXPECT_EQ(GetRenderSize(), Point(1920, 1080));
}

TEST_F(WindowTest, ResizingBelowTheSmallestWindowSetsItBack) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  testing::internal::CaptureStdout();
  app.OnWindowResize(800, 600);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("OnWindowResize 800, 600\n"), std::string::npos) << out;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(Point(w, h), Point(1024, 720));
  EXPECT_EQ(Point(GetWindowWidth(), GetWindowHeight()), Point(1024, 720));
}

// The virtual display has no window manager: a full-screen request leaves the window as it was
// while SDL reports the display's size. The game is laid out for the window it has, at once and
// after every change; leaving full screen and the console's "resolution" size it again.
TEST_F(WindowTest, FullScreenWithoutAWindowManagerIsLaidOutForTheRealWindow) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  const auto frame = [this] {
    SDL_Event e;
    while (SDL_PollEvent(&e)) app.OnEvent(&e);
    app.OnLoop();
  };
  testing::internal::CaptureStdout();
  frame();
  const Point before = RealWindowSize(window);
  GameEventLog::AddEvent(GameEvent::EnterFullscreen, 1);
  for (int i = 0; i < 3; ++i) frame();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(GetSetting("fullscreen", 0), 1);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(Point(w, h), Point(1920, 1080)) << "SDL reports the display's size";
  EXPECT_EQ(RealWindowSize(window), before);
  EXPECT_EQ(Point(GetWindowWidth(), GetWindowHeight()), before) << out;

  // The console's "resolution" with the window still taken for full screen, then F11.
  testing::internal::CaptureStdout();
  app.OnWindowResize(1920, 1080);
  EXPECT_EQ(Point(GetWindowWidth(), GetWindowHeight()), before);
  GameEventLog::AddEvent(GameEvent::LeaveFullscreen, 1);
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(GetSetting("fullscreen", 1), 0);
  EXPECT_EQ(Point(GetWindowWidth(), GetWindowHeight()), RealWindowSize(window));
  SDL_SetWindowSize(window, 1100, 800);
  app.OnWindowResize(1100, 800);
  frame();
  out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(RealWindowSize(window), Point(1100, 800));
  EXPECT_EQ(Point(GetWindowWidth(), GetWindowHeight()), Point(1100, 800)) << out;
}

// The layout follows the window's real size from the display server's configure events, without
// asking for it every frame: frames without events send the display server nothing, and a size
// SDL reports no resize for (it takes the size it asked for as the window's) is followed at the
// next frame.
TEST_F(WindowTest, TheLayoutFollowsConfigureEventsWithoutAskingEveryFrame) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  const auto frames = [this](int count) {
    for (int i = 0; i < count; ++i) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) app.OnEvent(&e);
      app.OnLoop();
    }
  };
  testing::internal::CaptureStdout();
  // The window's first events (mapping, exposure) are answered first.
  frames(3);
  SDL_Delay(50);
  frames(3);
  const unsigned long sent = DisplayRequestsSent(window);
  frames(5);
  EXPECT_EQ(DisplayRequestsSent(window), sent) << "frames without events ask nothing";

  SDL_SetWindowSize(window, 1100, 800);
  frames(1);
  SDL_Delay(50);
  frames(2);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(RealWindowSize(window), Point(1100, 800));
  EXPECT_EQ(Point(GetWindowWidth(), GetWindowHeight()), Point(1100, 800)) << out;
}

// The off-screen target is made only for the stretched mode, once, at the render size that the
// window's opening size gives; turning the stretched mode on later makes it then.
TEST(WindowFrameBuffer, TheOffScreenTargetIsMadeOnceAndOnlyForTheStretchedMode) {
  struct SizeRecordingRenderer : RecordingRenderer {
    using RecordingRenderer::RecordingRenderer;
    std::vector<Point> made;
    void ResizeFrameBuffer(Point size) override { made.push_back(size); }
  };
  struct FrameBufferServices : RecordingServices {
    SizeRecordingRenderer sizes{*this};
    FrameRenderer& Renderer() override { return sizes; }
  };
  struct Case {
    int stretched;
    Point window;
    std::vector<Point> made;
  };
  const Case cases[] = {
      {0, {1280, 720}, {}},
      {0, {1100, 800}, {}},
      {1, {1280, 720}, {{1280, 720}}},
      {1, {1100, 800}, {{1100, 800}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stretched) + " " + std::to_string(c.window.x));
    ResetSettings();
    GameEventLog::Reset();
    SetSetting("stretched", c.stretched);
    SetSetting("windowsize_x", c.window.x);
    SetSetting("windowsize_y", c.window.y);
    FrameBufferServices services;
    CApp app{services};
    testing::internal::CaptureStdout();
    const bool ok = app.OnInit();
    std::string log = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ok) << log;
    ASSERT_EQ(GetSetting("fbo_support", 0), 1) << "the virtual display has frame buffer objects";
    EXPECT_EQ(services.sizes.made, c.made) << log;
    if (c.stretched == 0) {
      SetSetting("stretched", 1);
      app.ApplyStretchSetting();
      EXPECT_EQ(services.sizes.made, std::vector<Point>{GetRenderSize()});
    }
    app.OnCleanup();
    ResetScreenMetrics();
  }
  ResetSettings();
  GameEventLog::Reset();
}

// The console's "resolution" keeps the window wholly on its display: grown past the display's
// right edge it moves back, and a size larger than the display is made to fit it.
TEST_F(WindowTest, TheConsolesResolutionKeepsTheWindowOnItsDisplay) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  ConsoleCommands commands;
  app.RegisterCommands(commands);
  ConsoleReplies replies;  // the command answers nothing when it succeeds
  testing::internal::CaptureStdout();
  for (const Point size : {Point(1920, 1080), Point(2400, 1400)}) {
    SDL_SetWindowPosition(window, 320, 180);
    commands.Answer("resolution " + std::to_string(size.x) + " " + std::to_string(size.y), replies);
    int x = -1, y = -1;
    SDL_GetWindowPosition(window, &x, &y);
    EXPECT_EQ(Point(x, y), Point(0, 0)) << size.x;
    EXPECT_EQ(RealWindowSize(window), Point(1920, 1080)) << size.x;
    EXPECT_EQ(Point(GetWindowWidth(), GetWindowHeight()), Point(1920, 1080)) << size.x;
  }
  testing::internal::GetCapturedStdout();
}

// Before the display closes the game stops the input extension's events on the root window
// (pointer moves): one arriving while the display closes hangs the program on quitting.
TEST_F(WindowTest, TheInputExtensionsEventsStopBeforeTheDisplayCloses) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_GT(RootInputExtensionEventKinds(window), 0) << "the window asks for the pointer's moves";
  StopInputExtensionEvents(window);
  EXPECT_EQ(RootInputExtensionEventKinds(window), 0);
}

// The window opens at the size and place it last had, made to fit the display (the virtual one
// is 1920 x 1080) and wholly on it; a new size is remembered for the next start.
TEST(WindowPlace, TheWindowOpensAtItsRememberedSizeAndPlaceOnItsDisplay) {
  struct Case {
    Point size, pos, openedSize, openedPos;
  };
  const Case cases[] = {
      {{1100, 800}, {200, 150}, {1100, 800}, {200, 150}},
      {{2400, 1400}, {300, 300}, {1920, 1080}, {0, 0}},     // larger than the display
      {{1280, 720}, {-128, 24}, {1280, 720}, {320, 180}},   // off its left edge
      {{1280, 720}, {1800, 500}, {1280, 720}, {320, 180}},  // reaching past its right edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.x) + " x " + std::to_string(c.size.y));
    ResetSettings();
    GameEventLog::Reset();
    SetSetting("windowsize_x", c.size.x);
    SetSetting("windowsize_y", c.size.y);
    SetSetting("windowpos_x", c.pos.x);
    SetSetting("windowpos_y", c.pos.y);
    RecordingServices services;
    CApp app{services};
    testing::internal::CaptureStdout();
    const bool ok = app.OnInit();
    std::string log = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ok) << log;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    Point at;
    SDL_GetWindowPosition(window, &at.x, &at.y);
    EXPECT_EQ(RealWindowSize(window), c.openedSize);
    EXPECT_EQ(at, c.openedPos);
    EXPECT_EQ(Point(GetWindowWidth(), GetWindowHeight()), c.openedSize);
    EXPECT_EQ(Point(GetSetting("windowpos_x", 0), GetSetting("windowpos_y", 0)), c.openedPos);

    testing::internal::CaptureStdout();
    SDL_SetWindowSize(window, 1200, 900);
    app.OnWindowResize(1200, 900);
    DiscardCapturedStdout();
    EXPECT_EQ(Point(GetSetting("windowsize_x", 0), GetSetting("windowsize_y", 0)),
              Point(1200, 900));
    app.OnCleanup();
    ResetScreenMetrics();
  }
  ResetSettings();
  GameEventLog::Reset();
}

TEST(StartupShaders, AFailedShaderLoadStopsTheStartWithAnError) {
  std::string dir = MakeTempDir("noshaders");
  RecordingServices services;
  services.renderer.shadersLoad = false;
  int status = RunInChild([&] {
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    const char* args[] = {"korvane"};
    return AppMain(1, const_cast<char**>(args), services);
  });
  std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_NE(status, 0) << log;
  const std::string last = "Error loading shaders\n";
  ASSERT_GE(log.size(), last.size()) << log;
  EXPECT_EQ(log.substr(log.size() - last.size()), last) << log;
  EXPECT_EQ(log.find("Running Game!"), std::string::npos);
}

struct ControllerInput : RecordingInput {
  using RecordingInput::RecordingInput;
  void ControllerPresent(bool present) override {
    log.Record(present ? "ControllerPresent 1" : "ControllerPresent 0");
  }
};

struct ControllerServices : RecordingServices {
  ControllerInput controller{*this};
  InputSinks& Input() override { return controller; }
};

TEST(Controller, PluggingItInAndOutIsReportedToTheToolkit) {
  ResetSettings();
  SetSetting("no_limit", 1);
  ControllerServices services;
  CApp app{services};
  app.OnLoop();
  ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  testing::internal::CaptureStdout();
  app.OnControllerDevice(device);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind("Found a valid controller, named: ", 0), 0u) << out;
  EXPECT_TRUE(services.Called("ControllerPresent 1"));

  SetGamepadMode();
  services.calls.clear();
  SDL_JoystickDetachVirtual(device);
  app.OnControllerDevice(device);
  EXPECT_TRUE(services.Called("ControllerPresent 0"));
  EXPECT_TRUE(IsMouseMode());
  app.OnCleanup();
}

}  // namespace
