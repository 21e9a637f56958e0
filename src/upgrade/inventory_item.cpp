/*
 * Shows and handles equipment slots that hold a weapon or a pilot, with one power switch per
 * upgrade of a held weapon. Setting an entry rebuilds the switches, and the pointer or a selection
 * then marks the one the tooltip describes. Drawing does more than paint: it advances the name
 * scroll and the message timers, places the switches for later pointer tests, and records the name
 * strip that the drop frame reads, so the frame belongs after the slot's own drawing. A slot
 * marked as drag source keeps its entry but is painted as empty. Entries are saved as a weapon id
 * or as a pilot's full data.
 */
#include "upgrade/inventory_item.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "core/lua_table_writer.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "script/lua_lookups.h"
#include "script/lua_table.h"
#include "skills/skill.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "units/pilot.h"

namespace {

// Red, green and blue run to 255 but alpha runs from 0 to 1, as the 0.35 used in DrawFrame shows.
constexpr GL_Color kSlotFill(34, 34, 42, 1);
constexpr GL_Color kHighlight(217, 199, 136, 1);
constexpr GL_Color kFrameBlue(73, 92, 121, 1);  // the light blue of frames
constexpr GL_Color kStripFill(35, 42, 59, 1);
constexpr GL_Color kDarkBlue(13, 15, 23, 1);
constexpr GL_Color kDarkGray(75, 75, 75, 1);
constexpr GL_Color kYellow(255, 255, 50, 1);
constexpr GL_Color kRed(255, 50, 50, 1);
constexpr GL_Color kWhite(255, 255, 255, 1);
constexpr GL_Color kBlack(0, 0, 0, 1);
constexpr GL_Color kGreen(50, 255, 50, 1);
constexpr int kCaptionFont = 9;
constexpr int kToggleExtraWidth = 24;
constexpr float kNameScale = 0.8f;

// Alpha is kept, so a darkened fill stays as opaque as the colour it came from.
GL_Color Scaled(GL_Color c, float f) { return GL_Color(c.r * f, c.g * f, c.b * f, c.a); }
GL_Color WithAlpha(GL_Color c, float a) { return GL_Color(c.r, c.g, c.b, a); }

// Rounds up, so a text 40.2 wide counts as 41 and is not taken to fit where it would stick out.
int TextWidth(int font, const std::string& text) {
  return static_cast<int>(std::ceil(GetTextSize(font, INT_MAX, text).x));
}

}  // namespace

// ---- SkillToggle -----------------------------------------------------------------------------

SkillToggle::SkillToggle(const std::string& boxName) : Button("", BoxRef(boxName).GetRect()) {}

int SkillToggle::CaptionFont() {
  if (IsSimplifiedChinese()) return 100;
  if (IsTraditionalChinese()) return 400;
  if (IsJapanese()) return 200;
  if (IsKorean()) return 300;
  if (IsThai()) return 500;
  if (IsArabic()) return 600;
  return kCaptionFont;
}

// The label is cleared before the early return, so a null weapon or an index outside the name list
// leaves no caption, and Draw prints none. After the move only the member may be used, as `value`
// is empty.
void SkillToggle::SetWeapon(std::shared_ptr<Skill> value, int index) {
  weapon = std::move(value);
  upgradeIndex = index;
  label.clear();
  if (!weapon) return;
  const std::vector<std::string> names = Skill::GetUpgradeListFor(weapon->GetId());
  if (index >= 0 && index < static_cast<int>(names.size()))
    label = names[static_cast<size_t>(index)];
}

bool SkillToggle::IsPowered() const {
  if (weapon) return weapon->IsUpgradePowered(upgradeIndex);
  return slots.IsFirstOn();
}

// Slots given through SetSlots count only while no weapon is set; IsPowered follows the same rule,
// so fill and slots agree.
PowerSlots SkillToggle::GetSlots() const {
  if (weapon) return weapon->GetUpgradeSlots(upgradeIndex);
  return slots;
}

