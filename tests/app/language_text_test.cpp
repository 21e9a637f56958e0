// Upper-casing and the play-time text in the rules of the current language.
#include "app/language_text.h"

#include <gtest/gtest.h>

#include <string>

#include "app/languages.h"
#include "app/settings.h"
#include "core/engine_link.h"
#include "support/child.h"

namespace {

TEST(LanguageText, UpperCaseFollowsTheLanguageAndIsCachedBySourceText) {
  // The hex escape ends at the S, which is not a hex digit, so the bytes are exactly those of
  // U+0130 followed by plain letters.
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
  // The cache key leaves out the language: after switching to 16 the same text still gives the
  // result made under 1.
  EXPECT_EQ(RunInChild([&] {
              SetLanguageIndex(1);
              ToUpper("istanbul");
              SetLanguageIndex(16);
              return ToUpper("istanbul") == "ISTANBUL" ? 0 : 1;
            }),
            0);
}

TEST(LanguageText, AccentedLettersAreUpperCasedWithoutTheLanguagesLocaleToo) {
  // Whether or not the system has the language's locale installed.
  EXPECT_EQ(RunInChild([] {
              SetLanguageIndex(1);
              return ToUpperWide(L"\u00e9\u00e8\u00f1\u00e7") == L"\u00c9\u00c8\u00d1\u00c7" ? 0
                                                                                             : 1;
            }),
            0);
}

TEST(LanguageText, UpperCaseOfMalformedTextReturnsItUnchanged) {
  // The byte 0xff never occurs in UTF-8, so this text cannot be converted to wide characters. The
  // input must come back whole, without an exception.
  const std::string broken = "abc\xff";
  EXPECT_NO_THROW(EXPECT_EQ(ToUpper(broken), broken));
  EXPECT_EQ(ToUpperWide(L"mixed Case 42"), L"MIXED CASE 42");
}

// Joins its arguments with bars, so the expected strings show how each piece arrives: hours and
// minutes unpadded, seconds with two digits.
struct TimeServices : ScriptTimeText {
  std::string Format(const std::string& language, const std::string& hours,
                     const std::string& minutes, const std::string& seconds) override {
    return language + "|" + hours + "|" + minutes + "|" + seconds;
  }
};

TEST(LanguageText, TimeStrings) {
  struct Case {
    float seconds;
    const char* clock;
    const char* script;
  };
  // Fractions are dropped, not rounded: 3725.5 is 3600 + 2 * 60 + 5, and 600.9 stays at ten
  // minutes.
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
  // The link points at the local services object, so it is reset before that object goes out of
  // scope.
  ResetEngineLinks();
  SetLanguageIndex(0);
}

}  // namespace
