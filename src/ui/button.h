#pragma once
// The standard clickable control and the base of every other button: a hit rectangle with an
// optional three-state picture ("_off" inactive, "_on" normal, "_select" hovered or selected)
// and an optional label, given as a text key and looked up at each use. Buttons hold no
// callbacks: the window that owns one asks IsHovered when a press arrives and acts itself.
//
// A button made from a layout name takes its picture or rectangle, label and font from the
// scripts' "GetButton", and reads them again at its first draw after the UI size changes, the
// scripts are reloaded or the layout runs again. A failing layout script leaves the button as
// it was (the failure becomes the scripts' last error). A button with pictures loads them again
// at its first draw after the language changes.

#include <array>
#include <string>

#include "core/geometry.h"
#include "core/point.h"
#include "ui/options_item.h"

struct MultiImage;
struct Texture;

class Button : public OptionsItem {
 public:
  static constexpr const char* kHoverSound = "/ui/general/highlight_button";
  static constexpr const char* kConfirmSound = "/ui/general/button_confirm";
  static constexpr const char* kCancelSound = "/ui/general/button_cancel";

  Button() = default;
  // x and y of `rect` are taken only when neither is -1.
  Button(const std::string& label, const Rect2D& rect);
  Button(const std::string& imageBase, Point position, bool localized);
  // Laid out by the scripts' "GetButton" under that name.
  explicit Button(const std::string& layoutName);
  // A copy shows the same pictures with draw batches of its own.
  Button(const Button& other);
  Button& operator=(const Button& other);
  ~Button() override;

  // OptionsItem.
  void OnMouseMove(int x, int y) override;
  bool IsHighlighted() const override { return selected_ || IsHovered(); }
  void Draw() override;
  void SetFont(int font) override { font_ = font; }
  void SetTextOffset(Point offset) override { textOffset_ = offset; }
  bool IsActive() const override { return active_; }
  // The picture's position for a button with pictures, else the rectangle's.
  Point GetPosition() const override;
  bool ShowsSelectionBar() const override { return false; }
  // The label's height in its font and wrap width, rounded up; at least 25.
  int GetHeight() const override;

  // Loads base + "_off", "_on" and "_select" (".png"; with `localized`, the current language's
  // picture where there is one). Picture and hit rectangle take the "_on" picture's size and,
  // unless a coordinate of `position` is -1, that position.
  virtual void SetImages(const std::string& base, Point position, bool localized);
  virtual void ResetHover() { hovered_ = false; }
  // 0 for an empty label, else the label's size + 25.
  virtual int GetTextWidth() const;
  virtual int GetTextHeight() const;
  virtual bool ShouldDrawHighlight() const;
  // Hovered counts only while active.
  virtual bool IsHovered() const { return active_ && hovered_; }
  // The hover flag itself, also while inactive.
  bool IsHoverFlagSet() const { return hovered_; }
  virtual Rect2D GetRect() { return rect_; }
  // Strictly inside the rectangle: its edges do not count.
  virtual bool ContainsPoint(int x, int y) const;
  virtual void SetActive(bool active) { active_ = active; }
  virtual void SetText(const std::string& label) { label_ = label; }

  // A button moves and sizes itself by these; the list operations of OptionsItem (a Point
  // position, a width or a height set by a screen) do nothing on it.
  // A button with pictures moves the picture and keeps the hit rectangle's offset to it; a
  // coordinate set to its current value changes nothing.
  void SetPosition(int x, int y);
  void SetSize(Point size);
  void SetWidth(int width) { rect_.w = width; }
  void SetHeight(int height) { rect_.h = height; }
  Point GetSize() const;

  int GetFont() const { return font_; }
  void SetTooltip(const std::string& text) { tooltip_ = text; }
  void SetHoverSoundAlways(bool always) { hoverSoundAlways_ = always; }
  void SetUppercase(bool uppercase) { uppercase_ = uppercase; }
  void SetNoHighlight(bool none) { noHighlight_ = none; }
  const std::string& GetText() const { return label_; }
  // The label's text in the current language (upper case when asked for).
  std::string GetDisplayText() const;
  bool HasImages() const { return images_[kOff] != nullptr; }
  // Highlighted, in gamepad mode, with the left shoulder button held.
  bool IsHighlightedAndShoulderDown() const;

  // Reads the layout of the button's layout name, if it has one. A label set in code wins over
  // the script's, and a layout at (0, 0) leaves the button where it was.
  void LoadLayoutFromLua();
  // True, remembering the new size, when the UI size differs from the last layout's or the
  // scripts or the layout ran again during the previous frame.
  bool RefreshLayoutIfResized();

 protected:
  enum ImageState { kOff = 0, kOn = 1, kSelect = 2 };

  void LoadImages();
  void RebuildQuads();
  void FreeQuads();
  void DrawLabel() const;

  std::array<const Texture*, 3> images_{};   // the resource cache's
  std::array<MultiImage*, 3> imageQuads_{};  // owned
  Rect2D imageRect_{-1, -1, 0, 0};
  Rect2D rect_{-1, -1, 0, 0};
  std::string label_;
  bool active_ = true;
  bool hovered_ = false;
  bool noHighlight_ = false;
  std::string tooltip_;
  std::string luaName_;
  int font_ = 9;
  Point textOffset_{0, 0};
  Point layoutSize_;
  bool hoverSoundAlways_ = false;
  std::string imageBase_;
  bool localizedImages_ = false;
  int imageLanguage_ = 0;
  bool uppercase_ = false;
};
