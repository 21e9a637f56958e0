#pragma once
// The character sets of the text engine: what each font rasterises, the forbidden-start and
// forbidden-end characters of the Chinese, Japanese and Korean line-break rules, and the
// brackets. They come from Lua functions of the scripts, are read on first use (after the
// scripts run) and are kept for the life of the process.

#include <string>

#include "text/ft_font.h"

// Fills every set from the scripts once; each accessor calls it first.
void LoadCharSets();
// Forgets the sets, so that the next use reads the scripts again (tests; the game reads them
// once).
void ClearCharSets();

// '0'-'9', 'a'-'z', 'A'-'Z' and the space.
const CodePointSet& GetBasicCharSet();
// The basic set, '#' and the scripts' characters of each kind of font.
const CodePointSet& GetDefaultCharSet();
const CodePointSet& GetChineseSimplifiedSet();
const CodePointSet& GetChineseTraditionalSet();
const CodePointSet& GetJapaneseSet();
const CodePointSet& GetKoreanSet();
const CodePointSet& GetThaiSet();
const CodePointSet& GetArabicSet();
const CodePointSet& GetArabicPunctuationSet();
// The brackets in the scripts' order: the n-th opening pairs with the n-th closing one.
const std::u32string& GetOpenBrackets();
const std::u32string& GetCloseBrackets();
const CodePointSet& GetOpenBracketSet();
const CodePointSet& GetCloseBracketSet();
// The line-break sets of language 2, 10, 11 or 12; null for any other language.
const CodePointSet* GetForbiddenStartSet(int language);
const CodePointSet* GetForbiddenEndSet(int language);

// The set of the game's current language (the default set for the Latin languages).
const CodePointSet& GetCurrentCharSet();

// Every code point of the text is in the set and none is missing from the tooltip font of the
// text language. True for an empty text.
bool IsTextInCharSet(const std::string& utf8, const CodePointSet& charset);
