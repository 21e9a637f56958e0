#pragma once
// Map files: every battle board starts from a map, a Lua script "maps/" + name + ".map" in the
// data folder that assigns a board-state block to the global named after the map. Map scripts
// run in their own plain environment, which holds the basic value types, the support script
// "maps/maphelper.lua" (AddMap, RandomMap, SearchMaps) and the map tables; the game's scripts
// never see them. A map run once stays defined there for the rest of the run.

#include <string>

#include "script/lua_env.h"

// The environment that holds the map files' tables.
extern LuaEnv gMapLua;

// The start-up step "Loading map data...": builds the environment, runs the support script and
// every map of the folder (a name containing "maphelper" is not a map), registering each.
void LoadAllMaps();
// Runs one script file in the map environment; false when it failed (reported, and the last
// error set).
bool LoadMapScript(const std::string& path);
// A map name names a file and a Lua global: [A-Za-z_][A-Za-z0-9_]*.
bool IsValidMapName(const std::string& name);
