// The game's global constants, the shared vocabulary of the scripts and the program. The
// scripts rely on these exact values; nothing stops a script from overwriting one. Each family
// has its own table, with the line the scripting reference shows beside each name.
#include <iterator>
#include <luabind/object.hpp>
#include <span>
#include <vector>

#include "lua_api/binding_docs.h"
#include "lua_api/game_bindings.h"

namespace {

struct IntConstant {
  const char* name;
  int value;
  const char* text;
};

using ConstantFamily = std::span<const IntConstant>;

void SetAll(luabind::object& globals, ConstantFamily constants) {
  for (const IntConstant& c : constants) globals[c.name] = c.value;
}

// Objective states of GameMap:AddObjective.
constexpr IntConstant kObjectiveStates[] = {
    {"OBJ_STANDARD", 0, "An objective still open."},
    {"OBJ_FAILED", 1, "An objective failed."},
    {"OBJ_COMPLETE", 2, "An objective met."},
};
// Forms of a pilot's name for BoardPawn:GetPilotName.
constexpr IntConstant kPilotNameForms[] = {
    {"NAME_SECOND", 3, "The second name alone."},
    {"NAME_FIRST", 2, "The first name alone."},
    {"NAME_NORMAL", 0, "The full name as shown."},
    {"NAME_REVERSE", 4, "Second name, then first (\"Second, First\")."},
};
// What Board:Crack does to the lava board's background.
constexpr IntConstant kCrackModes[] = {
    {"CRACK_TENTACLE", 1, "A tentacle rises from a background piece."},
    {"CRACK_LAVA", 0, "A background piece cracks."},
};

// Set before INVALID_NODE.
// Difficulty settings (GetDifficulty).
constexpr IntConstant kDifficulties[] = {
    {"DIFF_EASY", 0, "Easy."},
    {"DIFF_HARD", 2, "Hard."},
    {"DIFF_NORMAL", 1, "Normal."},
    {"DIFF_UNFAIR", 3, "Unfair."},
};
// The owner id of an environment's effect.
constexpr IntConstant kEnvironmentOwner[] = {
    {"ENV_EFFECT", -10, "The owner id (SkillEffect.iOwner) of the mission's environment."},
};
// Building people flags.
constexpr IntConstant kPopulationStates[] = {
    {"POPULATED", 1, "A building with people."},
    {"UNPOPULATED", 0, "A building without people."},
    {"TOTAL", 2, "Both, when counting buildings."},
};

// Set after INVALID_NODE.
// The largest integer, set again with the game's constants; its line is the basic one
// (bind_basic.cpp).
constexpr IntConstant kLargestInt[] = {{"INT_MAX", 2147483647, nullptr}};
// Path types: how a unit moves (Board:IsBlocked, GetPath).
constexpr IntConstant kPathTypes[] = {
    {"PATH_PROJECTILE", 3, "A shot's path: stops at the first unit or obstacle."},
    {"PATH_FLYER", 1, "Flies over water and holes."},
    {"PATH_GROUND", 0, "Walks."},
    {"PATH_MASSIVE", 2, "Walks and wades through water."},
    {"PATH_PHASING", 9, "Passes through units."},
    {"PATH_BURROWER", 7, "Moves underground."},
    {"PATH_ROADRUNNER", 4, "Walks roads only."},
};
// Target-area kinds of a weapon.
constexpr IntConstant kZoneKinds[] = {
    {"ZONE_NONE", 0, "No target area."},
    {"ZONE_DIR", 1, "The area along one direction."},
    {"ZONE_ALL", 2, "The whole area."},
    {"ZONE_CUSTOM", 3, "An area the weapon's script draws."},
};
// Teams of units, and the team filters of the searches.
constexpr IntConstant kTeams[] = {
    {"TEAM_PLAYER", 1, "The player's units."},
    {"TEAM_MECH", 4, "The player's mechs (a filter)."},
    {"TEAM_ENEMY", 6, "The enemies."},
    {"TEAM_ENEMY_MAJOR", -1, "The major enemies (a filter)."},
    {"TEAM_NONE", 2, "No team: neutral objects, or \"let the type choose\"."},
    {"TEAM_ANY", 2, "Any team (a filter)."},
    {"TEAM_BOTS", 8, "The robot enemies."},
};
// Enemy factions.
constexpr IntConstant kFactions[] = {
    {"FACTION_DEFAULT", 0, "The ordinary enemies."},
    {"FACTION_BOTS", 1, "The robots."},
    {"FACTION_TOTAL", 2, "The number of factions."},
};
// Values of SpaceDamage's iFire, iSmoke, iShield, iAcid, iFrozen and iCrack.
constexpr IntConstant kTileEffectActions[] = {
    {"EFFECT_NONE", 0, "Leaves the tile's state alone."},
    {"EFFECT_CREATE", 1, "Creates the state (fire, smoke, shield...)."},
    {"EFFECT_REMOVE", 2, "Removes it."},
};
// Terrains of a tile (Board:GetTerrain, SetTerrain, SpaceDamage.iTerrain).
constexpr IntConstant kTerrains[] = {
    {"TERRAIN_WATER", 3, "Water: ground units drown."},
    {"TERRAIN_BUILDING", 1, "A building."},
    {"TERRAIN_ROAD", 0, "Plain ground."},
    {"TERRAIN_RUBBLE", 2, "A destroyed building or mountain."},
    {"TERRAIN_MOUNTAIN", 4, "A mountain: blocks, takes two hits."},
    {"TERRAIN_SAND", 7, "Sand: smoke when hit."},
    {"TERRAIN_FOREST", 6, "Forest: catches fire when hit."},
    {"TERRAIN_ACID", 12, "Sets acid on the tile (a command of SetTerrain)."},
    {"TERRAIN_FIRE", 11, "Sets the tile on fire (a command of SetTerrain)."},
    {"TERRAIN_ICE", 5, "Ice: breaks into water."},
    {"TERRAIN_HOLE", 9, "A chasm: ground units fall."},
    {"TERRAIN_LAVA", 14, "Water with lava (a command of SetTerrain)."},
};
// Text size options.
constexpr IntConstant kFontModes[] = {
    {"FONT_MODE_NORMAL", 0, "Ordinary text."},
    {"FONT_MODE_LARGE", 1, "Large text."},
    {"FONT_MODE_PHONE", 2, "The small-screen layout's text."},
};
// Materials of tiles and units: which impact sound plays.
constexpr IntConstant kImpactMaterials[] = {
    {"IMPACT_NULL", 0, "No sound."},   {"IMPACT_METAL", 1, "Metal."},
    {"IMPACT_ROCK", 2, "Rock."},       {"IMPACT_FLESH", 3, "Flesh."},
    {"IMPACT_BLOB", 5, "A blob."},     {"IMPACT_INSECT", 4, "An insect."},
    {"IMPACT_SHIELD", 6, "A shield."}, {"IMPACT_WATER", 7, "Water."},
};
// Kinds of objective reward (Objective.category).
constexpr IntConstant kRewardKinds[] = {
    {"REWARD_POD", 3, "A time pod."},
    {"REWARD_POWER", 1, "Grid power."},
    {"REWARD_REP", 0, "Reputation."},
    {"REWARD_TECH", 2, "A reactor core."},
};
// Special damage amounts of SpaceDamage.iDamage.
constexpr IntConstant kDamageAmounts[] = {
    {"DAMAGE_DEATH", 1000, "Kills whatever is hit."},
    {"DAMAGE_ZERO", 500, "A hit dealt and shown as 0."},
    {"SERIOUSLY_JUST_ONE", 3626, "A grid-power gain of exactly one, never doubled."},
};
// Unit ids fixed for the scripts.
constexpr IntConstant kFixedPawnIds[] = {
    {"PAWN_ID_CEO", 2000, "The corporation CEO's speaker id."},
    {"PAWN_ID_ARCHIVE", 2001, "The Archive speaker's id."},
    {"PAWN_ID_RST", 2002, "The R.S.T. speaker's id."},
    {"PAWN_ID_PINNACLE", 2003, "The Pinnacle speaker's id."},
    {"PAWN_ID_MECH", 1000, "The first mech's id."},
};
// Special delays of SpaceDamage.fDelay.
constexpr IntConstant kStepDelays[] = {
    {"FULL_DELAY", -1, "Waits until the board is idle."},
    {"PROJ_DELAY", -2, "Waits until no shot is in flight."},
    {"NO_DELAY", 0, "No wait."},
};
// Game events (GameMap:IsEvent, GetEventCount).
constexpr IntConstant kGameEvents[] = {
    {"EVENT_SPAWNBLOCKED", 16, "A spawn was blocked."},
    {"EVENT_ENEMY_KILLED", 2, "An enemy was killed."},
    {"EVENT_MOUNTAIN_DESTROYED", 3, "A mountain was destroyed."},
    {"EVENT_ACID_DESTROYED", 18, "Acid was cleared."},
    {"EVENT_REPAIR_PICKUP", 72, "A repair item was picked up."},
    {"EVENT_REPAIR_UNDO", 73, "A repair pickup was undone."},
};
// Enemy leader kinds (BoardPawn:SetMutation, IsMutation).
constexpr IntConstant kLeaderKinds[] = {
    {"LEADER_NONE", 0, "No leader."},
    {"LEADER_HEALTH", 1, "Enemies get more health."},
    {"LEADER_VINES", 2, "Vines."},
    {"LEADER_REGEN", 4, "Enemies regenerate."},
    {"LEADER_ARMOR", 5, "Enemies are armoured."},
    {"LEADER_EXPLODE", 6, "Enemies explode on death."},
    {"LEADER_BOSS", 7, "A boss."},
    {"LEADER_TENTACLE", 8, "Tentacles."},
    {"LEADER_FIRE", 10, "Fire."},
    {"LEADER_NECRO", 12, "Dead enemies rise."},
    {"LEADER_SPIDER", 9, "Spiders."},
    {"LEADER_BOOSTED", 11, "Enemies are boosted."},
};
// Values of Board:BlockSpawn.
constexpr IntConstant kSpawnBlocks[] = {
    {"BLOCKED_NONE", 0, "Spawns allowed."},
    {"BLOCKED_TEMP", 1, "Blocked until the player's next turn."},
    {"BLOCKED_PERM", 2, "Blocked for the mission."},
};
// Where a tile draws an animation of that layer.
constexpr IntConstant kAnimationLayers[] = {
    {"LAYER_FLOOR", 3, "On the floor."},   {"LAYER_FRONT", 1, "In front of units."},
    {"LAYER_BACK", 2, "Behind units."},    {"LAYER_LESS_BACK", 4, "Just behind units."},
    {"LAYER_SKY", 0, "Above everything."},
};
// Kinds of Board:SetWeather.
constexpr IntConstant kRainKinds[] = {
    {"RAIN_SNOW", 2, "Snow."},
    {"RAIN_ACID", 1, "Acid rain."},
    {"RAIN_NORMAL", 0, "Rain."},
};
// Modes of Board:Fade.
constexpr IntConstant kFadeModes[] = {
    {"FADE_IN", 0, "Fades the board in."},
    {"FADE_OUT", 1, "Fades it out."},
    {"FADE_EXPLODE", 2, "The explosion fade."},
};
// A mission's difficulty change.
constexpr IntConstant kDifficultyMods[] = {
    {"DIFF_MOD_NONE", 0, "As the run's difficulty."},
    {"DIFF_MOD_EASY", 1, "Easier."},
    {"DIFF_MOD_HARD", 2, "Harder."},
};
// Island side quests.
constexpr IntConstant kQuestKinds[] = {
    {"QUEST_BUILDINGS", 2, "Keep buildings standing."},
    {"QUEST_MECH", 1, "Keep the mechs healthy (also \"no quest\")."},
    {"QUEST_OBJECTIVES", 0, "Meet objectives."},
    {"QUEST_REPUTATION", 3, "Earn reputation."},
    {"QUEST_POWER", 4, "Keep grid power."},
};
// A special push direction.
constexpr IntConstant kPushFlip[] = {
    {"DIR_FLIP", 6,
     "As SpaceDamage.iPush: turns the unit's queued shot around instead of pushing."},
};
// Squad numbers (Squad.id).
constexpr IntConstant kSquadIds[] = {
    {"SQUAD_ARCHIVE_A", 0, "The Archive's first squad."},
    {"SQUAD_RUST_A", 1, "R.S.T.'s first squad."},
    {"SQUAD_PINNACLE_A", 2, "Pinnacle's first squad."},
    {"SQUAD_DETRITUS_A", 3, "Detritus's first squad."},
    {"SQUAD_ARCHIVE_B", 4, "The Archive's second squad."},
    {"SQUAD_RUST_B", 5, "R.S.T.'s second squad."},
    {"SQUAD_PINNACLE_B", 6, "Pinnacle's second squad."},
    {"SQUAD_DETRITUS_B", 7, "Detritus's second squad."},
    {"SQUAD_SECRET", 10, "The secret squad."},
    {"ADVANCED_SQUAD_1", 11, "Advanced squad 1."},
    {"ADVANCED_SQUAD_2", 12, "Advanced squad 2."},
    {"ADVANCED_SQUAD_3", 13, "Advanced squad 3."},
    {"ADVANCED_SQUAD_4", 14, "Advanced squad 4."},
    {"ADVANCED_SQUAD_5", 15, "Advanced squad 5."},
    {"ADVANCED_SQUAD_6", 16, "Advanced squad 6."},
    {"ADVANCED_SQUAD_7", 17, "Advanced squad 7."},
};
// Pilots' kinds of voice.
constexpr IntConstant kPilotSexes[] = {
    {"SEX_MALE", 0, "Male."},     {"SEX_XENO", 3, "Alien."},      {"SEX_AI", 4, "Artificial."},
    {"SEX_FEMALE", 1, "Female."}, {"SEX_NEUTRAL", 2, "Neutral."},
};
// Enemy tiers (the last character of a type name).
constexpr IntConstant kEnemyTiers[] = {
    {"TIER_NORMAL", 0, "An ordinary enemy."},
    {"TIER_ALPHA", 1, "An alpha enemy."},
    {"TIER_BOSS", 2, "A boss."},
};

// The families in registration order: INVALID_NODE, the booleans and the unit factory object
// are set on their own.
constexpr ConstantFamily kObjectiveNameCrackFamilies[] = {kObjectiveStates, kPilotNameForms,
                                                          kCrackModes};
constexpr ConstantFamily kBeforeInvalidNodeFamilies[] = {kDifficulties, kEnvironmentOwner,
                                                         kPopulationStates};
constexpr ConstantFamily kAfterInvalidNodeFamilies[] = {
    kLargestInt,        kPathTypes,       kZoneKinds,  kTeams,           kFactions,
    kTileEffectActions, kTerrains,        kFontModes,  kImpactMaterials, kRewardKinds,
    kDamageAmounts,     kFixedPawnIds,    kStepDelays, kGameEvents,      kLeaderKinds,
    kSpawnBlocks,       kAnimationLayers, kRainKinds,  kFadeModes,       kDifficultyMods,
    kQuestKinds,        kPushFlip,        kSquadIds,   kPilotSexes,      kEnemyTiers,
};

// The constants set on their own.
constexpr LuaDoc kSingleConstantDocs[] = {
    {"INVALID_NODE", "int", "4294967295 (unsigned): the path searches' \"no node\"."},
    {"EFFECT_DEADLY", "bool", "true: a preview mark of a deadly step."},
    {"EFFECT_WARNING", "bool", "false: a preview mark of a warning only."},
};

}  // namespace

