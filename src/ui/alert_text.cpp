#include "ui/alert_text.h"

void AlertText::SetAlert(const std::string& text, Point offset, bool flag) {
  text_ = text;
  offset_ = offset;
  flag_ = flag;
}

void AlertText::Clear() { text_.clear(); }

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
