#pragma once
// Rain, acid rain or snow over a rectangle of the board. The board keeps one, hands it its
// projection, and runs one frame of it from its drawing pass; scripts switch it on and off
// through the board, and the battle state saves its amount and kind. Purely visual: no rule
// reads it. The drops live in a fixed pool; a slot is free once its drop has landed and its
// splash has faded.

#include <array>

#include "core/point.h"
#include "render/anim_tracker.h"

class WeaponTarget;

constexpr int RAIN_NORMAL = 0;
constexpr int RAIN_ACID = 1;
constexpr int RAIN_SNOW = 2;

// One drop or flake, in board coordinates (tiles, fractional).
struct RainDrop {
  float x = 0.0f;
  float y = 0.0f;
  float height = 0.0f;  // pixels above the ground: below 0 while falling
  float alpha = 0.0f;
  int variant = 0;      // index into the colour tables
  float splash = 0.0f;  // seconds of landing splash left
  float swayVelocity = 0.0f;
  float swayAccel = 0.0f;
  float swayTimer = 0.0f;

  bool IsFalling() const { return height < 0.0f; }
  bool IsFree() const { return height >= 0.0f && splash <= 0.0f; }
};

struct Weather {
  static constexpr int kPoolSize = 500;
  // Seconds between two batches of new drops.
  static constexpr float kSpawnPace = 0.015f;
  // Seconds a landed drop splashes.
  static constexpr float kSplashTime = 0.15f;

  bool snow = false;
  std::array<RainDrop, kPoolSize> drops{};
  AnimTracker spawnTimer;
  WeaponTarget* target = nullptr;  // the board's projection; not owned
  int amount = 0;                  // drops per batch is twice this; 0: no weather
  int kind = RAIN_NORMAL;
  float elapsed = 0.0f;
  float duration = -1.0f;  // above 0 limits the weather's time
  Point areaMin{0, 0};
  Point areaSize{8, 8};
  bool stopped = false;  // a timed weather whose time has passed: no new drops

  void SetTarget(WeaponTarget* board) { target = board; }
  // Kind -1 (the saved kind of a weather that had run out) changes nothing. The drops stay in
  // the pool: amount 0 hides them, and they show again where they were once weather is set.
  void Set(int newAmount, int newKind, Point min, Point size, float newDuration);
  // One frame: the timer, new drops, and every drop moved and drawn.
  void UpdateAndDraw();
  // Up to n new drops in free slots (one when n is below 2).
  void Spawn(int n);
  int GetAmount() const { return amount; }
  // -1 when stopped or without amount, else the kind.
  int GetSaveKind() const { return stopped || amount <= 0 ? -1 : kind; }

 private:
  void UpdateFalling(RainDrop& drop);
  void DrawSplash(RainDrop& drop);
};
