#pragma once
// Text helpers outside the text engine: UTF-8 <-> wide conversions, whole-string replacement
// and tolerant number parsing (upper-casing and the play-time text follow the current language:
// app/language_text.h). Text is UTF-8 everywhere except where per-character work needs a
// wide string (one 32-bit wchar_t per unit).

#include <string>

// One wchar_t per code point. Malformed UTF-8 prints "Error converting string." and gives the
// empty text.
std::wstring Utf8ToWide(const std::string& text);
// Each wchar_t as a code point. A value above U+10FFFF or a surrogate anywhere makes the whole
// result "Error converting string.".
std::string WideToUtf8(const std::wstring& text);

// UTF-8 <-> UTF-16 units held in wchar_t: characters beyond U+FFFF become two surrogate units.
// Malformed input throws std::range_error.
std::wstring ToWideCodecvt(const std::string& text);
std::string FromWideCodecvt(const std::wstring& text);

// Replaces every occurrence left to right; text produced by a replacement is never matched
// again. An empty pattern changes nothing.
void ReplaceAll(std::string& text, const std::string& pattern, const std::string& replacement);

// The number at the start of the text (leading spaces skipped, the rest ignored); 0 when there
// is none.
float StringToFloat(const std::string& text);
int StringToInt(const std::string& text);
