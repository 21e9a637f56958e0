// The registration order of the game's environment. Every class family and constant family
// has one slot; a family whose binding file is not written yet keeps its slot with no function,
// and takes it by naming its registration function there.

#include "lua_api/game_bindings.h"
#include "lua_api/lua_api.h"

namespace {

struct RegistrationSlot {
  const char* family;
  void (*registration)(lua_State* L);  // nullptr: not built yet
};

constexpr RegistrationSlot kGameTypes[] = {
    {"PointList", &BindPointList},
    {"IntList", &BindIntList},
    {"Board", &BindBoard},
    {"SpaceDamage", &BindSpaceDamage},
    {"Choice", &BindChoice},
    {"TipData", &BindTipData},
    {"StyleInfo", &BindStyleInfo},
    {"PilotSkill", &BindPilotSkill},
    {"Requirement", &BindRequirement},
    {"ChoiceEvent", nullptr},
    {"Cost", &BindCost},
    {"PilotInfo", &BindPilotInfo},
    {"RegionInfo", &BindRegionInfo},
    {"Effect", nullptr},
    {"DamageList", &BindDamageList},
    {"SkillEffect", &BindSkillEffect},
    {"UIntList", &BindUIntList},
    {"BoardPawn", &BindBoardPawn},
    {"ValueBar", nullptr},
    {"Objective", nullptr},
    {"OBJ_, NAME_ and CRACK_ constants", &BindObjectiveNameCrackConstants},
    {"GameMap", nullptr},
    {"PawnFactory", &BindPawnFactory},
    {"Squad", nullptr},
    {"Corporation", nullptr},
    {"VoiceEvent", &BindVoiceEvent},
    {"VoicePopup", nullptr},
    {"JoyRumble", &BindJoyRumble},
    {"free functions GetDifficulty .. IsMutation", &BindSettingFunctions},
    {"free function SoundEffect (with SpaceDamage)", &BindSoundEffect},
    {"free functions IsPassiveSkill .. GetMechColorsInTexture", &BindDisplayAndTextFunctions},
    {"other constants", &BindGameConstants},
    {"constant PAWN_FACTORY (with PawnFactory)", &BindPawnFactoryConstant},
};

GameLuaLinks gGameLinks;

}  // namespace

void RegisterGameTypes(lua_State* L) {
  if (!L) return;
  for (const RegistrationSlot& slot : kGameTypes)
    if (slot.registration) slot.registration(L);
}

void GameLuaLinks::RegisterGameTypes(lua_State* L) { ::RegisterGameTypes(L); }

void InstallLuaBindings() {
  SetBasicLuaRegistration(&RegisterBasicLua);
  SetActiveLuaLinks(&gGameLinks);
}

void RemoveLuaBindings() {
  SetBasicLuaRegistration(nullptr);
  SetActiveLuaLinks(nullptr);
}
