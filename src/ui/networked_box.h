#pragma once
// The base of interface boxes that react to the grid power (unit panels, the grid-power bar,
// the themed buttons). A box draws itself through DrawContent and names the rectangles the
// effects decorate; its owner calls DrawPowerEffects in place of drawing it. Five timers drive
// the effects: the surge (a red box grows, the box gives way to "Power Surge", then fades back
// in), the green flash of a resisted hit, and the purple power loss. The box starts the resist
// flash itself from the game-event log; an owner that wants a surge or a loss starts its timer.
//
// The module also holds the battle's global screen shake, which a hit on the grid starts.

#include <vector>

#include "core/geometry.h"
#include "core/point.h"
#include "render/anim_tracker.h"

class NetworkedBox {
 public:
  enum Timer {
    kSurgeGrow = 0,  // 0.35 s: a tinted box grows from each rectangle's centre
    kSurgeText,      // 0.55 s: the box is hidden behind "Power Surge"
    kSurgeFade,      // 0.45 s: the box fades back in
    kResist,         // 1.5 s: a green outline fades in and out
    kPowerLoss,      // 1.0 s: a purple fill, outline and "POWER LOSS"
    kTimerCount
  };

  NetworkedBox();
  virtual ~NetworkedBox() = default;
  NetworkedBox(const NetworkedBox&) = default;
  NetworkedBox& operator=(const NetworkedBox&) = default;

  // The box itself.
  virtual void DrawContent() {}
  // The rectangles the effects decorate; none leaves the box undecorated.
  virtual std::vector<Rect2D> GetEffectRects() { return {}; }
  // True hides the whole box while the power loss runs.
  virtual bool IsEffectSuppressed() { return false; }

  // Draws the box with whatever effect runs, advancing the timers by the frame time. Starts the
  // resist flash when the grid resisted a hit during the previous frame and took none.
  void DrawPowerEffects();

  // A surge starts with kSurgeGrow at 0 and chains through the other two on its own.
  AnimTracker& GetTimer(Timer t) { return timers_[t]; }
  const AnimTracker& GetTimer(Timer t) const { return timers_[t]; }

 private:
  void DrawSurgeText(const std::vector<Rect2D>& rects);
  void DrawSurgeGrow(std::vector<Rect2D>& rects);
  void DrawResistOrLoss(const std::vector<Rect2D>& rects);

  AnimTracker timers_[kTimerCount];
};

// Once per frame of a mission: a hit on the grid during the previous frame shakes the screen
// for 0.65 s; then the shake moves on.
void UpdatePowerShake();
// The global screen shake's offset; (0, 0) when it rests.
Point GetScreenShakeOffset();
// Whether the global shake's time still runs.
bool IsScreenShaking();
