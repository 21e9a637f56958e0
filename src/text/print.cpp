/*
 * Lays out a string and draws it as textured glyph quads, either straight through OpenGL or into a
 * draw recorder. The short print functions scale and push a colour, set alignment flags that last
 * for one call, and hand over to corePrint, which reads those flags, asks for the layout and
 * places the glyphs line by line. Quads gather in one static batch, which is flushed when it is
 * full, when the texture page changes and at the end of a line. The flags and the batch are
 * file-wide state, so prints must not overlap or run on several threads at once.
 */
#include "text/print.h"

#include <GL/glew.h>

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>

#include "render/gl_layer.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/gl_vertices.h"
#include "text/arabic_shaping.h"
#include "text/font_control.h"
#include "text/text_layout.h"
#include "text/thai_breaker.h"

namespace {

// Compared with the font's own language in corePrint, not with gTextLanguage, so the mirrored
// alignment follows the font that is actually in use.
constexpr int kLanguageArabic = 17;
constexpr int kBatchGlyphs = 32;

bool gCentre = false;
bool gRight = false;
bool gOutlinePass = false;
bool gStrikethrough = false;
bool gLastGlyphBox = false;
bool gRightToLeft = true;
int gTextLanguage = 0;
bool gNoBreakInBrackets = false;
// Set only by the coloured PrintStringWrappedCentered path and kept afterwards, so a
// strike-through or glyph box in a different print uses the colour of the last such call.
GL_Color gLineColour;

// Alignment of one print.
class ScopedAlign {
 public:
  ScopedAlign(bool centre, bool right) {
    gCentre = centre;
    gRight = right;
  }
  // Resets to left alignment rather than to the earlier values, so these scopes must not be
  // nested: an inner one would end the alignment of the outer one.
  ~ScopedAlign() { gCentre = gRight = false; }
};

// The colour of one print: pushed unless it is the none colour.
class ScopedColour {
 public:
  explicit ScopedColour(const GL_Color& c) : pushed_(!IsNoneColor(c)) {
    // Only the colour channels are scaled to 0-1, alpha already is. For example (255, 51, 0, 0.5)
    // is pushed as (1, 0.2, 0, 0.5).
    if (pushed_) GL_PushColor(GL_Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a));
  }
  ~ScopedColour() {
    if (pushed_) GL_PopColor();
  }

 private:
  bool pushed_;
};

FTFont& FontOf(int fontId) { return g_FontControl.GetFont(fontId, gTextLanguage); }

float F(int v) { return static_cast<float>(v); }

// Takes no colour, so the text uses whatever colour is current. The string goes on as a C string
// and therefore ends at its first zero byte.
PointF Print(int fontId, int maxWidth, const std::string& text, int x, int y, float spacing) {
  return corePrint(&FontOf(fontId), maxWidth, fontId, text.c_str(), F(x), F(y), spacing);
}

PointF PrintColoured(int fontId, int maxWidth, const std::string& text, int x, int y, float spacing,
                     const GL_Color& colour) {
  ScopedColour scoped(colour);
  return Print(fontId, maxWidth, text, x, y, spacing);
}

// Prints the same text twice at the same place, the outline first so that the fill covers its
// inner part. The outline switch is off afterwards whatever it was before, and the size returned
// is that of the fill pass.
PointF PrintOutlined(int fontId, Point pos, const std::string& text, GL_Color colour,
                     GL_Color outline) {
  const float spacing = GetLineSpacingFactor();
  gOutlinePass = true;
  PrintColoured(fontId, INT_MAX, text, pos.x, pos.y, spacing, outline);
  gOutlinePass = false;
  return PrintColoured(fontId, INT_MAX, text, pos.x, pos.y, spacing, colour);
}

