/*
 * Runs a tabbed panel from two kinds of animation: slideTracker_ for the panel and one tracker per
 * tab for its height. SelectTab starts both forward, and Close only starts them back;
 * UpdateAndDraw calls the base Close once the slide has finished, so isOpen_ stays true until
 * then. Clicks act on hoveredTab_ and pointer_, which UpdateTabHover must have refreshed first.
 * Keys and bound mouse buttons meet in OnHotkey.
 */
#include "ui/sliding_window.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_lookups.h"
#include "sound/sound.h"
#include "ui/tooltip_shadow.h"
#include "ui/ui_box.h"

namespace {

constexpr int kTabSize = 110;
constexpr int kShortTabHeight = 45;
constexpr int kShortTabDrop = 27;
constexpr int kGamepadButtonB = 1;
constexpr int kGamepadButtonX = 2;
constexpr int kGamepadButtonRightTrigger = 22;
constexpr int kGamepadButtonLeftTrigger = 23;
constexpr GL_Color kPanelFill(13, 15, 23, 0.95f);

// Truncates, where LerpRounded goes to the nearest pixel: halfway from 45 to 110 is 77 here and 78
// there.
int Lerp(int a, int b, float f) {
  return static_cast<int>(static_cast<float>(a) + static_cast<float>(b - a) * f);
}
int LerpRounded(int a, int b, float f) {
  return static_cast<int>(std::lround(static_cast<float>(a) + static_cast<float>(b - a) * f));
}

}  // namespace

SlidingWindow::SlidingWindow(const std::string& baseName)
    : tabs_{Tab(baseName + "_tab1"), Tab(baseName + "_tab2"), Tab(baseName + "_tab3")},
      panelBox_(baseName + "_box") {
  SetSilent(true);
  for (Tab& tab : tabs_) tab.SetHoverSoundAlways(true);
}

Rect2D SlidingWindow::TabPlace(int index) {
  // Indexes count from 0 and the script names from 1, so index 0 reads "upgrade_tab1".
  return Rect2D(GetImageLoc("upgrade_tab" + std::to_string(index + 1)), kTabSize, kTabSize);
}

Rect2D SlidingWindow::GetPanelRect() const {
  Rect2D r = panelBox_.GetRect();
  // The shift and the narrowing together move the right edge 30 pixels to the right.
  if (IsGamepad()) {
    r.x += 160;
    r.w -= 130;
  }
  return r;
}

Point SlidingWindow::GetFirstTabPosition() const { return tabs_[0].GetPosition(); }

bool SlidingWindow::TakePendingFlag() {
  // Reading clears the flag, so one SetPendingFlag is answered with true once.
  const bool was = pendingFlag_;
  pendingFlag_ = false;
  return was;
}

float SlidingWindow::GetOpenProgress() {
  return slideTracker_.active ? slideTracker_.GetProgress(-1) : 1.0f;
}

void SlidingWindow::SelectTab(int index) {
  // The hook runs while currentTab_ and isOpen_ still describe the state before the selection.
  OnTabSelected(index);
  // Changing tabs in an open window does not replay the slide. The closing_ test is needed because
  // isOpen_ is still true during the slide back; a selection then calls off the close.
  if (!isOpen_ || closing_) {
    closing_ = false;
    slideTracker_.Start(0);
  }
  PlaySound(kOpenSound, "", -1);
  FocusWindow::Open();
  currentTab_ = index;
  // Every tab is sent back first, so the one selected before needs no separate handling. Each
  // tracker is given its own current time, so a tab caught halfway carries on from there.
  for (AnimTracker& t : tabTrackers_) {
    t.SetDuration(kTabSeconds);
    t.StartReverse(t.time);
  }
  AnimTracker& selected = tabTrackers_[static_cast<size_t>(index)];
  // Comes after the loop because it overrides the reverse just given to this tab.
  selected.Start(selected.time);
}

void SlidingWindow::Close() {
  if (!isOpen_) return;
  // A slide still running is not turned round; closing_ alone makes UpdateAndDraw close the window
  // when it ends.
  if (!slideTracker_.active || slideTracker_.done) slideTracker_.StartReverse(-1);
  closing_ = true;
  PlaySound(kCloseSound, "", -1);
  for (AnimTracker& t : tabTrackers_) t.StartReverse(t.time);
}

