#include "render/gl_layer.h"

#include <GL/glew.h>

#include <cassert>
#include <cstdio>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "render/gl_stacks.h"
#include "render/gl_vertices.h"

namespace {

bool s_bOpenGL2 = false;
int gMaxTextureSize = 0;
unsigned gTextureTarget = GL_TEXTURE_2D;
unsigned gDefaultFrameBuffer = 0;

CShaderProgram* gPrograms[SHADER_COUNT] = {};
CShaderProgram* gCurrentProgram = nullptr;
unsigned gShaderFlags = 0;

// The variants of each program that GL_Init builds; the others wait for their first use.
constexpr unsigned kVariantsBuiltAtStart = SHADER_FLAG_ALPHA_TEST;
// The programs the title's first frame draws with: the picture blits, the texts and the shapes.
constexpr bool kTitleDrawsWith[SHADER_COUNT] = {
    false,  // SHADER_MATERIAL_COLOR
    true,   // SHADER_VCOLOR
    true,   // SHADER_TEXTURE
    false,  // SHADER_TEXTURE_ALPHA
    true,   // SHADER_VCOLOR_TEXTURE
};

// Only the member of the constant's own type is used.
struct ConstRecord {
  Matrix4 matrix = MATRIX_IDENTITY;
  GL_Color colour{0.0f, 0.0f, 0.0f, 1.0f};
  Vector4 vector{0.0f, 0.0f, 0.0f, 0.0f};
};
ConstRecord gConstCache[SHADER_CONST_COUNT];

struct ProgramSources {
  const char* vertex;
  const char* pixel;
};
const ProgramSources kProgramSources[SHADER_COUNT] = {
    {"material_color", "vcolor"},
    {"vcolor", "vcolor"},
    {"texture", "texture"},
    {"texture", "texture_alpha"},
    {"vcolor_texture", "vcolor_texture"},
};

void DeletePrograms() {
  if (gCurrentProgram) glUseProgram(0);
  gCurrentProgram = nullptr;
  for (CShaderProgram*& p : gPrograms) {
    delete p;
    p = nullptr;
  }
}

// The bound variant's location of a constant, or -1 with no program bound.
int CurrentLocation(int eShaderConst) {
  if (!gCurrentProgram) return -1;
  return gCurrentProgram->GetShaderConstLoc(gShaderFlags, eShaderConst);
}

int CurrentLocation(const char* name) {
  if (!gCurrentProgram) return -1;
  return glGetUniformLocation(gCurrentProgram->GetShaderProgram(gShaderFlags), name);
}

// A variant built after the start that failed: what the start would have stopped with, said
// once; the game goes on with the variants that did build.
bool gLaterFailureReported = false;
void ReportLaterShaderFailure() {
  if (gLaterFailureReported) return;
  gLaterFailureReported = true;
  puts("Error loading shaders");
  fflush(stdout);
}

void UseCurrentVariant() {
  const unsigned flags = gShaderFlags;
  assert(flags < SHADER_PROGRAM_COUNT);
  bool failed = false;
  glUseProgram(gCurrentProgram->UseVariant(flags, &failed));
  if (failed) ReportLaterShaderFailure();
  GL_ReloadUniforms();
}

// A software driver records each frame's commands and state in blocks it allocates while the
// frame is drawn and frees once it is rasterized. With the C library's default trimming the
// freed blocks go back to the system at the end of every frame, and the next frame touches
// fresh pages again: thousands of page faults inside the draw calls, in the frames that draw
// the most. The freed memory is kept for the next frame instead.
void KeepFreedHeapMemory() {
#if defined(__GLIBC__)
  constexpr int kKeptBytes = 64 << 20;
  mallopt(M_TRIM_THRESHOLD, kKeptBytes);
#endif
}

}  // namespace

