/*
 * Turns drags, track clicks and held triggers into a fraction and draws it as a knob. User
 * movement goes through MoveKnobTo, which clamps the knob and derives the fraction; Draw goes the
 * other way and places the knob from the fraction, so the fraction is the lasting state. OnPress
 * relies on the hover flag left by the last OnMouseMove, so moves must be delivered before
 * presses.
 */
#include "ui/slide_bar.h"

#include <algorithm>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/settings.h"
#include "core/colors.h"
#include "render/gl_primitives.h"
#include "render/image_data.h"
#include "sound/sound.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/button.h"
#include "ui/gamepad.h"
#include "ui/gamepad_glyphs.h"
#include "ui/ui_box.h"

namespace {

constexpr GL_Color kDisabled(125, 125, 125, 1);
constexpr GL_Color kTrackFill(0, 0, 0, 0.5f);

}  // namespace

SlideBar::SlideBar(Point position) : track_(position.x, position.y, 200, 20) {
  // The knob needs its width before SetPosition, which subtracts it to find the right limit.
  knob_ = Rect2D(0, track_.y - 5, 15, track_.h + 10);
  SetPosition(position);
}

void SlideBar::SetPosition(Point p) {
  track_.x = p.x;
  track_.y = p.y;
  // The knob's left edge travels between 5 pixel margins: with p.x 100 and width 200 it runs from
  // 105 to 280.
  knobMinX_ = p.x + 5;
  knobMaxX_ = p.x + track_.w - knob_.w - 5;
  knob_ = Rect2D(p.x + track_.w - 20, p.y - 5, 15, track_.h + 10);
}

void SlideBar::MoveKnobTo(int x) {
  // A track narrower than 25 puts the maximum below the minimum, which std::clamp does not allow;
  // the inner max prevents that, and the fraction then becomes 0.
  knob_.x = std::clamp(x, knobMinX_, std::max(knobMinX_, knobMaxX_));
  const int range = knobMaxX_ - knobMinX_;
  fraction_ = range > 0 ? static_cast<float>(knob_.x - knobMinX_) / static_cast<float>(range) : 0;
}

// Float rounding can turn a whole pixel such as 42 into 41.99999, which the cast alone would cut
// to 41.
void SlideBar::PlaceKnobFromFraction() {
  // The small bias keeps a knob that the value came from on its own pixel.
  knob_.x =
      knobMinX_ + static_cast<int>(static_cast<float>(knobMaxX_ - knobMinX_) * fraction_ + 0.0001f);
}

void SlideBar::OnMouseMove(int x, int y) {
  const bool trackWas = trackHovered_;
  const bool knobWas = knobHovered_;
  trackHovered_ = track_.Contains(x, y, false);
  lastPointer_ = Point(x, y);
  if (!enabled_) return;
  // The knob keeps its grip offset: pressed at 150 with its edge at 140, a move to 160 puts the
  // edge at 150. Its hover flag is left alone during the drag, so a pointer that runs off the knob
  // does not unlight it.
  if (dragging_)
    MoveKnobTo(x + dragKnobStart_.x - dragPointerStart_.x);
  else
    knobHovered_ = knob_.Contains(x, y, false);
  if ((trackHovered_ && !trackWas) || (knobHovered_ && !knobWas))
    PlaySound(Button::kHoverSound, "", -1);
}

bool SlideBar::OnPress(int x, int y) {
  if (!enabled_) return false;
  if (knobHovered_) {
    dragging_ = true;
    dragPointerStart_ = Point(x, y);
    dragKnobStart_ = Point(knob_.x, knob_.y);
  } else if (track_.Contains(x, y, false)) {
    // Centres the knob on the click (200 gives a left edge of 193). The drag start is recorded
    // afterwards, so later moves count from the new place.
    MoveKnobTo(x - knob_.w / 2);
    knobHovered_ = true;
    dragging_ = true;
    dragPointerStart_ = Point(x, y);
    dragKnobStart_ = Point(knob_.x, knob_.y);
  }
  return enabled_;
}

void SlideBar::OnRelease() {
  if (dragging_) PlaySound(kConfirmSound, "", -1);
  dragging_ = false;
}

void SlideBar::OnGamepadButton(int state, int button, int /*index*/) {
  if (!selected_) return;
  int direction = 0;
  if (button == kButtonRightTrigger)
    direction = 1;
  else if (button == kButtonLeftTrigger)
    direction = -1;
  else
    return;
  // Must be read before the next line overwrites padDirection_; a release sounds only for the
  // trigger that was pushing.
  const bool released = state == 2 && padDirection_ == direction;
  padDirection_ = state == 1 ? direction : 0;
  padTravel_ = 0;
  padStartX_ = knob_.x;
  if (released) PlaySound(kConfirmSound, "", -1);
}

void SlideBar::Draw() {
  if (IsGamepad() && selected_ && padDirection_ != 0) {
    // Travel adds up as a float from the knob's place at the press, so movements under a pixel in
    // one frame are not lost.
    padTravel_ += FrameTimer::GetScaledDelta() * static_cast<float>(padDirection_) * 10.0f;
    MoveKnobTo(padStartX_ + static_cast<int>(padTravel_));
  } else if (!IsGamepad() || !selected_) {
    // Leaving gamepad mode or losing the selection ends the push even if no release arrives.
    padDirection_ = 0;
  }

  const GL_Color c = enabled_ ? COLOR_WHITE : kDisabled;
  if (selected_) {
    int leftX = track_.x - 22;
    if (IsSwitchGlyphs())
      leftX -= 6;
    else if (IsPS4Glyphs())
      leftX -= 10;
    if (const ImageData* left = GetGamepadButtonImage(kButtonLeftTrigger))
      left->Render(leftX, track_.y, false, COLOR_WHITE);
    if (const ImageData* right = GetGamepadButtonImage(kButtonRightTrigger))
      right->Render(track_.x + track_.w + 10, track_.y, false, COLOR_WHITE);
  }

  PlaceKnobFromFraction();
  DrawRectOutline(track_, 2, c, kTrackFill);
  const bool lit = IsHighlighted() && enabled_;
  DrawRect(static_cast<float>(knob_.x), static_cast<float>(knob_.y), static_cast<float>(knob_.w),
           static_cast<float>(knob_.h), lit ? kUiGold : c);
  if (!label_.empty())
    PrintStringCentered(font_, ::GetText(label_, "", "", ""), track_.x + track_.w / 2,
                        track_.y + track_.h + 15, lit ? kUiGold : c);
}
