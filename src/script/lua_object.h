#pragma once
// The Lua values of an environment and of a LuaTable as luabind objects, for the files that
// read or convert values with luabind. It pulls in luabind's object header, which is slow to
// compile: the other files use LuaEnv's and LuaTable's own look-ups.

#include <luabind/object.hpp>
#include <memory>
#include <string>

#include "script/lua_env.h"
#include "script/lua_table.h"

struct LuaTable::Value : luabind::object {
  Value() = default;
  explicit Value(const luabind::object& value) : luabind::object(value) {}
};

// The global of that name; an invalid object without a state.
luabind::object GetLuaGlobal(const LuaEnv& env, const std::string& name);

// A table over the value.
inline LuaTable LuaTableOf(const luabind::object& value) {
  return LuaTable(std::make_shared<const LuaTable::Value>(value));
}

// The table's value.
inline const luabind::object& LuaObjectOf(const LuaTable& table) { return table.GetValue(); }
