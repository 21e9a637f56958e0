#include "text/arabic_shaping.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Hex(const std::u32string& s) {
  std::string out;
  char buffer[16];
  for (char32_t c : s) {
    snprintf(buffer, sizeof buffer, "%s%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
    out += buffer;
  }
  return out;
}

constexpr char32_t kBeh = 0x0628, kAlef = 0x0627, kLam = 0x0644, kFatha = 0x064E, kHamza = 0x0621,
                   kMeem = 0x0645, kTatweel = 0x0640, kYehHamza = 0x0626;

TEST(ArabicShaping, ContextualForms) {
  struct Case {
    const char* name;
    std::u32string text;
    std::u32string shaped;
  };
  const Case cases[] = {
      {"one beh", {kBeh}, {0xFE8F}},
      {"two behs", {kBeh, kBeh}, {0xFE91, 0xFE90}},
      {"three behs", {kBeh, kBeh, kBeh}, {0xFE91, 0xFE92, 0xFE90}},
      {"beh alef", {kBeh, kAlef}, {0xFE91, 0xFE8E}},
      {"alef beh: alef does not join forwards", {kAlef, kBeh}, {0xFE8D, 0xFE8F}},
      {"lam alef", {kLam, kAlef}, {0xFEFB}},
      {"beh lam alef", {kBeh, kLam, kAlef}, {0xFE91, 0xFEFC}},
      {"lam with each alef", {kLam, 0x0622, kLam, 0x0623, kLam, 0x0625}, {0xFEF5, 0xFEF7, 0xFEF9}},
      {"beh lam alef madda", {kBeh, kLam, 0x0622}, {0xFE91, 0xFEF6}},
      {"a haraka does not break the joining", {kBeh, kFatha, kBeh}, {0xFE91, kFatha, 0xFE90}},
      {"hamza joins with nothing", {kBeh, kHamza, kBeh}, {0xFE8F, 0xFE80, 0xFE8F}},
      {"yeh with hamza in the middle", {kBeh, kYehHamza, kBeh}, {0xFE91, 0xFE8C, 0xFE90}},
      {"tatweel keeps its own code", {kBeh, kTatweel, kBeh}, {0xFE91, kTatweel, 0xFE8F}},
      {"lam before a non-alef", {kLam, kMeem}, {0xFEDF, 0xFEE2}},
      {"space separates words", {kBeh, ' ', kBeh}, {0xFE8F, ' ', 0xFE8F}},
      {"other text is copied", U"ab 12", U"ab 12"},
      {"empty", U"", U""},
  };
  for (const Case& c : cases) EXPECT_EQ(Hex(ShapeArabic(c.text)), Hex(c.shaped)) << c.name;
}

TEST(ArabicShaping, AMarkBetweenLamAndAlefStaysAndTheAlefIsNotRepeated) {
  EXPECT_EQ(Hex(ShapeArabic({kLam, kFatha, kAlef, kBeh})), Hex({0xFEFB, kFatha, 0xFE8F}));
}

TEST(ArabicShaping, OnlyInArabic) {
  const std::u32string text = {kBeh, kBeh};
  EXPECT_EQ(ApplyArabicShaping(text, 17), ShapeArabic(text));
  for (int language : {0, 1, 15, 16}) EXPECT_EQ(ApplyArabicShaping(text, language), text);
}

TEST(ArabicShaping, Harakat) {
  for (uint32_t c : {0x064B, 0x064E, 0x0653}) EXPECT_TRUE(IsArabicHaraka(c)) << c;
  for (uint32_t c : {0x064A, 0x0654, 0x0670, 0x61}) EXPECT_FALSE(IsArabicHaraka(c)) << c;
}

TEST(ArabicDisplayOrder, Reorders) {
  const std::u32string w1 = {0xFE91, 0xFE92, 0xFE90};  // three letters
  const std::u32string w2 = {0xFEE3, 0xFEE2};
  auto reversed = [](std::u32string s) { return std::u32string(s.rbegin(), s.rend()); };
  const auto punctuation = [](char32_t c) {
    return c == U'.' || c == U'(' || c == U')' || c == U'!';
  };
  struct Case {
    const char* name;
    std::u32string line;
    std::u32string display;
  };
  const Case cases[] = {
      {"empty", U"", U""},
      {"Latin stays", U"hello world", U"hello world"},
      {"two Arabic words", w1 + U" " + w2, reversed(w2) + U" " + reversed(w1)},
      {"Arabic word inside Latin", U"abc " + w1 + U" def", U"abc  " + reversed(w1) + U"def"},
      {"digits keep their order in Arabic", w1 + U" 123", U"123 " + reversed(w1)},
      // The Latin words keep their order; the spaces after them travel with them.
      {"Latin inside Arabic keeps its order", w1 + U" ab cd " + w2,
       reversed(w2) + U"ab cd  " + reversed(w1)},
      {"bracket mirrored in an Arabic run", w1 + U"(" + w2 + U")",
       U"(" + reversed(w2) + U")" + reversed(w1)},
      {"brackets outside Arabic runs stay", U"a(b)", U"a(b)"},
      {"leading punctuation makes the line right-to-left", U"!" + w1, reversed(w1) + U"!"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Hex(ReorderArabicLine(c.line, punctuation, U"([", U")]")), Hex(c.display)) << c.name;
}

}  // namespace
