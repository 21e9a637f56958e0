/*
 * Turns a UTF-8 text into wrapped, measured lines of glyphs and caches the result. On a cache miss
 * LayoutText marks Thai breaks, converts to code points, shapes Arabic and then walks the text
 * once, cutting a word at each allowed break. Words gather in a LineBuilder, which measures a line
 * when it ends. Arabic lines are put into display order only at that point, because wrapping works
 * on the logical order.
 */
#include "text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "app/languages.h"
#include "core/cache.h"
#include "core/text_convert.h"
#include "text/arabic_shaping.h"
#include "text/char_sets.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/thai_breaker.h"

namespace {

constexpr int kLanguageArabic = 17;

// A function-local static is built on first use, so the cache does not depend on the order in
// which static objects are initialised.
Cache<TextLayoutKey, FormattedText>& LayoutCache() {
  static Cache<TextLayoutKey, FormattedText> cache;
  return cache;
}

// A text language of 0 means no separate choice, and the general language setting answers instead.
int EffectiveTextLanguage() {
  int language = GetTextLanguage();
  return language != 0 ? language : GetLanguage();
}

// Takes a glyph index, not a code point. An index past the end of the table counts as zero width.
float AdvanceOf(const FTFont& font, char32_t glyph) {
  return glyph < font.advances.size() ? font.advances[glyph] : 0.0f;
}

bool IsDigit(uint32_t c) { return c >= '0' && c <= '9'; }

// The old seed is mixed in with shifts, so the same values in another order give another hash.
void HashCombine(size_t& seed, size_t value) {
  seed ^= value + 0x9e3779b9 + (seed << 6) + (seed >> 2);
}

// The running state of one layout.
class LineBuilder {
 public:
  // total_ starts at one step to count the last line, for which EmitLast adds nothing: two Emit
  // calls and one EmitLast at a step of 20 give 60. The builder keeps references, so out and font
  // must outlive it.
  LineBuilder(FormattedText& out, const FTFont& font, int language, int step)
      : out_(out), font_(font), language_(language), step_(step), total_(step) {}

  // Ends the current line: its width leaves out a trailing space, its centring offset not.
  void Emit(float width) {
    // For a line of width 100 that ends in a space of 6, the centring offset is 50 and the stored
    // width 94.
    const float trimmed = TrimTrailingSpaceWidth(font_, line_, width);
    out_.lines.emplace_back();
    MeasureLayoutLine(out_.lines.back(), font_, line_, language_, width / 2.0f, trimmed,
                      rightToLeft_);
    maxLineWidth_ = std::max(maxLineWidth_, trimmed);
    total_ += step_;
    line_.clear();
  }

  // Neither trims the width nor adds to the total nor clears the line, so it is called once, at
  // the very end.
  void EmitLast(float width) {
    out_.lines.emplace_back();
    MeasureLayoutLine(out_.lines.back(), font_, line_, language_, width / 2.0f, width,
                      rightToLeft_);
    maxLineWidth_ = std::max(maxLineWidth_, width);
  }

  // The direction of the paragraph that the lines from now on belong to.
  void SetParagraphDirection(std::optional<bool> rightToLeft) { rightToLeft_ = rightToLeft; }
  // LayoutText holds this reference through the whole pass, which is why Emit clears the string in
  // place.
  std::u32string& Line() { return line_; }
  float MaxLineWidth() const { return maxLineWidth_; }
  int Total() const { return total_; }

 private:
  FormattedText& out_;
  const FTFont& font_;
  int language_;
  int step_;
  int total_;
  float maxLineWidth_ = 0.0f;
  std::u32string line_;
  std::optional<bool> rightToLeft_;
};

// Whether the paragraph that starts at `start` (and ends at the next newline) reads right to
// left; nothing for a text that is not Arabic.
std::optional<bool> ParagraphDirection(const std::u32string& text, size_t start, int language) {
  if (language != kLanguageArabic) return std::nullopt;
  // The last paragraph has no newline, so find gives npos and min cuts it to the text's end. After
  // a trailing newline start equals the size, and substr gives an empty paragraph.
  const size_t end = std::min(text.find(U'\n', start), text.size());
  return IsRightToLeftParagraph(text.substr(start, end - start));
}

}  // namespace

