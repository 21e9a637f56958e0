#pragma once
// The themed buttons drawn from primitives alone. KaijuButton is the button of almost every
// dialog and menu: style 0 is a dark box with a two-line frame and the label centred; styles 1
// (with a square bullet) and 2 are frameless list entries with the label on the left. Its
// colours follow the hover, the gamepad selection and the active flag.
//
// KaijuContinue is the large "continue" button of the campaign windows: a panel whose left end
// (or, with the second outline, its right end) slants, with an optional gamepad confirm glyph.
// The slanted end is part of its hit area once it has been drawn.

#include <string>
#include <vector>

#include "core/colors.h"
#include "core/geometry.h"
#include "core/point.h"
#include "ui/button.h"
#include "ui/networked_box.h"

// The anchor of a centred label in `rect`: its centre moved by the font's own offset and by
// `offset`. Font 20 sits 5 pixels lower in Chinese, Japanese, Korean, Thai and Arabic.
Point GetCenteredTextPos(int font, const Rect2D& rect, Point offset);

class KaijuButton : public Button, public NetworkedBox {
 public:
  explicit KaijuButton(const Rect2D& rect) : Button("", rect) {}
  KaijuButton(const std::string& label, const Rect2D& rect) : Button(label, rect) {}
  explicit KaijuButton(const std::string& layoutName) : Button(layoutName) {}

  void Draw() override;
  bool ShowsSelectionBar() const override { return style_ != 0; }
  std::vector<Rect2D> GetRects() const { return {rect_}; }

  void DrawContent() override { Draw(); }
  std::vector<Rect2D> GetEffectRects() override { return GetRects(); }

  // The outer frame and fill while inactive.
  void SetColours(GL_Color frame, GL_Color fill) {
    frameColour_ = frame;
    fillColour_ = fill;
  }
  // The outer frame's thickness while inactive.
  void SetBorderWidth(int width) { borderWidth_ = width; }
  void SetTextColour(GL_Color colour) { textColour_ = colour; }
  // Of every colour drawn.
  void SetAlpha(float alpha) { alpha_ = alpha; }
  void SetStyle(int style) { style_ = style; }
  int GetStyle() const { return style_; }

 protected:
  GL_Color frameColour_{43, 53, 72, 1};
  GL_Color fillColour_{13, 15, 23, 1};
  GL_Color textColour_{255, 255, 255, 1};
  int borderWidth_ = 1;
  int style_ = 0;
  float alpha_ = 1.0f;
};

class KaijuContinue : public KaijuButton {
 public:
  static constexpr int kLargeHeight = 79;
  static constexpr int kLargeMinWidth = 200;
  static constexpr int kLargeFont = 18;

  explicit KaijuContinue(const std::string& layoutName) : KaijuButton(layoutName) {}

  void Draw() override;
  // In large mode the rectangle first becomes 79 high and as wide as the label needs, at least
  // 200.
  Rect2D GetRect() override;
  // The rectangle, or the slanted end as last drawn.
  bool ContainsPoint(int x, int y) const override;

  void SetLarge(bool large) { large_ = large; }
  bool IsLarge() const { return large_; }
  void SetGamepadGlyph(bool show) { showGamepadGlyph_ = show; }
  // The second outline: the slanted end on the right instead of the left, for a button that
  // hangs at a panel's left corner.
  void SetSecondOutline(bool on) { secondOutline_ = on; }
  bool HasSecondOutline() const { return secondOutline_; }
  const std::vector<Point>& GetHitPolygon() const { return hitPolygon_; }

 private:
  bool large_ = false;
  bool showGamepadGlyph_ = false;
  bool secondOutline_ = false;
  std::vector<Point> hitPolygon_;
};
