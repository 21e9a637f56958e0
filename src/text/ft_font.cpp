/*
 * Turns a TrueType file held in memory into glyph records and GL textures, in two stages.
 * RasterizeFreeTypeFont does the CPU stage: make_dlist renders each code point with FreeType,
 * GlyphAtlas::Place packs it, and full pages collect in a list. InstallRasterizedFont then frees
 * the old textures and calls Upload on each page in list order, which is what makes the page
 * numbers stored in the glyphs valid. LoadFreeTypeFont runs both stages in one call. Only the
 * second stage and FreeFreeTypeFont touch GL and the texture memory total.
 */
#include "text/ft_font.h"

#include <GL/glew.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "render/gl_layer.h"
#include "render/texture_loader.h"
#include "text/font_control.h"

namespace {

// Plain globals without a lock. Rasterising takes a FontSwitches copy instead of reading these, so
// a change here does not affect a font already being made.
bool gFontScaling = false;
bool gFontMonochrome = false;
bool gFontOutlines = true;

// Luminance always full: the colour comes from the print, the alpha from the coverage.
std::vector<uint8_t> ToLuminanceAlpha(const FT_Bitmap& bitmap) {
  const int w = static_cast<int>(bitmap.width);
  const int rows = static_cast<int>(bitmap.rows);
  std::vector<uint8_t> out(static_cast<size_t>(w) * rows * 2);
  for (int y = 0; y < rows; ++y) {
    // Rows are found by FreeType's pitch, which may include padding; the output is packed tightly
    // at two bytes a pixel, as Place expects.
    const uint8_t* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < w; ++x) {
      uint8_t alpha;
      // One bit per pixel, leftmost pixel in the high bit: x = 10 reads byte 1 with mask 0x20.
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
        alpha = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      else
        alpha = row[x];
      size_t at = (static_cast<size_t>(y) * w + x) * 2;
      out[at] = 255;
      out[at + 1] = alpha;
    }
  }
  return out;
}

// Moves the atlas's page to the end of `pages` without copying its pixels; the atlas keeps its
// settings and starts an empty page of the same size (not written until used).
void MovePageOut(GlyphAtlas& atlas, std::vector<GlyphAtlas>& pages) {
  // Built before the move, because the moved-from vector no longer has the size. ZeroedAllocator
  // leaves its elements unwritten, so they keep calloc's zeros.
  PagePixels empty(atlas.pixels.size());
  pages.push_back(std::move(atlas));
  atlas.pixels = std::move(empty);
  atlas.cursorX = atlas.rowY = atlas.rowHeight = 0;
}

}  // namespace

