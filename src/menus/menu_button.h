#pragma once
// One entry of the title screen: a bar with a label that slides in from the left edge, grows a
// highlight bar while hovered or selected, and slides out again when the title leaves. The main
// menu places it every frame (PlaceAt) and draws it with DrawSliding; it reacts to the pointer
// from the moment it shows, also while it is still sliding in.

#include <string>

#include "render/anim_tracker.h"
#include "ui/button.h"

class MenuButton : public Button {
 public:
  MenuButton(const std::string& label, bool small);

  // Ignored until the entry has started to slide in.
  void OnMouseMove(int x, int y) override;
  // Sends the entry sliding in from the start, its highlight gone.
  void ResetHover() override;
  // False while the entry is not shown.
  bool IsHovered() const override;
  // 45, or 55 in touch mode; 15 less for a small entry.
  int GetHeight() const override;
  // The rectangle (0, y, minimum width, height); the drawing widens it to fit the label.
  void PlaceAt(int y);
  // Advances the slide and the highlight and draws the bar, the highlight bar and the label.
  void DrawSliding();

  // A label shown as it is in place of the label key's text (empty: the key's text again).
  void SetShownText(const std::string& text) { shownText_ = text; }
  std::string GetShownLabel() const { return shownText_.empty() ? GetDisplayText() : shownText_; }
  bool IsSmall() const { return small_; }
  // The slide out: backwards from the end of the slide.
  void SlideOut();
  // Hidden until the next slide in.
  void Hide() { slideTracker_.Stop(false); }
  float GetSlideProgress() const { return slideTracker_.GetProgress(-1.0f); }
  // The slide progress from which the entry is drawn and takes the pointer.
  static constexpr float kShowFrom = 0.35f;
  bool IsShown() const { return GetSlideProgress() >= kShowFrom; }
  float GetHighlightProgress() const { return highlightTracker_.GetProgress(-1.0f); }

 private:
  AnimTracker slideTracker_{0.75f, false};
  AnimTracker highlightTracker_{0.25f, false};
  std::string shownText_;
  int layoutWidth_;
  bool small_;
};
