#pragma once
// The state the battle model keeps outside any one board, for a fresh start (every test fixture
// of the battle model calls it; a new run will too).

// Back to start-up: the tileset cache and its slots, the tiles' drawing switches (the grid, the
// opaque marks, electric smoke, the grid's power bar), the unit ids, the units the pawn factory
// made (deleted), the shield images, the pilots' shared portraits, the squad whose passives
// are in play (none), the tip preview's passive and its simulating flag.
void ResetBattleModelState();
