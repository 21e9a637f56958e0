#pragma once
// The Lua environment: one Lua 5.1 state with the standard libraries and the text of the last
// script error. The game's script list is not loaded yet; Init only prepares the state.

#include <lua.hpp>

#include <string>

class LuaEnv {
 public:
  LuaEnv() = default;
  ~LuaEnv();
  LuaEnv(const LuaEnv&) = delete;
  LuaEnv& operator=(const LuaEnv&) = delete;

  // Creates the state (or reuses it) with the standard libraries and clears the last error.
  // Returns true when it FAILED (a script did not load), false on success.
  bool Init();

  // Loads and runs one Lua file; false on failure, with the last error set to
  // "Lua Error: " + Lua's message.
  bool LoadFile(const std::string& path);

  // A copy of the last error; empty means none.
  std::string GetError() const { return error_; }
  void SetError(std::string error) { error_ = std::move(error); }
  void ClearError() { error_.clear(); }

  // True once the scripts have been loaded.
  bool IsLoaded() const { return loaded_; }

  lua_State* L() const { return state_; }

 private:
  lua_State* state_ = nullptr;
  std::string error_;
  bool loaded_ = false;
};

// The game's scripting environment.
extern LuaEnv gActiveLua;

// Calls the script function "drawCall" without arguments when it exists; a failure becomes
// the last error of the game's environment.
void CallDrawCall();
