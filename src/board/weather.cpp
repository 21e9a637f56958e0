#include "board/weather.h"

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
