/*
 * Shows a colour picker over a darkened screen for one pawn: a grid of scheme patches, a picture
 * of the mech and a Continue button. Opening it stores the pawn and its current colour. Pointer
 * moves record which patch is hovered, and a left press applies that patch to the pawn at once.
 * Drawing recomputes the layout from the screen size and the script's colour count, so input works
 * with the button positions of the last draw. Leaving only raises a flag, which the owner collects
 * through TakeDone.
 */
#include "menus/phone_rename.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <optional>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "render/animation.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "sound/sound.h"
#include "text/text_tables.h"
#include "ui/button.h"
#include "ui/mouse.h"
#include "ui/tooltip.h"
#include "ui/window_header.h"
#include "units/pawn.h"

namespace {

constexpr GL_Color kPictureFill(35, 42, 59, 1);
constexpr GL_Color kChosenFrame(217, 199, 136, 1);
constexpr GL_Color kRestFrame(43, 53, 72, 1);
constexpr int kHeaderShift = 85;

// A call that yields no value and a negative count both become 0, so callers can use the result as
// a size.
int ReadColorCount() {
  const std::optional<int> count = TryCallLuaFunction<int>(gActiveLua, "GetColorCount");
  return count ? std::max(*count, 0) : 0;
}

}  // namespace

// Schemes 0 to 7 ask about the squad of the same number; later ones skip two squads, so scheme 8
// asks about squad 10.
bool PhoneRename::IsSchemeAvailable(int scheme) {
  return GetProfile("").IsSquadUnlocked(scheme < 8 ? scheme : scheme + 2);
}

// A null pawn is accepted: the name is empty, no colour is chosen and Draw shows nothing. While
// the button list is empty, each opening tries again to build it.
void PhoneRename::OpenForPawn(Pawn* pawn) {
  if (colorButtons_.empty()) {
    const int count = ReadColorCount();
    for (int i = 0; i < count; ++i) colorButtons_.emplace_back("hangar_color");
    if (!colorButtons_.empty()) {
      // Measured before Draw enlarges the buttons, so patchSize_ keeps the unscaled size.
      const Rect2D r = colorButtons_.front().GetRect();
      patchSize_ = Point(r.w, r.h);
    }
  }
  nameText_ = pawn ? pawn->GetMechName() : std::string();
  pawn_ = pawn;
  Open();
  selectedColor_ = pawn ? pawn->GetImageOffset() : -1;
  RefreshButtonStates();
}

// The chosen patch is selected but inactive, and locked ones are inactive too. With selectedColor_
// at -1 no patch is selected.
void PhoneRename::RefreshButtonStates() {
  for (int i = 0; i < static_cast<int>(colorButtons_.size()); ++i) {
    KaijuButton& button = colorButtons_[static_cast<std::size_t>(i)];
    button.SetSelected(i == selectedColor_);
    button.SetActive(IsSchemeAvailable(i) && i != selectedColor_);
  }
}

void PhoneRename::Close() { FocusWindow::Close(); }

// Reading clears the flag, so each finish is reported once.
bool PhoneRename::TakeDone() {
  const bool done = done_;
  done_ = false;
  return done;
}

// If the count has shrunk, the surplus buttons are neither drawn nor hit by the pointer.
int PhoneRename::GetShownColorCount() const {
  // The buttons are built once: a count that grew later has no buttons to show.
  return std::min(ReadColorCount(), static_cast<int>(colorButtons_.size()));
}

// The step between patches in both directions: a patch 30 wide is drawn at double size with a gap
// of 8, giving 68.
int PhoneRename::GetPitch() const { return colorButtons_.empty() ? 0 : 2 * patchSize_.x + 8; }

Rect2D PhoneRename::GetWindowRect() const {
  // Rounds up so that a partly filled last row still gets its full height. With a pitch of 68, two
  // rows make a window 2 * 68 + 45 = 181 high.
  const int rows = (GetShownColorCount() + kPatchesPerRow - 1) / kPatchesPerRow;
  const int h = rows * GetPitch() + 45;
  return Rect2D((ScreenSizeX() - kWidth) / 2, (ScreenSizeY() - h) / 2, kWidth, h);
}

