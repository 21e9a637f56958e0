/*
 * Builds the script reference from two sides. ListBoundLuaNames registers everything in a fresh
 * environment, walks its global table and records each name that a bare Lua state lacks, with the
 * overloads or value that luabind reports. LuaClassDocs and LuaGlobalDocs gather the handwritten
 * rows of the binding files. The helpers work on the value at the top of the Lua stack and leave
 * the stack height as they found it, which the lua_next loops depend on.
 */
#include "lua_api/lua_reference.h"

#include <algorithm>
#include <luabind/detail/call.hpp>
#include <luabind/detail/class_rep.hpp>
#include <luabind/detail/object_rep.hpp>
#include <luabind/luabind.hpp>
#include <luabind/make_function.hpp>
#include <set>
#include <sstream>

#include "core/colors.h"
#include "core/point.h"
#include "lua_api/binding_docs.h"
#include "lua_api/lua_api.h"
#include "script/lua_env.h"

namespace {

// The names a state has before any of ours: Lua's libraries and the binding library's.
std::set<std::string> BaseGlobals() {
  std::set<std::string> names;
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  luabind::open(L);
  lua_pushnil(L);
  while (lua_next(L, LUA_GLOBALSINDEX) != 0) {
    // The key's type is tested first because lua_tostring changes a number key in place, which
    // would confuse the next lua_next.
    if (lua_type(L, -2) == LUA_TSTRING) names.insert(lua_tostring(L, -2));
    lua_pop(L, 1);
  }
  lua_close(L);
  return names;
}

// The overloads of the luabind function at the top of the stack, as luabind prints them.
std::vector<std::string> Forms(lua_State* L, const std::string& name) {
  std::vector<std::string> forms;
  if (!luabind::detail::is_luabind_function(L, -1)) {
    // A guarded constructor (bind_guard.cpp) keeps the library's function as its second upvalue.
    if (lua_iscfunction(L, -1) && lua_getupvalue(L, -1, 2)) {
      if (luabind::detail::is_luabind_function(L, -1)) forms = Forms(L, name);
      lua_pop(L, 1);
    }
    return forms;
  }
  // The first upvalue holds a pointer to the first overload; the others follow through next, so
  // CreatePawn yields two forms.
  lua_getupvalue(L, -1, 1);
  auto* fn = *static_cast<luabind::detail::function_object**>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  for (const luabind::detail::function_object* f = fn; f; f = f->next) {
    f->format_signature(L, name.c_str());
    forms.push_back(lua_tostring(L, -1));
    lua_pop(L, 1);
  }
  return forms;
}

// How a script would write the constant at the top of the stack.
std::string ValueText(lua_State* L) {
  switch (lua_type(L, -1)) {
    case LUA_TBOOLEAN:
      return lua_toboolean(L, -1) ? "true" : "false";
    case LUA_TNUMBER:
    case LUA_TSTRING:
      // For a number this converts the stack slot to a string, but not the value in the table, and
      // the key below stays untouched.
      return lua_tostring(L, -1);
    default:
      break;
  }
  // A bound object: its class, with the fields of the two value records.
  luabind::detail::object_rep* instance = luabind::detail::get_instance(L, -1);
  if (!instance) return "object";
  const std::string name = instance->crep()->name();
  luabind::object value(luabind::from_stack(L, -1));
  if (name == "Point") {
    const Point p = luabind::object_cast<Point>(value);
    return "Point(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
  }
  if (name == "GL_Color") {
    const GL_Color c = luabind::object_cast<GL_Color>(value);
    std::ostringstream text;
    text << "GL_Color(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
    return text.str();
  }
  return name;
}

void ListClass(lua_State* L, const std::string& name, std::vector<LuaBoundName>& out) {
  using Kind = LuaBoundName::Kind;
  auto* crep = static_cast<luabind::detail::class_rep*>(lua_touserdata(L, -1));
  out.push_back({Kind::kClass, "", name, {}, {}});
  crep->get_table(L);
  lua_pushnil(L);
  while (lua_next(L, -2) != 0) {
    if (lua_type(L, -2) == LUA_TSTRING && lua_type(L, -1) == LUA_TFUNCTION) {
      const std::string member = lua_tostring(L, -2);
      LuaBoundName entry{Kind::kMethod, name, member, {}, {}};
      // luabind stores a property as a C function marked by property_tag, with the getter as its
      // first upvalue. A field such as Text's pos is thus listed as a property, with the getter's
      // signature as its form.
      if (lua_tocfunction(L, -1) == &luabind::detail::property_tag) {
        entry.kind = Kind::kProperty;
        lua_getupvalue(L, -1, 1);
        entry.forms = Forms(L, member);
        lua_pop(L, 1);
      } else {
        if (member == "__init")
          entry.kind = Kind::kConstructor;
        else if (member.starts_with("__"))
          entry.kind = Kind::kOperator;
        entry.forms = Forms(L, member);
      }
      out.push_back(std::move(entry));
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
}

}  // namespace

std::vector<LuaBoundName> ListBoundLuaNames() {
  using Kind = LuaBoundName::Kind;
  std::vector<LuaBoundName> names;
  const std::set<std::string> base = BaseGlobals();
  LuaEnv env;
  // A true result means that Init failed, and the caller gets an empty list.
  if (env.Init()) return names;
  lua_State* L = env.L();
  RegisterGameTypes(L);
  lua_pushnil(L);
  while (lua_next(L, LUA_GLOBALSINDEX) != 0) {
    if (lua_type(L, -2) == LUA_TSTRING && !base.contains(lua_tostring(L, -2))) {
      const std::string name = lua_tostring(L, -2);
      if (luabind::detail::is_class_rep(L, -1))
        ListClass(L, name, names);
      else if (lua_type(L, -1) == LUA_TFUNCTION)
        names.push_back({Kind::kFunction, "", name, Forms(L, name), {}});
      else
        names.push_back({Kind::kConstant, "", name, {}, ValueText(L)});
    }
    lua_pop(L, 1);
  }
  // lua_next gives no useful order, so sorting makes the list stable. Globals have an empty owner
  // and come first; members follow, grouped by class: "Text" itself precedes BoardPawn's
  // "GetHealth".
  std::sort(names.begin(), names.end(), [](const LuaBoundName& a, const LuaBoundName& b) {
    return std::tie(a.owner, a.name) < std::tie(b.owner, b.name);
  });
  return names;
}

std::vector<LuaClassDoc> LuaClassDocs() {
  std::vector<LuaClassDoc> all;
  for (std::span<const LuaClassDoc> part :
       {GeometryClassDocs(), ColorClassDocs(), TextClassDocs(), RecordClassDocs(), ListClassDocs(),
        EffectClassDocs(), BoardClassDocs(), UnitClassDocs(), CampaignClassDocs()})
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<LuaDoc> LuaGlobalDocs() {
  std::vector<LuaDoc> all;
  for (std::span<const LuaDoc> part :
       {BasicGlobalDocs(), EffectGlobalDocs(), UnitGlobalDocs(), GameFunctionDocs()})
    all.insert(all.end(), part.begin(), part.end());
  // This part is returned as a vector by value, not as a view. The named local keeps it alive and
  // makes begin and end refer to the same vector.
  const std::vector<LuaDoc> constants = GameConstantDocs();
  all.insert(all.end(), constants.begin(), constants.end());
  return all;
}
