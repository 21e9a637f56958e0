// Input and window handling of CApp without a window: wheel and trigger translation,
// quitting, the smallest window and the off-display test.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/app.h"
#include "app/file_helper.h"
#include "app/game_event_log.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "app/user_folder_fixture.h"
#include "recording_services.h"

namespace {

// The triggers press on positive values; every other pseudo button never changes.
struct TriggerInput : RecordingInput {
  using RecordingInput::RecordingInput;
  // The result appears as the first number of the recorded call: a left trigger at 20000 gives 1
  // and is expected as "game.ControllerButton 1 23", while a value of 0 gives 2. Zero and negative
  // values both count as released.
  int TriggerState(int button, int value) override {
    if (button != 22 && button != 23) return 3;
    return value > 0 ? 1 : 2;
  }
};

// Input() hands the app the trigger-aware input in place of the base one, while the calls still
// land in this object's list, which the tests read. The base is built before the member, so
// passing *this to it is valid.
struct InputServices : RecordingServices {
  TriggerInput triggers{*this};
  InputSinks& Input() override { return triggers; }
};

class InputWindowTest : public testing::Test {
 protected:
  // The app already exists here, because the fixture's members are built before SetUp runs. The
  // settings are reset before "no_limit" is stored, and the window and render sizes are in place
  // before the first loop.
  void SetUp() override {
    ResetSettings();
    SetMouseMode();
    GameEventLog::Reset();
    ResetScreenMetrics();
    StoreWindowSize(Point(1280, 720));
    StoreRenderSize(Point(1280, 720));
    SetSetting("no_limit", 1);
    app.OnLoop();  // creates the game
    // Creating the game can record calls of its own. They are dropped so that each test sees just
    // what its own events cause.
    services.calls.clear();
  }
  // The app is cleaned up while its services are still alive. The input mode, event log and screen
  // metrics live outside the fixture, so they are put back for the next test.
  void TearDown() override {
    app.OnCleanup();
    SetMouseMode();
    GameEventLog::Reset();
    ResetScreenMetrics();
  }

  // Declared before the app, which takes it in its constructor: members are destroyed in reverse
  // order, so the services outlive the app.
  InputServices services;
  CApp app{services};
};

TEST_F(InputWindowTest, TheWheelCountsAsDownUnlessItTurnsUp) {
  struct Case {
    int x, y;
    const char* game;
    const char* imgui;
  };
  // Just the sign of y matters: 1 is up, and a y of 0 goes down whatever x is. Both the game and
  // ImGui must be told the same direction.
  const Case cases[] = {
      {0, 1, "game.Wheel 1", "ImGuiWheel 1"},
      {0, -1, "game.Wheel -1", "ImGuiWheel -1"},
      {1, 0, "game.Wheel -1", "ImGuiWheel -1"},  // horizontal only
      {-3, 0, "game.Wheel -1", "ImGuiWheel -1"},
  };
  for (const Case& c : cases) {
    services.calls.clear();
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = c.x;
    e.wheel.y = c.y;
    app.OnEvent(&e);
    EXPECT_TRUE(services.Called(c.game)) << c.x << "," << c.y;
    EXPECT_TRUE(services.Called(c.imgui)) << c.x << "," << c.y;
  }
}

TEST_F(InputWindowTest, TriggerAxesBecomePseudoButtonsAndSticksDoNothing) {
  // Needed before the loop, since in mouse mode the first motion would be spent on switching the
  // mode, as the end of this test shows.
  SetGamepadMode();
  struct Case {
    int axis, value;
    const char* expected;  // nullptr: nothing reaches the game
  };
  const Case cases[] = {
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 20000, "game.ControllerButton 1 23"},
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0, "game.ControllerButton 2 23"},
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000, "game.ControllerButton 1 22"},
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0, "game.ControllerButton 2 22"},
      {SDL_CONTROLLER_AXIS_LEFTX, 30000, nullptr},
      {SDL_CONTROLLER_AXIS_RIGHTY, -30000, nullptr},
  };
  for (const Case& c : cases) {
    services.calls.clear();
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    // SDL stores the axis in 8 bits and the value in signed 16 bits, so the table's values must
    // stay within -32768 to 32767.
    e.caxis.axis = static_cast<Uint8>(c.axis);
    e.caxis.value = static_cast<Sint16>(c.value);
    app.OnEvent(&e);
    if (c.expected) {
      EXPECT_TRUE(services.Called(c.expected)) << c.axis << " " << c.value;
    } else {
      // The message reads calls[0], which is evaluated just when the expectation fails, and then
      // the list has at least one entry.
      EXPECT_TRUE(services.calls.empty()) << c.axis << " " << services.calls[0];
    }
  }

  // In mouse mode the motion that switches to the gamepad is dropped.
  SetMouseMode();
  services.calls.clear();
  // The same motion gave a press in the loop above. Here it changes the mode and must not reach
  // the game as well.
  app.OnControllerAxis(0, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 20000);
  EXPECT_TRUE(IsGamepad());
  EXPECT_FALSE(services.Called("game.ControllerButton 1 23"));
}