TextLayoutKey::TextLayoutKey(const std::string& t, FTFont* f, int id, int width, float s,
                             bool noBreak)
    : text(t), font(f), fontId(id), maxWidth(width), spacing(s), noBreakInBrackets(noBreak) {
  size_t seed = std::hash<std::string>()(text);
  HashCombine(seed, std::hash<const void*>()(font));
  HashCombine(seed, std::hash<int>()(fontId));
  HashCombine(seed, std::hash<int>()(maxWidth));
  HashCombine(seed, std::hash<float>()(spacing));
  HashCombine(seed, noBreakInBrackets ? 1u : 0u);
  hash = seed;
}

bool TextLayoutKey::operator==(const TextLayoutKey& o) const {
  // The hash comes first because it rejects nearly all mismatches cheaply; the text, the longest
  // comparison, comes last.
  return hash == o.hash && font == o.font && fontId == o.fontId && maxWidth == o.maxWidth &&
         spacing == o.spacing && noBreakInBrackets == o.noBreakInBrackets && text == o.text;
}

FormattedText* ReadVal(const TextLayoutKey& key) { return LayoutCache().ReadVal(key); }

FormattedText* AddVal(const TextLayoutKey& key, const FormattedText& value) {
  return LayoutCache().AddVal(key, value);
}

// The language is not part of the key, so layouts made under another language setting would still
// be found without this.
void ClearTextLayoutCache() { LayoutCache().Clear(); }

float GetLineSpacingFactor() { return EffectiveTextLanguage() == kLanguageThai ? 1.2f : 1.0f; }

int GetLineHeightForFont(int base, int fontId) {
  // Tested before the switch because it overrides case 10: a base of 30 gives 32 in Chinese and 28
  // otherwise.
  if (IsChinese() && fontId == 10) return base + 2;
  switch (fontId) {
    case 10:
      return base - 2;
    case 11:
      return base;
    case 12:
      return base + 1;
    case 13:
      return base + 3;
    case 14:
    case 15:
      return base + 7;
    case 16:
      return base + 4;
    default:
      return fontId < 30 ? base - 4 : base;
  }
}

int GetFontLineHeight(int fontId) {
  const FTFont& font = g_FontControl.GetFont(fontId, GetTextLanguage());
  const int base = static_cast<int>(font.size / 0.63);
  // A font size of 12 gives a base of 19; font id 11 keeps it, and the Thai factor makes 22.8,
  // rounded to 23.
  return static_cast<int>(std::round(GetLineHeightForFont(base, fontId) * GetLineSpacingFactor()));
}

float TrimTrailingSpaceWidth(const FTFont& font, const std::u32string& line, float width) {
  if (line.empty() || line.back() != U' ') return width;
  std::u32string glyph;
  // Advances are indexed by glyph, so the space has to go through the font's mapping first.
  GetGlyphIndices(font, U" ", glyph);
  return width - AdvanceOf(font, glyph[0]);
}

bool IsLineBreakAllowed(uint32_t current, uint32_t next, size_t remaining, int language) {
  if (current == kThaiBreakMarker) return true;
  if (const CodePointSet* forbiddenStart = GetForbiddenStartSet(language)) {
    const CodePointSet& basic = GetBasicCharSet();
    // Two neighbours that are both in the basic set stay together, even in languages that may
    // break between characters.
    if (basic.count(next) && basic.count(current)) return false;
    if (forbiddenStart->count(next)) return false;
    // With fewer than three code points left no break is allowed, so a very short tail stays on
    // the line. Newlines are refused because LayoutText ends those lines itself.
    return current != '\n' && remaining >= 3 && !GetForbiddenEndSet(language)->count(current);
  }
  // A space before a digit does not break, which keeps a number with the word before it, as in
  // "Level 3".
  return current == ' ' && !IsDigit(next);
}

void MeasureLayoutLine(LayoutLine& out, const FTFont& font, const std::u32string& text,
                       int language, float xOffset, float width, std::optional<bool> rightToLeft) {
  out.xOffset = xOffset;
  out.width = width;
  // The glyph indices are taken from the reordered text, so both strings stay parallel.
  out.line_to_print = language == kLanguageArabic ? ReorderArabicLine(text, rightToLeft) : text;
  GetGlyphIndices(font, out.line_to_print, out.line_characters_to_print);
}

