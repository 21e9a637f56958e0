// Runs the game's start-up scripts in a bare Lua state with small stand-ins for the program's
// classes and functions, and checks the shapes of what the program asks of them: every start-up
// function exists and returns its stated type for any name.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <lua.hpp>
#include <map>
#include <set>
#include <sstream>

#include "data/data_dir.h"
#include "formats/resource_archive.h"
#include "support/tests_dir.h"

namespace {

namespace fs = std::filesystem;

// Stand-ins that check their argument types the way the program's bindings convert them.
constexpr const char* kStubs = R"lua(
local function check(cond, what) if not cond then error(what, 3) end end
local function record(class, fields) fields.__class = class; return fields end
function Point(x, y)
  check(type(x) == "number" and type(y) == "number", "Point wants two numbers")
  return record("Point", { x = x, y = y })
end
function Rect2D(x, y, w, h)
  check(type(x) == "number" and type(y) == "number" and type(w) == "number" and
        type(h) == "number", "Rect2D wants four numbers")
  return record("Rect2D", { x = x, y = y, w = w, h = h })
end
function GL_Color(r, g, b, a)
  check(type(r) == "number" and type(g) == "number" and type(b) == "number", "GL_Color wants numbers")
  return record("GL_Color", { r = r, g = g, b = b, a = a or 1 })
end
function Text(key, pos, size, align)
  if key == nil then return record("Text", { text = "", size = 5, align = 2, width = 2147483647 }) end
  check(type(key) == "string" and type(pos) == "table" and pos.__class == "Point" and
        type(size) == "number", "Text wants a key, a Point and a size")
  return record("Text", { text = key, pos = pos, size = size, align = align or 2, width = 2147483647 })
end
function StyleInfo(family, size)
  check(type(family) == "string" and type(size) == "number", "StyleInfo wants a family and a size")
  return record("StyleInfo", { family = family, size = size })
end
function Button(...) return record("Button", { ... }) end
function RegionInfo(pos, nameOffset, nameWidth)
  check(is(pos, "Point") and (nameOffset == nil or is(nameOffset, "Point")) and
        (nameWidth == nil or type(nameWidth) == "number"),
        "RegionInfo wants a Point, then a Point and a width")
  return record("RegionInfo", { first = pos, second = nameOffset, value = nameWidth or 1000 })
end
function PilotSkill(name, desc)
  check(name == nil or (type(name) == "string" and type(desc) == "string"),
        "PilotSkill wants nothing or two strings")
  return record("PilotSkill", { name = name or "", desc = desc or "" })
end
SCREEN_X, SCREEN_Y = 1280, 720
function ScreenSizeX() return SCREEN_X end
function ScreenSizeY() return SCREEN_Y end
TEXTS = {}
function GetLocalizedText(key) return TEXTS[key] or key end
function IsLocalizedText(key) return TEXTS[key] ~= nil end
function random_int(n) if n == 0 then return 0 end return n - 1 end
function is(value, class) return type(value) == "table" and value.__class == class end
)lua";

// Owns one Lua state, closed with the object; copying is deleted because two owners would close
// the same state. Run, RunData and Strings each leave the Lua stack as they found it, on success
// and on failure, so calls can follow each other in any number.
class Lua {
 public:
  Lua() : state_(luaL_newstate()) {
    luaL_openlibs(state_);
    Run(kStubs);
  }
  ~Lua() { lua_close(state_); }
  Lua(const Lua&) = delete;
  Lua& operator=(const Lua&) = delete;

  // "" on success, else the Lua error message.
  std::string Run(const std::string& code) { return Finish(luaL_loadstring(state_, code.c_str())); }
  // Runs a file of the data folder.
  std::string RunData(const std::string& relative) {
    const std::string path = DataDir() + relative;
    // Gives a missing file a short message with its relative name, before Lua tries to open it.
    if (!fs::is_regular_file(path)) return relative + " doesn't exist";
    return Finish(luaL_loadfile(state_, path.c_str()));
  }
  // The strings of the Lua list that `expression` gives.
  std::vector<std::string> Strings(const std::string& expression) {
    std::vector<std::string> out;
    // Prefixing "return " makes the expression a chunk with one result. A longer computation is
    // therefore passed as a function that is called on the spot, "(function() ... end)()". The
    // call is tried only when loading worked, and either failure leaves its message on top of the
    // stack, where the lines below read it.
    if (luaL_loadstring(state_, ("return " + expression).c_str()) != 0 ||
        lua_pcall(state_, 0, 1, 0) != 0) {
      ADD_FAILURE() << expression << ": " << lua_tostring(state_, -1);
      lua_pop(state_, 1);
      return out;
    }
    if (lua_istable(state_, -1)) {
      // Lua lists start at 1. Reading ends at the first element that is not a string, so { "a", 5,
      // "b" } gives only "a", and a result that is no table gives an empty list.
      for (int i = 1;; ++i) {
        lua_rawgeti(state_, -1, i);
        // lua_isstring would accept numbers too, so the exact type is asked for.
        const bool isString = lua_type(state_, -1) == LUA_TSTRING;
        if (isString) out.push_back(lua_tostring(state_, -1));
        lua_pop(state_, 1);
        if (!isString) break;
      }
    }
    lua_pop(state_, 1);
    return out;
  }

 private:
  // Takes the status of a load. A chunk that failed to load is not called, so syntax errors and
  // run-time errors share the path below; values returned by the chunk are dropped.
  std::string Finish(int status) {
    if (status == 0) status = lua_pcall(state_, 0, 0, 0);
    if (status == 0) return "";
    // An error value may be a table or nil, for which lua_tostring gives a null pointer that a
    // std::string must not be built from.
    std::string message = lua_tostring(state_, -1) ? lua_tostring(state_, -1) : "(no message)";
    lua_pop(state_, 1);
    return message;
  }
  lua_State* state_;
};

// A Lua state with scripts.lua and every script it lists run in order, then fonts.lua, as the
// program starts up.
class StartScripts : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can rely on all scripts
  // having run without an error.
  void SetUp() override {
    ASSERT_EQ(lua_.RunData("scripts/scripts.lua"), "");
    scripts_ = lua_.Strings("GetScripts()");
    ASSERT_FALSE(scripts_.empty());
    // The order of GetScripts is kept, as a script may use globals that an earlier one defined.
    for (const std::string& script : scripts_) ASSERT_EQ(lua_.RunData(script), "") << script;
    ASSERT_EQ(lua_.RunData("scripts/fonts.lua"), "");
  }
  // Each test gets a new fixture and with it a fresh state, so a test may overwrite globals such
  // as SCREEN_X or drawCall without touching the others.
  Lua lua_;
  std::vector<std::string> scripts_;
};

