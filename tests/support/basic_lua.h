#pragma once
// The basic Lua types (Point, Rect2D, Text, the text look-ups) in every environment, registered
// the way the program's link does it, for tests that run scripts. ResetEngineLinks() takes them
// out again.

#include "core/engine_link.h"
#include "lua_api/game_bindings.h"
#include "lua_api/lua_api.h"
#include "script/lua_env.h"

inline void InstallBasicLua() {
  struct BasicLuaTypes : LuaEnvHost {
    // The start scripts' region table is made of RegionInfo records.
    void RegisterBasicTypes(lua_State* L) override {
      RegisterBasicLua(L);
      BindRegionInfo(L);
    }
  };
  static BasicLuaTypes types;
  EngineLink<LuaEnvHost>::Install(&types);
}

// The game's environment on a fresh state: an earlier test may have left one open, and
// registering the bindings twice into one state makes them ambiguous. True when it failed.
inline bool StartFreshLua() { return gActiveLua.L() ? !gActiveLua.Restart() : gActiveLua.Init(); }
