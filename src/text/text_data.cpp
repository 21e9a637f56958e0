// Drawing and measuring a TextData, which the resource control keeps below the text engine.
#include "text/text_data.h"

#include "text/print.h"
#include "text/text_tables.h"

namespace {

// The test is on the sign alone, so 0 counts as a real font id: with a record size of 12, an
// override of -1 gives 12 and an override of 0 gives 0.
int FontOf(const TextData& data, int fontOverride) {
  return fontOverride < 0 ? data.size : fontOverride;
}

}  // namespace

// The key is resolved by a script call, so this needs a live script state; a record without a key
// returns before that call.
std::string TextDataText(const TextData& data) {
  if (data.text.empty()) return std::string();
  return GetText(data.text, "", "", "");
}

Point DrawTextData(const TextData& data, const std::string& str, int fontOverride,
                   GL_Color colour) {
  return DrawTextDataAt(data, str, data.pos, fontOverride, colour);
}

Point DrawTextDataAt(const TextData& data, const std::string& str, Point at, int fontOverride,
                     GL_Color colour) {
  // A given str is printed as it stands, with no lookup. An empty one costs a script call on each
  // draw, since the result is not kept.
  const std::string shown = str.empty() ? TextDataText(data) : str;
  const int font = FontOf(data, fontOverride);
  switch (data.align) {
    case ALIGN_RIGHT:
      // The record's width is not passed here, while the other three alignments hand it over as
      // the wrap width.
      return Point(PrintStringRight(font, shown, at.x, at.y, colour));
    case ALIGN_CENTER:
      return Point(PrintStringWrappedCentered(font, at, data.width, shown, colour));
    case ALIGN_LEFT:
      return Point(PrintStringWrapped(font, data.width, shown, at.x, at.y, colour));
    case ALIGN_CENTER_ALL:
      return Point(PrintStringWrappedCenteredXY(font, at, data.width, shown, colour));
    default:
      return Point(0, 0);
  }
}

Point DrawTextDataDefault(const TextData& data, const std::string& str, Point at,
                          int fontOverride) {
  return DrawTextDataAt(data, str, at, fontOverride, COLOR_WHITE);
}

// Same choice of text, font and alignment as DrawTextDataAt, but with print overloads that take no
// colour.
Point DrawTextDataPlain(const TextData& data, const std::string& str, Point at,
                        const std::vector<GL_Color>& list, int fontOverride) {
  const std::string shown = str.empty() ? TextDataText(data) : str;
  const int font = FontOf(data, fontOverride);
  switch (data.align) {
    case ALIGN_RIGHT:
      return Point(PrintStringRight(font, shown, list, at.x, at.y));
    case ALIGN_CENTER:
      return Point(PrintStringWrappedCentered(font, at, data.width, shown));
    case ALIGN_LEFT:
      return Point(PrintStringWrapped(font, data.width, shown, at.x, at.y));
    case ALIGN_CENTER_ALL:
      return Point(PrintStringWrappedCenteredXY(font, at, data.width, shown, list));
    default:
      return Point(0, 0);
  }
}

// Falls back on text and font just as drawing does, so the same str and override measure the text
// that is drawn.
Point TextDataSize(const TextData& data, const std::string& str, int fontOverride) {
  const std::string shown = str.empty() ? TextDataText(data) : str;
  return Point(GetTextSize(FontOf(data, fontOverride), data.width, shown));
}
