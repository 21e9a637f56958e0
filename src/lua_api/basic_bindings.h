#pragma once
// The parts of RegisterBasicLua, one per binding file, called in this order.

struct lua_State;

void BindGeometryTypes(lua_State* L);  // Point, Rect2D, Button
void BindColorType(lua_State* L);      // GL_Color
void BindTextType(lua_State* L);       // Text
void BindRegionInfo(lua_State* L);     // RegionInfo: the region pictures' places, read at load
void BindBasicFunctions(lua_State* L);
void BindBasicConstants(lua_State* L);
// bind_conversions.cpp: how the typed calls pass and read the basic types.
void AddBasicConversions(lua_State* L);

// Puts a guard around every registered class's __init and around the operators of every bound
// object, so that a script that calls them with a non-object gets a Lua error. Run after each
// round of registrations; a guard is put only once.
void GuardBoundClasses(lua_State* L);
