#include "ui/value_bar.h"

#include <algorithm>

ValueBar::ValueBar(int value, int max) {
  SetMax(max);
  SetValue(value);
}

void ValueBar::SetValue(int value) { value_ = std::clamp(value, 0, max_); }

void ValueBar::SetMax(int max) {
  max_ = std::max(0, max);
  value_ = std::clamp(value_, 0, max_);
}

int ValueBar::Change(int delta) {
  const int before = value_;
  value_ = std::clamp(value_ + delta, 0, max_);
  return value_ - before;
}

int ValueBar::ChangeAnimated(int delta) {
  const int applied = Change(delta);
  changes_.push_back(applied);
  return applied;
}
