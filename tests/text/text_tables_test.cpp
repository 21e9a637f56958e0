// The language text tables: how a CSV file fills them, and how look-ups choose a text. The
// tables live for the whole process, so every test uses keys of its own.
#include "text/text_tables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/file_helper.h"
#include "app/languages.h"
#include "lua_api/lua_api.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"
#include "text/char_sets.h"
#include "text/csv_reader.h"
#include "text/font_control.h"

namespace {

const LanguageSet kBase = {"English", "French",  "Italian",       "Polish", "Portuguese_Brazil",
                           "Russian", "Spanish", "Spanish_LatAm", "German", "Swedish",
                           "Turkish"};

std::string Load(const std::string& csv, const LanguageSet& languages = kBase,
                 const std::string& path = "test.csv") {
  std::istringstream in(csv);
  testing::internal::CaptureStdout();
  LoadTextCsv(in, path, languages);
  return testing::internal::GetCapturedStdout();
}

class TextTablesTest : public testing::Test {
 protected:
  void TearDown() override {
    SetCurrentLanguageName("English");
    SetLanguageIndex(0);
    ResetEngineLinks();
  }
};

TEST_F(TextTablesTest, CellsBecomeStoredTexts) {
  ASSERT_EQ(Load("Key,English\n"
                 "Cell_Escape,one\\ntwo\n"
                 "Cell_Multiline,\"one\r\ntwo\"\n"
                 "Cell_Triple,\"\"\"Quoted\"\"\"\n"
                 "Cell_ManyQuotes,\"\"\"\"\"\"\"a \"\"b\"\" c\"\"\"\"\"\n"
                 "Cell_OnlyQuotes,\"\"\"\"\"\"\n"
                 "Cell_InnerQuote,say \"hi\" now\n"
                 "  Cell_Spaced\t,  keeps its spaces  \n"
                 "Cell_Empty,\n"
                 "Cell_EmptyQuoted,\"\"\n"
                 "Cell_Comma,\"a, b\",\n"
                 "Cell_Unicode,\xe3\x81\x82\xe0\xb8\x81\xd8\xa8\n"
                 "Cell_Last,no line end"),
            "");
  struct Case {
    const char* key;
    const char* text;
  };
  const Case cases[] = {
      {"Cell_Escape", "one\ntwo"},
      {"Cell_Multiline", "one\ntwo"},
      {"Cell_Triple", "Quoted"},
      {"Cell_ManyQuotes", "a \"b\" c"},
      {"Cell_OnlyQuotes", ""},
      {"Cell_InnerQuote", "say \"hi\" now"},
      {"Cell_Spaced", "  keeps its spaces  "},
      {"Cell_Comma", "a, b"},
      {"Cell_Unicode", "\xe3\x81\x82\xe0\xb8\x81\xd8\xa8"},
      {"Cell_Last", "no line end"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(IsLanguageText("English", c.key)) << c.key;
    EXPECT_EQ(GetLanguageText("English", c.key), c.text) << c.key;
  }
  // A trailing comma drops the empty field, so nothing is stored; a quoted empty cell is a
  // field and stores an empty text.
  EXPECT_FALSE(IsLanguageText("English", "Cell_Empty"));
  EXPECT_TRUE(IsLanguageText("English", "Cell_EmptyQuoted"));
  EXPECT_EQ(GetLanguageText("English", "Cell_EmptyQuoted"), "");
}

TEST_F(TextTablesTest, RowEndsAndIgnoredRows) {
  ASSERT_EQ(Load("Key,English\r"
                 "Row_LoneCr,cr\r"
                 "Row_LfCr,lf\n\r"
                 "Row_After,after\r\n"
                 "\n"
                 ",no key\n"
                 "  \t,blank key\n"
                 "Row_Final,final"),
            "");
  EXPECT_EQ(GetLanguageText("English", "Row_LoneCr"), "cr");
  EXPECT_EQ(GetLanguageText("English", "Row_LfCr"), "lf");
  EXPECT_EQ(GetLanguageText("English", "Row_After"), "after");
  EXPECT_EQ(GetLanguageText("English", "Row_Final"), "final");
  EXPECT_FALSE(IsLanguageText("English", ""));
}

TEST_F(TextTablesTest, ColumnsFollowTheHeaderAndTheFolderLanguages) {
  Load("Key,English,French\nCol_Hello,Hi,Salut\n");
  EXPECT_EQ(GetLanguageText("English", "Col_Hello"), "Hi");
  EXPECT_EQ(GetLanguageText("French", "Col_Hello"), "Salut");

  // A language outside the folder's set gets a table, but nothing from this file; an empty
  // header cell skips its column; cells past the header are ignored.
  Load("Key,English,,Japanese_Test\nCol_Skip,en,lost,jp,extra\n");
  EXPECT_EQ(GetLanguageText("English", "Col_Skip"), "en");
  // The Japanese table lacks it: the English text stands in.
  EXPECT_EQ(GetLanguageText("Japanese_Test", "Col_Skip"), "en");
  EXPECT_FALSE(IsLanguageText("English", "extra"));

  // Only the folder's own language is filled from a language folder.
  Load("Key,English,Japanese_Test\nCol_Folder,english,japanese\n", {"Japanese_Test"});
  EXPECT_EQ(GetLanguageText("Japanese_Test", "Col_Folder"), "japanese");
  EXPECT_FALSE(IsLanguageText("English", "Col_Folder"));

  // A row with fewer cells leaves the missing languages alone; a later row replaces.
  Load("Key,English,French\nCol_Partial,first,premier\nCol_Partial,second\n");
  EXPECT_EQ(GetLanguageText("English", "Col_Partial"), "second");
  EXPECT_EQ(GetLanguageText("French", "Col_Partial"), "premier");
}

// A key that the language's table lacks shows the English text, never the key; only a key that
// no table holds comes back as itself.
TEST_F(TextTablesTest, LookupsFallBackToEnglishThenToTheKey) {
  Load("Key,English,German\nLook_Both,english,deutsch\nLook_English,only english\n");
  struct Case {
    const char* language;
    const char* key;
    const char* text;
    bool known;
  };
  const Case cases[] = {
      {"German", "Look_Both", "deutsch", true},
      {"German", "Look_English", "only english", true},    // missing in German: English
      {"No_Such_Language", "Look_Both", "english", true},  // the English table answers
      {"English", "Look_Missing", "Look_Missing", false},
      {"english", "Look_Both", "english", true},  // names are case-sensitive: falls back
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetLanguageText(c.language, c.key), c.text) << c.language << " " << c.key;
    EXPECT_EQ(IsLanguageText(c.language, c.key), c.known) << c.language << " " << c.key;
  }

  // The current language and the language indexes.
  SetCurrentLanguageName("German");
  EXPECT_EQ(GetCurrentLanguageName(), "German");
  EXPECT_EQ(GetLocalizedText("Look_Both"), "deutsch");
  EXPECT_TRUE(IsLocalizedText("Look_Both"));
  EXPECT_TRUE(IsLocalizedText("Look_English"));
  EXPECT_EQ(GetLocalizedText("Look_English"), "only english");
  EXPECT_FALSE(IsLocalizedText("Look_Missing"));
  EXPECT_EQ(GetLocalizedText("Look_Missing"), "Look_Missing");
  EXPECT_EQ(GetNativeText("Look_Both", 0), "deutsch");
  EXPECT_EQ(GetNativeText("Look_Both", 1), "english");  // index 1 is English
  EXPECT_EQ(GetNativeText("Look_Both", 4), "deutsch");  // index 4 is German
}

TEST_F(TextTablesTest, AMissingKeyComesBackAsItsOwnCopy) {
  // The result outlives a temporary key.
  const std::string text = GetLanguageText("English", std::string("Missing_") + "Temporary_Key");
  EXPECT_EQ(text, "Missing_Temporary_Key");
}

TEST_F(TextTablesTest, AnUnreadableFileIsReportedAndKeepsWhatWasRead) {
  testing::internal::CaptureStdout();
  LoadTextCsv("scripts/localization/no_such_file.csv", kBase);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Error parsing csv scripts/localization/no_such_file.csv\n");

  // A stream that fails half-way: the rows before the failure stay.
  struct FailingBuffer : std::streambuf {
    explicit FailingBuffer(std::string text) : data(std::move(text)) {}
    int_type underflow() override {
      if (served) throw std::runtime_error("read failure");
      served = true;
      setg(data.data(), data.data(), data.data() + data.size());
      return traits_type::to_int_type(data[0]);
    }
    std::string data;
    bool served = false;
  };
  std::string text = "Key,English\nBroken_First,first\n";
  text.resize(CsvReader::kBufferSize, ' ');  // the second buffer never arrives
  FailingBuffer buffer(text);
  std::istream in(&buffer);
  testing::internal::CaptureStdout();
  LoadTextCsv(in, "broken.csv", kBase);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error parsing csv broken.csv\n");
  EXPECT_EQ(GetLanguageText("English", "Broken_First"), "first");
}

TEST_F(TextTablesTest, ExtendedLanguages) {
  struct Case {
    int index;
    int current;
    bool extended;
  };
  const Case cases[] = {
      {6, 1, true},   {8, 1, true}, {14, 1, true}, {1, 8, false}, {7, 6, false},
      {17, 6, false}, {0, 8, true}, {0, 6, true},  {0, 0, false}, {0, 1, false},
  };
  for (const Case& c : cases) {
    SetLanguageIndex(c.current);
    EXPECT_EQ(IsExtendedLanguage(c.index), c.extended) << c.index << " in " << c.current;
  }
}

TEST_F(TextTablesTest, FoldersFilesAndTheirLanguages) {
  const std::vector<std::pair<std::string, LanguageSet>> expected = {
      {"scripts/localization/", kBase},
      {"scripts/localization/chinese/", {"Chinese_Simplified"}},
      {"scripts/localization/chinese_traditional/", {"Chinese_Traditional"}},
      {"scripts/localization/japanese/", {"Japanese"}},
      {"scripts/localization/korean/", {"Korean"}},
      {"scripts/localization/thai/", {"Thai"}},
      {"scripts/localization/arabic/", {"Arabic"}},
  };
  ASSERT_EQ(LanguageTextFolders().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(LanguageTextFolders()[i].path, expected[i].first) << i;
    EXPECT_EQ(LanguageTextFolders()[i].languages, expected[i].second) << i;
  }
  EXPECT_EQ(kBase.size(), 11u);
  EXPECT_EQ(LanguageTextFiles(),
            (std::vector<std::string>{"Achievements.csv", "Global.csv", "Missions.csv",
                                      "Objectives.csv", "Pawns.csv", "Pilots.csv", "Population.csv",
                                      "Tooltips.csv", "Weapons.csv", "New.csv"}));
}

TEST_F(TextTablesTest, TheGameTablesLoadWithoutErrors) {
  testing::internal::CaptureStdout();
  InitLanguageTexts();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(GetLanguageText("English", "Button_MainQuit"), "Quit");
  // Every language folder has its own text for the title screen.
  for (const char* language :
       {"Chinese_Simplified", "Chinese_Traditional", "Japanese", "Korean", "Thai", "Arabic"}) {
    EXPECT_TRUE(IsLanguageText(language, "Button_MainQuit")) << language;
    EXPECT_NE(GetLanguageText(language, "Button_MainQuit"), "Quit") << language;
  }
  // A language we do not translate answers in English.
  EXPECT_EQ(GetLanguageText("Turkish", "Button_MainQuit"), "Quit");
}

// The start loads the base folder and the folder of the language setting; every other folder
// waits until one of its languages is first asked for (a switch to it after the start shows its
// texts, the language check finds them) or until the folders load one at a time after the title.
TEST_F(TextTablesTest, OtherLanguagesLoadWhenFirstAskedForOrOneFolderAtATime) {
  const char* const kFolderLanguages[] = {
      "Chinese_Simplified", "Chinese_Traditional", "Japanese", "Korean", "Thai", "Arabic"};
  struct Case {
    int setting;
    int waiting;  // folders left for later
  };
  const Case cases[] = {{1, 6}, {10, 5}, {15, 5}, {4, 6}};
  for (const Case& c : cases) {
    SetLanguageIndex(c.setting);
    ClearLanguageTexts();
    testing::internal::CaptureStdout();
    InitLanguageTexts();
    EXPECT_EQ(HasWaitingTextFolders(), c.waiting > 0) << c.setting;
    int folders = 0;
    while (LoadOneWaitingTextFolder()) ++folders;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(folders, c.waiting) << c.setting;
    EXPECT_FALSE(HasWaitingTextFolders());
    for (const char* language : kFolderLanguages)
      EXPECT_TRUE(HasLanguageTexts(language)) << language << " with " << c.setting;
  }

  SetLanguageIndex(1);
  ClearLanguageTexts();
  InitLanguageTexts();
  ASSERT_TRUE(HasWaitingTextFolders());
  SetCurrentLanguageName("Japanese");
  const std::string quit = GetLocalizedText("Button_MainQuit");
  EXPECT_NE(quit, "Quit");
  EXPECT_NE(quit, "Button_MainQuit");
  EXPECT_TRUE(HasLanguageTexts("Korean"));
  EXPECT_NE(GetNativeText("Button_MainQuit", 15), "Quit");  // Thai
  int folders = 0;
  while (LoadOneWaitingTextFolder()) ++folders;
  EXPECT_EQ(folders, 3);
  EXPECT_EQ(GetLocalizedText("Button_MainQuit"), quit);
}

// The texts of one table file of the game, key -> text as written in the file (escapes kept).
std::map<std::string, std::string> ReadGameTable(const std::string& path) {
  std::map<std::string, std::string> texts;
  std::ifstream in(GetWorkingDir() + path, std::ios::binary);
  if (!in) return texts;
  CsvReader reader(in);
  const CsvRowIterator end;
  bool header = true;
  for (CsvRowIterator row(reader); !(row == end); ++row) {
    if (header) {
      header = false;
      continue;
    }
    if (row->size() >= 2) texts[(*row)[0]] = (*row)[1];
  }
  return texts;
}

// What a translation must carry over from the English text: the arguments $1 to $9, the line
// break escape "\n" and the per cent sign.
std::multiset<std::string> TextCodes(const std::string& text) {
  std::multiset<std::string> codes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%') {
      codes.insert("%");
    } else if (i + 1 < text.size() &&
               ((text[i] == '$' && text[i + 1] >= '1' && text[i + 1] <= '9') ||
                (text[i] == '\\' && text[i + 1] == 'n'))) {
      codes.insert(text.substr(i, 2));
      ++i;
    }
  }
  return codes;
}

