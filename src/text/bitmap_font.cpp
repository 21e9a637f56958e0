/*
 * Turns a FONT file held in memory into a filled FTFont record. LoadFontFile empties the record,
 * ReadFontFileTables then fills the metrics and glyph quads without GL, and tex_parse makes one
 * page per texture of the file. Pages are appended in the order of the file's texture list, and a
 * glyph keeps the texture number of its own record.
 */
#include "text/bitmap_font.h"

#include <GL/glew.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "render/texture_loader.h"
#include "text/font_control.h"

bool tex_parse(GlyphPage& page, const uint8_t* data, int size, bool linearFiltering) {
  TexImage image;
  // Nothing is uploaded or counted before the decoding succeeds, so a refusal leaves page and the
  // memory total as they were.
  if (!DecodeTex(data, size, image)) return false;
  const TexFileHeader& h = image.header;

  // Each coverage byte becomes full white with that alpha.
  std::vector<uint8_t> pixels(image.pixels.size() * 2);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    pixels[2 * i] = 255;
    pixels[2 * i + 1] = image.pixels[i];
  }
  TextureSpec spec;
  spec.target = GL_TEXTURE_2D;
  spec.internalFormat = GL_LUMINANCE_ALPHA;
  spec.format = GL_LUMINANCE_ALPHA;
  spec.width = h.width;
  spec.height = h.height;
  spec.bytesPerPixel = 2;
  spec.unpackAlignment = 1;  // rows of odd widths are not padded
  spec.filter = linearFiltering ? GL_LINEAR : GL_NEAREST;
  spec.wrap = GL_CLAMP_TO_EDGE;
  const unsigned texture = GL_MakeTexture(spec, pixels.data());

  // Two bytes per texel: a 512 x 256 page counts 262144 bytes. The casts come before the product,
  // so it is computed in 64 bits.
  const uint64_t bytes = static_cast<uint64_t>(h.width) * static_cast<uint64_t>(h.height) * 2;
  AddFontTextureMemoryUsage(bytes);
  page = GlyphPage{texture, h.width, h.height, bytes};
  return true;
}

// Slots are written by index, so glyphs and a given advances vector must already hold
// charset.size() entries.
void BuildBitmapGlyphs(const CodePointSet& charset, const std::map<uint32_t, CharInfo>& table,
                       int outlineWidth, std::vector<FontGlyph>& glyphs,
                       std::vector<float>* advances, float scale,
                       boost::unordered_map<uint32_t, int>& glyphIndex) {
  int i = 0;
  for (uint32_t cp : charset) {
    // The slot is taken before the lookup, so a code point that is skipped below still uses up its
    // number.
    const int slot = i++;
    const uint32_t lookup = cp == 0xFEFF || cp == 0xA0 ? 0x20 : cp;
    auto it = table.find(lookup);
    if (it == table.end()) it = table.find('@');
    if (it == table.end()) continue;
    const CharInfo& c = it->second;
    const float w = c.width, h = c.height, x = c.x, y = c.y;
    // Bearing and adjustment count 1/256 of a pixel, and the outline comes off both sides. Bearing
    // 256, adjustment 128, width 10, outline 2 and scale 2 give (1.5 + 10 - 4) / 2 = 3.75.
    const float advance =
        cp == 0xFEFF ? 0.0f
                     : ((c.bearing + c.adjustment) / 256.0f + w - 2.0f * outlineWidth) / scale;
    FontGlyph& g = glyphs[static_cast<size_t>(slot)];
    g.page = c.texture;
    g.left = c.bearing / 256.0f / scale;
    g.top = c.top / scale;
    g.advance = advance;
    // Two triangles. The corner positions are divided by the scale, while the texture coordinates
    // stay in unscaled texels.
    g.vertices[0] = {0, h / scale, x, y + h};
    g.vertices[1] = {0, 0, x, y};
    g.vertices[2] = {w / scale, 0, x + w, y};
    g.vertices[3] = {0, h / scale, x, y + h};
    g.vertices[4] = {w / scale, 0, x + w, y};
    g.vertices[5] = {w / scale, h / scale, x + w, y + h};
    if (advances) (*advances)[static_cast<size_t>(slot)] = advance;
    glyphIndex[cp] = slot;
  }
}

bool ReadFontFileTables(FTFont& font, const uint8_t* data, int size, const CodePointSet& charset,
                        std::vector<FontTextureRef>& textures) {
  FontFileTables tables;
  const bool ok = ReadFontFile(data, size, tables);
  textures = tables.textures;
  if (tables.headerRead) {
    font.size = tables.size;
    font.yOffset = tables.yOffset;
  }
  if (tables.layoutRead) {
    font.scale = static_cast<float>(tables.scale);
    font.glyphs.assign(charset.size(), FontGlyph{});
    font.advances.assign(charset.size(), 0.0f);
    if (tables.outlineWidth != 0) font.outlineGlyphs.assign(charset.size(), FontGlyph{});
  }
  if (!ok) return false;
  // The advances come from this pass alone. The outline pass walks the same set, so it writes the
  // same slot numbers into glyphIndex.
  BuildBitmapGlyphs(charset, tables.table, 0, font.glyphs, &font.advances, font.scale,
                    font.glyphIndex);
  if (tables.outlineWidth != 0)
    BuildBitmapGlyphs(charset, tables.outlineTable, tables.outlineWidth, font.outlineGlyphs,
                      nullptr, font.scale, font.glyphIndex);
  return true;
}

void LoadFontFile(FTFont& font, const std::string& name, const uint8_t* data, int size,
                  const CodePointSet& charset, bool linearFiltering) {
  FreeFreeTypeFont(font);
  font.name = name;
  std::vector<FontTextureRef> textures;
  if (!ReadFontFileTables(font, data, size, charset, textures)) return;
  for (const FontTextureRef& texture : textures) {
    // The TEX reader takes 4-byte aligned data. A file held in place in the archive may start
    // anywhere: a texture that lies on a 4-byte boundary of its file is read from an aligned
    // copy (one that does not is refused, as it would be in an aligned file).
    const uint8_t* bytes = data + texture.offset;
    // Declared outside the if, because bytes may point into it until tex_parse returns.
    std::vector<uint32_t> aligned;
    if (texture.offset % 4 == 0 && texture.size > 0 &&
        reinterpret_cast<uintptr_t>(bytes) % 4 != 0) {
      // Rounded up to whole words: 10 bytes take 3 words.
      aligned.resize((static_cast<size_t>(texture.size) + 3) / 4);
      std::memcpy(aligned.data(), bytes, static_cast<size_t>(texture.size));
      bytes = reinterpret_cast<const uint8_t*>(aligned.data());
    }
    GlyphPage page;
    if (!tex_parse(page, bytes, texture.size, linearFiltering)) {
      printf("Error loading texture for font %s\n", name.c_str());
      fflush(stdout);
      return;
    }
    font.pages.push_back(page);
  }
}
