#include "text/arabic_shaping.h"

#include <fribidi.h>

#include <iterator>
#include <limits>
#include <vector>

#include "text/char_sets.h"

namespace {

constexpr int kArabic = 17;

struct Letter {
  char16_t code, isolated, initial, medial, final;
};

// The contextual forms of the Arabic letters (Unicode Arabic Presentation Forms-B); 0 where a
// letter has no such form.
constexpr Letter kLetters[] = {
    {0x0621, 0xFE80, 0, 0, 0},
    {0x0622, 0xFE81, 0, 0, 0xFE82},
    {0x0623, 0xFE83, 0, 0, 0xFE84},
    {0x0624, 0xFE85, 0, 0, 0xFE86},
    {0x0625, 0xFE87, 0, 0, 0xFE88},
    {0x0626, 0xFE89, 0xFE8B, 0xFE8C, 0xFE8A},
    {0x0627, 0xFE8D, 0, 0, 0xFE8E},
    {0x0628, 0xFE8F, 0xFE91, 0xFE92, 0xFE90},
    {0x0629, 0xFE93, 0, 0, 0xFE94},
    {0x062A, 0xFE95, 0xFE97, 0xFE98, 0xFE96},
    {0x062B, 0xFE99, 0xFE9B, 0xFE9C, 0xFE9A},
    {0x062C, 0xFE9D, 0xFE9F, 0xFEA0, 0xFE9E},
    {0x062D, 0xFEA1, 0xFEA3, 0xFEA4, 0xFEA2},
    {0x062E, 0xFEA5, 0xFEA7, 0xFEA8, 0xFEA6},
    {0x062F, 0xFEA9, 0, 0, 0xFEAA},
    {0x0630, 0xFEAB, 0, 0, 0xFEAC},
    {0x0631, 0xFEAD, 0, 0, 0xFEAE},
    {0x0632, 0xFEAF, 0, 0, 0xFEB0},
    {0x0633, 0xFEB1, 0xFEB3, 0xFEB4, 0xFEB2},
    {0x0634, 0xFEB5, 0xFEB7, 0xFEB8, 0xFEB6},
    {0x0635, 0xFEB9, 0xFEBB, 0xFEBC, 0xFEBA},
    {0x0636, 0xFEBD, 0xFEBF, 0xFEC0, 0xFEBE},
    {0x0637, 0xFEC1, 0xFEC3, 0xFEC4, 0xFEC2},
    {0x0638, 0xFEC5, 0xFEC7, 0xFEC8, 0xFEC6},
    {0x0639, 0xFEC9, 0xFECB, 0xFECC, 0xFECA},
    {0x063A, 0xFECD, 0xFECF, 0xFED0, 0xFECE},
    {0x0640, 0x0640, 0, 0, 0},  // tatweel
    {0x0641, 0xFED1, 0xFED3, 0xFED4, 0xFED2},
    {0x0642, 0xFED5, 0xFED7, 0xFED8, 0xFED6},
    {0x0643, 0xFED9, 0xFEDB, 0xFEDC, 0xFEDA},
    {0x0644, 0xFEDD, 0xFEDF, 0xFEE0, 0xFEDE},
    {0x0645, 0xFEE1, 0xFEE3, 0xFEE4, 0xFEE2},
    {0x0646, 0xFEE5, 0xFEE7, 0xFEE8, 0xFEE6},
    {0x0647, 0xFEE9, 0xFEEB, 0xFEEC, 0xFEEA},
    {0x0648, 0xFEED, 0, 0, 0xFEEE},
    {0x0649, 0xFEEF, 0, 0, 0xFEF0},
    {0x064A, 0xFEF1, 0xFEF3, 0xFEF4, 0xFEF2},
};
static_assert(std::size(kLetters) == 37);

struct LamAlef {
  char16_t lam, alef, isolated, final;
};

constexpr LamAlef kLamAlefs[] = {
    {0x0644, 0x0622, 0xFEF5, 0xFEF6},
    {0x0644, 0x0623, 0xFEF7, 0xFEF8},
    {0x0644, 0x0625, 0xFEF9, 0xFEFA},
    {0x0644, 0x0627, 0xFEFB, 0xFEFC},
};

constexpr char32_t kLam = 0x0644;
constexpr char32_t kHamza = 0x0621;

const Letter* FindLetter(char32_t c) {
  for (const Letter& letter : kLetters)
    if (letter.code == c) return &letter;
  return nullptr;
}

// Marks that sit on a letter without taking part in the joining.
bool IsTransparent(char32_t c) {
  return c == 0x0610 || (c >= 0x0612 && c <= 0x0615) || (c >= 0x064B && c <= 0x0658) ||
         c == 0x0670 || (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) ||
         c == 0x06E7 || c == 0x06E8 || (c >= 0x06EA && c <= 0x06EC);
}

// Characters that the game counts as punctuation take the direction of the text around them,
// whatever their own class; the other classes are the Unicode ones.
void ApplyPunctuation(const std::vector<FriBidiChar>& chars, std::vector<FriBidiCharType>& types,
                      const std::function<bool(char32_t)>& isPunctuation) {
  if (!isPunctuation) return;
  for (size_t i = 0; i < chars.size(); ++i)
    if (FRIBIDI_IS_STRONG(types[i]) && isPunctuation(chars[i])) types[i] = FRIBIDI_TYPE_ON;
}

// A number reads left to right with its leading sign and the terminators around it ("-5",
// "50%"), in Arabic text too, where the algorithm alone would read them as Arabic numbers and
// put the sign or the percent on the other side.
void JoinSignsAndTerminators(const std::vector<FriBidiChar>& chars,
                             std::vector<FriBidiCharType>& types) {
  const size_t n = chars.size();
  auto isSign = [&](size_t i) {
    return types[i] == FRIBIDI_TYPE_ES && (i == 0 || types[i - 1] != FRIBIDI_TYPE_EN);
  };
  for (size_t i = 0; i < n; ++i) {
    if (types[i] != FRIBIDI_TYPE_EN) continue;
    if (i > 0 && isSign(i - 1)) types[i - 1] = FRIBIDI_TYPE_EN;
    for (size_t j = i; j > 0 && types[j - 1] == FRIBIDI_TYPE_ET; --j)
      types[j - 1] = FRIBIDI_TYPE_EN;
    for (size_t j = i + 1; j < n && types[j] == FRIBIDI_TYPE_ET; ++j) types[j] = FRIBIDI_TYPE_EN;
  }
}

// The classes the algorithm works on: the Unicode ones, with the game's punctuation neutral and
// signs and terminators joined to their numbers.
std::vector<FriBidiCharType> BidiTypes(const std::vector<FriBidiChar>& chars,
                                       const std::function<bool(char32_t)>& isPunctuation) {
  std::vector<FriBidiCharType> types(chars.size());
  fribidi_get_bidi_types(chars.data(), static_cast<FriBidiStrIndex>(chars.size()), types.data());
  ApplyPunctuation(chars, types, isPunctuation);
  JoinSignsAndTerminators(chars, types);
  return types;
}

// The mirrored form of a character drawn right to left: the Unicode mirror when there is one,
// else the other bracket of the scripts' pair.
char32_t Mirrored(char32_t c, const std::u32string& openBrackets,
                  const std::u32string& closeBrackets) {
  FriBidiChar mirror = 0;
  if (fribidi_get_mirror_char(c, &mirror)) return mirror;
  size_t k = openBrackets.find(c);
  if (k != std::u32string::npos && k < closeBrackets.size()) return closeBrackets[k];
  k = closeBrackets.find(c);
  if (k != std::u32string::npos && k < openBrackets.size()) return openBrackets[k];
  return c;
}

}  // namespace

