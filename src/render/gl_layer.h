#pragma once
// The drawing layer: frame set-up, blending, clearing, matrices, filled rectangles and the
// off-screen frame buffer that frames are scaled from. Fixed-function OpenGL (a compatibility
// context); the shader programs come later, so there are none to build, bind or delete yet.

// Four floats: r, g, b on the 0-255 scale and a on 0-1. The default is (1, 1, 1, 1).
struct GL_Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  GL_Color() = default;
  GL_Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
};

// An off-screen render target: colour texture and depth-stencil buffer.
struct FrameBuffer {
  unsigned fbo = 0;
  unsigned colour = 0;
  unsigned depthStencil = 0;
  int width = 0;
  int height = 0;
};

// Chooses the render path; true when it is ready.
bool GL_Init();
// The texture target of every texture: GL_TEXTURE_2D or GL_TEXTURE_RECTANGLE_ARB.
void GL_SetTextureTarget(unsigned target);
unsigned GL_GetTextureTarget();
// The display's paper-white level; no effect on this render path.
void GL_ApplyDisplaySettings(float level);

void GL_EnableAlphaBlend();
void GL_DisableBlend();

// Records the current frame buffer binding as the window's own frame buffer.
void GL_QueryDefaultFrameBuffer();
void GL_BeginFrame();
// Binds the frame buffer, or the window's own one for null. Does nothing without frame buffer
// object support.
void GL_BindFrameBuffer(FrameBuffer* fb);

void GL_SetViewport(int x, int y, int w, int h);
void GL_SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar);
// Clears colour (to black) and stencil.
void GL_ClearColorAndStencil();
// Clears colour only, before the frame buffer is drawn to the window.
void GL_ClearColor();
void GL_LoadIdentity();
void GL_Scale(float x, float y, float z);
// Removes any clip rectangle.
void GL_ResetClipRect(int x, int y, int w, int h, bool scaleWindow);

// Filled rectangle; r, g, b on the 0-255 scale, a on 0-1.
void GL_DrawRect(int x, int y, int w, int h, float r, float g, float b, float a);

// A frame buffer of w x h pixels with an RGBA8 colour texture and a depth24-stencil8 buffer;
// it is left bound. Null when frame buffer objects are not available.
FrameBuffer* GL_CreateFrameBuffer(int w, int h);
// Deletes the GL objects and the record; null does nothing.
void GL_DeleteFrameBuffer(FrameBuffer* fb);
// Draws the colour texture as a w x h quad at the origin of the current model-view space,
// turned upside down (the buffer's rows run bottom-up). Linear filtering when smooth.
void GL_DrawFrameBuffer(FrameBuffer* fb, bool smooth, int w, int h);

void GL_DeleteShaderPrograms();
void GL_UnbindShaderProgram();
