// Text conversions, upper-casing, replacement, the play-time text and number parsing.
#include "app/text_convert.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/engine_link.h"
#include "app/languages.h"
#include "app/settings.h"
#include "support/child.h"

namespace {

// Runs small tables of inputs through the conversion, upper-casing, replacing, time and number
// helpers and compares the exact results. The language index and the installed script link outlive
// a test, so the time test puts both back at its end, while the test of upper-casing by language
// switches languages only inside child processes. Malformed input has three outcomes here: a fixed
// error text, an exception, or the text unchanged, depending on the helper.
const std::wstring kWideError = L"Error converting string.";
const std::string kError = "Error converting string.";

TEST(TextConvert, MalformedTextGivesTheFixedErrorText) {
  const std::string utf8Cases[] = {
      "abc\xff",              // a byte that never starts a character
      "\xc3",                 // a sequence cut short
      "\xed\xa0\x80",         // an encoded surrogate
      "\xc0\xaf",             // an overlong form
      "ok \xf4\x90\x80\x80",  // beyond U+10FFFF
  };
  for (const std::string& s : utf8Cases) EXPECT_EQ(Utf8ToWide(s), kWideError) << s;

  // A lone high and a lone low surrogate, the first value past U+10FFFF and a value with every bit
  // set: each fits in one wide unit but is no character.
  const std::wstring wideCases[] = {
      std::wstring(1, static_cast<wchar_t>(0xD800)),
      L"a" + std::wstring(1, static_cast<wchar_t>(0xDFFF)) + L"b",
      std::wstring(1, static_cast<wchar_t>(0x110000)),
      std::wstring(1, static_cast<wchar_t>(-1)),
  };
  for (const std::wstring& w : wideCases) EXPECT_EQ(WideToUtf8(w), kError);
}

TEST(TextConvert, ValidTextRoundTrips) {
  // The last case is a byte order mark alone: it must come back as its three bytes, not be
  // stripped.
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
  // Four bytes become one wide unit here, where the codecvt pair gives two.
  EXPECT_EQ(Utf8ToWide("\xf0\x9f\x98\x80"), std::wstring(1, static_cast<wchar_t>(0x1F600)));
}

TEST(TextConvert, TheCodecvtPairUsesSurrogatePairsAndThrows) {
  const std::wstring units = ToWideCodecvt("\xf0\x9f\x98\x80");
  // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower ten,
  // 0x200, give 0xDE00. The size is asserted first because both units are then indexed.
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0], static_cast<wchar_t>(0xD83D));
  EXPECT_EQ(units[1], static_cast<wchar_t>(0xDE00));
  EXPECT_THROW(ToWideCodecvt("abc\xff"), std::range_error);
  EXPECT_THROW(FromWideCodecvt(std::wstring(1, static_cast<wchar_t>(0xD800))), std::range_error);
  EXPECT_THROW(FromWideCodecvt(std::wstring(1, static_cast<wchar_t>(0xDC00))), std::range_error);
}

TEST(TextConvert, UpperCaseFollowsTheLanguageAndIsCachedBySourceText) {
  const std::string turkish = "\xc4\xb0STANBUL";  // U+0130 then STANBUL
  // Each language in a fresh process: the cache keeps the first result of a text.
  EXPECT_EQ(RunInChild([&] {
              SetLanguageIndex(1);
              return ToUpper("istanbul") == "ISTANBUL" ? 0 : 1;
            }),
            0);
  EXPECT_EQ(RunInChild([&] {
              SetLanguageIndex(16);
              return ToUpper("istanbul") == turkish ? 0 : 1;
            }),
            0);
  // The second call still gives the English result although the language has changed, so a switch
  // of language does not renew texts already converted.
  EXPECT_EQ(RunInChild([&] {
              SetLanguageIndex(1);
              ToUpper("istanbul");
              SetLanguageIndex(16);
              return ToUpper("istanbul") == "ISTANBUL" ? 0 : 1;
            }),
            0);
}

TEST(TextConvert, UpperCaseOfMalformedTextReturnsItUnchanged) {
  const std::string broken = "abc\xff";
  EXPECT_NO_THROW(EXPECT_EQ(ToUpper(broken), broken));
  EXPECT_EQ(ToUpperWide(L"mixed Case 42"), L"MIXED CASE 42");
}

TEST(TextConvert, ReplaceAllNeverMatchesItsOwnOutput) {
  struct Case {
    std::string text, pattern, replacement, expected;
  };
  // Growing "a" to "aa" must end after three matches. An empty pattern changes nothing, and "$1"
  // is matched as plain characters.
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

// Joins its arguments with bars, so a result shows exactly what the time code passed and in what
// form.
struct TimeServices : ScriptTimeText {
  std::string Format(const std::string& language, const std::string& hours,
                     const std::string& minutes, const std::string& seconds) override {
    return language + "|" + hours + "|" + minutes + "|" + seconds;
  }
};

TEST(TextConvert, TimeStrings) {
  struct Case {
    float seconds;
    const char* clock;
    const char* script;
  };
  // 3725.5 is 1 hour, 2 minutes and 5.5 seconds. The fraction is cut, not rounded (600.9 gives
  // 0:10:00), and the script gets its minutes without a leading zero but its seconds with one.
  const Case cases[] = {
      {3725.5f, "1:02:05", "English|1|2|05"}, {59.0f, "0:00:59", "English|0|0|59"},
      {0.0f, "0:00:00", "English|0|0|00"},    {36000.0f, "10:00:00", "English|10|0|00"},
      {600.9f, "0:10:00", "English|0|10|00"},
  };
  TimeServices services;
  EngineLink<ScriptTimeText>::Install(&services);
  SetLanguageIndex(1);
  for (const Case& c : cases) {
    EXPECT_EQ(GetTimeString(true, c.seconds), c.clock) << c.seconds;
    EXPECT_EQ(GetTimeString(false, c.seconds), c.script) << c.seconds;
  }
  // The link was given the address of a local object, so it is reset before that object goes.
  ResetEngineLinks();
  SetLanguageIndex(0);
}

TEST(TextConvert, NumbersAreReadFromTheStart) {
  struct Case {
    const char* text;
    int asInt;
    float asFloat;
  };
  // Text without a leading number gives 0 instead of an error. "1e2x" is 1 as an integer, which
  // stops at the "e", but 100 as a float; in "- 4" the space parts the sign from its digit.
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