std::u32string ShapeArabic(const std::u32string& text) {
  std::u32string out;
  out.reserve(text.size());
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char32_t b = text[i];
    const Letter* letter = FindLetter(b);
    if (!letter) {
      out.push_back(b);
      continue;
    }
    size_t p = i;
    while (p > 0 && IsTransparent(text[p - 1])) --p;
    const Letter* prev = p > 0 ? FindLetter(text[p - 1]) : nullptr;
    const bool prevJoins = prev && (prev->initial || prev->medial);
    size_t q = i + 1;
    while (q < n && IsTransparent(text[q])) ++q;
    const char32_t next = q < n ? text[q] : 0;
    const bool nextJoins = q < n && next != kHamza && FindLetter(next);

    if (b == kLam && nextJoins) {
      const LamAlef* ligature = nullptr;
      for (const LamAlef& la : kLamAlefs)
        if (la.alef == next) ligature = &la;
      if (ligature) {
        out.push_back(prevJoins ? ligature->final : ligature->isolated);
        // Marks between the lam and the alef stay with the ligature, which holds the alef.
        out.append(text, i + 1, q - (i + 1));
        i = q;
        continue;
      }
    }
    char32_t form = letter->isolated;
    if (prevJoins && nextJoins && letter->medial)
      form = letter->medial;
    else if (prevJoins && letter->final)
      form = letter->final;
    else if (nextJoins && letter->initial)
      form = letter->initial;
    out.push_back(form);
  }
  return out;
}

