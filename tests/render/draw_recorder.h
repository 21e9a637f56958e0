#pragma once
// Records what the primitives and blits submit instead of drawing it, for tests without a GL
// context. Installed for the lifetime of the object; the recorder it stood in for comes back
// afterwards.

#include <vector>

#include "render/gl_vertices.h"

struct RecordedDraw {
  unsigned mode = 0;     // coloured draws
  unsigned texture = 0;  // textured draws
  bool linear = false;
  std::vector<ColoredVertex> colored;
  std::vector<TexturedVertex> textured;
};

class ScopedDrawRecorder : public DrawRecorder {
 public:
  ScopedDrawRecorder() : previous_(GL_GetDrawRecorder()) { GL_SetDrawRecorder(this); }
  ~ScopedDrawRecorder() override { GL_SetDrawRecorder(previous_); }

  void OnColoredVertices(unsigned mode, const ColoredVertex* v, int count) override {
    RecordedDraw& d = draws.emplace_back();
    d.mode = mode;
    d.colored.assign(v, v + count);
  }
  void OnTexturedVertices(unsigned texture, bool linear, const TexturedVertex* v,
                          int count) override {
    RecordedDraw& d = draws.emplace_back();
    d.texture = texture;
    d.linear = linear;
    d.textured.assign(v, v + count);
  }

  std::vector<RecordedDraw> draws;

 private:
  DrawRecorder* previous_;
};
