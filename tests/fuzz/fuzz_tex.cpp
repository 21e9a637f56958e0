// Fuzz target: TEX data, from the header checks to the decompressed level 0.
#include <climits>
#include <cstdio>

#include "formats/bitmap_font_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The readers report every refusal on standard output.
  if (!freopen("/dev/null", "w", stdout)) return 0;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > INT_MAX) return 0;
  TexImage image;
  if (DecodeTex(data, static_cast<int>(size), image) &&
      image.pixels.size() != static_cast<size_t>(image.header.width) * image.header.height)
    __builtin_trap();
  return 0;
}
