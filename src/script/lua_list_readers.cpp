/*
 * Turns a script's table into a vector of strings, taken from a global table or from the result of
 * a global function called with a number or a text. The three public functions differ in the
 * lambda that pushes the value and in the error text. ReadTextList does the rest inside one try
 * block, so a failure while pushing or converting ends in one report and an empty list.
 */
#include "script/lua_list_readers.h"

#include "script/lua_call.h"

namespace {

// Reads the table on top of the stack; `pushList` pushes it. A failure is reported as `error`.
template <typename Push>
std::vector<std::string> ReadTextList(LuaEnv& env, const std::string& name,
                                      const std::string& error, Push pushList) {
  lua_State* L = env.L();
  if (!L) {
    lua_call_detail::PrintNotAList(name);
    return {};
  }
  try {
    lua_call_detail::StackGuard guard(L);
    pushList(L);
    // Lua counts 0 and "" as true, so such values pass this test and reach ReadList.
    if (lua_isnil(L, -1) || (lua_isboolean(L, -1) && !lua_toboolean(L, -1))) {
      lua_call_detail::PrintNotAList(name);
      return {};
    }
    return lua_call_detail::ReadList<std::string>(L, -1, name);
  } catch (...) {
    lua_call_detail::ReportFailure(env, error);
    return {};
  }
}

}  // namespace

// No function is called here: the global itself is pushed.
std::vector<std::string> CallLuaFunctionStringList(LuaEnv& env, const std::string& name) {
  return ReadTextList(env, name, NotRetrievedError(name),
                      [&](lua_State* L) { lua_getglobal(L, name.c_str()); });
}

std::vector<std::string> CallLuaStringListInt(LuaEnv& env, const std::string& function, int value) {
  return ReadTextList(env, function, FunctionCallError(function, false), [&](lua_State* L) {
    lua_call_detail::CallKeepingResult(L, function.c_str(), value);
  });
}

std::vector<std::string> CallLuaStringList(LuaEnv& env, const std::string& function,
                                           const std::string& text) {
  return ReadTextList(env, function, FunctionCallError(function, false), [&](lua_State* L) {
    lua_call_detail::CallKeepingResult(L, function.c_str(), text);
  });
}
