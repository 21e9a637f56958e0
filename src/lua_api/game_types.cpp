// The registration order of the game's environment. Every class family and constant family
// has one slot, named by its registration function.

#include "core/engine_link.h"
#include "lua_api/basic_bindings.h"
#include "lua_api/game_bindings.h"
#include "lua_api/lua_api.h"
#include "render/animation.h"

namespace {

struct RegistrationSlot {
  const char* family;
  void (*registration)(lua_State* L);
};

// Slots run from top to bottom. PAWN_FACTORY stands after PawnFactory because luabind cannot wrap
// an object of a class it doesn't know yet; moving it above that slot would break start-up.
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
    {"ChoiceEvent", &BindChoiceEvent},
    {"Cost", &BindCost},
    {"PilotInfo", &BindPilotInfo},
    {"Effect", &BindEffect},
    {"DamageList", &BindDamageList},
    {"SkillEffect", &BindSkillEffect},
    {"UIntList", &BindUIntList},
    {"BoardPawn", &BindBoardPawn},
    {"ValueBar", &BindValueBar},
    {"Objective", &BindObjective},
    {"OBJ_, NAME_ and CRACK_ constants", &BindObjectiveNameCrackConstants},
    {"GameMap", &BindGameMap},
    {"PawnFactory", &BindPawnFactory},
    {"Squad", &BindSquad},
    {"Corporation", &BindCorporation},
    {"VoiceEvent", &BindVoiceEvent},
    {"VoicePopup", &BindVoicePopup},
    {"JoyRumble", &BindJoyRumble},
    {"free functions GetDifficulty .. IsMutation", &BindSettingFunctions},
    {"free function SoundEffect (with SpaceDamage)", &BindSoundEffect},
    {"free functions IsPassiveSkill .. GetMechColorsInTexture", &BindDisplayAndTextFunctions},
    {"other constants", &BindGameConstants},
    {"constant PAWN_FACTORY (with PawnFactory)", &BindPawnFactoryConstant},
};

GameLuaLinks gGameLinks;

class BasicLuaHost : public LuaEnvHost {
 public:
  void RegisterBasicTypes(lua_State* L) override { RegisterBasicLua(L); }
  // Drops the cached animation definitions once scripts are loaded, so that later lookups don't
  // use entries from before the load.
  void ScriptsLoaded() override { ClearAnimDefCache(); }
};
BasicLuaHost gBasicHost;

}  // namespace

void RegisterGameTypes(lua_State* L) {
  if (!L) return;
  for (const RegistrationSlot& slot : kGameTypes) slot.registration(L);
  // Runs after the loop, when every class that the conversions deal with is registered.
  AddGameConversions(L);
  // Comes last so that it covers the classes just added; RegisterBasicLua makes the same call for
  // its own.
  GuardBoundClasses(L);
}

// The leading :: selects the free function; without it the method would call itself without end.
void GameLuaLinks::RegisterGameTypes(lua_State* L) { ::RegisterGameTypes(L); }

// Hands out pointers to two objects of static storage, so the links stay valid until
// RemoveLuaBindings resets them both.
void InstallLuaBindings() {
  EngineLink<LuaEnvHost>::Install(&gBasicHost);
  EngineLink<ActiveLuaLinks>::Install(&gGameLinks);
}

void RemoveLuaBindings() {
  EngineLink<LuaEnvHost>::Reset();
  EngineLink<ActiveLuaLinks>::Reset();
}
