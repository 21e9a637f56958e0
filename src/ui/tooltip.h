#pragma once
// Tooltip boxes: a title over a wrapped text in a framed box.

#include <string>

#include "core/geometry.h"
#include "core/point.h"

// Draws a tooltip with its top-left corner at `at` and answers its rectangle.
// Stand-in: a plain framed box (tooltip_standin.cpp) until the themed tooltip drawing of issue 47
// (pointer and tooltips); it ignores the alignment and the outline.
Rect2D DrawTooltip(Point at, const std::string& text, const std::string& title, int alignment = 0,
                   bool outline = false);
