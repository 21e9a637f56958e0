/*
 * Manages an off-screen render target made of a colour texture and a depth-stencil texture, which
 * is drawn into and later shown as a quad. A caller creates the buffer, binds it, renders, binds
 * null to return to the default target and then draws the buffer's picture. Creation and drawing
 * both ask GL_GetTextureTarget, which has to give the same target each time.
 */
#include "render/frame_buffer.h"

#include <GL/glew.h>

#include <algorithm>

#include "app/screen_metrics.h"
#include "render/gl_layer.h"
#include "render/gl_stacks.h"

// Leaves the new buffer bound, so the caller has to bind the target it wants next. The caller owns
// the result and gives it back through GL_DeleteFrameBuffer.
FrameBuffer* GL_CreateFrameBuffer() {
  const GLenum target = GL_GetTextureTarget();
  auto* fb = new FrameBuffer();
  glGenFramebuffers(1, &fb->frameBuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, fb->frameBuffer);

  GLuint textures[2] = {0, 0};
  glGenTextures(2, textures);
  fb->colourTexture = textures[0];
  fb->depthStencilTexture = textures[1];

  glBindTexture(target, fb->colourTexture);
  glTexImage2D(target, 0, GL_RGB, GetRenderWidth(), GetRenderHeight(), 0, GL_RGB, GL_UNSIGNED_BYTE,
               nullptr);
  // There is a single mipmap level, so a filter that uses mipmaps, the default for GL_TEXTURE_2D,
  // would make the texture incomplete.
  glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, fb->colourTexture, 0);

  // The screen in UI units, at least the render size: ScreenSizeX truncates twice and can come
  // out one short, and a smaller attachment would leave the last column never drawn.
  const int stencilW = std::max(ScreenSizeX(), GetRenderWidth());
  const int stencilH = std::max(ScreenSizeY(), GetRenderHeight());
  glBindTexture(target, fb->depthStencilTexture);
  glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexImage2D(target, 0, GL_DEPTH24_STENCIL8, stencilW, stencilH, 0, GL_DEPTH_STENCIL,
               GL_UNSIGNED_INT_24_8, nullptr);
  // One texture with 24 bits of depth and 8 of stencil serves both attachments.
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, target, fb->depthStencilTexture,
                         0);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, target,
                         fb->depthStencilTexture, 0);

  fb->size = GetRenderSize();
  return fb;
}

void GL_DeleteFrameBuffer(FrameBuffer* fb) {
  if (!fb) return;
  // Deleting the bound buffer makes GL fall back to buffer 0, which need not be
  // GL_GetDefaultFrameBuffer, so bind the default first.
  glDeleteFramebuffers(1, &fb->frameBuffer);
  glDeleteTextures(1, &fb->colourTexture);
  glDeleteTextures(1, &fb->depthStencilTexture);
  delete fb;
}

void GL_BindFrameBuffer(FrameBuffer* fb) {
  glBindFramebuffer(GL_FRAMEBUFFER, fb ? fb->frameBuffer : GL_GetDefaultFrameBuffer());
}

void GL_DrawFrameBuffer(const FrameBuffer& fb, bool linear, float w, float h) {
  const GLenum target = GL_GetTextureTarget();
  glBindTexture(target, fb.colourTexture);
  if (linear) {
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  GL_PushMatrix();
  // The quad is built round its centre and moved by half its size, so its corner lies at the
  // caller's origin.
  GL_Translate(w / 2.0f, h / 2.0f, 0.0f);

  float S = 1.0f, T = 1.0f;
  // Rectangle textures count in texels, so the quad shows exactly the whole buffer when w and h
  // equal its size; GL_TEXTURE_2D stretches the whole picture to w by h.
  if (target != GL_TEXTURE_2D) {
    S = w;
    T = h;
  }
  const float hw = w / 2.0f;
  const float hh = h / 2.0f;
  // The top edge (y = -h/2) takes the buffer's last row.
  const float v[6][4] = {
      {-hw, -hh, 0.0f, T}, {hw, -hh, S, T},   {hw, hh, S, 0.0f},
      {-hw, -hh, 0.0f, T}, {hw, hh, S, 0.0f}, {-hw, hh, 0.0f, 0.0f},
  };
  const GLsizei stride = 4 * sizeof(float);

  if (GL_IsOpenGL2()) {
    GL_SetShaderConst(SHADER_CONST_MATERIAL_COLOR, GL_Color(1.0f, 1.0f, 1.0f, 1.0f));
    GL_BindShaderProgram(SHADER_TEXTURE);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(2);
    // The arrays are read from v on the stack at glDrawArrays. This needs no buffer bound to
    // GL_ARRAY_BUFFER, where the pointers would count as offsets.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, &v[0][0]);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, &v[0][2]);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDisableVertexAttribArray(2);
    glDisableVertexAttribArray(0);
  } else {
    // As the shader path's white materialColor: the picture is not tinted by whatever colour
    // the last draw left current.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(target);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, stride, &v[0][0]);
    glTexCoordPointer(2, GL_FLOAT, stride, &v[0][2]);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(target);
  }

  // The filter belongs to the texture and outlasts this draw, so the nearest filter set at
  // creation is put back.
  if (linear) {
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  GL_PopMatrix();
}
