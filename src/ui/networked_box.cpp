/*
 * Runs the surge, resist and power-loss effects around a box's own drawing, and keeps the one
 * screen shake that all boxes share. DrawPowerEffects advances the timers, shifts everything by
 * the shake offset, then draws the content or its replacement with the overlays on top. Each surge
 * stage starts the next one's timer when it finishes. Drawing only reads the shake;
 * UpdatePowerShake is what moves it.
 */
#include "ui/networked_box.h"

#include <cmath>
#include <string>

#include "app/game_event_log.h"
#include "core/colors.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/shaker.h"
#include "text/print.h"
#include "ui/ui_box.h"

namespace {

// Seconds, indexed by Timer, so the order must follow the enum; a missing last entry would
// silently become 0.
constexpr float kDurations[NetworkedBox::kTimerCount] = {0.35f, 0.55f, 0.45f, 1.5f, 1.0f};
constexpr GL_Color kResistGreen(100, 221, 78, 1);
constexpr int kSurgeFont = 10;
constexpr int kLossFont = 14;
// Rectangles narrower than this show the loss without its text.
constexpr int kLossTextWidth = 125;
constexpr float kShakeSeconds = 0.65f;

Shaker gPowerShake;

// Runs one frame; true when the timer finished during this step.
bool Step(AnimTracker& t) {
  t.Update();
  return !t.active;
}

Point TextAnchor(const Rect2D& r) { return Point(r.x + r.w / 2, r.y + r.h / 2 - 5); }

}  // namespace

NetworkedBox::NetworkedBox() {
  for (int i = 0; i < kTimerCount; ++i) timers_[i] = AnimTracker(kDurations[i], false);
}

void NetworkedBox::DrawPowerEffects() {
  if (!GameEventLog::IsEvent(GameEvent::BuildingDamaged) &&
      GameEventLog::IsEvent(GameEvent::BuildingResisted))
    timers_[kResist].Start(0.0f);
  // These two advance before the early return, so a suppressed box comes back once its loss timer
  // ends. The surge timers stand still meanwhile.
  timers_[kResist].Update();
  timers_[kPowerLoss].Update();
  if (timers_[kPowerLoss].active && IsEffectSuppressed()) return;

  GL_PushMatrix();
  GL_Translate(GetScreenShakeOffset());
  std::vector<Rect2D> rects = GetEffectRects();

  // The text stage is tested before the growing stage below, so a stage started at the end of
  // another takes its first step in the next frame.
  if (timers_[kSurgeText].active) {
    const bool finished = Step(timers_[kSurgeText]);
    DrawSurgeText(rects);
    if (finished) timers_[kSurgeFade].Start(0.0f);
  } else if (timers_[kSurgeFade].active) {
    Step(timers_[kSurgeFade]);
    GL_PushTint(GL_Color(1.0f, 1.0f, 1.0f, timers_[kSurgeFade].GetProgress(-1.0f)));
    DrawContent();
    GL_PopTint();
  } else {
    DrawContent();
  }

  if (timers_[kSurgeGrow].active) {
    const bool finished = Step(timers_[kSurgeGrow]);
    DrawSurgeGrow(rects);
    if (finished) timers_[kSurgeText].Start(0.0f);
  }

  if (timers_[kResist].active || timers_[kPowerLoss].active) DrawResistOrLoss(rects);
  GL_PopMatrix();
}

void NetworkedBox::DrawSurgeText(const std::vector<Rect2D>& rects) {
  for (const Rect2D& r : rects) {
    DrawUiRect(r);
    DrawRectOutline(r, 1, COLOR_BLUE_LIGHT, COLOR_RED.WithAlpha(0.15f));
    PrintStringCentered(kSurgeFont, TextAnchor(r), "Power Surge", COLOR_WHITE);
  }
}

void NetworkedBox::DrawSurgeGrow(std::vector<Rect2D>& rects) {
  const float p = timers_[kSurgeGrow].GetProgress(-1.0f);
  for (Rect2D& r : rects) {
    // The list keeps the inset for the rest of the draw.
    r = Rect2D(r.x + 1, r.y + 1, r.w - 2, r.h - 2);
    // A rectangle 100 wide is 98 after the inset; at p 0.5 w is 49 and the left gap is (98 - 49) /
    // 2 = 24.
    const int w = static_cast<int>(p * static_cast<float>(r.w));
    const int h = static_cast<int>(p * static_cast<float>(r.h));
    DrawRect(static_cast<float>(r.x + (r.w - w) / 2), static_cast<float>(r.y + (r.h - h) / 2),
             static_cast<float>(w), static_cast<float>(h), COLOR_RED.WithAlpha(0.15f));
  }
}

void NetworkedBox::DrawResistOrLoss(const std::vector<Rect2D>& rects) {
  // Loss wins when both timers run; the resist timer still advances unseen.
  const bool loss = timers_[kPowerLoss].active;
  const float g = timers_[loss ? kPowerLoss : kResist].GetProgress(-1.0f);
  float f = 1.0f;
  // Fades in over the first fifth and out over the last: g 0.1 and g 0.9 both give f 0.5, where
  // the outline's doubled alpha already reaches 1.
  if (g < 0.2f)
    f = g / 0.2f;
  else if (g > 0.8f)
    f = (1.0f - g) / 0.2f;
  for (const Rect2D& r : rects) {
    if (loss)
      DrawRect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
               static_cast<float>(r.h), COLOR_PURPLE_STRAT.WithAlpha(0.35f * f));
    DrawRectOutline(r, 1, (loss ? COLOR_PURPLE_STRAT : kResistGreen).WithAlpha(2.0f * f),
                    COLOR_NONE);
    if (loss && r.w >= kLossTextWidth)
      PrintStringCenteredOutlined(kLossFont, TextAnchor(r), "POWER LOSS", COLOR_WHITE.WithAlpha(f),
                                  COLOR_PURPLE_STRAT.WithAlpha(f));
  }
}

void UpdatePowerShake() {
  if (GameEventLog::IsEvent(GameEvent::BuildingDamaged)) gPowerShake.StartShake(kShakeSeconds);
  gPowerShake.Update();
}

Point GetScreenShakeOffset() {
  const PointF o = gPowerShake.GetOffset();
  // Rounds to the nearest pixel; a plain cast would cut both 0.6 and -0.6 to 0 and flatten small
  // shakes.
  return Point(static_cast<int>(std::lround(o.x)), static_cast<int>(std::lround(o.y)));
}

bool IsScreenShaking() { return gPowerShake.IsShaking(); }
