// Fuzz target: FONT files, with every texture they name read as TEX data.
#include <climits>
#include <cstdio>
#include <vector>

#include "formats/bitmap_font_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The readers report every refusal on standard output.
  if (!freopen("/dev/null", "w", stdout)) return 0;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > INT_MAX) return 0;
  FontFileTables tables;
  if (!ReadFontFile(data, static_cast<int>(size), tables)) return 0;
  for (const FontTextureRef& texture : tables.textures) {
    TexImage image;
    DecodeTex(data + texture.offset, texture.size, image);
  }
  return 0;
}
