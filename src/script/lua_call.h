#pragma once
// Typed calls from native code into the scripts: global functions by name, and methods of named
// script objects through the scripts' "CallMethod". The capturing calls never let a failure
// escape: it becomes the environment's last error (a fixed text naming the call, Lua's message
// dropped), is printed, and the call returns its result type's default. The list forms convert
// a returned table and let Lua errors and conversion failures reach the caller as exceptions.
// Every call leaves the Lua stack as high as it found it.
//
// This header includes luabind's object header, which is slow to compile: include it only in
// the .cpp files that make calls, and keep wrappers for frequent calls in light headers
// (lua_lookups.h).

#include <cstdio>
#include <luabind/object.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "script/lua_env.h"

namespace lua_call_detail {

// The fixed start of a failed function call's error text, chosen by the call's shape.
std::string FunctionErrorPrefix(bool returnsVoid, size_t argumentCount);

// Puts the stack back to its height at construction, on every way out.
class StackGuard {
 public:
  explicit StackGuard(lua_State* L) : L_(L), top_(lua_gettop(L)) {}
  ~StackGuard() { lua_settop(L_, top_); }
  StackGuard(const StackGuard&) = delete;
  StackGuard& operator=(const StackGuard&) = delete;

 private:
  lua_State* L_;
  int top_;
};

template <typename T>
void Push(lua_State* L, const T& value) {
  luabind::detail::convert_to_lua(L, value);
}

// An argument that reaches the script as nil.
struct LuaNil {};
inline void Push(lua_State* L, const LuaNil&) { lua_pushnil(L); }

// Calls the global function with the arguments and, unless R is void, converts its one
// result. Throws luabind::error when the call fails and luabind::cast_failed when the result
// does not convert; the stack is restored either way.
template <typename R, typename... A>
R Call(lua_State* L, const char* function, const A&... args) {
  static_assert(!std::is_same_v<std::decay_t<R>, const char*>,
                "the text would be popped with the result: take a std::string");
  StackGuard guard(L);
  lua_getglobal(L, function);
  (Push(L, args), ...);
  if (lua_pcall(L, static_cast<int>(sizeof...(A)), std::is_void_v<R> ? 0 : 1, 0) != 0)
    throw luabind::error(L);
  if constexpr (!std::is_void_v<R>)
    return luabind::object_cast<R>(luabind::object(luabind::from_stack(L, -1)));
}

// Calls and returns the result as an object, which keeps its own reference to the value.
template <typename... A>
luabind::object CallForObject(lua_State* L, const char* function, const A&... args) {
  StackGuard guard(L);
  lua_getglobal(L, function);
  (Push(L, args), ...);
  if (lua_pcall(L, static_cast<int>(sizeof...(A)), 1, 0) != 0) throw luabind::error(L);
  return luabind::object(luabind::from_stack(L, -1));
}

// A failure of a capturing call: stored as the last error, printed, the default returned.
template <typename R>
R Fail(LuaEnv& env, std::string error) {
  env.SetError(std::move(error));
  puts(env.GetError().c_str());
  if constexpr (!std::is_void_v<R>) return R();
}

// The values of a returned table, converted to T. Nil, false or anything but a table prints
// the bail-out message (no line break) and gives an empty list.
template <typename T>
std::vector<T> ToList(const luabind::object& value, const std::string& name) {
  std::vector<T> list;
  if (!value.is_valid() || luabind::type(value) != LUA_TTABLE) {
    printf("Error: %s is not a valid Lua Object. Bailing now", name.c_str());
    return list;
  }
  for (luabind::iterator it(value), end; it != end; ++it)
    list.push_back(luabind::object_cast<T>(*it));
  return list;
}

}  // namespace lua_call_detail

// Calls the global Lua function `name` with the arguments; returns its result as R.
template <typename R, typename... A>
R CallLuaFunction(LuaEnv& env, const std::string& name, const A&... args) {
  if (lua_State* L = env.L()) {
    try {
      return lua_call_detail::Call<R>(L, name.c_str(), args...);
    } catch (...) {
    }
  }
  return lua_call_detail::Fail<R>(
      env, lua_call_detail::FunctionErrorPrefix(std::is_void_v<R>, sizeof...(A)) + name);
}

// Calls `method` of the script object `object` through the scripts' "CallMethod".
template <typename R, typename... A>
R CallLuaMethod(LuaEnv& env, const std::string& object, const std::string& method,
                const A&... args) {
  if (lua_State* L = env.L()) {
    try {
      return lua_call_detail::Call<R>(L, "CallMethod", object, method, args...);
    } catch (...) {
    }
  }
  return lua_call_detail::Fail<R>(env, "Something went wrong in " + object + "::" + method);
}

// The values of the table that the function returns. Lua errors and values that do not
// convert to T are thrown.
template <typename T, typename... A>
std::vector<T> CallLuaFunctionList(LuaEnv& env, const std::string& name, const A&... args) {
  luabind::object result;
  if (lua_State* L = env.L()) result = lua_call_detail::CallForObject(L, name.c_str(), args...);
  return lua_call_detail::ToList<T>(result, name);
}

template <typename T, typename... A>
std::vector<T> CallLuaMethodList(LuaEnv& env, const std::string& object, const std::string& method,
                                 const A&... args) {
  luabind::object result;
  if (lua_State* L = env.L())
    result = lua_call_detail::CallForObject(L, "CallMethod", object, method, args...);
  return lua_call_detail::ToList<T>(result, object);
}

// The values of a global table.
template <typename T>
std::vector<T> GetGlobalList(LuaEnv& env, const std::string& name) {
  return lua_call_detail::ToList<T>(env.GetGlobal(name), name);
}

// The integers of the table that the global function returns. Unlike CallLuaFunctionList it
// never lets a failure escape: a script error or a value that is not a table of integers
// becomes the environment's last error, is printed, and gives the empty list.
template <typename... A>
std::vector<int> LuaCallFunctionIntList(LuaEnv& env, const std::string& name, const A&... args) {
  if (lua_State* L = env.L()) {
    try {
      const luabind::object result = lua_call_detail::CallForObject(L, name.c_str(), args...);
      if (result.is_valid() && luabind::type(result) == LUA_TTABLE) {
        std::vector<int> list;
        for (luabind::iterator it(result), end; it != end; ++it)
          list.push_back(luabind::object_cast<int>(*it));
        return list;
      }
    } catch (...) {
    }
  }
  return lua_call_detail::Fail<std::vector<int>>(
      env, lua_call_detail::FunctionErrorPrefix(false, sizeof...(A)) + name);
}
