#pragma once
// The drawing state stacks: the model-view matrix and its transforms, the draw colour, the
// tint that multiplies every drawn colour, the scissor rectangle, the stencil mode, the
// linear-filtering flag and the colour-map mode. Callers keep pushes and pops balanced; only
// the scissor stack is reset each frame.

#include <string>

#include "core/colors.h"
#include "core/point.h"
#include "render/matrix.h"

// Matrices. On the shader path the layer keeps them itself (16 saved model-views at most) and
// sends projection x model-view to the shaders; on the fixed-function path they are GL's.
void GL_SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar);
void GL_SetProjectionMatrix(const Matrix4& m);
void GL_SetModelViewMatrix(const Matrix4& m);
void GL_LoadIdentity();
void GL_PushMatrix();
void GL_PopMatrix();
void GL_Translate(float x, float y, float z);
void GL_Translate(Point p);
void GL_Scale(float x, float y, float z);
// Scales x and y by s and z by 0.
void GL_Scale(float s);
void GL_Rotate(float degrees, float x, float y, float z);
// The shader path's matrices (the fixed-function path does not use them).
const MatrixStack& GL_GetMatrixStack();

// Draw colour (0-1 scale): applied at once; read by text printing.
void GL_PushColor(GL_Color c);
void GL_PopColor();
GL_Color GL_GetColor();
// Empties the colour stack without applying anything.
void GL_ClearColorStack();

// Tint (0-1 multipliers), read at the moment of drawing; (1, 1, 1, 1) when empty.
void GL_PushTint(GL_Color t);
void GL_SetTint(GL_Color t);
void GL_PopTint();
GL_Color GL_GetTint();
// Entries on the tint stack (balance checks).
int GL_GetTintDepth();

void GL_SetLinearFiltering(bool linear);
bool GL_GetLinearFiltering();

// Scissor rectangles in window pixels, origin bottom-left.
struct ClipRect {
  int x;
  int y;
  int w;
  int h;
  bool operator==(const ClipRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};
// The rectangle as the scissor takes it: unchanged, or with toWindow a top-left-origin
// rectangle in UI units turned into window pixels.
ClipRect GL_MakeClipRect(int x, int y, int w, int h, bool toWindow);
void GL_PushClipRect(int x, int y, int w, int h, bool toWindow);
void GL_ResetClipRect(int x, int y, int w, int h, bool toWindow);
void GL_PopClipRect();
// A zero width or height turns the scissor test off.
void GL_ApplyScissor(const ClipRect& rect);

// Stencil modes: 0 off, 1 write (ref where drawn alpha > 0, colours untouched), 2 test.
enum { STENCIL_OFF = 0, STENCIL_WRITE = 1, STENCIL_TEST = 2 };
struct StencilState {
  int mode;
  int ref;
  unsigned mask;
  unsigned func;
};
void GL_SetStencilMode(int mode, int ref, unsigned mask, unsigned func);
StencilState GL_GetStencilMode();
void GL_PushStencilMode();
int GL_PopStencilMode();

// The colour-map mode used when a colour is looked up in the colour maps; 0 when empty.
void GL_PushColorMode(int mode);
void GL_PushColorMode(const std::string& name);
void GL_PopColorMode();
int GL_GetColorMode();
