#pragma once
// Save files (settings, profiles, runs) are Lua text in the user folder, which anyone may have
// edited, and they are loaded by running them. They run as data, not code: in an environment
// of their own that holds only the value constructors that save text calls, with no standard
// library reachable, and only as source text (a precompiled chunk is refused unread).

#include <string>
#include <vector>

#include "script/lua_table.h"

class LuaEnv;

// What save text may call to rebuild a stored value, taken from the state's globals.
inline const std::vector<std::string> kSaveTextConstructors = {"Point"};

// Runs the file (read through the file layer) in the environment's state. On success `globals`
// holds what the file assigned. A missing, precompiled, unreadable or failing file gives false
// with a log line and the environment's last error set, as LuaEnv::LoadFile reports it; what
// it assigned before failing is not kept.
bool RunSaveText(LuaEnv& env, const std::string& path, LuaTable& globals,
                 const std::vector<std::string>& constructors = kSaveTextConstructors);
