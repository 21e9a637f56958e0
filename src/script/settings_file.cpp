/*
 * Sorts the entries of a saved `Settings` table by key: three integer lists, the last profile's
 * name, and the remaining integers as key and value pairs in `out.values`.
 */
#include "script/settings_file.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "app/settings.h"
#include "script/lua_env.h"
#include "script/save_text.h"

bool ReadSettingsFile(const std::string& path, SettingsFileContent& out) {
  LuaEnv env;
  env.Init();
  LuaTable globals;
  // The table is looked up only after the script has run; on either failure `out` is left as it
  // was.
  if (!RunSaveText(env, path, globals) || !globals.Exists("Settings")) return false;

  LuaTable settings = globals.GetTable("Settings");
  for (const std::string& key : settings.GetKeys()) {
    // Skipped ahead of the integer fallback, so it is neither stored nor reported.
    if (key == "uuid") continue;
    if (key == "hotkeys")
      out.hotkeys = settings.GetIntList(key);
    else if (key == "hotkeys2")
      out.hotkeys2 = settings.GetIntList(key);
    else if (key == "mutations")
      out.mutations = settings.GetIntList(key);
    else if (key == "last_profile") {
      // A value that does not read as a string leaves lastProfile unchanged.
      if (std::optional<std::string> name = settings.Read<std::string>(key))
        out.lastProfile = std::move(name);
    } else if (const std::optional<int> value = settings.Read<int>(key))
      out.values.emplace_back(key, *value);
    else
      puts("Invalid unused settings value");  // after the line that names the key
  }
  // A last profile assigned outside the table wins.
  if (std::optional<std::string> name = globals.Read<std::string>("last_profile"))
    out.lastProfile = std::move(name);
  return true;
}