// Rasterises one code point into glyphArray[slot]; returns the whole-pixel advance / scale,
// 0 when a FreeType step fails (the record then stays empty). A null stroker is the normal
// set; a null missing set records nothing. A full page moves to `pages` and the atlas starts
// an empty one.
float make_dlist(GlyphAtlas& atlas, FT_Face face, FT_Stroker* stroker, uint32_t codePoint, int slot,
                 FontGlyph* glyphArray, float scale, bool monochrome,
                 std::vector<GlyphAtlas>& pages, CodePointSet* missing) {
  uint32_t cp = codePoint;
  // No-break space and U+FEFF are drawn as a plain space. The caller still indexes the glyph under
  // the original code point.
  if (cp == 0x00A0 || cp == 0xFEFF) cp = 0x20;

  FT_UInt index = FT_Get_Char_Index(face, cp);
  if (index == 0) {
    // A code point the face lacks is drawn as '@'. The '#' of GetGlyphIndices is for code points
    // outside the loaded set.
    index = FT_Get_Char_Index(face, 0x40);
    if (missing) missing->insert(cp);
  }

  FT_Error error =
      FT_Load_Glyph(face, index, monochrome ? FT_LOAD_MONOCHROME : FT_LOAD_FORCE_AUTOHINT);
  if (error) {
    printf("Error in FT_Load_Glyph for %c: %s\n", static_cast<int>(codePoint),
           FreeTypeErrorString(error));
    return 0.0f;
  }
  FT_Glyph glyph = nullptr;
  // This is a copy separate from the face's glyph slot, so each later exit has to release it with
  // FT_Done_Glyph.
  error = FT_Get_Glyph(face->glyph, &glyph);
  if (error) {
    printf("Error in FT_Get_Glyph for %c: %s\n", static_cast<int>(codePoint),
           FreeTypeErrorString(error));
    return 0.0f;
  }
  // Strokes the outside border, giving the letter's shape grown outwards by the radius. The last
  // argument frees the unstroked glyph and puts the new one in its place.
  if (stroker) FT_Glyph_StrokeBorder(&glyph, *stroker, 0, 1);
  error = FT_Glyph_To_Bitmap(&glyph, monochrome ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL,
                             nullptr, 1);
  if (error) {
    printf("Error in FT_Glyph_To_Bitmap for %c: %s\n", static_cast<int>(codePoint),
           FreeTypeErrorString(error));
    FT_Done_Glyph(glyph);
    return 0.0f;
  }
  FT_BitmapGlyph bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
  const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
  const int w = static_cast<int>(bitmap.width);
  const int rows = static_cast<int>(bitmap.rows);
  std::vector<uint8_t> pixels = ToLuminanceAlpha(bitmap);

  Point topLeft(0, 0), bottomRight(0, 0);
  // A bitmap larger than an empty page is refused without starting a new page for it.
  const bool fits = w + atlas.gap <= atlas.width && rows + atlas.gap <= atlas.height;
  bool bAdded = fits && atlas.Place(w, rows, pixels.data(), topLeft, bottomRight);
  if (fits && !bAdded) {
    // The page is full, not the glyph too large: `fits` has ruled that out, so placing it on the
    // empty page succeeds.
    MovePageOut(atlas, pages);
    bAdded = atlas.Place(w, rows, pixels.data(), topLeft, bottomRight);
  }
  // FreeType advances are in 1/64 pixel. An advance of 650 at scale 1 returns 10 whole pixels for
  // measuring, while g.advance keeps 10.156 for drawing. Both come from the face's slot, so
  // stroking does not widen them.
  const float advancePixels = static_cast<float>(face->glyph->advance.x >> 6) / scale;
  FontGlyph& g = glyphArray[slot];
  g.advance =
      codePoint == 0xFEFF ? 0.0f : static_cast<float>(face->glyph->advance.x) / 64.0f / scale;
  if (!bAdded) {
    // Larger than an empty page: the glyph keeps its advance but draws nothing, rather than
    // being written past the page.
    printf("Glyph %u of %d x %d does not fit a glyph page\n", codePoint, w, rows);
    FT_Done_Glyph(glyph);
    return advancePixels;
  }

  // The current atlas is not in `pages` yet; this is the index it will get when it is moved there,
  // so pages must be appended in the order they are filled.
  g.page = static_cast<int32_t>(pages.size());
  g.left = static_cast<float>(bitmapGlyph->left) / scale;
  g.top = static_cast<float>(bitmapGlyph->top) / scale;
  const float gw = static_cast<float>(w) / scale;
  const float gh = static_cast<float>(rows) / scale;
  // Kept in texels because Upload chooses the texture's height only after the page is filled.
  const float s0 = static_cast<float>(topLeft.x), t0 = static_cast<float>(topLeft.y);
  const float s1 = static_cast<float>(bottomRight.x), t1 = static_cast<float>(bottomRight.y);
  const GlyphVertex v[6] = {{0, gh, s0, t1}, {0, 0, s0, t0},  {gw, 0, s1, t0},
                            {0, gh, s0, t1}, {gw, 0, s1, t0}, {gw, gh, s1, t1}};
  for (int i = 0; i < 6; ++i) g.vertices[i] = v[i];

  FT_Done_Glyph(glyph);
  return advancePixels;
}

FontSwitches CurrentFontSwitches() { return {gFontScaling, gFontMonochrome, gFontOutlines}; }

