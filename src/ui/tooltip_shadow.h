#pragma once
// The soft drop shadow that tooltip boxes, panels and windows cast to their lower right.

#include "core/geometry.h"

// The shadow of a box occupying r, from the five pieces "ui/tooltipshadow_0.png" to "_4.png"
// (bottom-left corner, bottom edge, bottom-right corner, right edge, top-right corner), in
// white; the two edges are stretched along the box.
void DrawTooltipShadow(const Rect2D& r);
// That shadow's right edge alone (pieces 3 and 4, down to the box's bottom): for a box standing
// on a wider one, which casts the shadow below and beside itself.
void DrawTooltipShadowRight(const Rect2D& r);
