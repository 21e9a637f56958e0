#pragma once
// Typed calls from native code into the scripts: global functions by name, and methods of named
// script objects through the scripts' "CallMethod". No call lets a failure escape: a Lua error,
// or a result that does not convert, becomes the environment's last error (a fixed text naming
// the call), is printed, and the call returns its result type's default (the empty list for the
// list forms); the line after the fixed text in the log gives the cause (Lua's message with the
// script's file and line, and a short traceback). A list form whose function answers nil, false
// or anything but a table prints the bail-out message instead and gives the empty list without
// touching the last error. Every call leaves the Lua stack as high as it found it.
//
// Numbers, booleans, texts and nil cross into and out of Lua through the small functions below.
// Every other type (points, colours, the game's records and objects) crosses through the
// conversion that the bindings register for it in the Lua state (script/lua_conversion.h); a
// call that passes or returns a type without one fails like any other failed call.
//
// lua_call_detail is the call layer's own: code outside src/script calls the templates at the
// end of this file (and the named look-ups of lua_lookups.h), never the detail.

#include <cstdio>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "script/lua_env.h"
#include "script/script_read_errors.h"

// An argument that reaches the script as nil.
struct LuaNil {};

namespace lua_call_detail {

using ::LuaNil;

// What the log calls the type: "number", "boolean", "string" or the class's name.
std::string TypeName(const std::type_info& type);

// Says in the log that the entry on top of the stack, under the key below it, of the global list
// `list` is not of the type `expected`.
void ReportWrongEntry(lua_State* L, const std::string& list, const std::type_info& expected);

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

void Push(lua_State* L, LuaNil);
void Push(lua_State* L, bool value);
void Push(lua_State* L, double value);
void Push(lua_State* L, const std::string& value);
void Push(lua_State* L, const char* value);
// Pushes *value through the conversion registered for `type`; throws when there is none.
void PushConverted(lua_State* L, const void* value, const std::type_info& type);

// Each throws luabind::cast_failed when the value at the index is not of the type.
void Read(lua_State* L, int index, bool& out);
void Read(lua_State* L, int index, int& out);
void Read(lua_State* L, int index, unsigned& out);
void Read(lua_State* L, int index, float& out);
void Read(lua_State* L, int index, double& out);
void Read(lua_State* L, int index, std::string& out);
// Reads the value at the index into *out, a std::optional of the type, through the conversion
// registered for `type`.
void ReadConverted(lua_State* L, int index, void* out, const std::type_info& type);

template <typename T>
void PushArgument(lua_State* L, const T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, LuaNil> ||
                std::is_same_v<T, std::string>) {
    Push(L, value);
  } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
    Push(L, static_cast<double>(value));
  } else if constexpr (std::is_array_v<T> || std::is_same_v<T, const char*> ||
                       std::is_same_v<T, char*>) {
    Push(L, static_cast<const char*>(value));
  } else if constexpr (std::is_pointer_v<T>) {
    if (value == nullptr)
      Push(L, LuaNil());
    else
      PushConverted(L, &value, typeid(T));
  } else {
    PushConverted(L, &value, typeid(T));
  }
}

// The value at the index as a T.
template <typename T>
T ReadValue(lua_State* L, int index) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, unsigned> ||
                std::is_same_v<T, float> || std::is_same_v<T, double> ||
                std::is_same_v<T, std::string>) {
    T out{};
    Read(L, index, out);
    return out;
  } else {
    std::optional<T> out;
    ReadConverted(L, index, &out, typeid(T));
    return std::move(*out);
  }
}

// The message handler of the calls and of a script file's run: Lua's message, then
// "stack traceback:" and one line per frame, as far as a few frames.
int AddTraceback(lua_State* L);

// Calls the function that lies below its arguments on the stack, with a traceback handler.
// On failure throws luabind::error, whose what() is Lua's message and the traceback; the
// message stays off the stack.
void CallPushed(lua_State* L, int argumentCount, int resultCount);

// Calls the global function with the arguments and leaves its one result on the stack, for the
// caller to read under its own StackGuard.
template <typename... A>
void CallKeepingResult(lua_State* L, const char* function, const A&... args) {
  lua_getglobal(L, function);
  (PushArgument(L, args), ...);
  CallPushed(L, static_cast<int>(sizeof...(A)), 1);
}

