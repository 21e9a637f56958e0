/*
 * Keeps the drawing state that nested drawing code sets and puts back, in variables shared by the
 * whole program. GL_IsOpenGL2 decides where transforms go: to the matrices kept here, whose
 * product with the projection is then sent to the shaders, or to GL's own matrix stack. Colour,
 * scissor and stencil changes reach GL at once, and their pops apply what they restore. Tint,
 * filtering and colour mode are only stored, for drawing code to read through the getters.
 */
#include "render/gl_stacks.h"

#include <GL/glew.h>

#include <vector>

#include "app/screen_metrics.h"
#include "render/gl_layer.h"
#include "render/resource_control.h"

namespace {

MatrixStack gMatrices;
std::vector<GL_Color> gColorStack;
std::vector<GL_Color> gTintStack;
std::vector<ClipRect> gClipStack;
// The mode in force now, kept apart from the stack: a push copies it to gStencilStack and a pop
// sets it again.
StencilState gStencil{0, 0, 0, 0};
std::vector<StencilState> gStencilStack;
bool gLinearFiltering = false;
std::vector<int> gColorModeStack;

// The shaders get one combined matrix, so a change to either the projection or the model-view must
// be followed by this call, or later draws keep using the old product.
void SendViewProjection() {
  GL_SetShaderConst(SHADER_CONST_VIEW_PROJ_MATRIX, gMatrices.ViewProjection());
}

void ApplyColor(const GL_Color& c) {
  if (GL_IsOpenGL2())
    GL_SetShaderConst(SHADER_CONST_MATERIAL_COLOR, c);
  else
    glColor4f(c.r, c.g, c.b, c.a);
}

}  // namespace

// ---- Matrices ----------------------------------------------------------------------------

void GL_SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar) {
  if (GL_IsOpenGL2()) {
    GL_SetProjectionMatrix(MatrixOrtho(left, right, bottom, top, zNear, zFar));
    return;
  }
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(left, right, bottom, top, zNear, zFar);
  // The fixed-function transforms act on whichever matrix is current, so the model-view has to be
  // selected again or they would alter the projection.
  glMatrixMode(GL_MODELVIEW);
}

void GL_SetProjectionMatrix(const Matrix4& m) {
  gMatrices.SetProjection(m);
  SendViewProjection();
}

void GL_SetModelViewMatrix(const Matrix4& m) {
  gMatrices.SetModelView(m);
  SendViewProjection();
}

void GL_LoadIdentity() {
  if (GL_IsOpenGL2())
    GL_SetModelViewMatrix(MATRIX_IDENTITY);
  else
    glLoadIdentity();
}

void GL_PushMatrix() {
  if (GL_IsOpenGL2())
    gMatrices.Push();
  else
    glPushMatrix();
}

void GL_PopMatrix() {
  if (!GL_IsOpenGL2()) {
    glPopMatrix();
    return;
  }
  if (gMatrices.Pop()) SendViewProjection();
}

void GL_Translate(float x, float y, float z) {
  if (!GL_IsOpenGL2()) {
    glTranslatef(x, y, z);
    return;
  }
  if (gMatrices.Translate(x, y, z)) SendViewProjection();
}

void GL_Translate(Point p) { GL_Translate(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f); }

void GL_Scale(float x, float y, float z) {
  if (!GL_IsOpenGL2()) {
    glScalef(x, y, z);
    return;
  }
  if (gMatrices.Scale(x, y, z)) SendViewProjection();
}

void GL_Scale(float s) { GL_Scale(s, s, 0.0f); }

void GL_Rotate(float degrees, float x, float y, float z) {
  if (!GL_IsOpenGL2()) {
    glRotatef(degrees, x, y, z);
    return;
  }
  if (gMatrices.Rotate(degrees, x, y, z)) SendViewProjection();
}

const MatrixStack& GL_GetMatrixStack() { return gMatrices; }

// ---- Colour, tint, filtering ----------------------------------------------------------------

void GL_PushColor(GL_Color c) {
  ApplyColor(c);
  gColorStack.push_back(c);
}

void GL_PopColor() {
  if (!gColorStack.empty()) gColorStack.pop_back();
  // Sends the colour underneath again, or opaque white once the stack is empty.
  ApplyColor(GL_GetColor());
}

GL_Color GL_GetColor() {
  return gColorStack.empty() ? GL_Color(1.0f, 1.0f, 1.0f, 1.0f) : gColorStack.back();
}

void GL_ClearColorStack() { gColorStack.clear(); }

void GL_PushTint(GL_Color t) { gTintStack.push_back(t); }

void GL_SetTint(GL_Color t) {
  // With nothing pushed this has no effect, and GL_GetTint goes on returning white.
  if (!gTintStack.empty()) gTintStack.back() = t;
}

void GL_PopTint() {
  if (!gTintStack.empty()) gTintStack.pop_back();
}

int GL_GetTintDepth() { return static_cast<int>(gTintStack.size()); }

