// The unit box's drawing.

#include "app/settings.h"
#include "battle_ui/pawn_box.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "script/lua_lookups.h"
#include "ui/ui_box.h"
#include "units/pawn.h"

// Stand-in: the unit-box drawing issue draws the portrait, the weapon bar and the header; until
// then the box lays out its slots and draws their frames.
void PawnBox::Draw() {
  statusPanel.SetCompact(IsCompactBox());
  pulse.Update();
  portraitRect = Rect2D(0, 0, 128, 128);
  origin = GetImageLoc("mech_box") + Point(0, -128);
  if (pawn == nullptr) return;
  const int gap = static_cast<int>(2 * GetValue("pawn_box_skill_gap"));
  Point bar(125 + gap, 21);
  if (pawn->IsMech()) bar.x += 40 + gap;
  for (Rect2D& r : slotRects) r = Rect2D(-2147483647, -2147483647, 0, 0);
  GL_PushMatrix();
  GL_Translate(origin);
  for (size_t i = 0; i < weapons.size() && i < slotRects.size(); ++i) {
    slotRects[i] = Rect2D(bar.x, bar.y, 126, 86);
    DrawRectOutline(slotRects[i], 2, kUiFrameColour, kUiDarkFill);
    bar.x += 126 + gap;
  }
  GL_PopMatrix();
}
SlotStatus PawnBox::GetTerrainStatus(int) const { return {}; }
void PawnBox::DrawHeader(Point) {}
void PawnBox::DrawNamePlate(Rect2D, int, bool) {}
void PawnBox::DrawTooltips() {}
void PawnBox::DrawWeaponTooltip(int) {}
void PawnBox::DrawHoveredUnitPanel(Pawn*, Point) {}
void PawnBox::DrawRepairSlot(Point&, bool, bool, bool&) {}
void PawnBox::DrawBadge(const Rect2D&, GL_Color, const std::string&) {}
