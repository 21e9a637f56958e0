#pragma once
// The draw recorder of the tile and unit drawing tests: each textured draw with the picture's
// name (from a texture id -> name table the test fills), its colour, the model-view translation
// at the time of the draw and its first vertex.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "render/draw_recorder.h"
#include "render/gl_stacks.h"

struct Seen {
  std::string image;
  float r, g, b, a;
  float tx, ty;  // model-view translation
  float x, y;    // first vertex
};

class PlacedRecorder : public ScopedDrawRecorder {
 public:
  void OnColoredVertices(unsigned mode, const ColoredVertex* v, int count) override {
    ScopedDrawRecorder::OnColoredVertices(mode, v, count);
    const Matrix4& mv = GL_GetMatrixStack().ModelView();
    translations.push_back({mv[12], mv[13]});
  }
  void OnTexturedVertices(unsigned texture, bool linear, const TexturedVertex* v,
                          int count) override {
    ScopedDrawRecorder::OnTexturedVertices(texture, linear, v, count);
    const Matrix4& mv = GL_GetMatrixStack().ModelView();
    translations.push_back({mv[12], mv[13]});
  }

  // The textured draws in order, named by the table ("?" for a texture it does not hold).
  std::vector<Seen> Named(const std::map<unsigned, std::string>& names) const {
    std::vector<Seen> seen;
    for (size_t i = 0; i < draws.size(); ++i) {
      const RecordedDraw& d = draws[i];
      if (d.textured.empty()) continue;
      const TexturedVertex& v = d.textured[0];
      auto it = names.find(d.texture);
      seen.push_back({it == names.end() ? "?" : it->second, v.r, v.g, v.b, v.a,
                      translations[i].first, translations[i].second, v.x, v.y});
    }
    return seen;
  }

  std::vector<std::pair<float, float>> translations;
};

// The draws of one picture, in order.
inline std::vector<Seen> Only(const std::vector<Seen>& all, const std::string& image) {
  std::vector<Seen> out;
  for (const Seen& s : all)
    if (s.image == image) out.push_back(s);
  return out;
}
