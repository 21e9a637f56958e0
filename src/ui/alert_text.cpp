#include "ui/alert_text.h"

#include "app/frame_timer.h"

void AlertText::SetAlert(const std::string& text, Point offset, bool flag) {
  text_ = text;
  offset_ = offset;
  flag_ = flag;
  timer_.Start(0.0f);
}

void AlertText::Clear() {
  text_.clear();
  timer_.Stop(false);
}

void AlertText::Update() {
  if (!timer_.active) return;
  timer_.Update();
  if (!timer_.active) text_.clear();
}

void AlertText::Draw() const {}

void PopEventBanner::Set(const std::string& text, float delay) {
  text_ = text;
  delay_ = delay;
  timer_.Start(0.0f);
}

void PopEventBanner::Clear() {
  text_.clear();
  delay_ = 0.0f;
  timer_.Stop(false);
}

void PopEventBanner::Update() {
  if (delay_ > 0.0f)
    delay_ -= FrameTimer::GetDelta();
  else
    timer_.Update();
}