RasterizedFont RasterizeFreeTypeFont(const std::string& name, const uint8_t* data, int dataSize,
                                     unsigned size, int strokeRadius, float scale,
                                     const CodePointSet& charset, bool tryLuminanceAlpha,
                                     FontSwitches switches) {
  RasterizedFont out;
  FTFont& font = out.font;
  font.name = name;

  const size_t count = charset.size();
  // Zeroed: a glyph that fails to rasterise keeps an empty record.
  font.glyphs.assign(count, FontGlyph{});
  font.advances.assign(count, 0.0f);
  if (switches.outlines) font.outlineGlyphs.assign(count, FontGlyph{});
  font.size = static_cast<float>(size);
  font.yOffset = 0.0f;
  font.scale = switches.scaling ? scale : 1.0f;
  const float s = font.scale;

  // Each call has its own FreeType library, since one library must not be used by several threads
  // at once.
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library)) throw std::runtime_error("FT_Init_FreeType failed");
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library, data, dataSize, 0, &face)) {
    FT_Done_FreeType(library);
    throw std::runtime_error(
        "FT_New_Face failed (there is probably a problem with your font file)");
  }
  FT_Stroker stroker = nullptr;
  FT_Stroker_New(library, &stroker);
  // The radius is in 1/64 pixel and grows with the scale: radius 2 at scale 1.5 gives 192, which
  // is 3 pixels.
  FT_Stroker_Set(stroker, static_cast<FT_Fixed>((strokeRadius * 64) * s), FT_STROKER_LINECAP_ROUND,
                 FT_STROKER_LINEJOIN_ROUND, 0);
  // Scaling goes through the resolution: 12 points are 16 pixels at 96 dpi and 24 at scale 1.5
  // (144 dpi). make_dlist divides by the scale, so the metrics come back in unscaled units.
  const FT_UInt dpi = static_cast<FT_UInt>(s * 96);
  FT_Set_Char_Size(face, size * 64, size * 64, dpi, dpi);

  GlyphAtlas atlas;
  atlas.Init(2, switches.scaling, tryLuminanceAlpha);

  int i = 0;
  for (uint32_t cp : charset) {
    font.advances[i] = make_dlist(atlas, face, nullptr, cp, i, font.glyphs.data(), s,
                                  switches.monochrome, out.pages, &font.missingCodePoints);
    // The slot follows the set's iteration order. The outline pass walks the same unchanged set,
    // so one index serves glyphs, advances and outlineGlyphs.
    font.glyphIndex[cp] = i;
    ++i;
  }
  if (switches.outlines) {
    // The outlines start a page of their own.
    MovePageOut(atlas, out.pages);
    i = 0;
    for (uint32_t cp : charset) {
      // The returned advance is dropped and no missing set is passed: measuring uses the normal
      // set, which has already recorded what the face lacks.
      make_dlist(atlas, face, &stroker, cp, i, font.outlineGlyphs.data(), s, switches.monochrome,
                 out.pages, nullptr);
      ++i;
    }
  }
  // The last page is still in the atlas; without this the glyphs numbered for it would name a page
  // that does not exist.
  out.pages.push_back(std::move(atlas));

  FT_Stroker_Done(stroker);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return out;
}

void InstallRasterizedFont(FTFont& font, RasterizedFont&& rasterized) {
  FreeFreeTypeFont(font);
  // The language is the font control's, kept across a reload.
  const int language = font.language;
  // Replaces the whole record, so yOffset is 0 again and has to be set after this call.
  font = std::move(rasterized.font);
  font.language = language;
  font.pages.clear();
  for (GlyphAtlas& page : rasterized.pages) font.pages.push_back(page.Upload());
}

