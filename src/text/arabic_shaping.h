#pragma once
// Arabic shaping and display order. The glyph fonts map one code point to one glyph and draw
// left to right, so Arabic letters are replaced here by their contextual presentation forms
// (isolated, initial, medial, final, and the lam-alef ligatures) before a text is broken into
// lines, and each laid-out line is then put into left-to-right display order.

#include <cstdint>
#include <functional>
#include <string>

// The text with every Arabic letter replaced by its contextual form (logical order kept).
std::u32string ShapeArabic(const std::u32string& text);
// ShapeArabic for language 17 (Arabic), else a copy.
std::u32string ApplyArabicShaping(const std::u32string& text, int language);

// The line in display order by the Unicode bidirectional algorithm: the first letter sets the
// line's direction (right to left when it has none), numbers keep their order with their
// separators and a leading sign, bracket pairs stay pairs, spaces stay where they were, and
// characters drawn right to left are mirrored. Uses the scripts' Arabic punctuation and
// bracket pairs.
std::u32string ReorderArabicLine(const std::u32string& line);
// The same with the punctuation test and the bracket pairs given: the n-th character of
// `openBrackets` pairs with the n-th of `closeBrackets`.
std::u32string ReorderArabicLine(const std::u32string& line,
                                 const std::function<bool(char32_t)>& isPunctuation,
                                 const std::u32string& openBrackets,
                                 const std::u32string& closeBrackets);

// U+064B to U+0653: marks the printer places against the following glyph.
bool IsArabicHaraka(uint32_t c);