// The functions the program calls are checked by the content check below.
TEST_F(StartScripts, ListTheLayoutModuleAndDefineValidAnimations) {
  // The layout tests below run this script again by its name, so it must be the one start-up
  // loads.
  EXPECT_NE(std::find(scripts_.begin(), scripts_.end(), "scripts/images.lua"), scripts_.end());
  // A failing assert in the chunk comes back as Run's result, so comparing with "" prints the Lua
  // message that names the culprit. The tests below use the same pattern. A missing NumFrames or
  // Height counts as 1.
  EXPECT_EQ(lua_.Run(R"lua(
    assert(type(ANIMS) == "table", "ANIMS is not a table")
    for name, a in pairs(ANIMS) do
      assert(type(a.Image) == "string" and a.Image ~= "", name .. " has no Image")
      assert((a.NumFrames or 1) >= 1 and (a.Height or 1) >= 1, name .. " cuts its sheet into no frames")
    end
    -- The program resets the context with nil after the first load, and calls drawCall.
    SetPawn(nil) SetBoard(nil) SetGame(nil) drawCall()
  )lua"),
            "");
}

TEST_F(StartScripts, KeepTheContextAndTheBoardGlobal) {
  // Lua compares tables by identity, so == here shows that the getters give back the very object
  // that was set and not a copy. The global Board must follow SetBoard both ways, to the object
  // and back to nil.
  EXPECT_EQ(lua_.Run(R"lua(
    local pawn, board, game = {}, {}, {}
    SetPawn(pawn) SetBoard(board) SetGame(game)
    assert(GetPawn() == pawn and GetBoard() == board and GetGame() == game)
    assert(Board == board, "SetBoard leaves the global Board unset")
    SetBoard(nil)
    assert(GetBoard() == nil and Board == nil)
  )lua"),
            "");
}

