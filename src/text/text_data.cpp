// The drawing and measuring operations of TextData, which the resource control keeps below the
// text engine.
#include "text/text_data.h"

#include "text/print.h"
#include "text/text_tables.h"

namespace {

int FontOf(const TextData& data, int fontOverride) {
  return fontOverride < 0 ? data.size : fontOverride;
}

}  // namespace

std::string TextData::GetText() const {
  if (text.empty()) return std::string();
  return ::GetText(text, "", "", "");
}

Point TextData::Draw(const std::string& str, int fontOverride, GL_Color colour) const {
  return DrawAt(str, pos, fontOverride, colour);
}

Point TextData::DrawAt(const std::string& str, Point at, int fontOverride, GL_Color colour) const {
  const std::string shown = str.empty() ? GetText() : str;
  const int font = FontOf(*this, fontOverride);
  switch (align) {
    case ALIGN_RIGHT:
      return Point(PrintStringRight(font, shown, at.x, at.y, colour));
    case ALIGN_CENTER:
      return Point(PrintStringWrappedCentered(font, at, width, shown, colour));
    case ALIGN_LEFT:
      return Point(PrintStringWrapped(font, width, shown, at.x, at.y, colour));
    case ALIGN_CENTER_ALL:
      return Point(PrintStringWrappedCenteredXY(font, at, width, shown, colour));
    default:
      return Point(0, 0);
  }
}

Point TextData::DrawDefault(const std::string& str, Point at, int fontOverride) const {
  return DrawAt(str, at, fontOverride, COLOR_WHITE);
}

Point TextData::DrawPlain(const std::string& str, Point at, const std::vector<GL_Color>& list,
                          int fontOverride) const {
  const std::string shown = str.empty() ? GetText() : str;
  const int font = FontOf(*this, fontOverride);
  switch (align) {
    case ALIGN_RIGHT:
      return Point(PrintStringRight(font, shown, list, at.x, at.y));
    case ALIGN_CENTER:
      return Point(PrintStringWrappedCentered(font, at, width, shown));
    case ALIGN_LEFT:
      return Point(PrintStringWrapped(font, width, shown, at.x, at.y));
    case ALIGN_CENTER_ALL:
      return Point(PrintStringWrappedCenteredXY(font, at, width, shown, list));
    default:
      return Point(0, 0);
  }
}

Point TextData::GetSize(const std::string& str, int fontOverride) const {
  const std::string shown = str.empty() ? GetText() : str;
  return Point(GetTextSize(FontOf(*this, fontOverride), width, shown));
}
