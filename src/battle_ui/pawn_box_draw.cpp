// The unit box's drawing: the portrait frame and weapon bar (Draw), the unit header, the name
// plate, and the tooltips of weapons, the pilot and the unit's statuses.

#include <algorithm>
#include <cmath>
#include <string>

#include "app/languages.h"
#include "app/settings.h"
#include "battle_ui/pawn_box.h"
#include "battle_ui/pawn_list.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_lookups.h"
#include "skills/skill.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"
#include "ui/ui_box.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

// Lays the box out afresh on each draw and keeps the resulting rectangles for hit tests and
// tooltips. Draw takes the origin from the layout, shifts the matrix by it and moves one running
// position, `bar`, from slot to slot. The rectangles in slotRects, portraitRect and the buttons
// are relative to that origin, while headerRect and the status panel's position already include
// it. The tooltip methods add the origin themselves, so they match the picture only after Draw has
// set it. DrawHoveredUnitPanel borrows the same status panel for another unit and then hands it
// back.
constexpr GL_Color kFrame(73, 92, 121, 1);
constexpr GL_Color kFill(13, 15, 23, 1);
constexpr GL_Color kHovered(217, 235, 200, 1);
constexpr GL_Color kArmed(255, 127, 0, 1);
constexpr GL_Color kRepairFill(34, 34, 42, 1);
constexpr GL_Color kGlow(217, 199, 136, 1);
constexpr GL_Color kUsesOutline(35, 42, 59, 1);
// The frame colour brightened by half: 73, 92 and 121 times 1.5 give 109.5, 138 and 181.5.
constexpr GL_Color kTurnOver(109.5f, 138, 181.5f, 1);
constexpr GL_Color kRed(255, 50, 50, 1);
constexpr GL_Color kWhite(255, 255, 255, 1);
constexpr GL_Color kGrey(125, 125, 125, 1);
constexpr GL_Color kBlack(0, 0, 0, 1);
// Same size as the cancel and confirm buttons, so on touch they line up with the one slot left
// beside them.
const Point kSlot(126, 86);
const Rect2D kPortrait(0, 0, 128, 128);

// Halves go away from zero, so 31.5 becomes 32 and -31.5 becomes -32.
int Round(float v) { return static_cast<int>(std::lround(v)); }

// Lays a translucent black veil over what is already drawn, so it must come after the picture it
// darkens and before any text that should stay bright. Veils add up when a slot gets more than
// one.
void Dim(const Rect2D& r, float alpha) {
  DrawRect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
           static_cast<float>(r.h), GL_Color(0, 0, 0, alpha));
}

// The second, outer outline that marks a slot as usable or armed. It lies 3 units outside the slot
// on each side: a 126 by 86 slot gets a ring of 132 by 92.
void Ring(const Rect2D& r, GL_Color colour) {
  DrawRectOutline(r.x - 3, r.y - 3, r.w + 6, r.h + 6, 1, colour, COLOR_NONE);
}

// Gives the unscaled texture size, or zero for an image without a texture, so position sums still
// work. Callers that draw at scale 2 subtract this full size to centre, as it is half of the
// doubled picture.
Point SizeOf(const ImageData* image) {
  if (image == nullptr || image->texture == nullptr) return Point(0, 0);
  return Point(image->texture->width, image->texture->height);
}

std::string T(const std::string& key) { return GetText(key, "", "", ""); }

}  // namespace

// The first match wins, so the order of the tests is the priority: submerged before frozen, then
// the bonus shift, then smoke; within water, lava before acid. `slot` matters only for the repair,
// which reports nothing on a frozen unit, even a submerged one. A frozen unit in acid water thus
// shows acid on its weapons and no status on its repair.
SlotStatus PawnBox::GetTerrainStatus(int slot) const {
  SlotStatus out;
  if (pawn == nullptr) return out;
  if (slot == kRepair && pawn->IsFrozen()) return out;
  if (pawn->IsSubmerged()) {
    if (pawn->IsInLava()) return {"combat/icons/icon_lava.png", "Pawn_Box_Lava", Point(0, 0)};
    if (pawn->IsAcid()) return {"combat/icons/icon_acid_water.png", "Pawn_Box_Acid", Point(0, 0)};
    return {"combat/icons/icon_water.png", "Pawn_Box_Water", Point(0, 0)};
  }
  if (pawn->IsFrozen()) return {"combat/icons/icon_frozen.png", "Pawn_Box_Ice", Point(0, 0)};
  // A status with text but no icon; callers must test the icon separately, since Empty() is false
  // here.
  if (pawn->HasBonusShift()) return {"", "Pawn_Box_Shot", Point(0, 0)};
  if (pawn->IsSmokeBlocked()) return {"combat/icons/icon_smoke.png", "Pawn_Box_Smoke", Point(2, 1)};
  return out;
}

