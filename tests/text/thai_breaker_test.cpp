#include "text/thai_breaker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/temp_home.h"

namespace {

const std::string kMarker = "\xEF\xBF\xBF";  // U+FFFF in UTF-8

class ThaiBreakerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(InitThaiBreaker()) << GetThaiDictionaryPath(); }
  void TearDown() override { FreeThaiBreaker(); }
};

TEST(ThaiBreakerInit, OpensTheDictionaryLaidOutBesideTheProgram) {
  ASSERT_TRUE(InitThaiBreaker()) << GetThaiDictionaryPath();
  EXPECT_TRUE(IsThaiBreakerOpen());
  FreeThaiBreaker();
  EXPECT_FALSE(IsThaiBreakerOpen());
  // Opening again after a free, and over an open breaker, both work.
  ASSERT_TRUE(InitThaiBreaker());
  ASSERT_TRUE(InitThaiBreaker());
  FreeThaiBreaker();
  FreeThaiBreaker();  // a second free is harmless
  EXPECT_FALSE(IsThaiBreakerOpen());
}

// The start-up opens the dictionary on a thread of its own and waits for it later.
TEST(ThaiBreakerInit, AnOpeningBesideTheCallerIsInOnlyOnceWaitedFor) {
  StartOpeningThaiBreaker();
  EXPECT_FALSE(IsThaiBreakerOpen());
  ASSERT_TRUE(FinishOpeningThaiBreaker());
  EXPECT_TRUE(IsThaiBreakerOpen());
  // A second opening closes the open breaker first; a free while it runs waits for it and
  // frees what it opened (the leak check sees the rest).
  StartOpeningThaiBreaker();
  EXPECT_FALSE(IsThaiBreakerOpen());
  FreeThaiBreaker();
  EXPECT_FALSE(IsThaiBreakerOpen());
  // With no opening running, finishing opens the breaker there.
  ASSERT_TRUE(FinishOpeningThaiBreaker());
  EXPECT_TRUE(IsThaiBreakerOpen());
  FreeThaiBreaker();
  EXPECT_FALSE(IsThaiBreakerOpen());
}

TEST(ThaiBreakerInit, FailsWithoutAReadableDictionaryAndClosesTheOldOne) {
  const std::string dir = MakeTempDir("thai");
  const std::string garbage = dir + "/garbage.tri";
  FILE* f = fopen(garbage.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fputs("this is not a trie dictionary", f);
  fclose(f);

  for (const std::string& path : {dir + "/missing.tri", garbage, dir}) {
    ASSERT_TRUE(InitThaiBreaker());
    EXPECT_FALSE(InitThaiBreakerFrom(path)) << path;
    EXPECT_FALSE(IsThaiBreakerOpen()) << path;
  }
}

TEST(ThaiMarks, BelowAndAboveClasses) {
  struct Case {
    uint32_t c;
    bool below;
    bool above;
  };
  const Case cases[] = {
      {0x0E30, false, false}, {0x0E31, false, true}, {0x0E32, false, false},
      {0x0E33, false, false}, {0x0E34, false, true}, {0x0E37, false, true},
      {0x0E38, true, false},  {0x0E3A, true, false}, {0x0E3B, false, false},
      {0x0E46, false, false}, {0x0E47, false, true}, {0x0E4E, false, true},
      {0x0E4F, false, false}, {'a', false, false},   {0x0E01, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsThaiBelowMark(c.c), c.below) << std::hex << c.c;
    EXPECT_EQ(IsThaiAboveMark(c.c), c.above) << std::hex << c.c;
  }
}

TEST_F(ThaiBreakerTest, InsertsMarkersBetweenThaiWords) {
  struct Case {
    std::string text;
    int language;
    std::string expected;
  };
  const Case cases[] = {
      // Other languages are left alone, Thai letters or not.
      {"ภาษาไทย", 0, "ภาษาไทย"},
      {"ภาษาไทย", 14, "ภาษาไทย"},
      {"", kLanguageThai, ""},
      // One word: no marker.
      {"ภาษา", kLanguageThai, "ภาษา"},
      {"ภาษาไทย", kLanguageThai, "ภาษา" + kMarker + "ไทย"},
      // A two-character word stays with the word after it...
      {"ฉันไปโรงเรียน", kLanguageThai, "ฉัน" + kMarker + "ไปโรงเรียน"},
      {"ไปกินข้าว", kLanguageThai, "ไปกิน" + kMarker + "ข้าว"},
      // ...and a short last word with the word before it.
      {"กินข้าวไป", kLanguageThai, "กิน" + kMarker + "ข้าวไป"},
      {"ภาษาดี", kLanguageThai, "ภาษาดี"},
      {"คนดี", kLanguageThai, "คนดี"},
  };
  for (const Case& c : cases) EXPECT_EQ(InsertThaiBreaks(c.text, c.language), c.expected) << c.text;
}

TEST_F(ThaiBreakerTest, NeverBreaksAtTheStartOrEnd) {
  const std::string text = "สวัสดีครับ ภาษาไทย โรงเรียน";
  const std::string out = InsertThaiBreaks(text, kLanguageThai);
  ASSERT_NE(out, text);
  EXPECT_NE(out.rfind(kMarker, 0), 0u);
  EXPECT_NE(out.substr(out.size() - kMarker.size()), kMarker);
  // Removing the markers gives the text back.
  std::string stripped = out;
  for (size_t at; (at = stripped.find(kMarker)) != std::string::npos;)
    stripped.erase(at, kMarker.size());
  EXPECT_EQ(stripped, text);
}

TEST_F(ThaiBreakerTest, MalformedTextComesBackUnchanged) {
  for (const std::string text : {"ภาษาไทย\xff", "\xe0\xb8", "ภาษา\xc0\xafไทย"}) {
    EXPECT_EQ(InsertThaiBreaks(text, kLanguageThai), text);
    EXPECT_EQ(InsertThaiBreaks(text, 0), text);
  }
}

TEST(ThaiBreakerClosed, LeavesThaiTextUnchanged) {
  FreeThaiBreaker();
  EXPECT_EQ(InsertThaiBreaks("ภาษาไทย", kLanguageThai), "ภาษาไทย");
}

}  // namespace
