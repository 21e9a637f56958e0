/*
 * Lets the player set the display's white level with a live preview: the slider starts from the
 * stored setting, and each drawn frame reads it, hands its fraction to the display and stores it.
 * Draw also works out the window rectangle and the button's place, so the mouse handlers test
 * presses against the layout of the last drawn frame. While the window is open its input handlers
 * swallow what they receive; once closed they return false. Done, a press outside, Escape and the
 * pad all leave through Close, which saves the settings.
 */
#include "menus/hdr_settings.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "render/gl_layer.h"
#include "render/gl_primitives.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "sound/sound.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/button.h"
#include "ui/gamepad.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"
#include "ui/tooltip_shadow.h"
#include "ui/ui_box.h"
#include "ui/window_header.h"

namespace {

constexpr GL_Color kDim(0, 0, 0, 0.85f);
constexpr GL_Color kPictureFill(24, 28, 41, 1);

}  // namespace

HDRSettings::HDRSettings() {
  SetSilent(true);
  // The slider starts where the player left it: starting it at the driver's default would
  // overwrite the stored calibration on the first frame it is drawn.
  brightnessSlider_.SetFraction(
      static_cast<float>(
          GetSetting("paper_white", static_cast<int>(GL_GetHDRSliderFraction() * 1000.0f))) /
      1000.0f);
  // The list points at a member of this same object, so the window must not be copied or moved:
  // the pointer would still lead to the old slider.
  items_.push_back(&brightnessSlider_);
}

bool HDRSettings::HasExtendedDisplay() { return GL_HasExtendedDisplay(); }
bool HDRSettings::IsExtendedOutputOn() { return GL_IsHDROutputActive(); }
void HDRSettings::ApplyWhiteLevel(float fraction) { GL_ApplyDisplaySettings(fraction); }

void HDRSettings::Open() {
  FocusWindow::Open();
  PlaySound("ui/general/pause", "", -1);
}

void HDRSettings::Close() {
  // Close can be called on a closed window, as Draw does while the output is off; without this
  // test the settings would be saved and the sound played again.
  if (!isOpen_) return;
  SaveSettings();
  PlaySound("ui/map/window_close", "", -1);
  FocusWindow::Close();
}

void HDRSettings::Draw() {
  if (!IsExtendedOutputOn()) Close();
  selected_ = IsGamepad() ? std::max(0, selected_) : -1;
  DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()), kDim);

  const Rect2D box = hdrBox_.GetRect();
  const int w = box.w;
  const int h = box.h;
  const int x = (ScreenSizeX() - w) / 2;
  // Centres window and button together, then shifts them down by 20. For a screen 1080 high, a box
  // of 600 and a button of 60, y is (1080 - 600 - 60 + 20) / 2 + 20 = 240, and the button starts
  // at 839, on the window's last row.
  const int y = (ScreenSizeY() - h - doneButton_.GetRect().h + 20) / 2 + 20;
  windowRect_ = Rect2D(x, y, w, h);

  DrawWindowHeader(Rect2D(x, y - 10, w, h), "HDR", "", 0);
  DrawRectOutline(windowRect_, 2, kUiFrameColour, kUiDarkFill);
  DrawTooltipShadow(windowRect_);

  const ImageData* picture = gResourceControl.GetImage(kPicture);
  // Without a picture its size counts as 0: a 4 by 4 frame is left, and the slider keeps its
  // place, which does not depend on the picture.
  const bool shown = !picture->missing && picture->texture != nullptr;
  const int pw = shown ? picture->texture->width : 0;
  const int ph = shown ? picture->texture->height : 0;
  DrawRectOutline(x + 19, y + 19, pw + 4, ph + 4, 2, kUiFrameColour, kPictureFill);
  if (shown) DrawNamedImage(kPicture, x + 21, y + 21, COLOR_WHITE);

  for (size_t i = 0; i < items_.size(); ++i) {
    items_[i]->SetPosition(Point(x + 280, y + 468 + 70 * static_cast<int>(i)));
    items_[i]->SetSelected(static_cast<int>(i) == selected_);
    items_[i]->Draw();
  }
  const Point slider = brightnessSlider_.GetPosition();
  PrintStringCentered(12, Point(slider.x + 100, slider.y + 5),
                      ::GetText("Options_Brightness", "", "", ""), COLOR_WHITE);

  const float fraction = brightnessSlider_.GetFraction();
  // The display gets the exact fraction, the setting whole thousandths: 0.4567 is stored as 456,
  // which the constructor turns back into 0.456.
  ApplyWhiteLevel(fraction);
  SetSetting("paper_white", static_cast<int>(fraction * 1000.0f));

  if (IsGamepad()) {
    std::vector<GlyphTextLine> lines;
    if (selected_ >= 0 && selected_ < static_cast<int>(items_.size()) &&
        items_[static_cast<size_t>(selected_)]->IsAdjustable())
      lines.emplace_back(kButtonLeftTrigger, ::GetText("Gamepad_Modify", "", "", ""),
                         kButtonRightTrigger);
    lines.emplace_back(kButtonB, ::GetText("Gamepad_Close", "", "", ""));
    DrawTextLinesBelow(windowRect_, lines, -1);
  } else {
    doneButton_.SetText("Stats_Done");
    const Rect2D done = doneButton_.GetRect();
    doneButton_.SetPosition(x + w - done.w, y + h - 1);
    doneButton_.Draw();
  }
}

bool HDRSettings::OnMouseMove(int x, int y) {
  if (!isOpen_) return false;
  for (OptionsItem* item : items_) item->OnMouseMove(x, y);
  doneButton_.OnMouseMove(x, y);
  return true;
}

bool HDRSettings::OnMouseButton(int state, int button) {
  if (!isOpen_) return false;
  if (button != kLeftButton) return true;
  const Point at = gMouse.GetPosition();
  if (state == kRelease) {
    brightnessSlider_.OnRelease();
  } else if (state == kPress) {
    if (doneButton_.IsHovered()) {
      Close();
      return true;
    }
    brightnessSlider_.OnPress(at.x, at.y);
    if (!windowRect_.Contains(at.x, at.y, true)) Close();
  }
  return true;
}

void HDRSettings::Activate() {
  for (OptionsItem* item : items_) {
    if (!item->IsHighlighted()) continue;
    Close();
    return;
  }
}

bool HDRSettings::OnGamepadButton(int state, int button) {
  if (!isOpen_) return false;
  if (state == kPress) {
    // With one item selected, up gives -1 and down gives 1, so both fail the range test below and
    // stay silent.
    int next = -1;
    bool moved = true;
    if (button == kButtonDirUp)
      next = selected_ - 1;
    else if (button == kButtonDirDown)
      next = selected_ + 1;
    else if (button == kButtonDirLeft || button == kButtonDirRight)
      next = selected_;
    else
      moved = false;
    if (moved && next >= 0 && next < static_cast<int>(items_.size())) {
      // Left and right do not move; they only sound.
      selected_ = next;
      PlaySound(Button::kHoverSound, "", -1);
    }
    if (button == kButtonA) Activate();
    if (button == kButtonB) Close();
  }
  // Outside the press test, so the items get releases too.
  for (size_t i = 0; i < items_.size(); ++i)
    items_[i]->OnGamepadButton(state, button, static_cast<int>(i));
  return true;
}

bool HDRSettings::OnKey(int state, int key) {
  if (!isOpen_) return false;
  if (state == kPress && (key == SDLK_ESCAPE || key == SDLK_AC_BACK)) Close();
  return true;
}
