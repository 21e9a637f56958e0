#pragma once
// The floating alert line of a unit or a tile, and the short banner text over a tile. Both
// hold their text and where it shows; the battle interface draws them.

#include <string>

#include "core/point.h"
#include "render/anim_tracker.h"

class AlertText {
 public:
  // Starts an alert with the text (a text key or plain text) at the offset from its owner.
  void SetAlert(const std::string& text, Point offset, bool flag);
  void Clear();
  // Advances the alert; its text is cleared when its time is over.
  void Update();
  const std::string& GetText() const { return text_; }
  Point GetOffset() const { return offset_; }
  // Its text shows and its timer runs.
  bool IsShowing() const { return !text_.empty() && timer_.active; }
  // The box over its owner's drawing origin, while the alert shows. A plain box until the
  // framed alert boxes are drawn.
  void Draw() const;
  // The warning mark on the alert's tile, drawn right after the tile.
  void DrawTileMarker() const {}

 private:
  std::string text_;
  Point offset_{0, 0};
  bool flag_ = false;
  AnimTracker timer_{1.5f, false};
};

// A short banner over a tile: it waits its delay, then shows its text while its timer runs.
class PopEventBanner {
 public:
  explicit PopEventBanner(float seconds) : timer_(seconds, false) {}

  // Replaces the banner: the text, its timer started from 0 and the delay in seconds.
  void Set(const std::string& text, float delay);
  void Clear();
  // Counts the delay down by the frame time; once it has run out, advances the timer.
  void Update();
  const std::string& GetText() const { return text_; }
  float GetDelay() const { return delay_; }
  const AnimTracker& GetTimer() const { return timer_; }

 private:
  std::string text_;
  float delay_ = 0.0f;
  AnimTracker timer_;
};
