#pragma once
// Shape checks of the board-state block and the unit records before they are read. The table
// readers throw on a value of the wrong type, and a reader that stops half-way leaves a board
// half-loaded; so the readers first check every key they will read, and refuse a damaged
// block whole, naming the first bad key, before anything changes.

#include <string>

class LuaTable;

// A board-state block: the board's keys, every tile record, and the unit records that
// "pawn_count" announces (each must be present).
bool CheckBoardState(const LuaTable& block, std::string& error);
// One unit record with its pilot, weapons and state records.
bool CheckPawnRecord(const LuaTable& record, std::string& error);

// The largest board side a block may ask for.
constexpr int kMaxBoardSide = 64;
// The most tiles a board has; also the most tile records, units and queued spawns a block may
// hold (each makes a unit or a tile, and a board holds no more).
constexpr int kMaxBoardTiles = kMaxBoardSide * kMaxBoardSide;
