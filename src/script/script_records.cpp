#include "script/script_records.h"

#include <climits>
#include <cstdlib>

void Requirement::Test(int value) {
  if (required) {
    if (level <= value) passed = true;
    return;
  }
  // A level of 0 or below asks for nothing: the test is certain, and nothing is divided by it.
  if (level <= 0) {
    if (percentage < 100) percentage = 100;
    passed = true;
    return;
  }
  const float x = static_cast<float>(value) / static_cast<float>(level);
  const float chance = 100.0f * x;
  if (!(chance > static_cast<float>(percentage))) return;
  // Values far above the level would not fit the percentage.
  percentage = chance >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(chance);
  const float r = static_cast<float>(std::rand() % 1000) / 1000.0f;
  passed = x > r;
}
