#include "text/text_tables.h"

#include "script/lua_call.h"

namespace {
// Read by the table look-ups once the tables arrive.
std::string s_CurrentLanguageName = "English";
}  // namespace

void InitLanguageTexts() {}

void SetCurrentLanguageName(const std::string& name) { s_CurrentLanguageName = name; }

std::string GetText(const std::string& key, const std::string& a, const std::string& b,
                    const std::string& c) {
  return CallLuaFunction<std::string>(gActiveLua, "GetText", key, a, b, c);
}

std::string GetDialogText(const std::string& key) {
  return CallLuaFunction<std::string>(gActiveLua, "GetDialogText", key);
}

bool IsText(const std::string& key) { return CallLuaFunction<bool>(gActiveLua, "IsText", key); }
