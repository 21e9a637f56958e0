/*
 * Reads and changes Lua values through luabind objects behind a shared pointer, so copies of a
 * LuaTable refer to the same value. A table begins at a global or at an entry of another table,
 * and carries a dotted name and a save-data flag for the log line about a value of the wrong type.
 * Index looks a key up in a protected call; Find, the list readers and the ReadInto overloads
 * build on it and leave their output optional alone when nothing fits. GetRaw, Set and
 * DropLongTexts use raw access instead, which skips metamethods.
 */
#include "script/lua_table.h"

#include <exception>
#include <unordered_set>

#include "script/lua_call.h"
#include "script/lua_env.h"
#include "script/lua_object.h"

namespace {

// A key as the log shows it: a number or a text, "?" for another value.
std::string KeyText(const luabind::object& key) {
  lua_State* L = key.interpreter();
  const int type = luabind::type(key);
  if (type != LUA_TNUMBER && type != LUA_TSTRING) return "?";
  // lua_tostring changes a number in place, and a changed key would confuse lua_next during a
  // traversal; working on a copy leaves the iterator's key alone.
  key.push(L);
  const std::string text = lua_tostring(L, -1);  // turns the pushed copy into a text
  lua_pop(L, 1);
  return text;
}

// luabind's functions take the object, not the type derived from it.
const luabind::object& AsObject(const LuaTable::Value& value) { return value; }

// The name of a table read from `parent` under `key`.
std::string ChildName(const std::string& parent, const std::string& key) {
  // Parent "A" and key "b" give "A.b"; without a parent name the key stands alone.
  return parent.empty() ? key : parent + "." + key;
}

// Runs under lua_pcall with the value and the key: an __index metamethod may raise an error,
// and so does indexing a value that is not a table.
int IndexValue(lua_State* L) {
  // The value is at index 1 and the key on top; lua_gettable replaces the key by the result.
  lua_gettable(L, 1);
  return 1;
}

bool IsTableValue(const luabind::object& value) {
  // An invalid object has no interpreter to ask for a type, so the validity test must come first.
  return value.is_valid() && luabind::type(value) == LUA_TTABLE;
}

// Neither nil nor false.
bool IsTruthy(const luabind::object& value) {
  if (!value.is_valid()) return false;
  int type = luabind::type(value);
  // The cast is reached for booleans alone, so 0 and "" are truthy, as in Lua.
  return type != LUA_TNIL && type != LUA_TNONE &&
         (type != LUA_TBOOLEAN || luabind::object_cast<bool>(value));
}

}  // namespace

// Holds an invalid Value rather than a null pointer, because the methods dereference table_
// without a null test.
LuaTable::LuaTable() : table_(std::make_shared<const Value>()) {}

// The global is looked up once, here. If the scripts later assign another table to that name, this
// object still refers to the old one.
LuaTable::LuaTable(const std::string& globalName)
    : name_(globalName),
      table_(std::make_shared<const Value>(GetLuaGlobal(gActiveLua, globalName))) {}

LuaTable::LuaTable(const LuaEnv& env, const std::string& globalName)
    : name_(globalName), table_(std::make_shared<const Value>(GetLuaGlobal(env, globalName))) {}

LuaTable::LuaTable(std::shared_ptr<const Value> value) : table_(std::move(value)) {}

// The flag passes on to tables reached through GetTable, GetRaw and ForEachEntry, and ends up in
// ReportWrongRead.
LuaTable LuaTable::SaveBlock(const std::string& globalName) {
  LuaTable table(globalName);
  table.saveData_ = true;
  return table;
}

// A number or a text counts as set too; code that needs a table tests for one separately.
bool LuaTable::IsSet() const { return IsTruthy(*table_); }

// Needs a valid table_, since the interpreter comes from it; the callers test IsSet or is_valid
// first.
LuaTable::Value LuaTable::Index(const std::string& key) const {
  lua_State* L = table_->interpreter();
  int top = lua_gettop(L);
  lua_pushcfunction(L, IndexValue);
  table_->push(L);
  lua_pushlstring(L, key.data(), key.size());
  // On an error the message is swapped for nil, so a value that cannot be indexed looks the same
  // to the caller as a missing key.
  if (lua_pcall(L, 2, 1, 0) != 0) {
    lua_pop(L, 1);
    lua_pushnil(L);
  }
  // The object takes its own reference to the value, so it outlives the stack reset that follows.
  Value value(luabind::object(luabind::from_stack(L, -1)));
  lua_settop(L, top);
  return value;
}

