// The window on the virtual display: the render box of the stretched mode, the smallest window
// size, a start-up whose shaders do not load, and a controller plugged in and out. (SDL's
// device and window set-up keeps allocations until exit, so these live in the GL program.)
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/app.h"
#include "app/game_event_log.h"
#include "app/process.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "recording_services.h"
#include "support/child.h"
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
