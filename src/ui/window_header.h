#pragma once
// The title bar drawn over a window or box.

#include <string>

#include "core/geometry.h"
#include "core/point.h"

// A header over the top edge of `rect` with the title (and subtitle); answers the header's
// top-left corner. The style and the two extra widths are for the themed header; the plain bar
// ignores them.
Point DrawWindowHeader(const Rect2D& rect, const std::string& title, const std::string& subtitle,
                       int style, int extraWidth1 = 0, int extraWidth2 = 0);
