/*
 * Keeps a table of texts by key for each language, filled from CSV files, and answers lookups from
 * them. InitLanguageTexts reads the folders needed at once and queues the rest; a lookup or load
 * for a queued language first reads the folders that feed it. Later values overwrite earlier ones
 * for the same key, so load order matters. A lookup tries the language's table, then the English
 * one, and at last gives back the key. GetText, GetDialogText and IsText ask the Lua scripts
 * instead, and the character set loaders take their content from there too.
 */
#include "text/text_tables.h"

#include <cstddef>
#include <cstdio>
#include <exception>
#include <fstream>
#include <vector>

#include "app/file_helper.h"
#include "app/languages.h"
#include "core/text_convert.h"
#include "script/lua_call.h"
#include "text/char_sets.h"
#include "text/csv_reader.h"

namespace {

std::unordered_map<std::string, TextTable> s_TextTables;
std::string s_CurrentLanguageName = "English";
// The folders (indices into LanguageTextFolders) that InitLanguageTexts left for later, in load
// order, and the languages they feed.
std::vector<size_t> s_WaitingFolders;
// The union of the languages of the waiting folders, so that a lookup can tell with one test that
// nothing waits for it. It must change together with s_WaitingFolders.
LanguageSet s_WaitingLanguages;

// Space, tab, LF, VT, FF and CR; bytes of multi-byte characters never count.
bool IsSpaceByte(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A text of nothing but space gives an empty string, which ReadTextCsv uses to skip rows without a
// key.
std::string Trimmed(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsSpaceByte(text[begin])) ++begin;
  while (end > begin && IsSpaceByte(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// The stored form of a cell: "\n" escapes and CR LF become line feeds, and every quote at the
// end and then at the start goes (texts are often wrapped in extra quotes).
std::string CellText(std::string text) {
  ReplaceAll(text, "\\n", "\n");
  ReplaceAll(text, "\r\n", "\n");
  // A cell of quotes alone becomes empty. Past this check some other character exists, so the
  // second search cannot fail. Quotes inside stay: ""Hi" there" becomes Hi" there.
  const size_t last = text.find_last_not_of('"');
  if (last == std::string::npos) return {};
  text.erase(last + 1);
  text.erase(0, text.find_first_not_of('"'));
  return text;
}

// Fills the tables from one CSV stream (see LoadTextCsv).
void ReadTextCsv(std::istream& in, const std::string& path, const LanguageSet& languages);

void LoadFolder(const LanguageTextFolder& folder) {
  for (const std::string& file : LanguageTextFiles()) {
    // Opened as binary so that line ends arrive unchanged on every platform; CellText turns CR LF
    // into line feeds.
    std::ifstream in(GetWorkingDir() + folder.path + file, std::ios::binary);
    ReadTextCsv(in, folder.path + file, folder.languages);
  }
}

void LoadWaitingFolder(size_t waiting) {
  const LanguageTextFolder& folder = LanguageTextFolders()[s_WaitingFolders[waiting]];
  // The folder leaves both lists before its files are read, so it is not tried again even if one
  // fails to parse. Its languages can be erased outright because no language is listed in two
  // folders; with a second folder still waiting, on-demand loading would miss it.
  s_WaitingFolders.erase(s_WaitingFolders.begin() + static_cast<std::ptrdiff_t>(waiting));
  for (const std::string& language : folder.languages) s_WaitingLanguages.erase(language);
  LoadFolder(folder);
}

// Loads the waiting folders that feed the language, before its table is read or written.
void LoadWaitingTextsOf(const std::string& language) {
  if (s_WaitingLanguages.empty() || !s_WaitingLanguages.count(language)) return;
  // There is no step forward after a load, because the erase has moved the next folder into
  // position i.
  for (size_t i = 0; i < s_WaitingFolders.size();) {
    if (LanguageTextFolders()[s_WaitingFolders[i]].languages.count(language))
      LoadWaitingFolder(i);
    else
      ++i;
  }
}

// The table that answers for a language name: its own, else English's, else none.
const TextTable* FindTable(const std::string& language) {
  // Comes before the find, since loading can add tables and a rehash would invalidate the
  // iterator.
  LoadWaitingTextsOf(language);
  auto it = s_TextTables.find(language);
  if (it == s_TextTables.end()) it = s_TextTables.find("English");
  return it == s_TextTables.end() ? nullptr : &it->second;
}

TextTable& TableOf(const std::string& language) {
  // Growth of an unordered_map does not move its elements, so ReadTextCsv can keep pointers to
  // several tables while it adds more.
  auto [it, created] = s_TextTables.try_emplace(language);
  if (created) it->second.max_load_factor(1.0f);
  return it->second;
}

}  // namespace

// The base folder must stay first, because InitLanguageTexts loads index 0 whatever the language.
const std::vector<LanguageTextFolder>& LanguageTextFolders() {
  static const std::vector<LanguageTextFolder> folders = {
      {"scripts/localization/",
       {"English", "French", "Italian", "Polish", "Portuguese_Brazil", "Russian", "Spanish",
        "Spanish_LatAm", "German", "Swedish", "Turkish"}},
      {"scripts/localization/chinese/", {"Chinese_Simplified"}},
      {"scripts/localization/chinese_traditional/", {"Chinese_Traditional"}},
      {"scripts/localization/japanese/", {"Japanese"}},
      {"scripts/localization/korean/", {"Korean"}},
      {"scripts/localization/thai/", {"Thai"}},
      {"scripts/localization/arabic/", {"Arabic"}},
  };
  return folders;
}

// This is also the load order within a folder: a key in New.csv replaces the same key from the
// files before it.
const std::vector<std::string>& LanguageTextFiles() {
  static const std::vector<std::string> files = {
      "Achievements.csv", "Global.csv",     "Missions.csv", "Objectives.csv", "Pawns.csv",
      "Pilots.csv",       "Population.csv", "Tooltips.csv", "Weapons.csv",    "New.csv"};
  return files;
}

void InitLanguageTexts() {
  s_TextTables.max_load_factor(1.0f);
  // Only the waiting lists are emptied. Texts already in the tables stay until overwritten;
  // ClearLanguageTexts removes them.
  s_WaitingFolders.clear();
  s_WaitingLanguages.clear();
  // The base folder (English answers for every missing text) and the folder of the language in
  // use load now; the others wait for their first use or for LoadOneWaitingTextFolder.
  const std::string setting = GetLanguageName(GetLanguage());
  const std::vector<LanguageTextFolder>& folders = LanguageTextFolders();
  for (size_t i = 0; i < folders.size(); ++i) {
    const LanguageTextFolder& folder = folders[i];
    // The setting and the current name are held apart and may differ, so both count: with French
    // set and Thai as the current name, folder 0 and the Thai folder load and the other five wait.
    if (i == 0 || folder.languages.count(setting) ||
        folder.languages.count(s_CurrentLanguageName)) {
      LoadFolder(folder);
      continue;
    }
    s_WaitingFolders.push_back(i);
    s_WaitingLanguages.insert(folder.languages.begin(), folder.languages.end());
  }
}

// Takes the front of the list, so repeated calls until false load the rest in list order, one
// folder at a time.
bool LoadOneWaitingTextFolder() {
  if (s_WaitingFolders.empty()) return false;
  LoadWaitingFolder(0);
  return true;
}

bool HasWaitingTextFolders() { return !s_WaitingFolders.empty(); }

// With nothing loaded or waiting, lookups give back their keys until texts are loaded again.
void ClearLanguageTexts() {
  s_TextTables.clear();
  s_WaitingFolders.clear();
  s_WaitingLanguages.clear();
}

void LoadTextCsv(const std::string& path, const LanguageSet& languages) {
  std::ifstream in(GetWorkingDir() + path, std::ios::binary);
  LoadTextCsv(in, path, languages);
}

void LoadTextCsv(std::istream& in, const std::string& path, const LanguageSet& languages) {
  // A waiting folder of these languages loads first, so that this file's texts come later.
  for (const std::string& language : languages) LoadWaitingTextsOf(language);
  ReadTextCsv(in, path, languages);
}

namespace {

void ReadTextCsv(std::istream& in, const std::string& path, const LanguageSet& languages) {
  try {
    CsvReader reader(in);
    std::vector<TextTable*> columns;  // header cell i + 1; null for an ignored column
    const CsvRowIterator end;
    bool header = true;
    for (CsvRowIterator row(reader); !(row == end); ++row) {
      const std::vector<std::string>& cells = *row;
      if (header) {
        header = false;
        for (size_t i = 1; i < cells.size(); ++i) {
          const std::string& name = cells[i];
          if (name.empty()) {
            // The empty entry keeps the positions aligned: cell i of a row always belongs to
            // columns[i - 1].
            columns.push_back(nullptr);
            continue;
          }
          // The table is made before the language is checked, so an unwanted column still leaves
          // an empty table behind. HasLanguageTexts therefore tests for content and not just for
          // existence.
          TextTable& table = TableOf(name);
          columns.push_back(languages.count(name) ? &table : nullptr);
        }
        continue;
      }
      if (cells.empty()) continue;
      // Only the key is trimmed; space around the text itself is kept.
      const std::string key = Trimmed(cells[0]);
      if (key.empty()) continue;
      // Rows may differ in length from the header. Cells past the header are ignored, and a
      // missing cell leaves that language's text as it was, while an empty cell is stored as an
      // empty text.
      for (size_t i = 1; i < cells.size() && i <= columns.size(); ++i)
        if (TextTable* table = columns[i - 1]) (*table)[key] = CellText(cells[i]);
    }
  } catch (const std::exception&) {
    // Rows read before the error stay in the tables, and the caller gets no exception.
    printf("Error parsing csv %s\n", path.c_str());
    fflush(stdout);
  }
}

}  // namespace

bool HasLanguageTexts(const std::string& language) {
  LoadWaitingTextsOf(language);
  auto it = s_TextTables.find(language);
  return it != s_TextTables.end() && !it->second.empty();
}

void SetCurrentLanguageName(const std::string& name) { s_CurrentLanguageName = name; }

const std::string& GetCurrentLanguageName() { return s_CurrentLanguageName; }

std::string GetLanguageText(const std::string& language, const std::string& key) {
  if (const TextTable* table = FindTable(language)) {
    auto it = table->find(key);
    if (it != table->end()) return it->second;
  }
  // A text the language's table lacks shows in English rather than as its key.
  if (language != "English") {
    auto english = s_TextTables.find("English");
    if (english != s_TextTables.end()) {
      auto it = english->second.find(key);
      if (it != english->second.end()) return it->second;
    }
  }
  // A key found nowhere is shown itself, so the gap is visible on screen.
  return key;
}

std::string GetLocalizedText(const std::string& key) {
  return GetLanguageText(s_CurrentLanguageName, key);
}

// Index 0 means the current language name; other indices are turned into a name first.
std::string GetNativeText(const std::string& key, int languageIndex) {
  if (languageIndex == 0) return GetLanguageText(s_CurrentLanguageName, key);
  return GetLanguageText(GetLanguageName(languageIndex), key);
}

// Searches the same tables as GetLanguageText, so it is true exactly when that gives a stored text
// and not the key handed back.
bool IsLanguageText(const std::string& language, const std::string& key) {
  const TextTable* table = FindTable(language);
  if (table && table->count(key) != 0) return true;
  auto english = s_TextTables.find("English");
  return english != s_TextTables.end() && english->second.count(key) != 0;
}

bool IsLocalizedText(const std::string& key) { return IsLanguageText(s_CurrentLanguageName, key); }

// The three values are passed on to the script function, which needs gActiveLua to be live.
std::string GetText(const std::string& key, const std::string& a, const std::string& b,
                    const std::string& c) {
  return CallLuaFunction<std::string>(gActiveLua, "GetText", key, a, b, c);
}

std::string GetDialogText(const std::string& key) {
  return CallLuaFunction<std::string>(gActiveLua, "GetDialogText", key);
}

bool IsText(const std::string& key) { return CallLuaFunction<bool>(gActiveLua, "IsText", key); }

void LoadCharSetFromLua(const std::string& function, CodePointSet& set) {
  const std::wstring wide = Utf8ToWide(CallLuaFunction<std::string>(gActiveLua, function));
  // Adds to what the set already holds, while LoadWideTextFromLua replaces its target.
  set.insert(wide.begin(), wide.end());
}

void LoadWideTextFromLua(const std::string& function, std::u32string& text) {
  const std::wstring wide = Utf8ToWide(CallLuaFunction<std::string>(gActiveLua, function));
  text.assign(wide.begin(), wide.end());
}

bool IsExtendedLanguage(int languageIndex) {
  // Index 0 is resolved to the language in use before the comparison.
  if (languageIndex == 0) languageIndex = GetLanguage();
  return languageIndex == 6 || languageIndex == 8 || languageIndex == 14;
}

bool IsTextRenderable(const std::string& utf8, int languageIndex) {
  // Index 0 is not resolved here, unlike in IsExtendedLanguage: it takes the default set, as does
  // any index without a case.
  switch (languageIndex) {
    case 2:
      return IsTextInCharSet(utf8, GetChineseSimplifiedSet());
    case 10:
      return IsTextInCharSet(utf8, GetJapaneseSet());
    case 11:
      return IsTextInCharSet(utf8, GetKoreanSet());
    case 12:
      return IsTextInCharSet(utf8, GetChineseTraditionalSet());
    case 15:
      return IsTextInCharSet(utf8, GetThaiSet());
    case 17:
      return IsTextInCharSet(utf8, GetArabicSet());
    default:
      return IsTextInCharSet(utf8, GetDefaultCharSet());
  }
}
