/*
 * Keeps a clamped value and, beside it, the animated changes that are still showing.
 * ChangeAnimated applies a delta through Change and starts an event holding the negated delta;
 * pending_ moves by that amount, and UpdateEvents takes it back once the event's tracker stops.
 * changes_ and events_ grow and shrink together, so one index serves both. The segment queries
 * combine value_, pending_ and the events to tell which pips flash and how strongly.
 */
#include "ui/value_bar.h"

#include <algorithm>

#include "ui/bar_blink.h"

ValueBar::ValueBar() { RestartBarBlink(); }

ValueBar::ValueBar(int max) : value_(max < 0 ? 0 : max), max_(max < 0 ? 0 : max) {
  RestartBarBlink();
}

ValueBar::ValueBar(int value, int max) {
  // SetMax goes first: std::clamp needs an upper bound that is not below 0.
  SetMax(max);
  value_ = std::clamp(value, 0, max_);
  RestartBarBlink();
}

float ValueBar::GetFraction() const {
  if (max_ <= 0) return 0.0f;
  return static_cast<float>(value_) / static_cast<float>(max_);
}

int ValueBar::Fill() {
  value_ = max_;
  return value_;
}

int ValueBar::SetValue(int value) {
  value_ = std::min(value, max_);
  return value_;
}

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

void ValueBar::DropEvents() {
  events_.clear();
  changes_.clear();
}

void ValueBar::UpdateEvents() {
  // The index moves on only past a running event, because erasing shifts the next one into the
  // same place.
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
  // c walks back through the changes, oldest first. A value of 5 that loses 1 and then 2 leaves
  // value_ 2 and pending_ 3: after the first event c is 2, so pip 4 fades with that event and pip
  // 3 with the second.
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