// A new message replaces the old one and restarts its time. The timer is updated only in Draw, so
// a switch that isn't drawn keeps its message.
void SkillToggle::ShowMessage(const std::string& text) {
  message = text;
  messageTimer.Start(0);
}

void SkillToggle::Draw() {
  const bool powered = IsPowered();
  const bool highlighted = IsHighlighted();
  GL_Color fill = powered ? kStripFill : kDarkBlue;
  // Under the gamepad the highlight tints the fill as well, at two strengths so that powered and
  // unpowered switches still differ.
  if (IsGamepad() && highlighted) fill = Scaled(kHighlight, powered ? 0.5f : 0.15f);
  const GL_Color outline = highlighted ? kHighlight : kFrameBlue;
  DrawRectOutline(rect_, 1, outline, fill);
  if (IsActive())
    DrawRectOutline(rect_.x + 2, rect_.y + 2, rect_.w - 4, rect_.h - 4, 2, outline, fill);

  // Raised by 10 to leave room for the power slots, which sit 9 above the bottom edge.
  const Point centre(rect_.x + rect_.w / 2, rect_.y + rect_.h / 2 - 10);
  messageTimer.Update();
  // A running message takes the caption's place, even when there is no caption.
  if (messageTimer.active) {
    PrintStringCentered(CaptionFont(), centre, message, kRed);
  } else if (!label.empty()) {
    PrintStringCentered(CaptionFont(), centre, ::GetText(label, "", "", ""),
                        powered ? kWhite : kFrameBlue);
  }
  if (IsActive())
    GetSlots().Draw(Point(rect_.x + rect_.w / 2, rect_.y + rect_.h - 9), false, kWhite);
}

// ---- InventoryItem ---------------------------------------------------------------------------

InventoryItem::InventoryItem()
    : Button("upgrade_skill"), bigBox("upgrade_skill_big"), smallBox("upgrade_skill_small") {}

void InventoryItem::SetEntry(const InventoryEntry& value) {
  if (value.GetPilot() && value.GetPilot()->IsArtificial()) return;
  entry = value;
  // Cleared before the kind is checked, so a pilot or an empty entry leaves no switches from the
  // previous weapon. References into GetToggles() end here.
  toggles.clear();
  if (entry.GetKind() != kWeaponKind) return;
  const std::shared_ptr<Skill>& weapon = entry.GetWeapon();
  for (int i = 0; i < weapon->GetUpgradeCount(); ++i) {
    // Every switch starts on the rectangle of box 0; DrawToggles gives each its real place.
    toggles.emplace_back("upgrade_upgrade_0");
    toggles.back().SetWeapon(weapon, i);
  }
}

// Copied before the reset, which would otherwise empty the result. Switches left behind are not
// drawn, since DrawToggles needs a weapon.
InventoryEntry InventoryItem::TakeEntry() {
  InventoryEntry out = entry;
  entry.Reset();
  return out;
}

void InventoryItem::RemoveIfEqual(const InventoryEntry& value) {
  if (entry == value) entry.Reset();
}

void InventoryItem::RemoveIfId(const std::string& id) {
  if (!id.empty() && GetEntryId() == id) entry.Reset();
}

std::string InventoryItem::GetEntryId() const {
  if (entry.GetPilot()) return entry.GetPilot()->GetId();
  if (entry.GetWeapon()) return entry.GetWeapon()->GetId();
  return "";
}

// An empty slot answers with what it accepts: 2 for a pilot slot, 0 for one that takes any kind.
int InventoryItem::GetKind() const {
  const int kind = entry.GetKind();
  return kind != 0 ? kind : slotKind;
}

// The class goes only to the weapon held now, so call this after SetEntry. The animation is not
// owned and must stay valid until it is replaced, because DrawTooltip passes it on.
void InventoryItem::SetMech(const std::string& className, Animation* animation) {
  if (entry.GetWeapon()) entry.GetWeapon()->SetMechClass(className);
  mechAnimation = animation;
}

