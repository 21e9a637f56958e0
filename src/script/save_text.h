#pragma once
// Save files (settings, profiles, runs) are Lua text in the user folder, which anyone may have
// edited, and they are loaded by running them. They run as data, not code: in an environment
// of their own that holds only the value constructors that save text calls, with no standard
// library reachable, on a budget of instructions, memory and work, and only as source text (a
// precompiled chunk, and a file larger than the memory budget, are refused unread). See
// script/save_text_sandbox.h.

#include <span>
#include <string>

#include "script/lua_table.h"
#include "script/save_text_sandbox.h"

class LuaEnv;

// What save text may call to rebuild a stored value: Point(x, y).
std::span<const SaveTextConstructor> SaveTextConstructors();

// Runs the file (read through the file layer) in the environment's state. On success `globals`
// holds what the file assigned. A missing, precompiled, unreadable or failing file, and one that
// runs past its budget, gives false with a "LoadFile Error:" line and the environment's last
// error set, as LuaEnv::LoadFile reports it; what it assigned before failing is not kept, and
// the file itself is left alone.
bool RunSaveText(LuaEnv& env, const std::string& path, LuaTable& globals,
                 std::span<const SaveTextConstructor> constructors = SaveTextConstructors(),
                 const SaveTextBudget& budget = SaveTextBudget());
// The same for a file read straight from the disk, past the save cache (files in the user
// folder that the cache does not hold, such as the maps a player made).
// `use`, when given, gets what the text used of its budget.
bool RunSaveTextFromDisk(LuaEnv& env, const std::string& path, LuaTable& globals,
                         const SaveTextBudget& budget = SaveTextBudget(),
                         SaveTextUse* use = nullptr);
