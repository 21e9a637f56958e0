#pragma once
// The title bar drawn over a window or box.

#include <string>

#include "core/geometry.h"
#include "core/point.h"

// A header over the top edge of `rect` with the title (and subtitle); answers the header's
// top-left corner.
// Stand-in: a plain bar (window_header_standin.cpp) until the themed header of issue 48 (boxes,
// frames and headers); it ignores the style and the two extra widths.
Point DrawWindowHeader(const Rect2D& rect, const std::string& title, const std::string& subtitle,
                       int style, int extraWidth1 = 0, int extraWidth2 = 0);