void SlidingWindow::UpdateAndDraw() {
  if (!isOpen_) return;
  slideTracker_.Update();
  // The finished mark is consumed and the tracker stopped, so one slide is acted on once.
  if (slideTracker_.done) {
    slideTracker_.ConsumeDone();
    slideTracker_.Stop(true);
    if (closing_) {
      closing_ = false;
      FocusWindow::Close();
      // This frame still needs its tabs, and with no slide active and the window closed the call
      // also resets currentTab_ to -1.
      DrawTabs();
      return;
    }
  }

  const bool sliding = slideTracker_.active;
  const float progress = slideTracker_.GetProgress(-1);
  Rect2D panel = GetPanelRect();
  if (sliding) {
    // Gamepad mode draws no tabs, so the panel grows from a fixed square near the bottom left
    // instead.
    const Rect2D s =
        IsGamepad() ? Rect2D(75, ScreenSizeY() - 200, kTabSize, kTabSize) : TabPlace(currentTab_);
    // Growth fills the first 0.65 of the slide: progress 0.325 gives 0.5, and from 0.65 on the
    // panel has its full size.
    const float f = std::min(1.0f, progress / kGrowPart);
    panel = Rect2D(Lerp(s.x, panel.x, f), Lerp(s.y, panel.y, f), Lerp(s.w, panel.w, f),
                   Lerp(s.h, panel.h, f));
  }
  drawnPanel_ = panel;
  DrawRectOutline(panel, 2, kUiFrameColour, kPanelFill);
  DrawTooltipShadow(panel);
  if (!sliding) DrawPanelBackground();

  DrawTabs();

  contentsAlpha_ = 1.0f;
  // The fade takes the rest: 0.65 gives 0, 0.825 gives 0.5 and 1 gives 1. The divisor 0.35 is 1 -
  // kGrowPart, so the two must change together.
  if (sliding) contentsAlpha_ = progress <= kGrowPart ? 0.0f : (progress - kGrowPart) / 0.35f;
  GL_PushTint(GL_Color(1, 1, 1, contentsAlpha_));
  // Also called while the alpha is 0, so the hook runs in every drawn frame of the slide.
  DrawContents();
  GL_PopTint();
}

void SlidingWindow::DrawTabs() {
  const bool sliding = slideTracker_.active;
  if (!isOpen_ && !sliding) currentTab_ = -1;
  if (IsGamepad()) {
    if (!isOpen_) DrawClosedGamepad();
    return;
  }
  for (int i = 0; i < kTabCount; ++i) {
    Tab& tab = tabs_[static_cast<size_t>(i)];
    AnimTracker& tracker = tabTrackers_[static_cast<size_t>(i)];
    const bool current = i == currentTab_;
    // The current tab is inactive, but its hover flag is still read, which lets it light up and
    // lets a click on it close the window.
    tab.SetActive(!current);
    tab.SetColours(kUiFrameColour, kUiDarkFill);

    const Rect2D a = TabPlace(i);
    // The short form keeps the tab's x and width. Tracker progress 0 gives this form and 1 the
    // full square; at 0.5 the height is 78.
    const Rect2D b(a.x, a.y + kShortTabDrop, kTabSize, kShortTabHeight);
    tracker.Update();
    const float v = tracker.GetProgress(-1);
    const Rect2D r(LerpRounded(b.x, a.x, v), LerpRounded(b.y, a.y, v), LerpRounded(b.w, a.w, v),
                   LerpRounded(b.h, a.h, v));
    tab.SetPosition(r.x, r.y);
    tab.SetSize(Point(r.w, r.h));

    DrawTooltipShadow(r);
    tab.Draw();
    const bool hovered = tab.IsHoverFlagSet();
    if (current && hovered)
      DrawRectOutline(r.x + 2, r.y + 2, r.w - 4, r.h - 4, 2, kUiGold, COLOR_NONE);

    const Point anchor(static_cast<int>(std::lround(r.x + r.w / 2.0)),
                       static_cast<int>(std::lround(r.y + r.h / 2.0 + 5)));
    DrawTabContent(i, anchor, current || hovered ? kUiGold : kUiFrameColour);
    const std::string image = GetTabImage(i);
    if (!image.empty()) {
      const ImageData* picture = gResourceControl.GetImage(image);
      // Offset by the texture's own size so that the picture's bottom-right corner meets the
      // tab's.
      picture->Render(r.x + r.w - picture->texture->width, r.y + r.h - picture->texture->height,
                      false, COLOR_WHITE);
    }
  }
  // Tooltips take a second pass after all the tabs, so a later tab cannot cover one.
  if (isOpen_ || sliding) return;
  for (int i = 0; i < kTabCount; ++i) {
    Tab& tab = tabs_[static_cast<size_t>(i)];
    if (tab.IsHovered()) {
      const Point p = tab.GetPosition();
      DrawTabTooltip(i, Point(p.x + 145, p.y - 10));
    }
  }
}

