// Fuzz target: any text run as save text, in a state with the standard libraries open as the
// game's states have them, on a small budget so that endless texts end quickly. The sandbox
// must leave the stack, the string methods and the allocator as it found them, and a text that
// loads must come back with every constructed value built.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "script/save_text_sandbox.h"

namespace {

// Point(x, y) becomes a plain table here; the game builds its bound class instead.
void BuildPointTable(lua_State* L, const double* values) {
  lua_createtable(L, 0, 2);
  lua_pushnumber(L, values[0]);
  lua_setfield(L, -2, "x");
  lua_pushnumber(L, values[1]);
  lua_setfield(L, -2, "y");
}

constexpr SaveTextConstructor kConstructors[] = {
    {"Point", 2, true, BuildPointTable, nullptr, nullptr, nullptr},
    {"Color", 4, false, BuildPointTable, nullptr, nullptr, nullptr}};

// No userdata may be left: every value the constructors made was replaced.
void CheckNoSealedValues(lua_State* L, int table, int depth) {
  if (depth > 8) return;
  lua_pushnil(L);
  while (lua_next(L, table)) {
    if (lua_type(L, -1) == LUA_TUSERDATA) abort();
    if (lua_type(L, -1) == LUA_TTABLE) CheckNoSealedValues(L, lua_gettop(L), depth + 1);
    lua_pop(L, 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lua_State* L = luaL_newstate();
  if (!L) return 0;
  luaL_openlibs(L);
  void* allocatorData = nullptr;
  const lua_Alloc allocator = lua_getallocf(L, &allocatorData);

  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const int top = lua_gettop(L);
  const bool ok = RunSandboxedSaveText(L, text, "=fuzz", kConstructors,
                                       SaveTextBudget{200000, 8u << 20}, error);
  if (lua_gettop(L) != top + (ok ? 1 : 0)) abort();
  if (ok) CheckNoSealedValues(L, lua_gettop(L), 0);
  if (!ok && error.empty()) abort();

  void* data2 = nullptr;
  if (lua_getallocf(L, &data2) != allocator || data2 != allocatorData) abort();
  if (lua_gethook(L) != nullptr) abort();
  lua_pushliteral(L, "");
  if (!lua_getmetatable(L, -1)) abort();
  lua_close(L);
  return 0;
}
