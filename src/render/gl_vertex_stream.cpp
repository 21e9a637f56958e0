/*
 * Packs successive draws' vertices into one GL buffer tracked by gStream. A draw calls
 * GL_StreamVertices, sets its attribute pointers, draws, then calls GL_EndStreamedDraw.
 */
#include "render/gl_vertex_stream.h"

#include <GL/glew.h>
#include <SDL2/SDL_video.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kFirstCapacity = 256 * 1024;
// Every draw's vertices start on this boundary.
constexpr std::size_t kAlign = 16;

struct VertexStream {
  SDL_GLContext context = nullptr;  // the context the buffer belongs to
  GLuint buffer = 0;
  std::size_t capacity = 0;
  std::size_t used = 0;
};
VertexStream gStream;

}  // namespace

const void* GL_StreamVertices(const void* data, std::size_t bytes) {
  SDL_GLContext context = SDL_GL_GetCurrentContext();
  // Buffer names belong to a context, so a changed one starts with a new buffer, whose zero
  // capacity forces the allocation below.
  if (gStream.buffer == 0 || gStream.context != context) {
    gStream = VertexStream{};
    gStream.context = context;
    glGenBuffers(1, &gStream.buffer);
  }
  glBindBuffer(GL_ARRAY_BUFFER, gStream.buffer);
  // Rounds up to a multiple of 16: 100 used bytes give 112.
  std::size_t at = (gStream.used + kAlign - 1) / kAlign * kAlign;
  if (at + bytes > gStream.capacity) {
    std::size_t capacity = std::max(gStream.capacity, kFirstCapacity);
    while (capacity < bytes) capacity *= 2;
    // Draws already issued keep the old contents, so nothing waits for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    gStream.capacity = capacity;
    at = 0;
  }
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes), data);
  gStream.used = at + bytes;
  // With a buffer bound, GL reads the attribute pointer as a byte offset.
  return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(at));
}

void GL_EndStreamedDraw() { glBindBuffer(GL_ARRAY_BUFFER, 0); }

void GL_ResetVertexStream(bool release) {
  // The name means this buffer only in the context that made it.
  if (release && gStream.buffer != 0 && gStream.context == SDL_GL_GetCurrentContext())
    glDeleteBuffers(1, &gStream.buffer);
  gStream = VertexStream{};
}
