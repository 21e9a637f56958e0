#pragma once
// Shapes of the primitives (render/gl_primitives.h) gathered into one draw call. Defined beside
// them in gl_primitives.cpp, as they make the same vertices.

#include <vector>

#include "core/colors.h"
#include "core/point.h"
#include "render/gl_vertices.h"

// Shapes drawn back to back in one draw call. Each Add... takes the colours (and the tint) now
// and appends the triangles that the drawing function named beside it would draw; Draw, or the
// end of the batch, submits them in the order added, so the picture is the same as drawing each
// shape on its own. The matrix and the GL state must not change between the first add and the
// draw. Under a draw recorder each shape is submitted at once on its own, as drawn alone.
class ShapeBatch {
 public:
  ShapeBatch() = default;
  ~ShapeBatch() { Draw(); }
  ShapeBatch(const ShapeBatch&) = delete;
  ShapeBatch& operator=(const ShapeBatch&) = delete;

  void AddRect(float x, float y, float w, float h, GL_Color c);  // DrawRect
  void AddRect(int x, int y, int w, int h, GL_Color c);
  // GL_DrawLine in one colour.
  void AddLine(int width, PointF from, PointF to, GL_Color c);
  // DrawRectOutline: the fill, then the outline.
  void AddRectOutline(int x, int y, int w, int h, int thickness, GL_Color outline, GL_Color fill);
  void Draw();

 private:
  void Add(const ColoredVertex* v, int count);

  std::vector<ColoredVertex> vertices_;
};
