#pragma once
// Map data: the map files live in their own Lua environment, which the board's map loader
// reads. Until map files ship with the data, the environment is prepared and stays empty.

#include "script/lua_env.h"

// The environment that holds the map files' tables.
extern LuaEnv gMapLua;

// The start-up step "Loading map data...".
void LoadMapData();
