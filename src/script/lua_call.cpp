#include "script/lua_call.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <exception>
#include <luabind/object.hpp>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "script/lua_conversion.h"

namespace lua_call_detail {

namespace {

// The registry table that maps a type's name to its conversion.
const char kConversions[] = "lua_call conversions";
// Frames of a failed call's traceback; deeper ones are left out.
constexpr int kTracebackLevels = 8;

// A failed call: Lua's message and the traceback.
class CallError : public luabind::error {
 public:
  CallError(lua_State* L, std::string message) : luabind::error(L), message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// A result that does not convert, with what the script gave instead.
class ConversionError : public luabind::cast_failed {
 public:
  ConversionError(const luabind::cast_failed& failure, std::string got, std::string expected)
      : luabind::cast_failed(failure),
        got_(std::move(got)),
        expected_(std::move(expected)),
        message_("cannot convert a " + got_ + " to " + expected_) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Got() const { return got_; }
  const std::string& Expected() const { return expected_; }

 private:
  std::string got_;
  std::string expected_;
  std::string message_;
};

const LuaConversion& FindConversion(lua_State* L, const std::type_info& type) {
  const LuaConversion* found = nullptr;
  lua_getfield(L, LUA_REGISTRYINDEX, kConversions);
  if (lua_istable(L, -1)) {
    lua_getfield(L, -1, type.name());
    found = static_cast<const LuaConversion*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  if (!found) throw std::runtime_error("no Lua conversion registered for " + TypeName(type));
  return *found;
}

// Reads with luabind's conversion of T; a failure names what the script gave.
template <typename T>
void ReadWithLuabind(lua_State* L, int index, T& out) {
  try {
    out = luabind::object_cast<T>(luabind::object(luabind::from_stack(L, index)));
  } catch (const luabind::cast_failed& failure) {
    throw ConversionError(failure, luaL_typename(L, index), TypeName(typeid(T)));
  }
}

// The cause of the exception being handled; empty outside a handler.
std::string CurrentCause() {
  const std::exception_ptr current = std::current_exception();
  if (!current) return "";
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an unknown exception";
  }
}

// What the conversion failure being handled got and expected; empty when another failure is.
std::optional<std::pair<std::string, std::string>> CurrentConversionError() {
  const std::exception_ptr current = std::current_exception();
  if (!current) return std::nullopt;
  try {
    std::rethrow_exception(current);
  } catch (const ConversionError& e) {
    return std::make_pair(e.Got(), e.Expected());
  } catch (...) {
    return std::nullopt;
  }
}

// The first line of a failed call's cause when it names a script's file and line, as Lua's
// messages do ("<file>:<line>: <message>"); "" otherwise.
std::string ScriptPlaceIn(const std::string& cause) {
  const std::string first = cause.substr(0, cause.find('\n'));
  size_t colon = first.find(':');
  while (colon != std::string::npos) {
    size_t digits = colon + 1;
    while (digits < first.size() && std::isdigit(static_cast<unsigned char>(first[digits])))
      ++digits;
    if (digits > colon + 1 && digits < first.size() && first[digits] == ':') return first;
    colon = first.find(':', colon + 1);
  }
  return "";
}

struct TypeLookup {
  const char* object;
  const char* key;
  const char* type;
  bool same;
};

// Runs under lua_cpcall: whether the global object's value under the key has the type.
int LookupValueType(lua_State* L) {
  auto* lookup = static_cast<TypeLookup*>(lua_touserdata(L, 1));
  lua_getglobal(L, lookup->object);
  if (!lua_istable(L, -1)) return 0;
  lua_getfield(L, -1, lookup->key);
  lookup->same = std::string(luaL_typename(L, -1)) == lookup->type;
  return 0;
}

bool ValueTypeIs(lua_State* L, const std::string& object, const std::string& key,
                 const std::string& type) {
  if (!L) return false;
  TypeLookup lookup{object.c_str(), key.c_str(), type.c_str(), false};
  if (lua_cpcall(L, LookupValueType, &lookup) != 0) {
    lua_pop(L, 1);
    return false;
  }
  return lookup.same;
}

}  // namespace

// The message handler of the calls: Lua's message, then "stack traceback:" and one line per
// frame, as far as kTracebackLevels. Uses only the Lua API, so a Lua error inside leaves
// nothing behind.
int AddTraceback(lua_State* L) {
  if (!lua_isstring(L, 1)) {
    lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    lua_replace(L, 1);
  }
  lua_settop(L, 1);
  lua_pushliteral(L, "\nstack traceback:");
  lua_Debug frame;
  int level = 1;
  for (; level <= kTracebackLevels && lua_getstack(L, level, &frame); ++level) {
    lua_getinfo(L, "Snl", &frame);
    lua_pushfstring(L, "\n\t%s:", frame.short_src);
    if (frame.currentline > 0) lua_pushfstring(L, "%d:", frame.currentline);
    if (*frame.namewhat != '\0')
      lua_pushfstring(L, " in function '%s'", frame.name);
    else if (*frame.what == 'm')
      lua_pushliteral(L, " in main chunk");
    else if (*frame.what == 'L')
      lua_pushfstring(L, " in function <%s:%d>", frame.short_src, frame.linedefined);
    else
      lua_pushliteral(L, " ?");
    lua_concat(L, lua_gettop(L));
  }
  if (lua_getstack(L, level, &frame)) lua_pushliteral(L, "\n\t...");
  lua_concat(L, lua_gettop(L));
  return 1;
}

std::string TypeName(const std::type_info& type) {
  if (type == typeid(int) || type == typeid(unsigned) || type == typeid(float) ||
      type == typeid(double))
    return "number";
  if (type == typeid(bool)) return "boolean";
  if (type == typeid(std::string)) return "string";
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : type.name();
}

void ReportWrongEntry(lua_State* L, const std::string& list, const std::type_info& expected) {
  std::string key = "?";
  if (lua_type(L, -2) == LUA_TNUMBER || lua_type(L, -2) == LUA_TSTRING) {
    lua_pushvalue(L, -2);  // lua_tostring would turn the key itself into a string
    key = lua_tostring(L, -1);
    lua_pop(L, 1);
  }
  ReportWrongRead(L, list, key, TypeName(expected), luaL_typename(L, -1), false);
}

void Push(lua_State* L, LuaNil) { lua_pushnil(L); }
void Push(lua_State* L, bool value) { lua_pushboolean(L, value); }
void Push(lua_State* L, double value) { lua_pushnumber(L, value); }
void Push(lua_State* L, const std::string& value) {
  lua_pushlstring(L, value.data(), value.size());
}
void Push(lua_State* L, const char* value) { lua_pushstring(L, value); }

void PushConverted(lua_State* L, const void* value, const std::type_info& type) {
  FindConversion(L, type).Push(L, value);
}

void Read(lua_State* L, int index, bool& out) { ReadWithLuabind(L, index, out); }
void Read(lua_State* L, int index, int& out) { ReadWithLuabind(L, index, out); }
void Read(lua_State* L, int index, unsigned& out) { ReadWithLuabind(L, index, out); }
void Read(lua_State* L, int index, float& out) { ReadWithLuabind(L, index, out); }
void Read(lua_State* L, int index, double& out) { ReadWithLuabind(L, index, out); }
void Read(lua_State* L, int index, std::string& out) { ReadWithLuabind(L, index, out); }

void ReadConverted(lua_State* L, int index, void* out, const std::type_info& type) {
  const LuaConversion& conversion = FindConversion(L, type);
  try {
    conversion.Read(L, index, out);
  } catch (const luabind::cast_failed& failure) {
    throw ConversionError(failure, luaL_typename(L, index), TypeName(type));
  }
}

void CallPushed(lua_State* L, int argumentCount, int resultCount) {
  const int function = lua_gettop(L) - argumentCount;
  lua_pushcfunction(L, AddTraceback);
  lua_insert(L, function);
  const int status = lua_pcall(L, argumentCount, resultCount, function);
  lua_remove(L, function);
  if (status != 0) {
    const char* text = lua_tostring(L, -1);
    std::string message = text ? text : "(error object is not a string)";
    lua_pop(L, 1);
    throw CallError(L, std::move(message));
  }
}

void ReportFailure(LuaEnv& env, const FailedCall& call) {
  std::string cause = CurrentCause();
  std::string place = ScriptPlaceIn(cause);
  if (place.empty() && call.method.rfind("Get", 0) == 0 && call.method.size() > 3) {
    // A getter that answers the object's own value: name that value, as a table read does.
    if (const auto wrong = CurrentConversionError()) {
      const std::string key = call.method.substr(3);
      if (ValueTypeIs(env.L(), call.object, key, wrong->first)) {
        place = WrongTypeError(call.object, key, wrong->second, wrong->first);
        cause = place;
      }
    }
  }
  env.SetError(call.text, place);
  ReportScriptError(call.text, cause);
}

void PrintNotAList(const std::string& name) { ReportScriptError(NotAListError(name)); }

void AddConversion(lua_State* L, const std::type_info& type, const LuaConversion& conversion) {
  lua_getfield(L, LUA_REGISTRYINDEX, kConversions);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, kConversions);
  }
  lua_pushlightuserdata(L, const_cast<LuaConversion*>(&conversion));
  lua_setfield(L, -2, type.name());
  lua_pop(L, 1);
}

}  // namespace lua_call_detail
