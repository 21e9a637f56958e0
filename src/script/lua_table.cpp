#include "script/lua_table.h"

#include "script/lua_env.h"
#include "script/lua_object.h"
#include "script/lua_table_get.h"

template int LuaTable::Get<int>(const std::string&, int) const;
template bool LuaTable::Get<bool>(const std::string&, bool) const;
template float LuaTable::Get<float>(const std::string&, float) const;
template std::string LuaTable::Get<std::string>(const std::string&, std::string) const;
template const char* LuaTable::Get<const char*>(const std::string&, const char*) const;
template Point LuaTable::Get<Point>(const std::string&, Point) const;

namespace {

// Runs under lua_pcall with the value and the key: an __index metamethod may raise an error,
// and so does indexing a value that is not a table.
int IndexValue(lua_State* L) {
  lua_gettable(L, 1);
  return 1;
}

bool IsTableValue(const luabind::object& value) {
  return value.is_valid() && luabind::type(value) == LUA_TTABLE;
}

// Neither nil nor false.
bool IsTruthy(const luabind::object& value) {
  if (!value.is_valid()) return false;
  int type = luabind::type(value);
  return type != LUA_TNIL && type != LUA_TNONE &&
         (type != LUA_TBOOLEAN || luabind::object_cast<bool>(value));
}

}  // namespace

LuaTable::LuaTable() : table_(std::make_shared<const Value>()) {}

LuaTable::LuaTable(const std::string& globalName)
    : name_(globalName),
      table_(std::make_shared<const Value>(GetLuaGlobal(gActiveLua, globalName))) {}

LuaTable::LuaTable(const LuaEnv& env, const std::string& globalName)
    : name_(globalName), table_(std::make_shared<const Value>(GetLuaGlobal(env, globalName))) {}

LuaTable::LuaTable(std::shared_ptr<const Value> value) : table_(std::move(value)) {}

bool LuaTable::IsSet() const { return IsTruthy(*table_); }

LuaTable::Value LuaTable::Index(const std::string& key) const {
  lua_State* L = table_->interpreter();
  int top = lua_gettop(L);
  lua_pushcfunction(L, IndexValue);
  table_->push(L);
  lua_pushlstring(L, key.data(), key.size());
  if (lua_pcall(L, 2, 1, 0) != 0) {
    lua_pop(L, 1);
    lua_pushnil(L);
  }
  Value value(luabind::object(luabind::from_stack(L, -1)));
  lua_settop(L, top);
  return value;
}

LuaTable LuaTable::GetTable(const std::string& key) const {
  if (!table_->is_valid()) return LuaTable();
  return LuaTableOf(Index(key));
}

std::vector<std::string> LuaTable::GetKeys(const std::string& subKey) const {
  std::vector<std::string> keys;
  if (!IsSet()) return keys;
  luabind::object table = subKey.empty() ? *table_ : Index(subKey);
  if (!IsTableValue(table)) return keys;
  for (luabind::iterator it(table), end; it != end; ++it) {
    luabind::object key = it.key();
    if (luabind::type(key) == LUA_TSTRING) keys.push_back(luabind::object_cast<std::string>(key));
  }
  return keys;
}

bool LuaTable::Exists(const std::string& key) const { return IsSet() && IsTruthy(Index(key)); }

namespace {

template <typename T>
std::vector<T> ReadList(const luabind::object& value) {
  std::vector<T> list;
  if (!IsTableValue(value)) return list;
  for (luabind::iterator it(value), end; it != end; ++it)
    list.push_back(luabind::object_cast<T>(*it));
  return list;
}

}  // namespace

std::vector<int> LuaTable::GetIntList(const std::string& key) const {
  if (!IsSet()) return {};
  return ReadList<int>(Index(key));
}

std::vector<float> LuaTable::GetFloatList(const std::string& key) const {
  if (!IsSet()) return {};
  return ReadList<float>(Index(key));
}

std::vector<std::string> LuaTable::GetStringList(const std::string& key) const {
  std::vector<std::string> list;
  if (!IsSet()) return list;
  const luabind::object value = Index(key);
  if (!IsTableValue(value)) return list;
  for (luabind::iterator it(value), end; it != end; ++it)
    if (luabind::type(*it) == LUA_TSTRING) list.push_back(luabind::object_cast<std::string>(*it));
  return list;
}

bool LuaTable::IsTable() const { return IsTableValue(*table_); }