TEST_F(StartScripts, AnswerEveryLayoutNameWithItsRecordType) {
  EXPECT_EQ(lua_.Run(R"lua(
    for _, name in ipairs({ "main_menus/Loading_main.png", "no_such_layout", "" }) do
      local p = GetImageLoc(name)
      assert(is(p, "Point") and p.x == 0 and p.y == 0, "GetImageLoc " .. name)
      assert(is(GetBox(name), "Rect2D"), "GetBox " .. name)
      assert(is(GetTextData(name), "Text"), "GetTextData " .. name)
      assert(is(GetButton(name), "Button"), "GetButton " .. name)
      local line = GetLine(name)
      assert(is(line[1], "Point") and is(line[2], "Point") and #line == 2, "GetLine " .. name)
      assert(type(GetValue(name)) == "number", "GetValue " .. name)
      local c = GetColor(name)
      assert(is(c, "GL_Color") and c.r == 255 and c.g == 255 and c.b == 255, "GetColor " .. name)
    end
    local unknown = GetBox("no_such_box")
    assert(unknown.x == 0 and unknown.y == 0 and unknown.w == 0 and unknown.h == 0)
  )lua"),
            "");
}

// The dialogs and the battle screen look their buttons up by these names: each is a labelled
// rectangle or a picture, on screen at the default size and at a larger one.
TEST_F(StartScripts, PlaceTheDialogAndBattleButtonsOnScreen) {
  for (const auto& [w, h] : {std::pair{1280, 720}, {1920, 1080}}) {
    // The size is set first and the layout script run after it, so that values computed while the
    // script runs belong to the new size.
    ASSERT_EQ(lua_.Run("SCREEN_X, SCREEN_Y = " + std::to_string(w) + ", " + std::to_string(h)), "");
    ASSERT_EQ(lua_.RunData("scripts/images.lua"), "");
    // A button comes in two shapes: a picture name followed by a Point, or a Rect2D followed by a
    // label. The picture shape carries no size here, so the check takes 130 x 44 for it. The far
    // edge may touch the screen's edge: at a width of 1280 a picture may start at x = 1150 at
    // most.
    EXPECT_EQ(lua_.Run("local W, H = " + std::to_string(w) + ", " + std::to_string(h) + R"lua(
      for _, name in ipairs({ "confirm_yes", "confirm_no", "confirm_ok", "action_end", "undo",
                              "undoTurn", "options", "deployment_done", "combat_order",
                              "continue" }) do
        local b = GetButton(name)
        assert(is(b, "Button"), name)
        local x, y, bw, bh
        if type(b[1]) == "string" then
          assert(is(b[2], "Point"), name .. ": picture without a position")
          x, y, bw, bh = b[2].x, b[2].y, 130, 44
        else
          assert(is(b[1], "Rect2D") and type(b[2]) == "string" and b[2] ~= "", name)
          x, y, bw, bh = b[1].x, b[1].y, b[1].w, b[1].h
        end
        assert(x >= 0 and y >= 0 and x + bw <= W and y + bh <= H, name .. " is off screen")
      end
    )lua"),
              "")
        << w << "x" << h;
  }
}

TEST_F(StartScripts, FollowTheScreenSizeWhenTheLayoutRunsAgain) {
  for (const auto& [w, h] : {std::pair{1280, 720}, {1920, 1080}, {1024, 768}}) {
    ASSERT_EQ(lua_.Run("SCREEN_X, SCREEN_Y = " + std::to_string(w) + ", " + std::to_string(h)), "");
    ASSERT_EQ(lua_.RunData("scripts/images.lua"), "");
    // The box "ui_box" has to cover the whole screen at each size; one computed once and kept
    // would fail on the second round.
    EXPECT_EQ(lua_.Run("local b = GetBox('ui_box') assert(b.x == 0 and b.y == 0 and b.w == " +
                       std::to_string(w) + " and b.h == " + std::to_string(h) + ")"),
              "")
        << w << "x" << h;
  }
}

// A battle centres its radio line (a 122-wide portrait and a CEO's 660-wide text box) on the
// point "voice_portrait": the whole line stays on the screen at every size.
TEST_F(StartScripts, PutTheBattlesRadioLineOnTheScreen) {
  for (const auto& [w, h] : {std::pair{1280, 720}, {1920, 1080}, {1024, 768}}) {
    ASSERT_EQ(lua_.Run("SCREEN_X, SCREEN_Y = " + std::to_string(w) + ", " + std::to_string(h)), "");
    ASSERT_EQ(lua_.RunData("scripts/images.lua"), "");
    // Half the line is 61 + 340 = 401, so the point's x must lie between 401 and the width less
    // 401: 401 to 879 at 1280, and only 401 to 623 at 1024. With 145 below it, y may be at most
    // 575 on a screen 720 high. The assert's message gives the point that was found.
    EXPECT_EQ(lua_.Run("local p = GetImageLoc('voice_portrait') local half = 61 + 680 / 2 "
                       "assert(p.x - half >= 0 and p.x + half <= " +
                       std::to_string(w) + " and p.y >= 0 and p.y + 145 <= " + std::to_string(h) +
                       ", 'at ' .. p.x .. ', ' .. p.y)"),
              "")
        << w << "x" << h;
  }
}

TEST_F(StartScripts, GiveAClassicStyleForEveryStyleAndMode) {
  // The table of sizes lists the only ones a style may have, and the unknown style must fall back
  // to 12. The keyboard is tighter, as its size less 3 and less 4 must be in the table as well: 13
  // passes with 10 and 9, whereas 12 fails because 8 is not there. Of the listed sizes only 13, 15
  // and 16 meet this, so a new keyboard size needs care.
  EXPECT_EQ(lua_.Run(R"lua(
    local sizes = { [5] = true, [9] = true, [10] = true, [11] = true, [12] = true, [13] = true,
                    [15] = true, [16] = true, [18] = true, [20] = true }
    local styles = { "TooltipText", "TooltipTitle", "Tooltip_UpgradeText", "WrongClass",
      "WrongCost", "Copyright", "HangarConfirm", "PawnBox", "XenoSpawning", "EndTurn",
      "CeoBriefing", "PilotBarks", "PilotXP", "CorpText", "CorpHeadings", "Objectives",
      "BattleObjective", "ReactorFont", "GamepadStore", "Keyboard", "StatsText", "StatsTitle",
      "NoSuchStyle" }
    for _, style in ipairs(styles) do
      for mode = 0, 2 do
        for _, extended in ipairs({ false, true }) do
          local s = GetFontStyle(style, mode, extended)
          assert(is(s, "StyleInfo") and s.family == "classic" and sizes[s.size],
                 style .. " mode " .. mode)
        end
      end
    end
    assert(GetFontStyle("NoSuchStyle", 0, false).size == 12)
    -- The keyboard's command captions take its size minus 3, its accent hints minus 4.
    for mode = 0, 2 do
      local keyboard = GetFontStyle("Keyboard", mode, false).size
      assert(sizes[keyboard - 3] and sizes[keyboard - 4], "Keyboard mode " .. mode)
    end
    -- The tooltip metrics take the size of TooltipText minus 12 as their step.
    assert(GetFontStyle("TooltipText", 0, false).size == 12)
  )lua"),
            "");
}

TEST(FontsScript, RunsOnItsOwn) {
  Lua lua;
  ASSERT_EQ(lua.RunData("scripts/fonts.lua"), "");
  EXPECT_EQ(lua.Run("assert(GetFontStyle('TooltipTitle', 0, false).size == 13)"), "");
}

TEST_F(StartScripts, LookUpTextsAndFillTheirPlaceholders) {
  EXPECT_EQ(lua_.Run(R"lua(
    TEXTS.Greeting = "Hello $1, $2 and $3; $1 again"
    TEXTS.Plain = "100% plain"
    local cases = {
      { GetText("Greeting", "a", "b", "c"), "Hello a, b and c; a again" },
      { GetText("Greeting", "50%", "%1", "$2"), "Hello 50%, %1 and $2; 50% again" },
      { GetText("Greeting", "", "", ""), "Hello ,  and ;  again" },
      { GetText("Plain", "", "", ""), "100% plain" },
      { GetText("Missing_Key", "", "", ""), "Missing_Key" },
      { GetText("Greeting"), "Hello ,  and ;  again" },
      { GetDialogText("Plain"), "100% plain" },
    }
    for i, c in ipairs(cases) do
      assert(c[1] == c[2], "case " .. i .. ": " .. tostring(c[1]))
    end
    assert(IsText("Plain") == true and IsText("Missing_Key") == false)
  )lua"),
            "");
}

TEST_F(StartScripts, CallAnObjectsMethodAndGiveNilWhenItIsMissing) {
  // CallMethod takes the names of a global object and of its method, and the object has to arrive
  // as self: 4 turns plus the extra 2 give 6. An unknown object, an unknown method or empty names
  // must give nil instead of raising an error.
  EXPECT_EQ(lua_.Run(R"lua(
    Mission_Sample = { turns = 4 }
    function Mission_Sample:GetTurnLimit(extra) return self.turns + (extra or 0) end
    assert(CallMethod("Mission_Sample", "GetTurnLimit") == 4)
    assert(CallMethod("Mission_Sample", "GetTurnLimit", 2) == 6)
    assert(CallMethod("Mission_Sample", "NoSuchMethod") == nil)
    assert(CallMethod("NoSuchObject", "GetTurnLimit") == nil)
    assert(CallMethod("", "") == nil)
  )lua"),
            "");
}

// Decodes UTF-8 into code points; a malformed sequence becomes 0xFFFD.
std::vector<char32_t> CodePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits tell the length: 0xC3 >> 5 is 6, so two bytes; 0xE6 >> 4 is 14, so
    // three; 0xF0 >> 3 is 30, so four. A continuation byte fits none of them and gives 0.
    const int length = c < 0x80 ? 1 : c >> 5 == 6 ? 2 : c >> 4 == 14 ? 3 : c >> 3 == 30 ? 4 : 0;
    // A bad lead byte or a sequence running past the end costs one byte only, so decoding picks up
    // again at the next byte and the loop moves on.
    if (length == 0 || i + length > text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's own bits, and each further byte adds six. For C3 A9: 0xC3 &
    // 0x1F is 3, then 3 << 6 | 0x29 is 0xE9.
    char32_t cp = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length; ++k)
      cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += length;
  }
  return out;
}

// The order counts: FolderTexts lets a later table replace a key of an earlier one, so "New" has
// the last word.
const std::vector<std::string> kTables = {"Achievements", "Global", "Missions",   "Objectives",
                                          "Pawns",        "Pilots", "Population", "Tooltips",
                                          "Weapons",      "New"};