std::vector<LuaDoc> GameConstantDocs() {
  std::vector<LuaDoc> docs(std::begin(kSingleConstantDocs), std::end(kSingleConstantDocs));
  for (const auto& families : {std::span<const ConstantFamily>(kObjectiveNameCrackFamilies),
                               std::span<const ConstantFamily>(kBeforeInvalidNodeFamilies),
                               std::span<const ConstantFamily>(kAfterInvalidNodeFamilies)})
    for (ConstantFamily family : families)
      for (const IntConstant& c : family)
        if (c.text) docs.push_back({c.name, "int", c.text});
  return docs;
}

void BindObjectiveNameCrackConstants(lua_State* L) {
  luabind::object globals = luabind::globals(L);
  for (ConstantFamily family : kObjectiveNameCrackFamilies) SetAll(globals, family);
}

void BindGameConstants(lua_State* L) {
  luabind::object globals = luabind::globals(L);
  for (ConstantFamily family : kBeforeInvalidNodeFamilies) SetAll(globals, family);
  globals["INVALID_NODE"] = 4294967295u;  // unsigned: the number 4294967295, not -1
  for (ConstantFamily family : kAfterInvalidNodeFamilies) SetAll(globals, family);
  globals["EFFECT_DEADLY"] = true;
  globals["EFFECT_WARNING"] = false;
}
