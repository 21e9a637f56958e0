#include "ui/alert_text.h"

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

void PopEventBanner::Set(const std::string& text, int value) {
  text_ = text;
  value_ = value;
  timer_.Start(0.0f);
}

void PopEventBanner::Clear() {
  text_.clear();
  value_ = 0;
  timer_.Stop(false);
}
