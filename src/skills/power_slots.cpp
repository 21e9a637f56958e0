/*
 * Moves units of power between a mech's pools and the slots of its consumers, and draws both.
 * Taking a unit lowers a pool's free counter and raises its used counter, while the slot's state
 * records which pool it was. Refunding reads that state to reverse the move, so slots and counters
 * have to change together. The two structs do not update each other on their own: callers pair the
 * calls.
 */
#include "skills/power_slots.h"

#include <string>

#include "app/settings.h"
#include "core/lua_table_writer.h"
#include "render/gl_primitives.h"
#include "render/image_data.h"
#include "script/lua_env.h"
#include "script/lua_table.h"

void PowerSlots::Resize(int n) {
  // The old states are overwritten, so power they hold has to be refunded first or it stays
  // counted as used. An n of 0 or below leaves an empty list.
  slots.assign(n > 0 ? static_cast<size_t>(n) : 0, kOff);
  classPenalty = false;
}

void PowerSlots::Clear() {
  for (int& s : slots) s = kOff;
}

// Changes the slots only. ReactorPower::CommitUndo is the matching step for the counters; with
// just one of them done, a later refund would go to the wrong pool.
void PowerSlots::CommitTemporary() {
  for (int& s : slots)
    if (s == kTemporary) s = kOn;
}

Point PowerSlots::PipPosition(int i, int n, Point pos, bool small) {
  if (small) return Point(pos.x - 9 * n + 2 + 18 * i, pos.y + 4);
  // Pips are 36 apart and the row is centred near pos.x: two pips at x = 100 start at 67 and 103.
  // Small pips are 18 apart.
  return Point(pos.x - 18 * n + 3 + 36 * i, pos.y);
}

void PowerSlots::Draw(Point pos, bool small, GL_Color tint) const {
  const std::string suffix = small ? "_small" : "";
  const int n = Size();
  for (int i = 0; i < n; ++i) {
    const Point at = PipPosition(i, n, pos, small);
    const bool penaltySlot = classPenalty && i == n - 1;
    const std::string base = std::string("ui/upgrade/") + (penaltySlot ? "power2" : "power");
    // Small lists are drawn as off whatever their states, so only the off images need the suffix.
    switch (small ? kOff : slots[i]) {
      case kOff:
        DrawNamedImage("ui/upgrade/power_off_bg" + suffix + ".png", at, COLOR_WHITE);
        DrawNamedImage(base + "_off" + suffix + ".png", at, penaltySlot ? COLOR_WHITE : tint);
        break;
      case kOn:
        DrawNamedImage(base + "_on.png", at, COLOR_WHITE);
        break;
      case kBonus:
        DrawNamedImage(base + "_on_bonus.png", at, COLOR_WHITE);
        break;
      case kTemporary:
        DrawNamedImage(base + "temp_on.png", at, COLOR_WHITE);
        break;
      default:
        break;
    }
  }
}

void PowerSlots::DrawOutline(Point pos, GL_Color tint) const {
  for (int i = 0; i < Size(); ++i)
    DrawNamedImage("ui/upgrade/power_outline.png", PipPosition(i, Size(), pos, false), tint);
}

PowerSlots ReactorPower::TakeSlots(int n) {
  PowerSlots s(n);
  // When the pools run out the remaining slots are off and the units already taken are kept: with
  // a single free unit, n = 3 gives one powered slot and two off.
  for (int& slot : s.slots) slot = TakeOne();
  return s;
}

int ReactorPower::TakeOne() {
  if (iNormalPower > 0) {
    --iNormalPower;
    ++iUsedPower;
    return PowerSlots::kOn;
  }
  if (iUndoPower > 0) {
    --iUndoPower;
    ++iUsedUndo;
    return PowerSlots::kTemporary;
  }
  if (iBonusPower > 0) {
    --iBonusPower;
    ++iUsedBonus;
    return PowerSlots::kBonus;
  }
  return PowerSlots::kOff;
}

bool ReactorPower::TryTakeSlots(const PowerSlots& s) {
  if (!s.IsFirstOn()) return false;
  // The need is counted per pool before anything moves, so a refusal changes nothing. Two kOn
  // slots and one kBonus need two normal units and one bonus unit free; spare undo power cannot
  // stand in for either.
  int normal = 0, bonus = 0, undo = 0;
  for (int slot : s.slots) {
    if (slot == PowerSlots::kOn) ++normal;
    if (slot == PowerSlots::kBonus) ++bonus;
    if (slot == PowerSlots::kTemporary) ++undo;
  }
  if (normal > iNormalPower || bonus > iBonusPower || undo > iUndoPower) return false;
  iNormalPower -= normal;
  iUsedPower += normal;
  iBonusPower -= bonus;
  iUsedBonus += bonus;
  iUndoPower -= undo;
  iUsedUndo += undo;
  return true;
}

