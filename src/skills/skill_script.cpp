#include "skills/skill_script.h"

#include "script/lua_call.h"
#include "script/lua_lookups.h"
#include "script/script_records.h"

namespace skill_script {
namespace {

PointList ToPointList(const std::vector<Point>& points) {
  PointList list;
  for (const Point& p : points) list.push_back(p);
  return list;
}

// A returned PointList, or a plain table of points.
std::vector<Point> FromObject(const luabind::object& value) {
  std::vector<Point> points;
  if (luabind::type(value) == LUA_TTABLE) {
    for (luabind::iterator it(value), end; it != end; ++it)
      points.push_back(luabind::object_cast<Point>(*it));
    return points;
  }
  const PointList list = luabind::object_cast<PointList>(value);
  points.assign(list.begin(), list.end());
  return points;
}

template <typename... A>
std::vector<Point> CallPoints(const std::string& object, const std::string& method,
                              const A&... args) {
  if (lua_State* L = gActiveLua.L()) {
    try {
      return FromObject(lua_call_detail::CallForObject(L, "CallMethod", object, method, args...));
    } catch (...) {
    }
  }
  return lua_call_detail::Fail<std::vector<Point>>(
      gActiveLua, "Something went wrong in " + object + "::" + method);
}

}  // namespace

std::vector<Point> Points(const std::string& object, const std::string& method, Point a) {
  return CallPoints(object, method, a);
}

std::vector<Point> Points(const std::string& object, const std::string& method, Point a, Point b) {
  return CallPoints(object, method, a, b);
}

std::vector<Point> Points(const std::string& object, const std::string& method,
                          const std::vector<Point>& list) {
  return CallPoints(object, method, ToPointList(list));
}

SkillEffect Effect(const std::string& object, const std::string& method, Point a, Point b) {
  return CallLuaMethod<SkillEffect>(gActiveLua, object, method, a, b);
}

SkillEffect Effect(const std::string& object, const std::string& method,
                   const std::vector<Point>& list) {
  return CallLuaMethod<SkillEffect>(gActiveLua, object, method, ToPointList(list));
}

SkillEffect OptionalEffect(const std::string& object, const std::string& method, Point a) {
  if (lua_State* L = gActiveLua.L()) {
    try {
      const luabind::object value =
          lua_call_detail::CallForObject(L, "CallMethod", object, method, a);
      if (!value.is_valid() || luabind::type(value) == LUA_TNIL) return SkillEffect();
      return luabind::object_cast<SkillEffect>(value);
    } catch (...) {
    }
  }
  return lua_call_detail::Fail<SkillEffect>(gActiveLua,
                                            "Something went wrong in " + object + "::" + method);
}

Point PointResult(const std::string& object, const std::string& method, Point a, Point b) {
  return CallLuaMethod<Point>(gActiveLua, object, method, a, b);
}

bool Bool(const std::string& object, const std::string& method, Point a, Point b) {
  return CallLuaMethod<bool>(gActiveLua, object, method, a, b);
}

int Int(const std::string& object, const std::string& method, Point a, Point b) {
  return CallLuaMethod<int>(gActiveLua, object, method, a, b);
}

int Int(const std::string& object, const std::string& method, int a) {
  return CallLuaMethod<int>(gActiveLua, object, method, a);
}

std::vector<std::string> Strings(const std::string& object, const std::string& method) {
  return CallLuaMethodStringList(gActiveLua, object.c_str(), method);
}

}  // namespace skill_script