int InventoryItem::GetHoveredToggle() const {
  for (size_t i = 0; i < toggles.size(); ++i)
    if (toggles[i].IsHighlighted()) return static_cast<int>(i);
  return -1;
}

// An index that matches no switch, such as -1, deselects them all.
void InventoryItem::SelectToggle(int index) {
  selectedToggle = index;
  for (size_t i = 0; i < toggles.size(); ++i) toggles[i].SetSelected(static_cast<int>(i) == index);
}

void InventoryItem::ShowMessage(const std::string& text) {
  message = text;
  messageTimer.Start(0);
}

void InventoryItem::ShowToggleMessage(int index, const std::string& text) {
  if (index >= 0 && index < static_cast<int>(toggles.size()))
    toggles[static_cast<size_t>(index)].ShowMessage(text);
}

void InventoryItem::OnMouseMove(int x, int y) {
  Button::OnMouseMove(x, y);
  if (!IsActive()) return;
  // Each switch is tested against the rectangle DrawToggles last gave it.
  for (SkillToggle& toggle : toggles) toggle.OnMouseMove(x, y);
}

int InventoryItem::NameFont() {
  if (IsJapanese()) return 201;
  if (IsKorean()) return 301;
  return 10;
}

// False only for a weapon that sits on a mech in a full-size slot and can't be used; a slot
// without a weapon counts as powered.
bool InventoryItem::LooksPowered() const {
  const std::shared_ptr<Skill>& weapon = entry.GetWeapon();
  return !weapon || weapon->IsUsable() || !weapon->IsEquipped() || compact;
}

Rect2D InventoryItem::GetSlotRect() const {
  const Point at = GetPosition();
  // A held pilot decides the shape before the slot's kind does: a slot for any kind is square with
  // a pilot in it and has the weapon box when empty.
  if (HasPilot() || slotKind == kPilotKind) {
    const int size = compact ? kCompactPilotSize : kPilotSize;
    return Rect2D(at, size, size);
  }
  if (compact) {
    const Rect2D box = smallBox.GetRect();
    return Rect2D(at.x + 2, at.y, box.w, box.h);
  }
  const Rect2D box = bigBox.GetRect();
  return Rect2D(at.x, at.y, box.w, box.h);
}

// On a screen 1280 wide, a button at x 900 gives 1045; 1045 + 250 passes the edge, so the corner
// moves to 675. At x 885 the sum is exactly 1280 and the corner stays at 1030.
Point InventoryItem::TooltipCorner(Point position, int screenWidth) {
  Point corner(position.x + 145, position.y - 65);
  if (corner.x + 250 > screenWidth) corner.x -= 370;
  return corner;
}

// The centre swings around the middle of the slot. For a slot of 120 and a text of 214, travel is
// 214 - 114 = 100: phase 0 gives 59, phase 0.25 gives 116.5 and phase 0.75 gives 1.5. The factor
// 0.575 is a little over half, so the text runs slightly past each end before it turns.
float InventoryItem::ScrollCentre(int slotWidth, int textWidth, float phase) {
  const float travel = static_cast<float>(textWidth - (slotWidth - 6));
  return static_cast<float>(slotWidth) / 2.0f +
         travel * 0.575f * std::sin(2.0f * std::numbers::pi_v<float> * phase) - 1.0f;
}

