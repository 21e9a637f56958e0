// fontgen: draws the bitmap faces of one language family from TrueType fonts into FONT files
// with TEX textures (coverage bytes, LZ-packed), one file per face and scale.
//
//   fontgen OUT_DIR STEM FONT [--fallback FONT] [--texts FILE...] [--chars TEXT]
//           [--range FIRST-LAST...] [--fallback-first FIRST-LAST...]
//
// The character set is printable ASCII, every non-ASCII character of the text files (our CSV
// tables, so that nothing they show is missing), the characters of --chars and the --range
// code points (hex). A character the first font lacks is taken from the fallback font; one
// that neither has is left out, and the game draws it with the at sign. The --fallback-first
// code points (hex) are taken from the fallback font whenever it has them, so that digits and
// punctuation match the letters it gives. Files are written as
// OUT_DIR/STEM_<face>.font and OUT_DIR/STEM_<face>_2x.font (no 2x variant of Warning).
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <utf8.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/lz.h"

namespace {

struct Face {
  const char* suffix;
  int points;
  int outline;  // stroke radius in pixels at scale 1
};

// Point sizes at 96 dots per inch, as the TrueType fonts are drawn.
constexpr Face kFaces[] = {
    {"8", 8, 1},   {"10", 10, 2}, {"12", 12, 2},      {"13", 13, 2},
    {"14", 14, 2}, {"16", 16, 2}, {"17", 17, 2},      {"18", 18, 2},
    {"19", 19, 2}, {"24", 24, 2}, {"Warning", 14, 2}, {"Small", 10, 1},
};

constexpr int kPageWidth = 512;
constexpr int kMaxPageHeight = 1024;
constexpr int kGap = 2;  // free texels right of and below every glyph, for linear filtering

[[noreturn]] void Fail(const std::string& message) {
  fprintf(stderr, "fontgen: %s\n", message.c_str());
  exit(1);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void AddUtf8(std::set<uint32_t>& set, const std::string& text, const std::string& what) {
  if (!utf8::is_valid(text.begin(), text.end())) Fail(what + " is not valid UTF-8");
  for (auto it = text.begin(); it != text.end();) {
    const uint32_t c = utf8::next(it, text.end());
    if (c >= 0x80 && c != 0xFEFF) set.insert(c);
  }
}

// One drawn glyph: coverage bytes and metrics in texels.
struct Bitmap {
  int width = 0;
  int rows = 0;
  int left = 0;
  int top = 0;
  std::vector<uint8_t> pixels;
};

// A placed glyph of the normal or the outline set.
struct Placed {
  uint32_t codePoint;
  bool outline;
  Bitmap bitmap;
  long advance256;  // advance in 1/256 texel
  int page = 0;
  int x = 0;
  int y = 0;
};

class Fonts {
 public:
  Fonts(const std::string& main, const std::string& fallback) {
    if (FT_Init_FreeType(&library_)) Fail("FreeType did not start");
    faces_.push_back(Open(main));
    if (!fallback.empty()) faces_.push_back(Open(fallback));
    if (FT_Stroker_New(library_, &stroker_)) Fail("no stroker");
  }
  ~Fonts() {
    FT_Stroker_Done(stroker_);
    for (FT_Face f : faces_) FT_Done_Face(f);
    FT_Done_FreeType(library_);
  }

  void SetSize(int points, int scale, int strokeTexels) {
    for (FT_Face f : faces_)
      if (FT_Set_Char_Size(f, points * 64, points * 64, 96 * scale, 96 * scale))
        Fail("cannot set the size");
    FT_Stroker_Set(stroker_, strokeTexels * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND,
                   0);
  }

  // The face that has the character, or null: the fallback first for the characters it was
  // asked to give.
  FT_Face FaceOf(uint32_t c) const {
    if (faces_.size() > 1 && fallbackFirst_.count(c) && FT_Get_Char_Index(faces_[1], c) != 0)
      return faces_[1];
    for (FT_Face f : faces_)
      if (FT_Get_Char_Index(f, c) != 0) return f;
    return nullptr;
  }

  void SetFallbackFirst(std::set<uint32_t> characters) { fallbackFirst_ = std::move(characters); }

  // Draws the character (stroked when `outline`); returns its advance in 1/256 texel.
  long Draw(FT_Face face, uint32_t c, bool outline, Bitmap& out) {
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_DEFAULT))
      Fail("cannot load U+" + Hex(c));
    const long advance256 = face->glyph->advance.x * 4;  // 26.6 -> 1/256
    FT_Glyph glyph;
    if (FT_Get_Glyph(face->glyph, &glyph)) Fail("cannot get U+" + Hex(c));
    if (outline && glyph->format == FT_GLYPH_FORMAT_OUTLINE &&
        FT_Glyph_StrokeBorder(&glyph, stroker_, 0, 1))
      Fail("cannot stroke U+" + Hex(c));
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1))
      Fail("cannot draw U+" + Hex(c));
    const FT_BitmapGlyph bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& b = bg->bitmap;
    out.width = static_cast<int>(b.width);
    out.rows = static_cast<int>(b.rows);
    out.left = bg->left;
    out.top = bg->top;
    out.pixels.assign(static_cast<size_t>(out.width) * out.rows, 0);
    for (int y = 0; y < out.rows; ++y)
      for (int x = 0; x < out.width; ++x)
        out.pixels[static_cast<size_t>(y) * out.width + x] = b.buffer[y * b.pitch + x];
    FT_Done_Glyph(glyph);
    return advance256;
  }

  static std::string Hex(uint32_t c) {
    char buffer[16];
    snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(c));
    return buffer;
  }

 private:
  FT_Face Open(const std::string& path) {
    FT_Face face;
    if (FT_New_Face(library_, path.c_str(), 0, &face)) Fail("cannot open the font " + path);
    return face;
  }

  FT_Library library_ = nullptr;
  std::vector<FT_Face> faces_;
  std::set<uint32_t> fallbackFirst_;
  FT_Stroker stroker_ = nullptr;
};

