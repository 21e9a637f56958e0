#pragma once
// The parts of RegisterBasicLua, one per binding file, called in this order.

struct lua_State;

void BindGeometryTypes(lua_State* L);  // Point, Rect2D, Button
void BindColorType(lua_State* L);      // GL_Color
void BindTextType(lua_State* L);       // Text
void BindBasicFunctions(lua_State* L);
void BindBasicConstants(lua_State* L);
// bind_conversions.cpp: how the typed calls pass and read the basic types.
void AddBasicConversions(lua_State* L);
