#pragma once
// The drop shadow drawn round tooltip-style boxes.

#include "core/geometry.h"

// Draws nothing yet: the shadow pieces arrive with the widget toolkit's tooltips.
void DrawTooltipShadow(const Rect2D& r);
