#pragma once
// Language text tables: every text the game shows is named by a key and looked up in the table
// of the current language. The tables come from CSV files read once at start-up and stay for
// the whole run; switching the language only changes which table answers. Also the bridges to
// the scripts' own text functions.

#include <istream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "text/ft_font.h"

struct lua_State;

// Key -> text, both UTF-8 as read from disk.
using TextTable = std::unordered_map<std::string, std::string>;
using LanguageSet = std::unordered_set<std::string>;

// A folder of text tables, relative to the resources folder, and the languages it feeds: a
// column is read only when its header names one of them.
struct LanguageTextFolder {
  std::string path;
  LanguageSet languages;
};
// The folders in load order, the base folder first.
const std::vector<LanguageTextFolder>& LanguageTextFolders();
// The ten table files of every folder, in load order.
const std::vector<std::string>& LanguageTextFiles();

// Loads the ten tables of every folder, folder by folder; a start-up step. A key met again
// later replaces the earlier text of the same language. Only the base folder and the folder of
// the language setting load at once; every other folder waits until a look-up, a load or
// HasLanguageTexts asks for one of its languages, or until LoadOneWaitingTextFolder.
void InitLanguageTexts();
// Loads the tables of one waiting folder; false when none waits (one a frame after the title).
bool LoadOneWaitingTextFolder();
bool HasWaitingTextFolders();
// Forgets every table: look-ups give the keys again, as before the first load.
void ClearLanguageTexts();
// Fills the tables of the languages in `languages` from one CSV file, a path relative to the
// resources folder. A file that cannot be read prints "Error parsing csv <path>".
void LoadTextCsv(const std::string& path, const LanguageSet& languages);
// The same from an open stream; `path` only names it in the error message.
void LoadTextCsv(std::istream& in, const std::string& path, const LanguageSet& languages);

// Whether the table of the language is loaded and holds at least one text.
bool HasLanguageTexts(const std::string& language);

// The language whose table answers look-ups, by name ("English" until set).
void SetCurrentLanguageName(const std::string& name);
const std::string& GetCurrentLanguageName();

// The text of `key` in the table of `language` (the English table when that language has
// none, or when its table lacks the key); the key itself when neither holds it.
std::string GetLanguageText(const std::string& language, const std::string& key);
// In the current language.
std::string GetLocalizedText(const std::string& key);
// Index 0: the current language; otherwise the language of that index.
std::string GetNativeText(const std::string& key, int languageIndex);
// Whether GetLanguageText finds a text for the key (in the language's table or the English
// one); false without a table.
bool IsLanguageText(const std::string& language, const std::string& key);
bool IsLocalizedText(const std::string& key);

// The scripts' "GetText" (key and three arguments; "" for unused ones): the text to show for a
// key. A failed call gives "".
std::string GetText(const std::string& key, const std::string& a, const std::string& b,
                    const std::string& c);
// The scripts' "GetDialogText"; "" when the call fails.
std::string GetDialogText(const std::string& key);
// The scripts' "IsText"; false when the call fails or its answer is not a boolean.
bool IsText(const std::string& key);

// Adds the code points of the text that the script function `function` returns to the set
// (nothing when the call fails).
void LoadCharSetFromLua(const std::string& function, CodePointSet& set);
// The text that the script function `function` returns, as code points (empty when the call
// fails).
void LoadWideTextFromLua(const std::string& function, std::u32string& text);

// Polish, Russian and Swedish use the extended font styles. Index 0: the current language.
bool IsExtendedLanguage(int languageIndex);
// Whether every character of the text is in the character set of the language (2, 10, 11, 12,
// 15, 17; the default set for every other index, 0 included) and drawn by its font.
bool IsTextRenderable(const std::string& utf8, int languageIndex);
