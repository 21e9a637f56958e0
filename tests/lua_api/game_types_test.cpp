// The game's registrations as the scripts see them: records and lists, free functions and
// constants, and the script that checks them all from Lua.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "lua_api/lua_api.h"
#include "script/lua_call.h"
#include "script/script_records.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"
#include "support/tests_dir.h"
#include "text/font_control.h"
#include "text/text_tables.h"
#include "ui/button_desc.h"

namespace {

// A plain environment with the basic and the game's registrations.
class GameTypesEnv : public LuaEnv {
 public:
  // The leading :: picks the free function; the bare name would find this member, which takes no
  // argument.
  void RegisterGameTypes() override { ::RegisterGameTypes(L()); }
};

class GameTypes : public testing::Test {
 protected:
  // Init answers true on failure, hence ASSERT_FALSE; a failure here keeps the test body from
  // running.
  void SetUp() override {
    InstallBasicLua();
    ASSERT_FALSE(env.Init());
  }
  // The settings and screen sizes that tests change are reached through free functions rather than
  // through env, so a fresh environment alone would not undo them.
  void TearDown() override {
    ResetEngineLinks();
    ResetSettings();
    ResetScreenMetrics();
  }

  // Runs the Lua statements; the last one must return true.
  void ExpectTrue(const std::string& code) {
    // The code becomes the body of a function called on the spot, so a case may declare locals and
    // use several statements before its return. The assert raises when the result is false or nil,
    // and RunString then gives back the error text instead of "".
    EXPECT_EQ(env.RunString("assert((function() " + code + " end)())"), "") << code;
  }

