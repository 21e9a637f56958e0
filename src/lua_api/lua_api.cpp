/*
 * Registers the basic types, then functions and constants, then conversions, and guards the
 * classes last.
 */
#include "lua_api/lua_api.h"

#include "lua_api/basic_bindings.h"

void RegisterBasicLua(lua_State* L) {
  BindGeometryTypes(L);
  BindColorType(L);
  BindTextType(L);
  BindRegionInfo(L);
  BindBasicFunctions(L);
  BindBasicConstants(L);
  AddBasicConversions(L);
  GuardBoundClasses(L);
}
