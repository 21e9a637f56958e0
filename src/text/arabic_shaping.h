#pragma once
// Arabic shaping and display order. The glyph fonts map one code point to one glyph and draw
// left to right, so Arabic letters are replaced here by their contextual presentation forms
// (isolated, initial, medial, final, and the lam-alef ligatures) before a text is broken into
// lines, and each laid-out line is then put into left-to-right display order.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The text with every Arabic letter replaced by its contextual form (logical order kept).
std::u32string ShapeArabic(const std::u32string& text);
// ShapeArabic for language 17 (Arabic), else a copy.
std::u32string ApplyArabicShaping(const std::u32string& text, int language);

// The line in display order by the Unicode bidirectional algorithm: numbers keep their order
// with their separators and a leading sign, bracket pairs stay pairs, spaces stay where they
// were, and characters drawn right to left are mirrored. The line reads right to left when
// `rightToLeft` says so; without it, as its own first letter says (right to left when it has
// none). Uses the scripts' Arabic punctuation and bracket pairs.
std::u32string ReorderArabicLine(const std::u32string& line,
                                 std::optional<bool> rightToLeft = std::nullopt);
// The same with the punctuation test and the bracket pairs given: the n-th character of
// `openBrackets` pairs with the n-th of `closeBrackets`.
std::u32string ReorderArabicLine(const std::u32string& line,
                                 const std::function<bool(char32_t)>& isPunctuation,
                                 const std::u32string& openBrackets,
                                 const std::u32string& closeBrackets,
                                 std::optional<bool> rightToLeft = std::nullopt);
// Whether a paragraph reads right to left: its first letter is Arabic, or it has no letter.
// Every line of the paragraph takes that direction.
bool IsRightToLeftParagraph(const std::u32string& paragraph);
bool IsRightToLeftParagraph(const std::u32string& paragraph,
                            const std::function<bool(char32_t)>& isPunctuation);

// U+064B to U+0653: marks the printer places against the glyph before them (their letter).
bool IsArabicHaraka(uint32_t c);