// Puts an 18 unit square flush into the lower right corner. On a 126 by 86 slot it starts at (108,
// 68) from the slot's corner, and the text is centred on its middle, 9 units in.
void PawnBox::DrawBadge(const Rect2D& rect, GL_Color colour, const std::string& text) {
  const Point at(rect.x + rect.w - 18, rect.y + rect.h - 18);
  DrawRectOutline(at.x, at.y, 18, 18, 2, colour, kFill);
  PrintStringCentered(703, at + Point(9, 2), text, kWhite);
}

// Draws the repair at `bar` and then moves `bar` past it, so the weapons that follow start in the
// right place. It sets `anyStatus` when a status covers the slot but never clears it; the caller
// starts it at false. The caller also makes sure that there is a unit.
void PawnBox::DrawRepairSlot(Point& bar, bool interactive, bool canAct, bool& anyStatus) {
  const bool compact = IsCompactBox();
  const int r = compact ? 65 : 40;
  const Rect2D rect(bar.x, bar.y, r, kSlot.y);
  // The button is moved along with the drawing, so its hover test and the repair tooltip use the
  // place where the slot is drawn.
  repairButton.SetPosition(rect.x, rect.y);
  repairButton.SetSize(Point(rect.w, rect.h));
  GL_Color colour = kFrame;
  if (repairButton.IsHovered()) colour = kHovered;
  // Armed is tested after hovered and so wins when both hold.
  if (armed == kRepair) colour = kArmed;
  DrawRect(rect.x + 3.0f, rect.y + 3.0f, rect.w - 6.0f, rect.h - 6.0f, kRepairFill);
  DrawRectOutline(rect, 2, colour, COLOR_NONE);
  if (interactive) Ring(rect, colour);
  // Later choices override earlier ones: a replaced repair keeps its own picture even when the
  // unit is frozen, and the Vortiq_Skill ability overrides both.
  std::string image = pawn->IsRepairReplaced() ? "weapons/repair_super.png" : "weapons/repair.png";
  if (pawn->IsFrozen() && !pawn->IsRepairReplaced()) image = "weapons/repair_frozen.png";
  if (pawn->IsAbility("Vortiq_Skill")) image = "weapons/repair_vortiq.png";
  ImageData* picture = gResourceControl.GetImage(image);
  picture->Render(Point(rect.x + r / 2 - SizeOf(picture).x / 2, rect.y + 3), false, kWhite);
  if (pawn->IsFrozen() && pawn->IsActive()) {
    DrawRect(static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
             static_cast<float>(rect.h), GL_Color(217, 199, 136, 0.5f * pulse.GetPingPong(false)));
    // The pulsing fill above covers the whole slot, frame included, so the outline is drawn once
    // more on top.
    DrawRectOutline(rect, 2, colour, COLOR_NONE);
  }
  if (canAct) {
    if (interactive && !IsGamepad() && !IsTouch()) DrawBadge(rect, colour, "R");
  } else {
    Dim(rect, 0.55f);
  }
  const SlotStatus status = GetTerrainStatus(kRepair);
  if (!status.Empty()) {
    anyStatus = true;
    // This veil comes on top of the one for a unit that cannot act. With ordinary alpha blending
    // two veils of 0.55 leave 0.45 times 0.45, about a fifth of the brightness.
    Dim(rect, 0.55f);
    if (!status.icon.empty()) {
      ImageData* icon = gResourceControl.GetImage(status.icon);
      const Point size = SizeOf(icon);
      icon->RenderScaled(2.0f, Point(rect.x + rect.w / 2 - size.x, rect.y + rect.h / 2 - size.y),
                         false, kWhite);
    }
  }
  if (interactive && armed != kRepair && pawn->IsSelected() && IsGamepad()) {
    if (ImageData* glyph = GetGamepadButtonImage(2)) {
      const Point size = SizeOf(glyph);
      glyph->Render(Point(rect.x + rect.w + 3 - size.x, rect.y + rect.h + 3 - size.y), false,
                    status.Empty() ? kWhite : kGrey);
    }
  }
  // Has to advance by the same gap that Draw uses between weapons, or the spacing of the bar
  // becomes uneven.
  bar.x += r + static_cast<int>(2 * GetValue("pawn_box_skill_gap"));
}

