#pragma once
// Boxes of measured text in the tooltip style: the size of a one-text box, and a two-text box
// (a speaker's name and line, say) with an optional label tab above it.

#include <string>

#include "core/colors.h"
#include "core/geometry.h"
#include "core/point.h"

// (at.x, at.y, text width + 37, text height + 35), the text measured under the language id
// (0: the game's language).
Rect2D GetTooltipBoxRect(Point at, const std::string& text, int font, int wrap, int language);

// Two texts in one box at `at`, each measured and printed under its own language id and placed
// by its offset; the box is as large as the larger of the two needs. With a label key, the
// label's text sits on a tab above the box (right-aligned in right-to-left languages). With
// `debugBox` the second text's printed bounds are outlined. Returns the box; white is left
// pushed on the colour stack, as by the tooltips.
Rect2D DrawTooltipBox(Point at, const std::string& first, const std::string& second, int font,
                      int wrap, int thickness, GL_Color outline, int firstLanguage,
                      int secondLanguage, Point firstOffset, Point secondOffset, bool debugBox,
                      const std::string& labelKey);