int LoadFreeTypeFont(FTFont& font, const std::string& name, const uint8_t* data, int dataSize,
                     unsigned size, int strokeRadius, float scale, const CodePointSet& charset,
                     bool tryLuminanceAlpha) {
  // Empties the record first, so it stays empty if rasterising throws. `name` and `charset` must
  // therefore not refer to this record's own members. The result is 0 on every return; failures
  // arrive as exceptions.
  FreeFreeTypeFont(font);
  InstallRasterizedFont(
      font, RasterizeFreeTypeFont(name, data, dataSize, size, strokeRadius, scale, charset,
                                  tryLuminanceAlpha, CurrentFontSwitches()));
  return 0;
}

// Size, scale, yOffset and language are left as they were; InstallRasterizedFont relies on the
// language surviving. Calling it on an empty record does no harm.
void FreeFreeTypeFont(FTFont& font) {
  // A page may still wait on the loader thread.
  if (!font.pages.empty()) GL_WaitForTextures();
  for (const GlyphPage& page : font.pages) {
    if (page.texture) {
      GLuint texture = page.texture;
      glDeleteTextures(1, &texture);
    }
    // Takes back exactly what Upload added for this page.
    RemoveFontTextureMemoryUsage(page.memoryBytes);
  }
  font.pages.clear();
  font.glyphs.clear();
  font.outlineGlyphs.clear();
  font.advances.clear();
  font.glyphIndex.clear();
  font.missingCodePoints.clear();
  font.name.clear();
}

// The output holds slots into the glyph arrays, not characters, one for each input code point.
void GetGlyphIndices(const FTFont& font, const std::u32string& text, std::u32string& out) {
  out.resize(text.size());
  char32_t fallback = 0;
  auto hash = font.glyphIndex.find('#');
  if (hash != font.glyphIndex.end()) fallback = static_cast<char32_t>(hash->second);
  for (size_t i = 0; i < text.size(); ++i) {
    auto it = font.glyphIndex.find(static_cast<uint32_t>(text[i]));
    out[i] = it != font.glyphIndex.end() ? static_cast<char32_t>(it->second) : fallback;
  }
}

// The function's body is generated: FreeType's error header is included again with macros that
// open a switch, turn each error into a case returning its message, and close it. Undefining the
// header's guard lets it be read a second time.
const char* FreeTypeErrorString(int code) {
#undef FTERRORS_H_
#define FT_ERROR_START_LIST switch (code) {
#define FT_ERRORDEF(e, v, s) \
  case v:                    \
    return s;
#define FT_ERROR_END_LIST }
#include FT_ERRORS_H
  return "unknown error";
}

void SetFontScaling(bool on) { gFontScaling = on; }
bool IsFontScaling() { return gFontScaling; }
void SetFontMonochrome(bool on) { gFontMonochrome = on; }
void SetFontOutlines(bool on) { gFontOutlines = on; }
bool IsFontOutlines() { return gFontOutlines; }

// ---- Glyph atlas ----------------------------------------------------------------------------

void GlyphAtlas::Init(int w, int h, int bpp, int gapTexels, bool linear, bool luminanceAlpha) {
  // Raises small sizes to the minimum, so a width of 100 becomes 128. The texture limit is applied
  // afterwards and wins over the minimum.
  width = w >= 129 ? w : 128;
  height = h >= 257 ? h : 256;
  // Before the drawing layer starts the limit is not known yet.
  const int maxSize = GL_GetMaxTextureSize();
  if (maxSize > 0) {
    width = std::min(maxSize, width);
    height = std::min(maxSize, height);
  }
  bytesPerPixel = bpp;
  gap = gapTexels;
  linearFiltering = linear;
  tryLuminanceAlpha = luminanceAlpha;
  // A fresh page: zero without being written.
  pixels = PagePixels(static_cast<size_t>(width) * height * bytesPerPixel);
  cursorX = rowY = rowHeight = 0;
}

void GlyphAtlas::Init(int bpp, bool linear, bool luminanceAlpha) {
  Init(512, 1024, bpp, 2, linear, luminanceAlpha);
}

void GlyphAtlas::Clear() {
  // Writes every byte, unlike MovePageOut, which takes fresh memory that is already zero.
  std::fill(pixels.begin(), pixels.end(), 0);
  cursorX = rowY = rowHeight = 0;
}