void PhoneRename::Draw() {
  if (!pawn_) return;
  const int count = GetShownColorCount();
  const int pitch = GetPitch();
  const Rect2D w = GetWindowRect();
  const bool rtl = IsRightToLeftText();
  DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
           GL_Color(0, 0, 0, 0.9f));
  // The mech's picture box, above the window's left end (right end in right-to-left text).
  const int pictureX = rtl ? w.x + w.w - 100 : w.x;
  DrawRectOutline(Rect2D(pictureX, w.y - 38, 100, 40), 2, COLOR_BLUE_LIGHT, kPictureFill);
  // The header's bar spans the window; its tab widens by the picture box, the title beside it.
  DrawWindowHeader(w, GetText("Customize_Title", "", "", ""), "", 0, 0, kHeaderShift);
  // Drawn after the picture box, whose bottom edge reaches 2 pixels into the window.
  DrawRectOutline(w, 2, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);
  pawn_->DrawAt(Point(rtl ? w.x + w.w - 42 : w.x + 42, w.y - 20), 2, -2, COLOR_BLUE_LIGHT);

  // Four pitches left of the middle suits rows of eight; this 4 does not follow kPatchesPerRow.
  const int gridX = w.x + kWidth / 2 - 4 * pitch + 10;
  const int gridY = w.y + 30;
  Animation patch("ColorPatch");
  ImageData* lock = gResourceControl.GetImage("main_menus/lock.png");
  for (int i = 0; i < count; ++i) {
    const int gx = gridX + (i % kPatchesPerRow) * pitch;
    const int gy = gridY + (i / kPatchesPerRow) * pitch;
    KaijuButton& button = colorButtons_[static_cast<std::size_t>(i)];
    const bool available = IsSchemeAvailable(i);
    // Sized from the stored patch size, not the button's own rectangle, which would double again
    // on every draw.
    button.SetSize(Point(2 * patchSize_.x, 2 * patchSize_.y));
    button.SetSelected(i == selectedColor_);
    button.SetActive(available && i != selectedColor_);
    // The selected patch takes no click, so its inactive frame is the one that shows it chosen.
    if (i == selectedColor_) {
      button.SetColours(kChosenFrame, kPictureFill);
      button.SetBorderWidth(3);
    } else {
      button.SetColours(kRestFrame, COLOR_BLUE_DARK);
      button.SetBorderWidth(1);
    }
    button.SetPosition(gx - 4, gy - 4);
    button.Draw();
    patch.SetRow(i);
    patch.position = Point(gx + 10, gy + 10);
    patch.scale = 2.0f;
    patch.Draw(COLOR_WHITE);
    if (!available) {
      const Rect2D r = button.GetRect();
      DrawRectOutline(r, 1, COLOR_BLUE_LIGHT, GL_Color(0, 0, 0, 0.5f));
      GL_PushMatrix();
      // Moving before scaling keeps the offset in screen pixels; the push and pop confine both to
      // this lock.
      GL_Translate(static_cast<float>(r.x + 28), static_cast<float>(r.y + 22), 0.0f);
      GL_Scale(2.0f);
      lock->Render(0, 0, false, COLOR_WHITE);
      GL_PopMatrix();
    }
  }

  lockedTipRect_ = Rect2D(-1, -1, 0, 0);
  // The count is read afresh on each draw, so a patch hovered earlier may no longer be shown.
  if (hoveredLocked_ != -1 && hoveredLocked_ < count) {
    KaijuButton& locked = colorButtons_[static_cast<std::size_t>(hoveredLocked_)];
    gMouse.SetTooltipKey(locked.GetPosition(), "GenericColors");
    // The drawn pointer shows the text at itself; beside the system pointer the window shows
    // it beside the patch.
    if (!gMouse.IsSoftwareCursor())
      lockedTipRect_ = DrawTooltipForKey(locked.GetRect(), "GenericColors");
  }

  continueButton_.SetText("Button_Continue");
  const Rect2D c = continueButton_.GetRect();
  continueButton_.SetPosition(w.x + w.w - c.w, w.y + w.h - 2);
  continueButton_.Draw();
}

bool PhoneRename::OnMouseMove(int x, int y) {
  if (!isOpen_) return false;
  // With a gamepad the move is still consumed, but the hover state stays as it was.
  if (IsGamepad()) return true;
  hoveredColor_ = -1;
  hoveredLocked_ = -1;
  const int count = GetShownColorCount();
  for (int i = 0; i < count; ++i) {
    KaijuButton& button = colorButtons_[static_cast<std::size_t>(i)];
    button.OnMouseMove(x, y);
    if (button.IsHovered()) hoveredColor_ = i;
    // A locked patch takes no click but still answers the pointer with its hint.
    if (!IsSchemeAvailable(i) && button.GetRect().Contains(x, y, false)) hoveredLocked_ = i;
  }
  continueButton_.OnMouseMove(x, y);
  return true;
}

// Writes the name back and raises the flag without closing the window. The colour was already
// applied when its patch was clicked, so leaving does not undo it.
void PhoneRename::Finish() {
  if (pawn_) pawn_->SetMechName(nameText_);
  PlaySound(Button::kConfirmSound, "", -1);
  gMouse.ResetTouchPointer();
  done_ = true;
}

bool PhoneRename::OnKey(int state, int key) {
  if (!isOpen_) return false;
  // Only the press finishes; the release and all other keys are swallowed while the window is
  // open.
  if (state == kPress && (key == SDLK_ESCAPE || key == SDLK_AC_BACK)) Finish();
  return true;
}

bool PhoneRename::OnMouseButton(int state, int button) {
  if (!isOpen_) return false;
  if (IsGamepad() || state != kPress) return true;
  if (button == kRightButton) {
    Finish();
    return true;
  }
  if (button != kLeftButton) return true;
  if (continueButton_.IsHovered()) {
    Finish();
    return true;
  }
  // Outside the window, its picture box above it and its Continue below it: the window leaves.
  const Point at = gMouse.GetPosition();
  const Rect2D w = GetWindowRect();
  // With the window at y 300, 181 high, and a Continue button 50 high, the area runs from 260 to
  // 531.
  const Rect2D around(w.x, w.y - 40, w.w, w.h + 40 + continueButton_.GetRect().h);
  if (!around.Contains(at.x, at.y, false)) {
    Finish();
    return true;
  }
  // Relies on the hover recorded by the last pointer move, not on the press position.
  if (pawn_ && hoveredColor_ != -1) {
    pawn_->SetImageOffset(hoveredColor_);
    selectedColor_ = hoveredColor_;
    RefreshButtonStates();
    PlaySound(Button::kConfirmSound, "", -1);
  }
  return true;
}
