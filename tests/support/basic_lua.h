#pragma once
// The basic Lua types (Point, Rect2D, Text, the text look-ups) in every environment, registered
// the way the program's link does it, for tests that run scripts. ResetEngineLinks() takes them
// out again.

#include "core/engine_link.h"
#include "lua_api/lua_api.h"
#include "script/lua_env.h"

inline void InstallBasicLua() {
  struct BasicLuaTypes : LuaEnvHost {
    void RegisterBasicTypes(lua_State* L) override { RegisterBasicLua(L); }
  };
  static BasicLuaTypes types;
  EngineLink<LuaEnvHost>::Install(&types);
}

// The game's environment on a fresh state: an earlier test may have left one open, and
// registering the bindings twice into one state makes them ambiguous. A fresh state starts with
// no unit, board or campaign map in the scripts, as the program's first load does (a restart
// keeps the scripts' context for a reload, so without the reset the scripts' "Board" would be the
// bound class, which is no board). True when it failed.
inline bool StartFreshLua() {
  if (!gActiveLua.L()) return gActiveLua.Init();
  if (!gActiveLua.Restart()) return true;
  ResetScriptContext(gActiveLua);
  return false;
}
