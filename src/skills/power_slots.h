#pragma once
// Reactor power. A consumer (a weapon, one of its upgrades, a unit's move or health boost, a
// pilot) holds PowerSlots: one state per unit of power it needs. A mech holds one ReactorPower:
// its installed cores split into three pools, each counted free or in use. Powering moves units
// from free to used and records their pool in the consumer's slots; refunding moves them back.

#include <vector>

#include "core/colors.h"
#include "core/point.h"

class LuaTableWriter;
class LuaTable;

struct PowerSlots {
  enum State { kOff = 0, kOn = 1, kBonus = 2, kTemporary = 3 };

  std::vector<int> slots;
  // The last slot is the class-penalty slot, drawn with its own image.
  bool classPenalty = false;

  PowerSlots() = default;
  explicit PowerSlots(int n) { Resize(n); }
  explicit PowerSlots(std::vector<int> states) : slots(std::move(states)) {}

  // n slots, all off, no class penalty.
  void Resize(int n);
  int Size() const { return static_cast<int>(slots.size()); }
  // Powered: not empty and the first slot is not off.
  bool IsFirstOn() const { return !slots.empty() && slots.front() != kOff; }
  void Clear();
  // Power of cores installed during this visit of the upgrade screen becomes permanent.
  void CommitTemporary();

  // Top-left corner of pip i of a list of n pips drawn at pos.
  static Point PipPosition(int i, int n, Point pos, bool small);
  void Draw(Point pos, bool small, GL_Color tint) const;
  void DrawOutline(Point pos, GL_Color tint) const;
};

struct ReactorPower {
  int iNormalPower = 0;  // free normal cores
  int iUsedPower = 0;
  int iBonusPower = 0;  // free bonus power from the pilot
  int iUsedBonus = 0;
  int iUndoPower = 0;  // free cores installed during this visit of the upgrade screen
  int iUsedUndo = 0;

  // n slots, each one unit taken with TakeOne.
  PowerSlots TakeSlots(int n);
  // One unit: normal first, then undo, then bonus; 0 when every pool is empty.
  int TakeOne();
  // Takes exactly what the powered list records, or nothing at all.
  bool TryTakeSlots(const PowerSlots& s);
  // Gives back the units the slots hold; the caller turns the slots off.
  void RefundSlots(const PowerSlots& s);
  int GetFree() const { return iNormalPower + iBonusPower + iUndoPower; }
  // Installed cores; bonus power is not counted.
  int GetTotal() const { return iNormalPower + iUsedPower + iUndoPower + iUsedUndo; }
  int GetSum() const {
    return iNormalPower + iUsedPower + iBonusPower + iUsedBonus + iUndoPower + iUsedUndo;
  }
  void SetNormal(int n) { iNormalPower = n; }
  void SetBonus(int n);
  void AddBonus(int n) { iBonusPower += n; }
  void AddUndo() { ++iUndoPower; }
  void AddUndoAmount(int n) { iUndoPower += n; }
  bool HasUndoPower() const { return iUndoPower != 0 || iUsedUndo != 0; }
  // Removes up to n undo cores, free ones first; returns how many went.
  int TakeUndo(int n);
  void ResetUsed();
  void CommitUndo();

  void Save(LuaTableWriter& writer) const;
  void Load(const LuaTable& table);

  // Line spacing of the core column.
  static int CoreSpacing();
  // Positions in the core column: 11 with bonus power, else 10.
  int CorePositions() const { return iBonusPower > 0 || iUsedBonus > 0 ? 11 : 10; }
  void DrawCoreBar(Point pos, bool selected) const;
};
