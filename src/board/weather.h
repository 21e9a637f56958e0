#pragma once
// Rain, acid rain or snow over a rectangle of the board. The board keeps one; scripts switch it
// on and off through the board, and the battle state saves its amount and kind. This holds the
// values the board and its saves rely on; the falling drops are drawn elsewhere.

#include "core/point.h"

constexpr int RAIN_NORMAL = 0;
constexpr int RAIN_ACID = 1;
constexpr int RAIN_SNOW = 2;

struct Weather {
  int amount = 0;  // 0: no weather
  int kind = RAIN_NORMAL;
  bool snow = false;
  Point areaMin{0, 0};
  Point areaSize{8, 8};
  float duration = -1.0f;  // above 0 limits the weather's time
  float elapsed = 0.0f;
  bool stopped = false;  // a timed weather whose time has passed

  // Kind -1 (the saved kind of a weather that had run out) changes nothing.
  void Set(int newAmount, int newKind, Point min, Point size, float newDuration);
  int GetAmount() const { return amount; }
  // -1 when stopped or without amount, else the kind.
  int GetSaveKind() const { return stopped || amount <= 0 ? -1 : kind; }
};