// A file that cannot be opened gives an empty string and no error; callers see it only through
// missing content. Binary mode keeps the bytes as they are.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(StartScripts, ListEveryCharacterOfTheEnglishTextsInTheLatinSet) {
  // The braces gather whatever GetCharSet returns into a list, which must hold exactly one string.
  const std::vector<std::string> latin = lua_.Strings("{ GetCharSet() }");
  ASSERT_EQ(latin.size(), 1u);
  const std::vector<char32_t> points = CodePoints(latin[0]);
  const std::set<char32_t> set(points.begin(), points.end());
  for (char32_t c = 0x20; c <= 0x7E; ++c) {
    EXPECT_TRUE(set.contains(c)) << "ASCII " << static_cast<int>(c);
  }
  for (const std::string& table : kTables) {
    const std::string path = DataDir() + "scripts/localization/" + table + ".csv";
    // Reads the raw file, so the keys, the header, commas and quotes must be in the set as well as
    // the texts. Line ends are left out below because they need no glyph.
    for (char32_t c : CodePoints(ReadText(path))) {
      if (c != '\n' && c != '\r') {
        EXPECT_TRUE(set.contains(c))
            << table << ": U+" << std::hex << static_cast<std::uint32_t>(c);
      }
    }
  }
  // The other character sets are asked only to exist and be strings; their content is not
  // examined.
  EXPECT_EQ(lua_.Run(R"lua(
    for _, name in ipairs({ "GetChineseCharSet", "GetJapaneseForbStartChars",
                            "GetOpenParenthesisChars", "GetArabicPunctuationChars" }) do
      assert(type(_G[name]()) == "string", name)
    end
  )lua"),
            "");
}

// Splits one CSV row by the rules of the text tables (quotes, doubled quotes); rows here never
// span lines.
std::vector<std::string> CsvCells(const std::string& row) {
  // Starts with one empty cell, so back() is valid from the first character and even an empty row
  // gives one cell.
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const char c = row[i];
    // Must be tested before the single quote, which would otherwise close the cell at the first of
    // the two. The row K,"a ""b"", c" becomes the cells K and a "b", c: the comma inside the
    // quotes does not split.
    if (quoted && c == '"' && i + 1 < row.size() && row[i + 1] == '"') {
      cells.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

TEST(TextTables, HaveTheEnglishHeaderAndOneTextPerUniqueKey) {
  // Shared by all tables, so a key repeated in another table is caught just like one repeated in
  // its own.
  std::set<std::string> keys;
  for (const std::string& table : kTables) {
    std::istringstream in(ReadText(DataDir() + "scripts/localization/" + table + ".csv"));
    std::string row;
    ASSERT_TRUE(std::getline(in, row)) << table;
    // The comparison is exact: a byte order mark before the header or a carriage return after it
    // would fail.
    EXPECT_EQ(row, "Key,English") << table;
    for (int line = 2; std::getline(in, row); ++line) {
      const std::vector<std::string> cells = CsvCells(row);
      // Stops here on a wrong count, as the lines below read the second cell.
      ASSERT_EQ(cells.size(), 2u) << table << " line " << line << ": " << row;
      EXPECT_FALSE(cells[0].empty()) << table << " line " << line;
      EXPECT_FALSE(cells[1].empty()) << table << " line " << line;
      EXPECT_TRUE(keys.insert(cells[0]).second) << table << ": key repeated: " << cells[0];
    }
  }
  for (const char* key : {"Title_Loading", "Warning_ProfileCorrupted", "Warning_FileWriteIssue",
                          "Warning_SaveFileCorrupted", "Confirm_Header", "Pilot_Artificial_Name"}) {
    EXPECT_TRUE(keys.contains(key)) << key;
  }
}

// The keys of the English text tables.
std::set<std::string> EnglishKeys() {
  std::set<std::string> keys;
  for (const std::string& table : kTables) {
    std::istringstream in(ReadText(DataDir() + "scripts/localization/" + table + ".csv"));
    std::string row;
    // Reads the header and drops it, so "Key" does not count as a key.
    std::getline(in, row);
    while (std::getline(in, row)) keys.insert(CsvCells(row)[0]);
  }
  return keys;
}

// The texts of one language folder ("" for English), a later table winning as the game loads
// them.
std::map<std::string, std::string> FolderTexts(const std::string& folder) {
  std::map<std::string, std::string> texts;
  for (const std::string& table : kTables) {
    // The folder is joined directly to the table's name, so it has to end in a slash unless it is
    // empty. A table missing from a language folder simply adds no texts.
    std::istringstream in(ReadText(DataDir() + "scripts/localization/" + folder + table + ".csv"));
    std::string row;
    std::getline(in, row);
    while (std::getline(in, row)) {
      const std::vector<std::string> cells = CsvCells(row);
      // Rows with fewer than two cells are skipped here without a failure; the header and key test
      // above reports them for the English tables.
      if (cells.size() >= 2) texts[cells[0]] = cells[1];
    }
  }
  return texts;
}

// The English text of every key.
std::map<std::string, std::string> EnglishTexts() { return FolderTexts(""); }

// Smoke cancels an attack as it reaches the unit, for good: a unit pushed out of it again does
// not attack. The texts the player reads about smoke, and the radio's line when it cancels an
// attack, say that the attack stays cancelled (they once said only that units in smoke cannot
// attack, and the radio "It can't attack from in there", which reads as if leaving would do).
TEST(TextTables, SayThatAnAttackTheSmokeCancelsStaysCancelled) {
  const std::map<std::string, std::string> texts = EnglishTexts();
  for (const char* key : {"Tile_smoke_Text", "Status_smoke_Text", "Tile_electric_smoke_Text",
                          "Status_electric_smoke_Text", "Voice_Xeno_Smoke_1"}) {
    // Ends the test with the key's name, since at() on a missing key would throw.
    ASSERT_TRUE(texts.contains(key)) << key;
    EXPECT_NE(texts.at(key).find("cancelled"), std::string::npos) << key << ": " << texts.at(key);
    EXPECT_EQ(texts.at(key).find("from in there"), std::string::npos) << key;
  }
}

// What the player reads in every language: the title's subtitle and maker line in the
// language itself, and the first pilot under one name, which no place can shorten to a part of
// it (a first name in one place, a surname in another).
TEST(TextTables, TheTitleAndTheFirstPilotReadAsOneInEveryLanguage) {
  const std::map<std::string, std::string> english = FolderTexts("");
  for (const char* folder :
       {"", "arabic/", "chinese/", "chinese_traditional/", "japanese/", "korean/", "thai/"}) {
    const std::map<std::string, std::string> texts = FolderTexts(folder);
    for (const char* key : {"Title_Maker_Line", "Title_Subtitle", "Pilot_Original_Name"}) {
      ASSERT_TRUE(texts.contains(key)) << folder << key;
      // English is not compared with itself, and the pilot's name is exempt because it may be
      // spelt alike in every language.
      if (*folder != 0 && std::string(key) != "Pilot_Original_Name") {
        EXPECT_NE(texts.at(key), english.at(key)) << folder << key << " is not translated";
      }
    }
    const std::string pilot = texts.at("Pilot_Original_Name");
    // A name without a space or either middle dot is a single word, with no parts to cut it into.
    for (const char* separator : {" ", "・", "·"})
      EXPECT_EQ(pilot.find(separator), std::string::npos) << folder << pilot;
  }
}

// A battle names an enemy by the text of its "Name", the statistics by the text of its type id:
// both say the same for every enemy type.
TEST_F(StartScripts, EveryEnemyHasTheSameNameInBattleAndInTheStatistics) {
  const std::map<std::string, std::string> texts = EnglishTexts();
  // Walks Lua's globals and keeps the types whose metatable is PawnBase, that are on its default
  // team and that have a name and a picture. pairs gives no fixed order, so the list is sorted to
  // make failures come in the same order on each run.
  const std::vector<std::string> enemies = lua_.Strings(R"lua((function()
    local out = {}
    for id, t in pairs(_G) do
      if type(id) == "string" and type(t) == "table" and getmetatable(t) == PawnBase and
         t.DefaultTeam == PawnBase.DefaultTeam and type(t.Name) == "string" and t.Name ~= "" and
         t.Image ~= "" then
        table.insert(out, id)
      end
    end
    table.sort(out)
    return out
  end)())lua");
  // Guards the filter above: if it matched nothing, the loop would run zero times and the test
  // would pass without checking anything.
  ASSERT_GE(enemies.size(), 10u);
  for (const std::string& id : enemies) {
    // Name holds a text key and not the text itself, so both it and the type id are looked up in
    // the English texts before they are compared.
    const std::string name = lua_.Strings("{ " + id + ".Name }").at(0);
    ASSERT_TRUE(texts.contains(name)) << id << ": " << name;
    ASSERT_TRUE(texts.contains(id)) << id << " has no text for the statistics";
    EXPECT_EQ(texts.at(id), texts.at(name)) << id;
  }
  // Before any enemy has a count the statistics show their placeholder type, drawn with the
  // beetle's picture: it carries the beetle's name.
  const std::vector<std::string> pictures = lua_.Strings("{ Scarab1.Image, Beetle1.Image }");
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0], pictures[1]);
  EXPECT_EQ(texts.at("Scarab1"), texts.at("Beetle1_Name"));
}

