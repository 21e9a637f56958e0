/*
 * Turns raw stick, trigger and button input into presses for the frame loop. UpdateStick leaves at
 * most one synthetic press pending, from the stick or from a held d-pad button, and
 * TakeLastPressed hands it over and clears it. The d-pad repeat depends on SetButtonState having
 * recorded the press first. Rumble requests are queued apart from the rumbles that are actually
 * counted.
 */
#include "ui/gamepad.h"

#include <cstdlib>

#include "app/frame_timer.h"
#include "app/settings.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "script/script_records.h"

Gamepad gGamepad;

bool IsDpadButton(int button) { return button >= 11 && button <= 14; }

namespace {
constexpr size_t kKeptRumbleRequests = 32;

float Normalise(int v) {
  float n = static_cast<float>(std::abs(v)) / 32767.0f;
  // An axis value of -32768 gives slightly more than 1 and is cut to -1.
  if (n > 1.0f) n = 1.0f;
  return v < 0 ? -n : n;
}
}  // namespace

void Gamepad::UpdateStick(int x, int y) { UpdateStick(x, y, FrameTimer::GetDelta()); }

void Gamepad::UpdateStick(int x, int y, float seconds) {
  const bool centred = std::abs(x) < kDeadZone && std::abs(y) < kDeadZone;
  if (centred) {
    x = 0;
    y = 0;
  }
  stickRaw_ = Point(x, y);
  stickX_ = Normalise(x);
  stickY_ = Normalise(y);

  if (centred) {
    // A held d-pad button repeats while the stick rests.
    if (IsDpadButton(lastButton_) && GetButtonState(lastButton_) == 1) {
      if (!dpadRepeat_.running) dpadRepeat_.Restart();
      dpadRepeat_.elapsed += seconds;
      if (dpadRepeat_.Finished()) {
        dpadRepeat_.Restart();
        // This is the d-pad's own number, 11 to 14; DpadToDirection turns it into a direction.
        pendingPress_ = lastButton_;
      }
    } else {
      dpadRepeat_.Stop();
    }
    stickRepeat_.Stop();
    // Forgetting the direction and stopping the timer lets the next deflection press at once.
    currentDirection_ = -1;
    return;
  }

  int direction = -1;
  // The horizontal axis is tested first and wins when both are past the threshold.
  if (std::abs(stickX_) > kDirectionThreshold)
    direction = stickX_ < 0 ? kButtonDirLeft : kButtonDirRight;
  else if (std::abs(stickY_) > kDirectionThreshold)
    direction = stickY_ < 0 ? kButtonDirUp : kButtonDirDown;
  // Between dead zone and threshold the timer and direction are kept but no time is added, so
  // dipping to 0.5 and returning the same way does not press again early.
  if (direction == -1) return;

  if (stickRepeat_.running) stickRepeat_.elapsed += seconds;
  if (stickRepeat_.running && !stickRepeat_.Finished() && direction == currentDirection_) return;
  stickRepeat_.Restart();
  currentDirection_ = direction;
  pendingPress_ = direction;
}

int Gamepad::TakeLastPressed() {
  int pressed = pendingPress_;
  pendingPress_ = -1;
  return pressed;
}

int Gamepad::TriggerToButton(int button, int value) {
  int index;
  if (button == kButtonRightTrigger)
    index = 0;
  else if (button == kButtonLeftTrigger)
    index = 1;
  else
    return 3;
  int state = value > 0 ? 1 : 2;
  // Reports changes only: the values 0, 500, 900, 0 answer 3, 1, 3, 2.
  if (state == triggerStates_[index]) return 3;
  triggerStates_[index] = state;
  return state;
}

void Gamepad::SetButtonState(int state, int button) {
  buttonStates_[button] = state;
  if (state == 1) lastButton_ = button;
}

int Gamepad::GetButtonState(int button) const {
  auto it = buttonStates_.find(button);
  return it == buttonStates_.end() ? 2 : it->second;
}

bool Gamepad::IsLeftShoulderDown() const { return IsGamepad() && GetButtonState(9) == 1; }

bool Gamepad::IsRightStickDown() const { return IsGamepad() && GetButtonState(8) == 1; }

void Gamepad::Rumble(float strength, float milliseconds) {
  if (!rumbleEnabled_ || !IsGamepad() || !controllerPresent_) return;
  if (GetSetting("rumble", 1) == 0) return;
  ++rumbleCount_;
  lastRumbleStrength_ = strength;
  lastRumbleLength_ = milliseconds;
}

void Gamepad::RumbleForEvent(const std::string& event) {
  if (!rumbleEnabled_) return;
  // Drops the oldest name to make room. Requests are queued before the gamepad check, so they are
  // recorded in other input modes too.
  if (rumbleRequests_.size() >= kKeptRumbleRequests) rumbleRequests_.erase(rumbleRequests_.begin());
  rumbleRequests_.push_back(event);
  if (!IsGamepad() || !controllerPresent_) return;
  const JoyRumble rumble = CallLuaFunction<JoyRumble>(gActiveLua, "GetRumble", event);
  if (rumble.mag != 0.0f) Rumble(rumble.mag, static_cast<float>(rumble.length));
}

std::vector<std::string> Gamepad::TakeRumbleRequests() {
  std::vector<std::string> out;
  out.swap(rumbleRequests_);
  return out;
}

int DpadToDirection(int button) {
  switch (button) {
    case 11:
      return kButtonDirUp;
    case 12:
      return kButtonDirDown;
    case 13:
      return kButtonDirLeft;
    case 14:
      return kButtonDirRight;
    default:
      return -1;
  }
}