bool GL_Init(ShaderStart start) {
  KeepFreedHeapMemory();
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  gMaxTextureSize = maxSize;

  // Programs of an earlier start go first, whichever path this start takes: left in the table,
  // a later start or clean-up would delete them after their context is gone.
  DeletePrograms();
  gLaterFailureReported = false;
  s_bOpenGL2 = GLEW_VERSION_2_0 && GetSetting("force_opengl_1", 0) == 0;
  puts(s_bOpenGL2 ? "Using Opengl 2.0 rendering path" : "Using Opengl 1.0 rendering path");
  if (!s_bOpenGL2) return true;

  bool all = true;
  for (int i = 0; i < SHADER_COUNT; ++i) {
    const std::string vertexPath = std::string("shadersOGL/") + kProgramSources[i].vertex + ".vs";
    const std::string pixelPath = std::string("shadersOGL/") + kProgramSources[i].pixel + ".ps";
    gPrograms[i] = new CShaderProgram();
    // A failed program stays in the table with whatever variants did build. The palette
    // variants are built when first bound: nothing draws with them on the way to the title.
    if (start == ShaderStart::Everything) {
      if (!gPrograms[i]->Load(vertexPath, pixelPath, kVariantsBuiltAtStart)) all = false;
    } else if (kTitleDrawsWith[i]) {
      if (!gPrograms[i]->Load(vertexPath, pixelPath, 0)) all = false;
    } else {
      gPrograms[i]->SetSources(vertexPath, pixelPath);
    }
  }
  return all;
}

void GL_BuildWaitingShaders() {
  bool all = true;
  for (CShaderProgram* program : gPrograms)
    if (program && !program->BuildWaiting(kVariantsBuiltAtStart)) all = false;
  if (!all) ReportLaterShaderFailure();
}

void GL_DeleteShaderPrograms() { DeletePrograms(); }

bool GL_IsOpenGL2() { return s_bOpenGL2; }

int GL_GetMaxTextureSize() { return gMaxTextureSize; }

void GL_SetTextureTarget(unsigned target) { gTextureTarget = target; }

unsigned GL_GetTextureTarget() { return gTextureTarget; }

void GL_QueryDefaultFrameBuffer() {
  GLint binding = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &binding);
  gDefaultFrameBuffer = static_cast<unsigned>(binding);
}

unsigned GL_GetDefaultFrameBuffer() { return gDefaultFrameBuffer; }

void GL_BindShaderProgram(int shader) {
  assert(shader < SHADER_COUNT);
  GL_BindShaderProgram(gPrograms[shader]);
}

void GL_BindShaderProgram(CShaderProgram* program) {
  assert(s_bOpenGL2);
  if (program == gCurrentProgram) return;
  gCurrentProgram = program;
  if (!program) {
    glUseProgram(0);
    return;
  }
  UseCurrentVariant();
}

void GL_UnbindShaderProgram() {
  if (s_bOpenGL2) GL_BindShaderProgram(nullptr);
}

void GL_SetShaderFlags(unsigned flags) {
  if (flags == gShaderFlags) return;
  gShaderFlags = flags;
  if (gCurrentProgram) UseCurrentVariant();
}

void GL_EnableShaderFlags(unsigned bits) { GL_SetShaderFlags(gShaderFlags | bits); }

void GL_DisableShaderFlags(unsigned bits) { GL_SetShaderFlags(gShaderFlags & ~bits); }

void GL_SetShaderConst(eShaderConst eShaderConst, const GL_Color& colour) {
  assert(s_bOpenGL2);
  assert(eShaderConst < SHADER_CONST_COUNT);
  assert(CShader::GetShaderConstType(eShaderConst) == SHADER_CONST_TYPE_COLOR);
  gConstCache[eShaderConst].colour = colour;
  const int loc = CurrentLocation(eShaderConst);
  if (loc >= 0) glUniform4f(loc, colour.r, colour.g, colour.b, colour.a);
}