// Every kind of enemy of our scripts is drawn with a sheet of its own (its tougher forms and its
// tower boss share it) and has its portrait, both packed; only the statistics' placeholder
// borrows the beetle's, as said above. Every unique building our maps place has its pictures.
TEST_F(StartScripts, EveryEnemyKindHasPicturesOfItsOwn) {
  std::set<std::string> archive;
  for (const ArchiveEntry& entry : ReadResourceArchive(DataDir() + "resource.dat"))
    archive.insert(entry.name);
  // Gives one line per type, "id|sheet|portrait". The sheet is found through the type's animation
  // and left empty when there is none, which the ASSERT below reports. Unlike the list in the test
  // above, a type without a name is kept and "Wall" is left out.
  const std::vector<std::string> enemies = lua_.Strings(R"lua((function()
    local out = {}
    for id, t in pairs(_G) do
      if type(id) == "string" and type(t) == "table" and getmetatable(t) == PawnBase and
         t.DefaultTeam == PawnBase.DefaultTeam and t.Image ~= "" and id ~= "Wall" then
        local anim = ANIMS[t.Image]
        table.insert(out, id .. "|" .. (anim and anim.Image or "") .. "|" .. t.Portrait)
      end
    end
    table.sort(out)
    return out
  end)())lua");
  ASSERT_GE(enemies.size(), 20u);
  std::map<std::string, std::string> kindOfSheet;
  std::set<std::string> kinds;
  for (const std::string& line : enemies) {
    // Cuts at the first and the last bar. In "Id1|a.png|p" these are at 3 and 9, so the sheet
    // starts at 4 and is 9 - 3 - 1 = 5 long.
    const size_t a = line.find('|'), b = line.rfind('|');
    const std::string id = line.substr(0, a), sheet = line.substr(a + 1, b - a - 1),
                      portrait = line.substr(b + 1);
    SCOPED_TRACE(id);
    // The kind: the type without its form's number; a tower boss belongs to its kind.
    std::string kind = id;
    while (!kind.empty() && std::isdigit(static_cast<unsigned char>(kind.back()))) kind.pop_back();
    // Asks Lua whether the name after "Boss_" plus "1" is a global: "Boss_Beetle" would count as
    // "Beetle" because Beetle1 exists. A boss with no such ordinary form stays a kind of its own.
    if (kind.starts_with("Boss_") &&
        lua_.Strings("{ tostring(" + kind.substr(5) + "1 ~= nil) }").at(0) == "true")
      kind = kind.substr(5);
    ASSERT_FALSE(sheet.empty()) << "no animation for its picture";
    EXPECT_TRUE(archive.contains("img/" + sheet)) << sheet;
    EXPECT_FALSE(portrait.empty());
    EXPECT_TRUE(archive.contains("img/portraits/" + portrait + ".png")) << portrait;
    // Has to come before the sheet is recorded: the placeholder shares the beetle's sheet, and the
    // two would be reported as a clash.
    if (kind == "Scarab") continue;  // the statistics' placeholder
    kinds.insert(kind);
    // emplace leaves an existing entry alone and returns it, so the first kind seen keeps the
    // sheet. A second form of that kind agrees with it, while another kind fails and both are
    // named.
    const auto [at, fresh] = kindOfSheet.emplace(sheet, kind);
    EXPECT_TRUE(fresh || at->second == kind) << sheet << " draws " << kind << " and " << at->second;
  }
  EXPECT_GE(kinds.size(), 11u);

  for (const auto& file : fs::directory_iterator(DataDir() + "maps")) {
    if (file.path().extension() != ".map") continue;
    const std::string text = ReadText(file.path().string());
    for (size_t at = text.find("\"str_"); at != std::string::npos;
         at = text.find("\"str_", at + 1)) {
      // The name runs from behind the opening quote to the closing one. With the opening quote at
      // 10, "str_tower" closes at 20 and is 20 - 10 - 1 = 9 characters long.
      const std::string id = text.substr(at + 1, text.find('"', at + 1) - at - 1);
      for (const char* state : {"_on.png", "_broken.png"})
        EXPECT_TRUE(archive.contains("img/combat/structures/" + id + state))
            << file.path().filename() << ": " << id << state;
    }
  }
}

// Each island's missions together field every kind of the island's roster: each mission starts
// its draw further round the list.
TEST_F(StartScripts, EachIslandsMissionsFieldItsWholeRoster) {
  // In the list of corps only the first has an explicit index, 0; the others follow at 1 to 3,
  // which matches the slots. The table of mission kinds is emptied before each island, and the
  // missions are read in the same round, before the next createIncidents. Eight missions with
  // three enemy types each give 24 draws, whose union must contain the island's whole roster.
  EXPECT_EQ(lua_.Run(R"lua(
    local corps = { [0] = "Corp_Grass", "Corp_Desert", "Corp_Snow", "Corp_Factory" }
    for slot = 0, 3 do
      IslandMissionKinds = {}
      createIncidents(corps[slot], slot)
      local fielded = {}
      for n = 1, 8 do
        local mission = _G["Mission" .. n]
        for i = 1, 3 do fielded[mission:EnemyType(i)] = true end
      end
      for _, kind in ipairs(ISLAND_ENEMIES[slot]) do
        assert(fielded[kind], "island " .. slot .. " never fields " .. kind)
      end
    end
  )lua"),
            "");
}

