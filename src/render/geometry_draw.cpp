/*
 * Fills a rectangle through GL_DrawRect; COLOR_NONE keeps it one flat colour.
 */
#include "render/geometry_draw.h"

#include "render/gl_primitives.h"

void DrawRect2D(const Rect2D& r, GL_Color c) { GL_DrawRect(r, false, c, COLOR_NONE); }