LuaTable LuaTable::GetTable(const std::string& key) const {
  // A missing parent still yields a named child, so chained calls such as
  // GetTable("a").GetTable("b") need no test in between.
  LuaTable table = table_->is_valid() ? LuaTableOf(Index(key)) : LuaTable();
  table.name_ = ChildName(name_, key);
  table.saveData_ = saveData_;
  return table;
}

std::vector<std::string> LuaTable::GetKeys(const std::string& subKey) const {
  std::vector<std::string> keys;
  if (!IsSet()) return keys;
  // An empty subKey means this table itself, not an entry whose key is "".
  luabind::object table = subKey.empty() ? *table_ : Index(subKey);
  if (!IsTableValue(table)) return keys;
  for (luabind::iterator it(table), end; it != end; ++it) {
    luabind::object key = it.key();
    // Number keys are skipped, so {5, x = 1} gives just "x".
    if (luabind::type(key) == LUA_TSTRING) keys.push_back(luabind::object_cast<std::string>(key));
  }
  return keys;
}

bool LuaTable::Exists(const std::string& key) const { return IsSet() && IsTruthy(Index(key)); }

namespace {

// The numbers of the list; empty, with a line in the log, when an entry is not a number.
template <typename T>
std::vector<T> ReadNumbers(const luabind::object& value, const std::string& table,
                           const std::string& key, bool saveData) {
  std::vector<T> list;
  // Something other than a table gives an empty list without a log line; a wrong entry inside a
  // table does get one.
  if (!IsTableValue(value)) return list;
  for (luabind::iterator it(value), end; it != end; ++it) {
    const luabind::object entry = *it;
    if (luabind::type(entry) != LUA_TNUMBER) {
      lua_State* L = value.interpreter();
      // A text as the third entry of key "list" is reported as "list[3]". The numbers read before
      // it are discarded too, so a caller does not get a shortened list.
      ReportWrongRead(L, table, key + "[" + KeyText(it.key()) + "]", "number",
                      lua_typename(L, luabind::type(entry)), saveData);
      return {};
    }
    // Going through double means that a list of int drops the fraction: 2.7 becomes 2.
    list.push_back(static_cast<T>(luabind::object_cast<double>(entry)));
  }
  return list;
}

}  // namespace

std::vector<int> LuaTable::GetIntList(const std::string& key) const {
  if (!IsSet()) return {};
  return ReadNumbers<int>(Index(key), name_, key, saveData_);
}

std::vector<float> LuaTable::GetFloatList(const std::string& key) const {
  if (!IsSet()) return {};
  return ReadNumbers<float>(Index(key), name_, key, saveData_);
}

std::vector<std::string> LuaTable::GetStringList(const std::string& key) const {
  std::vector<std::string> list;
  if (!IsSet()) return list;
  const luabind::object value = Index(key);
  if (!IsTableValue(value)) return list;
  // Entries that are not strings are left out silently, numbers included: {"a", 5, "b"} gives "a"
  // and "b". ReadNumbers, by contrast, rejects the whole list.
  for (luabind::iterator it(value), end; it != end; ++it)
    if (luabind::type(*it) == LUA_TSTRING) list.push_back(luabind::object_cast<std::string>(*it));
  return list;
}

bool LuaTable::IsTable() const { return IsTableValue(*table_); }

// Gives true just for a value of exactly luaType. A missing key is quiet, while another type is
// reported: the text "5" does not pass as a number, and false counts as a wrong value rather than
// a missing one. `out` may have been overwritten even when the result is false.
bool LuaTable::Find(const std::string& key, int luaType, Value& out) const {
  if (!IsSet()) return false;
  out = Index(key);
  const luabind::object& value = out;
  const int type = luabind::type(value);
  if (type == LUA_TNIL || type == LUA_TNONE) return false;
  if (type == luaType) return true;
  ReportWrong(key, lua_typename(value.interpreter(), luaType), out);
  return false;
}

void LuaTable::ReportWrong(const std::string& key, const std::string& expected,
                           const Value& wrong) const {
  const luabind::object& value = wrong;
  lua_State* L = value.interpreter();
  ReportWrongRead(L, name_, key, expected, lua_typename(L, luabind::type(value)), saveData_);
}

