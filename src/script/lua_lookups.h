#pragma once
// Look-ups in the game's scripts that many screens make: image positions and layout values,
// properties of named script objects, string entries of global tables and string lists of
// methods. Each captures its failures like the typed calls (lua_call.h) and returns a default.

#include <string>
#include <utility>
#include <vector>

#include "core/colors.h"
#include "core/point.h"
#include "script/lua_call.h"
#include "script/script_records.h"

// The screen position that the scripts give an image or screen element ("GetImageLoc").
Point GetImageLoc(const std::string& name);
// A layout number of the scripts ("GetValue"); 0 on failure.
float GetValue(const std::string& name);
// A named colour of the scripts ("GetColor"); white when the call fails.
GL_Color GetColor(const std::string& name);

// The value under `key` of the global table `table`; it must be a string. On failure the last
// error names the entry and the result is empty.
std::string GetLuaTableEntry(LuaEnv& env, const std::string& table, const std::string& key);

// The strings that the object's method returns. On any failure the last error becomes
// "Could not retrieve object:method" and the list is empty.
std::vector<std::string> CallLuaMethodStringList(LuaEnv& env, const char* object,
                                                 const std::string& method);

// The points that the object's method returns, as a PointList or a plain table of points. A
// failure is reported like CallLuaMethod's and gives the empty list.
template <typename... A>
std::vector<Point> CallLuaMethodPoints(LuaEnv& env, const std::string& object,
                                       const std::string& method, const A&... args) {
  return lua_call_detail::Capture<std::vector<Point>>(
      env,
      [&](lua_State* L) {
        lua_call_detail::StackGuard guard(L);
        lua_call_detail::CallKeepingResult(L, "CallMethod", object, method, args...);
        if (lua_type(L, -1) == LUA_TTABLE) return lua_call_detail::ReadList<Point>(L, -1, object);
        const PointList list = lua_call_detail::ReadValue<PointList>(L, -1);
        return std::vector<Point>(list.begin(), list.end());
      },
      [&] { return lua_call_detail::MethodError(object, method); });
}

// A named script object, read through its methods "Get" + property. An empty name refers to
// no object: every getter then returns its default without calling the scripts.
class LuaObjectHandle {
 public:
  LuaObjectHandle() = default;
  explicit LuaObjectHandle(std::string name) : name_(std::move(name)) {}

  const std::string& GetName() const { return name_; }
  std::string GetString(const std::string& key) const;
  float GetFloat(const std::string& key) const;
  int GetInt(const std::string& key) const;
  // False without a call when the object has no such method.
  bool GetBool(const std::string& key) const;

 private:
  std::string name_;
};