// Moves y up by half the laid-out height, using whole numbers: for pos.y 100 and a height of 45
// the result is 100 - 22 = 78. Width and spacing must be those of the print that follows, or the
// text is centred for a different layout.
int VerticallyCentredY(int fontId, Point pos, int maxWidth, const std::string& text,
                       float spacing) {
  return pos.y - static_cast<int>(GetTextSize(fontId, maxWidth, text, spacing).y) / 2;
}

// One batch of glyph quads: x, y, u, v per vertex (16 bytes), as the text program reads them.
struct GlyphBatch {
  // Two triangles per glyph, so a full batch holds 32 * 6 = 192 vertices. corePrint must flush
  // before it writes a 33rd glyph.
  GlyphVertex vertices[kBatchGlyphs * 6];
  int glyphs = 0;
};

// Draws the batch with the bound texture. A draw recorder sees the quads at their place in
// the print (line offset added) with the print's colour.
void Flush(GlyphBatch& batch, unsigned texture, float lineX, float lineY, const GL_Color& colour) {
  // An empty batch returns early, so callers can flush at any line end, even when no glyph had a
  // page and the texture is still the initial 0.
  if (batch.glyphs == 0) return;
  const int count = batch.glyphs * 6;
  if (DrawRecorder* recorder = GL_GetDrawRecorder()) {
    std::vector<TexturedVertex> v(count);
    for (int i = 0; i < count; ++i) {
      const GlyphVertex& g = batch.vertices[i];
      v[i] = {g.x + lineX, g.y + lineY, g.u, g.v, colour.r, colour.g, colour.b, colour.a};
    }
    recorder->OnTexturedVertices(texture, false, v.data(), count);
  } else {
    glBindTexture(GL_TEXTURE_2D, texture);
    // Reads the vertices through the pointers set by EnableArrays. The arrays lie in client memory
    // and are consumed during this call, so the batch can be refilled straight after it.
    glDrawArrays(GL_TRIANGLES, 0, count);
  }
  batch.glyphs = 0;
}

// Points GL at the batch before any glyph is in it; only the addresses matter here, as the
// contents are read at each draw. The batch must therefore stay at one address, and no buffer
// object may be bound to GL_ARRAY_BUFFER, or the addresses would be taken as offsets into it.
void EnableArrays(const GlyphBatch& batch) {
  if (GL_GetDrawRecorder()) return;
  const GLsizei stride = sizeof(GlyphVertex);
  if (GL_IsOpenGL2()) {
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, &batch.vertices[0].x);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, &batch.vertices[0].u);
  } else {
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, stride, &batch.vertices[0].x);
    glTexCoordPointer(2, GL_FLOAT, stride, &batch.vertices[0].u);
  }
}

void DisableArrays() {
  if (GL_GetDrawRecorder()) return;
  if (GL_IsOpenGL2()) {
    glDisableVertexAttribArray(2);
    glDisableVertexAttribArray(0);
  } else {
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
  }
}

// Text drawing state: the textured program, or the texture target on the fixed path.
void BeginTextDrawing() {
  if (GL_GetDrawRecorder()) return;
  if (GL_IsOpenGL2())
    GL_BindShaderProgram(SHADER_TEXTURE);
  else
    glEnable(GL_GetTextureTarget());
}

// Smallest y of the quad once moved down by dy; since y grows downwards this is its upper edge.
// All six vertices are scanned, so the result does not depend on their order.
float TopOf(const FontGlyph& g, float dy) {
  float top = FLT_MAX;
  for (const GlyphVertex& v : g.vertices) top = std::min(top, v.y + dy);
  return top;
}

// Counterpart of TopOf: the largest y is the lower edge. The start value is -FLT_MAX because
// FLT_MIN is a tiny positive number and would hide negative rows.
float BottomOf(const FontGlyph& g, float dy) {
  float bottom = -FLT_MAX;
  for (const GlyphVertex& v : g.vertices) bottom = std::max(bottom, v.y + dy);
  return bottom;
}

}  // namespace

