#pragma once
// Hands what a run save assigned to the game's environment. The save ran in its own sandbox
// (save_text.h); only its data crosses over: tables (copied deep, shared tables kept shared),
// numbers, strings, booleans and the registered value types. Functions, coroutines and raw
// pointers are dropped wherever they stand, so a save can never put code into the game.

#include <string>
#include <vector>

class LuaEnv;
class LuaTable;

// Copies every global that `assigned` (the environment a save ran in) holds into `env`'s
// globals. A name whose global in `env` is code or an object (a function, a bound object, a
// table with a metatable) is left alone: a save holds the run, never the game's own names.
// Tables nested deeper than 100 levels are dropped. Answers the names copied, in traversal
// order.
std::vector<std::string> CopySaveGlobals(LuaEnv& env, const LuaTable& assigned);
