#pragma once
// The developer-console commands that read the scripts: "add mutate" takes the mutation's
// number from the global of that name in `env` (the game's environment); "reload scripts" reloads
// the game's environment and answers with the outcome.

class ConsoleCommands;
class LuaEnv;

void RegisterScriptCommands(ConsoleCommands& commands, const LuaEnv& env);