// Shelf packing, tallest glyphs first, onto pages 512 texels wide.
std::vector<int> Pack(std::vector<Placed*>& glyphs) {
  std::sort(glyphs.begin(), glyphs.end(), [](const Placed* a, const Placed* b) {
    if (a->bitmap.rows != b->bitmap.rows) return a->bitmap.rows > b->bitmap.rows;
    return a->codePoint < b->codePoint;
  });
  std::vector<int> heights;
  int page = 0, x = 0, y = 0, rowHeight = 0;
  for (Placed* g : glyphs) {
    const int w = g->bitmap.width, h = g->bitmap.rows;
    if (w + kGap > kPageWidth) Fail("a glyph wider than a page");
    if (x + w + kGap > kPageWidth) {
      y += rowHeight;
      x = 0;
      rowHeight = 0;
    }
    if (y + h + kGap > kMaxPageHeight) {
      heights.push_back(y + rowHeight);
      ++page;
      x = y = rowHeight = 0;
    }
    g->page = page;
    g->x = x;
    g->y = y;
    x += w + kGap;
    rowHeight = std::max(rowHeight, h + kGap);
  }
  heights.push_back(std::max(y + rowHeight, 1));
  return heights;
}

void PutBe16(std::vector<uint8_t>& b, size_t at, long v) {
  if (v < -32768 || v > 65535) Fail("a value does not fit 16 bits");
  b[at] = static_cast<uint8_t>(v >> 8);
  b[at + 1] = static_cast<uint8_t>(v);
}
void PutBe32(std::vector<uint8_t>& b, size_t at, long long v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// A version-2 TEX file of one coverage page, LZ-packed when that pays.
std::vector<uint8_t> MakeTex(const std::vector<uint8_t>& pixels, int width, int height, int scale) {
  std::vector<uint8_t> packed(CompressBound(pixels.size()));
  std::vector<int16_t> work(kCompressLZWorkSize / sizeof(int16_t));
  const uint32_t n = pixels.size() > 4
                         ? CompressLZImpl(pixels.data(), static_cast<uint32_t>(pixels.size()),
                                          packed.data(), work.data(), true)
                         : 0;
  const bool compressed = n != 0;
  const std::vector<uint8_t>& data = compressed ? packed : pixels;
  const size_t dataSize = compressed ? n : pixels.size();

  std::vector<uint8_t> tex(32, 0);
  memcpy(tex.data(), "TEX\n", 4);
  tex[4] = 2;
  tex[5] = 64;  // one coverage byte per texel
  tex[6] = 0;
  tex[7] = compressed ? 0x02 : 0x00;
  PutBe16(tex, 8, width);
  PutBe16(tex, 10, height);
  PutBe32(tex, 12, static_cast<long long>(scale) * 65536);
  PutBe32(tex, 16, 32);
  PutBe32(tex, 20, static_cast<long long>(dataSize));
  tex.insert(tex.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(dataSize));
  return tex;
}

// One CharInfo record (version 2) of a placed glyph. The stored advance is reproduced by the
// reader as (bearing + adjustment) / 256 + w - 2 * outline.
void PutRecord(std::vector<uint8_t>& b, const Placed& g, int strokeTexels) {
  const size_t at = b.size();
  b.resize(at + 20, 0);
  const long bearing = static_cast<long>(g.bitmap.left) * 256;
  const long outline = g.outline ? strokeTexels : 0;
  const long adjustment = g.advance256 - (g.bitmap.width - 2 * outline) * 256L - bearing;
  if (g.bitmap.width > 255 || g.bitmap.rows > 255 || g.bitmap.top < -128 || g.bitmap.top > 127)
    Fail("glyph U+" + Fonts::Hex(g.codePoint) + " is too large for its record");
  PutBe32(b, at, g.codePoint);
  PutBe32(b, at + 4, g.page);
  PutBe16(b, at + 8, g.x);
  PutBe16(b, at + 10, g.y);
  b[at + 12] = static_cast<uint8_t>(g.bitmap.width);
  b[at + 13] = static_cast<uint8_t>(g.bitmap.rows);
  b[at + 14] = static_cast<uint8_t>(static_cast<int8_t>(g.bitmap.top));
  if (bearing < -32768 || bearing > 32767 || adjustment < -32768 || adjustment > 32767)
    Fail("glyph U+" + Fonts::Hex(g.codePoint) + " has metrics beyond its record");
  PutBe16(b, at + 16, bearing & 0xFFFF);
  PutBe16(b, at + 18, adjustment & 0xFFFF);
}

std::vector<uint8_t> MakeFontFile(Fonts& fonts, const std::set<uint32_t>& charset, const Face& face,
                                  int scale) {
  const int stroke = face.outline * scale;
  fonts.SetSize(face.points, scale, stroke);
  std::vector<Placed> glyphs;
  for (bool outline : {false, true}) {
    for (uint32_t c : charset) {
      FT_Face f = fonts.FaceOf(c);
      if (!f) continue;
      Placed g{c, outline, {}, 0};
      g.advance256 = fonts.Draw(f, c, outline, g.bitmap);
      glyphs.push_back(std::move(g));
    }
  }
  std::vector<Placed*> order;
  for (Placed& g : glyphs) order.push_back(&g);
  const std::vector<int> heights = Pack(order);

  std::vector<std::vector<uint8_t>> pages;
  for (int h : heights) pages.emplace_back(static_cast<size_t>(kPageWidth) * h, 0);
  for (const Placed& g : glyphs)
    for (int y = 0; y < g.bitmap.rows; ++y)
      std::copy_n(g.bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(y) * g.bitmap.width,
                  g.bitmap.width,
                  pages[static_cast<size_t>(g.page)].begin() +
                      static_cast<std::ptrdiff_t>(g.y + y) * kPageWidth + g.x);

  // Header, the glyph table, the outline table (same code points in the same order), the
  // texture table, then the textures, each at a multiple of 4.
  const size_t count = glyphs.size() / 2;
  if (count > 32767) Fail("too many characters for one face");
  std::vector<uint8_t> file(24, 0);
  memcpy(file.data(), "FONT", 4);
  file[4] = 2;
  file[5] = static_cast<uint8_t>(face.points);
  file[6] = 0;  // the font control sets the vertical offset of each face
  file[7] = static_cast<uint8_t>((scale << 4) | stroke);
  const size_t infoOffset = file.size();
  for (const Placed& g : glyphs) PutRecord(file, g, stroke);
  const size_t textureTable = file.size();
  file.resize(textureTable + 12 * pages.size(), 0);
  for (size_t p = 0; p < pages.size(); ++p) {
    while (file.size() % 4) file.push_back(0);
    const std::vector<uint8_t> tex = MakeTex(pages[p], kPageWidth, heights[p], scale);
    PutBe32(file, textureTable + 12 * p, static_cast<long long>(file.size()));
    PutBe32(file, textureTable + 12 * p + 4, static_cast<long long>(tex.size()));
    file.insert(file.end(), tex.begin(), tex.end());
  }
  PutBe32(file, 8, static_cast<long long>(infoOffset));
  PutBe16(file, 12, static_cast<long>(count));
  PutBe16(file, 14, 20);
  PutBe32(file, 16, static_cast<long long>(textureTable));
  PutBe32(file, 20, static_cast<long long>(pages.size()));
  return file;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail("cannot write " + temp);
  }
  if (rename(temp.c_str(), path.c_str()) != 0) Fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr,
            "usage: fontgen OUT_DIR STEM FONT [--fallback FONT] [--texts FILE...] "
            "[--chars TEXT] [--range FIRST-LAST...] [--fallback-first FIRST-LAST...]\n");
    return 2;
  }
  const std::string outDir = argv[1], stem = argv[2], mainFont = argv[3];
  std::string fallback;
  std::set<uint32_t> charset;
  std::set<uint32_t> fallbackFirst;
  for (uint32_t c = 0x20; c < 0x7F; ++c) charset.insert(c);
  std::string mode;
  for (int i = 4; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--", 0) == 0) {
      mode = arg;
      if (mode != "--fallback" && mode != "--texts" && mode != "--chars" && mode != "--range" &&
          mode != "--fallback-first")
        Fail("unknown option " + arg);
      continue;
    }
    if (mode == "--fallback") {
      fallback = arg;
    } else if (mode == "--texts") {
      AddUtf8(charset, ReadFile(arg), arg);
    } else if (mode == "--chars") {
      AddUtf8(charset, arg, "--chars");
    } else if (mode == "--range" || mode == "--fallback-first") {
      unsigned first = 0, last = 0;
      if (sscanf(arg.c_str(), "%x-%x", &first, &last) != 2 || first > last)
        Fail("bad range " + arg);
      for (uint32_t c = first; c <= last; ++c)
        (mode == "--range" ? charset : fallbackFirst).insert(c);
    } else {
      Fail("unexpected argument " + arg);
    }
  }

  Fonts fonts(mainFont, fallback);
  fonts.SetFallbackFirst(std::move(fallbackFirst));
  if (!fonts.FaceOf('@')) Fail("the fonts have no at sign, which stands in for missing characters");
  for (const Face& face : kFaces) {
    for (int scale : {1, 2}) {
      if (scale == 2 && std::string(face.suffix) == "Warning") continue;
      const std::string name =
          outDir + "/" + stem + "_" + face.suffix + (scale == 2 ? "_2x" : "") + ".font";
      WriteFile(name, MakeFontFile(fonts, charset, face, scale));
    }
  }
  return 0;
}