void InventoryItem::Draw(int xOffset, int which) {
  const int font = NameFont();
  const std::string name = entry.GetName();
  const Point iconOffset = GetImageLoc("upgrade_skillimage");
  const Rect2D slot = GetSlotRect();
  // DrawWeapon does not run for a drag source, so a strip widened for a long name is set back
  // here; otherwise DrawFrame would still use the wide one.
  if (dragSource) nameStrip = Rect2D(0, 0, slot.w, iconOffset.y);

  // The name scrolls back and forth once every (its width / 50) seconds.
  const int nameWidth = std::max(1, TextWidth(font, name));
  nameScroll += FrameTimer::GetDelta() * 50.0f / static_cast<float>(nameWidth);
  // Keeps only the fraction, so the phase stays below 1 even after a long frame: 2.3 becomes 0.3.
  nameScroll -= std::floor(nameScroll);
  messageTimer.Update();

  const bool highlighted = IsHighlighted();
  DrawRectOutline(slot, 1, highlighted ? kHighlight : kFrameBlue, kSlotFill);
  if (!compact && (slotKind == kAnyKind || slotKind == kPilotKind))
    DrawPortraitBack(Point(slot.x + 1, slot.y + 1), 2, 0);

  // While its entry is dragged the slot looks empty, though the entry is still held.
  if (!entry.IsEmpty() && !dragSource) {
    if (HasPilot())
      DrawPilot(slot);
    else
      DrawWeapon(slot, xOffset, iconOffset.y);
  } else if (IsGamepad() && highlighted) {
    DrawRectOutline(slot, 2, kHighlight, COLOR_NONE);
  }
  if (which != kSlotOnly) DrawToggles(which);
}

void InventoryItem::DrawUnequip(const Rect2D& slot) {
  if (IsHighlighted()) DrawRectOutline(slot, 2, kHighlight, COLOR_NONE);
  const std::string caption = ::GetText("Upgrade_Unequip", "", "", "");
  const Point centre(slot.x + slot.w / 2, slot.y + slot.h / 2);
  // A caption wider than the slot would run over its edges, so it gets a plate of its own, centred
  // on the slot.
  if (TextWidth(kCaptionFont, caption) > slot.w)
    DrawRectOutline(centre.x - 54, centre.y - 12, 108, 25, 1, kFrameBlue, kDarkBlue);
  PrintStringCenteredOutlined(kCaptionFont, Point(centre.x, centre.y - 6), caption, kYellow,
                              kBlack);
}

void InventoryItem::DrawWeapon(const Rect2D& slot, int xOffset, int iconOffsetY) {
  const std::shared_ptr<Skill>& weapon = entry.GetWeapon();
  const bool powered = LooksPowered();
  const int font = NameFont();
  const std::string name = entry.GetName();
  const bool highlighted = IsHighlighted();

  if (!compact) {
    const int room = slot.w - 6;
    const int width = TextWidth(font, name);
    // Decides between a still and a scrolling name. A slot of 120 has room for 114: a name 140
    // wide counts as 112 and stays still, one of 145 counts as 116 and scrolls.
    const bool fits = width * kNameScale <= room;
    // A scrolling name widens the strip by 5 on each side. DrawFrame recognises this by a strip
    // width that differs from the slot's.
    nameStrip = fits ? Rect2D(0, 0, slot.w, iconOffsetY) : Rect2D(-5, 0, slot.w + 10, iconOffsetY);
    const Rect2D strip(slot.x + nameStrip.x, slot.y, nameStrip.w, nameStrip.h);
    DrawRectOutline(strip, 1, highlighted ? kHighlight : kFrameBlue, kStripFill);
    const GL_Color colour = powered ? kWhite : kFrameBlue;
    if (fits) {
      PrintStringCenteredXY(font, Point(slot.x + slot.w / 2, slot.y + 16), name, colour);
    } else {
      // Clips the moving name to its strip. Each push needs its pop, so don't return between the
      // two.
      GL_PushClipRect(strip.x + xOffset, strip.y, strip.w, strip.h, true);
      const float centre = ScrollCentre(slot.w, width, nameScroll);
      PrintStringCenteredXY(
          font, Point(slot.x + static_cast<int>(std::lround(centre)), slot.y + 16), name, colour);
      GL_PopClipRect();
    }
  }

  // In a compact slot an equipped weapon shows only the unequip caption, without icon, message or
  // power slots.
  if (compact && weapon->IsEquipped()) {
    DrawUnequip(slot);
    return;
  }
  const float scale = compact ? 1.0f : 2.0f;
  const Point icon = GetImageLoc("upgrade_skillimage");
  weapon->DrawIcon(Point(slot.x + icon.x, slot.y + icon.y), scale, 0, powered ? kWhite : kDarkGray);
  if (IsGamepad() && highlighted) {
    if (nameStrip.w != slot.w)
      DrawRectOutline(slot.x + nameStrip.x, slot.y, nameStrip.w, slot.h, 2, kHighlight, COLOR_NONE);
    else
      DrawRectOutline(slot, 2, kHighlight, COLOR_NONE);
  }
  const Point middle(slot.x + slot.w / 2, slot.y + slot.h / 2);
  // A message hides the not-powered note while it runs, as both use the middle of the slot.
  if (messageTimer.active) {
    PrintStringWrappedCenteredXY(kCaptionFont, middle, slot.w - 8, message, kRed);
  } else if (!compact && !powered) {
    PrintStringCenteredXY(kCaptionFont, middle, ::GetText("Upgrade_NotPowered", "", "", ""),
                          kYellow);
  }
  // A weapon that costs no power gets no slot row.
  if (weapon->GetPowerCost() > 0)
    weapon->GetPowerSlots().Draw(Point(slot.x + slot.w / 2, slot.y + slot.h - 9), compact, kWhite);
}

