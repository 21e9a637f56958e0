#pragma once
// The floating alert line of a unit or a tile, and the short banner text over a tile. Both
// hold their text and where it shows; the battle interface draws them.

#include <string>

#include "core/colors.h"
#include "core/point.h"
#include "render/anim_tracker.h"

class AlertText {
 public:
  // Starts an alert with the text (a text key or plain text) at the offset from its owner, for
  // 2 seconds; a few keys have their own duration, colour, frame and blocking.
  void SetAlert(const std::string& text, Point offset, bool flag);
  // Stops the timer at once; nothing is drawn.
  void Clear();
  // Advances the alert and its fade; its text is cleared when its time is over.
  void Update();
  const std::string& GetText() const { return text_; }
  Point GetOffset() const { return offset_; }
  // Its text shows and its timer runs.
  bool IsShowing() const { return !text_.empty() && timer_.active; }
  // While it shows, its owning tile counts as busy.
  bool IsBlocking() const { return timer_.active && blocking_; }
  GL_Color GetColor() const { return colour_; }
  float GetAlpha() const { return alpha_; }
  // Overrides the duration SetAlert chose.
  void SetDuration(float seconds) { timer_.SetDuration(seconds); }
  // The box at the offset from its owner's drawing origin, while the alert shows: the text,
  // outlined, over a dark strip with a line in the alert's colour.
  void Draw() const;
  // The warning mark on the alert's tile, drawn right after the tile, for the keys that ask
  // for it.
  void DrawTileMarker() const;

 private:
  std::string text_;
  Point offset_{0, 0};
  bool flip_ = false;
  bool blocking_ = true;
  bool tileMarker_ = false;
  bool fades_ = true;
  float alpha_ = 1.0f;
  GL_Color colour_{255, 255, 255, 1};
  AnimTracker timer_{2.0f, false};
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
  // The text over its owner's drawing origin once its delay is over, while the timer runs.
  void Draw() const;
  const std::string& GetText() const { return text_; }
  float GetDelay() const { return delay_; }
  const AnimTracker& GetTimer() const { return timer_; }

 private:
  std::string text_;
  float delay_ = 0.0f;
  AnimTracker timer_;
};
