#pragma once
// A window with a column of three tabs that stay on screen while it is closed. Selecting a tab
// opens it: a panel grows out of that tab's place to its full rectangle in the first 65 % of a
// quarter second, then its contents fade in. Selecting the open tab again, clicking outside,
// Escape or the gamepad's B close it, and the slide runs backwards; the window stays open (and
// drawn) until the slide has run back. A slide-in still running when the close comes is left
// to finish, and the window then closes at once.
//
// The layout comes from the scripts by a base name: the buttons base + "_tab1" to "_tab3", the
// box base + "_box" (the panel), and the tab places "upgrade_tab1" to "upgrade_tab3". A
// subclass fills in the contents through the hooks. The owner calls UpdateAndDraw and
// UpdateTabHover each frame, and DrawTabs while the window is closed.

#include <array>
#include <string>

#include "app/languages.h"
#include "core/colors.h"
#include "core/geometry.h"
#include "core/point.h"
#include "render/anim_tracker.h"
#include "text/text_label.h"
#include "ui/focus_window.h"
#include "ui/kaiju_button.h"

class SlidingWindow : public FocusWindow {
 public:
  static constexpr const char* kOpenSound = "/ui/map/mech_window_open";
  static constexpr const char* kCloseSound = "/ui/map/mech_window_close";
  static constexpr float kSlideSeconds = 0.25f;
  static constexpr float kGrowPart = 0.65f;  // of the slide; the contents fade in after it
  static constexpr float kTabSeconds = 0.05f;
  static constexpr int kTabCount = 3;

  explicit SlidingWindow(const std::string& baseName);

  // Opens the window on a tab (again: the open sound again).
  void SelectTab(int index);
  // Starts the slide back (only while open).
  void Close() override;
  // Each input is taken while the window is open, and when it opens it. A left press: a tab
  // selects it (the current one closes the window); a click elsewhere outside the panel closes
  // it. A press of a mouse button bound to a hotkey acts as that hotkey's key (OnKey).
  bool OnMouseButton(int state, int button) override;
  // Presses only: X opens while closed; B closes, the triggers cycle the tabs while open.
  bool OnGamepadButton(int state, int button) override;
  // The mech hotkeys select tabs, "Cycle" the next, Escape, the back key and "Deselect" close.
  bool OnKey(int state, int key) override;
  // The slide's progress while it runs, else 1.
  float GetOpenProgress() override;

  // The owner's per-frame call; nothing while the window is closed.
  void UpdateAndDraw();
  // The three tabs (the owner's call while the window is closed).
  void DrawTabs();
  // The pointer to the tabs; true when one is hovered (also the current, inactive one).
  bool UpdateTabHover(int x, int y);
  // The panel's full rectangle; in gamepad mode 160 further right and 130 narrower.
  Rect2D GetPanelRect() const;
  Point GetFirstTabPosition() const;
  int GetCurrentTab() const { return currentTab_; }
  int GetHoveredTab() const { return hoveredTab_; }
  bool IsClosing() const { return closing_; }
  bool IsSliding() const { return slideTracker_.active; }
  // The panel as last drawn, and the contents' alpha of the last draw.
  Rect2D GetDrawnPanelRect() const { return drawnPanel_; }
  float GetContentsAlpha() const { return contentsAlpha_; }
  Rect2D GetTabRect(int index) { return tabs_[static_cast<size_t>(index)].GetRect(); }

  // A one-shot flag for the subclass.
  void SetPendingFlag() { pendingFlag_ = true; }
  bool TakePendingFlag();

 protected:
  // Hooks, all empty here.
  // Before a trigger changes the tab: 4 next, 5 previous.
  virtual void OnTabCycle(int /*direction*/) {}
  // Each frame in gamepad mode while closed, in place of the tabs.
  virtual void DrawClosedGamepad() {}
  // First step of SelectTab.
  virtual void OnTabSelected(int /*index*/) {}
  // Each frame, under the fade-in.
  virtual void DrawContents() {}
  // After the panel frame, when not sliding.
  virtual void DrawPanelBackground() {}
  // For each tab, centred on `anchor`.
  virtual void DrawTabContent(int /*index*/, Point /*anchor*/, GL_Color /*colour*/) {}
  // For a hovered tab while closed.
  virtual void DrawTabTooltip(int /*index*/, Point /*point*/) {}
  // A picture drawn in the tab's bottom-right corner; empty for none.
  virtual std::string GetTabImage(int /*index*/) { return ""; }
  // The tab the gamepad's X opens.
  virtual int GetGamepadOpenTab() { return 0; }
  // A left click on no tab; true when the subclass took it.
  virtual bool HandleClickOutside() { return false; }

 private:
  // The mech hotkeys, "Cycle" and "Deselect", from a key or a mouse button; true when taken.
  bool OnHotkey(HotkeyInput input);

  class Tab : public KaijuButton {
   public:
    using KaijuButton::KaijuButton;
  };

  void OnTabClick();
  // The tab's full place (110 x 110).
  static Rect2D TabPlace(int index);

  AnimTracker slideTracker_{kSlideSeconds, false};
  bool closing_ = false;
  std::array<Tab, kTabCount> tabs_;
  BoxRef panelBox_;
  int currentTab_ = -1;
  int hoveredTab_ = -1;
  std::array<AnimTracker, kTabCount> tabTrackers_{};
  bool pendingFlag_ = false;
  Point pointer_;
  Rect2D drawnPanel_{-1, -1, 0, 0};
  float contentsAlpha_ = 0.0f;
};
