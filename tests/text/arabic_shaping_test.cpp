/*
 * Checks the two steps that turn stored Arabic text into what is drawn: shaping swaps letters for
 * the forms their neighbours call for, and reordering puts a logical-order line into the order it
 * is drawn in, left to right. The larger tests feed tables of cases to one call and compare both
 * sides as hex text. Forms depend on logical neighbours, so shaping has to come first, and the
 * last test runs both steps in that order. The caller hands the reordering its punctuation test
 * and bracket pairs.
 */
#include "text/arabic_shaping.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Writes code points as text, so that a failure shows numbers instead of glyphs that a terminal
// may join or reorder itself: a joined pair of behs reads "FE91 FE90".
std::string Hex(const std::u32string& s) {
  std::string out;
  char buffer[16];
  for (char32_t c : s) {
    // A space goes before every code but the first. Sixteen bytes hold the space, up to eight hex
    // digits and the terminator.
    snprintf(buffer, sizeof buffer, "%s%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
    out += buffer;
  }
  return out;
}

// The scripts' Arabic punctuation.
bool IsArabicPunctuation(char32_t c) {
  // Space, digits, '%' and '/' are not in the set, so "50%" and "3/4" below test characters that
  // the reordering is not told are punctuation.
  return std::u32string_view(U".,:;!?\"'()[]{}\u00ab\u00bb-\u060c\u061b\u061f").find(c) !=
         std::u32string_view::npos;
}

// Letters as text stores them. The expected values from 0xFE80 up are presentation forms, one code
// for each position: beh is 0xFE8F alone, 0xFE91 at the start of a joined group, 0xFE92 inside it
// and 0xFE90 at its end.
constexpr char32_t kBeh = 0x0628, kAlef = 0x0627, kLam = 0x0644, kFatha = 0x064E, kHamza = 0x0621,
                   kMeem = 0x0645, kTatweel = 0x0640, kYehHamza = 0x0626;

TEST(ArabicShaping, ContextualForms) {
  struct Case {
    const char* name;
    std::u32string text;
    std::u32string shaped;
  };
  // Lam and a following alef become one code, so the result can be shorter than the input: the
  // three lam-alef pairs give six letters in and three ligatures out. Each ligature there is the
  // isolated form, because the alef before it does not join forwards.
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
  // Four codes become three: the ligature takes the lam's place, the fatha stays after it and the
  // alef is gone. The beh stands alone since an alef never joins forwards.
  EXPECT_EQ(Hex(ShapeArabic({kLam, kFatha, kAlef, kBeh})), Hex({0xFEFB, kFatha, 0xFE8F}));
}

TEST(ArabicShaping, OnlyInArabic) {
  // Two behs change when shaped, so an unchanged result proves that the language index switched
  // shaping off.
  const std::u32string text = {kBeh, kBeh};
  EXPECT_EQ(ApplyArabicShaping(text, 17), ShapeArabic(text));
  for (int language : {0, 1, 15, 16}) EXPECT_EQ(ApplyArabicShaping(text, language), text);
}

// The values sit on both edges of the range: 0x064B and 0x0653 are in, their neighbours 0x064A and
// 0x0654 are out. Unicode also has 0x0654 and 0x0670 as combining marks, yet they do not count
// here.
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
  // In the bracket case a plain reversal would leave ")" before w2 and "(" after it; each is
  // swapped for its partner, so the pair still encloses the word.
  const Case cases[] = {
      {"empty", U"", U""},
      {"Latin stays", U"hello world", U"hello world"},
      {"two Arabic words", w1 + U" " + w2, reversed(w2) + U" " + reversed(w1)},
      // spaces stay between the words they separate
      {"Arabic word inside Latin", U"abc " + w1 + U" def", U"abc " + reversed(w1) + U" def"},
      {"digits keep their order in Arabic", w1 + U" 123", U"123 " + reversed(w1)},
      {"Latin inside Arabic keeps its order", w1 + U" ab cd " + w2,
       reversed(w2) + U" ab cd " + reversed(w1)},
      {"bracket mirrored in an Arabic run", w1 + U"(" + w2 + U")",
       U"(" + reversed(w2) + U")" + reversed(w1)},
      {"brackets outside Arabic runs stay", U"a(b)", U"a(b)"},
      {"leading punctuation makes the line right-to-left", U"!" + w1, reversed(w1) + U"!"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Hex(ReorderArabicLine(c.line, punctuation, U"([", U")]")), Hex(c.display)) << c.name;
}

// Lines in logical order and their display order by the Unicode bidirectional algorithm. In the
// patterns X, Y and Z stand for three shaped Arabic words, x, y and z for the same words drawn
// (reversed); everything else is itself.
TEST(ArabicDisplayOrder, NumbersBracketsQuotesAndSpacesReadAsTheAlgorithmOrdersThem) {
  const std::u32string words[] = {
      {0xFEB3, 0xFEE0, 0xFEE2}, {0xFE91, 0xFE8E, 0xFE8F}, {0xFEE7, 0xFEEE, 0xFEAD}};
  // Latin text in a pattern must avoid the letters X to Z in both cases, or it turns into Arabic
  // words.
  auto expand = [&](const std::u32string& pattern) {
    std::u32string out;
    for (char32_t c : pattern) {
      if (c >= U'X' && c <= U'Z') {
        out += words[c - U'X'];
      } else if (c >= U'x' && c <= U'z') {
        const std::u32string& w = words[c - U'x'];
        out.append(w.rbegin(), w.rend());
      } else {
        out.push_back(c);
      }
    }
    return out;
  };
  struct Case {
    std::u32string line, display;
  };
  const Case cases[] = {
      {U"X 12:30 Y", U"y 12:30 x"},
      {U"X 3/4 Y", U"y 3/4 x"},
      {U"X: 1,250 Y", U"y 1,250 :x"},
      {U"X 1.5 Y", U"y 1.5 x"},
      {U"X 50% Y", U"y 50% x"},
      {U"X -5 Y", U"y -5 x"},
      // a dash between numbers is no sign: the range reads right to left
      {U"X 5-3 Y", U"y 3-5 x"},
      {U"X (HP 10) Y", U"y (HP 10) x"},
      {U"X (Y) Z", U"z (y) x"},
      {U"X [HP] Y", U"y [HP] x"},
      // guillemets read as a pair around the quoted words
      {U"X \u00abY\u00bb Z!", U"!z \u00aby\u00bb x"},
      {U"X \"Y\" Z", U"z \"y\" x"},
      // the first letter sets the direction, not the first character
      {U"2024 X Y", U"y x 2024"},
      {U"2024 abc X", U"2024 abc x"},
      {U"(X) Y", U"y (x)"},
      // a Latin phrase keeps the spaces on both sides
      {U"X Laser Beam Y", U"y Laser Beam x"},
      {U"X Laser Beam, Y", U"y ,Laser Beam x"},
      {U"abc X def", U"abc x def"},
      // a line without letters reads right to left
      {U"12 - 3", U"3 - 12"},
      {U"X \u061f", U"\u061f x"},
  };
  // The strings run in parallel: an opening bracket and its partner have the same index.
  const std::u32string open = U"([{\u00ab", close = U")]}\u00bb";
  for (const Case& c : cases) {
    // The message on failure prints the pattern's codes before expansion, so X shows as 0058.
    EXPECT_EQ(Hex(ReorderArabicLine(expand(c.line), IsArabicPunctuation, open, close)),
              Hex(expand(c.display)))
        << Hex(c.line);
  }
}

TEST(ArabicDisplayOrder, ALineTakesTheDirectionOfItsParagraph) {
  const std::u32string w = {0xFE91, 0xFE90}, drawn = {0xFE90, 0xFE91};
  // The last argument overrides the direction the line would take from its own first letter. Here
  // a line that starts in Latin is laid out right to left, as a wrapped line of an Arabic
  // paragraph needs.
  EXPECT_EQ(Hex(ReorderArabicLine(U"ab " + w, IsArabicPunctuation, U"(", U")", true)),
            Hex(drawn + U" ab"));
  EXPECT_EQ(Hex(ReorderArabicLine(w + U" ab", IsArabicPunctuation, U"(", U")", false)),
            Hex(drawn + U" ab"));
  // Without the argument the line decides for itself: "a" comes first, so it runs left to right.
  EXPECT_EQ(Hex(ReorderArabicLine(U"ab " + w, IsArabicPunctuation, U"(", U")")),
            Hex(U"ab " + drawn));

  struct Case {
    std::u32string paragraph;
    bool rightToLeft;
  };
  // The first letter decides; digits, brackets and the Arabic question mark before it are passed
  // over. With no letter at all, as in "12:30" or an empty paragraph, the answer is right to left.
  const Case cases[] = {
      {w + U" ab", true},    {U"ab " + w, false},
      {U"2024 " + w, true},  {U"(12) ab " + w, false},
      {U"12:30", true},      {U"", true},
      {U"\u061f ab", false}, {U"\u00ab" + w + U"\u00bb", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsRightToLeftParagraph(c.paragraph, IsArabicPunctuation), c.rightToLeft)
        << Hex(c.paragraph);
}

// Combining marks keep their place after their letter in display order (the printer places a
// mark against the glyph before it): "masaa'an" and "marhaban" with their harakat and tanween.
TEST(ArabicDisplayOrder, EachMarkFollowsItsLetter) {
  struct Case {
    const char* name;
    std::u32string line;
    std::u32string display;
  };
  // Reversing code by code would put each mark before its letter: the first word would begin with
  // 0x064B instead of 0x0621 0x064B.
  const Case cases[] = {
      {"masaa'an", U"\u0645\u0633\u0627\u0621\u064B", U"\u0621\u064B\u0627\u0633\u0645"},
      {"marhaban", U"\u0645\u064E\u0631\u0652\u062D\u064E\u0628\u064B\u0627",
       U"\u0627\u0628\u064B\u062D\u064E\u0631\u0652\u0645\u064E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Hex(ReorderArabicLine(c.line, IsArabicPunctuation, U"(", U")")), Hex(c.display));
    // Shaped as the layout does it first: the marks still follow their letters.
    const std::u32string shaped = ShapeArabic(c.line);
    const std::u32string drawn = ReorderArabicLine(shaped, IsArabicPunctuation, U"(", U")");
    // Reordering moves codes but must not add or drop one.
    ASSERT_EQ(drawn.size(), shaped.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      if (!IsArabicHaraka(drawn[i])) continue;
      // Stops the test before the next line would read in front of the string.
      ASSERT_GT(i, 0u);
      // No letter in these words carries two marks, so two marks side by side would mean that one
      // has left its letter.
      EXPECT_FALSE(IsArabicHaraka(drawn[i - 1])) << i;
    }
    EXPECT_FALSE(IsArabicHaraka(drawn.front()));
  }
}

}  // namespace
