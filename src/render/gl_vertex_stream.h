#pragma once
// The buffer the draws' vertices go through. Client arrays would have a software driver copy
// every draw's vertices into memory of its own; instead, each draw writes its vertices into one
// buffer object of the current context, after the previous draw's. When the buffer is full it
// starts over with fresh storage, twice as large when the draw would not fit at all.

#include <cstddef>

// Binds the buffer as the array buffer with `bytes` of `data` written into it, and returns where
// they start, to pass as the attribute pointer. A draw writes all its arrays in one call: the
// next call may start the buffer over.
const void* GL_StreamVertices(const void* data, std::size_t bytes);
// Unbinds the array buffer after a streamed draw: other draws hand client arrays.
void GL_EndStreamedDraw();
// Forgets the buffer, as a new context has none; `release` deletes it in the current context.
void GL_ResetVertexStream(bool release);
