#pragma once
// The fragments of RegisterGameTypes, one per class family or constant family, each defined in
// its binding file. game_types.cpp lists them in registration order.

struct lua_State;

// bind_conversions.cpp: how the typed calls pass and read the game's records and objects;
// registered after every family.
void AddGameConversions(lua_State* L);
// bind_board.cpp
void BindBoard(lua_State* L);
// bind_lists.cpp
void BindPointList(lua_State* L);
void BindIntList(lua_State* L);
void BindUIntList(lua_State* L);
// bind_records.cpp
void BindChoice(lua_State* L);
void BindTipData(lua_State* L);
void BindStyleInfo(lua_State* L);
void BindPilotSkill(lua_State* L);
void BindRequirement(lua_State* L);
void BindChoiceEvent(lua_State* L);
void BindCost(lua_State* L);
void BindPilotInfo(lua_State* L);
void BindVoiceEvent(lua_State* L);
void BindVoicePopup(lua_State* L);
void BindJoyRumble(lua_State* L);
// bind_game_functions.cpp: the free functions before and after SoundEffect.
void BindSettingFunctions(lua_State* L);
void BindDisplayAndTextFunctions(lua_State* L);
// bind_effects.cpp: the effect records and the free function that makes a sound step.
void BindSpaceDamage(lua_State* L);
void BindDamageList(lua_State* L);
void BindSkillEffect(lua_State* L);
void BindSoundEffect(lua_State* L);
// bind_board.cpp: the board's methods written so far.
void BindBoard(lua_State* L);
// bind_units.cpp: the unit class, the unit factory, squads and the one factory as a global.
void BindBoardPawn(lua_State* L);
void BindPawnFactory(lua_State* L);
void BindPawnFactoryConstant(lua_State* L);
void BindSquad(lua_State* L);
// bind_campaign.cpp: the campaign map and the records it hands the scripts.
void BindValueBar(lua_State* L);
void BindEffect(lua_State* L);
void BindObjective(lua_State* L);
void BindGameMap(lua_State* L);
void BindCorporation(lua_State* L);
// bind_game_constants.cpp
void BindObjectiveNameCrackConstants(lua_State* L);
void BindGameConstants(lua_State* L);
