#pragma once
// A draw recorder for the tests that check where pictures land: each textured draw with its
// texture and the rectangle its vertices cover once the model-view matrix of the moment has
// moved and scaled them (interface units, as the screens lay themselves out). Pictures may share
// a texture, so a picture's draws are those of its texture within its place there.

#include <algorithm>
#include <vector>

#include "core/geometry.h"
#include "render/draw_recorder.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/matrix.h"
#include "render/texture.h"

// Whether these vertices of a draw with texture `id` read only from picture `t`: its texture,
// and within its place when it shares the texture with others.
inline bool DrawsFrom(const Texture& t, unsigned id, const TexturedVertex* v, int count) {
  if (id != t.id) return false;
  if (!t.subRect) return true;
  const float slack = 1e-4f;
  const float u0 = t.offsetU + std::min(0.0f, t.scaleU), u1 = t.offsetU + std::max(0.0f, t.scaleU);
  const float v0 = t.offsetV + std::min(0.0f, t.scaleV), v1 = t.offsetV + std::max(0.0f, t.scaleV);
  for (int i = 0; i < count; ++i)
    if (v[i].s < u0 - slack || v[i].s > u1 + slack || v[i].t < v0 - slack || v[i].t > v1 + slack)
      return false;
  return true;
}

struct PlacedQuad {
  unsigned texture = 0;
  float left = 0, top = 0, right = 0, bottom = 0;
  std::vector<TexturedVertex> vertices;

  // Inside `r` (edges included), allowing `slack` for the rounding of the vertices.
  bool Inside(const Rect2D& r, float slack = 0.01f) const {
    return left >= r.x - slack && top >= r.y - slack && right <= r.x + r.w + slack &&
           bottom <= r.y + r.h + slack;
  }
  // The two share more than an edge.
  bool Overlaps(const PlacedQuad& o, float slack = 0.01f) const {
    return left < o.right - slack && o.left < right - slack && top < o.bottom - slack &&
           o.top < bottom - slack;
  }
};

class PlacedQuadRecorder : public ScopedDrawRecorder {
 public:
  void OnTexturedVertices(unsigned texture, bool linear, const TexturedVertex* v,
                          int count) override {
    ScopedDrawRecorder::OnTexturedVertices(texture, linear, v, count);
    if (count <= 0) return;
    const Matrix4& m = GL_GetMatrixStack().ModelView();
    PlacedQuad q{texture, 1e9f, 1e9f, -1e9f, -1e9f, {v, v + count}};
    for (int i = 0; i < count; ++i) {
      const float x = m[0] * v[i].x + m[4] * v[i].y + m[12];
      const float y = m[1] * v[i].x + m[5] * v[i].y + m[13];
      q.left = std::min(q.left, x);
      q.right = std::max(q.right, x);
      q.top = std::min(q.top, y);
      q.bottom = std::max(q.bottom, y);
    }
    quads.push_back(q);
  }

  // The quads drawn from these pictures' textures, in drawing order.
  std::vector<PlacedQuad> Of(const std::vector<Texture>& textures) const {
    std::vector<PlacedQuad> out;
    for (const PlacedQuad& q : quads)
      if (std::any_of(textures.begin(), textures.end(), [&q](const Texture& t) {
            return DrawsFrom(t, q.texture, q.vertices.data(), static_cast<int>(q.vertices.size()));
          }))
        out.push_back(q);
    return out;
  }

  std::vector<PlacedQuad> quads;
};

// The textures a picture is drawn with: its own and its outline's.
inline std::vector<Texture> TexturesOf(const ImageData* image) {
  std::vector<Texture> textures;
  if (image == nullptr) return textures;
  if (const Texture* t = image->GetDrawTexture()) textures.push_back(*t);
  if (image->outlineTexture != nullptr) textures.push_back(*image->outlineTexture);
  return textures;
}
