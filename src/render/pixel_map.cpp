/*
 * Decides which RGBA pixels count as solid, packs and unpacks pixel values, and turns the three
 * kinds of map into textures. The solidity test is the base: edge finding, greying and the outline
 * texture all ask it. Each GL_CreateTexture overload picks a format and pixel size and hands over
 * to one shared upload, which the outline also reaches through the RGBA overload.
 */
#include "render/pixel_map.h"

#include <GL/glew.h>

#include "render/gl_layer.h"
#include "render/texture_loader.h"

namespace {

int Channel(uint32_t p, int index) { return static_cast<int>((p >> (8 * index)) & 0xFFu); }

bool IsKeyChannel(int c) { return c == 0 || c == 1 || c == 2 || c == 255; }

unsigned Upload(GLenum format, int bytesPerPixel, int w, int h, const void* pixels,
                bool borderColour) {
  TextureSpec spec;
  spec.target = GL_GetTextureTarget();
  spec.internalFormat = static_cast<int>(format);
  spec.format = format;
  spec.width = w;
  spec.height = h;
  spec.bytesPerPixel = bytesPerPixel;
  // Rows of 8- and 16-bit maps need not be 4-byte aligned.
  spec.unpackAlignment = 1;
  spec.filter = GL_NEAREST;
  // Rectangle textures reject the repeating wrap modes, so other targets keep the spec's default.
  if (spec.target == GL_TEXTURE_2D) spec.wrap = GL_MIRRORED_REPEAT;
  spec.markBorder = borderColour;
  return GL_MakeTexture(spec, pixels);
}

}  // namespace

bool PixelMap::IsSolid(int x, int y) const {
  // Must come before Get, which checks nothing: IsEdge and the outline loop ask about neighbours
  // at -1 or at the width.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  const uint32_t p = Get(x, y);
  const int alpha = Channel(p, 3);
  if (alpha <= 125) return false;
  if (alpha == 255) return true;
  // At alpha 200, (255, 0, 2) is not solid, but (255, 0, 3) is.
  return !(IsKeyChannel(Channel(p, 0)) && IsKeyChannel(Channel(p, 1)) &&
           IsKeyChannel(Channel(p, 2)));
}

bool PixelMap::IsEdge(int x, int y) const {
  if (!IsSolid(x, y)) return false;
  return !IsSolid(x + 1, y) || !IsSolid(x - 1, y) || !IsSolid(x, y + 1) || !IsSolid(x, y - 1);
}

void PixelMap::MakeGrey() {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (!IsSolid(x, y)) continue;
      // Rewriting in place is sound because each pixel is judged by itself alone; copies of the
      // map turn grey too.
      const int g = Channel(Get(x, y), 1);
      Set(x, y, PackColor(g, g, g, 255));
    }
  }
}

uint32_t PackColor(int r, int g, int b, int a) {
  // Channels must be 0-255: a red of 256 would add 1 to green.
  return static_cast<uint32_t>(r) + (static_cast<uint32_t>(g) << 8) +
         (static_cast<uint32_t>(b) << 16) + (static_cast<uint32_t>(a) << 24);
}

GL_Color UnpackColor(uint32_t value) {
  return GL_Color(static_cast<float>(Channel(value, 0)), static_cast<float>(Channel(value, 1)),
                  static_cast<float>(Channel(value, 2)),
                  static_cast<float>(Channel(value, 3)) / 255.0f);
}

// Luminance 10 with alpha 2 gives 522; a luminance above 255 would spill into alpha.
uint16_t PackLumAlpha(int l, int a) { return static_cast<uint16_t>(l + a * 256); }

int LumAlphaAlpha(uint16_t value) { return value >> 8; }

int LumAlphaLum(uint16_t value) { return value & 255; }

unsigned GL_CreateTexture(const PixelMap& map) {
  return Upload(GL_RGBA, 4, map.Width(), map.Height(), map.Pixels(), true);
}

unsigned GL_CreateTexture(const PixelMap16& map) {
  return Upload(GL_LUMINANCE_ALPHA, 2, map.Width(), map.Height(), map.Pixels(), false);
}

unsigned GL_CreateTexture(const PixelMap8& map) {
  return Upload(GL_LUMINANCE, 1, map.Width(), map.Height(), map.Pixels(), false);
}

unsigned GL_CreateOutlineTexture(const void* pixels, int w, int h) {
  const PixelMap source(pixels, w, h);
  // Starts zeroed, so pixels never set below stay transparent.
  PixelMap outline(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (source.IsSolid(x, y)) continue;
      bool touches = false;
      for (int dy = -1; dy <= 1 && !touches; ++dy)
        for (int dx = -1; dx <= 1 && !touches; ++dx)
          if ((dx != 0 || dy != 0) && source.IsSolid(x + dx, y + dy)) touches = true;
      if (touches) outline.Set(x, y, 0xFFFFFFFFu);
    }
  }
  return GL_CreateTexture(outline);
}
