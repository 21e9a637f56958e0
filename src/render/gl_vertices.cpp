/*
 * Keeps the current draw recorder as a borrowed pointer, initially null.
 */
#include "render/gl_vertices.h"

namespace {
DrawRecorder* gRecorder = nullptr;
}  // namespace

void GL_SetDrawRecorder(DrawRecorder* recorder) { gRecorder = recorder; }

DrawRecorder* GL_GetDrawRecorder() { return gRecorder; }