// This and the overloads below assign `out` on success alone, so a value that the caller put there
// beforehand survives a missing or wrong entry.
void LuaTable::ReadInto(const std::string& key, std::optional<int>& out) const {
  Value value;
  if (Find(key, LUA_TNUMBER, value)) out = luabind::object_cast<int>(AsObject(value));
}

void LuaTable::ReadInto(const std::string& key, std::optional<bool>& out) const {
  Value value;
  if (Find(key, LUA_TBOOLEAN, value)) out = luabind::object_cast<bool>(AsObject(value));
}

void LuaTable::ReadInto(const std::string& key, std::optional<float>& out) const {
  Value value;
  if (Find(key, LUA_TNUMBER, value)) out = luabind::object_cast<float>(AsObject(value));
}

void LuaTable::ReadInto(const std::string& key, std::optional<double>& out) const {
  Value value;
  if (Find(key, LUA_TNUMBER, value)) out = luabind::object_cast<double>(AsObject(value));
}

void LuaTable::ReadInto(const std::string& key, std::optional<std::string>& out) const {
  Value value;
  if (Find(key, LUA_TSTRING, value)) out = luabind::object_cast<std::string>(AsObject(value));
}

void LuaTable::ReadInto(const std::string& key, std::optional<const char*>& out) const {
  // The text stays alive while the table holds it.
  Value value;
  if (!Find(key, LUA_TSTRING, value)) return;
  lua_State* L = value.interpreter();
  // Find has made sure of a string, so lua_tostring converts nothing and points into Lua's own
  // string; popping the stack slot does not free it while the table still refers to it. The
  // pointer must not be used after the entry is replaced or the state closed.
  value.push(L);
  out = lua_tostring(L, -1);
  lua_pop(L, 1);
}

void LuaTable::ReadInto(const std::string& key, std::optional<Point>& out) const {
  if (!IsSet()) return;
  const Value found = Index(key);
  const luabind::object& value = found;
  const int type = luabind::type(value);
  if (type == LUA_TNIL || type == LUA_TNONE) return;
  if (type == LUA_TUSERDATA) {
    // Userdata of another class gives an empty result here and falls through to the report below.
    if (const auto point = luabind::object_cast_nothrow<Point>(value)) {
      out = *point;
      return;
    }
  }
  ReportWrong(key, "Point", found);
}

// `out` is untyped storage of the caller, and `type` must describe what it points to. The
// conversion signals a mismatch by an exception, which becomes a log line.
void LuaTable::ReadBound(const std::string& key, void* out, const std::type_info& type) const {
  if (!IsSet()) return;
  const Value found = Index(key);
  const luabind::object& value = found;
  const int luaType = luabind::type(value);
  if (luaType == LUA_TNIL || luaType == LUA_TNONE) return;
  lua_State* L = value.interpreter();
  const int top = lua_gettop(L);
  value.push(L);
  try {
    lua_call_detail::ReadConverted(L, -1, out, type);
  } catch (const std::exception&) {
    ReportWrong(key, lua_call_detail::TypeName(type), found);
  }
  // Placed after the try block so that the stack is restored whether the conversion worked or
  // threw.
  lua_settop(L, top);
}

// ---- Looking at a value ------------------------------------------------------------------------

LuaTable::Kind LuaTable::GetKind() const {
  // An invalid object reads as nil, so the ValueInto functions need no validity test of their own.
  if (!table_->is_valid()) return Kind::kNil;
  switch (luabind::type(AsObject(*table_))) {
    case LUA_TNIL:
    case LUA_TNONE:
      return Kind::kNil;
    case LUA_TBOOLEAN:
      return Kind::kBoolean;
    case LUA_TNUMBER:
      return Kind::kNumber;
    case LUA_TSTRING:
      return Kind::kString;
    case LUA_TTABLE:
      return Kind::kTable;
    case LUA_TFUNCTION:
      return Kind::kFunction;
    case LUA_TUSERDATA:
    case LUA_TLIGHTUSERDATA:
      return Kind::kUserdata;
    // Coroutines end up here.
    default:
      return Kind::kOther;
  }
}

