#pragma once
// Map files: every battle board starts from a map, a file "maps/" + name + ".map" in the data
// folder that assigns a board-state block to the name of the map. The maps a player makes in the
// editor are written to "maps/" in the user folder (the game's folder may be shared or
// read-only) and read from there too; a player's map stands for the game's map of its name. Map
// files are data: each runs as save text (its own environment, the constructors the map writer
// uses, the save-text budget), and the table it assigns is kept under its name in the map
// environment's table MAPS, apart from the environment's globals. That environment also holds the
// basic value types and the support script "maps/maphelper.lua" (AddMap, RandomMap, SearchMaps);
// the game's scripts never see it. A map loaded once stays there for the rest of the run.

#include <string>

#include "script/lua_env.h"

// The environment that holds the map tables and the support script.
extern LuaEnv gMapLua;

// The start-up step "Loading map data...": builds the environment, runs the support script and
// loads every file of the maps folder that ends in ".map" (a name containing "maphelper" is not
// a map), registering each map that loaded. A file that fails is skipped with a line naming it.
void LoadAllMaps();
// The same from other folders, which later loads and saves then use (tests): the game's maps
// from `folder`, the player's from `userFolder` (empty: "maps/" in the user folder).
void LoadMapsFrom(const std::string& folder, const std::string& userFolder = "");
// Loads the map file of that name into the map table; false when it failed (reported with a
// "LoadFile Error:" line naming the file, and the last error set).
bool LoadMapScript(const std::string& name);
// Where the editor writes the map of that name.
std::string UserMapPath(const std::string& name);
// Whether the map table holds a map of that name.
bool IsMapLoaded(const std::string& name);
// A map name names a file and a table: [A-Za-z_][A-Za-z0-9_]*.
bool IsValidMapName(const std::string& name);
