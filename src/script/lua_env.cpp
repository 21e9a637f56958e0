#include "script/lua_env.h"

#include <cstdio>
#include <utility>

LuaEnv gActiveLua;

LuaEnv::~LuaEnv() {
  if (state_) lua_close(state_);
}

bool LuaEnv::Init() {
  if (!state_) state_ = luaL_newstate();
  if (!state_) {
    error_ = "Lua Error: not enough memory";
    return true;
  }
  luaL_openlibs(state_);
  error_.clear();
  loaded_ = true;
  return false;
}

namespace {
// Takes the error message off the top of the stack.
std::string PopMessage(lua_State* L) {
  const char* text = lua_tostring(L, -1);
  std::string message = text ? text : "(error object is not a string)";
  lua_pop(L, 1);
  return message;
}
}  // namespace

bool LuaEnv::LoadFile(const std::string& path) {
  if (!state_) {
    error_ = "Lua Error: no Lua state for " + path;
    return false;
  }
  if (luaL_loadfile(state_, path.c_str()) == 0 && lua_pcall(state_, 0, 0, 0) == 0) return true;
  std::string message = PopMessage(state_);
  printf("LoadFile Error: %s\n", message.c_str());
  error_ = "Lua Error: " + message;
  return false;
}

void CallDrawCall() {
  lua_State* L = gActiveLua.L();
  if (!L) return;
  lua_getglobal(L, "drawCall");
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  if (lua_pcall(L, 0, 0, 0) != 0) gActiveLua.SetError("Lua Error: " + PopMessage(L));
}