  GameTypesEnv env;
};

// An ActiveLua that was never started has a null state, and registering through it must neither
// crash nor create one.
TEST(GameTypesRegistration, WithoutAStateRegistersNothing) {
  RegisterGameTypes(nullptr);
  InstallLuaBindings();
  ActiveLua unused;
  unused.RegisterGameTypes();
  EXPECT_EQ(unused.L(), nullptr);
  RemoveLuaBindings();
}

// List positions count from 1: erase(2) on 4, 5, 6 takes out the 5, so index(2) and back() both
// give 6.
TEST_F(GameTypes, RecordsAndLists) {
  const char* cases[] = {
      "local l = PointList() return l:size() == 0 and l:empty()",
      "local l = IntList() l:push_back(4) l:push_back(5) l:push_back(6) l:erase(2) "
      "return l:size() == 2 and l:index(1) == 4 and l:index(2) == 6 and l:back() == 6",
      "local l = UIntList() l:push_back(7) return l:size() == 1 and l:back() == 7",
      "return not TipData('', 'x'):IsValid() and TipData('a', 'x'):IsValid()",
      "local r = Requirement() return r.level == 1 and r.required == false",
      "local b = Button() local h = b.hitstats "
      "return h.x == -1 and h.y == -1 and h.w == -1 and h.h == -1 and b.pos == Point(0, 0)",
      "local b = Button(Rect2D(3, 4, 5, 6), 'L') return b.pos == Point(3, 4) and b.label == 'L'",
      "local c = Choice() c.text = 'T' c.req.level = 3 return c.text == 'T' and c.bHidden == false",
      "local c = Cost(5) return c.money == 5 and c.bones == 0",
      "local p = PilotInfo('Pilot_A', 'Ann', 3, 1, 2) return p.xp == 3 and p.skill2 == 2",
      "local j = JoyRumble() return j.mag == 0 and j.length == 0",
  };
  for (const char* code : cases) ExpectTrue(code);
}

// A position outside the list raises a Lua error and leaves the list as it was.
TEST_F(GameTypes, ListPositionsOutsideTheListAreLuaErrors) {
  // The list holds two elements, so 0 and 3 are the nearest positions outside the valid 1 to 2.
  // The last three cases ask an empty list, where even back() and position 1 have nothing to give.
  const char* cases[] = {"l:index(0)",         "l:index(3)",         "l:erase(0)",
                         "l:erase(-1)",        "l:erase(3)",         "IntList():back()",
                         "PointList():back()", "UIntList():index(1)"};
  for (const char* code : cases) {
    // pcall turns the raised error into ok == false, so the script can go on to check that both
    // elements are still there.
    ExpectTrue(std::string("local l = IntList() l:push_back(1) l:push_back(2) "
                           "local ok = pcall(function() return ") +
               code + " end) return not ok and l:size() == 2 and l:index(2) == 2");
  }
}

TEST_F(GameTypes, RecordsTheProgramReadsKeepTheirHiddenFields) {
  // Each Lua function returns a record made by a different constructor form; the C++ side then
  // calls it by name and reads the converted result, including fields the Lua cases above do not
  // check.
  ASSERT_EQ(env.RunString(R"lua(
    function Region() return RegionInfo(Point(4, 5)) end
    function FullRegion() return RegionInfo(Point(1, 2), Point(3, 4), 7) end
    function Style() return StyleInfo("fonts/Family.ttf", 17) end
    function DefaultStyle() return StyleInfo() end
    function PlainButton() return Button() end
    function LabelButton() return Button(Rect2D(1, 2, 3, 4), "Label", 12) end
    function ImageButton() return Button("img.png", Point(5, 6), true) end
  )lua"),
            "");
  const RegionInfo region = lua_call_detail::Call<RegionInfo>(env.L(), "Region");
  EXPECT_EQ(region.first, Point(4, 5));
  EXPECT_EQ(region.second, Point(0, 0));
  // The form with one point leaves the second point at (0, 0) and the value at 1000.
  EXPECT_EQ(region.value, 1000);
  const RegionInfo full = lua_call_detail::Call<RegionInfo>(env.L(), "FullRegion");
  EXPECT_EQ(full.second, Point(3, 4));
  EXPECT_EQ(full.value, 7);
  const StyleInfo style = CallLuaFunction<StyleInfo>(env, "Style");
  EXPECT_EQ(style.family, "fonts/Family.ttf");
  EXPECT_EQ(style.size, 17);
  const StyleInfo plain = CallLuaFunction<StyleInfo>(env, "DefaultStyle");
  EXPECT_EQ(plain.family, "classic");
  EXPECT_EQ(plain.size, 12);

  const ButtonDesc button = CallLuaFunction<ButtonDesc>(env, "PlainButton");
  EXPECT_EQ(button.textSetting, 9);
  EXPECT_FALSE(button.imageFlag);
  EXPECT_EQ(button.pos, Point(0, 0));
  const ButtonDesc labelled = CallLuaFunction<ButtonDesc>(env, "LabelButton");
  EXPECT_EQ(labelled.textSetting, 12);
  EXPECT_EQ(labelled.pos, Point(1, 2));
  // The rectangle (1, 2, 3, 4) supplies both the position, from its first two numbers, and the hit
  // area, whose width is 3.
  EXPECT_EQ(labelled.hitstats.w, 3);
  const ButtonDesc image = CallLuaFunction<ButtonDesc>(env, "ImageButton");
  EXPECT_TRUE(image.imageFlag);
  // The third argument of the image form sets the image flag, not the text setting, which keeps
  // its default of 9.
  EXPECT_EQ(image.textSetting, 9);
  EXPECT_EQ(image.image, "img.png");
  EXPECT_EQ(env.GetError(), "");
}

TEST_F(GameTypes, SettingFunctions) {
  ResetSettings();
  ExpectTrue("return GetDifficulty() == 1");
  // The fallback of -1 differs from the expected 1, so a missing setting cannot pass for the
  // default difficulty.
  EXPECT_EQ(GetSetting("difficulty", -1), 1);
  ExpectTrue("return IsNewEnemies() == false and IsNewMissions() == false");
  // A setting changed from C++ shows in the next script call, with no new registration.
  SetSetting("new_equip", 1);
  ExpectTrue("return IsNewEquipment() == true");
  ExpectTrue("return IsPhoneUI() == false and IsTouch() == false and IsLargeFont() == false");
  ExpectTrue("return IsPassiveSkill('') == true and IsPassiveSkill('Passive_Psion') == false");
}

TEST_F(GameTypes, ScalesFollowTheScreen) {
  struct Case {
    int w, h, scale;
  };
  // The last case is tall but narrow: a height of 2000 exceeds the 1440 that went with scale 4,
  // yet the width of 1419 holds the scale at 2.
  const Case cases[] = {{1280, 720, 2}, {1920, 1080, 3}, {2560, 1440, 4}, {1419, 2000, 2}};
  for (const Case& c : cases) {
    StoreWindowSize(Point(c.w, c.h));
    StoreRenderSize(Point(c.w, c.h));
    ExpectTrue("return GetDefaultScale() == " + std::to_string(c.scale));
    ExpectTrue("return GetBoardScale() == " + std::to_string(c.scale));
  }
  // The screen is still 1419 by 2000, which gave 2, so an answer of 1 can only come from the cap.
  SetSetting("max_scale", 1);
  ExpectTrue("return GetBoardScale() == 1");
}

TEST_F(GameTypes, TextLookupsTakeTheKeyFirst) {
  std::istringstream csv("Key,English,Swedish\nLua_Key,hello,hej\n");
  testing::internal::CaptureStdout();
  LoadTextCsv(csv, "test.csv", {"English", "Swedish"});
  DiscardCapturedStdout();
  // With Swedish current, an answer of 'hej' shows that the current language was used, and 'hello'
  // that English was asked for or fallen back on.
  SetCurrentLanguageName("Swedish");
  const char* cases[] = {
      "return GetLocalizedText('Lua_Key') == 'hej'",
      "return GetLanguageText('Lua_Key', 'English') == 'hello'",
      "return GetLanguageText('Lua_Key', 'Klingon') == 'hello'",  // unknown: English
      "return GetLanguageText('Lua_Missing', 'English') == 'Lua_Missing'",
      "return GetNativeText('Lua_Key', 1) == 'hello' and GetNativeText('Lua_Key', 0) == 'hej'",
      "return IsLocalizedText('Lua_Key') and not IsLocalizedText('Lua_Missing')",
      ("return IsLanguageText('Lua_Key', 'Swedish') and not IsLanguageText('Lua_Missing', "
       "'Swedish')"),
  };
  for (const char* code : cases) ExpectTrue(code);
  // The current language is shared by the whole program, so it is set back for the tests that
  // follow.
  SetCurrentLanguageName("English");
}

TEST_F(GameTypes, Constants) {
  // 4294967295 is the largest unsigned 32-bit value; passed through a signed int it would reach
  // Lua as -1. NULL is the number 0, which Lua counts as true in a condition, unlike nil.
  const char* cases[] = {
      "return INVALID_NODE == 4294967295 and INVALID_NODE ~= -1",
      "return TEAM_ANY == TEAM_NONE and TEAM_NONE == 2",
      "return EFFECT_DEADLY == true and EFFECT_WARNING == false",
      "return PATH_PHASING == 9 and ALIGN_LEFT == 2 and SERIOUSLY_JUST_ONE == 3626",
      "return SQUAD_SECRET == 10 and ADVANCED_SQUAD_7 == 17 and DIR_FLIP == 6",
      "return OBJ_COMPLETE == 2 and NAME_REVERSE == 4 and CRACK_TENTACLE == 1",
      "return NULL == 0 and NULL ~= nil and INT_MAX == 2147483647",
  };
  for (const char* code : cases) ExpectTrue(code);
}

// The Lua check script, run in the game's environment with the real scripts loaded: every line
// it prints is a failure.
TEST(ScriptingCheck, PrintsNoFailureInTheGameEnvironment) {
  InstallLuaBindings();
  testing::internal::CaptureStdout();
  // Restart answers true on success but Init answers true on failure, so only the former is
  // negated.
  const bool failed = gActiveLua.L() ? !gActiveLua.Restart() : gActiveLua.Init();
  DiscardCapturedStdout();
  ASSERT_FALSE(failed) << gActiveLua.GetError();
  // A second capture starts here so that startup output does not count as a failure line.
  testing::internal::CaptureStdout();
  // The helpers load first, and if that fails the check script is not run at all.
  const bool ran = gActiveLua.LoadFile(TestsPath("/lua_api/check_helpers.lua"), true) &&
                   gActiveLua.LoadFile(TestsPath("/lua_api/scripting_check.lua"), true);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(ran) << gActiveLua.GetError();
  EXPECT_EQ(out, "");
  gActiveLua.ClearError();
  RemoveLuaBindings();
}

}  // namespace
