#pragma once
// The controller's buttons as small pictures ("glyphs") beside texts: the picture and short
// label of each button in the chosen controller family, and hint lines that start with glyphs.

#include <string>
#include <utility>
#include <vector>

#include "core/geometry.h"
#include "core/point.h"

class ImageData;

// A hint line: up to two glyphs (button ids, -1 for none) and a translated text, white when
// enabled and grey when not, wrapped at `wrap` (0 or less: not wrapped).
struct GlyphTextLine {
  int glyph = -1;
  int glyph2 = -1;
  std::string text;
  bool enabled = true;
  int wrap = 0;

  GlyphTextLine() = default;
  GlyphTextLine(int g, std::string t, int g2 = -1, bool on = true, int w = 0)
      : glyph(g), glyph2(g2), text(std::move(t)), enabled(on), wrap(w) {}
};

// "gamepad/" + the family's folder ("xbox", "ps4", "switch", "xbox_360") + "/button_*.png";
// empty for a button without a glyph (the single d-pad directions, the direction presses).
std::string GetGamepadButtonImageName(int button);
// The picture; null for a button without a glyph.
ImageData* GetGamepadButtonImage(int button);
// The family's short label of the buttons 0, 3, 9 and 22; empty for the others.
std::string GetGamepadButtonLabel(int button);
// "Button_Gamepad_Name" with the short label as its argument.
std::string GetGamepadButtonName(int button);

// In the following, font -1 means the font of the style "TooltipTitle".

// A glyph (-1: none) and a text on the line at `position`; a wrapped text stays centred on the
// line. The text starts 10 pixels after the glyph.
void DrawTextWithGlyphs(Point position, int glyph, const std::string& text, int font, bool enabled,
                        int wrap);
// The lines one after another, starting at `position`, or centred on its x. The first line
// with two glyphs is shown as its first glyph, a "/", and its second glyph with the text.
void DrawTextLines(Point position, const std::vector<GlyphTextLine>& lines, bool centred, int font);
// Centred 25 pixels below the rectangle.
void DrawTextLinesBelow(const Rect2D& rect, const std::vector<GlyphTextLine>& lines, int font);
// Glyph width + text width + 25 (+ 75 with a second glyph), and the sum over the lines.
int MeasureGlyphLine(const GlyphTextLine& line, int font);
int MeasureTextLines(const std::vector<GlyphTextLine>& lines, int font);
// The font stepped down until the line's text fits `width` beside its glyphs.
int FitGlyphLineFont(const GlyphTextLine& line, int width, int font);
