// The scripts' StyleInfo, what the style script's GetFontStyle returns.
#include <gtest/gtest.h>

#include "lua_api/lua_api.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"

namespace {

// Checks from Lua that StyleInfo defaults to 'classic' at 12, takes both values as arguments and
// lets both be reassigned.
TEST(StyleInfoLua, ConstructorsAndFields) {
  InstallBasicLua();
  LuaEnv env;
  ASSERT_FALSE(env.Init());
  const char* cases[] = {
      "local s = StyleInfo() return s.family == 'classic' and s.size == 12",
      "local s = StyleInfo('fonts/Family.ttf', 17) return s.family == 'fonts/Family.ttf' and "
      "s.size == 17",
      "local s = StyleInfo() s.size = 5 s.family = 'x' return s.size == 5 and s.family == 'x'",
  };
  // The assert turns a false answer into a script error, so RunString returns text instead of "".
  for (const char* code : cases)
    EXPECT_EQ(env.RunString("assert((function() " + std::string(code) + " end)())"), "") << code;
  ResetEngineLinks();
}

}  // namespace
