// Text conversions, replacement and number parsing.
#include "core/text_convert.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// WideToUtf8 returns this text as its result, while Utf8ToWide prints it with a line end and
// returns an empty string.
const std::string kError = "Error converting string.";

TEST(TextConvert, MalformedTextGivesNothingOrTheFixedErrorText) {
  const std::string utf8Cases[] = {
      "abc\xff",              // a byte that never starts a character
      "\xc3",                 // a sequence cut short
      "\xed\xa0\x80",         // an encoded surrogate
      "\xc0\xaf",             // an overlong form
      "ok \xf4\x90\x80\x80",  // beyond U+10FFFF
  };
  // Malformed UTF-8 decodes to nothing (a text field would show the message as typed text);
  // the message goes to the log.
  for (const std::string& s : utf8Cases) {
    // Capturing starts anew for each case, so the message must be printed once per malformed
    // string and nothing else with it.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Utf8ToWide(s), L"") << s;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), kError + "\n") << s;
  }

  // A lone high surrogate, a lone low surrogate between letters, the first value past U+10FFFF and
  // a value with all bits set. The whole result is the error text: the good letters "a" and "b"
  // are not kept.
  const std::wstring wideCases[] = {
      std::wstring(1, static_cast<wchar_t>(0xD800)),
      L"a" + std::wstring(1, static_cast<wchar_t>(0xDFFF)) + L"b",
      std::wstring(1, static_cast<wchar_t>(0x110000)),
      std::wstring(1, static_cast<wchar_t>(-1)),
  };
  for (const std::wstring& w : wideCases) EXPECT_EQ(WideToUtf8(w), kError);
}

TEST(TextConvert, ValidTextRoundTrips) {
  // Covers the empty string, sequences of one to four bytes, and a byte order mark, which must not
  // be stripped on the way.
  const std::string cases[] = {"",
                               "plain",
                               "caf\xc3\xa9",
                               "\xe6\x97\xa5\xe6\x9c\xac",
                               "\xf0\x9f\x98\x80 emoji",
                               "\xef\xbb\xbf"};
  for (const std::string& s : cases) {
    EXPECT_EQ(WideToUtf8(Utf8ToWide(s)), s);
    EXPECT_EQ(FromWideCodecvt(ToWideCodecvt(s)), s);
  }
  // One element holds the whole code point, which needs a wchar_t wider than 16 bits, as on Linux.
  EXPECT_EQ(Utf8ToWide("\xf0\x9f\x98\x80"), std::wstring(1, static_cast<wchar_t>(0x1F600)));
}

TEST(TextConvert, TheCodecvtPairUsesSurrogatePairsAndThrows) {
  // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, added to 0xD800 give 0xD83D, and its
  // lower ten, 0x200, added to 0xDC00 give 0xDE00.
  const std::wstring units = ToWideCodecvt("\xf0\x9f\x98\x80");
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0], static_cast<wchar_t>(0xD83D));
  EXPECT_EQ(units[1], static_cast<wchar_t>(0xDE00));
  EXPECT_THROW(ToWideCodecvt("abc\xff"), std::range_error);
  EXPECT_THROW(FromWideCodecvt(std::wstring(1, static_cast<wchar_t>(0xD800))), std::range_error);
  EXPECT_THROW(FromWideCodecvt(std::wstring(1, static_cast<wchar_t>(0xDC00))), std::range_error);
}

TEST(TextConvert, ReplaceAllNeverMatchesItsOwnOutput) {
  struct Case {
    std::string text, pattern, replacement, expected;
  };
  // The search goes on behind the inserted text, so "aaa" with "a" to "aa" ends at six letters
  // instead of growing for ever, and "abab" with "ab" to "b" gives "bb". An empty pattern changes
  // nothing.
  const Case cases[] = {
      {"aaa", "a", "aa", "aaaaaa"}, {"abc", "x", "y", "abc"},
      {"a-b-c", "-", "", "abc"},    {"$1 and $1", "$1", "one", "one and one"},
      {"abab", "ab", "b", "bb"},    {"keep", "", "x", "keep"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    ReplaceAll(text, c.pattern, c.replacement);
    EXPECT_EQ(text, c.expected) << c.text << " / " << c.pattern;
  }
}

TEST(TextConvert, NumbersAreReadFromTheStart) {
  struct Case {
    const char* text;
    int asInt;
    float asFloat;
  };
  // Reading stops at the first character that does not fit the type: "1e2x" is 1 as an int but 100
  // as a float. Leading spaces are skipped, but a sign parted from its digits gives 0.
  const Case cases[] = {
      {"12abc", 12, 12.0f}, {"abc", 0, 0.0f},    {"", 0, 0.0f},   {"  -7 ", -7, -7.0f},
      {"3.75", 3, 3.75f},   {"1e2x", 1, 100.0f}, {"+4", 4, 4.0f}, {"- 4", 0, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringToInt(c.text), c.asInt) << c.text;
    EXPECT_FLOAT_EQ(StringToFloat(c.text), c.asFloat) << c.text;
  }
}

}  // namespace
