#include "script/script_commands.h"

#include <string>

#include "app/settings.h"
#include "core/console_commands.h"
#include "script/lua_env.h"

namespace {

// The global as a number; false when it is missing or not a number. A name the player typed is
// not the scripts' fault, so another type is not said in the log.
bool GlobalInt(const LuaEnv& env, const std::string& name, int& value) {
  lua_State* L = env.L();
  if (!L || !env.Exists(name)) return false;
  lua_getglobal(L, name.c_str());  // Exists has read it without an error
  const bool number = lua_type(L, -1) == LUA_TNUMBER;
  if (number) value = static_cast<int>(lua_tonumber(L, -1));
  lua_pop(L, 1);
  return number;
}

}  // namespace

void RegisterScriptCommands(ConsoleCommands& commands, const LuaEnv& env) {
  commands.Add("add mutate", [&env](const ConsoleCall& call) {
    std::string name = call.Args();
    int id = -1;
    if (name.empty()) {
      id = AddRandomMutation();
    } else {
      if (!GlobalInt(env, name, id)) {
        call.Log("No mutation found");
        return;
      }
      AddMutation(id);
    }
    if (id == -1) return;
    call.Reply("Added mutation: " + GetLeaderName(id));
    call.Reply("Current mutations: " + GetMutationsText());
  });
  commands.Add("reload scripts",
               [](const ConsoleCall& call) { call.Reply(ReloadScriptsCommand()); });
}
