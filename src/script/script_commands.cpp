#include "script/script_commands.h"

#include <exception>
#include <string>

#include "app/settings.h"
#include "core/console_commands.h"
#include "script/lua_env.h"

namespace {

// The global as a number; false when it is missing or not a number.
bool GlobalInt(const LuaEnv& env, const std::string& name, int& value) {
  if (!env.Exists(name)) return false;
  try {
    value = env.GetGlobalInt(name);
    return true;
  } catch (const std::exception&) {
    return false;
  }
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
