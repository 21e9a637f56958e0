#pragma once
// The documentation lines of each binding file, declared there beside its registrations and
// collected by LuaClassDocs and LuaGlobalDocs (lua_reference.cpp).

#include <span>
#include <vector>

#include "lua_api/lua_reference.h"

std::span<const LuaClassDoc> GeometryClassDocs();  // bind_geometry.cpp
std::span<const LuaClassDoc> ColorClassDocs();     // bind_color.cpp
std::span<const LuaClassDoc> TextClassDocs();      // bind_text.cpp
std::span<const LuaClassDoc> RecordClassDocs();    // bind_records.cpp
std::span<const LuaClassDoc> ListClassDocs();      // bind_lists.cpp
std::span<const LuaClassDoc> EffectClassDocs();    // bind_effects.cpp
std::span<const LuaClassDoc> BoardClassDocs();     // bind_board.cpp
std::span<const LuaClassDoc> UnitClassDocs();      // bind_units.cpp
std::span<const LuaClassDoc> CampaignClassDocs();  // bind_campaign.cpp

std::span<const LuaDoc> BasicGlobalDocs();   // bind_basic.cpp
std::span<const LuaDoc> EffectGlobalDocs();  // bind_effects.cpp
std::span<const LuaDoc> UnitGlobalDocs();    // bind_units.cpp
std::span<const LuaDoc> GameFunctionDocs();  // bind_game_functions.cpp
std::vector<LuaDoc> GameConstantDocs();      // bind_game_constants.cpp
