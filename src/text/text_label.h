#pragma once
// Reference objects through which interface classes draw what the layout scripts describe by
// name: a text (TextLabel), an image (ImageRef), a rectangle (BoxRef) and a point list
// (LinePath), plus FadeImage, a small image shown for a while, optionally blinking.
//
// Texts, boxes and images are resolved once, in the constructors; the resource layer refreshes
// texts and boxes in place when the scripts are reloaded, so references follow. A LinePath asks
// the scripts again on every use.

#include <string>
#include <vector>

#include "core/colors.h"
#include "core/geometry.h"
#include "core/point.h"
#include "render/anim_tracker.h"
#include "render/cached_primitive.h"
#include "text/print.h"
#include "text/text_data.h"

class ImageData;
class LuaEnv;

class TextLabel {
 public:
  explicit TextLabel(const std::string& name);

  Point Draw(const std::string& text, GL_Color colour) const;
  // The label's own localised text.
  Point Draw(GL_Color colour) const;
  Point DrawAt(Point pos, GL_Color colour) const;
  Point DrawAt(const std::string& text, Point pos, GL_Color colour) const;
  Point DrawDefault(const std::string& text, Point pos) const;
  Point DrawPlain(const std::string& text, Point pos, const PrintList& list) const;
  std::string GetText() const;
  // The data's font, whatever the override.
  int GetFont() const;
  // -1 goes back to the data's font.
  void SetFont(int fontId) { fontOverride_ = fontId; }
  Point GetSize(const std::string& text) const;
  Point GetPos() const;

 private:
  const TextData* data_;
  int fontOverride_ = -1;
};

class ImageRef {
 public:
  explicit ImageRef(const std::string& name);

  // At the image's own position.
  void Draw() const;
  void Draw(GL_Color colour) const;
  Point GetPos() const;
  bool Contains(Point p) const;

 private:
  ImageData* image_;
};

class BoxRef {
 public:
  explicit BoxRef(const std::string& name);

  // The themed window box, at the box's own position or at `pos`.
  void DrawWindow() const;
  void DrawWindow(Point pos) const;
  // The themed frame without, or with, its darkening.
  void DrawFrame() const;
  void DrawFrame(Point pos) const;
  void DrawFilledFrame() const;
  // A 2-pixel outline in `colour` over the dark blue fill.
  void DrawOutline(GL_Color colour) const;
  void DrawOutline(Point pos, GL_Color colour) const;
  Rect2D GetRect() const { return *rect_; }

 private:
  const Rect2D* rect_;
};

// The points that the scripts' function `function` (normally "GetLine") gives for `name`. A
// result that is not a table prints a message and gives an empty list; a script error or an
// element that is not a Point reaches the caller as an exception.
std::vector<Point> CallGetLine(LuaEnv& env, const std::string& function, const std::string& name);

class LinePath {
 public:
  explicit LinePath(const std::string& name) : name_(name) {}

  // Asks the scripts again.
  std::vector<Point> GetPoints();
  // The first and second point; the default Point when the list is too short.
  Point GetStart();
  Point GetEnd();
  // A line of `width` from the first to the second point; nothing with fewer than two.
  void Draw(int width);

 private:
  std::string name_;
  std::vector<Point> points_;
};

class FadeImage {
 public:
  // Shown for one period of `duration` seconds from construction; `blink` makes it pulse.
  FadeImage(const std::string& imageName, Point pos, int blink, float duration);

  void Update();
  void Draw();
  bool IsBlinkOn() const;
  void SetImage(const std::string& name);
  void SetPos(Point pos) { image_.SetPos(pos.x, pos.y); }
  void SetLoop(bool loop) { fade_.SetLoop(loop); }
  void SetLabel(const std::string& label) { label_ = label; }
  // Starts again when it is not showing.
  void Restart();
  // Shows another image from the start; nothing while the same image is showing.
  void ChangeImage(const std::string& name);

 private:
  void StartTrackers();

  AnimTracker fade_;
  CachedImage image_;
  std::string imageName_;
  int blink_ = 0;
  std::string label_;
  AnimTracker blinkTracker_{0.66f, true};
};
