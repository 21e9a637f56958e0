#pragma once
// Text layout: a UTF-8 text, a font and a wrap width become lines (each with its UTF-32 text,
// glyph indices, width and centring offset) and the size of the block. Printing and measuring
// both go through LayoutText, so text is measured exactly as it is drawn. Results are kept in
// a 1024-entry least-recently-used cache, since the same texts are printed every frame.
//
// Three families of break rules: space-separated languages break after a space; Chinese,
// Japanese and Korean between any two characters unless the forbidden-start and forbidden-end
// sets say no; Thai only at the word boundaries its dictionary breaker marks with U+FFFF.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/point.h"
#include "text/ft_font.h"

struct LayoutLine {
  float xOffset = 0.0f;  // half the width including a trailing space: subtracted to centre
  float width = 0.0f;    // without a trailing space (the last line: with it): to right-align
  std::u32string line_to_print;             // display order
  std::u32string line_characters_to_print;  // glyph indices, same length
};

struct FormattedText {
  FTFont* pFont = nullptr;
  std::u32string text;  // after Thai markers and Arabic shaping
  std::vector<LayoutLine> lines;
  PointF size{0.0f, 0.0f};
};

struct TextLayoutKey {
  std::string text;
  FTFont* font = nullptr;
  int fontId = 0;
  int maxWidth = 0;
  float spacing = 1.0f;
  bool noBreakInBrackets = false;
  size_t hash = 0;  // of the six fields, computed once when filled

  TextLayoutKey() = default;
  TextLayoutKey(const std::string& t, FTFont* f, int id, int width, float s, bool noBreak);
  bool operator==(const TextLayoutKey& o) const;
};
inline size_t hash_value(const TextLayoutKey& key) { return key.hash; }

// The layout from the cache, or made and cached. The pointer stays valid until the entry is
// evicted or the cache cleared: use it at once. maxWidth INT_MAX: no wrapping.
const FormattedText* LayoutText(FTFont* font, int maxWidth, int fontId, const std::string& text,
                                float spacing);
// The cache's own operations.
FormattedText* ReadVal(const TextLayoutKey& key);
FormattedText* AddVal(const TextLayoutKey& key, const FormattedText& value);
// On every language change.
void ClearTextLayoutCache();

// 1.2 when the text language is Thai, else 1.
float GetLineSpacingFactor();
// The line height for a font id from base = (int)(font size / 0.63).
int GetLineHeightForFont(int base, int fontId);
// The spaced line height of the font that fontId resolves to.
int GetFontLineHeight(int fontId);
// width less the space's advance when the line ends in a space (one space only).
float TrimTrailingSpaceWidth(const FTFont& font, const std::u32string& line, float width);
// Whether a line may end after `current`; `remaining` counts the code points after it.
bool IsLineBreakAllowed(uint32_t current, uint32_t next, size_t remaining, int language);
// An Arabic line is put into display order here: in the direction of its paragraph when
// `rightToLeft` is given, else in its own.
void MeasureLayoutLine(LayoutLine& out, const FTFont& font, const std::u32string& text,
                       int language, float xOffset, float width,
                       std::optional<bool> rightToLeft = std::nullopt);
