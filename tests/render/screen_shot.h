#pragma once
// Reads the frame back and saves it as a PNG beside the test program, for a person to look at.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/exe_dir.h"
#include "support/picture_file.h"

// The w x h frame as RGB rows, top row first; also written to `file` beside the program.
inline std::vector<unsigned char> SaveScreen(int w, int h, const std::string& file) {
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  std::vector<unsigned char> image(pixels.size());
  for (int y = 0; y < h; ++y)
    std::copy_n(&pixels[static_cast<size_t>(h - 1 - y) * w * 3], w * 3, &image[y * w * 3]);
  EXPECT_TRUE(WritePicture(ExecutableDir() + file, w, h, image.data()));
  return image;
}
