/*
 * Answers the screens' questions by calling script functions and methods by name. The layout
 * look-ups and LuaObjectHandle use gActiveLua, while the table entry and string list readers take
 * the environment from the caller and run under Capture with a lambda that builds the error text.
 * A handle holds a name, not a Lua reference, so it stays usable after a script reload.
 */
#include "script/lua_lookups.h"

#include "script/lua_call.h"

namespace {

// Runs under lua_pcall with the table name and the key: the entry, which must be a string.
int ReadTableEntry(lua_State* L) {
  lua_getglobal(L, lua_tostring(L, 1));
  lua_pushvalue(L, 2);
  lua_gettable(L, -2);  // raises a Lua error when the global cannot be indexed
  // lua_isstring would accept numbers too; with this test an entry of 5 is an error instead of the
  // text "5".
  if (lua_type(L, -1) != LUA_TSTRING) return luaL_error(L, "not a string");
  return 1;
}

}  // namespace

Point GetImageLoc(const std::string& name) {
  return CallLuaFunction<Point>(gActiveLua, "GetImageLoc", name);
}

float GetValue(const std::string& name) {
  return CallLuaFunction<float>(gActiveLua, "GetValue", name);
}

GL_Color GetColor(const std::string& name) {
  return TryCallLuaFunction<GL_Color>(gActiveLua, "GetColor", name)
      .value_or(GL_Color(255, 255, 255, 1));
}

std::string GetLuaTableEntry(LuaEnv& env, const std::string& table, const std::string& key) {
  return lua_call_detail::Capture<std::string>(
      env,
      [&](lua_State* L) {
        lua_call_detail::StackGuard guard(L);
        // The function goes below its two arguments. Indexing inside it keeps an error from a
        // metamethod within the protected call.
        lua_pushcfunction(L, ReadTableEntry);
        lua_call_detail::Push(L, table);
        lua_call_detail::Push(L, key);
        lua_call_detail::CallPushed(L, 2, 1);
        size_t size = 0;
        // Taking the length keeps a text with embedded zero bytes whole.
        const char* text = lua_tolstring(L, -1, &size);
        return std::string(text, size);
      },
      [&] { return TableEntryError(table, key); });
}

std::vector<std::string> CallLuaMethodStringList(LuaEnv& env, const char* object,
                                                 const std::string& method) {
  const auto error = [&] { return NotRetrievedError(std::string(object) + ":" + method); };
  return lua_call_detail::Capture<std::vector<std::string>>(
      env,
      [&](lua_State* L) {
        lua_call_detail::StackGuard guard(L);
        lua_call_detail::CallKeepingResult(L, "CallMethod", object, method);
        if (lua_type(L, -1) != LUA_TTABLE)
          return lua_call_detail::Fail<std::vector<std::string>>(env, error());
        return lua_call_detail::ReadList<std::string>(L, -1, object);
      },
      error);
}

std::string LuaObjectHandle::GetString(const std::string& key) const {
  if (name_.empty()) return "";
  return CallLuaMethod<std::string>(gActiveLua, name_, "Get" + key);
}

float LuaObjectHandle::GetFloat(const std::string& key) const {
  if (name_.empty()) return 0.0f;
  return CallLuaMethod<float>(gActiveLua, name_, "Get" + key);
}

int LuaObjectHandle::GetInt(const std::string& key) const {
  if (name_.empty()) return 0;
  return CallLuaMethod<int>(gActiveLua, name_, "Get" + key);
}

bool LuaObjectHandle::GetBool(const std::string& key) const {
  // Asking first keeps a missing method from becoming the last error; key "X" looks for "GetX".
  // The other getters call without asking.
  if (name_.empty() || !gActiveLua.ExistsIn(name_, "Get" + key)) return false;
  return CallLuaMethod<bool>(gActiveLua, name_, "Get" + key);
}
