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

// A section header: a tab as wide as the text plus 20 and as high as the text, filled at
// `position` (its top-left corner) and closed by a triangle on its right; in a right-to-left
// language it stands at the right end of the section, `width` wide, and points left. Gold when
// `highlight` is set in gamepad mode, else the frame blue; the text 10 pixels in and 2 down (at
// the top in Arabic), white outlined in the panel blue. Answers the tab's size (without the
// triangle).
Point DrawTabLabel(const std::string& text, Point position, int width, bool highlight, int font);