GL_Color GL_GetTint() {
  return gTintStack.empty() ? GL_Color(1.0f, 1.0f, 1.0f, 1.0f) : gTintStack.back();
}

void GL_SetLinearFiltering(bool linear) { gLinearFiltering = linear; }

bool GL_GetLinearFiltering() { return gLinearFiltering; }

// ---- Scissor ---------------------------------------------------------------------------------

ClipRect GL_MakeClipRect(int x, int y, int w, int h, bool toWindow) {
  if (!toWindow) return ClipRect{x, y, w, h};
  const float s = GetUIScale();
  const int H = ScreenSizeY();
  // Scissor y counts up from the window's bottom, so the rectangle's lower edge, y + h, is
  // measured from there. With scale 2 and height 600, (10, 20, 100, 50) becomes (20, 1060, 200,
  // 100), as 2 * (600 - 20 - 50) = 1060. The casts drop fractions.
  return ClipRect{static_cast<int>(s * static_cast<float>(x)),
                  static_cast<int>(s * static_cast<float>(H - y - h)),
                  static_cast<int>(s * static_cast<float>(w)),
                  static_cast<int>(s * static_cast<float>(h))};
}

void GL_PushClipRect(int x, int y, int w, int h, bool toWindow) {
  // Converted before it is stored, so a pop can apply the entry below as it is. The new rectangle
  // replaces the previous one and is not intersected with it.
  gClipStack.push_back(GL_MakeClipRect(x, y, w, h, toWindow));
  GL_ApplyScissor(gClipStack.back());
}

void GL_ResetClipRect(int x, int y, int w, int h, bool toWindow) {
  gClipStack.clear();
  GL_PushClipRect(x, y, w, h, toWindow);
}

void GL_PopClipRect() {
  if (!gClipStack.empty()) gClipStack.pop_back();
  // An empty stack gives a zero rectangle, which turns clipping off.
  GL_ApplyScissor(gClipStack.empty() ? ClipRect{0, 0, 0, 0} : gClipStack.back());
}

void GL_ApplyScissor(const ClipRect& rect) {
  if (rect.w == 0 || rect.h == 0) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(rect.x, rect.y, rect.w, rect.h);
}

// ---- Stencil ---------------------------------------------------------------------------------

void GL_SetStencilMode(int mode, int ref, unsigned mask, unsigned func) {
  // Recorded before the switch, so a mode outside the three cases is reported by GL_GetStencilMode
  // too, though it changes no GL state.
  gStencil = StencilState{mode, ref, mask, func};
  switch (mode) {
    case STENCIL_OFF:
      glDisable(GL_STENCIL_TEST);
      // Write mode masks the colours out, so they must be let through again here or later draws
      // would stay invisible.
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      if (GL_IsOpenGL2())
        GL_DisableShaderFlags(SHADER_FLAG_ALPHA_TEST);
      else
        glDisable(GL_ALPHA_TEST);
      break;
    case STENCIL_WRITE:
      glEnable(GL_STENCIL_TEST);
      glStencilFunc(func, ref, mask);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      // Only fragments that would show write the stencil.
      if (GL_IsOpenGL2()) {
        GL_EnableShaderFlags(SHADER_FLAG_ALPHA_TEST);
        GL_SetShaderConst(SHADER_CONST_ALPHA_TEST_PARAMS, Vector4{0.0f, 0.0f, 0.0f, 0.0f});
      } else {
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.0f);
      }
      break;
    case STENCIL_TEST:
      glEnable(GL_STENCIL_TEST);
      glStencilFunc(func, ref, mask);
      // Testing leaves the stencil contents alone, so several draws can be cut by the same written
      // shape.
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      if (GL_IsOpenGL2())
        GL_EnableShaderFlags(SHADER_FLAG_ALPHA_TEST);
      else
        glEnable(GL_ALPHA_TEST);
      break;
    default:
      break;
  }
}

StencilState GL_GetStencilMode() { return gStencil; }

void GL_PushStencilMode() { gStencilStack.push_back(gStencil); }

int GL_PopStencilMode() {
  if (gStencilStack.empty()) return 0;
  StencilState top = gStencilStack.back();
  gStencilStack.pop_back();
  // Goes through GL_SetStencilMode so that GL follows, not just gStencil. The result is 0 whether
  // or not there was an entry to pop.
  GL_SetStencilMode(top.mode, top.ref, top.mask, top.func);
  return 0;
}

// ---- Colour mode -----------------------------------------------------------------------------

void GL_PushColorMode(int mode) { gColorModeStack.push_back(mode); }

void GL_PushColorMode(const std::string& name) {
  // The name is looked up once, at the push; the stack holds only ids.
  gColorModeStack.push_back(gResourceControl.GetColorModeId(name));
}

void GL_PopColorMode() {
  if (!gColorModeStack.empty()) gColorModeStack.pop_back();
}

int GL_GetColorMode() { return gColorModeStack.empty() ? 0 : gColorModeStack.back(); }
