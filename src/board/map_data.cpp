#include "board/map_data.h"

LuaEnv gMapLua;

void LoadMapData() { gMapLua.Init(); }
