// Pilot names: the process-wide name pools, generated names, the shown name, renaming, the
// refresh after a language change and the shortening of a name to a width.
#include <cwctype>

#include "app/languages.h"
#include "core/random.h"
#include "core/text_convert.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "units/pilot.h"

namespace {

// The name pools and the language they were built for; -1 until they are first built.
struct NamePools {
  std::vector<std::string> xenoFirst;
  std::vector<std::string> aiFirst;
  std::vector<std::string> surnames;
  std::vector<std::string> femaleFirst;
  std::vector<std::string> maleFirst;
  int language = -1;
};

NamePools gPools;

bool IsNameSpace(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) || c == 0x3000; }

// Trims white space, then double quotes, from both ends.
std::wstring TrimName(const std::wstring& text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && (IsNameSpace(text[first]) || text[first] == L'"')) ++first;
  while (last > first && (IsNameSpace(text[last - 1]) || text[last - 1] == L'"')) --last;
  return text.substr(first, last - first);
}

// Splits at every character of `separators`; empty pieces stay.
std::vector<std::wstring> SplitAt(const std::wstring& text, const std::wstring& separators) {
  std::vector<std::wstring> pieces(1);
  for (wchar_t c : text) {
    if (separators.find(c) != std::wstring::npos)
      pieces.emplace_back();
    else
      pieces.back() += c;
  }
  return pieces;
}

std::wstring LuaSeparators(const char* function) {
  return Utf8ToWide(CallLuaFunction<std::string>(gActiveLua, function));
}

// Removes and returns a uniformly drawn entry.
std::string TakeRandomString(std::vector<std::string>& list) {
  if (list.empty()) return {};
  const int i = random_int(static_cast<int>(list.size()));
  std::string s = std::move(list[i]);
  list.erase(list.begin() + i);
  return s;
}

void Refill(std::vector<std::string>& pool, const char* key, bool languageChanged) {
  if (pool.empty() || languageChanged) pool = LoadNameList(key);
}

int MeasureWidth(int fontId, const std::string& text) {
  return static_cast<int>(GetTextSize(fontId, 1000, text).x);
}

}  // namespace

std::string StripQuotes(const std::string& text) {
  size_t first = text.find_first_not_of('"');
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of('"');
  return text.substr(first, last - first + 1);
}

std::vector<std::string> LoadNameList(const std::string& key) {
  const std::wstring text = Utf8ToWide(GetText(key, "", "", ""));
  std::vector<std::string> names;
  if (!text.empty())
    for (const std::wstring& piece : SplitAt(text, LuaSeparators("GetRegionNamesSeparators")))
      names.push_back(WideToUtf8(TrimName(piece)));
  if (names.empty()) names.push_back("Default");
  return names;
}

void ResetPilotNamePools() { gPools = NamePools(); }

std::string GeneratePilotName(int kind, int language) {
  const bool changed = language != gPools.language;
  Refill(gPools.xenoFirst, "Xeno_First", changed);
  Refill(gPools.aiFirst, "AI_First", changed);
  Refill(gPools.surnames, "Pilot_Surnames", changed);
  Refill(gPools.femaleFirst, "Female_First", changed);
  Refill(gPools.maleFirst, "Male_First", changed);
  gPools.language = language;

  if (kind == 4) return TakeRandomString(gPools.aiFirst);
  if (kind == 3) return TakeRandomString(gPools.xenoFirst);
  std::string joiner = " ";
  if (IsJapanese()) {
    const std::wstring separators = LuaSeparators("GetPilotNamesSeparatorsJP");
    if (!separators.empty()) joiner = WideToUtf8(separators.substr(0, 1));
  }
  const std::string surname = TakeRandomString(gPools.surnames);
  const std::string first = TakeRandomString(kind != 0 ? gPools.femaleFirst : gPools.maleFirst);
  return first + joiner + surname;
}

void ClearPilotNameCache() { gPools.xenoFirst.clear(); }

std::string ShortenNameToWidth(const std::string& text, int mode, int fontId, int width) {
  return ShortenNameToWidth(text, mode, width,
                            [fontId](const std::string& t) { return MeasureWidth(fontId, t); });
}

std::string ShortenNameToWidth(const std::string& text, int mode, int width,
                               const std::function<int(const std::string&)>& measure) {
  if (measure(text) < width && mode == 1) return text;
  std::wstring trimmed = TrimName(Utf8ToWide(text));
  std::vector<std::wstring> words;
  for (std::wstring& w : SplitAt(trimmed, L" "))
    if (!w.empty()) words.push_back(std::move(w));
  if (words.size() < 2) {
    std::vector<std::wstring> pieces;
    for (std::wstring& w : SplitAt(trimmed, LuaSeparators("GetPilotNamesSeparatorsJP")))
      if (!w.empty()) pieces.push_back(std::move(w));
    if (pieces.size() >= 2) words = std::move(pieces);
  }
  // Of two or more words one is kept (the first in mode 2, else the last); a word too wide is
  // cut like a single one (a word too short to cut stays whole), so no name runs past its room.
  if (words.size() >= 2) {
    const std::wstring& word = mode == 2 ? words.front() : words.back();
    std::wstring cut = word;
    while (cut.size() >= 6 && measure(WideToUtf8(cut)) > width) cut.pop_back();
    return cut.size() == word.size() ? WideToUtf8(word) : WideToUtf8(cut) + ".";
  }

  if (measure(WideToUtf8(trimmed)) <= width) return WideToUtf8(trimmed);
  while (trimmed.size() >= 6 && measure(WideToUtf8(trimmed)) > width) trimmed.pop_back();
  return WideToUtf8(trimmed) + ".";
}

std::string Pilot::GetDisplayName() {
  if (artificial_) return GetText("Pilot_Artificial_Name", "", "", "");
  if (!renamed_ && IsText(nameId_)) return StripQuotes(GetText(nameId_, "", "", ""));
  // Pools never built in this run have no language to differ from.
  if (!renamed_ && gPools.language != -1 && ::GetLanguage() != gPools.language)
    name_ = GeneratePilotName(sex_, ::GetLanguage());
  return name_;
}

std::string Pilot::GetFittedName(int mode, int fontId, int width) {
  return ShortenNameToWidth(GetDisplayName(), mode, fontId, width);
}

void Pilot::SetName(const std::string& text) {
  if (artificial_) return;
  name_ = text.empty() ? GeneratePilotName(sex_, ::GetLanguage()) : text;
  renamed_ = true;
}

void Pilot::RefreshName(int oldLanguage, int newLanguage) {
  if (IsTextRenderable(name_, newLanguage) && (oldLanguage == newLanguage || renamed_)) return;
  name_ = CallLuaMethod<std::string>(gActiveLua, id_, "GetName");
  if (IsText(name_)) name_ = StripQuotes(GetText(name_, "", "", ""));
  if (name_.empty()) name_ = GeneratePilotName(sex_, newLanguage);
}