// Every language folder translates every table the English folder has: no text falls back to
// English, and each keeps the arguments and line breaks of the English one. (That every character
// it uses is in the language's set and drawn by its face is GeneratedFacesTest's check.)
TEST_F(TextTablesTest, EveryLanguageTranslatesEveryTable) {
  const auto interface = ReadGameTable("scripts/localization/Global.csv");
  ASSERT_GT(interface.size(), 800u);
  for (const char* name : {"Global", "Pawns", "Weapons", "Pilots", "Tooltips", "Missions",
                           "Objectives", "Achievements", "Population", "New"}) {
    const std::string file = std::string(name) + ".csv";
    const auto english = ReadGameTable("scripts/localization/" + file);
    for (const char* folder :
         {"chinese", "chinese_traditional", "japanese", "korean", "thai", "arabic"}) {
      const auto table = ReadGameTable(std::string("scripts/localization/") + folder + "/" + file);
      for (const auto& [key, text] : english) {
        const auto it = table.find(key);
        if (it == table.end()) {
          ADD_FAILURE() << folder << "/" << file << " lacks " << key;
          continue;
        }
        EXPECT_FALSE(it->second.empty()) << folder << "/" << file << " " << key;
        EXPECT_EQ(TextCodes(it->second), TextCodes(text)) << folder << "/" << file << " " << key;
      }
    }
  }
}