// The slots keep their states, so a second call with the same list would count the units twice and
// could push the used counters below 0.
void ReactorPower::RefundSlots(const PowerSlots& s) {
  for (int slot : s.slots) {
    if (slot == PowerSlots::kOn) {
      --iUsedPower;
      ++iNormalPower;
    } else if (slot == PowerSlots::kBonus) {
      --iUsedBonus;
      ++iBonusPower;
    } else if (slot == PowerSlots::kTemporary) {
      --iUsedUndo;
      ++iUndoPower;
    }
  }
}

void ReactorPower::SetBonus(int n) {
  iBonusPower = n;
  // The bonus pool starts unused; the installed cores in use are not touched.
  iUsedBonus = 0;
}

// Removing a core in use lowers only the counter; the slot it powers still reads kTemporary. With
// 1 free and 2 used, TakeUndo(2) leaves 0 free and 1 used.
int ReactorPower::TakeUndo(int n) {
  int removed = 0;
  while (removed < n) {
    if (iUndoPower > 0)
      --iUndoPower;
    else if (iUsedUndo > 0)
      --iUsedUndo;
    else
      break;
    ++removed;
  }
  return removed;
}

// Frees normal and undo cores but drops bonus power altogether, so that has to be set again. Slots
// still powered must be cleared without a refund, or their units would be counted twice.
void ReactorPower::ResetUsed() {
  iNormalPower += iUsedPower;
  iUsedPower = 0;
  iUndoPower += iUsedUndo;
  iUsedUndo = 0;
  iBonusPower = 0;
  iUsedBonus = 0;
}

// Free stays free and used stays used, so GetFree and GetTotal do not change.
void ReactorPower::CommitUndo() {
  iNormalPower += iUndoPower;
  iUsedPower += iUsedUndo;
  iUndoPower = 0;
  iUsedUndo = 0;
}

void ReactorPower::Save(LuaTableWriter& writer) const {
  writer.WriteInt("iNormalPower", iNormalPower);
  writer.WriteInt("iUsedPower", iUsedPower);
  writer.WriteInt("iBonusPower", iBonusPower);
  writer.WriteInt("iUsedBonus", iUsedBonus);
  writer.WriteInt("iUndoPower", iUndoPower);
  writer.WriteInt("iUsedUndo", iUsedUndo);
}

void ReactorPower::Load(const LuaTable& table) {
  iNormalPower = table.Get<int>("iNormalPower", 0);
  iUsedPower = table.Get<int>("iUsedPower", 0);
  iBonusPower = table.Get<int>("iBonusPower", 0);
  iUsedBonus = table.Get<int>("iUsedBonus", 0);
  iUndoPower = table.Get<int>("iUndoPower", 0);
  iUsedUndo = table.Get<int>("iUsedUndo", 0);
}

int ReactorPower::CoreSpacing() {
  return gActiveLua.GetInt("upgrade_reactor_gap", 0) - (IsGamepad() ? 3 : 0) + 1;
}

void ReactorPower::DrawCoreBar(Point pos, bool selected) const {
  const int spacing = CoreSpacing();
  const std::string off = selected ? "ui/upgrade/power_off_select.png" : "ui/upgrade/power_off.png";
  const std::string on = selected ? "ui/upgrade/power_on_select.png" : "ui/upgrade/power_on.png";
  const int free = GetFree();
  const int sum = GetSum();
  // Free units come first, in the order normal, bonus, undo, then units in use, then bare lines.
  // With 2 normal, 1 bonus and 1 undo free and 3 in use, positions 0 to 3 are lit, 4 to 6 are off
  // and 7 to 10 are lines.
  for (int i = 0; i < CorePositions(); ++i) {
    const Point at(pos.x, pos.y + i * spacing);
    if (i < free) {
      std::string image = "ui/upgrade/powertemp_on.png";
      if (i < iNormalPower)
        image = on;
      else if (i < iNormalPower + iBonusPower)
        image = "ui/upgrade/power_on_bonus.png";
      DrawNamedImage(image, at, COLOR_WHITE);
    } else if (i < sum) {
      DrawNamedImage(off, at, COLOR_BLUE_LIGHT);
    } else {
      const GL_Color line = selected ? GL_Color(217, 199, 136, 1) : COLOR_BLUE_LIGHT;
      GL_DrawLine(3, PointF(static_cast<float>(at.x + 8), static_cast<float>(at.y + 8)),
                  PointF(static_cast<float>(at.x + 20), static_cast<float>(at.y + 8)), line, line);
    }
  }
}
