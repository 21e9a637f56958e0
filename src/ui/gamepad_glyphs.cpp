/*
 * Maps controller button codes to the images and labels of the current gamepad type, and measures
 * and draws rows of glyphs with text. Drawing and measuring share LineWidth, so a caller can build
 * a frame around a row before drawing it. Buttons without an image count as zero wide and leave
 * the text on its own. A font of -1 is resolved to the tooltip title font before any text is
 * measured or drawn.
 */
#include "ui/gamepad_glyphs.h"

#include <climits>

#include "app/languages.h"
#include "core/colors.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"

namespace {

const char* GlyphFile(int button) {
  switch (button) {
    case 0:
      return "button_a.png";
    case 1:
      return "button_b.png";
    case 2:
      return "button_x.png";
    case 3:
      return "button_y.png";
    case 4:
      return "button_select.png";
    case 6:
      return "button_start.png";
    case 7:
      return "button_lj.png";
    case 8:
      return "button_rj.png";
    case 9:
      return "button_lb.png";
    case 10:
      return "button_rb.png";
    case 22:
      return "button_rt.png";
    case 23:
      return "button_lt.png";
    case 24:
      return "button_dpad.png";
    default:
      return nullptr;
  }
}

int ResolveFont(int font) {
  return font == -1 ? g_FontControl.GetFontStyle("TooltipTitle", 0) : font;
}

// A wrap of 0 or less means no wrapping, expressed as the widest possible limit.
int Unwrapped(int wrap) { return wrap > 0 ? wrap : INT_MAX; }

int GlyphWidth(int glyph) {
  const ImageData* image = GetGamepadButtonImage(glyph);
  return image ? image->texture->width : 0;
}

// The gap covers the 10 that DrawTextWithGlyphs puts between glyph and text and the space behind
// the text. With a gap of 25, a glyph of 30 and a text of 60 take 115.
int LineWidth(const GlyphTextLine& line, int font, int gap) {
  return GlyphWidth(line.glyph) +
         static_cast<int>(GetTextSize(font, Unwrapped(line.wrap), line.text).x) + gap;
}

}  // namespace

std::string GetGamepadButtonImageName(int button) {
  const char* file = GlyphFile(button);
  if (!file) return "";
  return "gamepad/" + GetGamepadTypeName(false) + "/" + file;
}

ImageData* GetGamepadButtonImage(int button) {
  const std::string name = GetGamepadButtonImageName(button);
  // An empty name marks a button without a glyph and is not looked up.
  return name.empty() ? nullptr : gResourceControl.GetImage(name);
}

std::string GetGamepadButtonLabel(int button) {
  // Families: 1 PlayStation, 2 Nintendo, any other the Xbox style.
  const int family = GetGamepadType(nullptr);
  const auto pick = [family](const char* playStation, const char* nintendo, const char* xbox) {
    return std::string(family == 1 ? playStation : family == 2 ? nintendo : xbox);
  };
  switch (button) {
    case 0:
      return pick("X", "A", "A");
    case 3:
      return pick("\u0394", "Y", "Y");
    case 9:
      return pick("L1", "L", "LB");
    case 22:
      return pick("R2", "ZR", "RT");
    default:
      return "";
  }
}

std::string GetGamepadButtonName(int button) {
  return GetText("Button_Gamepad_Name", GetGamepadButtonLabel(button), "", "");
}

// Draws one glyph with its text, which may wrap. The glyph stays on the line at position.y while a
// wrapped text is centred around that line.
void DrawTextWithGlyphs(Point position, int glyph, const std::string& text, int font, bool enabled,
                        int wrap) {
  font = ResolveFont(font);
  const float wrapped = GetTextSize(font, Unwrapped(wrap), text).y;
  const float single = GetTextSize(font, INT_MAX, text).y;
  // Half the extra height of the wrapped text: 60 against a single line of 20 lifts the block by
  // 20. An unwrapped text gives 0.
  const int lift = static_cast<int>((wrapped - single) / 2.0f);
  const GL_Color colour = enabled ? COLOR_WHITE : COLOR_GRAY;

  // The block moves up by the lift; the glyph comes back down onto the line.
  const int top = position.y - lift;
  int x = position.x;
  if (const ImageData* image = GetGamepadButtonImage(glyph)) {
    const int h = image->texture->height;
    // Adding the lift back gives position.y. A glyph lower than 20 is centred in that height, so
    // one of 14 moves down by 3.
    image->Render(position.x, top + lift + (h < 20 ? (20 - h) / 2 : 0), false, colour);
    x += image->texture->width;
  }
  x += 10;
  if (text == "/") x -= 3;
  // Small fonts are moved down 3 to sit level with the glyph.
  const int y = top + (single < 26.0f ? 3 : 0);
  PrintStringWrapped(font, Point(x, y), Unwrapped(wrap), text, colour);
}

void DrawTextLines(Point position, const std::vector<GlyphTextLine>& lines, bool centred,
                   int font) {
  font = ResolveFont(font);
  // Copied because a line with a second glyph is split below.
  std::vector<GlyphTextLine> shown = lines;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i].glyph2 == -1) continue;
    // A line with two glyphs becomes two: the first glyph with a slash, then the second glyph with
    // the original text.
    GlyphTextLine slash(shown[i].glyph, "/");
    shown[i].glyph = shown[i].glyph2;
    shown[i].glyph2 = -1;
    shown.insert(shown.begin() + static_cast<std::ptrdiff_t>(i), slash);
    break;
  }

  std::vector<int> widths;
  int total = 0;
  for (const GlyphTextLine& line : shown) {
    widths.push_back(LineWidth(line, font, 25));
    total += widths.back();
  }
  // The total includes the gap behind the last text, so a centred row looks slightly left of the
  // middle.
  int x = centred ? position.x - total / 2 : position.x;
  for (size_t i = 0; i < shown.size(); ++i) {
    DrawTextWithGlyphs(Point(x, position.y), shown[i].glyph, shown[i].text, font, shown[i].enabled,
                       shown[i].wrap);
    x += widths[i];
    // Draws the second glyph closer to the slash; the total used for centring does not include
    // this.
    if (shown[i].text == "/") x -= 6;
  }
}

void DrawTextLinesBelow(const Rect2D& rect, const std::vector<GlyphTextLine>& lines, int font) {
  DrawTextLines(Point(rect.x + rect.w / 2, rect.y + rect.h + 25), lines, true, font);
}

int MeasureGlyphLine(const GlyphTextLine& line, int font) {
  // A second glyph and its slash are allowed for with a flat 50 more, not measured.
  return LineWidth(line, ResolveFont(font), line.glyph2 != -1 ? 75 : 25);
}

int MeasureTextLines(const std::vector<GlyphTextLine>& lines, int font) {
  int total = 0;
  for (const GlyphTextLine& line : lines) total += MeasureGlyphLine(line, font);
  return total;
}

int FitGlyphLineFont(const GlyphTextLine& line, int width, int font) {
  // What is left for the text: a width of 300 with one glyph of 30 leaves 245.
  const int room = width - GlyphWidth(line.glyph) - (line.glyph2 != -1 ? 75 : 25);
  return FitFontToWidth(ResolveFont(font), line.text, room);
}
