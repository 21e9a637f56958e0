#pragma once
// The body of LuaTable::Get, for the files that read types of their own (colours, effects,
// enumerations): include it there and instantiate Get for the type. It pulls in luabind's
// object header, which is slow to compile.

#include "script/lua_object.h"

template <typename T>
T LuaTable::Get(const std::string& key, T def) const {
  if (!IsSet()) return def;
  luabind::object value = Index(key);
  if (luabind::type(value) == LUA_TNIL) return def;
  return luabind::object_cast<T>(value);
}