const FormattedText* LayoutText(FTFont* font, int maxWidth, int fontId, const std::string& text,
                                float spacing) {
  LoadCharSets();
  const bool noBreakInBrackets = GetTextNoBreakInBrackets();
  const TextLayoutKey key(text, font, fontId, maxWidth, spacing, noBreakInBrackets);
  if (FormattedText* hit = ReadVal(key)) return hit;

  // A font tied to a language decides for itself; only a font with language 0 follows the
  // settings.
  const int language = font->language != 0 ? font->language : EffectiveTextLanguage();

  FormattedText result;
  result.pFont = font;
  const std::wstring wide =
      Utf8ToWide(language == kLanguageThai ? InsertThaiBreaks(text, language) : text);
  result.text.assign(wide.begin(), wide.end());
  // Shaping can change the text, so it comes before the glyph lookup: the loops below use one
  // index for both strings.
  if (language == kLanguageArabic) result.text = ApplyArabicShaping(result.text, language);
  std::u32string indices;
  GetGlyphIndices(*font, result.text, indices);

  const int lineHeight = GetLineHeightForFont(static_cast<int>(font->size / 0.63), fontId);
  const int step = static_cast<int>(std::roundf(static_cast<float>(lineHeight) * spacing));
  const float wrap = static_cast<float>(maxWidth);
  const std::u32string& all = result.text;
  const size_t n = all.size();
  const CodePointSet& open = GetOpenBracketSet();
  const CodePointSet& close = GetCloseBracketSet();

  LineBuilder builder(result, *font, language, step);
  builder.SetParagraphDirection(ParagraphDirection(all, 0, language));
  std::u32string& line = builder.Line();
  float lineWidth = 0.0f;
  size_t wordStart = 0;
  int depth = 0;
  std::u32string word;

  // The word from wordStart up to `end`, without break markers.
  auto takeWord = [&](size_t end, float& width) {
    word.clear();
    width = 0.0f;
    for (size_t j = wordStart; j < end; ++j) {
      if (all[j] == kThaiBreakMarker) continue;
      word += all[j];
      width += AdvanceOf(*font, indices[j]);
    }
  };
  // Adds the word to the current line, first ending the line when the word does not fit.
  auto place = [&](float wordWidth) {
    // With a wrap of 100, a line of 70 and a word of 40 make 110, so the line ends at 70 and the
    // next starts at 40; exactly 100 still fits. A word wider than the wrap goes on an empty line
    // as it is, without an empty line before it. A space that ends the word counts in its width.
    if (wrap < lineWidth + wordWidth && lineWidth > 0.0f) {
      builder.Emit(lineWidth);
      lineWidth = wordWidth;
    } else {
      lineWidth += wordWidth;
    }
    line += word;
  };

  for (size_t i = 0; i < n; ++i) {
    const uint32_t c = all[i];
    const uint32_t next = i + 1 < n ? all[i + 1] : 0;
    // The depth changes before the break test, so a break may follow a closing bracket but not an
    // opening one. A stray closing bracket leaves the depth at 0 instead of upsetting later pairs.
    if (noBreakInBrackets) {
      if (open.count(c))
        ++depth;
      else if (close.count(c))
        depth = std::max(0, depth - 1);
    }
    const bool breakPoint = IsLineBreakAllowed(c, next, n - i - 1, font->language) &&
                            (!noBreakInBrackets || depth == 0);
    // A newline gets through even inside brackets.
    if (!breakPoint && c != '\n') continue;

    float wordWidth = 0.0f;
    takeWord(i, wordWidth);
    if (c == '\n') {
      place(wordWidth);
      builder.Emit(lineWidth);
      // Set only after Emit, because the line just ended still belongs to the previous paragraph.
      builder.SetParagraphDirection(ParagraphDirection(all, i + 1, language));
      lineWidth = 0.0f;
    } else {
      // In "Go \nnow" the space is dropped and "Go" placed; the newline then adds an empty word
      // and ends the line.
      const bool dropped = (c == ' ' && next == '\n') || c == kThaiBreakMarker;
      if (!dropped) {
        word += c;
        wordWidth += AdvanceOf(*font, indices[i]);
      }
      place(wordWidth);
    }
    wordStart = i + 1;
  }

  float wordWidth = 0.0f;
  // The rest after the last break. An empty text comes here too and gives one empty line of width
  // 0.
  takeWord(n, wordWidth);
  place(wordWidth);
  builder.EmitLast(lineWidth);

  // The extra spacing below the last line is taken off: three lines of height 20 at spacing 1.2
  // have a step of 24, so 72 less 4 gives 68.
  result.size = PointF(
      std::ceil(builder.MaxLineWidth()),
      static_cast<float>(builder.Total()) - (spacing - 1.0f) * static_cast<float>(lineHeight));
  // Returns the cache's entry, since the local result ends with this call.
  return AddVal(key, result);
}
