#pragma once
// Reads a Lua value, normally a table, with typed look-ups that fall back to a default for
// absent data: save files after they were run, and the data tables that the scripts define.
// No look-up throws. A value of the wrong type reads as the default too, and the log gets one
// line for it: "Script error: <table> key <key>: expected <type>, got <type>", with the
// script's file and line when a script is running (see script_read_errors.h). A list with an
// entry of the wrong type reads as empty.
//
// A LuaTable refers to a value inside a Lua state and must not outlive that state. Values that
// cannot be indexed or walked (a number where a table is expected) read as absent.
//
// The look-ups are plain functions: reading values needs none of luabind's headers. Bound
// classes (colours, rewards, regions) are read through the conversion that the bindings
// register in the state (script/lua_conversion.h).

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/point.h"
#include "script/script_read_errors.h"

class LuaEnv;

class LuaTable {
 public:
  // No value: every look-up gives its default.
  LuaTable();
  // The global of that name in the game's environment; nil when unset. To read a file run in
  // another environment, construct from that environment's GetGlobal instead.
  explicit LuaTable(const std::string& globalName);
  // The global of that name in the given environment; nil when unset.
  LuaTable(const LuaEnv& env, const std::string& globalName);
  // A block of a save file, by its global name in the game's environment: a value of the wrong
  // type under it, or under any table read from it, makes the save damaged (ReadSaveData,
  // script/save_read.h) besides reading as the default.
  static LuaTable SaveBlock(const std::string& globalName);

  // The value as luabind holds it; defined in lua_object.h, for the files that read values with
  // luabind (LuaTableOf, LuaObjectOf).
  struct Value;
  explicit LuaTable(std::shared_ptr<const Value> value);
  const Value& GetValue() const { return *table_; }

  // The global name it was built from; a table read with GetTable adds ".key" to its parent's.
  // Empty for a value.
  const std::string& GetName() const { return name_; }

  LuaTable GetTable(const std::string& key) const;
  // The string keys of the table, or of its value under `subKey` when that is not empty, in
  // traversal order; other keys are skipped.
  std::vector<std::string> GetKeys(const std::string& subKey = "") const;
  // The table and its value under the key are both neither nil nor false.
  bool Exists(const std::string& key) const;
  // The value is a table (not only a value that can be indexed).
  bool IsTable() const;

  // The value under the key as a T; the default when the value is nil or of another type.
  // T is a number, a boolean, a text, an enumeration (read from a number) or a bound class.
  template <typename T>
  T Get(const std::string& key, T def) const {
    std::optional<T> value = Read<T>(key);
    return value ? std::move(*value) : std::move(def);
  }
  // The same, empty where Get gives the default.
  template <typename T>
  std::optional<T> Read(const std::string& key) const;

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

  // ---- Looking at a value without reading it, for the checks of outside data and the readers
  // that walk a table. Nothing here says anything in the log.

  // What the value is; kNil for no value.
  enum class Kind { kNil, kBoolean, kNumber, kString, kTable, kFunction, kUserdata, kOther };
  Kind GetKind() const;
  // The Lua name of the value's type ("nil", "number", "table", ...), as the log gives it.
  std::string GetKindName() const;
  // The value itself as a T when it is one (a number for an int, double or enumeration, a text,
  // a boolean, a Point or a bound class); empty otherwise.
  template <typename T>
  std::optional<T> As() const;
  // A text, or a number as Lua turns it into text; empty for any other value.
  std::optional<std::string> AsText() const;
  // The value under the key without metamethods; no value when this is no table. It is named
  // and marked as GetTable's result is.
  LuaTable GetRaw(const std::string& key) const;
  // Calls `visit` with the key and the value of each entry of the table, in traversal order,
  // until it answers false. Each value is named "<name>.<key>" and marked as GetTable's result
  // is. Nothing is visited when this is no table.
  void ForEachEntry(
      const std::function<bool(const LuaTable& key, const LuaTable& value)>& visit) const;
  // The entries of the table, counted as far as `limit` (a longer table gives `limit`).
  int CountEntries(int limit) const;
  // Says in the log, as a wrong-typed read does (script_read_errors.h), that the entry `key` of
  // this table holds `value` where an `expected` belongs. A save block's entry makes the save
  // damaged.
  void ReportWrongEntry(const std::string& key, const std::string& expected,
                        const LuaTable& value) const;

