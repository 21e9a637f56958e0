#pragma once
// Tooltip boxes: an optional title over a wrapped text in a dark framed box, drawn at a point,
// beside a rectangle or left of a point, with the texts given directly or as a text key K
// ("TipTitle_" + K and "TipText_" + K). Every drawing returns the box it drew and leaves white
// pushed on the colour stack (the stack is emptied at each screen clear): callers print after it
// in white.

#include <string>

#include "core/colors.h"
#include "core/geometry.h"
#include "core/point.h"

// The metrics follow the size step s of the style "TooltipText" (its size minus 12): wrap
// width 280 + 30 s, padding 2 s + 12 on each side.
int GetTooltipTitleFont();
int GetTooltipTextFont();
int GetTooltipWrapWidth();
// (p, p).
Point GetTooltipPadding();

// (offset x, offset y, box width, box height) of a tooltip whose top-left corner would be at
// (0, 0) before the offset. Alignment 1 centres it horizontally, 2 vertically on a line
// `extra` high; any other value keeps the corner.
Rect2D MeasureTooltip(const std::string& text, const std::string& title, int alignment = 0,
                      int extra = 0);

// The box at the point plus the measured offset, kept 10 pixels inside the screen's sides.
// The outline is 3 pixels thick with a title, 2 without.
Rect2D DrawTooltip(Point at, const std::string& text, const std::string& title, int alignment = 0,
                   GL_Color outline = COLOR_WHITE);
Rect2D DrawTooltipForKeyAt(Point at, const std::string& key);

// 10 pixels right of the rectangle, or left of it when it would come within 20 pixels of the
// right edge or when forced; the top stays 20 pixels inside the screen.
Rect2D DrawTooltipBeside(const Rect2D& rect, const std::string& text, const std::string& title,
                         bool forceLeft = false);
Rect2D DrawTooltipForKey(const Rect2D& rect, const std::string& key, bool forceLeft = false);

// The box's right edge at the point.
Rect2D DrawTooltipLeftOf(Point at, const std::string& text, const std::string& title);
Rect2D DrawTooltipForKeyLeftOf(Point at, const std::string& key);
// The texts of the two keys themselves.
Rect2D DrawLocalizedTooltipLeftOf(Point at, const std::string& textKey,
                                  const std::string& titleKey);
