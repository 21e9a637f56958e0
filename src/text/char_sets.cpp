/*
 * Holds the character sets that the scripts define, in one cache that the accessors fill on
 * demand. LoadCharSets builds the basic set first, and the font sets are extended copies of it,
 * while the forbidden, bracket and punctuation sets hold just what the scripts return. The
 * accessors hand out references or pointers into the cache rather than copies. The language
 * switches at the end choose among these sets by language number, and IsTextInCharSet also asks
 * the tooltip font what it lacks.
 */
#include "text/char_sets.h"

#include "app/languages.h"
#include "core/text_convert.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"

namespace {

struct CharSets {
  bool loaded = false;
  CodePointSet basic, defaultSet, chinese, chineseStart, chineseEnd, traditional, traditionalStart,
      traditionalEnd, japanese, japaneseStart, japaneseEnd, korean, koreanStart, koreanEnd, thai,
      arabic, openSet, closeSet, arabicPunctuation;
  std::u32string open, close;
};

// ClearCharSets assigns to this object in place: a reference from an accessor still names the same
// set afterwards, but that set is empty until the next load.
CharSets gSets;

// Adds to what the set already holds; characters that the script repeats collapse into one entry.
void AddFromLua(const char* function, CodePointSet& set) {
  std::u32string text;
  LoadWideTextFromLua(function, text);
  set.insert(text.begin(), text.end());
}

// Copies gSets.basic, so that set must be complete before the first call.
CodePointSet BasicPlus(const char* function) {
  CodePointSet set = gSets.basic;
  set.insert('#');
  AddFromLua(function, set);
  return set;
}

}  // namespace

void LoadCharSets() {
  if (gSets.loaded) return;
  // Set before the scripts are called, so an accessor used while they run returns at once instead
  // of starting a second load.
  gSets.loaded = true;
  CodePointSet& basic = gSets.basic;
  for (uint32_t c = '0'; c <= '9'; ++c) basic.insert(c);
  for (uint32_t c = 'a'; c <= 'z'; ++c) basic.insert(c);
  for (uint32_t c = 'A'; c <= 'Z'; ++c) basic.insert(c);
  basic.insert(' ');

  gSets.defaultSet = BasicPlus("GetCharSet");
  gSets.chinese = BasicPlus("GetChineseCharSet");
  AddFromLua("GetChineseForbStartChars", gSets.chineseStart);
  AddFromLua("GetChineseForbEndChars", gSets.chineseEnd);
  gSets.traditional = BasicPlus("GetChineseTraditionalCharSet");
  AddFromLua("GetChineseTraditionalForbStartChars", gSets.traditionalStart);
  AddFromLua("GetChineseTraditionalForbEndChars", gSets.traditionalEnd);
  gSets.japanese = BasicPlus("GetJapaneseCharSet");
  AddFromLua("GetJapaneseForbStartChars", gSets.japaneseStart);
  AddFromLua("GetJapaneseForbEndChars", gSets.japaneseEnd);
  gSets.korean = BasicPlus("GetKoreanCharSet");
  AddFromLua("GetKoreanForbStartChars", gSets.koreanStart);
  AddFromLua("GetKoreanForbEndChars", gSets.koreanEnd);
  gSets.thai = BasicPlus("GetThaiCharSet");
  gSets.arabic = BasicPlus("GetArabicCharSet");
  // The strings are kept beside the sets because a pair is found by position, and a set would lose
  // both the order and repeated characters.
  LoadWideTextFromLua("GetOpenParenthesisChars", gSets.open);
  LoadWideTextFromLua("GetCloseParenthesisChars", gSets.close);
  gSets.openSet.insert(gSets.open.begin(), gSets.open.end());
  gSets.closeSet.insert(gSets.close.begin(), gSets.close.end());
  AddFromLua("GetArabicPunctuationChars", gSets.arabicPunctuation);
}

void ClearCharSets() { gSets = CharSets(); }

// The comma operator runs the load first and then yields the set, here and in the accessors below.
const CodePointSet& GetBasicCharSet() { return LoadCharSets(), gSets.basic; }
const CodePointSet& GetDefaultCharSet() { return LoadCharSets(), gSets.defaultSet; }
const CodePointSet& GetChineseSimplifiedSet() { return LoadCharSets(), gSets.chinese; }
const CodePointSet& GetChineseTraditionalSet() { return LoadCharSets(), gSets.traditional; }
const CodePointSet& GetJapaneseSet() { return LoadCharSets(), gSets.japanese; }
const CodePointSet& GetKoreanSet() { return LoadCharSets(), gSets.korean; }
const CodePointSet& GetThaiSet() { return LoadCharSets(), gSets.thai; }
const CodePointSet& GetArabicSet() { return LoadCharSets(), gSets.arabic; }
const CodePointSet& GetArabicPunctuationSet() { return LoadCharSets(), gSets.arabicPunctuation; }
const std::u32string& GetOpenBrackets() { return LoadCharSets(), gSets.open; }
const std::u32string& GetCloseBrackets() { return LoadCharSets(), gSets.close; }
const CodePointSet& GetOpenBracketSet() { return LoadCharSets(), gSets.openSet; }
const CodePointSet& GetCloseBracketSet() { return LoadCharSets(), gSets.closeSet; }

// Null tells the caller that the language has no such rule. That differs from an empty set, which
// is what a listed language gets when its script function returns no text.
const CodePointSet* GetForbiddenStartSet(int language) {
  LoadCharSets();
  switch (language) {
    case 2:
      return &gSets.chineseStart;
    case 10:
      return &gSets.japaneseStart;
    case 11:
      return &gSets.koreanStart;
    case 12:
      return &gSets.traditionalStart;
    default:
      return nullptr;
  }
}

const CodePointSet* GetForbiddenEndSet(int language) {
  LoadCharSets();
  switch (language) {
    case 2:
      return &gSets.chineseEnd;
    case 10:
      return &gSets.japaneseEnd;
    case 11:
      return &gSets.koreanEnd;
    case 12:
      return &gSets.traditionalEnd;
    default:
      return nullptr;
  }
}

const CodePointSet& GetCurrentCharSet() {
  switch (GetLanguage()) {
    case 2:
      return GetChineseSimplifiedSet();
    case 10:
      return GetJapaneseSet();
    case 11:
      return GetKoreanSet();
    case 12:
      return GetChineseTraditionalSet();
    case 15:
      return GetThaiSet();
    case 17:
      return GetArabicSet();
    default:
      return GetDefaultCharSet();
  }
}

bool IsTextInCharSet(const std::string& utf8, const CodePointSet& charset) {
  if (utf8.empty()) return true;
  // GetFontStyle turns language 0 into the text language itself, but GetFont would turn 0 into the
  // game language, so the next call names the text language.
  const int fontId = g_FontControl.GetFontStyle("TooltipText", 0);
  // GetFont makes a face that is still waiting, so this happens before missingCodePoints is read.
  const FTFont& font = g_FontControl.GetFont(fontId, GetTextLanguage());
  for (wchar_t c : Utf8ToWide(utf8)) {
    const uint32_t cp = static_cast<uint32_t>(c);
    if (!charset.count(cp) || font.missingCodePoints.count(cp)) return false;
  }
  return true;
}
