#pragma once
// Text helpers outside the text engine: UTF-8 <-> wide conversions, upper-casing of display
// text in the rules of the current language, whole-string replacement, the play-time text and
// tolerant number parsing. Text is UTF-8 everywhere except where per-character work needs a
// wide string (one 32-bit wchar_t per unit).

#include <string>

// One wchar_t per code point. Malformed UTF-8 gives L"Error converting string.".
std::wstring Utf8ToWide(const std::string& text);
// Each wchar_t as a code point. A value above U+10FFFF or a surrogate anywhere makes the whole
// result "Error converting string.".
std::string WideToUtf8(const std::wstring& text);

// UTF-8 <-> UTF-16 units held in wchar_t: characters beyond U+FFFF become two surrogate units.
// Malformed input throws std::range_error.
std::wstring ToWideCodecvt(const std::string& text);
std::string FromWideCodecvt(const std::wstring& text);

// Upper case in the current language's locale (Turkish keeps the dot on a capital i). Results
// are cached by source text for the whole run. Malformed UTF-8 comes back unchanged.
std::string ToUpper(const std::string& text);
std::wstring ToUpperWide(const std::wstring& text);

// Replaces every occurrence left to right; text produced by a replacement is never matched
// again. An empty pattern changes nothing.
void ReplaceAll(std::string& text, const std::string& pattern, const std::string& replacement);

// Play time. clock: "h:mm:ss". Otherwise the scripts' "GetTimeString" formats it from the
// language key, the hours, the unpadded minutes and the two-digit seconds.
std::string GetTimeString(bool clock, float seconds);

// The scripts' "GetTimeString", reached through EngineLink<ScriptTimeText>; empty by default.
class ScriptTimeText {
 public:
  virtual ~ScriptTimeText() = default;
  virtual std::string Format(const std::string& /*language*/, const std::string& /*hours*/,
                             const std::string& /*minutes*/, const std::string& /*seconds*/) {
    return {};
  }
};

// The number at the start of the text (leading spaces skipped, the rest ignored); 0 when there
// is none.
float StringToFloat(const std::string& text);
int StringToInt(const std::string& text);
