#pragma once
// The off-screen frame buffer: frames are drawn into it at the render size and then drawn onto
// the window as one textured quad, scaled to the window.

#include "core/point.h"

struct FrameBuffer {
  Point size{0, 0};            // the render size when it was created
  unsigned frameBuffer = 0;    // GL frame buffer object
  unsigned colourTexture = 0;  // colour attachment 0
  unsigned depthStencilTexture = 0;
};

// A colour texture of the render size and a depth-stencil texture of the screen size in UI
// units (at least as large); the new frame buffer is left bound. No completeness test.
FrameBuffer* GL_CreateFrameBuffer();
// Null does nothing.
void GL_DeleteFrameBuffer(FrameBuffer* fb);
// Null binds the window's own frame buffer (GL_QueryDefaultFrameBuffer must have run).
void GL_BindFrameBuffer(FrameBuffer* fb);
// The colour texture as a w x h quad at the origin of the model-view space, turned upside
// down on the way (the buffer's rows run bottom-up, the layer's y points down).
void GL_DrawFrameBuffer(const FrameBuffer& fb, bool linear, float w, float h);
