// The table look-ups as the scripts call them.
#include <luabind/function.hpp>
#include <luabind/scope.hpp>

#include "text/text_tables.h"

void RegisterLanguageTextFunctions(lua_State* L) {
  using namespace luabind;
  // The def calls only describe the functions; nothing reaches the Lua state until module(L),
  // given no name, puts them among the globals.
  scope functions =
      (def("GetLanguageText", &GetLanguageText), def("GetLocalizedText", &GetLocalizedText),
       def("GetNativeText", &GetNativeText), def("IsLanguageText", &IsLanguageText),
       def("IsLocalizedText", &IsLocalizedText));
  module(L)[functions];
}