bool GlyphAtlas::Place(int w, int rows, const uint8_t* bitmap, Point& topLeft, Point& bottomRight) {
  // Would run past the end of every row, even of an empty page.
  if (w + gap > width) return false;
  // Starts a new row when the bitmap and its gap do not fit in this one. With width 512 and gap 2,
  // sixteen bitmaps 30 wide fill a row exactly and the seventeenth wraps.
  if (width < w + gap + cursorX) {
    rowY += rowHeight;
    rowHeight = 0;
    cursorX = 0;
  }
  // A wrap made just above stays in force on this refusal. The used height, rowY + rowHeight, is
  // the same before and after it.
  if (height < rows + gap + rowY) return false;
  topLeft = Point(cursorX, rowY);
  bottomRight = Point(cursorX + w, rowY + rows);
  const size_t rowBytes = static_cast<size_t>(w) * bytesPerPixel;
  // An empty bitmap, such as a space, copies nothing but still succeeds and takes up the gap.
  for (int r = 0; r < rows && rowBytes > 0; ++r) {
    uint8_t* dst =
        pixels.data() + (static_cast<size_t>(rowY + r) * width + cursorX) * bytesPerPixel;
    std::copy(bitmap + r * rowBytes, bitmap + (r + 1) * rowBytes, dst);
  }
  cursorX += w + gap;
  rowHeight = std::max(rowHeight, rows + gap);
  return true;
}

GlyphPage GlyphAtlas::Upload() {
  // The height is the smallest power of two, from 2 up, that covers the used rows: 300 rows give
  // 512, so a partly filled page does not cost its full height.
  int texHeight = 2;
  while (texHeight < rowY + rowHeight) texHeight *= 2;
  // A page height that is not a power of two: the upload reads zeroed rows past it.
  if (pixels.size() < static_cast<size_t>(width) * texHeight * bytesPerPixel)
    pixels.resize(static_cast<size_t>(width) * texHeight * bytesPerPixel, 0);

  const GLint filter = linearFiltering ? GL_LINEAR : GL_NEAREST;
  if (!tryLuminanceAlpha) {
    // Stored as RGBA from luminance-alpha rows: no error to check, so the loader thread may
    // store it while one runs.
    TextureSpec spec;
    spec.target = GL_TEXTURE_2D;
    spec.internalFormat = GL_RGBA;
    spec.format = GL_LUMINANCE_ALPHA;
    spec.width = width;
    spec.height = texHeight;
    spec.bytesPerPixel = 2;
    spec.filter = filter;
    spec.wrap = GL_CLAMP_TO_EDGE;
    const unsigned texture = GL_MakeTexture(spec, pixels.data());
    // Counted at four bytes a texel because it is stored as RGBA, though the source has two: 512 x
    // 512 counts 1,048,576.
    const uint64_t bytes = static_cast<uint64_t>(width) * texHeight * 4;
    AddFontTextureMemoryUsage(bytes);
    return GlyphPage{texture, width, texHeight, bytes};
  }

  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  bool luminanceAlpha = false;
  if (tryLuminanceAlpha) {
    // Discards older GL errors so that the check below sees only this upload's. The limit of 32
    // ends the loop even if errors keep coming.
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, width, texHeight, 0, GL_LUMINANCE_ALPHA,
                 GL_UNSIGNED_BYTE, pixels.data());
    luminanceAlpha = glGetError() == GL_NO_ERROR;
  }
  // Luminance-alpha storage was refused, so the same rows are sent again to be stored as RGBA; the
  // byte count below follows the format that was used.
  if (!luminanceAlpha)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, texHeight, 0, GL_LUMINANCE_ALPHA,
                 GL_UNSIGNED_BYTE, pixels.data());

  const uint64_t bytes = static_cast<uint64_t>(width) * texHeight * (luminanceAlpha ? 2 : 4);
  AddFontTextureMemoryUsage(bytes);
  return GlyphPage{texture, width, texHeight, bytes};
}
