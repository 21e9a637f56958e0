#pragma once
// A text as the screen layouts describe it (Lua class "Text"). The record lives with the
// resource control, which keeps the ones the scripts give by name; drawing and measuring it is
// the text engine's, here.
//
// A fontOverride below 0 means the record's `size`; an empty text means the localised `text`.
// Results are the printed or measured size, truncated.

#include <string>
#include <vector>

#include "core/colors.h"
#include "core/point.h"
#include "render/text_data.h"

// The localised text of the record's key; empty when it has none.
std::string TextDataText(const TextData& data);
// Printed at the record's `pos`.
Point DrawTextData(const TextData& data, const std::string& str, int fontOverride, GL_Color colour);
// Printed by `align`; an unknown alignment prints nothing and gives (0, 0).
Point DrawTextDataAt(const TextData& data, const std::string& str, Point at, int fontOverride,
                     GL_Color colour);
Point DrawTextDataDefault(const TextData& data, const std::string& str, Point at, int fontOverride);
// In the current colour; `list` is passed along to the prints, which ignore it.
Point DrawTextDataPlain(const TextData& data, const std::string& str, Point at,
                        const std::vector<GL_Color>& list, int fontOverride);
Point TextDataSize(const TextData& data, const std::string& str, int fontOverride);