void PawnBox::Draw() {
  const bool compact = IsCompactBox();
  statusPanel.SetCompact(compact);
  pulse.Update();
  portraitRect = kPortrait;
  origin = GetImageLoc("mech_box");
  // The vertical place depends on what will be drawn. In the wide layout a unit with a portrait
  // lifts the box by 128, the portrait's height, and one without lowers it by 10. In the compact
  // layout a controllable portrait unit ends at -128 + 15 = -113, and one that is not controllable
  // at 10 + 15 - 20 = 5, as it gets no bar.
  const bool portrait = pawn != nullptr && pawn->IsPortrait();
  if (pawn == nullptr)
    origin.y -= 128;
  else if ((compact && notControllable) || !portrait)
    origin.y += 10;
  else
    origin.y -= 128;
  if (compact) {
    origin.y += 15;
    if (pawn == nullptr || (notControllable && portrait)) origin.y -= 20;
  }
  // Without a unit the box has nothing to show: no empty frame stands in for it.
  if (pawn == nullptr) return;
  // Each return from here on has to pop this matrix first, or the shift would stay on everything
  // drawn later.
  GL_PushMatrix();
  GL_Translate(origin);
  // A unit that is no longer on a board is dropped here, before anything reads it for drawing. The
  // stored flag is passed on so that this refresh keeps the setting of the last SetPawn.
  if (!pawn->HasBoard()) {
    GL_PopMatrix();
    SetPawn(nullptr, flag_);
    return;
  }
  // Slots not drawn this frame take no hits.
  for (Rect2D& rect : slotRects) rect = Rect2D(-2147483647, -2147483647, 0, 0);
  // The hint runs while a selected unit has moved, can still use weapons and has none armed. It is
  // started only when idle, because a restart on each frame would hold the pulse at its beginning.
  if (pawn->HasMoved() && !pawn->IsWeaponArmed() && pawn->IsSelected() && pawn->CanUseWeapons()) {
    if (!moveHint.active) moveHint.Start(0.0f);
    moveHint.SetDuration(1.5f);
    moveHint.Update();
  } else {
    moveHint.Stop(false);
  }

  const int gap = static_cast<int>(2 * GetValue("pawn_box_skill_gap"));
  // The weapon slots are centred on the portrait's height: (128 - 86) / 2 puts them 21 units down.
  Point bar(kPortrait.w + gap - 3, (kPortrait.h - kSlot.y) / 2);
  DrawHeader(bar);
  const int hovered = GetHoveredSlot(false);
  for (bool& active : slotActive_) active = false;

  // The compact layout shows the bar for controllable units, with or without a portrait; the wide
  // layout shows it for units with a portrait, controllable or not.
  const bool showBar = compact ? !notControllable : portrait;
  if (!showBar) {
    GL_PopMatrix();
    statusPanel.DrawIcons();
    return;
  }
  // `interactive` means that the slots can be used now, and it controls rings, badges and glyphs.
  const bool interactive =
      !notControllable && pawn->IsActive() && mode == MissionPhase::kPlayerTurn;
  // False in one case only: a controllable unit that is inactive during the player's turn. Units
  // that are not controllable, and all units in other phases, are therefore not darkened as if
  // their turn were spent.
  const bool canAct = pawn->IsActive() || notControllable || mode != MissionPhase::kPlayerTurn;
  const bool touchArmed = IsTouch() && armed != -1;
  const int n = static_cast<int>(weapons.size());
  const int r = compact ? 65 : 40;
  const bool repairShown = pawn->IsMech() && (!pawn->IsDead() || compact);
  // The width must add up to what is drawn below. With a 40 wide repair, two weapons and a gap of
  // 10 it is 50 + 2 * 136 + 9 = 331, plus 133 for the portrait in the wide layout.
  int wb = (repairShown ? r + 10 : 0) + n * (kSlot.x + gap) + 9;
  if (!compact) wb += kPortrait.w + 5;
  // On touch an armed weapon or repair replaces the full bar with one slot and two buttons, so the
  // width is counted anew: 126 + 126 + 126 + 56 = 434.
  if (touchArmed) wb = cancelButton.GetRect().w + confirmButton.GetRect().w + kSlot.x + 56;
  DrawRectOutline(-7, bar.y - 10, wb, bar.y + kSlot.y, 2, kFrame, kFill);

  if (!compact) {
    DrawRectOutline(portraitRect, 2, kFrame, kFill);
    DrawNamePlate(portraitRect, 2, true);
    // In the wide layout a dead unit shows its portrait but no slots. The compact layout goes on
    // and prints the state across the bar instead.
    if (pawn->IsDead()) {
      GL_PopMatrix();
      return;
    }
  } else {
    // Takes back the room that `bar` kept for the portrait, which the compact layout draws in the
    // header.
    bar.x -= kPortrait.w + 6;
  }

  bool anyStatus = false;
  if (pawn->IsMech() && (!IsTouch() || armed == kRepair || armed == -1))
    DrawRepairSlot(bar, interactive, canAct, anyStatus);

  for (int i = 0; i < n; ++i) {
    // With the repair armed, `armed` is 50 and matches no index, so all weapons are skipped and
    // only the repair stays beside the buttons.
    if (touchArmed && armed != i) continue;
    const Rect2D rect(bar.x, bar.y, kSlot.x, kSlot.y);
    // Stored before `bar` moves on, and relative to the origin; the weapon tooltips and the
    // gamepad glyphs read this rectangle.
    if (i < static_cast<int>(slotRects.size())) slotRects[i] = rect;
    bar.x += kSlot.x + gap;
    const Skill& weapon = *weapons[i];
    DrawRect(static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
             static_cast<float>(rect.h), kFill);
    // The icon is drawn at double size, so subtracting its full size centres it. An icon 60 wide
    // starts at 63 - 60 = 3 and covers 120 of the 126 units, leaving 3 on each side.
    const Point iconSize = SizeOf(weapon.GetIconImage());
    weapon.DrawIcon(Point(rect.x + Round(rect.w / 2.0f) - iconSize.x,
                          rect.y + Round(rect.h / 2.0f) - iconSize.y),
                    2.0f, 0, kWhite);
    // Only a limited weapon can be used up; the count of an unlimited one is not looked at.
    const bool used = weapon.IsLimited() && weapon.GetUses() < 1;
    bool active = false;
    // The order decides overlapping cases: an armed weapon is shown as armed whatever else holds,
    // and a passive one never counts as active or gets the veil for used weapons.
    if (armed == i) {
      DrawRectOutline(rect, 2, kArmed, COLOR_NONE);
      Ring(rect, kArmed);
      active = true;
    } else if (weapon.IsPassive()) {
      DrawRectOutline(rect, 2, hovered == i ? kHovered : kFrame, COLOR_NONE);
    } else if (used) {
      DrawRectOutline(rect, 2, kFrame, COLOR_NONE);
      Dim(rect, 0.35f);
    } else {
      const GL_Color colour = hovered == i ? kHovered : kFrame;
      DrawRectOutline(rect, 2, colour, COLOR_NONE);
      if (interactive) Ring(rect, colour);
      active = interactive;
    }
    if (weapon.IsLimited())
      PrintStringOutlined(14, Point(rect.x + 5, rect.y + kSlot.y - 20),
                          T("Pawn_Box_Uses") + ": " + std::to_string(weapon.GetUses()), kWhite,
                          kUsesOutline);
    // Remembered for the glyph pass at the end of Draw, which runs after all slots are placed. The
    // bound keeps a longer weapon list from writing past the array.
    if (i < kSlots) slotActive_[i] = active;
    if (active && !IsGamepad() && !IsTouch()) DrawBadge(rect, kFrame, std::to_string(i + 1));

    if (canAct) {
      const SlotStatus status = GetTerrainStatus(i);
      if (!status.Empty()) {
        anyStatus = true;
        Dim(rect, 0.55f);
        const bool hasIcon = !status.icon.empty();
        Point at(rect.x + Round(rect.w / 2.0f), rect.y + Round(rect.h / 2.0f));
        at = at - statusLabel.GetPos();
        if (hasIcon) at = at + (IsTouch() ? Point(5, 0) : Point(5, -4));
        const std::string text = T(status.text);
        // The text is drawn twice at the same place, first as a dark outline and then in white on
        // top. The outline mode has to be switched off in between, or it would also apply to the
        // white pass and later text.
        SetTextOutlinePass(true);
        statusLabel.DrawAt(text, at, kFill);
        SetTextOutlinePass(false);
        statusLabel.DrawAt(text, at, kWhite);
        if (hasIcon && gResourceControl.ImageExists(status.icon)) {
          ImageData* icon = gResourceControl.GetImage(status.icon);
          // Status offsets are in unscaled pixels and doubled with the icon. For smoke, (2, 1)
          // gives x = 4 - 6 = -2, and the icon's lower edge falls 2 + 1 = 3 units below the slot.
          icon->RenderScaled(2.0f,
                             Point(rect.x + 2 * status.offset.x - 6,
                                   rect.y + kSlot.y + 2 * (status.offset.y - SizeOf(icon).y) + 1),
                             false, kWhite);
        }
      } else if (moveHint.active && !weapon.IsPassive() && !used) {
        // Reached only when no status covers the slot, so the hint to fire never glows on a weapon
        // that the unit's state blocks.
        DrawRect(rect.x + 3.0f, rect.y + 3.0f, rect.w - 6.0f, rect.h - 6.0f,
                 GL_Color(217, 199, 136, 0.45f * moveHint.GetPingPong(false)));
      }
    } else {
      Dim(rect, 0.55f);
    }

    // With mouse and keyboard the armed slot tells how to let go of the weapon, naming the key
    // bound to Deselect. On touch the cancel button has this role.
    if (armed == i && !IsGamepad() && !IsTouch()) {
      Dim(rect, 0.7f);
      const std::string text =
          GetText("Disarm_Info", GetHotkeyText(HotkeyIndex::Deselect, -1), "", "");
      const int font = FitFontToWidth(12, text, rect.w - 5);
      PrintStringCenteredOutlined(font, Point(rect.x + rect.w / 2, rect.y + rect.h / 2 - 36), text,
                                  kWhite, kBlack);
    }
  }

  if (compact) {
    // Counts the slots in the bar, the repair included. With fewer than two the bar is narrow, so
    // the text gets a smaller font and sits 5 units lower.
    const bool small = (pawn->IsMech() ? 1 : 0) + n < 2;
    const int dy = small ? -5 : -10;
    const int font = small ? 12 : 18;
    // The frame starts at -7, so wb / 2 - 7 is its middle. With bar.y = 21 the height is 11 + 107
    // / 2 - 10 = 54 for the larger font.
    const Point at(wb / 2 - 7, bar.y - 10 + (bar.y + kSlot.y) / 2 + dy);
    if (pawn->IsDead()) {
      PrintStringCenteredOutlined(
          font, at, T(pawn->IsEnemy() ? "Pilot_EnemyDead" : "Pilot_Disabled"), kRed, kFill);
    } else if (!notControllable && !pawn->IsActive() && mode == MissionPhase::kPlayerTurn) {
      const std::string text = T("Pilot_TurnOver");
      PrintStringCenteredOutlined(FitFontToWidth(font, text, wb - 20), at, text, kTurnOver, kFill);
    }
  }

  if (touchArmed) {
    // `bar` already stands behind the one slot that was drawn, so the buttons follow it directly:
    // cancel first, then confirm after a gap of 15.
    cancelButton.SetPosition(bar.x, bar.y);
    cancelButton.SetSize(kSlot);
    bar.x += kSlot.x + 15;
    confirmButton.SetPosition(bar.x, bar.y);
    confirmButton.SetSize(kSlot);
    cancelButton.SetText("");
    confirmButton.SetText("");
    confirmButton.SetActive(confirmEnabled);
    cancelButton.Draw();
    confirmButton.Draw();
    const Rect2D c = confirmButton.GetRect();
    if (confirmEnabled) {
      const std::string text = T("Button_Confirm_Touch_Shot");
      const int font = FitFontToWidth(18, text, c.w - 15);
      PrintStringWrappedCentered(font, GetCenteredTextPos(font, c, Point(0, -4)), c.w - 15, text,
                                 kWhite);
    } else {
      // While confirming is not possible the button tells what to do next. A two-click skill that
      // has its first click asks for the second target; in other cases, also without an armed
      // skill object, the first prompt is used.
      const std::shared_ptr<Skill> skill = pawn->GetArmedSkillObject();
      const bool second = skill && skill->IsTwoClick() && skill->HasFirstClick();
      const std::string text = T(second ? "Button_Select2_Touch_Shot" : "Button_Select_Touch_Shot");
      const int font = FitFontToWidth(12, text, c.w - 15);
      PrintStringWrappedCentered(font, Point(c.x + c.w / 2, c.y + c.h / 2 + 2), c.w - 15, text,
                                 kWhite);
    }
    const Rect2D x = cancelButton.GetRect();
    const std::string cancel = T("Button_Disarm_Touch_Shot");
    const int font = FitFontToWidth(18, cancel, x.w - 15);
    PrintStringWrappedCentered(font, GetCenteredTextPos(font, x, Point(0, -2)), x.w - 15, cancel,
                               kWhite);
  }

  if (IsGamepad() && pawn->IsSelected()) {
    for (int i = 1; i <= std::min(n, static_cast<int>(kSlots)); ++i) {
      // The armed slot counts as active but needs no glyph, since it is already chosen.
      if (!slotActive_[i - 1] || armed == i - 1) continue;
      const int button = i == 1 ? 22 : i == 2 ? 10 : -1;
      // A third weapon has no glyph.
      ImageData* glyph = button < 0 ? nullptr : GetGamepadButtonImage(button);
      if (glyph == nullptr) continue;
      const Rect2D& rect = slotRects[i - 1];
      const Point size = SizeOf(glyph);
      // The glyph is drawn at twice its size but set back by only 1.75 times, so it hangs over the
      // corner. One 16 wide starts 25 units left of the slot's right edge and ends 7 beyond it. A
      // status on any slot, the repair included, greys all these glyphs.
      glyph->RenderScaled(2.0f,
                          Point(rect.x + rect.w + 3 - Round(1.75f * size.x),
                                rect.y + rect.h + 3 - Round(1.75f * size.y)),
                          false, anyStatus ? kGrey : kWhite);
    }
  }
  GL_PopMatrix();
  // Drawn after the pop because DrawHeader gave the panel a position that already includes the
  // origin; inside the matrix the origin would count twice.
  statusPanel.DrawIcons();
}

