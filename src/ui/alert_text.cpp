#include "ui/alert_text.h"

#include <algorithm>

#include "app/frame_timer.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "text/print.h"
#include "text/text_tables.h"

namespace {

constexpr int kFont = 9;
constexpr GL_Color kAlertRed(255, 64, 64, 1);

// A text key shows its text; anything else shows as it is.
std::string Shown(const std::string& text) {
  return IsText(text) ? GetText(text, "", "", "") : text;
}

}  // namespace

void AlertText::SetAlert(const std::string& text, Point offset, bool flag) {
  text_ = text;
  offset_ = offset;
  timer_.SetDuration(2.0f);
  timer_.Start(0.0f);
  colour_ = GL_Color(255, 255, 255, 1);
  alpha_ = 0.0f;
  tileMarker_ = false;
  fades_ = true;
  flip_ = flag;
  blocking_ = !IsText(text);
  if (text == "Alert_Warning" || text == "Alert_Incoming") {
    colour_ = kAlertRed;
    tileMarker_ = true;
    blocking_ = false;
  } else if (text == "Alert_Threat") {
    colour_ = kAlertRed;
    blocking_ = false;
    timer_.SetDuration(1.3f);
  }
}

void AlertText::Clear() { timer_.Stop(false); }

void AlertText::Update() {
  if (!timer_.active) return;
  timer_.Update();
  if (!timer_.active || timer_.done) {
    timer_.Stop(false);
    text_.clear();
    return;
  }
  const float p = timer_.GetProgress(-1);
  const float a = timer_.duration > 0 ? 0.1f / timer_.duration : 1.0f;
  alpha_ = 1.0f;
  if (p < a) alpha_ = p / a;
  if (p > 1.0f - a) alpha_ = (1.0f - p) / a;
  if (!fades_) alpha_ = 1.0f;
}

void AlertText::Draw() const {
  if (!timer_.active || text_.empty()) return;
  const std::string shown = Shown(text_);
  const int width = static_cast<int>(GetTextSize(kFont, 1000, shown).x);
  const GL_Color colour = colour_.WithAlpha(alpha_);
  GL_PushMatrix();
  if (offset_ != Point(0, 0)) GL_Translate(offset_);
  GL_Translate(0.0f, -32.0f, 0.0f);
  const float left = flip_ ? static_cast<float>(-width - 18) : 0.0f;
  DrawRect(left, -2.0f, static_cast<float>(width + 18), 20.0f,
           GL_Color(13, 15, 23, 0.75f * alpha_));
  DrawRect(left, 18.0f, static_cast<float>(width + 18), 2.0f, colour);
  const GL_Color outline(0, 0, 0, alpha_);
  if (flip_)
    PrintStringRightOutlined(kFont, Point(-13, 1), shown, colour, outline);
  else
    PrintStringOutlined(kFont, Point(13, 1), shown, colour, outline);
  GL_PopMatrix();
}

void AlertText::DrawTileMarker() const {
  if (!timer_.active || !tileMarker_) return;
  DrawNamedImage("combat/icons/warn_spawn_tilewhite.png", colour_.WithAlpha(alpha_));
}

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

void PopEventBanner::Draw() const {
  if (delay_ > 0.0f || !timer_.active || text_.empty()) return;
  const float f = std::min(1.0f, timer_.GetFadeInOut(0.1f, 0.9f));
  PrintStringCenteredOutlined(kFont, Point(0, -50), text_, GL_Color(255, 255, 255, f),
                              GL_Color(0, 0, 0, f));
}