void InventoryItem::DrawPilot(const Rect2D& slot) {
  const std::shared_ptr<Pilot>& pilot = entry.GetPilot();
  if (compact) {
    // 62 wide and placed 1 inside, so the one-pixel outline of the 64 slot stays visible.
    DrawRectOutline(slot.x + 1, slot.y + 1, 62, 62, 0, COLOR_NONE, kStripFill);
    if (pilot->IsAssigned()) {
      DrawUnequip(slot);
      return;
    }
    pilot->DrawPortrait(Point(slot.x, slot.y), 1);
    return;
  }
  if (pilot->IsArtificial()) {
    pilot->DrawPortrait(Point(slot.x, slot.y), 2);
  } else {
    // The state must be set before the animated portrait is drawn.
    pilot->SetPortraitState(0);
    pilot->DrawPortraitAnimated(Point(slot.x, slot.y), 2, false);
  }
  if (IsGamepad() && IsHighlighted()) DrawRectOutline(slot, 2, kHighlight, COLOR_NONE);
}

void InventoryItem::DrawToggles(int which) {
  const std::shared_ptr<Skill>& weapon = entry.GetWeapon();
  // Only an equipped weapon in a full-size slot shows its switches, so upgrades can't be seen in
  // compact rows.
  if (compact || !weapon || !weapon->IsEquipped()) return;
  const bool wider = GetLanguage() != 1 && !IsNonLatinLanguage();
  // The extra 24 is split evenly: the position moves 12 to the left in the loop below, so each
  // switch stays centred on its layout place.
  const int extra = wider ? kToggleExtraWidth : 0;
  const Rect2D box = BoxRef("upgrade_upgrade_0").GetRect();
  const Point at = GetPosition();
  for (size_t i = 0; i < toggles.size(); ++i) {
    if (which != kAllToggles && which != static_cast<int>(i)) continue;
    SkillToggle& toggle = toggles[i];
    const Point offset = GetImageLoc("upgrade_upgrade_" + std::to_string(i));
    // Placing the switch also sets the area OnMouseMove tests, so a switch that is not drawn
    // doesn't follow when the slot moves.
    toggle.SetPosition(at.x + offset.x - extra / 2, at.y + offset.y);
    toggle.SetSize(Point(box.w + extra, box.h));
    toggle.Draw();
  }
}