// Draws the pilot into `rect`, relative to the current matrix, and needs a unit to be set. Draw
// uses it for the large portrait with the name, DrawHeader for the small one without. A dead
// unit's pilot is drawn without animation.
void PawnBox::DrawNamePlate(Rect2D rect, int scale, bool withName) {
  const std::shared_ptr<Pilot> pilot = pawn->GetPilot();
  const Point at(rect.x + 3, rect.y + 3);
  if (pilot) {
    if (pawn->IsDead())
      pilot->DrawPortrait(at, scale);
    else
      pilot->DrawPortraitAnimated(at, scale, false);
  }
  if (pawn->HasPilot() && withName) {
    const std::string name = pawn->GetPilotName(1);
    const int w = static_cast<int>(GetTextSize(10, 1000, name).x);
    int d = 0;
    int e = 0;
    // The plate grows upwards for taller scripts while its lower edge stays: -22 + 18 and, for
    // Arabic, -30 + 26 both end 4 units above the portrait's bottom.
    if (IsArabic()) {
      d = -8;
      e = 8;
    } else if (IsNonLatinLanguage()) {
      d = -2;
      e = 2;
    }
    gResourceControl.GetImage("ui/combat/name_plate.png")
        ->RenderStretched(Point(rect.x + 3, rect.y + rect.h - 22 + d), Point(w + 25, 18 + e),
                          kWhite);
    PrintStringAt(10, Point(rect.x + 10, rect.y + rect.h - (IsArabic() ? 25 : 21)), name, kWhite);
  }
  // The small portrait gets no state text; Draw prints it across the bar in the compact layout.
  if (IsCompactBox()) return;
  const Point centre(rect.x + rect.w / 2, rect.y + rect.h / 2);
  if (pawn->IsDead()) {
    Dim(rect, 0.55f);
    PrintStringCenteredOutlined(
        12, centre, T(pawn->IsEnemy() ? "Pilot_EnemyDead" : "Pilot_Disabled"), kRed, kFill);
    DrawRectOutline(rect, 1, kFrame, COLOR_NONE);
    return;
  }
  // The same condition as `canAct` in Draw, so portrait and slots darken together.
  if (pawn->IsActive() || mode != MissionPhase::kPlayerTurn || notControllable) return;
  Dim(rect, 0.55f);
  PrintStringCenteredOutlined(12, centre, T("Pilot_TurnOver"), kTurnOver, kFill);
  DrawRectOutline(rect, 1, kFrame, COLOR_NONE);
}

