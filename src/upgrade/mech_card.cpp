/*
 * Draws a mech's card in one pass: the frame is sized from the measured name, then come the name
 * and a fading line, two weapon slots filled from the usable skills, and last the stat boxes,
 * trait icon and class name. Positions all derive from the card's corner, and the group after the
 * slots also shifts with the number of skills.
 */
#include "upgrade/mech_card.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "render/gl_primitives.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "skills/skill.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/tooltip_shadow.h"
#include "units/pawn.h"

namespace {

constexpr int kSlotWidth = 64;
constexpr int kSlotHeight = 44;
constexpr int kSlotStep = 67;

// A missing image or texture counts as 0 x 0, so the centring below still works without a null
// check.
Point SizeOf(const ImageData* image) {
  if (image == nullptr || image->texture == nullptr) return Point(0, 0);
  return Point(image->texture->width, image->texture->height);
}

}  // namespace

Rect2D DrawMechCard(Point position, Pawn& mech, GL_Color fill) {
  const int font = g_FontControl.GetFontStyle("HangarNames", 0);
  const std::string name = mech.GetMechName();
  const int nameWidth = static_cast<int>(GetTextSize(font, 1000, name).x);
  // The card widens with long names: 200 px of text keeps the minimum of 257, 300 px gives 320.
  const Rect2D card(position.x - 13, position.y - 13, std::max(257, nameWidth + 20), 95);
  DrawRectOutline(card, 3, COLOR_BLUE_DARK, fill);
  DrawTooltipShadow(card);

  PrintString(font, name, card.x + 15, card.y + 13, COLOR_WHITE);
  GL_DrawLine(
      2, PointF(static_cast<float>(card.x + 15), static_cast<float>(card.y + 35)),
      PointF(static_cast<float>(card.x + 15 + card.w - 92), static_cast<float>(card.y + 35)),
      COLOR_BLUE_LIGHT, COLOR_BLUE_LIGHT.WithAlpha(0.0f));

  // Entry 0 of the usable list is the move; the weapons follow.
  const std::vector<std::shared_ptr<Skill>> skills = mech.GetSkills(true);
  Point slot(card.x + 15, card.y + 41);
  for (std::size_t k = 0; k < 2; ++k) {
    const Rect2D r(slot.x + static_cast<int>(k) * kSlotStep, slot.y, kSlotWidth, kSlotHeight);
    DrawRectOutline(r, 2, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);
    if (k + 1 < skills.size() && skills[k + 1]) {
      // The weapon art is made for this slot: drawn at its own size, centred.
      const Point size = SizeOf(skills[k + 1]->GetIconImage());
      skills[k + 1]->DrawIcon(Point(r.x + (r.w - size.x) / 2, r.y + (r.h - size.y) / 2), 1.0f, 0,
                              COLOR_WHITE);
    }
  }
  // A list holding just the move gets the notice; an empty list gets none.
  if (skills.size() == 1)
    PrintStringWrappedCenteredXY(10, Point(slot.x + kSlotWidth / 2, slot.y + kSlotHeight / 2),
                                 kSlotWidth - 10, GetLocalizedText("No_Weapon"), COLOR_WHITE);

  // The unit's boxes after the slots, one slot further left for a mech with fewer weapons.
  Point after(slot.x + 2 * kSlotStep, slot.y);
  if (skills.size() < 3) after.x -= kSlotStep;
  mech.DrawStatBox(after + Point(-5, 2), 0, false);
  mech.DrawStatBox(after + Point(25, 2), 1, false);
  // Flying is tested first, so a mech that is both flying and armoured shows the flying icon.
  const char* trait = mech.IsFlying()    ? "combat/icons/icon_flying.png"
                      : mech.IsArmored() ? "combat/icons/icon_armor.png"
                                         : nullptr;
  if (trait != nullptr) {
    ImageData* icon = gResourceControl.GetImage(trait);
    const Point at = after + Point(53, 2);
    icon->RenderOutline(at, COLOR_BLACK);
    icon->Render(at, false, COLOR_WHITE);
  }
  PrintString(10, mech.GetClassName(), after.x, after.y + 25, COLOR_YELLOW);
  return card;
}