void InventoryItem::DrawFrame(bool drop) {
  (void)drop;
  const bool hovered = IsHovered();
  const GL_Color fill = WithAlpha(kGreen, hovered ? 0.35f : 0.15f);
  const GL_Color outline = hovered ? kHighlight : kYellow;
  const Rect2D slot = GetSlotRect();
  Rect2D frame = slot;
  if (slotKind == kPilotKind) {
    frame = Rect2D(GetPosition(), kPilotSize, kPilotSize);
  } else if (nameStrip.w > 0 && nameStrip.w != slot.w) {
    frame = Rect2D(slot.x + nameStrip.x, slot.y, nameStrip.w, slot.h);
  }
  DrawRectOutline(frame, 2, outline, fill);
  // The translucent fill has just covered the power slots, so they are drawn again on top.
  if (HasWeapon() && !dragSource) {
    const PowerSlots power = entry.GetWeapon()->GetPowerSlots();
    const Point at(slot.x + slot.w / 2, slot.y + slot.h - 9);
    power.Draw(at, compact, kWhite);
    power.DrawOutline(at, kWhite);
  }
}

void InventoryItem::DrawDragged(Point position) {
  // One pixel up and left, so that the outline encloses the picture: 123 plus a pixel on both
  // sides makes the 125 of a pilot slot.
  const Point corner(position.x - 1, position.y - 1);
  if (HasPilot()) {
    DrawRectOutline(position.x, position.y, 123, 123, 0, COLOR_NONE, kStripFill);
    entry.GetPilot()->DrawPortrait(position, 2);
    DrawRectOutline(corner.x, corner.y, 125, 125, 1, kFrameBlue, COLOR_NONE);
  } else if (HasWeapon()) {
    entry.GetWeapon()->DrawIcon(position, 2.0f, 0, kWhite);
    DrawRectOutline(corner.x, corner.y, 122, 82, 1, kFrameBlue, COLOR_NONE);
  }
}

void InventoryItem::DrawTooltip() {
  const Point corner = TooltipCorner(GetPosition(), ScreenSizeX());
  if (HasWeapon()) {
    const std::shared_ptr<Skill>& weapon = entry.GetWeapon();
    const int toggle = GetHoveredToggle();
    // A highlighted switch comes first and shows its upgrade's text. Otherwise an unusable weapon
    // gets the unpowered tooltip only if it costs power; one without a cost gets the normal
    // tooltip.
    if (toggle >= 0) {
      weapon->GetUpgradeText(weapon->GetId(), corner, toggle);
    } else if (!weapon->IsUsable() && weapon->GetPowerCost() > 0) {
      weapon->BuildTooltipUnpowered(corner, mechAnimation, compact ? 0 : 1);
    } else {
      weapon->BuildTooltip(corner, compact ? 0 : 1, Point(-1, -1));
    }
  } else if (HasPilot() && compact) {
    Rect2D placed;
    entry.GetPilot()->DrawInfoBox(placed, corner, true, false);
  }
}

// The pilot writes its own keys into the same table as the flag, which is why LoadEntry hands that
// table to Pilot::Load. For a weapon only the id is kept. An empty slot writes nothing.
void InventoryItem::SaveEntry(LuaTableWriter& writer) const {
  if (entry.GetPilot()) {
    writer.WriteBool("pilot", true);
    entry.GetPilot()->Save(writer);
  } else if (entry.GetWeapon()) {
    writer.WriteString("weapon", entry.GetWeapon()->GetId());
  }
}

// A table with neither key leaves the present entry as it is. If both are there, the pilot wins
// because it is set last.
void InventoryItem::LoadEntry(const LuaTable& table) {
  const std::string weapon = table.GetString("weapon", std::string());
  if (!weapon.empty()) SetEntry(InventoryEntry::FromWeapon(Skill::Create(nullptr, weapon, 1)));
  if (table.GetBool("pilot", false)) {
    auto pilot = std::make_shared<Pilot>(table.GetString("id", std::string("Pilot_Soldier")));
    // Loaded before SetEntry, which has to see the final pilot to decide whether it is an
    // artificial one to refuse.
    pilot->Load(table);
    SetEntry(InventoryEntry::FromPilot(pilot));
  }
}
