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
  // Added in a wider type: a huge delta from a script clamps instead of wrapping.
  value_ = static_cast<int>(std::clamp<long long>(static_cast<long long>(value_) + delta, 0, max_));
  return value_ - before;
}

int ValueBar::ChangeAnimated(int delta) {
  const int applied = Change(delta);
  if (applied != 0) {
    pending_ -= applied;
    changes_.push_back(applied);
    StartEvent(-applied);
  }
  return applied;
}

void ValueBar::FlashChange() {
  pending_ = 0;
  changes_.push_back(0);
  StartEvent(0);
}

void ValueBar::StartEvent(int amount) {
  ChangeEvent event{amount, AnimTracker(kChangeSeconds, false)};
  event.tracker.Start(0.0f);
  events_.push_back(event);
}

void ValueBar::ClearEvents() {
  events_.clear();
  changes_.clear();
  pending_ = 0;
}

void ValueBar::UpdateEvents() {
  for (size_t i = 0; i < events_.size();) {
    events_[i].tracker.Update();
    if (events_[i].tracker.active) {
      ++i;
      continue;
    }
    pending_ -= events_[i].amount;
    events_.erase(events_.begin() + static_cast<std::ptrdiff_t>(i));
    changes_.erase(changes_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool ValueBar::IsSegmentChanging(int segment) const {
  if (events_.empty()) return false;
  if (segment == -1) return true;
  if (pending_ > 0) return segment >= value_ && segment < value_ + pending_;
  if (pending_ < 0) return segment >= value_ + pending_ && segment < value_;
  return false;
}

float ValueBar::GetSegmentFlash(int segment) const {
  int c = pending_;
  for (const ChangeEvent& event : events_) {
    c -= event.amount;
    if (value_ + c > segment) continue;
    const float t = event.tracker.GetProgress(-1.0f);
    if (t <= 0.33f || t == 0.66f) return 1.0f;
    if (t < 0.66f) return 1.0f - (t - 0.33f) / 0.33f;
    return 0.0f;
  }
  return 1.0f;
}