std::string LuaTable::GetKindName() const {
  if (!table_->is_valid()) return "nil";
  return lua_typename(table_->interpreter(), luabind::type(AsObject(*table_)));
}

// The kind must match exactly, so the text "5" leaves an int empty. Unlike ReadInto, the ValueInto
// functions log nothing, which lets a caller try several types in turn.
void LuaTable::ValueInto(std::optional<int>& out) const {
  if (GetKind() == Kind::kNumber) out = luabind::object_cast<int>(AsObject(*table_));
}

void LuaTable::ValueInto(std::optional<bool>& out) const {
  if (GetKind() == Kind::kBoolean) out = luabind::object_cast<bool>(AsObject(*table_));
}

void LuaTable::ValueInto(std::optional<float>& out) const {
  if (GetKind() == Kind::kNumber) out = luabind::object_cast<float>(AsObject(*table_));
}

void LuaTable::ValueInto(std::optional<double>& out) const {
  if (GetKind() == Kind::kNumber) out = luabind::object_cast<double>(AsObject(*table_));
}

void LuaTable::ValueInto(std::optional<std::string>& out) const {
  if (GetKind() == Kind::kString) out = luabind::object_cast<std::string>(AsObject(*table_));
}

void LuaTable::ValueInto(std::optional<Point>& out) const {
  if (GetKind() != Kind::kUserdata) return;
  if (const auto point = luabind::object_cast_nothrow<Point>(AsObject(*table_))) out = *point;
}

// The same conversion as in ReadBound, but a mismatch stays quiet.
void LuaTable::BoundValueInto(void* out, const std::type_info& type) const {
  if (GetKind() == Kind::kNil) return;
  lua_State* L = table_->interpreter();
  const int top = lua_gettop(L);
  table_->push(L);
  try {
    lua_call_detail::ReadConverted(L, -1, out, type);
  } catch (const std::exception&) {
    // Not of the type: `out` stays empty.
  }
  lua_settop(L, top);
}

std::optional<std::string> LuaTable::AsText() const {
  const Kind kind = GetKind();
  // Numbers are accepted as well: 5 gives "5". Booleans and the other kinds give no text.
  if (kind != Kind::kString && kind != Kind::kNumber) return std::nullopt;
  lua_State* L = table_->interpreter();
  table_->push(L);
  std::size_t length = 0;
  const char* text = lua_tolstring(L, -1, &length);  // turns the pushed copy into a text
  // Copied before the pop, because a text made from a number may be held by the stack slot alone.
  // The length keeps embedded zero bytes.
  std::string out(text, length);
  lua_pop(L, 1);
  return out;
}

LuaTable LuaTable::GetRaw(const std::string& key) const {
  LuaTable table =
      IsTableValue(*table_) ? LuaTableOf(luabind::rawget(AsObject(*table_), key)) : LuaTable();
  table.name_ = ChildName(name_, key);
  table.saveData_ = saveData_;
  return table;
}

// The visitor returns false to stop early. It must not add new keys to the table meanwhile, since
// lua_next does not allow that during a traversal; changing or clearing existing fields is
// allowed.
void LuaTable::ForEachEntry(
    const std::function<bool(const LuaTable& key, const LuaTable& value)>& visit) const {
  if (!IsTableValue(*table_)) return;
  for (luabind::iterator it(AsObject(*table_)), end; it != end; ++it) {
    const luabind::object key = it.key();
    LuaTable value = LuaTableOf(luabind::object(*it));
    // Entry 2 of table "A" is named "A.2", so wrong reads inside it are logged with their path.
    value.name_ = ChildName(name_, KeyText(key));
    value.saveData_ = saveData_;
    if (!visit(LuaTableOf(key), value)) return;
  }
}

// Stops at the limit, so a limit of 1 tells whether a table is empty without walking it all.
int LuaTable::CountEntries(int limit) const {
  int count = 0;
  if (!IsTableValue(*table_)) return count;
  for (luabind::iterator it(AsObject(*table_)), end; it != end && count < limit; ++it) ++count;
  return count;
}

void LuaTable::ReportWrongEntry(const std::string& key, const std::string& expected,
                                const LuaTable& value) const {
  lua_State* L = table_->is_valid() ? table_->interpreter() : nullptr;
  ReportWrongRead(L, name_, key, expected, value.GetKindName(), saveData_);
}

// ---- Changing a table --------------------------------------------------------------------------

