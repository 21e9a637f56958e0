/*
 * Moves plain data from the environment a save ran in into the game's globals, and can put those
 * globals back. CopySaveGlobals asks IsGameName whether a name may be touched, clears it, then has
 * PushPlainCopy rebuild the value from fresh tables. GlobalsSnapshot keeps a shallow table of the
 * globals in the Lua registry, and Restore compares the current globals with it. The snapshot has
 * to be taken before the copy for Restore to undo it.
 */
#include "script/save_globals.h"

#include <lua.hpp>
#include <luabind/object.hpp>

#include "script/lua_env.h"
#include "script/lua_object.h"
#include "script/lua_table.h"

namespace {

// Counted from 0 at a block's own table: a table at depth 99 is still copied, one at depth 100 is
// dropped. The limit also bounds the C++ recursion.
constexpr int kMaxDepth = 100;

// Pushes the plain copy of the value at `index`, or nothing (answering false) when the value
// is not data. `seen` is the stack index of a table from source tables to their copies.
bool PushPlainCopy(lua_State* L, int index, int seen, int depth) {
  // Made absolute, since the pushes below shift what a negative index means: with 5 slots in use,
  // -1 becomes 5.
  index = index < 0 ? lua_gettop(L) + index + 1 : index;
  switch (lua_type(L, index)) {
    case LUA_TNUMBER:
    case LUA_TSTRING:
    case LUA_TBOOLEAN:
      lua_pushvalue(L, index);
      return true;
    case LUA_TUSERDATA:
      // A registered value type carries its class's metatable; anything else is not data.
      if (!lua_getmetatable(L, index)) return false;
      lua_pop(L, 1);
      lua_pushvalue(L, index);
      return true;
    case LUA_TTABLE:
      break;
    default:
      return false;
  }
  if (depth >= kMaxDepth || !lua_checkstack(L, 8)) return false;
  lua_pushvalue(L, index);
  lua_rawget(L, seen);
  if (!lua_isnil(L, -1)) return true;
  lua_pop(L, 1);

  lua_newtable(L);
  const int copy = lua_gettop(L);
  // Entered in `seen` before it is filled, so that a table holding itself finds its own copy
  // instead of recursing.
  lua_pushvalue(L, index);
  lua_pushvalue(L, copy);
  lua_rawset(L, seen);
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    // key at -2, value at -1
    const int keyType = lua_type(L, -2);
    if (keyType == LUA_TNUMBER || keyType == LUA_TSTRING || keyType == LUA_TBOOLEAN) {
      if (PushPlainCopy(L, -1, seen, depth + 1)) {
        // The copied value is on top; a second key goes beneath it for lua_rawset, while the first
        // stays for lua_next.
        lua_pushvalue(L, -3);
        lua_insert(L, -2);
        lua_rawset(L, copy);
      }
    }
    lua_pop(L, 1);
  }
  return true;
}

// The global of that name is the game's code or one of its objects.
bool IsGameName(lua_State* L, const char* name) {
  lua_getglobal(L, name);
  bool game = false;
  switch (lua_type(L, -1)) {
    case LUA_TFUNCTION:
    case LUA_TUSERDATA:
    case LUA_TLIGHTUSERDATA:
    case LUA_TTHREAD:
      game = true;
      break;
    case LUA_TTABLE:
      game = lua_getmetatable(L, -1) != 0;
      if (game) lua_pop(L, 1);
      break;
    default:
      break;
  }
  lua_pop(L, 1);
  return game;
}

}  // namespace

GlobalsSnapshot::GlobalsSnapshot(LuaEnv& env) : env_(env), state_(env.L()) {
  lua_State* L = state_;
  if (!L) return;
  const int top = lua_gettop(L);
  lua_newtable(L);
  const int copy = lua_gettop(L);
  lua_pushnil(L);
  while (lua_next(L, LUA_GLOBALSINDEX) != 0) {
    lua_pushvalue(L, -2);
    lua_insert(L, -2);
    lua_rawset(L, copy);
  }
  ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_settop(L, top);
}

GlobalsSnapshot::~GlobalsSnapshot() {
  // The reference belongs to the registry of the state it was made in, so it is released only
  // while the environment still has that state.
  if (state_ && env_.L() == state_) luaL_unref(state_, LUA_REGISTRYINDEX, ref_);
}

void GlobalsSnapshot::Restore() {
  lua_State* L = state_;
  if (!L || env_.L() != L || ref_ == LUA_NOREF) return;
  const int top = lua_gettop(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  const int copy = lua_gettop(L);
  // Names set since the snapshot go (clearing a field while traversing is allowed).
  lua_pushnil(L);
  while (lua_next(L, LUA_GLOBALSINDEX) != 0) {
    // Only the key is kept: the look-up uses a duplicate of it, and lua_next continues from it.
    lua_pop(L, 1);
    lua_pushvalue(L, -1);
    lua_rawget(L, copy);
    const bool known = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (!known) {
      lua_pushvalue(L, -1);
      lua_pushnil(L);
      lua_rawset(L, LUA_GLOBALSINDEX);
    }
  }
  lua_pushnil(L);
  while (lua_next(L, copy) != 0) {
    lua_pushvalue(L, -2);
    lua_insert(L, -2);
    lua_rawset(L, LUA_GLOBALSINDEX);
  }
  lua_settop(L, top);
}

std::vector<std::string> CopySaveGlobals(LuaEnv& env, const LuaTable& assigned,
                                         const std::vector<std::string>& names) {
  std::vector<std::string> copied;
  lua_State* L = env.L();
  if (!L || !LuaObjectOf(assigned).is_valid()) return copied;
  const int top = lua_gettop(L);
  LuaObjectOf(assigned).push(L);
  if (lua_type(L, -1) != LUA_TTABLE) {
    lua_settop(L, top);
    return copied;
  }
  const int source = lua_gettop(L);
  // One table serves every name, so a table shared by two blocks stays shared in their copies.
  lua_newtable(L);
  const int seen = lua_gettop(L);
  for (const std::string& name : names) {
    if (IsGameName(L, name.c_str())) continue;
    lua_pushnil(L);
    lua_setglobal(L, name.c_str());
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, source);
    if (!lua_isnil(L, -1) && PushPlainCopy(L, -1, seen, 0)) {
      lua_setglobal(L, name.c_str());
      copied.push_back(name);
    }
    // Removes the source value: lua_setglobal took the copy, and a refused value pushed nothing.
    lua_pop(L, 1);
  }
  lua_settop(L, top);
  return copied;
}
