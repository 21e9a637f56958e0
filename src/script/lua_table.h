#pragma once
// Reads a Lua value, normally a table, with typed look-ups that fall back to a default for
// absent data: save files after they were run, and the data tables that the scripts define.
// A value of the wrong type is not absent data: the look-up throws luabind::cast_failed
// (a std::exception) to the loader, which decides what a damaged file means.
//
// A LuaTable refers to a value inside a Lua state and must not outlive that state. Values that
// cannot be indexed or walked (a number where a table is expected) read as absent.

#include <memory>
#include <string>
#include <vector>

#include "core/point.h"

class LuaEnv;

struct Effect;

class LuaTable {
 public:
  // No value: every look-up gives its default.
  LuaTable();
  // The global of that name in the game's environment; nil when unset. To read a file run in
  // another environment, construct from that environment's GetGlobal instead.
  explicit LuaTable(const std::string& globalName);
  // The global of that name in the given environment; nil when unset.
  LuaTable(const LuaEnv& env, const std::string& globalName);

  // The value as luabind holds it; defined in lua_object.h, for the files that read values with
  // luabind (LuaTableOf, LuaObjectOf).
  struct Value;
  explicit LuaTable(std::shared_ptr<const Value> value);
  const Value& GetValue() const { return *table_; }

  const std::string& GetName() const { return name_; }

  LuaTable GetTable(const std::string& key) const;
  // The string keys of the table, or of its value under `subKey` when that is not empty, in
  // traversal order; other keys are skipped.
  std::vector<std::string> GetKeys(const std::string& subKey = "") const;
  // The table and its value under the key are both neither nil nor false.
  bool Exists(const std::string& key) const;
  // The value is a table (not only a value that can be indexed).
  bool IsTable() const;

  // The value under the key converted to T, or the default when the value is nil. Defined for
  // the named types below; code that reads other bound types includes lua_table_get.h.
  template <typename T>
  T Get(const std::string& key, T def) const;

  int GetInt(const std::string& key, int def) const { return Get<int>(key, def); }
  bool GetBool(const std::string& key, bool def) const { return Get<bool>(key, def); }
  float GetFloat(const std::string& key, float def) const { return Get<float>(key, def); }
  std::string GetString(const std::string& key, const std::string& def) const {
    return Get<std::string>(key, def);
  }
  // Points into the Lua string, which lives as long as the table holds it.
  const char* GetString(const std::string& key, const char* def) const {
    return Get<const char*>(key, def);
  }
  Point GetPoint(const std::string& key, Point def) const { return Get<Point>(key, def); }

  // The values of the list under the key, in traversal order; empty when there is none.
  std::vector<int> GetIntList(const std::string& key) const;
  std::vector<float> GetFloatList(const std::string& key) const;
  // The strings of the list under the key, in traversal order; entries of other types are
  // skipped.
  std::vector<std::string> GetStringList(const std::string& key) const;
  // The reward record under the key (built by the save text's CreateEffect), or the default
  // when the value is missing or no record. Defined with the record (units/effect.cpp).
  Effect GetEffect(const std::string& key, const Effect& def) const;
  // The reward records of the list under the key, in traversal order; empty when absent. An
  // entry that is no record is skipped and logged.
  std::vector<Effect> GetEffectList(const std::string& key) const;

 private:
  // The value under the key, read in protected mode: nil when it cannot be read.
  Value Index(const std::string& key) const;
  bool IsSet() const;

  std::string name_;
  std::shared_ptr<const Value> table_;
};

extern template int LuaTable::Get<int>(const std::string&, int) const;
extern template bool LuaTable::Get<bool>(const std::string&, bool) const;
extern template float LuaTable::Get<float>(const std::string&, float) const;
extern template std::string LuaTable::Get<std::string>(const std::string&, std::string) const;
extern template const char* LuaTable::Get<const char*>(const std::string&, const char*) const;
extern template Point LuaTable::Get<Point>(const std::string&, Point) const;