std::u32string ApplyArabicShaping(const std::u32string& text, int language) {
  return language == kArabic ? ShapeArabic(text) : text;
}

namespace {

std::function<bool(char32_t)> ScriptPunctuation() {
  const CodePointSet& punctuation = GetArabicPunctuationSet();
  return [&punctuation](char32_t c) { return punctuation.count(c) != 0; };
}

}  // namespace

std::u32string ReorderArabicLine(const std::u32string& line, std::optional<bool> rightToLeft) {
  return ReorderArabicLine(line, ScriptPunctuation(), GetOpenBrackets(), GetCloseBrackets(),
                           rightToLeft);
}

std::u32string ReorderArabicLine(const std::u32string& line,
                                 const std::function<bool(char32_t)>& isPunctuation,
                                 const std::u32string& openBrackets,
                                 const std::u32string& closeBrackets,
                                 std::optional<bool> rightToLeft) {
  if (line.empty() || line.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
    return line;
  const auto n = static_cast<FriBidiStrIndex>(line.size());
  std::vector<FriBidiChar> chars(line.begin(), line.end());
  const std::vector<FriBidiCharType> types = BidiTypes(chars, isPunctuation);
  std::vector<FriBidiBracketType> brackets(chars.size());
  fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());

  FriBidiParType direction = FRIBIDI_PAR_WRTL;
  if (rightToLeft) direction = *rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
  std::vector<FriBidiLevel> levels(chars.size());
  if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction,
                                           levels.data()))
    return line;
  for (size_t i = 0; i < chars.size(); ++i)
    if (FRIBIDI_LEVEL_IS_RTL(levels[i])) chars[i] = Mirrored(chars[i], openBrackets, closeBrackets);
  // Each mark stays after its letter in display order, as in the text: reversing a right-to-left
  // run would put it before the letter, and the printer would place it on the wrong one.
  if (!fribidi_reorder_line(FRIBIDI_FLAG_REORDER_NSM, types.data(), n, 0, direction, levels.data(),
                            chars.data(), nullptr))
    return line;
  return std::u32string(chars.begin(), chars.end());
}

bool IsRightToLeftParagraph(const std::u32string& paragraph) {
  return IsRightToLeftParagraph(paragraph, ScriptPunctuation());
}

bool IsRightToLeftParagraph(const std::u32string& paragraph,
                            const std::function<bool(char32_t)>& isPunctuation) {
  const std::vector<FriBidiChar> chars(paragraph.begin(), paragraph.end());
  for (FriBidiCharType type : BidiTypes(chars, isPunctuation))
    if (FRIBIDI_IS_LETTER(type)) return FRIBIDI_IS_RTL(type);
  return true;
}

bool IsArabicHaraka(uint32_t c) { return c >= 0x064B && c <= 0x0653; }