// Places the header above the bar, using only the height of `bar`. `bar` is passed by value, so
// the slots are not moved. It also hands the status panel its area and position, so it has to run
// before the icons are drawn.
void PawnBox::DrawHeader(Point bar) {
  const bool compact = IsCompactBox();
  const int font = g_FontControl.GetFontStyle("PawnBox", 0);
  const Point image = pawn->GetImageSize();
  const std::string name = pawn->GetMechName();
  const PointF nameSize = GetTextSize(font, 1000, name);
  const int nw = static_cast<int>(nameSize.x);
  const bool portrait = pawn->IsPortrait();
  Point c(-7, bar.y - 65);
  // The plain header is as tall as the unit's picture with a margin, so the whole unit shows;
  // it grows upwards from its bottom edge.
  int m = std::max(25, image.y + 8);
  if (compact) {
    m = 56;
    if (portrait) c.y += 20;
  }
  // The bottom edge stays fixed at c.y + 20. With bar.y = 21 in the wide layout it lies at -24,
  // and a picture 40 high gives m = 48 and a top of -72.
  int top = c.y + 20 - m;
  Point namePos(c.x + image.x + 20, top + 5 + (compact ? 0 : (m - 25) / 2));
  // The header holds the move value and the status icons at its right end, inside the box.
  const int statusWidth =
      45 + GetImageLoc("pawn_status_gap").x * static_cast<int>(pawn->GetStatusEntries().size());
  int w = nw + image.x + 35 + statusWidth;
  if (compact) w = (portrait ? nw + image.x + 103 : nw + image.x + 25) + statusWidth;
  int height = m;
  Point offset(0, 0);
  // The taller scripts need more room than the short header of a small picture gives.
  if (!compact && (IsArabic() || IsThai()) && m < 41) {
    top -= 8;
    height = m + 16;
    // The frame gains 8 units above and 8 below. `top` has moved up by 8, so this offset brings
    // the picture and the icons back to the middle; the name was placed before the move and needs
    // none.
    offset = Point(0, 8);
  }
  const GL_Color colour = statusPanel.IsHovered() ? kGlow : kFrame;
  DrawRectOutline(c.x, top, w, height, 2, colour, kFill);
  Point anchor(c.x + image.x / 2 + 10, top + m / 2);
  anchor = anchor + offset;
  if (compact && portrait) {
    const Rect2D q(c.x + 12, top - 3, 62, 62);
    DrawNamePlate(Rect2D(q.x - 3, q.y - 3, q.w + 6, q.h + 6), 1, false);
    DrawRectOutline(q, 1, colour, COLOR_NONE);
    // Name and picture both move right by 72 to clear the small portrait, and the wider sum for
    // `w` above makes room for it.
    namePos.x += 72;
    if (pawn->IsMech() && pawn->HasPilot()) {
      DrawRectOutline(q.x - 5, q.y, 7, 62, 1, kFrame, COLOR_NONE);
      DrawLevelPips(colour, Point(q.x - 5, q.y), *pawn, false);
    }
    anchor.x += 72;
  }
  if (compact) namePos.y += 18;
  PrintStringAt(font, namePos, name, kWhite);
  // A picture larger than its room is cut at the frame's inner edge. The box is drawn moved by
  // its origin and the screen's shake; the clip takes screen units.
  const Point screen = origin + GetScreenShakeOffset();
  GL_PushClipRect(c.x + screen.x + 2, top + screen.y + 2, w - 4, height - 4, true);
  pawn->DrawAt(anchor, 1, -2, colour);
  GL_PopClipRect();
  // Kept with the origin added but without the shake, so the hover area stays still while the
  // picture trembles.
  headerRect = Rect2D(c.x + origin.x, top + origin.y, w, height);
  statusPanel.SetArea(headerRect);
  if (compact)
    statusPanel.SetPosition(Point(c.x + w - statusWidth, top + m / 2 - 9) + origin);
  else
    statusPanel.SetPosition(Point(c.x + w - statusWidth, top + (m - 20) / 2) + origin + offset);
}

