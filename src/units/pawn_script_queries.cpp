// What a unit asks of its type's script beyond the values read at construction.
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "units/pawn.h"

int Pawn::GetCustomPositionScore(Point p) const {
  return CallLuaMethod<int>(gActiveLua, GetType(), "GetPositionScore", p);
}
