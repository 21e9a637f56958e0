#include "render/gl_layer.h"

#include <GL/glew.h>

namespace {
unsigned gTextureTarget = GL_TEXTURE_2D;
GLint gDefaultFrameBuffer = 0;

// GLEW leaves the entry points null when the driver has no frame buffer objects.
bool HaveFrameBuffers() {
  return glGenFramebuffers && glBindFramebuffer && glFramebufferTexture2D && glGenRenderbuffers &&
         glBindRenderbuffer && glRenderbufferStorage && glFramebufferRenderbuffer &&
         glDeleteFramebuffers && glDeleteRenderbuffers;
}
}  // namespace

bool GL_Init() { return true; }

void GL_SetTextureTarget(unsigned target) { gTextureTarget = target; }

unsigned GL_GetTextureTarget() { return gTextureTarget; }

void GL_ApplyDisplaySettings(float /*level*/) {}

void GL_EnableAlphaBlend() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void GL_DisableBlend() { glDisable(GL_BLEND); }

void GL_QueryDefaultFrameBuffer() { glGetIntegerv(GL_FRAMEBUFFER_BINDING, &gDefaultFrameBuffer); }

void GL_BeginFrame() { glMatrixMode(GL_MODELVIEW); }

void GL_BindFrameBuffer(FrameBuffer* fb) {
  if (!glBindFramebuffer) return;
  glBindFramebuffer(GL_FRAMEBUFFER, fb ? fb->fbo : static_cast<GLuint>(gDefaultFrameBuffer));
}

void GL_SetViewport(int x, int y, int w, int h) { glViewport(x, y, w, h); }

void GL_SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(left, right, bottom, top, zNear, zFar);
  glMatrixMode(GL_MODELVIEW);
}

void GL_ClearColorAndStencil() {
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GL_ClearColor() {
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

void GL_LoadIdentity() { glLoadIdentity(); }

void GL_Scale(float x, float y, float z) { glScalef(x, y, z); }

void GL_ResetClipRect(int /*x*/, int /*y*/, int /*w*/, int /*h*/, bool /*scaleWindow*/) {
  glDisable(GL_SCISSOR_TEST);
}

void GL_DrawRect(int x, int y, int w, int h, float r, float g, float b, float a) {
  const float x0 = static_cast<float>(x);
  const float y0 = static_cast<float>(y);
  const float x1 = x0 + static_cast<float>(w);
  const float y1 = y0 + static_cast<float>(h);
  glColor4f(r / 255.0f, g / 255.0f, b / 255.0f, a);
  glBegin(GL_QUADS);
  glVertex2f(x0, y0);
  glVertex2f(x1, y0);
  glVertex2f(x1, y1);
  glVertex2f(x0, y1);
  glEnd();
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

FrameBuffer* GL_CreateFrameBuffer(int w, int h) {
  if (!HaveFrameBuffers() || w <= 0 || h <= 0) return nullptr;
  auto* fb = new FrameBuffer();
  fb->width = w;
  fb->height = h;

  glGenFramebuffers(1, &fb->fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fb->fbo);

  glGenTextures(1, &fb->colour);
  glBindTexture(gTextureTarget, fb->colour);
  glTexImage2D(gTextureTarget, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(gTextureTarget, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(gTextureTarget, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(gTextureTarget, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(gTextureTarget, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, gTextureTarget, fb->colour, 0);
  glBindTexture(gTextureTarget, 0);

  glGenRenderbuffers(1, &fb->depthStencil);
  glBindRenderbuffer(GL_RENDERBUFFER, fb->depthStencil);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, fb->depthStencil);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  return fb;
}

void GL_DeleteFrameBuffer(FrameBuffer* fb) {
  if (!fb) return;
  if (HaveFrameBuffers()) {
    glDeleteFramebuffers(1, &fb->fbo);
    glDeleteRenderbuffers(1, &fb->depthStencil);
  }
  glDeleteTextures(1, &fb->colour);
  delete fb;
}

void GL_DrawFrameBuffer(FrameBuffer* fb, bool smooth, int w, int h) {
  if (!fb) return;
  const bool rectangle = gTextureTarget == GL_TEXTURE_RECTANGLE_ARB;
  const float s = rectangle ? static_cast<float>(fb->width) : 1.0f;
  const float t = rectangle ? static_cast<float>(fb->height) : 1.0f;
  const float fw = static_cast<float>(w);
  const float fh = static_cast<float>(h);

  glEnable(gTextureTarget);
  glBindTexture(gTextureTarget, fb->colour);
  if (smooth) {
    glTexParameteri(gTextureTarget, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(gTextureTarget, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  // The buffer's rows run bottom-up while y points down: the top edge takes the top row.
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, t);
  glVertex2f(0.0f, 0.0f);
  glTexCoord2f(s, t);
  glVertex2f(fw, 0.0f);
  glTexCoord2f(s, 0.0f);
  glVertex2f(fw, fh);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(0.0f, fh);
  glEnd();
  if (smooth) {
    glTexParameteri(gTextureTarget, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(gTextureTarget, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  glBindTexture(gTextureTarget, 0);
  glDisable(gTextureTarget);
}

void GL_DeleteShaderPrograms() {}

void GL_UnbindShaderProgram() {
  if (glUseProgram) glUseProgram(0);
}
