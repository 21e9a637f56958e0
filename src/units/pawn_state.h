#pragma once
// The part of a unit that an undo restores: its health bar and status flags.

#include "ui/value_bar.h"

class LuaTable;
class LuaTableWriter;

struct PawnState {
  ValueBar health;  // value = health, maximum = maximum health
  bool bOnFire = false;
  bool bFrozen = false;
  bool bGuard = false;
  bool bAcid = false;
  bool bForceField = false;  // the shield
  bool bBoosted = false;
  bool bInjured = false;
  int iStateBonus = 0;
  bool bInfected = false;

  // Every status flag off (not the state bonus).
  void Clear();
  // Frozen, acid, guard, shield, fire and health; the other flags are not compared.
  bool operator!=(const PawnState& o) const;
  bool operator==(const PawnState& o) const { return !(*this != o); }

  // The state record (pawn_record.cpp): the flags only when asked for, then the health bar.
  void Save(LuaTableWriter& writer, bool withFlags) const;
  // Every flag from its key (a missing flag is cleared); the maximum before the value.
  void Load(const LuaTable& table);
};
