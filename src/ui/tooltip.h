#pragma once
// Tooltip boxes: a title over a wrapped text in a framed box.

#include <string>

#include "core/geometry.h"
#include "core/point.h"

// Draws a tooltip with its top-left corner at `at` and answers its rectangle. Alignment and
// outline are accepted for the full tooltip drawing; the plain box ignores them.
Rect2D DrawTooltip(Point at, const std::string& text, const std::string& title, int alignment = 0,
                   bool outline = false);