  // ---- Changing a table.

  // Sets the table's `key` to `value` (no metamethods); `value` belongs to the same Lua state.
  // Nothing happens when this is no table.
  void Set(const std::string& key, const LuaTable& value) const;
  // A new empty table, set as the global `name` of the environment; no value without a state.
  static LuaTable NewGlobalTable(const LuaEnv& env, const std::string& name);
  // Walks the table and the tables below it as far as `depth` levels (each table once), and
  // removes every entry whose key or value is a text longer than `longestText`; `dropped` counts
  // them. False, with the walk stopped, once more than `mostEntries` entries were walked.
  bool DropLongTexts(int mostEntries, int depth, std::size_t longestText, int& dropped) const;

  // The values of the list under the key, in traversal order; empty when there is none.
  std::vector<int> GetIntList(const std::string& key) const;
  std::vector<float> GetFloatList(const std::string& key) const;
  // The strings of the list under the key, in order; entries of another type are left out.
  std::vector<std::string> GetStringList(const std::string& key) const;

 private:
  // The value under the key, read in protected mode: nil when it cannot be read.
  Value Index(const std::string& key) const;
  bool IsSet() const;
  // Each sets `out` to the value under the key when it is of out's type, and leaves it empty
  // when the value is absent or (said in the log) of another type.
  void ReadInto(const std::string& key, std::optional<int>& out) const;
  void ReadInto(const std::string& key, std::optional<bool>& out) const;
  void ReadInto(const std::string& key, std::optional<float>& out) const;
  void ReadInto(const std::string& key, std::optional<double>& out) const;
  void ReadInto(const std::string& key, std::optional<std::string>& out) const;
  void ReadInto(const std::string& key, std::optional<const char*>& out) const;
  void ReadInto(const std::string& key, std::optional<Point>& out) const;
  // The same for a bound class: `out` is a std::optional of the type.
  void ReadBound(const std::string& key, void* out, const std::type_info& type) const;
  // The value under the key into `out` when it is of the Lua type `luaType`; false when it is
  // absent or (said in the log) of another type.
  bool Find(const std::string& key, int luaType, Value& out) const;
  // The value itself into `out` when it is of out's type; nothing said in the log.
  void ValueInto(std::optional<int>& out) const;
  void ValueInto(std::optional<bool>& out) const;
  void ValueInto(std::optional<float>& out) const;
  void ValueInto(std::optional<double>& out) const;
  void ValueInto(std::optional<std::string>& out) const;
  void ValueInto(std::optional<Point>& out) const;
  // The same for a bound class.
  void BoundValueInto(void* out, const std::type_info& type) const;
  // Says in the log that the value under the key is not the `expected` type.
  void ReportWrong(const std::string& key, const std::string& expected, const Value& value) const;

  std::string name_;
  std::shared_ptr<const Value> table_;
  bool saveData_ = false;
};

template <typename T>
std::optional<T> LuaTable::Read(const std::string& key) const {
  if constexpr (std::is_enum_v<T>) {
    const std::optional<int> value = Read<int>(key);
    return value ? std::optional<T>(static_cast<T>(*value)) : std::nullopt;
  } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, bool> ||
                       std::is_same_v<T, float> || std::is_same_v<T, double> ||
                       std::is_same_v<T, std::string> || std::is_same_v<T, const char*> ||
                       std::is_same_v<T, Point>) {
    std::optional<T> value;
    ReadInto(key, value);
    return value;
  } else {
    std::optional<T> value;
    ReadBound(key, &value, typeid(T));
    return value;
  }
}

template <typename T>
std::optional<T> LuaTable::As() const {
  if constexpr (std::is_enum_v<T>) {
    const std::optional<int> value = As<int>();
    return value ? std::optional<T>(static_cast<T>(*value)) : std::nullopt;
  } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, bool> ||
                       std::is_same_v<T, float> || std::is_same_v<T, double> ||
                       std::is_same_v<T, std::string> || std::is_same_v<T, Point>) {
    std::optional<T> value;
    ValueInto(value);
    return value;
  } else {
    std::optional<T> value;
    BoundValueInto(&value, typeid(T));
    return value;
  }
}