// Calls the global function with the arguments and, unless R is void, converts its one
// result. Throws luabind::error when the call fails and luabind::cast_failed when the result
// does not convert; the stack is restored either way.
template <typename R, typename... A>
R Call(lua_State* L, const char* function, const A&... args) {
  static_assert(!std::is_same_v<std::decay_t<R>, const char*>,
                "the text would be popped with the result: take a std::string");
  StackGuard guard(L);
  if constexpr (std::is_void_v<R>) {
    lua_getglobal(L, function);
    (PushArgument(L, args), ...);
    CallPushed(L, static_cast<int>(sizeof...(A)), 0);
  } else {
    CallKeepingResult(L, function, args...);
    return ReadValue<R>(L, -1);
  }
}

// The fixed text of a failed call; for a method, its object and method too.
struct FailedCall {
  FailedCall(std::string text) : text(std::move(text)) {}  // NOLINT: a plain text converts
  FailedCall(std::string text, std::string object, std::string method)
      : text(std::move(text)), object(std::move(object)), method(std::move(method)) {}
  std::string text;
  std::string object;
  std::string method;
};

// Stores the error as the last error and reports it (script_read_errors.h), with the cause of
// the exception being handled (when called inside a handler) on the lines after it. Where the
// cause names the script's file and line, or a method "Get<key>" answered the object's value of
// the wrong type, that is the last error's place (LuaEnv::GetErrorPlace).
void ReportFailure(LuaEnv& env, const FailedCall& call);

// A failure of a capturing call: stored as the last error, reported, the default returned.
// Called inside a catch block, the log also gets the exception's cause.
template <typename R>
R Fail(LuaEnv& env, const FailedCall& call) {
  ReportFailure(env, call);
  if constexpr (!std::is_void_v<R>) return R();
}

// Prints the bail-out message of a list that is not there, on a line of its own.
void PrintNotAList(const std::string& name);

// The values of the table at the index, converted to T. Nil, false or anything but a table
// prints the bail-out message and gives an empty list. Leaves entries on the stack when a
// conversion throws: call under a StackGuard.
template <typename T>
std::vector<T> ReadList(lua_State* L, int index, const std::string& name) {
  std::vector<T> list;
  if (lua_type(L, index) != LUA_TTABLE) {
    PrintNotAList(name);
    return list;
  }
  if (index < 0) index = lua_gettop(L) + index + 1;
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    list.push_back(ReadValue<T>(L, -1));
    lua_pop(L, 1);
  }
  return list;
}

// The list of what the global function returns; throws like Call.
template <typename T, typename... A>
std::vector<T> CallForList(lua_State* L, const std::string& label, const char* function,
                           const A&... args) {
  StackGuard guard(L);
  CallKeepingResult(L, function, args...);
  return ReadList<T>(L, -1, label);
}

// Runs `call` on the environment's state and gives its result. When there is no state, or
// `call` throws, the failure is reported under the text that `error` makes and R's default is
// returned.
template <typename R, typename Call, typename Error>
R Capture(LuaEnv& env, const Call& call, const Error& error) {
  if (lua_State* L = env.L()) {
    try {
      return call(L);
    } catch (...) {
      return Fail<R>(env, error());
    }
  }
  return Fail<R>(env, error());
}

inline FailedCall MethodError(const std::string& object, const std::string& method) {
  return FailedCall(MethodCallError(object, method), object, method);
}

}  // namespace lua_call_detail

// Calls the global Lua function `name` with the arguments; returns its result as R.
template <typename R, typename... A>
R CallLuaFunction(LuaEnv& env, const std::string& name, const A&... args) {
  return lua_call_detail::Capture<R>(
      env, [&](lua_State* L) { return lua_call_detail::Call<R>(L, name.c_str(), args...); },
      [&] { return FunctionCallError(name, std::is_void_v<R>); });
}

// CallLuaFunction for a caller that must tell a failure from a default result: the failure is
// reported the same way, and the result is empty.
template <typename R, typename... A>
std::optional<R> TryCallLuaFunction(LuaEnv& env, const std::string& name, const A&... args) {
  static_assert(!std::is_void_v<R>, "a call without a result has nothing to tell");
  return lua_call_detail::Capture<std::optional<R>>(
      env,
      [&](lua_State* L) {
        return std::optional<R>(lua_call_detail::Call<R>(L, name.c_str(), args...));
      },
      [&] { return FunctionCallError(name, false); });
}