// Draws every line of the layout and returns the widest line and the total height in whole units.
// Alignment, outline, strike-through and box come from the file's switches. While a recorder is
// active, the matrix, the attributes and the arrays are left alone and the positions are added to
// the vertices instead.
PointF corePrint(FTFont* ft_font, int maxWidth, int fontId, const char* text, float x, float y,
                 float spacing) {
  // The layout is only borrowed here and is not freed. It must have been made for this same font,
  // because its glyph numbers index the font's tables.
  const FormattedText* layout = LayoutText(ft_font, maxWidth, fontId, text, spacing);
  assert(ft_font == layout->pFont && "&ft_font == formatedText.pFont");
  FTFont& font = *ft_font;
  const bool recording = GL_GetDrawRecorder() != nullptr;

  const GL_Color tint = GL_GetTint();
  const GL_Color colour = GL_GetColor();
  const GL_Color tinted(colour.r * tint.r, colour.g * tint.g, colour.b * tint.b, colour.a * tint.a);
  // With a tint of all ones the product equals the current colour, so nothing is sent. The
  // recorder gets the tinted colour with its vertices instead.
  if (!recording && (tint.r != 1.0f || tint.g != 1.0f || tint.b != 1.0f || tint.a != 1.0f))
    ApplyTintedTextColor(tinted);

  if (!recording) {
    glPushAttrib(GL_CURRENT_BIT | GL_TRANSFORM_BIT | GL_ENABLE_BIT | GL_LIST_BIT);
    BeginTextDrawing();
    // The blend function belongs to none of the attribute groups pushed above, so glPopAttrib does
    // not bring the earlier one back.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }

  const int lineHeight = GetLineHeightForFont(static_cast<int>(font.size / 0.63), fontId);
  // The line distance is rounded to whole units so that lines stay evenly spaced: a height of 20
  // with spacing 1.25 gives 25, and a half step of 12.
  const int step = static_cast<int>(std::roundf(static_cast<float>(lineHeight) * spacing));
  const int halfStep = step / 2;
  const float size = font.size;

  bool right = gRight;
  if (font.language == kLanguageArabic && !gCentre && gRightToLeft) {
    x += right ? -layout->size.x : layout->size.x;
    right = !right;
  }

  // A font without outline glyphs falls back to its normal ones. The bounds check below uses the
  // normal table, so a filled outline table must be at least as long.
  const bool useOutline = gOutlinePass && !font.outlineGlyphs.empty();
  const std::vector<FontGlyph>& drawn = useOutline ? font.outlineGlyphs : font.glyphs;
  const size_t glyphCount = font.glyphs.size();

  static GlyphBatch batch;
  int widest = 0;
  float lineX = 0.0f, lineY = 0.0f, penX = 0.0f, lastPenX = 0.0f;
  const FontGlyph* lastGlyph = nullptr;

  for (size_t n = 0; n < layout->lines.size(); ++n) {
    const LayoutLine& line = layout->lines[n];
    const std::u32string& chars = line.line_to_print;
    const std::u32string& glyphIds = line.line_characters_to_print;
    assert(chars.length() == glyphIds.length() &&
           "line_to_print.length() == line_characters_to_print.length()");

    // Rounded so that each line starts on a whole unit, since centring or a line width can give a
    // fraction.
    lineX = std::roundf(x - (gCentre ? line.xOffset : right ? line.width : 0.0f));
    lineY = static_cast<float>(n) * static_cast<float>(step) + y;
    const float drawY = lineY + font.yOffset;
    if (!recording) {
      GL_PushMatrix();
      GL_Translate(lineX, drawY, 0.0f);
    }
    // A recorder sees the quads where they land; GL gets them through the matrix.
    const float offsetX = recording ? lineX : 0.0f;
    const float offsetY = recording ? drawY : 0.0f;
    EnableArrays(batch);

    unsigned boundTexture = 0;
    // Texture number 0 alone can't mean "none yet", so this flag makes the first glyph with a page
    // load that page's texture and scale.
    bool haveBound = false;
    float texScaleX = 1.0f, texScaleY = 1.0f;
    penX = 0.0f;
    int lineWidth = 0;
    // Reset for each line, so the box after the loop belongs to the last line and is left out when
    // that line has no drawable glyph.
    lastGlyph = nullptr;
    float prevTop = FLT_MAX;
    float prevBottom = FLT_MIN;
    bool drawnNonAbove = false;
    bool drawnNonBelow = false;

    for (size_t j = 0; j < glyphIds.size(); ++j) {
      const char32_t g = glyphIds[j];
      const uint32_t c = chars[j];
      if (g >= glyphCount) continue;  // a font without glyphs draws nothing
      const FontGlyph& rec = drawn[g];
      const FontGlyph& normal = font.glyphs[g];
      const bool pageValid = rec.page >= 0 && static_cast<size_t>(rec.page) < font.pages.size();

      if (pageValid) {
        const GlyphPage& page = font.pages[rec.page];
        const bool differs = !haveBound || page.texture != boundTexture;
        // Must run before boundTexture changes, because the waiting quads belong to the old page.
        // A full batch is flushed even if the page stays the same.
        if (batch.glyphs == kBatchGlyphs || (batch.glyphs > 0 && differs))
          Flush(batch, boundTexture, offsetX, offsetY, tinted);
        if (differs) {
          boundTexture = page.texture;
          haveBound = true;
          // Glyph coordinates are in page pixels and get scaled to 0-1: u = 64 on a page 256 wide
          // becomes 0.25. A page of size zero gives a scale of 0 instead of a division by zero.
          texScaleX = page.width > 0 ? 1.0f / static_cast<float>(page.width) : 0.0f;
          texScaleY = page.height > 0 ? 1.0f / static_cast<float>(page.height) : 0.0f;
        }
      }

      // Marks are measured on the normal glyph even in the outline pass, and both offsets get the
      // same shift. That way the outline and the fill of a mark move by the same amount.
      float dy = size - rec.top;
      float dyN = size - normal.top;
      const bool below = IsThaiBelowMark(c);
      const bool above = IsThaiAboveMark(c);
      if (IsArabicHaraka(c)) {
        // The base letter comes before its mark in display order.
        const size_t b = j > 0 ? j - 1 : j;
        const FontGlyph& base = glyphIds[b] < glyphCount ? font.glyphs[glyphIds[b]] : normal;
        const float baseDy = size - base.top;
        // A tenth of the font size but at least one unit: size 24 gives 2, size 4 would round to 0
        // and gives 1.
        const float gap = std::max(1.0f, std::roundf(size * 0.1f));
        // A mark whose top is at or under the baseline goes below the base letter, the others
        // above it. If the base starts at row 6 and the mark ends at row 10 with a gap of 2, the
        // shift is 6 - 10 - 2 = -6 and the mark ends at row 4.
        const float shift = rec.top <= 0.001f ? BottomOf(base, baseDy) - TopOf(normal, dyN) + gap
                                              : TopOf(base, baseDy) - BottomOf(normal, dyN) - gap;
        dy += shift;
        dyN += shift;
      } else if (below && drawnNonAbove) {
        // Puts the mark's upper edge right at the lower edge of the last glyph that is not an
        // above mark. Earlier below marks count too, so several of them stack downwards.
        const float shift = prevBottom - TopOf(normal, dyN);
        dy += shift;
        dyN += shift;
      } else if (above && drawnNonBelow) {
        float limit = prevTop;
        // U+0E33, Thai sara am, has a part above the letter. When it comes next, the mark must
        // clear that part as well, so the higher of the two tops is the limit.
        if (j + 1 < glyphIds.size() && chars[j + 1] == 0x0E33 && glyphIds[j + 1] < glyphCount) {
          const FontGlyph& am = font.glyphs[glyphIds[j + 1]];
          limit = std::min(limit, TopOf(am, size - am.top));
        }
        const float shift =
            limit - BottomOf(normal, dyN) - std::max(1.0f, std::roundf(size * 0.05f));
        dy += shift;
        dyN += shift;
      }

      // A glyph without a valid page adds no quad, but it still moves the pen and counts towards
      // the width.
      if (pageValid) {
        GlyphVertex* out = &batch.vertices[batch.glyphs * 6];
        for (int k = 0; k < 6; ++k) {
          const GlyphVertex& v = rec.vertices[k];
          out[k] = {v.x + rec.left + penX, v.y + dy, v.u * texScaleX, v.v * texScaleY};
        }
        ++batch.glyphs;
      }

      // Below marks leave prevTop alone and above marks leave prevBottom alone, so a letter
      // carrying both kinds keeps the right edge for each. The two flags show that the matching
      // edge was set on this line, so a mark that opens a line stays at its own height.
      if (!below) prevTop = TopOf(normal, dyN);
      if (!above) prevBottom = BottomOf(normal, dyN);
      drawnNonAbove = drawnNonAbove || !above;
      drawnNonBelow = drawnNonBelow || !below;

      // The width is cut to a whole number after each glyph: two advances of 7.6 give 7 and then
      // 14, not 15. It uses the normal advances even in the outline pass, while the pen keeps its
      // fractions and follows the glyph actually drawn.
      lineWidth = static_cast<int>(static_cast<float>(lineWidth) + font.advances[g]);
      lastGlyph = &rec;
      lastPenX = penX;
      penX += rec.advance;
    }
    // Has to come before the matrix is popped and the arrays are disabled, as the quads are
    // relative to this line. It also empties the batch, so the next line starts at zero.
    Flush(batch, boundTexture, offsetX, offsetY, tinted);
    DisableArrays();
    widest = std::max(widest, lineWidth);
    if (!recording) GL_PopMatrix();

    if (gStrikethrough) {
      // The line's matrix is already popped, so these are full positions. The stroke sits half a
      // line step down and spans the whole-number width.
      const float ly = static_cast<float>(static_cast<int>(lineY + font.yOffset + halfStep));
      GL_DrawLine(lineX, ly, lineX + static_cast<float>(lineWidth), ly, 1.0f, gLineColour,
                  COLOR_NONE);
      if (!recording) {
        // The next line of text needs its colour and drawing state again, whatever the stroke left
        // behind.
        if (GL_IsOpenGL2()) GL_SetShaderConst(SHADER_CONST_MATERIAL_COLOR, tinted);
        BeginTextDrawing();
      }
    }
  }

  if (gLastGlyphBox && lastGlyph) {
    const FontGlyph& g = *lastGlyph;
    // Relies on the vertex order: vertex 1 lies above vertex 0, and vertex 2 to the right of it.
    const float w = g.vertices[2].x - g.vertices[0].x;
    const float h = g.vertices[0].y - g.vertices[1].y;
    GL_DrawRect(false, static_cast<float>(static_cast<int>(lineX + lastPenX + g.left)),
                static_cast<float>(static_cast<int>(lineY + font.yOffset - g.top + size)),
                static_cast<float>(static_cast<int>(w)), static_cast<float>(static_cast<int>(h)),
                gLineColour, COLOR_NONE);
  }

  if (!recording) {
    if (!GL_IsOpenGL2()) glDisable(GL_GetTextureTarget());
    glPopAttrib();
  }
  // The extra spacing after the last line is taken off. Three lines of height 20 at spacing 1.25
  // give 3 * 25 - 0.25 * 20 = 70, which is two steps plus one plain line.
  const float height = static_cast<float>(layout->lines.size()) * static_cast<float>(step) -
                       (spacing - 1.0f) * static_cast<float>(lineHeight);
  return PointF(static_cast<float>(widest), static_cast<float>(static_cast<int>(height)));
}

// ---- The print family ------------------------------------------------------------------------

PointF PrintString(int fontId, const std::string& text, int x, int y, GL_Color colour) {
  return PrintColoured(fontId, INT_MAX, text, x, y, GetLineSpacingFactor(), colour);
}

PointF PrintStringAt(int fontId, Point pos, const std::string& text, GL_Color colour) {
  return PrintColoured(fontId, INT_MAX, text, pos.x, pos.y, GetLineSpacingFactor(), colour);
}

PointF PrintStringPlain(int fontId, const std::string& text, int x, int y) {
  return Print(fontId, INT_MAX, text, x, y, GetLineSpacingFactor());
}

PointF PrintStringPlain(int fontId, Point pos, const std::string& text, PrintList /*list*/) {
  return Print(fontId, INT_MAX, text, pos.x, pos.y, GetLineSpacingFactor());
}

PointF PrintStringOutlined(int fontId, Point pos, const std::string& text, GL_Color colour,
                           GL_Color outlineColour) {
  return PrintOutlined(fontId, pos, text, colour, outlineColour);
}

PointF PrintStringRight(int fontId, Point pos, const std::string& text, GL_Color colour) {
  ScopedAlign align(false, true);
  return PrintColoured(fontId, INT_MAX, text, pos.x, pos.y, GetLineSpacingFactor(), colour);
}

PointF PrintStringRight(int fontId, const std::string& text, int x, int y, GL_Color colour) {
  ScopedAlign align(false, true);
  return PrintColoured(fontId, INT_MAX, text, x, y, GetLineSpacingFactor(), colour);
}

PointF PrintStringRight(int fontId, const std::string& text, PrintList /*list*/, int x, int y) {
  ScopedAlign align(false, true);
  return Print(fontId, INT_MAX, text, x, y, GetLineSpacingFactor());
}

PointF PrintStringRightOutlined(int fontId, Point pos, const std::string& text, GL_Color colour,
                                GL_Color outlineColour) {
  ScopedAlign align(false, true);
  return PrintOutlined(fontId, pos, text, colour, outlineColour);
}

PointF PrintStringWrapped(int fontId, int maxWidth, const std::string& text, int x, int y,
                          GL_Color colour) {
  return PrintColoured(fontId, maxWidth, text, x, y, GetLineSpacingFactor(), colour);
}

PointF PrintStringWrapped(int fontId, Point pos, int maxWidth, const std::string& text,
                          GL_Color colour) {
  return PrintColoured(fontId, maxWidth, text, pos.x, pos.y, GetLineSpacingFactor(), colour);
}

PointF PrintStringWrapped(int fontId, int maxWidth, const std::string& text, int x, int y,
                          float spacing, GL_Color colour) {
  return PrintColoured(fontId, maxWidth, text, x, y, spacing, colour);
}

PointF PrintStringWrapped(int fontId, int maxWidth, const std::string& text, int x, int y) {
  return Print(fontId, maxWidth, text, x, y, GetLineSpacingFactor());
}

PointF PrintStringWrappedRight(int fontId, int maxWidth, const std::string& text, int x, int y,
                               GL_Color colour) {
  ScopedAlign align(false, true);
  return PrintColoured(fontId, maxWidth, text, x, y, GetLineSpacingFactor(), colour);
}

PointF PrintStringWrappedRight(int fontId, int maxWidth, const std::string& text, int x, int y,
                               float spacing, GL_Color colour) {
  ScopedAlign align(false, true);
  return PrintColoured(fontId, maxWidth, text, x, y, spacing, colour);
}

PointF PrintStringWrappedCentered(int fontId, int maxWidth, const std::string& text, int x, int y,
                                  GL_Color colour) {
  return PrintStringWrappedCentered(fontId, Point(x, y), maxWidth, text, GetLineSpacingFactor(),
                                    colour);
}

PointF PrintStringWrappedCentered(int fontId, int maxWidth, const std::string& text, int x, int y,
                                  float spacing, GL_Color colour) {
  return PrintStringWrappedCentered(fontId, Point(x, y), maxWidth, text, spacing, colour);
}

PointF PrintStringWrappedCentered(int fontId, Point pos, int maxWidth, const std::string& text,
                                  GL_Color colour) {
  return PrintStringWrappedCentered(fontId, pos, maxWidth, text, GetLineSpacingFactor(), colour);
}

PointF PrintStringWrappedCentered(int fontId, Point pos, int maxWidth, const std::string& text,
                                  float spacing, GL_Color colour) {
  // The other coloured centred-and-wrapped forms end up in this overload, so this one assignment
  // serves them all. It stores the unscaled colour, even if that is the none colour.
  gLineColour = colour;
  ScopedAlign align(true, false);
  return PrintColoured(fontId, maxWidth, text, pos.x, pos.y, spacing, colour);
}

PointF PrintStringWrappedCentered(int fontId, Point pos, int maxWidth, const std::string& text) {
  ScopedAlign align(true, false);
  return Print(fontId, maxWidth, text, pos.x, pos.y, GetLineSpacingFactor());
}

PointF PrintStringWrappedCenteredXY(int fontId, Point pos, int maxWidth, const std::string& text,
                                    GL_Color colour) {
  return PrintStringWrappedCenteredXY(fontId, pos, maxWidth, text, GetLineSpacingFactor(), colour);
}

PointF PrintStringWrappedCenteredXY(int fontId, Point pos, int maxWidth, const std::string& text,
                                    float spacing, GL_Color colour) {
  // The measured y replaces pos.y, and the print then gets the same width and spacing as the
  // measurement.
  const int y = VerticallyCentredY(fontId, pos, maxWidth, text, spacing);
  return PrintStringWrappedCentered(fontId, Point(pos.x, y), maxWidth, text, spacing, colour);
}

PointF PrintStringWrappedCenteredXY(int fontId, Point pos, int maxWidth, const std::string& text,
                                    PrintList /*list*/) {
  const float spacing = GetLineSpacingFactor();
  const int y = VerticallyCentredY(fontId, pos, maxWidth, text, spacing);
  ScopedAlign align(true, false);
  return Print(fontId, maxWidth, text, pos.x, y, spacing);
}

PointF PrintStringCentered(int fontId, Point pos, const std::string& text, GL_Color colour) {
  ScopedAlign align(true, false);
  return PrintColoured(fontId, INT_MAX, text, pos.x, pos.y, GetLineSpacingFactor(), colour);
}

PointF PrintStringCentered(int fontId, const std::string& text, int x, int y, GL_Color colour) {
  return PrintStringCentered(fontId, Point(x, y), text, colour);
}

PointF PrintStringCentered(int fontId, const std::string& text, PrintList /*list*/, int x, int y) {
  ScopedAlign align(true, false);
  return Print(fontId, INT_MAX, text, x, y, GetLineSpacingFactor());
}

PointF PrintStringCentered(int fontId, Point pos, const std::string& text, PrintList /*list*/) {
  ScopedAlign align(true, false);
  return Print(fontId, INT_MAX, text, pos.x, pos.y, GetLineSpacingFactor());
}

PointF PrintStringCenteredOutlined(int fontId, Point pos, const std::string& text, GL_Color colour,
                                   GL_Color outlineColour) {
  ScopedAlign align(true, false);
  return PrintOutlined(fontId, pos, text, colour, outlineColour);
}

PointF PrintStringCenteredXY(int fontId, Point pos, const std::string& text, GL_Color colour) {
  const float spacing = GetLineSpacingFactor();
  const int y = VerticallyCentredY(fontId, pos, INT_MAX, text, spacing);
  ScopedAlign align(true, false);
  return PrintColoured(fontId, INT_MAX, text, pos.x, y, spacing, colour);
}

PointF GetTextSize(int fontId, int maxWidth, const std::string& text) {
  return GetTextSize(fontId, maxWidth, text, GetLineSpacingFactor());
}

PointF GetTextSize(int fontId, int maxWidth, const std::string& text, float spacing) {
  return LayoutText(&FontOf(fontId), maxWidth, fontId, text, spacing)->size;
}

// Looks only at the first line and at the normal glyphs, without the shifts that corePrint gives
// to marks. With yOffset 2, size 20 and top 15, a glyph whose vertices run from 0 to 12 covers
// rows 7 to 19.
PointF GetTextInkRows(int fontId, const std::string& text) {
  const FTFont& font = FontOf(fontId);
  const FormattedText* layout =
      LayoutText(&FontOf(fontId), INT_MAX, fontId, text, GetLineSpacingFactor());
  float top = FLT_MAX, bottom = -FLT_MAX;
  if (!layout->lines.empty())
    for (const char32_t g : layout->lines.front().line_characters_to_print) {
      if (g >= font.glyphs.size()) continue;
      const FontGlyph& glyph = font.glyphs[g];
      // Printed as corePrint places it: its top row `size - top` below the line's y.
      const float dy = font.yOffset + font.size - glyph.top;
      top = std::min(top, TopOf(glyph, dy));
      bottom = std::max(bottom, BottomOf(glyph, dy));
    }
  // The start values are still crossed when no glyph was found, which covers both a layout without
  // lines and a line without known glyphs.
  if (top > bottom) return PointF(0, 0);
  return PointF(top, bottom);
}

// A null text prints as an empty one. The returned size is cut to whole numbers.
Point PrintText(int fontId, const char* text, float x, float y, GL_Color colour) {
  ScopedColour scoped(colour);
  PointF size =
      corePrint(&FontOf(fontId), INT_MAX, fontId, text ? text : "", x, y, GetLineSpacingFactor());
  return Point(static_cast<int>(size.x), static_cast<int>(size.y));
}

// ---- Switches ----------------------------------------------------------------------------------

void SetTextOutlinePass(bool on) { gOutlinePass = on; }
void SetTextStrikethrough(bool on) { gStrikethrough = on; }
void SetTextLastGlyphBox(bool on) { gLastGlyphBox = on; }
void SetTextRightToLeft(bool on) { gRightToLeft = on; }
// Takes effect at the next font lookup, for measuring as well as printing, so it should not change
// between measuring a text and printing it.
void SetTextLanguage(int language) { gTextLanguage = language; }
int GetTextLanguage() { return gTextLanguage; }
void SetTextNoBreakInBrackets(bool on) { gNoBreakInBrackets = on; }
bool GetTextNoBreakInBrackets() { return gNoBreakInBrackets; }

// On the fixed path the current colour applies to every vertex, because EnableArrays sets up no
// colour array.
void ApplyTintedTextColor(GL_Color c) {
  if (GL_IsOpenGL2())
    GL_SetShaderConst(SHADER_CONST_MATERIAL_COLOR, c);
  else
    glColor4f(c.r, c.g, c.b, c.a);
}

std::string ColourWord(std::string text, const std::string& word, const std::string& colourName) {
  // An empty word would match at every position, and since each match makes the text longer, the
  // loop would never end.
  if (word.empty()) return text;
  const std::string open = "<==color=" + colourName + "==>";
  const std::string close = "<==restore_color==>";
  // The search goes on after the inserted closing mark, so neither the word nor a colour name
  // containing it is wrapped again. For word "red" and colour "red" it moves on by 15 + 3 + 19 =
  // 37 characters. Matches inside longer words count too, and overlapping ones are wrapped once:
  // "aa" in "aaa" matches only at the start.
  for (size_t at = text.find(word); at != std::string::npos;
       at = text.find(word, at + open.size() + word.size() + close.size()))
    text.replace(at, word.size(), open + word + close);
  return text;
}
