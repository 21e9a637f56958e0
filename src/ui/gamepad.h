#pragma once
// Gamepad state: the left stick turned into direction presses, the triggers turned into
// button edges, the state of every button and the press that the frame loop takes next.

#include <map>
#include <string>
#include <vector>

#include "core/point.h"

// The controller buttons windows act on (SDL's numbers), and the glyph of the whole d-pad.
enum GamepadButton {
  kButtonA = 0,
  kButtonB = 1,
  kButtonX = 2,
  kButtonY = 3,
  kButtonBack = 4,
  kButtonStart = 6,
  kButtonLeftStick = 7,
  kButtonRightStick = 8,
  kButtonLeftShoulder = 9,
  kButtonRightShoulder = 10,
  kButtonDpad = 24,
};

// Pseudo buttons beside SDL's controller buttons.
enum GamepadPseudoButton {
  kButtonRightTrigger = 22,
  kButtonLeftTrigger = 23,
  kButtonDirUp = 25,
  kButtonDirDown = 26,
  kButtonDirLeft = 27,
  kButtonDirRight = 28,
};

class Gamepad {
 public:
  // Seconds between repeated direction presses while the stick or a d-pad button is held.
  static constexpr float kRepeatSeconds = 0.2f;
  // Axis values closer to the centre than this count as zero.
  static constexpr int kDeadZone = 10000;
  // Deflection (0..1) beyond which the stick presses a direction.
  static constexpr float kDirectionThreshold = 0.85f;

  // The left stick's signed 16-bit axis values, once per frame in gamepad mode. A deflection
  // beyond 0.85 presses a direction at once and again every 0.2 s while held; while the stick
  // rests, a held d-pad button repeats in the same way.
  void UpdateStick(int x, int y);
  // The same with the frame time given.
  void UpdateStick(int x, int y, float seconds);

  // The pending synthetic press, cleared by taking it; -1 when none.
  int TakeLastPressed();

  // For the trigger pseudo buttons 22 and 23: 1 when the trigger becomes pressed (value above
  // 0), 2 when it becomes released, 3 when nothing changed. 3 for any other button.
  int TriggerToButton(int button, int value);

  // Records a press (1) or release (2); a press also becomes the last button.
  void SetButtonState(int state, int button);
  // 1 pressed, 2 released (also for a button never seen).
  int GetButtonState(int button) const;
  int GetLastButton() const { return lastButton_; }
  // The stick after the dead zone, each axis on -1..1.
  float GetStickX() const { return stickX_; }
  float GetStickY() const { return stickY_; }
  PointF GetStick() const { return PointF(stickX_, stickY_); }
  Point GetStickRaw() const { return stickRaw_; }
  // Outside the dead zone.
  bool IsStickDeflected() const { return stickRaw_.x != 0 || stickRaw_.y != 0; }

  // In gamepad mode, whether the left shoulder (9), respectively the right stick (8), is held;
  // false in the other input modes.
  bool IsLeftShoulderDown() const;
  bool IsRightStickDown() const;

  // Rumble on or off for the whole program (on at start): a weapon tip preview turns it off
  // while it runs, and then neither rumbles nor requests are recorded.
  void SetRumbleEnabled(bool on) { rumbleEnabled_ = on; }
  bool IsRumbleEnabled() const { return rumbleEnabled_; }
  // A rumble of the strength for the milliseconds, only with rumble enabled, in gamepad mode with
  // a controller and with the setting "rumble" (default 1) on. No force feedback is produced on
  // this platform: the rumble is only counted.
  void Rumble(float strength, float milliseconds);
  // The rumble the scripts give a named event ("shield_down", "webbed"): their "GetRumble"
  // answers with a JoyRumble, and one of magnitude 0 (or a failed call) does not rumble.
  void RumbleForEvent(const std::string& event);
  // Rumbles that passed every check, and the strength and length of the last one.
  int GetRumbleCount() const { return rumbleCount_; }
  float GetLastRumbleStrength() const { return lastRumbleStrength_; }
  float GetLastRumbleLength() const { return lastRumbleLength_; }

  // The names of the events asked to rumble since the last call (the newest 32 at most), whether
  // or not they rumbled; handed over and cleared.
  std::vector<std::string> TakeRumbleRequests();

  // Whether a game controller is open; the frame reports every (un)plug.
  void SetControllerPresent(bool present) { controllerPresent_ = present; }
  bool IsControllerPresent() const { return controllerPresent_; }

 private:
  // A repeat timer: running or not, with the seconds since it started.
  struct RepeatTimer {
    bool running = false;
    float elapsed = 0.0f;
    void Restart() {
      running = true;
      elapsed = 0.0f;
    }
    void Stop() { running = false; }
    bool Finished() const { return elapsed >= kRepeatSeconds; }
  };

  Point stickRaw_{0, 0};
  float stickX_ = 0.0f;
  float stickY_ = 0.0f;
  RepeatTimer stickRepeat_;
  RepeatTimer dpadRepeat_;
  std::map<int, int> buttonStates_;
  int lastButton_ = -1;
  int currentDirection_ = -1;
  int pendingPress_ = -1;
  int triggerStates_[2] = {2, 2};
  bool controllerPresent_ = false;
  bool rumbleEnabled_ = true;
  int rumbleCount_ = 0;
  float lastRumbleStrength_ = 0.0f;
  float lastRumbleLength_ = 0.0f;
  std::vector<std::string> rumbleRequests_;
};

extern Gamepad gGamepad;

// The direction pseudo button (25 up, 26 down, 27 left, 28 right) of the d-pad buttons 11 to 14;
// -1 for any other button.
int DpadToDirection(int button);
// The d-pad buttons 11 (up) to 14 (right).
bool IsDpadButton(int button);