// The content check: the lists of tests/data/content_check.lua against the loaded scripts.
class ContentCheck : public StartScripts {
 protected:
  // The base class loads the scripts first. The English keys then go into the global ENGLISH_KEYS,
  // and only after that does the check script run, so it finds both in place. The keys are pasted
  // between plain quotes, as in ["Confirm_Header"] = true, so a key with a quote or a backslash in
  // it would break or change the Lua code.
  void SetUp() override {
    StartScripts::SetUp();
    std::string keys = "ENGLISH_KEYS = {";
    for (const std::string& key : EnglishKeys()) keys += " [\"" + key + "\"] = true,";
    ASSERT_EQ(lua_.Run(keys + " }"), "");
    ASSERT_EQ(lua_.Run("dofile(\"" + TestsPath("/data/content_check.lua") + "\")"), "");
  }
  // One string for each missing thing; an empty list means that nothing is missing.
  std::vector<std::string> Missing() { return lua_.Strings("CheckContent()"); }
};

TEST_F(ContentCheck, OurScriptsHaveEverythingTheProgramNames) {
  // A failure for each line instead of one for the whole list, so a single run shows everything
  // that is missing.
  for (const std::string& line : Missing()) ADD_FAILURE() << "missing " << line;
}

TEST_F(ContentCheck, NamesEachMissingThingInOneLine) {
  // Each edit breaks one thing the check looks at, after the intact scripts have loaded.
  // Laser_Test claims two upgrades but has only its A variant, no costs and no texts, so it alone
  // accounts for the missing variants B and AB, two costs and five text keys. The edits touch this
  // test's own Lua state only.
  ASSERT_EQ(lua_.Run(R"lua(
    drawCall = nil
    table.insert(NAMED_ANIMS, "no_such_anim")
    table.insert(PROGRAM_TEXT_KEYS, "No_Such_Key")
    Laser_Test = { Upgrades = 2 }
    Laser_Test_A = {}
    Test_Mech = { Name = "Test_Mech_Name", SkillList = { "Laser_Test", "No_Weapon" } }
    Emitter_Pod_Burst.angle = nil
    LAYOUT_VALUES.gravity = 0
    LAYOUT_VALUES.pod_x, LAYOUT_VALUES.pod_y = 0.5, 0.5
    ANIMS.Shadow_Falling.NumFrames = 3
    table.insert(VOICE_EVENTS, "No_Such_Event")
    VOICE_LINES.Gameover = { speaker = "ceo", keys = { "Voice_No_Such_Line" } }
  )lua"),
            "");
  // The list is compared whole and in order, so an extra line, a repeated one or a change in the
  // sorting fails as well.
  EXPECT_EQ(Missing(), (std::vector<std::string>{
                           "animation no_such_anim",
                           "emitter value Emitter_Pod_Burst.angle",
                           "frames of animation Shadow_Falling",
                           "function drawCall",
                           "pod start off its tile",
                           "positive value gravity",
                           "text key Laser_Test_Description (weapon Laser_Test)",
                           "text key Laser_Test_Name (weapon Laser_Test)",
                           "text key Laser_Test_Upgrade1 (weapon Laser_Test)",
                           "text key Laser_Test_Upgrade2 (weapon Laser_Test)",
                           "text key Laser_Test_UpgradeDescription (weapon Laser_Test)",
                           "text key No_Such_Key (program)",
                           "text key Test_Mech_Name (Test_Mech)",
                           "text key Voice_No_Such_Line (voice event Gameover)",
                           "upgrade cost 1 (weapon Laser_Test)",
                           "upgrade cost 2 (weapon Laser_Test)",
                           "voice event No_Such_Event",
                           "weapon No_Weapon (skill list of Test_Mech)",
                           "weapon variant Laser_Test_AB (weapon Laser_Test)",
                           "weapon variant Laser_Test_B (weapon Laser_Test)",
                       }));
}

