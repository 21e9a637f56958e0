#pragma once
// Readers that turn a script's list into a list of texts, for the screens that show lists from
// the scripts (recruits, starting squads, achievement groups). A list that is not there prints
// "Error: <name> is not a valid Lua Object. Bailing now" (one line) and reads as empty. A
// value that is not a text, or an error of the called function, never escapes: it becomes the
// environment's last error, is printed, and the list reads as empty.

#include <string>
#include <vector>

#include "script/lua_env.h"

// The values of the global table `name`, array part first, in the interpreter's order.
std::vector<std::string> CallLuaFunctionStringList(LuaEnv& env, const std::string& name);
// The values of the table that the global function `function` returns for `value`.
std::vector<std::string> CallLuaStringListInt(LuaEnv& env, const std::string& function, int value);
// The values of the table that the global function `function` returns for `text`.
std::vector<std::string> CallLuaStringList(LuaEnv& env, const std::string& function,
                                           const std::string& text);
