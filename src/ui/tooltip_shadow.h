#pragma once
// The drop shadow drawn round tooltip-style boxes.

#include "core/geometry.h"

// Stand-in: draws nothing until the shadow pieces of the toolkit's tooltips (issue 47, pointer
// and tooltips) exist.
void DrawTooltipShadow(const Rect2D& r);