void PawnBox::DrawTooltips() {
  if (pawn == nullptr) return;
  const bool compact = IsCompactBox();
  if (notControllable && statusPanel.IsHovered()) {
    if (const std::shared_ptr<Skill> shown = pawn->GetDisplaySkill()) {
      if (!compact && pawn->IsPortrait())
        DrawRectOutline(Rect2D(portraitRect.x + origin.x, portraitRect.y + origin.y, portraitRect.w,
                               portraitRect.h),
                        2, kGlow, COLOR_NONE);
      // Beside the status tooltip as last laid out.
      const Rect2D r = statusPanel.GetTooltipRect();
      shown->BuildTooltip(Point(r.x + r.w + 15, r.y + r.h), 0, Point(-1, -1));
    }
  }
  statusPanel.DrawTooltip(false, 1);
  const std::shared_ptr<Pilot> pilot = pawn->GetPilot();
  if (compact) {
    if (statusPanel.IsHovered() && pawn->IsMech() && pilot) {
      const Rect2D area = statusPanel.GetArea();
      Rect2D out;
      // The info box is raised by its own height plus 20, so that it ends above the header instead
      // of covering it.
      pilot->DrawInfoBox(out, Point(area.x, area.y - (20 + pilot->GetTooltip(true, true).h)), true,
                         true);
    }
  } else if (portraitRect.Contains(pointer.x, pointer.y, false) && !notControllable &&
             pawn->IsMech() && !tooltipsSuppressed && pilot) {
    Rect2D out;
    pilot->DrawInfoBox(out, origin + Point(128 + 20, 64 - 92), false, true);
    DrawRectOutline(Rect2D(portraitRect.x + origin.x, portraitRect.y + origin.y, portraitRect.w,
                           portraitRect.h),
                    2, kGlow, COLOR_NONE);
  }
  // On touch with something armed only the armed control may show its tooltip, as the other slots
  // are hidden then. In that branch `armed` is not -1, so a result of no slot cannot match it.
  if (!IsTouch() || armed == -1) {
    if (pawn->IsMech() && repairButton.IsHovered() && armed != kRepair && gMouse.CanShowTooltip() &&
        !tooltipsSuppressed)
      DrawWeaponTooltip(kRepair);
    const int slot = GetHoveredSlot(false);
    if (slot != -1) DrawWeaponTooltip(slot);
  } else if (gMouse.CanShowTooltip()) {
    if (armed == kRepair && repairButton.ContainsPoint(pointer.x, pointer.y))
      DrawWeaponTooltip(kRepair);
    else if (GetHoveredSlot(true) == armed)
      DrawWeaponTooltip(armed);
  }
}

