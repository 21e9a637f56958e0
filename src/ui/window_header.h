#pragma once
// The title tab over a window or panel: a framed bar across the top of the window and, on its
// left (right in right-to-left languages), a tab with an angled end carrying the title. Style 1
// is the small gold header, style 2 a gold header of the large size, any other style the large
// blue one.

#include <string>

#include "core/geometry.h"
#include "core/point.h"

// 12 for style 1, else 18.
int GetHeaderFontSize(int style);

// Draws the header over the top edge of `rect` (its bar starts 20 pixels above it in style 1,
// 38 otherwise); a title too wide for `rect` steps down a font size. The two extra widths widen
// the tab; the second also moves the title right. Answers the size of the tab drawn.
Point DrawWindowHeader(const Rect2D& rect, const std::string& title, const std::string& subtitle,
                       int style, int extraWidth1 = 0, int extraWidth2 = 0);

// A text tab at `position` (its top-left corner): a box filled in the frame colour, 20 pixels
// wider than the text, with the text 10 pixels in. `flipped` is not used yet.
// Stand-in: the upgrade screen builds the tab with its slanted end; until then a plain box.
void DrawTabLabel(const std::string& text, Point position, bool flipped, int font);
