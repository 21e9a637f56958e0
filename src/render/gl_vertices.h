#pragma once
// The vertex layouts the primitives and the blits submit, and the seam through which tests see
// what a draw submits without a GL context.

// Position and colour (0-1 scale): 24 bytes.
struct ColoredVertex {
  float x;
  float y;
  float r;
  float g;
  float b;
  float a;
};

// Position, texture coordinate and colour (0-1 scale): 32 bytes.
struct TexturedVertex {
  float x;
  float y;
  float s;
  float t;
  float r;
  float g;
  float b;
  float a;
};

static_assert(sizeof(ColoredVertex) == 24 && sizeof(TexturedVertex) == 32);

// While a recorder is set, draws hand it their vertices instead of drawing.
class DrawRecorder {
 public:
  virtual ~DrawRecorder() = default;
  virtual void OnColoredVertices(unsigned mode, const ColoredVertex* vertices, int count) = 0;
  virtual void OnTexturedVertices(unsigned texture, bool linear, const TexturedVertex* vertices,
                                  int count) = 0;
};

void GL_SetDrawRecorder(DrawRecorder* recorder);
DrawRecorder* GL_GetDrawRecorder();
