// Fuzz target: FONT files, with every texture they name read as TEX data.
#include <climits>
#include <cstdio>
#include <vector>

#include "text/bitmap_font_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The readers report every refusal on standard output.
  if (!freopen("/dev/null", "w", stdout)) return 0;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > INT_MAX) return 0;
  static const CodePointSet charset = {' ', 'A', '@', 'x', 0xA0, 0xFEFF, 0x3042};
  FTFont font;
  std::vector<FontTextureRef> textures;
  if (!ReadFontFileTables(font, data, static_cast<int>(size), charset, textures)) return 0;
  for (const FontTextureRef& texture : textures) {
    TexImage image;
    DecodeTex(data + texture.offset, texture.size, image);
  }
  return 0;
}
