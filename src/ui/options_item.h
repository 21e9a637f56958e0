#pragma once
// The base of every control that can stand in a list of selectable items (option rows, slide
// bars, check boxes, buttons): what a screen needs to lay out, draw, select and drive its items
// by mouse and gamepad. Every operation has a neutral default.

#include <climits>

#include "core/point.h"

class OptionsItem {
 public:
  virtual ~OptionsItem() = default;

  virtual void OnMouseMove(int /*x*/, int /*y*/) {}
  // The gamepad selection highlight, set by the owning screen for its current item.
  virtual void SetSelected(bool selected) { selected_ = selected; }
  virtual bool IsHighlighted() const { return selected_; }
  // 0 or less: no wrapping.
  virtual void SetWrapWidth(int width) { wrapWidth_ = width; }
  // The player confirmed (gamepad A); an item that changed answers true.
  virtual bool Activate() { return false; }
  virtual void Draw() {}
  virtual void SetFont(int /*font*/) {}
  virtual void SetTextOffset(Point /*offset*/) {}
  // Inactive items are skipped when the gamepad selection moves.
  virtual bool IsActive() const { return false; }
  virtual Point GetPosition() const { return Point(INT_MAX, INT_MAX); }
  // In gamepad mode the screen draws its selection bar behind the highlighted item.
  virtual bool ShowsSelectionBar() const { return true; }
  // Every gamepad event reaches every item, with the item's index in its screen.
  virtual void OnGamepadButton(int /*state*/, int /*button*/, int /*index*/) {}
  // Whether the screen shows its toggle hint enabled for the selected item.
  virtual bool CanToggle() const { return true; }
  // When true for the selected item the screen shows the modify hint instead.
  virtual bool IsAdjustable() const { return false; }
  virtual int GetHeight() const { return 25; }

  // Sizing and placing by a screen that lays out its list. Items that move and size themselves
  // (buttons) keep the defaults, which do nothing, and hide these with their own operations.
  void SetWidth(int width) { OnSetWidth(width); }
  void SetHeight(int height) { OnSetHeight(height); }
  void SetPosition(Point position) { OnSetPosition(position); }

 protected:
  virtual void OnSetWidth(int /*width*/) {}
  virtual void OnSetHeight(int /*height*/) {}
  virtual void OnSetPosition(Point /*position*/) {}

  bool selected_ = false;
  int wrapWidth_ = -1;
};
