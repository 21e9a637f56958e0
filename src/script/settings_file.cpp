#include "script/settings_file.h"

#include <cstdio>
#include <exception>

#include "app/settings.h"
#include "script/lua_env.h"
#include "script/save_text.h"

bool ReadSettingsFile(const std::string& path, SettingsFileContent& out) {
  LuaEnv env;
  env.Init();
  LuaTable globals;
  if (!RunSaveText(env, path, globals) || !globals.Exists("Settings")) return false;

  LuaTable settings = globals.GetTable("Settings");
  for (const std::string& key : settings.GetKeys()) {
    if (key == "uuid") continue;
    try {
      if (key == "hotkeys")
        out.hotkeys = settings.GetIntList(key);
      else if (key == "hotkeys2")
        out.hotkeys2 = settings.GetIntList(key);
      else if (key == "mutations")
        out.mutations = settings.GetIntList(key);
      else if (key == "last_profile")
        out.lastProfile = settings.GetString(key, std::string());
      else
        out.values.emplace_back(key, settings.GetInt(key, 0));
    } catch (const std::exception&) {
      puts("Invalid unused settings value");
    }
  }
  // A last profile assigned outside the table wins.
  if (globals.Exists("last_profile")) {
    try {
      out.lastProfile = globals.GetString("last_profile", std::string());
    } catch (const std::exception&) {
      puts("Invalid unused settings value");
    }
  }
  return true;
}
