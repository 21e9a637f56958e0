/*
 * Simulates and draws falling rain, acid or snow from a fixed pool of drops. Set stores the area,
 * kind and time limit; UpdateAndDraw then runs once a frame, lets Spawn fill free slots in
 * batches, and sends each drop either to UpdateFalling or, once its height reaches 0, to
 * DrawSplash. A slot whose splash has run out is free for a later batch. Positions are kept in
 * tiles and turned into pixels through the target's projection only for drawing, so without a
 * target the drops still move and expire unseen.
 */
#include "board/weather.h"

#include <algorithm>
#include <cmath>

#include "app/frame_timer.h"
#include "board/weapon_target.h"
#include "core/colors.h"
#include "core/random.h"
#include "render/gl_primitives.h"

namespace {

// Colours by drop variant, 0-255 scale; the drop gives the alpha.
constexpr GL_Color kRainColours[3] = {{73, 92, 121, 1}, {217, 235, 200, 1}, {190, 190, 190, 1}};
constexpr GL_Color kAcidColours[3] = {{50, 255, 50, 1}, {197, 239, 217, 1}, {77, 187, 92, 1}};
constexpr GL_Color kSnowColours[3] = {{255, 255, 255, 1}, {223, 231, 242, 1}, {190, 202, 225, 1}};

// Per weather: snow, then rain and acid.
struct Motion {
  float maxAlpha;
  float alphaGain;  // per scaled frame unit
  float fallSpeed;  // pixels per scaled frame unit
};
// Snow starts at -60 and falls 2 pixels a unit, so it lands after about 30 scaled frame units;
// rain covers its 100 pixels at 17 a unit in about 6, hence its quicker fade-in.
constexpr Motion kSnowMotion{0.95f, 0.05f, 2.0f};
constexpr Motion kRainMotion{0.45f, 0.10f, 17.0f};

constexpr float kRainStart = -100.0f;
constexpr float kSnowStart = -60.0f;
constexpr float kSwayHalfPeriod = 0.5f;
constexpr float kFirstSway = 1.0f;
constexpr float kDriftPerUnit = 0.02f;
// The playing field's far edges, in tiles.
constexpr float kFieldEnd = 8.0f;
constexpr float kSnowFlake = 1.75f;
constexpr float kSnowSplash = 2.0f;
constexpr float kStreakLength = 9.0f;

GL_Color WithAlpha(GL_Color c, float alpha) {
  c.a = alpha;
  return c;
}

void FillRect(float x, float y, float w, float h, GL_Color c) {
  GL_DrawRect(false, x, y, w, h, c, COLOR_NONE);
}

}  // namespace

// Restarts the clock and lifts an earlier stop, so the same weather can be set again after it ran
// out. A duration of 0 or less never runs out.
void Weather::Set(int newAmount, int newKind, Point min, Point size, float newDuration) {
  if (newKind == -1) return;
  amount = newAmount;
  kind = newKind;
  snow = newKind == RAIN_SNOW;
  duration = newDuration;
  elapsed = 0.0f;
  areaMin = min;
  areaSize = size;
  stopped = false;
}

// Stops early when the pool has no free slot left, so heavy weather thins out instead of
// overwriting drops still in flight.
void Weather::Spawn(int n) {
  const int wanted = std::max(n, 1);
  int made = 0;
  for (RainDrop& drop : drops) {
    if (made >= wanted) break;
    if (!drop.IsFree()) continue;
    // Clears what the slot's last drop left, so the new one fades in from alpha 0 with no sway.
    drop = RainDrop();
    drop.x = RandomFloat(static_cast<float>(areaMin.x), static_cast<float>(areaMin.x + areaSize.x));
    drop.y = RandomFloat(static_cast<float>(areaMin.y), static_cast<float>(areaMin.y + areaSize.y));
    drop.height = kRainStart;
    drop.variant = random_int(3);
    drop.splash = kSplashTime;
    if (snow) {
      drop.swayVelocity = static_cast<float>(RandomFlip(2));
      drop.height = kSnowStart;
    }
    drop.swayTimer = kFirstSway;
    ++made;
  }
}