void GL_SetShaderConst(eShaderConst eShaderConst, const Vector4& v) {
  assert(s_bOpenGL2);
  assert(eShaderConst < SHADER_CONST_COUNT);
  assert(CShader::GetShaderConstType(eShaderConst) == SHADER_CONST_TYPE_VEC4);
  gConstCache[eShaderConst].vector = v;
  const int loc = CurrentLocation(eShaderConst);
  if (loc >= 0) glUniform4f(loc, v.x, v.y, v.z, v.w);
}

void GL_SetShaderConst(eShaderConst eShaderConst, const Matrix4& m) {
  assert(s_bOpenGL2);
  assert(eShaderConst < SHADER_CONST_COUNT);
  assert(CShader::GetShaderConstType(eShaderConst) == SHADER_CONST_TYPE_MATRIX4);
  gConstCache[eShaderConst].matrix = m;
  const int loc = CurrentLocation(eShaderConst);
  if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, m.data());
}

void GL_SetShaderConst(const char* name, const Matrix4& m) {
  assert(s_bOpenGL2);
  const int loc = CurrentLocation(name);
  if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, m.data());
}

void GL_SetShaderConst(const char* name, const GL_Color& colour) {
  assert(s_bOpenGL2);
  const int loc = CurrentLocation(name);
  if (loc >= 0) glUniform4f(loc, colour.r, colour.g, colour.b, colour.a);
}

void GL_SetShaderConst(const char* name, const Vector4& v) {
  assert(s_bOpenGL2);
  const int loc = CurrentLocation(name);
  if (loc >= 0) glUniform4f(loc, v.x, v.y, v.z, v.w);
}

void GL_ReloadUniforms() {
  assert(s_bOpenGL2);
  if (!gCurrentProgram) return;
  for (int c = 0; c < SHADER_CONST_COUNT; ++c) {
    const int loc = CurrentLocation(c);
    if (loc < 0) continue;
    const ConstRecord& record = gConstCache[c];
    switch (CShader::GetShaderConstType(c)) {
      case SHADER_CONST_TYPE_MATRIX4:
        glUniformMatrix4fv(loc, 1, GL_FALSE, record.matrix.data());
        break;
      case SHADER_CONST_TYPE_COLOR:
        glUniform4fv(loc, 1, &record.colour.r);
        break;
      case SHADER_CONST_TYPE_VEC4:
        glUniform4fv(loc, 1, &record.vector.x);
        break;
      default:
        assert(0 && "Unknown shader constant type!!!");
        break;
    }
  }
}

bool GL_BeginFrame() {
  if (s_bOpenGL2)
    GL_SetShaderConst(SHADER_CONST_MATERIAL_COLOR, GL_Color(1.0f, 1.0f, 1.0f, 1.0f));
  else
    glMatrixMode(GL_MODELVIEW);
  return true;
}

bool GL_SetViewport(int x, int y, int w, int h) {
  glViewport(x, y, w, h);
  return true;
}

void GL_ClearColorAndStencil() { glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); }

void GL_ClearStencil() { glClear(GL_STENCIL_BUFFER_BIT); }

void GL_ClearColor() {
  GL_ClearColorStack();
  glClear(GL_COLOR_BUFFER_BIT);
}

void GL_EnableAlphaBlend() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void GL_DisableBlend() { glDisable(GL_BLEND); }

// Under a draw recorder there is no GL context to set state in.
void GL_SetLineWidth(float width) {
  if (!GL_GetDrawRecorder()) glLineWidth(width * GetUIScale());
}

void GL_SetPointSmooth(bool on) {
  if (GL_GetDrawRecorder()) return;
  if (on)
    glEnable(GL_POINT_SMOOTH);
  else
    glDisable(GL_POINT_SMOOTH);
}

bool GL_IsPaletteSupported() { return false; }
void GL_BeginPalette() {}
void GL_EndPalette() {}
bool GL_HasExtendedDisplay() { return false; }
bool GL_IsHDROutputActive() { return false; }
float GL_GetHDRSliderFraction() { return 0.5f; }
void GL_ApplyDisplaySettings(float /*level*/) {}