void PawnBox::DrawWeaponTooltip(int slot) {
  if (pawn == nullptr) return;
  // For a unit that is no mech the repair falls through to the range check below, where 50 is
  // rejected as an index.
  if (slot == kRepair && pawn->IsMech()) {
    if (tooltipsSuppressed) return;
    if (const std::shared_ptr<Skill> repair = pawn->GetSkill(kRepair))
      repair->BuildTooltip(repairButton.GetPosition() + origin + Point(65, 0), 0, Point(-1, -1));
    return;
  }
  if (tooltipsSuppressed || slot < 0 || slot >= static_cast<int>(weapons.size()) || slot >= kSlots)
    return;
  // The range check above has to come first, as `slot` indexes both slotRects and weapons here.
  const Rect2D& r = slotRects[slot];
  weapons[slot]->BuildTooltip(origin + Point(r.x + r.w + 20, r.y + r.h - 130), 1, Point(-1, -1));
}

// Shows the tooltips of a unit on the board with the box's own status panel, which is lent to
// `unit` for the call. `screen` is in screen units and the origin is not added.
void PawnBox::DrawHoveredUnitPanel(Pawn* unit, Point screen) {
  if (unit == nullptr) return;
  // This setting is shared by all skills, so it has to be switched back before the method ends, or
  // later weapon tooltips would be laid out centred too.
  Skill::SetTooltipCentred(true);
  statusPanel.SetPawn(unit);
  statusPanel.SetEntries(unit->GetStatusEntries());
  statusPanel.SetPosition(screen);
  const Point tile = unit->GetSpace();
  statusPanel.DrawTooltip(true, tile.y < tile.x ? 3 : 1);
  // Read after DrawTooltip, so that the pilot's box or the skill's tooltip stands 15 units to the
  // right of the panel just drawn.
  const Rect2D r = statusPanel.GetTooltipRect();
  if (unit->IsControllable() && unit->IsMech() && unit->HasPilot()) {
    Rect2D out;
    unit->GetPilot()->DrawInfoBox(out, Point(r.x + r.w + 15, r.y), false, true);
  } else if (!unit->IsControllable()) {
    if (const std::shared_ptr<Skill> shown = unit->GetDisplaySkill())
      shown->BuildTooltip(Point(r.x + r.w + 15, r.y + r.h / 2 - 12), 0, Point(-1, -1));
  }
  // Gives the panel back to the box's own unit, which may be none; its position is set again by
  // the next DrawHeader.
  statusPanel.SetPawn(pawn);
  Skill::SetTooltipCentred(false);
}