void Weather::UpdateAndDraw() {
  if (amount == 0) return;
  if (duration > 0.0f) {
    elapsed += FrameTimer::GetDelta();
    // Stopping ends only the new batches; drops already in the air still fall and splash.
    if (elapsed > duration) stopped = true;
  }
  spawnTimer.SetDuration(kSpawnPace);
  spawnTimer.Update();
  // At most one batch a frame, however long the frame took. An amount of 3 asks for 6 drops.
  if (!spawnTimer.active && !stopped) {
    Spawn(2 * amount);
    spawnTimer.Start(0.0f);
  }
  for (RainDrop& drop : drops) {
    if (drop.IsFalling())
      UpdateFalling(drop);
    else if (drop.splash > 0.0f)
      DrawSplash(drop);
  }
}

void Weather::UpdateFalling(RainDrop& drop) {
  const float sd = FrameTimer::GetScaledDelta();
  const Motion& m = snow ? kSnowMotion : kRainMotion;
  if (drop.alpha < m.maxAlpha) drop.alpha = std::min(drop.alpha + sd * m.alphaGain, m.maxAlpha);
  drop.height += sd * m.fallSpeed;
  if (drop.swayVelocity != 0.0f) {
    drop.swayTimer -= FrameTimer::GetDelta();
    if (drop.swayTimer < 0.0f) {
      drop.swayAccel = drop.swayVelocity > 0.0f ? -1.0f : 1.0f;
      drop.swayTimer = kSwayHalfPeriod;
    }
    if (drop.swayAccel != 0.0f) {
      drop.swayVelocity += drop.swayAccel * sd * 0.1f;
      // A velocity of exactly 0 would skip this whole block from then on and the flake would never
      // sway again, so it is pushed off zero.
      if (drop.swayVelocity == 0.0f) drop.swayVelocity += sd * drop.swayAccel;
      if (std::fabs(drop.swayVelocity) > 1.0f) {
        drop.swayVelocity = drop.swayVelocity > 0.0f ? 1.0f : -1.0f;
        drop.swayAccel = 0.0f;
      }
    }
  }
  // The drift runs along one board diagonal.
  drop.x += sd * drop.swayVelocity * kDriftPerUnit;
  drop.y -= sd * drop.swayVelocity * kDriftPerUnit;
  // Height 0 with splash 0 makes the slot free at once, so a drop that drifts out here leaves no
  // splash.
  if (drop.x < 0.0f || drop.x > kFieldEnd || drop.y > kFieldEnd) {
    drop.height = 0.0f;
    drop.splash = 0.0f;
  }
  if (!target) return;
  PointF p = target->TileToPixelF(PointF(drop.x, drop.y));
  p.y += drop.height;
  if (snow) {
    FillRect(p.x, p.y, kSnowFlake, kSnowFlake, WithAlpha(kSnowColours[drop.variant], drop.alpha));
    return;
  }
  const GL_Color c = kind == RAIN_NORMAL ? kRainColours[drop.variant] : kAcidColours[drop.variant];
  // The streak ends at the drop's point and trails 9 pixels above it.
  FillRect(p.x, p.y - kStreakLength, 1.0f, kStreakLength, WithAlpha(c, drop.alpha));
}

void Weather::DrawSplash(RainDrop& drop) {
  drop.splash -= FrameTimer::GetDelta();
  if (!target) return;
  const PointF p = target->TileToPixelF(PointF(drop.x, drop.y));
  if (snow) {
    FillRect(p.x, p.y, kSnowSplash, kSnowSplash,
             WithAlpha(COLOR_WHITE, drop.splash / kSplashTime * drop.alpha));
    return;
  }
  // Both rain and acid splash in the rain colours.
  const GL_Color c = WithAlpha(kRainColours[drop.variant], drop.alpha);
  // The stem shrinks in whole pixels: with 0.10 seconds left, 0.10 / 0.2 * 9 = 4.5 gives 4.
  const float n = static_cast<float>(static_cast<int>(drop.splash / 0.2f * kStreakLength));
  GL_DrawLine(p.x, p.y, p.x, p.y - n, 2.0f, c, c);
  GL_DrawLine(p.x + 2.0f, p.y, p.x + 3.0f, p.y - 1.0f, 1.0f, c, c);
  GL_DrawLine(p.x - 1.0f, p.y, p.x - 2.0f, p.y - 1.0f, 1.0f, c, c);
}
