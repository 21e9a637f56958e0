// Guards around what luabind registers for every bound class, so that no script can reach a
// null object inside the binding library:
// - a class's __init, reachable as Point.__init, builds the object into its first argument and
//   trusts it to be a fresh object of the class; called with anything else it wrote through a
//   null pointer;
// - the operators of every object share one dispatcher, which assumes an object on the left
//   when the object on the right does not bind the operator (1 / SkillEffect()).
// Both now raise a Lua error instead.
#include <luabind/detail/class_registry.hpp>
#include <luabind/detail/class_rep.hpp>
#include <luabind/detail/object_rep.hpp>
#include <luabind/detail/operator_id.hpp>
#include <luabind/lua_include.hpp>

#include "lua_api/basic_bindings.h"

namespace {

using luabind::detail::class_registry;
using luabind::detail::class_rep;
using luabind::detail::get_instance;
using luabind::detail::object_rep;

bool DerivesFrom(const class_rep* cls, const class_rep* target) {
  if (cls == target) return true;
  for (const class_rep* base : cls->bases())
    if (DerivesFrom(base, target)) return true;
  return false;
}

// Upvalues: the class (light userdata), luabind's __init.
int GuardedInit(lua_State* L) {
  const auto* cls = static_cast<const class_rep*>(lua_touserdata(L, lua_upvalueindex(1)));
  const object_rep* self = get_instance(L, 1);
  if (!self || !DerivesFrom(self->crep(), cls))
    return luaL_error(L, "attempt to initialise a %s value as %s", luaL_typename(L, 1),
                      cls->name());
  lua_pushvalue(L, lua_upvalueindex(2));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 0);
  return 0;
}

// Upvalues: the operator's name, luabind's dispatcher.
int GuardedOperator(lua_State* L) {
  if (!get_instance(L, 1)) {
    // luabind takes a non-object on the left only when the object on the right binds the
    // operator.
    bool bound = false;
    if (get_instance(L, 2)) {
      lua_pushvalue(L, lua_upvalueindex(1));
      lua_gettable(L, 2);
      bound = !lua_isnil(L, -1);
      lua_pop(L, 1);
    }
    if (!bound)
      return luaL_error(L, "attempt to apply %s to a %s value and a %s value",
                        lua_tostring(L, lua_upvalueindex(1)), luaL_typename(L, 1),
                        luaL_typename(L, 2));
  }
  lua_pushvalue(L, lua_upvalueindex(2));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

// Replaces the function under `key` in the table at `table` by `guard`, closed over the value
// on top of the stack (popped) and that function; once only.
void Wrap(lua_State* L, int table, const char* key, lua_CFunction guard) {
  lua_pushstring(L, key);
  lua_rawget(L, table);
  if (!lua_isfunction(L, -1) || lua_tocfunction(L, -1) == guard) {
    lua_pop(L, 2);
    return;
  }
  lua_pushcclosure(L, guard, 2);
  lua_pushstring(L, key);
  lua_insert(L, -2);
  lua_rawset(L, table);
}

void GuardInstanceMetatable(lua_State* L, int ref) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
  const int table = lua_gettop(L);
  if (lua_istable(L, table)) {
    for (int op = 0; op < luabind::detail::number_of_operators; ++op) {
      const char* name = luabind::detail::get_operator_name(op);
      lua_pushstring(L, name);
      Wrap(L, table, name, GuardedOperator);
    }
  }
  lua_pop(L, 1);
}

}  // namespace

void GuardBoundClasses(lua_State* L) {
  class_registry* registry = class_registry::get_registry(L);
  if (!registry) return;
  for (const auto& [type, cls] : registry->get_classes()) {
    (void)type;
    // The constructors sit in the table of members (obj.__init) and in the table of static
    // members (Class.__init).
    cls->get_table(L);
    lua_pushlightuserdata(L, cls);
    Wrap(L, lua_gettop(L) - 1, "__init", GuardedInit);
    cls->get_default_table(L);
    lua_pushlightuserdata(L, cls);
    Wrap(L, lua_gettop(L) - 1, "__init", GuardedInit);
    lua_pop(L, 2);
  }
  GuardInstanceMetatable(L, registry->cpp_instance());
  if (registry->lua_instance() != registry->cpp_instance())
    GuardInstanceMetatable(L, registry->lua_instance());
}
