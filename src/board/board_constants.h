#pragma once
// Values shared by the board, its tiles, the units and the scripts: terrains, path types and
// impact materials. The special damage amounts are the effect records' (skills/space_damage.h).

// Terrains of a tile. FIRE, ACID, LAVA and the unnamed 15 (spikes), 16 (crack) and 17 (looper)
// are commands of BoardSpace::SetTerrain, not terrains: a lava tile is WATER with lava set.
constexpr int TERRAIN_ROAD = 0;
constexpr int TERRAIN_BUILDING = 1;
constexpr int TERRAIN_RUBBLE = 2;
constexpr int TERRAIN_WATER = 3;
constexpr int TERRAIN_MOUNTAIN = 4;
constexpr int TERRAIN_ICE = 5;
constexpr int TERRAIN_FOREST = 6;
constexpr int TERRAIN_SAND = 7;
constexpr int TERRAIN_HOLE = 9;
constexpr int TERRAIN_FIRE = 11;
constexpr int TERRAIN_ACID = 12;
constexpr int TERRAIN_LAVA = 14;
// Terrain tests only: a cracked tile, and ice with one health left.
constexpr int TERRAIN_CRACKED = 16;
constexpr int TERRAIN_CRACKED_ICE = 18;

// Path types, in the low four bits of a path profile (type + team x 16). 5 (teleporting) and
// 6 (jumping) have no script name.
constexpr int PATH_GROUND = 0;
constexpr int PATH_FLYER = 1;
constexpr int PATH_MASSIVE = 2;
constexpr int PATH_PROJECTILE = 3;
constexpr int PATH_ROADRUNNER = 4;
constexpr int PATH_TELEPORT = 5;
constexpr int PATH_JUMPER = 6;
constexpr int PATH_BURROWER = 7;
constexpr int PATH_PHASING = 9;

// Materials of tiles and units: the impact sounds' "impact_index".
constexpr int IMPACT_NULL = 0;
constexpr int IMPACT_METAL = 1;
constexpr int IMPACT_ROCK = 2;
constexpr int IMPACT_FLESH = 3;
constexpr int IMPACT_INSECT = 4;
constexpr int IMPACT_BLOB = 5;
constexpr int IMPACT_SHIELD = 6;
constexpr int IMPACT_WATER = 7;

// In a push field: mirror the unit's queued shot instead of pushing.
constexpr int DIR_FLIP = 6;

// Whole-board and tile fades.
constexpr int FADE_IN = 0;
constexpr int FADE_OUT = 1;
constexpr int FADE_EXPLODE = 2;

// Where a tile draws a sprite animation of that layer number.
constexpr int LAYER_SKY = 0;
constexpr int LAYER_FRONT = 1;
constexpr int LAYER_BACK = 2;
constexpr int LAYER_FLOOR = 3;
constexpr int LAYER_LESS_BACK = 4;

// What Board::Crack does to the lava board's background.
constexpr int CRACK_LAVA = 0;
constexpr int CRACK_TENTACLE = 1;
