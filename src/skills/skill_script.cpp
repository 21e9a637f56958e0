/*
 * Each call here names a script object and a method, forwards its arguments to the script
 * environment gActiveLua, and turns the answer into the C++ type its caller needs. The functions
 * differ only in the argument shapes they accept and in the reader they pick for the result.
 * Nothing is kept between calls, so the outcome depends on the arguments and on whichever
 * environment gActiveLua refers to at that moment.
 */
#include "skills/skill_script.h"

#include "script/lua_call.h"
#include "script/lua_lookups.h"
#include "script/script_records.h"

namespace skill_script {
namespace {

// Copies the points in order, duplicates included; an empty vector gives an empty PointList, which
// is still passed as an argument.
PointList ToPointList(const std::vector<Point>& points) {
  PointList list;
  for (const Point& p : points) list.push_back(p);
  return list;
}

// Calls the method and reads what it returns: a PointList, or a plain table of points.
template <typename... A>
std::vector<Point> CallPoints(const std::string& object, const std::string& method,
                              const A&... args) {
  return CallLuaMethodPoints(gActiveLua, object, method, args...);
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

// Goes through the OrNil reader because returning nothing is a normal answer here, unlike in the
// Effect overloads.
SkillEffect OptionalEffect(const std::string& object, const std::string& method, Point a) {
  return CallLuaMethodOrNil<SkillEffect>(gActiveLua, object, method, a);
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

// The overload is chosen by argument type: one int lands here, two Points land in the version
// above.
int Int(const std::string& object, const std::string& method, int a) {
  return CallLuaMethod<int>(gActiveLua, object, method, a);
}

std::vector<std::string> Strings(const std::string& object, const std::string& method) {
  return CallLuaMethodStringList(gActiveLua, object.c_str(), method);
}

}  // namespace skill_script
