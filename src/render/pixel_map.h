#pragma once
// Decoded pictures in memory before they become textures: 32-bit RGBA, 16-bit
// luminance-alpha and 8-bit luminance maps. Copies of a map share its pixels. Pixel (x, y) is
// element x + y * width; Get and Set do no bounds check.

#include <cstdint>
#include <cstring>
#include <memory>

#include "core/colors.h"
#include "core/point.h"

template <typename T>
class BasicPixelMap {
 public:
  using Pixel = T;

  BasicPixelMap(int w, int h) : pixels_(new T[Count(w, h)]()), width_(w), height_(h) {}
  BasicPixelMap(const void* pixels, int w, int h) : BasicPixelMap(w, h) {
    std::memcpy(pixels_.get(), pixels, Count(w, h) * sizeof(T));
  }

  T Get(int x, int y) const { return pixels_[Index(x, y)]; }
  void Set(int x, int y, T value) { pixels_[Index(x, y)] = value; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  const T* Pixels() const { return pixels_.get(); }

 protected:
  static size_t Count(int w, int h) { return static_cast<size_t>(w) * static_cast<size_t>(h); }
  size_t Index(int x, int y) const {
    return static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width_);
  }

  std::shared_ptr<T[]> pixels_;
  int width_;
  int height_;
};

// Bytes R, G, B, A in memory: the value is R + G * 2^8 + B * 2^16 + A * 2^24.
class PixelMap : public BasicPixelMap<uint32_t> {
 public:
  using BasicPixelMap::BasicPixelMap;

  // Opaque enough to count as part of the picture: alpha 255, or 126-254 unless every colour
  // channel is 0, 1, 2 or 255 (the soft edges around cut-outs). False outside the map.
  bool IsSolid(int x, int y) const;
  // Solid with at least one of its four direct neighbours not solid (outside counts as not).
  bool IsEdge(int x, int y) const;
  bool IsEdge(Point p) const { return IsEdge(p.x, p.y); }
  // Every solid pixel becomes (G, G, G, 255) from its own green.
  void MakeGrey();
};

// Luminance + alpha * 256.
using PixelMap16 = BasicPixelMap<uint16_t>;
using PixelMap8 = BasicPixelMap<uint8_t>;

uint32_t PackColor(int r, int g, int b, int a);
// r, g, b on 0-255, alpha on 0-1.
GL_Color UnpackColor(uint32_t value);
uint16_t PackLumAlpha(int l, int a);
int LumAlphaAlpha(uint16_t value);
int LumAlphaLum(uint16_t value);

// Uploads a map as a new texture on the layer's texture target with nearest filtering and
// returns its name; the texture stays bound.
unsigned GL_CreateTexture(const PixelMap& map);
unsigned GL_CreateTexture(const PixelMap16& map);
unsigned GL_CreateTexture(const PixelMap8& map);
// Opaque white wherever a pixel is not solid but touches a solid one among its eight
// neighbours; everything else transparent.
unsigned GL_CreateOutlineTexture(const void* pixels, int w, int h);
