#pragma once
// The soft drop shadow that tooltip boxes, panels and windows cast to their lower right.

#include "core/geometry.h"

// The shadow of a box occupying r, from the five pieces "ui/tooltipshadow_0.png" to "_4.png"
// (bottom-left corner, bottom edge, bottom-right corner, right edge, top-right corner), in
// white; the two edges are stretched along the box.
void DrawTooltipShadow(const Rect2D& r);
