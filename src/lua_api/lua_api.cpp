#include "lua_api/lua_api.h"

#include "lua_api/basic_bindings.h"
#include "lua_api/bind_effects.h"
#include "text/text_tables.h"

void RegisterBasicLua(lua_State* L) {
  BindGeometryTypes(L);
  BindColorType(L);
  BindTextType(L);
  BindBasicFunctions(L);
  BindBasicConstants(L);
  RegisterLanguageTextFunctions(L);
  RegisterEffectRecords(L);
}
