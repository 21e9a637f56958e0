#pragma once
// Where an alert box lies, for owners that lay several out together (the board's tile alerts).

#include <string>
#include <vector>

#include "core/geometry.h"

// The rectangle that the box of DrawAlertBox (scale 1) covers from its anchor: frame and text.
Rect2D GetAlertBoxRect(const std::string& text, int style, bool largeFont, bool flip);
// Moves the boxes apart where they overlap: from the lowest box up, a box that meets one below
// it moves up until it clears it. Only the boxes' y changes; their order stays.
void SpreadAlertBoxes(std::vector<Rect2D>& boxes);
// The same, the boxes also rising clear of the rectangles `clearOf` (the units standing on the
// board), except for the one at index `own[i]` of box i (its own unit, under it; -1 for none).
void SpreadAlertBoxes(std::vector<Rect2D>& boxes, const std::vector<Rect2D>& clearOf,
                      const std::vector<int>& own);
// Moves each box that meets one of the rectangles (the panels over the board) down until it
// clears them all; empty rectangles count for nothing. Only the boxes' y changes.
void KeepAlertBoxesOut(std::vector<Rect2D>& boxes, const std::vector<Rect2D>& keepOut);
