#include "script/save_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <luabind/object.hpp>
#include <memory>

#include "app/file_helper.h"
#include "app/save_cache.h"
#include "core/point.h"
#include "script/lua_object.h"
#include "script/script_read_errors.h"

// A file the save cache holds is one the reader takes, and the game writes no larger one.
static_assert(SaveTextBudget().bytes == kLargestSaveFile);

namespace {

void ReportFailure(LuaEnv& env, const std::string& message) { env.ReportLoadFailure(message); }

enum class ReadResult { Read, Missing, TooLarge };

// The file's text up to its first NUL byte, as LuaEnv::LoadFile reads it. A file that cannot
// be read is reported here; a file larger than `limit` is not read.
ReadResult ReadSaveFile(const std::string& path, std::size_t limit, std::string& text) {
  if (!PathExists(path)) {
    printf("%s doesn't exist!\n", path.c_str());
    return ReadResult::Missing;
  }
  int handle = readBinaryFile(path);
  if (handle < 0) {
    printf("Error opening %s!\n", path.c_str());
    return ReadResult::Missing;
  }
  const uint64_t size = GetBinaryFileLength(handle);
  if (size > limit || size >= static_cast<uint64_t>(INT32_MAX)) {
    closeBinaryFile(handle);
    return ReadResult::TooLarge;
  }
  std::unique_ptr<char[]> bytes(readBinaryBytes(handle, static_cast<int32_t>(size), true));
  closeBinaryFile(handle);
  text = bytes ? bytes.get() : "";
  return ReadResult::Read;
}

// The bound Point class, which the state must hold once the text has run.
void BuildPoint(lua_State* L, const double* values) {
  luabind::object(L, Point(static_cast<int>(values[0]), static_cast<int>(values[1]))).push(L);
}

constexpr SaveTextConstructor kConstructors[] = {
    {"Point", 2, true, BuildPoint, nullptr, nullptr, nullptr}};

}  // namespace

std::span<const SaveTextConstructor> SaveTextConstructors() { return kConstructors; }

namespace {

// Argument: a table. Answers the length of the longest string key or value in it and in every
// table it reaches, each table walked once. The tables seen and those still to walk are kept in
// Lua tables, so a deep or cyclic structure costs no C stack. Run in a protected call.
int LongestStringIn(lua_State* L) {
  enum { kRoot = 1, kSeen, kPending, kTable };
  lua_settop(L, kRoot);
  lua_newtable(L);
  lua_newtable(L);
  std::size_t longest = 0;
  int pending = 0;
  lua_pushvalue(L, kRoot);
  lua_pushboolean(L, 1);
  lua_rawset(L, kSeen);
  lua_pushvalue(L, kRoot);
  lua_rawseti(L, kPending, ++pending);
  while (pending > 0) {
    lua_rawgeti(L, kPending, pending);
    lua_pushnil(L);
    lua_rawseti(L, kPending, pending--);
    lua_pushnil(L);
    while (lua_next(L, kTable) != 0) {
      for (const int at : {-2, -1})
        if (lua_type(L, at) == LUA_TSTRING) longest = std::max(longest, lua_objlen(L, at));
      if (lua_type(L, -1) == LUA_TTABLE) {
        lua_pushvalue(L, -1);
        lua_rawget(L, kSeen);
        const bool seen = lua_toboolean(L, -1);
        lua_pop(L, 1);
        if (!seen) {
          lua_pushvalue(L, -1);
          lua_pushboolean(L, 1);
          lua_rawset(L, kSeen);
          lua_pushvalue(L, -1);
          lua_rawseti(L, kPending, ++pending);
        }
      }
      lua_pop(L, 1);
    }
    lua_settop(L, kPending);
  }
  lua_pushnumber(L, static_cast<lua_Number>(longest));
  return 1;
}

// The longest string in the table on the top of the stack (see LongestStringIn); the largest
// size when the walk fails.
std::size_t LongestString(lua_State* L) {
  lua_pushcfunction(L, LongestStringIn);
  lua_pushvalue(L, -2);
  if (lua_pcall(L, 1, 1, 0) != 0) {
    lua_pop(L, 1);
    return SIZE_MAX;
  }
  const auto longest = static_cast<std::size_t>(lua_tonumber(L, -1));
  lua_pop(L, 1);
  return longest;
}

bool RunText(LuaEnv& env, const std::string& path, const std::string& text, LuaTable& globals,
             std::span<const SaveTextConstructor> constructors, const SaveTextBudget& budget,
             SaveTextUse* use = nullptr) {
  std::string error;
  if (!RunSandboxedSaveText(env.L(), text, "@" + path, constructors, budget, error, use)) {
    ReportFailure(env, error);
    return false;
  }
  if (budget.longestString > 0) {
    const std::size_t longest = LongestString(env.L());
    if (longest > budget.longestString) {
      lua_pop(env.L(), 1);
      ReportFailure(env, path + ": a string of " + std::to_string(longest) +
                             " characters, longer than the " +
                             std::to_string(budget.longestString) + " this file may hold");
      return false;
    }
  }
  globals = LuaTableOf(luabind::object(luabind::from_stack(env.L(), -1)));
  lua_pop(env.L(), 1);
  return true;
}

}  // namespace

bool RunSaveText(LuaEnv& env, const std::string& path, LuaTable& globals,
                 std::span<const SaveTextConstructor> constructors, const SaveTextBudget& budget) {
  lua_State* L = env.L();
  if (!L) return false;
  std::string text;
  switch (ReadSaveFile(path, budget.bytes, text)) {
    case ReadResult::Read:
      break;
    case ReadResult::Missing:
      return false;
    case ReadResult::TooLarge:
      ReportFailure(env, path + ": save file larger than its budget of " +
                             std::to_string(budget.bytes >> 20) + " MB");
      return false;
  }
  return RunText(env, path, text, globals, constructors, budget);
}

bool RunSaveTextFromDisk(LuaEnv& env, const std::string& path, LuaTable& globals,
                         const SaveTextBudget& budget, SaveTextUse* use) {
  if (!env.L()) return false;
  std::string text;
  if (!ReadDiskFile(path, budget.bytes, text)) {
    ReportFailure(env, path + ": the file cannot be read or is larger than " +
                           std::to_string(budget.bytes >> 20) + " MB");
    return false;
  }
  // Read as the file layer reads: up to the first NUL byte.
  text.resize(strlen(text.c_str()));
  return RunText(env, path, text, globals, SaveTextConstructors(), budget, use);
}
