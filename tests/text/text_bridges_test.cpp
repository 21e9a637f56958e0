// The bridges to the scripts' text functions: what they pass and what a failure gives.
#include <gtest/gtest.h>

#include <functional>

#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"
#include "text/text_tables.h"

namespace {

// Each test gets a fresh Lua state with no pending error, defines the script functions it needs as
// globals, then calls the C++ functions of the same names and compares results and the stored
// error.
class TextBridgesTest : public testing::Test {
 protected:
  void SetUp() override {
    InstallBasicLua();
    testing::internal::CaptureStdout();
    StartFreshLua();
    DiscardCapturedStdout();
    gActiveLua.ClearError();
  }
  void TearDown() override {
    gActiveLua.ClearError();
    ResetEngineLinks();
  }

  // Clears the error before the call, so the text returned can only come from `call` itself. The
  // callers put their check of the returned value inside the lambda and compare the error outside
  // it.
  std::string Failing(const std::function<void()>& call) {
    gActiveLua.ClearError();
    testing::internal::CaptureStdout();
    call();
    DiscardCapturedStdout(true);
    return gActiveLua.GetError();
  }
};

TEST_F(TextBridgesTest, PassTheirArgumentsInOrder) {
  ASSERT_EQ(gActiveLua.RunString(R"lua(
    function GetText(key, a, b, c) return key .. "(" .. a .. "," .. b .. "," .. c .. ")" end
    function GetDialogText(key) return "dialog " .. key end
    function IsText(key) return key == "Known" end
  )lua"),
            "");
  // The empty second argument has to arrive as an empty string: a nil would make the script's `..`
  // raise an error.
  EXPECT_EQ(GetText("Key", "1", "", "3"), "Key(1,,3)");
  EXPECT_EQ(GetDialogText("Hello"), "dialog Hello");
  EXPECT_TRUE(IsText("Known"));
  EXPECT_FALSE(IsText("Other"));
  EXPECT_TRUE(gActiveLua.GetError().empty());
}

TEST_F(TextBridgesTest, FailuresGiveEmptyTextOrFalse) {
  // Three kinds of failure: GetText raises an error, GetDialogText returns a number instead of
  // text, and IsText returns nil instead of a boolean.
  ASSERT_EQ(gActiveLua.RunString(R"lua(
    function GetText(key) error("no") end
    function GetDialogText(key) return 5 end
    function IsText(key) return nil end
  )lua"),
            "");
  EXPECT_EQ(Failing([] { EXPECT_EQ(GetText("K", "", "", ""), ""); }),
            "Something went wrong in function GetText");
  EXPECT_EQ(Failing([] { EXPECT_EQ(GetDialogText("K"), ""); }),
            "Something went wrong in function GetDialogText");
  EXPECT_EQ(Failing([] { EXPECT_FALSE(IsText("K")); }), "Something went wrong in function IsText");
}

}  // namespace