bool SlidingWindow::UpdateTabHover(int x, int y) {
  pointer_ = Point(x, y);
  hoveredTab_ = -1;
  // No early exit: every tab must hear of the move to renew its own hover state. If two report a
  // hover, the later one wins.
  for (int i = 0; i < kTabCount; ++i) {
    Tab& tab = tabs_[static_cast<size_t>(i)];
    tab.OnMouseMove(x, y);
    if (tab.IsHoverFlagSet()) hoveredTab_ = i;
  }
  return hoveredTab_ >= 0;
}

bool SlidingWindow::OnMouseButton(int state, int button) {
  // Read beforehand so that the answer covers a press that opens the window as well as one that
  // closes it.
  const bool wasOpen = isOpen_;
  if (state == 1 && button == 1) OnTabClick();
  if (state == 1 && IsHotkeyButton(button)) OnHotkey(HotkeyInput::MouseButton(button));
  return wasOpen || isOpen_;
}

void SlidingWindow::OnTabClick() {
  if (hoveredTab_ >= 0) {
    if (hoveredTab_ == currentTab_)
      Close();
    else
      SelectTab(hoveredTab_);
    return;
  }
  // HandleClickOutside is asked before the panel test, so a subclass also sees clicks inside the
  // panel and can keep them from going further.
  if (IsGamepad() || HandleClickOutside()) return;
  if (GetPanelRect().Contains(pointer_.x, pointer_.y, false)) return;
  if (pointer_.y != 0) Close();
}

bool SlidingWindow::OnGamepadButton(int state, int button) {
  if (state != 1) return isOpen_;
  if (!isOpen_) {
    if (button == kGamepadButtonX) SelectTab(GetGamepadOpenTab());
    return isOpen_;
  }
  if (button == kGamepadButtonB) {
    Close();
  } else if (button == kGamepadButtonRightTrigger) {
    OnTabCycle(4);
    SelectTab((currentTab_ + 1) % kTabCount);
  } else if (button == kGamepadButtonLeftTrigger) {
    OnTabCycle(5);
    // Adding kTabCount before the subtraction keeps the value from going negative: from tab 0 it
    // gives 2.
    SelectTab((currentTab_ + kTabCount - 1) % kTabCount);
  }
  return true;
}

bool SlidingWindow::OnKey(int state, int key) {
  const bool escape = state == 1 && (key == SDLK_ESCAPE || key == SDLK_AC_BACK);
  if (escape) {
    const bool wasOpen = isOpen_;
    Close();
    return wasOpen;
  }
  return OnHotkey(HotkeyInput::Key(key));
}

bool SlidingWindow::OnHotkey(HotkeyInput input) {
  // Relies on the three mech hotkeys having consecutive indexes from SelectMech1.
  for (int i = 0; i < kTabCount; ++i)
    if (IsHotkey(HotkeyIndex::SelectMech1 + i, input)) {
      SelectTab(i);
      return true;
    }
  if (IsHotkey(HotkeyIndex::Cycle, input)) {
    // A closed window starts at tab 0; an open one steps on and wraps from 2 to 0.
    SelectTab(isOpen_ ? (currentTab_ + 1) % kTabCount : 0);
    return true;
  }
  // An input bound to none of these is still taken while the window is open.
  const bool wasOpen = isOpen_;
  if (IsHotkey(HotkeyIndex::Deselect, input)) Close();
  return wasOpen;
}