void LuaTable::Set(const std::string& key, const LuaTable& value) const {
  // The method is const because the handle stays the same; the Lua table it refers to is what
  // changes, and other holders of that table see it.
  if (!IsTableValue(*table_)) return;
  lua_State* L = table_->interpreter();
  const int top = lua_gettop(L);
  table_->push(L);
  lua_pushlstring(L, key.data(), key.size());
  // An invalid or nil value removes the key. Both values must belong to the same Lua state, as a
  // reference means nothing in another one.
  if (value.table_->is_valid())
    value.table_->push(L);
  else
    lua_pushnil(L);
  // The table lies below the key and the value, hence -3. A raw write does not trigger __newindex.
  lua_rawset(L, -3);
  lua_settop(L, top);
}

LuaTable LuaTable::NewGlobalTable(const LuaEnv& env, const std::string& name) {
  lua_State* L = env.L();
  if (!L) return LuaTable();
  const luabind::object table = luabind::newtable(L);
  // Replaces whatever the global held before; handles made earlier keep the old table.
  luabind::globals(L)[name] = table;
  LuaTable out = LuaTableOf(table);
  out.name_ = name;
  return out;
}

namespace {

// The limits and the running counts of one walk, shared by all its levels. `seen` holds the
// addresses of the tables entered, so a table that contains itself does not make the walk endless.
struct TextWalk {
  int mostEntries;
  int depth;
  std::size_t longestText;
  std::unordered_set<const void*> seen;
  int entries = 0;
  int dropped = 0;
};

bool IsLongText(lua_State* L, int index, std::size_t longest) {
  // The type test comes first because lua_objlen in Lua 5.1 turns a number into a text in place,
  // which would upset lua_next when that number is a key. The length is in bytes, and a text of
  // exactly `longest` is kept.
  return lua_type(L, index) == LUA_TSTRING && lua_objlen(L, index) > longest;
}

// Walks the table on the top of the stack and the tables below it; false once the walk has
// passed the most entries.
bool WalkTexts(lua_State* L, int depth, TextWalk& walk) {
  // Depth is tested before the table is marked as seen, so one skipped for being too deep can
  // still be entered by a shorter path. Skipping is not a failure.
  if (depth > walk.depth || !walk.seen.insert(lua_topointer(L, -1)).second) return true;
  // Each level needs up to four slots: the key, the value, and the key copy and nil used for
  // clearing.
  if (!lua_checkstack(L, 4)) return false;
  const int table = lua_gettop(L);
  lua_pushnil(L);
  while (lua_next(L, table) != 0) {
    // The count runs over all tables together: with a limit of 3, the fourth entry ends the walk
    // before it is looked at.
    if (++walk.entries > walk.mostEntries) {
      lua_settop(L, table);
      return false;
    }
    // A long key is enough to drop the entry, whatever its value.
    if (IsLongText(L, -2, walk.longestText) || IsLongText(L, -1, walk.longestText)) {
      // Clearing a field the walk has reached is allowed while it goes on.
      lua_pushvalue(L, -2);
      lua_pushnil(L);
      // Consumes the copied key and the nil; the original key stays below the value for the next
      // lua_next.
      lua_rawset(L, table);
      ++walk.dropped;
    } else if (lua_type(L, -1) == LUA_TTABLE && !WalkTexts(L, depth + 1, walk)) {
      lua_settop(L, table);
      return false;
    }
    // Removes the value and keeps the key, from which lua_next continues.
    lua_pop(L, 1);
  }
  return true;
}

}  // namespace

// False means that the walk broke off, either at the entry limit or for lack of Lua stack. What
// was removed until then stays removed and is counted in `dropped`. A value that is not a table
// has nothing to drop and gives true.
bool LuaTable::DropLongTexts(int mostEntries, int depth, std::size_t longestText,
                             int& dropped) const {
  dropped = 0;
  if (!IsTableValue(*table_)) return true;
  lua_State* L = table_->interpreter();
  const int top = lua_gettop(L);
  table_->push(L);
  TextWalk walk{mostEntries, depth, longestText, {}};
  // The outermost table is level 1, so a depth of 1 looks at its own entries and at no nested
  // table.
  const bool within = WalkTexts(L, 1, walk);
  lua_settop(L, top);
  dropped = walk.dropped;
  return within;
}