TEST_F(InputWindowTest, AWindowBelow1024By720IsSetBackToThatSize) {
  struct Case {
    Point asked, stored;
  };
  // Width and height are raised separately: 1100 x 500 keeps its width and becomes 1100 x 720.
  const Case cases[] = {{{800, 600}, {1024, 720}},
                        {{1024, 700}, {1024, 720}},
                        {{1100, 500}, {1100, 720}},
                        {{1920, 1080}, {1920, 1080}}};
  for (const Case& c : cases) {
    // The resize prints a line, which is captured to check it: it names the size asked for, even
    // when a larger one is stored.
    testing::internal::CaptureStdout();
    app.OnWindowResize(c.asked.x, c.asked.y);
    std::string out = testing::internal::GetCapturedStdout();
    char line[64];
    snprintf(line, sizeof(line), "OnWindowResize %d, %d\n", c.asked.x, c.asked.y);
    EXPECT_EQ(out, line);
    EXPECT_EQ(Point(GetWindowWidth(), GetWindowHeight()), c.stored) << c.asked.x;
    EXPECT_EQ(GetRenderSize(), c.stored) << "not stretched: the render size follows the window";
  }
  // SDL keeps its last error text until it is cleared, so one set during these resizes would still
  // be there for later code.
  SDL_ClearError();
}

TEST(KeepWindowOnScreen, ComparesWithTheDisplaysEdges) {
  struct Case {
    SDL_Rect display;
    int px, py;
    bool outside;
  };
  // The far edges count as inside: with x 0 and width 1920, 1920 is still on the display and 1921
  // is not. For the second display the edge is 1920 + 1920 = 3840, so 3841 is outside.
  const Case cases[] = {
      {{0, 0, 1920, 1080}, 100, 100, false},
      {{0, 0, 1920, 1080}, 1920, 1080, false},
      {{0, 0, 1920, 1080}, 1921, 100, true},
      {{0, 0, 1920, 1080}, -1, 100, true},
      {{0, 0, 1920, 1080}, 100, 1081, true},
      // A second display to the right: x = 2500 lies on it.
      {{1920, 0, 1920, 1080}, 2500, 100, false},
      {{1920, 0, 1920, 1080}, 3841, 100, true},
      {{1920, 0, 1920, 1080}, 1800, 100, true},
      // And one below the first.
      {{0, 1080, 1920, 1080}, 100, 1500, false},
      {{0, 1080, 1920, 1080}, 100, 1000, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CApp::IsOutsideDisplay(c.px, c.py, c.display), c.outside)
        << c.display.x << "," << c.display.y << " " << c.px << "," << c.py;
}

// A window is made to fit its display, never below the smallest window, and centred on it; a
// window lies on a display only when all of it does.
TEST(KeepWindowOnScreen, AWindowLargerThanItsDisplayIsSizedToFitIt) {
  struct Case {
    Point size;
    SDL_Rect display;
    SDL_Rect placed;
  };
  // The size is cut to the display, raised to the minimum, then centred. For 1280 x 720 on 1024 x
  // 768 the width becomes 1024 and y is (768 - 720) / 2 = 24. On 800 x 600 centring would give
  // negative offsets, and the window starts at the display's corner instead.
  const Case cases[] = {
      {{1280, 720}, {0, 0, 1024, 768}, {0, 24, 1024, 720}},
      {{1280, 720}, {0, 0, 1920, 1080}, {320, 180, 1280, 720}},
      {{2400, 1400}, {1920, 0, 1920, 1080}, {1920, 0, 1920, 1080}},
      {{1280, 720}, {0, 0, 800, 600}, {0, 0, 1024, 720}},  // never below 1024 x 720
  };
  for (const Case& c : cases) {
    const SDL_Rect r = CApp::PlaceOnDisplay(c.size, c.display);
    // SDL_Rect has no equality operator, so the four numbers are compared as vectors, which also
    // print on failure.
    EXPECT_EQ((std::vector<int>{r.x, r.y, r.w, r.h}),
              (std::vector<int>{c.placed.x, c.placed.y, c.placed.w, c.placed.h}))
        << c.size.x << " x " << c.size.y << " on " << c.display.w << " x " << c.display.h;
  }
  const SDL_Rect display{0, 0, 1024, 768};
  EXPECT_TRUE(CApp::LiesOnDisplay(SDL_Rect{0, 24, 1024, 720}, display));
  // -128 is what centring the uncut width would give: (1024 - 1280) / 2. The next case starts
  // inside but ends at 1124, past the right edge.
  EXPECT_FALSE(CApp::LiesOnDisplay(SDL_Rect{-128, 24, 1280, 720}, display));
  EXPECT_FALSE(CApp::LiesOnDisplay(SDL_Rect{100, 100, 1024, 720}, display));
  EXPECT_FALSE(CApp::LiesOnDisplay(SDL_Rect{0, 0, 1024, 720}, SDL_Rect{1920, 0, 1920, 1080}));
}

class QuitTest : public UserFolderTest {};

TEST_F(QuitTest, QuittingSavesTheSettings) {
  ResetSettings();
  SetSetting("no_limit", 1);
  RecordingServices services;
  CApp app{services};
  const std::string path = GetUserFolder() + "settings.lua";
  // The file must be absent at first, or its presence after the quit event would prove nothing.
  ASSERT_FALSE(PathExists(path));

  SetSetting("quit_probe", 7);
  SDL_Event e{};
  e.type = SDL_QUIT;
  app.OnEvent(&e);
  EXPECT_FALSE(app.IsRunning());
  EXPECT_TRUE(PathExists(path));
  EXPECT_TRUE(services.Called("FlushCurrentProfileSaves 1"));

  // The frame's flush takes it to the disk.
  UpdateSaveFlush();
  // The flush may still be running when UpdateSaveFlush returns, so the content is read after
  // waiting for it.
  WaitForSaveFlush();
  EXPECT_NE(ReadFile(path).find("quit_probe"), std::string::npos) << ReadFile(path);
  app.OnCleanup();
}

}  // namespace
