#pragma once
// A text as the screen layouts describe it (Lua class "Text"): a text key, where it goes, the
// font id, the alignment and the wrap width. Defined here because the resource control, below
// the text engine, keeps the records that the scripts give by name.

#include <climits>
#include <string>
#include <utility>

#include "core/point.h"

// Values of TextData::align.
constexpr int ALIGN_RIGHT = 0;       // right-aligned at pos
constexpr int ALIGN_CENTER = 1;      // wrapped at width, centred on pos.x
constexpr int ALIGN_LEFT = 2;        // wrapped at width, left-aligned
constexpr int ALIGN_CENTER_ALL = 3;  // wrapped, centred on pos.x and on pos.y

struct TextData {
  std::string text;
  Point pos{0, 0};
  int size = 5;
  int align = ALIGN_LEFT;
  int width = INT_MAX;

  TextData() = default;
  TextData(std::string key, Point p, int font) : text(std::move(key)), pos(p), size(font) {}
  TextData(std::string key, Point p, int font, int alignment)
      : text(std::move(key)), pos(p), size(font), align(alignment) {}
  // Drawing and measuring belong to the text engine: text/text_data.h.
};
