#include "ui/gamepad.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(Gamepad, DpadButtonsBecomeDirections) {
  const int cases[][2] = {{11, 25}, {12, 26}, {13, 27}, {14, 28}, {10, -1},
                          {15, -1}, {0, -1},  {-1, -1}, {25, -1}};
  for (const auto& c : cases) EXPECT_EQ(DpadToDirection(c[0]), c[1]) << c[0];
}

TEST(Gamepad, TriggersGivePressAndReleaseEdgesOnly) {
  Gamepad pad;
  struct Step {
    int button;
    int value;
    int expected;
  };
  const Step steps[] = {
      {22, 0, 3}, {22, 100, 1}, {22, 32767, 3}, {22, 0, 2},     {22, -5, 3},   {23, 1, 1},
      {22, 1, 1}, {23, 0, 2},   {22, 0, 2},     {-1, 30000, 3}, {5, 30000, 3}, {24, 30000, 3},
  };
  for (const Step& s : steps)
    EXPECT_EQ(pad.TriggerToButton(s.button, s.value), s.expected) << s.button << " " << s.value;
}

TEST(Gamepad, ButtonStatesAndAPressDoesNotComeBackAsASyntheticOne) {
  Gamepad pad;
  EXPECT_EQ(pad.GetButtonState(0), 2);
  pad.SetButtonState(1, 0);
  EXPECT_EQ(pad.GetButtonState(0), 1);
  EXPECT_EQ(pad.GetLastButton(), 0);
  // The frame loop hands every synthetic press back through SetButtonState; a real press must
  // not turn into another synthetic one, or it would repeat every frame.
  EXPECT_EQ(pad.TakeLastPressed(), -1);
  pad.SetButtonState(2, 0);
  EXPECT_EQ(pad.GetButtonState(0), 2);
  EXPECT_EQ(pad.GetLastButton(), 0);
}

TEST(Gamepad, StickDeadZoneAndNormalisation) {
  Gamepad pad;
  pad.UpdateStick(9999, -9999, kFrame);
  EXPECT_EQ(pad.GetStickRaw(), Point(0, 0));
  EXPECT_EQ(pad.GetStickX(), 0.0f);
  EXPECT_EQ(pad.TakeLastPressed(), -1);

  // One axis out of the dead zone keeps both.
  pad.UpdateStick(20000, 5000, kFrame);
  EXPECT_EQ(pad.GetStickRaw(), Point(20000, 5000));
  EXPECT_FLOAT_EQ(pad.GetStickY(), 5000.0f / 32767.0f);
  EXPECT_EQ(pad.TakeLastPressed(), -1);  // 0.61: not a direction

  pad.UpdateStick(-32768, 0, kFrame);
  EXPECT_FLOAT_EQ(pad.GetStickX(), -1.0f);
}

TEST(Gamepad, StickDirections) {
  struct Case {
    int x;
    int y;
    int expected;
  };
  const Case cases[] = {
      {0, -32767, 25},    {0, 32767, 26},  {-32767, 0, 27},
      {32767, 0, 28},     {0, -27853, 25},  // just above 0.85
      {0, -27851, -1},                      // just below
      {32767, 32767, 28},                   // horizontal wins
      {20000, 30000, 26},
  };
  for (const Case& c : cases) {
    Gamepad pad;
    pad.UpdateStick(c.x, c.y, kFrame);
    EXPECT_EQ(pad.TakeLastPressed(), c.expected) << c.x << "," << c.y;
    EXPECT_EQ(pad.TakeLastPressed(), -1);
  }
}

TEST(Gamepad, HeldStickRepeatsEveryRepeatPeriod) {
  Gamepad pad;
  int presses = 0;
  // One second held at 100 steps of 10 ms: a press at once and one more per 0.2 s.
  for (int i = 0; i < 100; ++i) {
    pad.UpdateStick(0, 32767, 0.01f);
    int pressed = pad.TakeLastPressed();
    if (pressed != -1) {
      EXPECT_EQ(pressed, kButtonDirDown);
      ++presses;
    }
  }
  EXPECT_EQ(presses, 5);

  // A change of direction presses at once.
  pad.UpdateStick(-32767, 0, 0.01f);
  EXPECT_EQ(pad.TakeLastPressed(), kButtonDirLeft);
  // Releasing and pushing again presses at once too.
  pad.UpdateStick(0, 0, 0.01f);
  pad.UpdateStick(-32767, 0, 0.01f);
  EXPECT_EQ(pad.TakeLastPressed(), kButtonDirLeft);
}

TEST(Gamepad, HeldDpadButtonRepeatsWhileTheStickRests) {
  Gamepad pad;
  pad.SetButtonState(1, 12);
  int presses = 0;
  for (int i = 0; i < 50; ++i) {  // 0.5 s
    pad.UpdateStick(0, 0, 0.01f);
    int pressed = pad.TakeLastPressed();
    if (pressed != -1) {
      EXPECT_EQ(pressed, 12);
      ++presses;
    }
  }
  EXPECT_EQ(presses, 2);  // at 0.2 s and 0.4 s; the first press came from the event itself

  pad.SetButtonState(2, 12);
  for (int i = 0; i < 50; ++i) pad.UpdateStick(0, 0, 0.01f);
  EXPECT_EQ(pad.TakeLastPressed(), -1);
}

}  // namespace