// The game's scripts with the program's types, as it starts them.
class TextTablesLuaTest : public TextTablesTest {
 protected:
  void SetUp() override {
    InstallLuaBindings();
    testing::internal::CaptureStdout();
    // A fresh state each time: registering twice in one state makes every call ambiguous.
    if (gActiveLua.L())
      gActiveLua.Restart();
    else
      StartFreshLua();
    // The font styles, as the program loads them after its scripts: a check of the characters
    // asks the style of the tooltips' text.
    g_FontControl.LoadStyleScript();
    DiscardCapturedStdout();
    gActiveLua.ClearError();
  }
  void TearDown() override {
    g_FontControl.ClearStyleCache();
    RemoveLuaBindings();
    TextTablesTest::TearDown();
  }
};

TEST_F(TextTablesLuaTest, ScriptTextsBecomeCodePoints) {
  ASSERT_EQ(gActiveLua.RunString(R"lua(
    function Chars() return "a\227\129\130" end
    function Broken() return "a\255" end
  )lua"),
            "");
  std::u32string wide = U"old";
  LoadWideTextFromLua("Chars", wide);
  EXPECT_EQ(wide, U"a\u3042");
  testing::internal::CaptureStdout();
  LoadWideTextFromLua("Broken", wide);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error converting string.\n");
  EXPECT_EQ(wide, U"");
  testing::internal::CaptureStdout();
  LoadWideTextFromLua("NoSuchFunction", wide);
  DiscardCapturedStdout(true);
  EXPECT_EQ(wide, U"");

  CodePointSet set = {'z'};
  LoadCharSetFromLua("Chars", set);
  EXPECT_EQ(set, (CodePointSet{'z', 'a', 0x3042}));
  testing::internal::CaptureStdout();
  LoadCharSetFromLua("NoSuchFunction", set);
  DiscardCapturedStdout(true);
  EXPECT_EQ(set.size(), 3u);
  gActiveLua.ClearError();
}

TEST_F(TextTablesLuaTest, RenderableTextFollowsTheLanguageCharacterSet) {
  ASSERT_EQ(gActiveLua.RunString(R"lua(
    function GetCharSet() return "!" end
    function GetJapaneseCharSet() return "\227\129\130" end
    function GetThaiCharSet() return "\224\184\129" end
  )lua"),
            "");
  ClearCharSets();
  struct Case {
    const char* text;
    int language;
    bool renderable;
  };
  const Case cases[] = {
      {"", 10, true},
      {"\xe3\x81\x82 a1#", 10, true},  // the scripts' characters, the basic set and '#'
      {"\xe3\x81\x84", 10, false},     // a character outside the set
      {"\xe3\x81\x82", 1, false},      // Japanese is not in the default set
      {"Hi!", 0, true},                // index 0 takes the default set, not the current one
      {"\xe0\xb8\x81", 15, true},
      {"\xe0\xb8\x81", 17, false},
  };
  testing::internal::CaptureStdout();
  for (const Case& c : cases)
    EXPECT_EQ(IsTextRenderable(c.text, c.language), c.renderable) << c.text << " " << c.language;
  DiscardCapturedStdout();
  ClearCharSets();
  gActiveLua.ClearError();
}

}  // namespace
