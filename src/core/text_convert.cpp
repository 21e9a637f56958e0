/*
 * Converts text between UTF-8 and wide strings, replaces substrings and reads numbers from text.
 * The first pair of converters reports bad input through its return value, while the Codecvt pair
 * throws and works in UTF-16 units. The number readers never throw on bad text and fall back to 0.
 */
#include "core/text_convert.h"

#include <utf8.h>

#include <cstdio>
#include <iterator>
#include <locale>
#include <sstream>
#include <stdexcept>

// The casts between wchar_t and uint32_t below rely on this; a 16-bit wchar_t could not hold a
// code point above U+FFFF.
static_assert(sizeof(wchar_t) == 4, "wide strings hold one code point per unit here");

namespace {

const char kConversionError[] = "Error converting string.";

bool IsSurrogate(uint32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

std::wstring Utf8ToWide(const std::string& text) {
  std::wstring out;
  try {
    utf8::utf8to32(text.begin(), text.end(), std::back_inserter(out));
  } catch (const utf8::exception&) {
    // An empty text rather than the message: callers show and edit what they get.
    puts(kConversionError);
    // Whatever was converted before the bad byte is dropped too.
    return std::wstring();
  }
  return out;
}

std::string WideToUtf8(const std::wstring& text) {
  std::string out;
  for (wchar_t w : text) {
    uint32_t c = static_cast<uint32_t>(w);
    if (c > 0x10FFFF || IsSurrogate(c)) return kConversionError;
    utf8::append(static_cast<uint32_t>(c), std::back_inserter(out));
  }
  return out;
}

std::wstring ToWideCodecvt(const std::string& text) {
  std::u16string units;
  try {
    utf8::utf8to16(text.begin(), text.end(), std::back_inserter(units));
  } catch (const utf8::exception&) {
    throw std::range_error("ToWideCodecvt: malformed UTF-8");
  }
  return std::wstring(units.begin(), units.end());
}

std::string FromWideCodecvt(const std::wstring& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = static_cast<uint32_t>(text[i]);
    if (c >= 0xD800 && c <= 0xDBFF) {
      // A high surrogate at the very end takes 0 as its partner, which fails the range check and
      // throws.
      uint32_t low = i + 1 < text.size() ? static_cast<uint32_t>(text[i + 1]) : 0;
      if (low < 0xDC00 || low > 0xDFFF) throw std::range_error("FromWideCodecvt: lone surrogate");
      // Each surrogate carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      ++i;
    } else if (IsSurrogate(c) || c > 0x10FFFF) {
      throw std::range_error("FromWideCodecvt: invalid unit");
    }
    utf8::append(static_cast<uint32_t>(c), std::back_inserter(out));
  }
  return out;
}

void ReplaceAll(std::string& text, const std::string& pattern, const std::string& replacement) {
  if (pattern.empty()) return;
  // The search goes on behind the inserted text, so replacing "a" with "aa" still ends.
  for (size_t at = text.find(pattern); at != std::string::npos;
       at = text.find(pattern, at + replacement.size()))
    text.replace(at, pattern.size(), replacement);
}

float StringToFloat(const std::string& text) {
  std::istringstream in(text);
  float value = 0.0f;
  in >> value;
  return in.fail() ? 0.0f : value;
}

int StringToInt(const std::string& text) {
  std::istringstream in(text);
  int value = 0;
  in >> value;
  // A number too large for int also sets the fail state, so it gives 0 rather than the largest
  // int.
  return in.fail() ? 0 : value;
}