// A won mission's results as its script judges them: each mission kind on a won board (no enemy
// left, the dynamo standing, the boss gone) with the run's grid power lowered by some damage
// since its start. Lua stand-ins for the program's objective record, the run and the board.
class MissionResults : public StartScripts {
 protected:
  void SetUp() override {
    StartScripts::SetUp();
    // Defined after the scripts have run, so that these versions replace any of the same name.
    // Show writes an objective as "text(parameter) earned/potential kind category", plus "
    // failed". Failed returns a copy that has earned 0 and leaves the original as it was. In
    // Results the order matters: the kind is set before LoadGame, the power of 7 is remembered
    // before the damage is taken off, and the saved path wipes the mission and its kinds before it
    // runs the saved text, so nothing but that text can bring them back.
    ASSERT_EQ(lua_.Run(R"lua(
      OBJ_STANDARD, OBJ_FAILED, OBJ_COMPLETE = 0, 1, 2
      REWARD_REP, REWARD_POWER, REWARD_TECH, REWARD_POD = 0, 1, 2, 3
      local ObjectiveClass = {}
      ObjectiveClass.__index = ObjectiveClass
      function Objective(text, p1, p2, rep, potential)
        return setmetatable({ text = text, param1 = p1, param2 = p2, rep = rep,
                              potential = potential, category = REWARD_REP }, ObjectiveClass)
      end
      function ObjectiveClass:Failed()
        local copy = Objective(self.text, self.param1, self.param2, 0, self.potential)
        copy.category, copy.failed = self.category, true
        return copy
      end
      local function Show(text, p1, rep, potential, category, failed)
        return string.format("%s(%s) %d/%d kind %d%s", text, p1, rep, potential, category,
                             failed and " failed" or "")
      end
      RunGame = { power = 7, lines = {} }
      function RunGame:GetPower()
        local power = self.power
        return { GetValue = function() return power end }
      end
      function RunGame:AddObjective(text, p1, p2, state, rep, potential, category)
        self.lines[#self.lines + 1] = Show(text, p1, rep, potential, category, state == OBJ_FAILED)
      end
      WonBoard = {}
      function WonBoard:GetEnemyCount() return 0 end
      -- The units standing on the board, by type (the real count runs over a real board).
      function LivingUnitCount(type) return type == "Dynamo1" and 1 or 0 end
      SetGame(RunGame)
      SetBoard(WonBoard)
      -- The results of a run's mission of the kind, begun at 7 grid power, then `damage` lost; with
      -- `saved`, the run is saved and loaded between the start and the end.
      function Results(kind, damage, saved)
        startNewGame()
        IslandMissionKinds.Mission3 = kind
        LoadGame()
        RunGame.power = 7
        Mission3:RememberGridPower()
        RunGame.power = 7 - damage
        if saved then
          local text = SaveGame()
          IslandMissionKinds = nil
          Mission3 = nil
          assert((loadstring or load)(text))()
          LoadGame()
        end
        local out = {}
        for _, o in ipairs(Mission3:BaseCompletedObjectives()) do
          out[#out + 1] = Show(o.text, o.param1, o.rep, o.potential, o.category, o.failed)
        end
        return out
      end
      -- The panel's lines of the same mission as it stands at its end.
      function PanelLines()
        RunGame.lines = {}
        Mission3:BaseObjectives()
        return RunGame.lines
      end
      -- What the island map announces for it.
      function Announced()
        local out = {}
        for _, o in ipairs(Mission3:GetObjectiveList()) do
          out[#out + 1] = Show(o.text, o.param1, o.rep, o.potential, o.category, false)
        end
        return out
      end
    )lua"),
              "");
  }
  // Builds the Lua call as text, for instance Results("Mission_Kill", 4, false). It leaves that
  // mission behind as Mission3, which PanelLines and Announced then read, so it has to be called
  // before either of them.
  std::vector<std::string> Results(const std::string& kind, int damage, bool saved = false) {
    return lua_.Strings("Results(\"" + kind + "\", " + std::to_string(damage) +
                        (saved ? ", true)" : ", false)"));
  }
};

// One mission kind with the result lines it must give on a won board. The line about grid damage
// is common to all kinds and is added by the tests.
struct MissionKindCase {
  const char* kind;
  // The mission's own objectives, earned in full, as the results show them.
  std::vector<std::string> own;
};

// "Obj_Teleport() 2/2 kind 0" reads: no parameter, 2 earned of 2 possible, reward category 0,
// which is reputation; kind 1 is power. The order within a list counts, as the results are
// compared as whole lists. A kind with an empty list gives the grid line only.
const std::vector<MissionKindCase> kMissionKinds = {
    {"Mission_Kill", {"Obj_KillAll(4) 1/1 kind 0"}},
    {"Mission_Teleport", {"Obj_Teleport() 2/2 kind 0"}},
    {"Mission_Storm", {"Obj_Storm() 1/1 kind 1"}},
    {"Mission_Dynamo", {"Obj_Dynamo() 1/1 kind 1"}},
    {"Mission_Holdout", {"Obj_Holdout(5) 2/2 kind 0"}},
    {"Mission_Tremor", {}},
    {"Mission_Tower", {"Obj_KillAll(5) 2/2 kind 0"}},
    {"Mission_Final", {"Obj_KillAll(5) 2/2 kind 0"}},
    {"Mission_FinalSurface", {"Obj_FinalSurface() 0/0 kind 0"}},
    {"Mission_FinalCave", {"Obj_FinalCave() 0/0 kind 0"}},
};

TEST_F(MissionResults, AWonMissionEarnsItsObjectivesAndLosesTheGridOneFromFourDamage) {
  const std::string earned = "Obj_GridDamage(4) 1/1 kind 0";
  const std::string failed = "Obj_GridDamage(4) 0/1 kind 0 failed";
  // Three damage is the most that still earns the grid objective, and the fourth loses it. The two
  // saved cases show that the power at the start survives a save: without it the loss could not be
  // worked out after loading. The grid field is a reference to one of the two strings above, which
  // outlive the array.
  const struct {
    int damage;
    bool saved;
    const std::string& grid;
  } cases[] = {{0, false, earned}, {3, false, earned}, {4, false, failed},
               {6, false, failed}, {4, true, failed},  {2, true, earned}};
  for (const MissionKindCase& mission : kMissionKinds) {
    for (const auto& c : cases) {
      std::vector<std::string> expected = mission.own;
      // The grid line comes after the mission's own objectives.
      expected.push_back(c.grid);
      EXPECT_EQ(Results(mission.kind, c.damage, c.saved), expected)
          << mission.kind << " with " << c.damage << " grid damage"
          << (c.saved ? ", saved and loaded" : "");
    }
  }
}

TEST_F(MissionResults, ThePanelAndTheIslandMapShowTheSameLinesAsTheResults) {
  for (const MissionKindCase& mission : kMissionKinds) {
    for (int damage : {0, 4}) {
      const std::vector<std::string> results = Results(mission.kind, damage);
      // Reads the mission that the Results call above has just left behind, so the two lines
      // cannot change places.
      EXPECT_EQ(lua_.Strings("PanelLines()"), results) << mission.kind << " damage " << damage;
      std::vector<std::string> announced;
      // Takes a copy of each line, because it is edited below while the results stay as they are.
      for (std::string line : results) {
        // Announced before the battle: nothing earned yet, nothing failed.
        const std::size_t space = line.find(' ');
        const std::size_t slash = line.find('/');
        // Replaces what stands between the first space and the slash: "Obj_GridDamage(4) 1/1 kind
        // 0" has them at 17 and 19, so one character changes and the line reads 0/1. A failed line
        // already has the 0 and only loses its last word.
        line.replace(space + 1, slash - space - 1, "0");
        if (const std::size_t f = line.find(" failed"); f != std::string::npos) line.erase(f);
        announced.push_back(line);
      }
      EXPECT_EQ(lua_.Strings("Announced()"), announced) << mission.kind;
    }
  }
}

TEST_F(MissionResults, AnUnfinishedObjectiveFailsAtTheEnd) {
  // Enemies left, the dynamo destroyed and the heart standing: a mission won on its turns.
  ASSERT_EQ(lua_.Run(R"lua(
    function WonBoard:GetEnemyCount() return 2 end
    function LivingUnitCount(type) return type == "Boss_Core" and 1 or 0 end
  )lua"),
            "");
  const std::string grid = "Obj_GridDamage(4) 1/1 kind 0";
  // Only the mission's own objective fails here. No grid power was lost, so the line after it is
  // still earned in full.
  EXPECT_EQ(Results("Mission_Kill", 0),
            (std::vector<std::string>{"Obj_KillAll(4) 0/1 kind 0 failed", grid}));
  EXPECT_EQ(Results("Mission_Dynamo", 0),
            (std::vector<std::string>{"Obj_Dynamo() 0/1 kind 1 failed", grid}));
  EXPECT_EQ(Results("Mission_FinalCave", 0),
            (std::vector<std::string>{"Obj_FinalCave() 0/0 kind 0 failed", grid}));
  // The panel shows the fallen dynamo failed before the end, and the kill line still open.
  Results("Mission_Dynamo", 0);
  // The call above is made only to set up the mission again; its result is not needed. A lost
  // dynamo cannot come back, so the panel agrees with the results here, whereas enemies may still
  // be killed while the battle runs and their line keeps its full value.
  EXPECT_EQ(lua_.Strings("PanelLines()"),
            (std::vector<std::string>{"Obj_Dynamo() 0/1 kind 1 failed", grid}));
  Results("Mission_Kill", 0);
  EXPECT_EQ(lua_.Strings("PanelLines()"),
            (std::vector<std::string>{"Obj_KillAll(4) 1/1 kind 0", grid}));
}

TEST_F(MissionResults, ASavedGridStartThatIsNoNumberIsDropped) {
  // Saved values are strings. Text that is no number is dropped on loading, and so is the negative
  // "-3", while "6" stays. The mission's kind beside them must come through unchanged.
  ASSERT_EQ(lua_.Run(R"lua(
    startNewGame()
    IslandMissionKinds = { Mission3 = "Mission_Kill", GridStart_Mission3 = "os.exit()",
                           GridStart_Mission4 = "-3", GridStart_Mission5 = "6" }
    LoadGame()
    assert(IslandMissionKinds.GridStart_Mission3 == nil)
    assert(IslandMissionKinds.GridStart_Mission4 == nil)
    assert(IslandMissionKinds.GridStart_Mission5 == "6")
    assert(IslandMissionKinds.Mission3 == "Mission_Kill")
  )lua"),
            "");
}

// The map Lua state: maphelper.lua, then every map file, each in an environment of its own
// whose table of the map's name goes into MAPS, with AddMap of its name, as the map loader does
// at start-up.
TEST(MapScripts, LoadTheNullMapAndFindMapsByTagAndName) {
  Lua lua;
  ASSERT_EQ(lua.Run("MAPS = {}"), "");
  ASSERT_EQ(lua.RunData("maps/maphelper.lua"), "");
  for (const auto& file : fs::directory_iterator(DataDir() + "maps")) {
    const std::string name = file.path().filename();
    // Skips maphelper.lua, which lies in the same folder. It also makes sure that the four
    // characters cut off below are ".map".
    if (file.path().extension() != ".map") continue;
    const std::string map = name.substr(0, name.size() - 4);
    // The file runs in an environment that holds only Point, so its globals land in env and not in
    // the shared state; the table named after the map is then taken from there. setfenv exists in
    // Lua 5.1 and LuaJIT but no longer in 5.2.
    ASSERT_EQ(lua.Run("local f = assert(loadfile('" + file.path().string() +
                      "')) local env = { Point = Point } setfenv(f, env) f() MAPS['" + map +
                      "'] = env['" + map + "']"),
              "")
        << name;
    // Called once the map's table is in MAPS, the same order that the sample map below follows.
    ASSERT_EQ(lua.Run("AddMap('" + map + "')"), "") << name;
  }
  // The null map is an empty 8 x 8 board and is what RandomMap falls back to for an unknown tag.
  // AddMap is given a full path but the map is found by its bare name. The search ignores case,
  // gives all maps for an empty text and an empty list, not nil, when nothing matches.
  EXPECT_EQ(lua.Run(R"lua(
    local null = MAPS.null
    assert(type(null) == "table", "the null map is not defined")
    assert(is(null.dimensions, "Point") and null.dimensions.x == 8 and null.dimensions.y == 8)
    assert(null.name == "null" and type(null.map) == "table" and #null.map == 0)
    -- The editor's save passes the path without ".map".
    MAPS.sample_grass = { dimensions = Point(8, 8), name = "sample_grass", map = {}, tags = { "sample" } }
    AddMap("/games/korvane/data/maps/sample_grass")
    assert(RandomMap("sample", "grass") == "sample_grass")
    assert(RandomMap("no_such_tag", "grass") == "null")
    local found = SearchMaps("Sample_GRASS")
    assert(#found == 1 and found[1] == "sample_grass")
    local all = SearchMaps("")
    assert(#all >= 2 and type(SearchMaps("zzz")) == "table" and #SearchMaps("zzz") == 0)
  )lua"),
            "");
}

// Each island's ground has maps of its own for its missions (more than the five a visit plays,
// so no map comes twice), and the volcano's two stages find theirs.
TEST(MapScripts, EveryIslandAndTheVolcanoDrawFromSeveralMapsOfTheirOwn) {
  Lua lua;
  ASSERT_EQ(lua.Run("MAPS = {}"), "");
  ASSERT_EQ(lua.RunData("maps/maphelper.lua"), "");
  for (const auto& file : fs::directory_iterator(DataDir() + "maps")) {
    if (file.path().extension() != ".map") continue;
    const std::string name = file.path().filename();
    const std::string map = name.substr(0, name.size() - 4);
    // Each map is loaded in its own environment, put into MAPS and added, as in the test above,
    // but in a single chunk.
    ASSERT_EQ(lua.Run("local f = assert(loadfile('" + file.path().string() +
                      "')) local env = { Point = Point } setfenv(f, env) f() MAPS['" + map +
                      "'] = env['" + map + "'] AddMap('" + map + "')"),
              "")
        << name;
  }
  // drawn replaces random_int by i % n for i from 0 to 40, so up to 41 candidates are each picked
  // in turn and the count is exact instead of a matter of luck. It returns the count and the set;
  // within a comparison such as drawn(...) >= 2 Lua keeps only the first. For the four grounds
  // each drawn map must also carry the ground's tag, so maps borrowed from another ground do not
  // make up the six.
  EXPECT_EQ(lua.Run(R"lua(
    local function drawn(tag, tileset)
      local seen, count = {}, 0
      for i = 0, 40 do
        random_int = function(n) return i % n end
        local map = RandomMap(tag, tileset)
        assert(MAPS[map] ~= nil, tag .. "/" .. tileset .. " drew " .. map)
        if not seen[map] then seen[map], count = true, count + 1 end
      end
      random_int = nil
      return count, seen
    end
    for _, tileset in ipairs({ "grass", "sand", "snow", "acid" }) do
      local count, seen = drawn("generic", tileset)
      assert(count >= 6, tileset .. " has " .. count .. " maps")
      for map in pairs(seen) do
        local own = false
        for _, t in ipairs(MAPS[map].tags) do own = own or t == tileset end
        assert(own, map .. " is not a " .. tileset .. " map")
      end
    end
    assert(drawn("final_surface", "volcano") >= 2)
    assert(drawn("final_cave", "volcano") >= 2)
    assert(MAPS.island_ending ~= nil)
  )lua"),
            "");
}

}  // namespace
