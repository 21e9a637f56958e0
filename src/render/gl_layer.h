#pragma once
// The drawing layer: the render path chosen at start-up, the shader program table and its
// cached constants, and the small per-frame operations. The stacks, primitives, blits, pixel
// maps and the off-screen frame buffer live beside it (gl_stacks.h, gl_primitives.h,
// gl_blit.h, pixel_map.h, frame_buffer.h). Main thread only.
//
// Two paths draw the same pictures: OpenGL 2.0 with the shader programs, or fixed-function
// OpenGL 1.x when the driver lacks 2.0 or the setting "force_opengl_1" is on.

#include "core/colors.h"
#include "render/matrix.h"
#include "render/shader.h"

// The shader program table.
enum eShaderProgram {
  SHADER_MATERIAL_COLOR = 0,  // position only, colour = materialColor
  SHADER_VCOLOR = 1,          // per-vertex colour: every primitive
  SHADER_TEXTURE = 2,         // texture x materialColor: the frame buffer, text
  SHADER_TEXTURE_ALPHA = 3,   // texture alpha x materialColor; nothing binds it
  SHADER_VCOLOR_TEXTURE = 4,  // texture x vertex colour: the image blits
};

// How much of the shader programs GL_Init builds at once: every program (tests and tools), or,
// for the start-up, only the plain variant of those the title's first frame draws with (its
// pictures, texts and shapes), the rest waiting for GL_BuildWaitingShaders or their first
// binding.
enum class ShaderStart { Everything, TitleFirst };
// Chooses the path and, on the shader path, builds the five programs: their variants without
// SHADER_FLAG_PALETTE now (those of `start`), those with it when first bound. False when any
// variant built now failed (the start-up then stops); always true on the fixed-function path.
// On either path the C library keeps freed heap memory for reuse rather than returning it at
// once (see gl_layer.cpp).
bool GL_Init(ShaderStart start = ShaderStart::Everything);
// Shader path: builds the variants without SHADER_FLAG_PALETTE that still wait (after the
// title's first frame). Nothing on the fixed-function path. A variant built after GL_Init (here
// or at its first binding) that fails is reported with the start's own lines, "Error loading
// shaders" once per start; the game goes on without it.
void GL_BuildWaitingShaders();
// Shader path: deletes the programs. At shutdown.
void GL_DeleteShaderPrograms();
bool GL_IsOpenGL2();
int GL_GetMaxTextureSize();

// The texture target every texture operation uses: GL_TEXTURE_2D (coordinates 0-1) or
// GL_TEXTURE_RECTANGLE_ARB (coordinates in texels). Chosen by the start-up.
void GL_SetTextureTarget(unsigned target);
unsigned GL_GetTextureTarget();

// Remembers the current frame buffer binding as the window's own.
void GL_QueryDefaultFrameBuffer();
unsigned GL_GetDefaultFrameBuffer();

// Shader programs and constants (shader path). Binding the current program again does
// nothing; binding another one, or changing the flags while one is bound, re-sends every
// cached constant, so a constant set under one program reaches the next.
void GL_BindShaderProgram(int shader);
void GL_BindShaderProgram(CShaderProgram* program);
void GL_UnbindShaderProgram();  // nothing on the fixed-function path
void GL_SetShaderFlags(unsigned flags);
void GL_EnableShaderFlags(unsigned bits);
void GL_DisableShaderFlags(unsigned bits);
// Always cached, even with no program bound; sent when the bound variant has the uniform.
void GL_SetShaderConst(eShaderConst eShaderConst, const GL_Color& colour);
void GL_SetShaderConst(eShaderConst eShaderConst, const Vector4& v);
void GL_SetShaderConst(eShaderConst eShaderConst, const Matrix4& m);
// By uniform name on the bound program; nothing is cached.
void GL_SetShaderConst(const char* name, const Matrix4& m);
void GL_SetShaderConst(const char* name, const GL_Color& colour);
void GL_SetShaderConst(const char* name, const Vector4& v);
void GL_ReloadUniforms();

// Frame operations.
bool GL_BeginFrame();
bool GL_SetViewport(int x, int y, int w, int h);
void GL_ClearColorAndStencil();
void GL_ClearStencil();
// Also empties the colour stack; before the frame buffer is drawn to the window.
void GL_ClearColor();
void GL_EnableAlphaBlend();
void GL_DisableBlend();
// Scaled by the UI scale.
void GL_SetLineWidth(float width);
// Antialiased round points when on; single square pixels when off.
void GL_SetPointSmooth(bool on);

// Display hooks: this platform has no extended-range output and no palette shader.
bool GL_IsPaletteSupported();
void GL_BeginPalette();
void GL_EndPalette();
bool GL_HasExtendedDisplay();
bool GL_IsHDROutputActive();
float GL_GetHDRSliderFraction();
void GL_ApplyDisplaySettings(float level);
