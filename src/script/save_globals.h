#pragma once
// Hands what a run save assigned to the game's environment. The save ran in its own sandbox
// (save_text.h); only its data crosses over: tables (copied deep, shared tables kept shared),
// numbers, strings, booleans and the registered value types. Functions, coroutines and raw
// pointers are dropped wherever they stand, so a save can never put code into the game.

#include <string>
#include <vector>

class LuaEnv;
class LuaTable;

// Copies the globals named in `names` (the blocks a save of this kind writes) from `assigned`
// (the environment a save ran in) into `env`'s globals; every other name the save assigned is
// dropped, so a save never replaces the game's libraries, constants or data tables. Each named
// global of `env` is cleared first, so that a block the save lacks is not left over from an
// earlier load. A name whose global in `env` is code or an object (a function, a bound object,
// a table with a metatable) is left alone. Tables nested deeper than 100 levels are dropped.
// Answers the names copied, in the order of `names`.
std::vector<std::string> CopySaveGlobals(LuaEnv& env, const LuaTable& assigned,
                                         const std::vector<std::string>& names);

// The globals of an environment as they stand: every name and the value it holds (tables are
// held, not copied). Restore gives every name its value again and removes the names set since,
// so that the blocks a refused save copied in, and whatever the scripts built from them while
// the run was read, go again.
class GlobalsSnapshot {
 public:
  explicit GlobalsSnapshot(LuaEnv& env);
  ~GlobalsSnapshot();
  GlobalsSnapshot(const GlobalsSnapshot&) = delete;
  GlobalsSnapshot& operator=(const GlobalsSnapshot&) = delete;
  // Nothing when the environment was rebuilt since the snapshot was taken.
  void Restore();

 private:
  LuaEnv& env_;
  struct lua_State* state_ = nullptr;
  int ref_ = -2;  // LUA_NOREF
};
