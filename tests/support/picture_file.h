#pragma once
// Saves an RGB picture (top row first) as a PNG for a person to look at. The tests save hundreds
// of them: stb's default (its strongest compression, five filters tried on every row) takes five
// to ten times as long as its lightest compression without filters, for files of much the same
// size.

#include <stb/stb_image_write.h>

#include <string>

inline bool WritePicture(const std::string& path, int w, int h, const unsigned char* rgb) {
  stbi_write_png_compression_level = 1;
  stbi_write_force_png_filter = 0;
  return stbi_write_png(path.c_str(), w, h, 3, rgb, w * 3) != 0;
}
