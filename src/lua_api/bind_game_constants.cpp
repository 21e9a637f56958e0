// The game's global constants, the shared vocabulary of the scripts and the program. The
// scripts rely on these exact values; nothing stops a script from overwriting one.
#include <luabind/object.hpp>

#include "lua_api/game_bindings.h"

namespace {

struct IntConstant {
  const char* name;
  int value;
};

template <size_t N>
void SetAll(luabind::object& globals, const IntConstant (&constants)[N]) {
  for (const IntConstant& c : constants) globals[c.name] = c.value;
}

constexpr IntConstant kObjectiveNameCrack[] = {
    {"OBJ_STANDARD", 0}, {"OBJ_FAILED", 1},     {"OBJ_COMPLETE", 2},
    {"NAME_SECOND", 3},  {"NAME_FIRST", 2},     {"NAME_NORMAL", 0},
    {"NAME_REVERSE", 4}, {"CRACK_TENTACLE", 1}, {"CRACK_LAVA", 0},
};

// In registration order, family by family; INVALID_NODE, the booleans and the unit factory
// object are set on their own.
constexpr IntConstant kBeforeInvalidNode[] = {
    {"DIFF_EASY", 0},    {"DIFF_HARD", 2}, {"DIFF_NORMAL", 1}, {"DIFF_UNFAIR", 3},
    {"ENV_EFFECT", -10}, {"POPULATED", 1}, {"UNPOPULATED", 0}, {"TOTAL", 2},
};

constexpr IntConstant kAfterInvalidNode[] = {
    {"INT_MAX", 2147483647},
    {"PATH_PROJECTILE", 3},
    {"PATH_FLYER", 1},
    {"PATH_GROUND", 0},
    {"PATH_MASSIVE", 2},
    {"PATH_PHASING", 9},
    {"PATH_BURROWER", 7},
    {"PATH_ROADRUNNER", 4},
    {"ZONE_NONE", 0},
    {"ZONE_DIR", 1},
    {"ZONE_ALL", 2},
    {"ZONE_CUSTOM", 3},
    {"TEAM_PLAYER", 1},
    {"TEAM_MECH", 4},
    {"TEAM_ENEMY", 6},
    {"TEAM_ENEMY_MAJOR", -1},
    {"TEAM_NONE", 2},
    {"TEAM_ANY", 2},
    {"TEAM_BOTS", 8},
    {"FACTION_DEFAULT", 0},
    {"FACTION_BOTS", 1},
    {"FACTION_TOTAL", 2},
    {"EFFECT_NONE", 0},
    {"EFFECT_CREATE", 1},
    {"EFFECT_REMOVE", 2},
    {"TERRAIN_WATER", 3},
    {"TERRAIN_BUILDING", 1},
    {"TERRAIN_ROAD", 0},
    {"TERRAIN_RUBBLE", 2},
    {"TERRAIN_MOUNTAIN", 4},
    {"TERRAIN_SAND", 7},
    {"TERRAIN_FOREST", 6},
    {"TERRAIN_ACID", 12},
    {"TERRAIN_FIRE", 11},
    {"TERRAIN_ICE", 5},
    {"TERRAIN_HOLE", 9},
    {"TERRAIN_LAVA", 14},
    {"FONT_MODE_NORMAL", 0},
    {"FONT_MODE_LARGE", 1},
    {"FONT_MODE_PHONE", 2},
    {"IMPACT_NULL", 0},
    {"IMPACT_METAL", 1},
    {"IMPACT_ROCK", 2},
    {"IMPACT_FLESH", 3},
    {"IMPACT_BLOB", 5},
    {"IMPACT_INSECT", 4},
    {"IMPACT_SHIELD", 6},
    {"IMPACT_WATER", 7},
    {"REWARD_POD", 3},
    {"REWARD_POWER", 1},
    {"REWARD_REP", 0},
    {"REWARD_TECH", 2},
    {"DAMAGE_DEATH", 1000},
    {"DAMAGE_ZERO", 500},
    {"SERIOUSLY_JUST_ONE", 3626},
    {"PAWN_ID_CEO", 2000},
    {"PAWN_ID_ARCHIVE", 2001},
    {"PAWN_ID_RST", 2002},
    {"PAWN_ID_PINNACLE", 2003},
    {"PAWN_ID_MECH", 1000},
    {"FULL_DELAY", -1},
    {"PROJ_DELAY", -2},
    {"NO_DELAY", 0},
    {"EVENT_SPAWNBLOCKED", 16},
    {"EVENT_ENEMY_KILLED", 2},
    {"EVENT_MOUNTAIN_DESTROYED", 3},
    {"EVENT_ACID_DESTROYED", 18},
    {"EVENT_REPAIR_PICKUP", 72},
    {"EVENT_REPAIR_UNDO", 73},
    {"LEADER_NONE", 0},
    {"LEADER_HEALTH", 1},
    {"LEADER_VINES", 2},
    {"LEADER_REGEN", 4},
    {"LEADER_ARMOR", 5},
    {"LEADER_EXPLODE", 6},
    {"LEADER_BOSS", 7},
    {"LEADER_TENTACLE", 8},
    {"LEADER_FIRE", 10},
    {"LEADER_NECRO", 12},
    {"LEADER_SPIDER", 9},
    {"LEADER_BOOSTED", 11},
    {"BLOCKED_NONE", 0},
    {"BLOCKED_TEMP", 1},
    {"BLOCKED_PERM", 2},
    {"LAYER_FLOOR", 3},
    {"LAYER_FRONT", 1},
    {"LAYER_BACK", 2},
    {"LAYER_LESS_BACK", 4},
    {"LAYER_SKY", 0},
    {"RAIN_SNOW", 2},
    {"RAIN_ACID", 1},
    {"RAIN_NORMAL", 0},
    {"FADE_IN", 0},
    {"FADE_OUT", 1},
    {"FADE_EXPLODE", 2},
    {"DIFF_MOD_NONE", 0},
    {"DIFF_MOD_EASY", 1},
    {"DIFF_MOD_HARD", 2},
    {"QUEST_BUILDINGS", 2},
    {"QUEST_MECH", 1},
    {"QUEST_OBJECTIVES", 0},
    {"QUEST_REPUTATION", 3},
    {"QUEST_POWER", 4},
    {"DIR_FLIP", 6},
    {"SQUAD_ARCHIVE_A", 0},
    {"SQUAD_RUST_A", 1},
    {"SQUAD_PINNACLE_A", 2},
    {"SQUAD_DETRITUS_A", 3},
    {"SQUAD_ARCHIVE_B", 4},
    {"SQUAD_RUST_B", 5},
    {"SQUAD_PINNACLE_B", 6},
    {"SQUAD_DETRITUS_B", 7},
    {"SQUAD_SECRET", 10},
    {"ADVANCED_SQUAD_1", 11},
    {"ADVANCED_SQUAD_2", 12},
    {"ADVANCED_SQUAD_3", 13},
    {"ADVANCED_SQUAD_4", 14},
    {"ADVANCED_SQUAD_5", 15},
    {"ADVANCED_SQUAD_6", 16},
    {"ADVANCED_SQUAD_7", 17},
    {"SEX_MALE", 0},
    {"SEX_XENO", 3},
    {"SEX_AI", 4},
    {"SEX_FEMALE", 1},
    {"SEX_NEUTRAL", 2},
    {"TIER_NORMAL", 0},
    {"TIER_ALPHA", 1},
    {"TIER_BOSS", 2},
};

}  // namespace

void BindObjectiveNameCrackConstants(lua_State* L) {
  luabind::object globals = luabind::globals(L);
  SetAll(globals, kObjectiveNameCrack);
}

void BindGameConstants(lua_State* L) {
  luabind::object globals = luabind::globals(L);
  SetAll(globals, kBeforeInvalidNode);
  globals["INVALID_NODE"] = 4294967295u;  // unsigned: the number 4294967295, not -1
  SetAll(globals, kAfterInvalidNode);
  globals["EFFECT_DEADLY"] = true;
  globals["EFFECT_WARNING"] = false;
}
