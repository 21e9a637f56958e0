#pragma once
// The effect records that weapons and scripted events build: SpaceDamage, DamageList and
// SkillEffect, with their constructors, properties and add-operations.

struct lua_State;

void RegisterEffectRecords(lua_State* L);
