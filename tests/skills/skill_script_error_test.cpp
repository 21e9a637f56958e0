// A weapon whose script fails: the game keeps its fixed error text, and the log shows after it
// Lua's own message, naming the script file and line, with a short traceback.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "script/lua_lookups.h"
#include "skills/skill_fixture.h"
#include "support/temp_home.h"

namespace {

const char kBrokenWeapon[] = R"(Broken_Weapon = SkillBase:new({})
function Broken_Weapon:GetTargetArea(origin)
  local list = PointList()
  list:push_back(Point(3, 1))
  return list
end
function Broken_Weapon:GetSkillEffect(origin, target)
  local effect = SkillEffect()
  return effect.missing.damage
end
)";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Lua names a file by its path, shortened from the front to "..." and its end when long.
bool NamesFile(const std::string& shown, const std::string& path) {
  if (shown.rfind("...", 0) != 0) return shown == path;
  const std::string end = shown.substr(3);
  return path.size() > end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0;
}

using WeaponScriptError = SkillTest;

TEST_F(WeaponScriptError, TheLogShowsLuasMessageWithFileAndLineAfterTheFixedText) {
  const std::string path = MakeTempDir("weapon") + "/broken_weapon.lua";
  std::ofstream(path) << kBrokenWeapon;
  scriptErrors.Expect();
  testing::internal::CaptureStdout();
  ASSERT_TRUE(gActiveLua.LoadFile(path));

  Skill s(&board, "Broken_Weapon", 1);
  EXPECT_FALSE(s.SetTarget(Point(3, 3), Point(3, 1)));
  const std::vector<std::string> log = Lines(testing::internal::GetCapturedStdout());

  const std::string fixed = "Something went wrong in Broken_Weapon::GetSkillEffect";
  EXPECT_EQ(gActiveLua.GetError(), fixed);
  size_t at = 0;
  while (at < log.size() && log[at] != fixed) ++at;
  ASSERT_LT(at + 3, log.size()) << "the fixed text and three lines after it";
  const std::string message = ":9: attempt to index field 'missing' (a nil value)";
  const std::string& cause = log[at + 1];
  ASSERT_NE(cause.find(message), std::string::npos) << cause;
  EXPECT_TRUE(NamesFile(cause.substr(0, cause.find(message)), path)) << cause;
  EXPECT_EQ(log[at + 2], "stack traceback:");
  EXPECT_NE(log[at + 3].find("broken_weapon.lua:9:"), std::string::npos) << log[at + 3];

  // The error screen shows the fixed text and, on the line after it, the file, line and message.
  const std::string shown = gActiveLua.GetErrorShown();
  ASSERT_EQ(shown.rfind(fixed + "\n", 0), 0u) << shown;
  const std::string place = shown.substr(fixed.size() + 1);
  EXPECT_EQ(place, cause) << "the screen's second line is the log's";
  ASSERT_NE(place.find(message), std::string::npos) << place;
  EXPECT_TRUE(NamesFile(place.substr(0, place.find(message)), path)) << place;
  gActiveLua.ClearError();
  EXPECT_EQ(gActiveLua.GetErrorShown(), "");
}

// A unit type's value of the wrong type, read through its getter as a unit's values are: the
// screen names the table and the key, as the log does.
TEST_F(WeaponScriptError, AValueOfTheWrongTypeNamesItsTableAndKeyOnScreen) {
  scriptErrors.Expect();
  ASSERT_TRUE(gActiveLua.LoadString("Fast_Bug = PawnBase:new({ MoveSpeed = \"fast\" })"));
  testing::internal::CaptureStdout();
  EXPECT_EQ(LuaObjectHandle("Fast_Bug").GetInt("MoveSpeed"), 0);
  const std::vector<std::string> log = Lines(testing::internal::GetCapturedStdout());

  const std::string fixed = "Something went wrong in Fast_Bug::GetMoveSpeed";
  const std::string place = "Script error: Fast_Bug key MoveSpeed: expected number, got string";
  EXPECT_EQ(gActiveLua.GetErrorShown(), fixed + "\n" + place);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], fixed);
  EXPECT_EQ(log[1], place);
  gActiveLua.ClearError();
}

}  // namespace
