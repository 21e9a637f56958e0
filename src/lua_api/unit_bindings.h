#pragma once
// The unit classes as the scripts see them, each taking its place in the game environment's
// registration order: the unit class "BoardPawn", the class "PawnFactory" with its two
// "CreatePawn" forms, and the global "PAWN_FACTORY" (the one factory).

struct lua_State;

void BindBoardPawn(lua_State* L);
void BindPawnFactory(lua_State* L);
void BindPawnFactoryConstant(lua_State* L);
