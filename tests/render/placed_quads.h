#pragma once
// A draw recorder for the tests that check where pictures land: each textured draw with its
// texture and the rectangle its vertices cover once the model-view matrix of the moment has
// moved and scaled them (interface units, as the screens lay themselves out).

#include <algorithm>
#include <set>
#include <vector>

#include "core/geometry.h"
#include "render/draw_recorder.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/matrix.h"
#include "render/texture.h"

struct PlacedQuad {
  unsigned texture = 0;
  float left = 0, top = 0, right = 0, bottom = 0;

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
    PlacedQuad q{texture, 1e9f, 1e9f, -1e9f, -1e9f};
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

  // The quads of these textures, in drawing order.
  std::vector<PlacedQuad> Of(const std::set<unsigned>& textures) const {
    std::vector<PlacedQuad> out;
    for (const PlacedQuad& q : quads)
      if (textures.count(q.texture) != 0) out.push_back(q);
    return out;
  }

  std::vector<PlacedQuad> quads;
};

// The textures a picture is drawn with: its own and its outline's.
inline std::set<unsigned> TexturesOf(const ImageData* image) {
  std::set<unsigned> ids;
  if (image == nullptr) return ids;
  if (const Texture* t = image->GetDrawTexture()) ids.insert(t->id);
  if (image->outlineTexture != nullptr) ids.insert(image->outlineTexture->id);
  return ids;
}
