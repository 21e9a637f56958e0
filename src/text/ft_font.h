#pragma once
// TrueType fonts rasterised completely at load time: every code point of a character set is
// rendered once with FreeType, packed into a few glyph textures (pages), and described by a
// glyph record with six ready-made textured vertices. Drawing text then only emits triangles.
// The bitmap faces fill the same record, so layout and printing treat both kinds alike.
// Loading makes GL calls (main thread only); rasterising alone (RasterizeFreeTypeFont) makes
// none and may run on any thread.

#include <boost/unordered_map.hpp>
#include <boost/unordered_set.hpp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/point.h"

// A hash set of Unicode code points.
using CodePointSet = boost::unordered_set<uint32_t>;

struct GlyphVertex {
  float x;
  float y;
  float u;  // texels, not normalised: the printer divides by the page size
  float v;
};

// One rasterised glyph. A record that was never filled stays all zero and draws nothing.
struct FontGlyph {
  int32_t page = 0;
  float left = 0.0f;     // bitmap left bearing / scale
  float top = 0.0f;      // baseline to the bitmap's top row / scale
  float advance = 0.0f;  // fractional advance / scale, for drawing
  // Two triangles over the bitmap: (0,h) (0,0) (w,0) (0,h) (w,0) (w,h), y down.
  GlyphVertex vertices[6] = {};
};

struct GlyphPage {
  uint32_t texture = 0;
  int32_t width = 0;
  int32_t height = 0;
  uint64_t memoryBytes = 0;
};

struct FTFont {
  std::string name;
  float size = 0.0f;             // nominal size in points
  float yOffset = 0.0f;          // added to every printed line; set by the font control
  std::vector<GlyphPage> pages;  // the normal set's pages, then the outline set's
  std::vector<FontGlyph> glyphs;
  std::vector<FontGlyph> outlineGlyphs;  // empty when outlines were off at load time
  std::vector<float> advances;           // whole pixels / scale, for measuring
  float scale = 1.0f;
  boost::unordered_map<uint32_t, int> glyphIndex;
  CodePointSet missingCodePoints;  // drawn with the substitute glyph
  int language = 0;                // 0 for TrueType fonts; a bitmap face's language
};

// Memory that comes zeroed from the system and is not written until it is used: a glyph page's
// rows cost nothing until glyphs land in them, and freeing the page gives back only what was
// used. An element made without a value is left as it came (zero): a vector of it that has
// shrunk grows again with an explicit value only.
template <class T>
struct ZeroedAllocator {
  using value_type = T;
  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>&) {}
  T* allocate(std::size_t n) {
    void* memory = std::calloc(n, sizeof(T));
    if (!memory) throw std::bad_alloc();
    return static_cast<T*>(memory);
  }
  void deallocate(T* memory, std::size_t) { std::free(memory); }
  template <class U>
  void construct(U*) {}
  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
  template <class U>
  bool operator==(const ZeroedAllocator<U>&) const {
    return true;
  }
};
using PagePixels = std::vector<uint8_t, ZeroedAllocator<uint8_t>>;

// The CPU side of one glyph page while a font loads.
struct GlyphAtlas {
  PagePixels pixels;
  int32_t width = 0;
  int32_t height = 0;
  int32_t bytesPerPixel = 0;
  int32_t gap = 0;  // texels left free right of and below every bitmap
  int32_t cursorX = 0;
  int32_t rowY = 0;
  int32_t rowHeight = 0;  // tallest bitmap of the row plus the gap
  bool linearFiltering = false;
  bool tryLuminanceAlpha = false;

  // Sizes are clamped to at least 128 x 256 and at most the GL texture limit (once known).
  void Init(int w, int h, int bpp, int gapTexels, bool linear, bool luminanceAlpha);
  void Init(int bpp, bool linear, bool luminanceAlpha);  // 512 x 1024, gap 2
  void Clear();
  // Copies a bitmap of w x rows pixels (bytesPerPixel each) into the page. False when the
  // page has no room left below; a bitmap wider than the page is refused the same way.
  bool Place(int w, int rows, const uint8_t* bitmap, Point& topLeft, Point& bottomRight);
  // Makes the GL texture of the rows used so far.
  GlyphPage Upload();
};

// The process-wide switches below, as a font is rasterised with them.
struct FontSwitches {
  bool scaling = false;
  bool monochrome = false;
  bool outlines = true;
};
FontSwitches CurrentFontSwitches();

// A TrueType font rasterised without GL: the record with no textures yet, and the CPU side of
// each of its pages in the order the record's glyphs name them.
struct RasterizedFont {
  FTFont font;
  std::vector<GlyphAtlas> pages;
};

// Rasterises a TrueType font held in memory, as LoadFreeTypeFont would with `switches`. Throws
// std::runtime_error when FreeType cannot start or cannot read the file.
RasterizedFont RasterizeFreeTypeFont(const std::string& name, const uint8_t* data, int dataSize,
                                     unsigned size, int strokeRadius, float scale,
                                     const CodePointSet& charset, bool tryLuminanceAlpha,
                                     FontSwitches switches);
// (Re)loads `font` from a rasterised font: makes the textures of its pages.
void InstallRasterizedFont(FTFont& font, RasterizedFont&& rasterized);

// (Re)loads a TrueType font held in memory. Throws std::runtime_error when FreeType cannot
// start or cannot read the file.
int LoadFreeTypeFont(FTFont& font, const std::string& name, const uint8_t* data, int dataSize,
                     unsigned size, int strokeRadius, float scale, const CodePointSet& charset,
                     bool tryLuminanceAlpha);
// Deletes the page textures and empties the record.
void FreeFreeTypeFont(FTFont& font);

// For each code point its glyph index; '#' stands in for a code point the font lacks (0 when
// even '#' is missing).
void GetGlyphIndices(const FTFont& font, const std::u32string& text, std::u32string& out);

// FreeType's message for an error code; "unknown error" for any other.
const char* FreeTypeErrorString(int code);

// Process-wide switches; they affect fonts loaded afterwards.
void SetFontScaling(bool on);  // rasterise at the caller's scale, filter linearly
bool IsFontScaling();
void SetFontMonochrome(bool on);
void SetFontOutlines(bool on);  // also rasterise the stroked outline set (default on)
bool IsFontOutlines();