// Calls `method` of the script object `object` through the scripts' "CallMethod".
template <typename R, typename... A>
R CallLuaMethod(LuaEnv& env, const std::string& object, const std::string& method,
                const A&... args) {
  return lua_call_detail::Capture<R>(
      env,
      [&](lua_State* L) {
        return lua_call_detail::Call<R>(L, "CallMethod", object, method, args...);
      },
      [&] { return lua_call_detail::MethodError(object, method); });
}

// CallLuaMethod for a method that may answer nothing: nil gives R's default quietly.
template <typename R, typename... A>
R CallLuaMethodOrNil(LuaEnv& env, const std::string& object, const std::string& method,
                     const A&... args) {
  return lua_call_detail::Capture<R>(
      env,
      [&](lua_State* L) {
        lua_call_detail::StackGuard guard(L);
        lua_call_detail::CallKeepingResult(L, "CallMethod", object, method, args...);
        if (lua_isnil(L, -1)) return R();
        return lua_call_detail::ReadValue<R>(L, -1);
      },
      [&] { return lua_call_detail::MethodError(object, method); });
}

// The values of the table that the function returns, converted to T.
template <typename T, typename... A>
std::vector<T> CallLuaFunctionList(LuaEnv& env, const std::string& name, const A&... args) {
  if (!env.L()) {
    lua_call_detail::PrintNotAList(name);
    return {};
  }
  return lua_call_detail::Capture<std::vector<T>>(
      env,
      [&](lua_State* L) { return lua_call_detail::CallForList<T>(L, name, name.c_str(), args...); },
      [&] { return FunctionCallError(name, false); });
}

// The values of the table that the object's method returns; the bail-out message names the
// object.
template <typename T, typename... A>
std::vector<T> CallLuaMethodList(LuaEnv& env, const std::string& object, const std::string& method,
                                 const A&... args) {
  if (!env.L()) {
    lua_call_detail::PrintNotAList(object);
    return {};
  }
  return lua_call_detail::Capture<std::vector<T>>(
      env,
      [&](lua_State* L) {
        return lua_call_detail::CallForList<T>(L, object, "CallMethod", object, method, args...);
      },
      [&] { return lua_call_detail::MethodError(object, method); });
}

// The values of a global table: the table is data, read like a table's values (lua_table.h). A
// value that does not convert to T is said in the log ("Script error: <name> key <index>: ...")
// and the list reads as empty.
template <typename T>
std::vector<T> GetGlobalList(LuaEnv& env, const std::string& name) {
  lua_State* L = env.L();
  if (!L) {
    lua_call_detail::PrintNotAList(name);
    return {};
  }
  lua_call_detail::StackGuard guard(L);
  lua_getglobal(L, name.c_str());
  if (lua_type(L, -1) != LUA_TTABLE) {
    lua_call_detail::PrintNotAList(name);
    return {};
  }
  std::vector<T> list;
  lua_pushnil(L);
  while (lua_next(L, -2) != 0) {
    try {
      list.push_back(lua_call_detail::ReadValue<T>(L, -1));
    } catch (const std::exception&) {
      lua_call_detail::ReportWrongEntry(L, name, typeid(T));
      return {};
    }
    lua_pop(L, 1);
  }
  return list;
}

// The integers of the table that the global function returns. Unlike CallLuaFunctionList, a
// value that is not a table is a failure too: it becomes the last error and gives the empty
// list.
template <typename... A>
std::vector<int> LuaCallFunctionIntList(LuaEnv& env, const std::string& name, const A&... args) {
  const auto error = [&] { return FunctionCallError(name, false); };
  return lua_call_detail::Capture<std::vector<int>>(
      env,
      [&](lua_State* L) {
        lua_call_detail::StackGuard guard(L);
        lua_call_detail::CallKeepingResult(L, name.c_str(), args...);
        if (lua_type(L, -1) != LUA_TTABLE)
          return lua_call_detail::Fail<std::vector<int>>(env, error());
        return lua_call_detail::ReadList<int>(L, -1, name);
      },
      error);
}
