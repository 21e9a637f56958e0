// The scripts' current unit, board and campaign map, read and handed back through the typed
// calls with the classes registered for them. A null object is passed as nil.
#include "board/board.h"
#include "campaign/game_map.h"
#include "lua_api/lua_api.h"
#include "script/lua_call.h"
#include "units/pawn.h"

namespace {

template <typename T>
void SetContext(LuaEnv& env, const char* function, T* object) {
  if (object)
    CallLuaFunction<void>(env, function, object);
  else
    CallLuaFunction<void>(env, function, LuaNil());
}

}  // namespace

Pawn* GameLuaLinks::GetPawn(LuaEnv& env) { return CallLuaFunction<Pawn*>(env, "GetPawn"); }
Board* GameLuaLinks::GetBoard(LuaEnv& env) { return CallLuaFunction<Board*>(env, "GetBoard"); }
GameMap* GameLuaLinks::GetGame(LuaEnv& env) { return CallLuaFunction<GameMap*>(env, "GetGame"); }

void GameLuaLinks::SetPawn(LuaEnv& env, Pawn* pawn) { SetContext(env, "SetPawn", pawn); }
void GameLuaLinks::SetBoard(LuaEnv& env, Board* board) { SetContext(env, "SetBoard", board); }
void GameLuaLinks::SetGame(LuaEnv& env, GameMap* game) { SetContext(env, "SetGame", game); }

// The run's script state is what the scripts' "SaveGame" gives for the run save; "LoadGame"
// builds the run's script objects from it, as a loaded save does. Scripts without them keep no
// state of a run.
std::optional<std::string> GameLuaLinks::GetRunState(LuaEnv& env, GameMap* game) {
  if (!game || !env.Exists("SaveGame")) return std::string();
  return TryCallLuaFunction<std::string>(env, "SaveGame");
}

void GameLuaLinks::RestoreRunState(LuaEnv& env, GameMap* game, const std::string& state) {
  if (!game || state.empty() || !env.LoadString(state)) return;
  if (env.Exists("LoadGame")) CallLuaFunction<void>(env, "LoadGame");
}
