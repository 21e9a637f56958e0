#pragma once
// Drawing of the shared geometry types.

#include "core/colors.h"
#include "core/geometry.h"

// Fills the rectangle with one colour (0-255 scale).
void DrawRect2D(const Rect2D& r, GL_Color c);
