#pragma once
// What the scripts see of the program, registered with luabind. Each class family has its own
// binding file (bind_*.cpp) that adds its part in a fixed order; luabind's headers stay inside
// those files, since they cost seconds to compile.

#include <span>

#include "script/lua_env.h"

struct lua_State;
struct SaveTextConstructor;

// The basic value types (Point, Rect2D, Button, GL_Color, Text), the drawing and utility
// functions and their constants, which every environment gets.
void RegisterBasicLua(lua_State* L);
// The game's classes, free functions and constants, in their fixed order (game_types.cpp);
// the game's environment registers them after the basic ones. Nothing without a state.
void RegisterGameTypes(lua_State* L);

// What save text may call in the game's environment: the basic constructors, and the
// objectives' Objective(text, rep, potential) (the form of Objective:GetLuaString).
std::span<const SaveTextConstructor> GameSaveTextConstructors();

// The game environment's links: RegisterGameTypes, and the context functions of the scripts
// called with the classes registered here.
class GameLuaLinks : public ActiveLuaLinks {
 public:
  void RegisterGameTypes(lua_State* L) override;
  Pawn* GetPawn(LuaEnv& env) override;
  Board* GetBoard(LuaEnv& env) override;
  GameMap* GetGame(LuaEnv& env) override;
  void SetPawn(LuaEnv& env, Pawn* pawn) override;
  void SetBoard(LuaEnv& env, Board* board) override;
  void SetGame(LuaEnv& env, GameMap* game) override;
  std::optional<std::string> GetRunState(LuaEnv& env, GameMap* game) override;
  void RestoreRunState(LuaEnv& env, GameMap* game, const std::string& state) override;
};

// Installs RegisterBasicLua for every environment (loaded scripts also drop the animation
// definitions) and the game links for the game's environment; the program does so once at
// start-up, among its engine links, before the first Init. Tests remove them.
void InstallLuaBindings();
void RemoveLuaBindings();
