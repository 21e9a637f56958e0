#pragma once
// The floating alert of a unit, a tile, the grid power bar, a region or the reputation meter: a
// short text over a framed underline (the alert box) that fades in, stays for a moment, fades
// out and ends. Its owner starts it with a text key, calls Update every frame and Draw at its
// own drawing origin. DrawAlertBox and DrawAlertBoxAt draw the same box without a timer, for
// warnings that stay.
//
// Also here: the short banner text over a tile.

#include <string>

#include "core/colors.h"
#include "core/geometry.h"
#include "core/point.h"
#include "render/anim_tracker.h"

// Frame styles of the alert box.
namespace AlertStyle {
enum Id : int {
  Standard = 0,
  Warning = 1,   // a longer left piece
  Power = 2,     // centred over its anchor, with a middle ornament
  Resource = 3,  // a tall left piece rising above the line
};
}  // namespace AlertStyle

class AlertText : public AnimTracker {
 public:
  // Not showing; 2 seconds, fading, blocking, standard frame, large font, white.
  AlertText();
  AlertText(const std::string& text, Point position, bool flip);

  // (Re)starts the alert from time 0 with the text (a text key or literal text) at `position`
  // from its owner's origin, mirrored leftwards when `flip`. Everything else is chosen afresh:
  // 2 seconds in white with the standard frame, blocking when the text is not a text key, and
  // a few keys with their own duration, colour, frame and blocking. An owner may change the
  // duration afterwards (SetDuration); that lasts for this showing only.
  void SetAlert(const std::string& text, Point position, bool flip);
  // Advances the timer and the fade; at the end it stops and forgets its text.
  void Update() override;
  // The box, while the alert runs.
  void Draw() const;
  // The warning mark on the alert's tile, for the keys that ask for one; the tile draws it
  // right after itself.
  void DrawTileMarker() const;
  // Stops at once; the text stays but nothing is drawn.
  void Clear() { Stop(false); }

  // While it runs, its owning tile counts as busy.
  bool IsBlocking() const { return active && blocking_; }
  bool IsShowing() const { return active; }
  GL_Color GetColor() const { return colour_; }
  const std::string& GetText() const { return key_; }
  Point GetOffset() const { return position_; }
  float GetAlpha() const { return alpha_; }
  int GetStyle() const { return style_; }
  bool HasTileMarker() const { return tileMarker_; }
  bool IsLargeFont() const { return largeFont_; }
  bool IsFlipped() const { return flip_; }

 private:
  bool tileMarker_ = false;
  float alpha_ = 1.0f;
  Point position_{0, 0};
  bool blocking_ = true;
  std::string key_;
  bool fades_ = true;
  int style_ = AlertStyle::Standard;
  bool largeFont_ = true;
  bool flip_ = false;
  GL_Color colour_{255, 255, 255, 1};
};

// One alert box with its anchor at the current drawing origin: the text (a text key is looked
// up) in `colour`, outlined in black, over the frame of the style; mirrored leftwards with
// `flip`, the text then ending at the anchor. `scale` divides the box's offsets (the caller has
// scaled the drawing by it). The frame pictures are looked up at the first box and kept.
void DrawAlertBox(const std::string& text, int style, int scale, bool largeFont, bool flip,
                  GL_Color colour);
// The same at `at`, the drawing scaled by `scale`.
void DrawAlertBoxAt(const std::string& text, Point at, int style, int scale, bool largeFont,
                    bool flip, GL_Color colour);

// Forgets the kept frame pictures (the picture store was emptied); they are looked up again at
// the next box.
void ResetAlertFrameImages();

// A pop event's banner over a building tile: it waits its delay, then shows its text in a
// framed box that fades in, rises 10 pixels and fades out while its timer runs.
class PopEventBanner {
 public:
  explicit PopEventBanner(float seconds) : timer_(seconds, false) {}

  // Replaces the banner: the text, its timer started from 0 and the delay in seconds.
  void Set(const std::string& text, float delay);
  void Clear();
  // Counts the delay down by the frame time; once it has run out, advances the timer.
  void Update();
  // The box centred over its owner's drawing origin once its delay is over, while the timer
  // runs; an empty text never draws. Drawing also advances the timer by the frame time, so a
  // banner drawn once a frame shows for about half its duration.
  void Draw();
  // The box of the text (font 12 wrapped at 150, plus 15 by 10) at the timer's progress, before
  // the scaling by the board scale.
  Rect2D GetBox() const;
  const std::string& GetText() const { return text_; }
  float GetDelay() const { return delay_; }
  const AnimTracker& GetTimer() const { return timer_; }

 private:
  std::string text_;
  float delay_ = 0.0f;
  AnimTracker timer_;
};
