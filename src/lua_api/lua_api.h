#pragma once
// What the scripts see of the program, registered with luabind. Each class family has its own
// binding file (bind_*.cpp) that adds its part in a fixed order; luabind's headers stay inside
// those files, since they cost seconds to compile.

struct lua_State;

// The basic value types (Point, Rect2D, GL_Color, Text), the utility functions and the global
// constants that every environment gets.
void RegisterBasicLua(lua_State* L);
