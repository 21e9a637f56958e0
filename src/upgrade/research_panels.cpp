// The upgrade screen's drawing: the static layer of the open panel (slots, stats, reactor,
// pilot block, section lines, the gamepad's focus frame and prompts), the faded layer (name
// strip, inline rename, armory, tooltips, voice popup), the tabs with their mechs and warnings,
// and the stand that shows the mechs in gamepad mode while the panel is closed.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "progress/profiles.h"
#include "render/gl_primitives.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_lookups.h"
#include "skills/power_slots.h"
#include "skills/skill.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/alert_text.h"
#include "ui/gamepad.h"
#include "ui/tooltip.h"
#include "ui/window_header.h"
#include "units/pawn.h"
#include "units/pilot.h"
#include "upgrade/mech_card.h"
#include "upgrade/reputation_meter.h"
#include "upgrade/research_control.h"

namespace {

constexpr GL_Color kWhite(255, 255, 255, 1);
constexpr GL_Color kGreyText(190, 190, 190, 1);
constexpr GL_Color kBlueLight(73, 92, 121, 1);
constexpr GL_Color kBlueDark(13, 15, 23, 1);
constexpr GL_Color kKeyBlue(35, 42, 59, 1);
constexpr GL_Color kReactorFill(24, 28, 41, 1);
// Gold stands for a highlight or a success here: the focus frame, a highlighted pilot skill, and
// the flash after an install or undo that worked. kFail colours the flashes of refused actions.
constexpr GL_Color kGold(217, 199, 136, 1);
constexpr GL_Color kFail(242, 82, 78, 1);
constexpr GL_Color kYellow(255, 255, 50, 1);
constexpr GL_Color kRed(255, 50, 50, 1);
constexpr GL_Color kGreen(50, 255, 50, 1);
// Gamepad mode moves the static layer right, and the pilot block further.
constexpr int kPadShift = 15;
// Comes on top of kPadShift: the pilot's name, xp and skills move 130 + 15 = 145. The pilot's
// equipment slot gets the 130 through its position and the 15 through the offset handed to
// DrawEquipmentSlot.
constexpr int kPilotPadShift = 130;
// The frame of a mech's tab, which its picture keeps inside.
constexpr int kTabFrame = 2;
constexpr int kHeaderFont = 12;
// Used twice for the pilot's name, as the width it is shortened to and as the width of its rename
// field, so both take the same room.
constexpr int kNameWidth = 160;
// The reactor total from which no further core is offered: the mouse layout's button turns
// inactive and the gamepad's install prompt is disabled.
constexpr int kCoreMax = 10;

std::string Text(const std::string& key, const std::string& a = "") {
  return ::GetText(key, a, "", "");
}

float F(int v) { return static_cast<float>(v); }

void Line(Point a, Point b, GL_Color colour) {
  GL_DrawLine(2, PointF(F(a.x), F(a.y)), PointF(F(b.x), F(b.y)), colour, colour);
}

void Fill(const Rect2D& r, GL_Color colour) { DrawRect(F(r.x), F(r.y), F(r.w), F(r.h), colour); }

void Image(const std::string& name, Point at, GL_Color colour) {
  // A missing image draws nothing, so callers need no check of their own.
  if (ImageData* image = gResourceControl.GetImage(name)) image->Render(at, false, colour);
}

bool Hovered(const Button& button) { return button.IsHovered(); }

}  // namespace

// ---- Fonts and sizes ---------------------------------------------------------------------------

int ResearchControl::GetStatFont() {
  // The first matching script decides the font and 9 serves the remaining languages. The stat
  // toggles and the pilot's skill buttons both take their font from here.
  if (IsSimplifiedChinese()) return 100;
  if (IsTraditionalChinese()) return 400;
  if (IsJapanese()) return 200;
  if (IsKorean()) return 300;
  if (IsThai()) return 500;
  if (IsArabic()) return 600;
  return 9;
}

int ResearchControl::GetSkillButtonWidth() {
  // The condition covers the whole left side of the "?": language 1 and the non-Latin languages
  // get 122, the others 158. DrawPilotSkills centres the extra 36 around the layout's point.
  return GetLanguage() == 1 || IsNonLatinLanguage() ? 122 : 122 + 36;
}

// ---- The static layer --------------------------------------------------------------------------

void ResearchControl::DrawPanel() {
  const bool pad = IsGamepad();
  const int shift = pad ? kPadShift : 0;
  if (pad && shownMech != nullptr) {
    const Point end = LinePath(dividers[4]).GetEnd();
    PrintStringRight(10, Point(end.x + 10, end.y + 9),
                     Text("Upgrade_Class", shownMech->GetClassName()), kWhite);
  }

  // Clears the armory entries as well, since the loop below sets the flag only for the equipment
  // slots and an old selection would otherwise stay.
  for (auto& item : items) item->SetSelected(false);
  // The pair holds the focused upgrade toggle first and its equipment slot second. Slots that
  // don't match are given -1, which leaves them without a focused toggle.
  const std::pair<int, int> focused = GetFocusedUpgrade(-1);
  const int pull = GetColumnPull();
  for (int j = 0; j < UPGRADE_EQUIP_SLOTS; ++j) {
    InventoryItem& item = *items[static_cast<size_t>(j)];
    const Point at = GetImageLoc("upgrade_skillbutton" + std::to_string(j));
    // Slot 2 is the pilot's and moves right with a gamepad, while the weapon slots move left by
    // the column pull. Position comes before GetSlotRect, whose size is then given back to the
    // item.
    const int dx = j == 2 ? (pad ? kPilotPadShift : 0) : -pull;
    item.SetPosition(at.x + dx, at.y);
    const Rect2D slot = item.GetSlotRect();
    item.SetSize(Point(slot.w, slot.h));
    const int focus = j == 2 ? kFocusPilot : kFocusWeapon0 + j;
    // A slot whose picker is open stays selected, although the gamepad's focus is then on the
    // picker and no longer on the slot.
    item.SetSelected((pad && gamepadFocus == focus) || pickerSlot == j);
    item.SelectToggle(focused.second == j ? focused.first : -1);
    DrawEquipmentSlot(item, shift);
  }

  // Must run before the two Draw calls: it sets the toggles' size, font, position, selection and
  // power slots for this frame.
  DrawUpgradeStats();
  healthToggle.Draw();
  moveToggle.Draw();
  DrawReactor();
  DrawPilotPanel();

  for (int d = 0; d < 5; ++d) {
    // With a gamepad DrawReactor draws a closed frame around the reactor, which takes the place of
    // this line.
    if (d == 2 && pad) continue;
    LinePath line(dividers[static_cast<size_t>(d)]);
    Point a = line.GetStart(), b = line.GetEnd();
    // The lines left of the weapons, and on both sides of the reactor, move with the columns.
    if (d == 0 || d == 2 || d == 3) {
      a.x -= pull;
      b.x -= pull;
    }
    // Only the right end grows, by the same 15 that DrawUpgradeStats adds to the width of the
    // heading under this line.
    if (d == 4 && pad) b.x += kPadShift;
    if (pad) {
      // The pilot column's line moves with it; no line starts left of the narrower panel.
      if (d == 1) {
        a.x += kPilotPadShift + kPadShift;
        b.x += kPilotPadShift + kPadShift;
      }
      // Only the start is limited. With a panel at x = 100, a line starting at 90 begins at 112
      // instead, and its end stays where it was.
      a.x = std::max(a.x, GetPanelRect().x + 12);
    }
    Line(a, b, kBlueLight);
  }

  DrawGamepadHints();

  // Drop targets of the dragged item, or of the first hovered armory entry.
  const bool dragging = IsDragging().first;
  // While dragging, the candidate is the pressed item, which may come from an equipment slot.
  // Without a drag only armory entries count, and the search stops at the first hovered one that
  // isn't empty.
  int candidate = dragging ? pressedItem : -1;
  if (!dragging)
    for (size_t i = UPGRADE_EQUIP_SLOTS; i < items.size() && candidate == -1; ++i)
      if (items[i]->IsHovered() && !items[i]->IsEmpty()) candidate = static_cast<int>(i);
  if (candidate == -1) return;
  const InventoryItem& source = *items[static_cast<size_t>(candidate)];
  for (int k = 0; k < UPGRADE_EQUIP_SLOTS; ++k) {
    // Only a dragged item can have come from one of these slots. Its own slot is left out until
    // the drag has left it, and from then on it is framed as a place to put the item back.
    if (k == candidate && !(dragging && dragLeftSource)) continue;
    InventoryItem& slot = *items[static_cast<size_t>(k)];
    // The pilot slot of such a mech is never offered as a target. GetGamepadPrompts keeps to the
    // same rule by leaving out the equip prompt there.
    if (k == 2 && shownMech != nullptr && shownMech->IsTechnoXeno()) continue;
    if (slot.Accepts(source.GetEntry().GetKind())) slot.DrawFrame(dragging);
  }
  if (source.HasPilot()) voiceBox.Clear();
}

void ResearchControl::DrawEquipmentSlot(InventoryItem& item, int xOffset) {
  const int index = static_cast<int>(&item - items.front().get());
  item.SetDragSource(IsDragging().first && items[static_cast<size_t>(pressedItem)].get() == &item);
  item.Draw(xOffset, InventoryItem::kAllToggles);
  if (!IsGamepad() || !item.IsEmpty() || pickerSlot == index) return;
  std::string key;
  // The hint needs a matching item in the armory. If there is none the key stays empty and the
  // slot is left without text.
  if (item.GetSlotKind() == InventoryItem::kWeaponKind &&
      HasArmoryItemOfKind(InventoryItem::kWeaponKind))
    key = "Weapon_Available";
  if (item.GetSlotKind() == InventoryItem::kPilotKind &&
      HasArmoryItemOfKind(InventoryItem::kPilotKind))
    key = "Pilot_Available";
  if (key.empty()) return;
  const Rect2D r = item.GetSlotRect();
  const std::string text = Text(key);
  // Measured with INT_MAX as the width so that no wrapping takes place. Half the size is then
  // taken off to centre the text on a point 10 above the slot's middle.
  const PointF size = GetTextSize(12, INT_MAX, text);
  PrintStringOutlined(12,
                      Point(r.x + r.w / 2 - static_cast<int>(size.x) / 2,
                            r.y + r.h / 2 - 10 - static_cast<int>(size.y) / 2),
                      text, kYellow, kKeyBlue);
}

void ResearchControl::DrawUpgradeStats() {
  const bool pad = IsGamepad();
  // One layout box gives the size of both stat toggles here and the height of the pilot's skill
  // buttons in DrawPilotSkills, so changing it resizes all of them.
  const Rect2D box = BoxRef("upgrade_upgrade_0").GetRect();
  for (SkillToggle* toggle : {&moveToggle, &healthToggle}) {
    toggle->SetSize(Point(box.w, box.h));
    toggle->SetFont(GetStatFont());
  }
  const Point move = GetImageLoc("upgrade_movement_loc");
  const Point health = GetImageLoc("upgrade_health_loc");
  moveToggle.SetPosition(move.x, move.y);
  healthToggle.SetPosition(health.x, health.y);

  LinePath divider(dividers[4]);
  const int width = divider.GetEnd().x - divider.GetStart().x + (pad ? kPadShift : 0);
  DrawTabLabel(Text("Upgrade_Stats"), GetImageLoc("upgrades_header"), width, IsFocusIn(kAreaStats),
               kHeaderFont);
  moveToggle.SetSelected(pad && gamepadFocus == kFocusMove);
  healthToggle.SetSelected(pad && gamepadFocus == kFocusHealth);
  DrawStatRow(true);
  DrawStatRow(false);
}

void ResearchControl::DrawStatRow(bool health) {
  Button& hover = health ? healthHover : moveHover;
  TextLabel& label = health ? healthLabel : moveLabel;
  SkillToggle& toggle = health ? healthToggle : moveToggle;
  const Point at = toggle.GetPosition();
  // The hover area belongs to the label above the toggle, so it follows the toggle's position,
  // which DrawUpgradeStats has to set first.
  hover.SetPosition(at.x, at.y - 33);
  const Rect2D area = hover.GetRect();
  const bool lit = Hovered(hover);
  const std::string text = label.GetText();
  const Point size = label.GetSize(text);
  const int centre = area.x + area.w / 2;
  const bool rtl = IsRightToLeftText();
  // Left to right, label and stat box are centred as one group with 30 kept for the box. With a
  // centre of 161 and a label 60 wide, the label starts at 161 - 45 = 116 and the health box at
  // 176. Right to left, the label is placed at the centre itself and the box goes to the left of
  // it.
  const int x = rtl ? centre : centre - (size.x + 30) / 2;
  label.DrawAt(text, Point(x, area.y + 10), lit ? kYellow : kWhite);
  if (shownMech != nullptr) {
    if (health)
      shownMech->DrawStatBox(Point(rtl ? centre - 35 : x + size.x, area.y + 10), 0, lit);
    else
      shownMech->DrawStatBox(Point(rtl ? centre - 30 : x + size.x + 5, area.y + 7), 1, lit);
    // Refreshed on each draw from the shown mech, so a change of tab or power appears at once.
    // Without a mech the slots are left untouched.
    toggle.SetSlots(health ? shownMech->GetHealthPower() : shownMech->GetMovePower());
  }
}

void ResearchControl::DrawReactor() {
  const bool pad = IsGamepad();
  // The whole reactor area, on which the flash, the heading and the gamepad rows are based. With a
  // gamepad it comes from a fixed box, otherwise from the two dividers beside the reactor.
  Rect2D r;
  if (pad) {
    r = reactorBoxGamepad.GetRect();
    r.w += kPadShift;
    DrawRectOutline(r, 2, kBlueLight, kReactorFill);
  } else {
    const Point a = LinePath(dividers[2]).GetStart();
    const Point b = LinePath(dividers[3]).GetEnd();
    // Both dividers move by the same pull, so only x is corrected and the width is the plain
    // distance between them.
    r = Rect2D(a.x - GetColumnPull(), a.y, b.x - a.x, b.y - a.y);
  }
  if (flashTimer.active && flashKind == kFlashNoPower) {
    Rect2D f = r;
    if (pad) {
      // Keeps the flash clear of the heading and the two rows at the foot. In an area 300 high the
      // fill runs from 23 to 223 after the inset of 3, and the first row starts at 225.
      f.h -= 94;
      f.y += 20;
    }
    Fill(Rect2D(f.x + 3, f.y + 3, f.w - 6, f.h - 6),
         kFail.WithAlpha(flashTimer.GetPingPong(false)));
  }
  const Point header = GetImageLoc(pad ? "reactor_header_gamepad" : "reactor_header");
  DrawTabLabel(Text("Upgrade_Reactor"), Point(header.x - GetColumnPull(), header.y), r.w,
               IsFocusIn(kFocusReactor), kHeaderFont);
  if (reactor != nullptr) {
    // Our layout keeps the reactor column in its place with a gamepad: the wider reactor area
    // ends where the mouse layout's does, and the bar keeps its place inside it.
    const Point bar = GetImageLoc("upgrade_reactor_bubbles");
    reactor->DrawCoreBar(Point(bar.x - GetColumnPull(), bar.y), IsOverReactor());
  }

  // Without a meter there are no spare cores and without a reactor the total is 0, so the code
  // below can do without null checks.
  const int spare = reputationMeter != nullptr ? reputationMeter->GetCores() : 0;
  const int total = reactor != nullptr ? reactor->GetTotal() : 0;
  const bool undo = reactor != nullptr && reactor->HasUndoPower();
  if (!pad) {
    const int font = GetLanguage() == 8 ? 11 : 12;
    undoButton.SetFont(font);
    undoButton.Draw();
    if (total < kCoreMax) {
      // The button's own text is emptied because label and icon are placed separately. They are
      // drawn after the button, which would otherwise cover them.
      reactorButton.SetText("");
      reactorButton.SetActive(spare >= 1);
      reactorButton.Draw();
      const GL_Color colour = spare >= 1 ? kWhite : kGreyText;
      // The label at the top and the core icon at the foot, both inside the button's frame.
      const Rect2D b = reactorButton.GetRect();
      const char* const icon = "ui/strategy/icon_cores.png";
      const ImageData* image = gResourceControl.GetImage(icon);
      // Without a loaded texture a size of 20 by 20 is assumed, so the position can still be
      // worked out. For a button at x = 100 that is 80 wide, a 20 wide icon starts at 130.
      const bool sized = image != nullptr && image->texture != nullptr;
      const Point iconSize =
          sized ? Point(image->texture->width, image->texture->height) : Point(20, 20);
      const int centreX = b.x + b.w / 2;
      PrintStringCentered(font, Point(centreX, b.y + 6), Text("Upgrade_Install"), colour);
      Image(icon, Point(centreX - iconSize.x / 2, b.y + b.h - 3 - iconSize.y), colour);
    } else {
      reactorButton.SetActive(false);
      reactorButton.SetText("Upgrade_Max");
      reactorButton.Draw();
    }
    return;
  }

  // Gamepad: the install row and the undo row at the reactor's foot.
  const int font = g_FontControl.GetFontStyle("ReactorFont", 0);
  struct Row {
    bool lit;
    int good, bad, button;
    const char* key;
    bool enabled;
  };
  // The first flag picks the row's background and the last one enables its prompt. They differ for
  // a full reactor: with a spare core and a total of 10 the install row keeps the lit background,
  // but its prompt is disabled.
  const Row rows[2] = {
      {spare >= 1, kFlashInstalled, kFlashInstallFailed, 3, "Gamepad_Upgrade",
       spare >= 1 && total < kCoreMax},
      {undo, kFlashUndone, kFlashUndoFailed, 10, "Gamepad_Undo", undo},
  };
  for (int i = 0; i < 2; ++i) {
    const Row& row = rows[i];
    // The rows are 38 high and start 75 above the foot, so the second begins 37 above it and ends
    // 1 below it.
    const Rect2D box(r.x, r.y + r.h - 75 + i * 38, r.w, 38);
    Fill(box, row.lit ? kKeyBlue : kBlueDark);
    if (flashTimer.active && (flashKind == row.good || flashKind == row.bad)) {
      const GL_Color colour = flashKind == row.good ? kGold : kFail;
      Fill(Rect2D(box.x + 4, box.y + 4, box.w - 8, box.h - 8),
           colour.WithAlpha(flashTimer.GetPingPong(false)));
    }
    Line(Point(box.x, box.y), Point(box.x + box.w, box.y), kBlueLight);
    DrawTextWithGlyphs(Point(box.x + 7, box.y + 8), row.button, Text(row.key), font, row.enabled,
                       0);
  }
  // The frame is drawn a second time, now without a fill, because the rows have painted over its
  // lower part.
  DrawRectOutline(r, 2, kBlueLight, COLOR_NONE);
}

void ResearchControl::DrawPilotPanel() {
  const bool pad = IsGamepad();
  const int shift = pad ? kPilotPadShift + kPadShift : 0;
  // Goes first because it gives the skill buttons and the power toggle their texts, colours, sizes
  // and positions, which the drawing below relies on.
  DrawPilotSkills();

  const Rect2D panel = GetPanelRect();
  const Point header = GetImageLoc("pilot_header");
  const int width = pad ? LinePath(dividers[3]).GetStart().x - panel.x + 13
                        : LinePath(dividers[2]).GetStart().x - GetColumnPull() - panel.x - 2;
  DrawTabLabel(Text("Upgrade_Pilot"), Point(header.x + shift, header.y), width,
               IsFocusIn(kAreaPilot), kHeaderFont);

  const bool hasPilot = shownMech != nullptr && shownMech->HasPilot();
  // Stays null without a mech or without a pilot. Everything below tests this one pointer, and it
  // keeps the pilot alive for the length of the call.
  const std::shared_ptr<Pilot> pilot = hasPilot ? shownMech->GetPilot() : nullptr;
  if (pilot) {
    const bool special = pilot->HasSpecialSkill();
    for (int k = 0; k < (special ? 3 : 2); ++k) {
      KaijuButton& skill = *pilotSkillButtons[static_cast<size_t>(k)];
      skill.SetFont(GetStatFont());
      const int focus = k == 0   ? kFocusPilotSkill1
                        : k == 1 ? kFocusPilotSkill2
                                 : kFocusPilotSpecial;
      skill.SetSelected(pad && gamepadFocus == focus);
      skill.Draw();
    }
    // The toggle has the same place and size as the third skill button, so it is drawn after it
    // and lies on top.
    if (special && pilot->NeedsPower()) {
      pilotPowerToggle.Draw();
      if (!IsTutorialSeen("Tutorial_PoweredPilot")) {
        tips.emplace_back(Point(-1, -1), "Tutorial_PoweredPilot", false, Point(-1, -1));
        // Marked as soon as the tip is queued, or a new tip would be added on each frame. While
        // the queue isn't empty, DrawTooltips shows nothing.
        MarkTutorialSeen("Tutorial_PoweredPilot");
      }
    }
  }

  const Point labelAt = pilotNameLabel.GetPos();
  const int labelShift = pad ? 13 : IsRightToLeftText() ? 20 : 0;
  const Point nameAt(labelAt.x + shift + labelShift, labelAt.y);
  if (renameField.IsActive() && renamingPilot) {
    // DrawContent puts the rename field where the name stands, so neither the name nor its button
    // is drawn meanwhile.
    pilotNameButton.SetActive(false);
  } else {
    const int font = pilotNameLabel.GetFont();
    const std::string name = pilot ? ShortenNameToWidth(pilot->GetName(), 0, font, kNameWidth)
                                   : Text("Research_No_Pilot");
    const Point size = pilotNameLabel.DrawAt(name, nameAt, kWhite);
    if (pilot) {
      const int bw = pilotNameButton.GetRect().w;
      // Left to right the button follows the centred name, at most 78 from its middle: a name 100
      // wide gives 55, one 160 wide gives 78 instead of 85. Right to left it goes before the name:
      // with a button 30 wide and a name 100 wide the offset is -5 - 30 - 50 = -85.
      const int dx = IsRightToLeftText() ? -5 - bw - size.x / 2 : std::min(size.x / 2 + 5, 78);
      pilotNameButton.SetPosition(nameAt.x + dx, nameAt.y - 15);
    } else {
      // Moved off the screen so that the mouse can't reach it. The xp area, the third skill button
      // and the power toggle are put away in the same manner.
      pilotNameButton.SetPosition(-100, -100);
    }
    pilotNameButton.SetActive(!pad);
    if (!pad) {
      pilotNameButton.Draw();
      const Point b = pilotNameButton.GetPosition();
      Image("ui/rename_small.png", Point(b.x + 6, b.y + 5), kWhite);
    }
  }

  if (pilot) {
    const std::string xp = pilot->GetXpText();
    const GL_Color colour = Hovered(xpHover) ? kYellow : kWhite;
    const Point rank = pilotRankLabel.GetPos();
    const Point at(rank.x + shift, rank.y);
    Point size;
    // This text is wrapped at 175, so it is measured with the same font and width it is printed
    // with. The label's own measure is used for other pilots.
    if (pilot->IsArtificial()) {
      const PointF s = GetTextSize(10, 175, xp);
      size = Point(static_cast<int>(s.x), static_cast<int>(s.y));
      PrintStringWrappedCenteredXY(10, Point(at.x + 5, at.y + 5), 175, xp, colour);
    } else {
      size = pilotRankLabel.DrawAt(xp, Point(at.x + 5, at.y), colour);
    }
    xpHover.SetSize(size);
    // The text is centred on at.x + 5, so half its width is taken off to lay the hover area
    // exactly over it.
    xpHover.SetPosition(at.x + 5 - size.x / 2, at.y);
  } else {
    xpHover.SetPosition(-100, -100);
  }
}

void ResearchControl::DrawPilotSkills() {
  const bool pad = IsGamepad();
  const int shift = pad ? kPilotPadShift + kPadShift : 0;
  const Rect2D box = BoxRef("upgrade_upgrade_0").GetRect();
  const int width = GetSkillButtonWidth();
  // Half of the extra width, 18 for a button of 158 and 0 for one of 122. Taking it off x keeps
  // wide buttons centred on the place meant for 122.
  const int back = (width - 122) / 2;
  pilotPowerToggle.SetSize(Point(width, box.h));

  const bool hasPilot = shownMech != nullptr && shownMech->HasPilot();
  const std::shared_ptr<Pilot> pilot = hasPilot ? shownMech->GetPilot() : nullptr;
  const bool special = pilot && pilot->HasSpecialSkill();
  for (int k = 0; k < 3; ++k) {
    KaijuButton& skill = *pilotSkillButtons[static_cast<size_t>(k)];
    skill.SetSize(Point(width, box.h));
    if (pilot) {
      // The pilot counts skills from 1 and the buttons from 0, hence k + 1 here and in the tooltip
      // calls.
      skill.SetText(pilot->GetSkillName(k + 1));
      const GL_Color border = skill.IsHighlighted() ? kGold : kBlueLight;
      // The dark fill marks the skills reached by level. At level 1 the first button is dark and
      // the second is not; the third, the special skill, doesn't depend on level.
      const GL_Color fill = k < pilot->GetLevel() || k == 2 ? kBlueDark : kKeyBlue;
      skill.SetColours(border, fill);
    } else {
      skill.SetText("");
      skill.SetColours(kBlueLight, kKeyBlue);
    }
    // The layout has one set of points for two skills and one for three. The first button uses
    // "upgrade_pilotskill1_2" without a special skill and "upgrade_pilotskill1_3" with one.
    const std::string point =
        "upgrade_pilotskill" + std::to_string(k + 1) + (special ? "_3" : "_2");
    // The gamepad's shift can bring the x of an unused third button back above 0, but y stays at
    // -100 and keeps it off the screen.
    const Point at = k < 2 || special ? GetImageLoc(point) : Point(-100, -100);
    skill.SetPosition(at.x + shift - back, at.y);
  }
  if (special) {
    pilotPowerToggle.SetText(pilot->GetSkillName(3));
    const Point at = GetImageLoc("upgrade_pilotskill3_3");
    pilotPowerToggle.SetPosition(at.x + shift - back, at.y);
    pilotPowerToggle.SetSlots(pilot->GetPower());
    pilotPowerToggle.SetSelected(pad && gamepadFocus == kFocusPilotSpecial);
  } else {
    pilotPowerToggle.SetPosition(-100, -100);
  }
}

// ---- The faded layer ---------------------------------------------------------------------------

void ResearchControl::DrawContent() {
  const bool pad = IsGamepad();
  // Has to come before DrawTooltips, which tests the class area and the mech's rename button at
  // the positions set here.
  DrawMechName();
  if (renameField.IsActive()) {
    if (renamingPilot) {
      Point at = pilotNameLabel.GetPos();
      if (!pad && IsRightToLeftText()) at.x += 20;
      renameField.Draw(13, at.x, at.y, kNameWidth);
    } else {
      const Rect2D panel = GetPanelRect();
      const Point at = IsRightToLeftText() ? Point(panel.x + panel.w - 15, panel.y - 45)
                                           : Point(panel.x + 15, panel.y - 45);
      renameField.DrawStyled(18, at.x, at.y, kWhite, kBlueDark);
    }
  }
  // With a gamepad the armory serves only as the picker of a slot, so it stays hidden until a slot
  // has one open.
  if (!pad || pickerSlot != -1) DrawArmory();
  if (!pad) DrawTestButton();
  UpdateClassHint();
  DrawTooltips();
}

GL_Color ResearchControl::GetSubtitleColour() const { return subtitleColour; }

void ResearchControl::DrawMechName() {
  const bool pad = IsGamepad();
  Rect2D box = GetPanelRect();
  if (pad) {
    box.x -= 145;
    box.w += 145;
    // Three boxes in the strip's widened left part and at its right end: the previous tab's
    // mech, the shown one, the next one.
    const int y = box.y - 48;
    const struct {
      int x, w, flash, tab, scale;
    } boxes[3] = {{box.x, 70, kFlashPreviousTab, -1, 1},
                  {box.x + 80, 100, -1, 0, 2},
                  {box.x + box.w - 70, 70, kFlashNextTab, 1, 1}};
    const int current = std::max(0, GetCurrentTab());
    // At least 1, because the tab index below is taken modulo this count and no mechs at all would
    // mean a division by zero.
    const int count = std::max<int>(1, static_cast<int>(MechCount()));
    for (const auto& b : boxes) {
      const Rect2D r(b.x, y, b.w, 40);
      DrawRectOutline(r, 2, kBlueLight, kKeyBlue);
      if (flashTimer.active && flashKind == b.flash)
        Fill(Rect2D(r.x + 2, r.y + 2, r.w - 4, r.h - 4),
             kGold.WithAlpha(flashTimer.GetPingPong(false)));
      // Adding the count keeps the left neighbour from going negative. With three mechs, tab 0 has
      // (0 - 1 + 3) % 3 = 2 before it and tab 2 has 0 after it. A single mech appears in all three
      // boxes.
      const int tab = (current + b.tab + count) % count;
      if (tab < static_cast<int>(mechs.size()) && mechs[static_cast<size_t>(tab)] != nullptr)
        mechs[static_cast<size_t>(tab)]->DrawAt(Point(r.x + r.w / 2, r.y + r.h / 2), b.scale, -2,
                                                COLOR_NONE);
    }
    if (ImageData* left = GetGamepadButtonImage(kButtonLeftTrigger))
      left->Render(Point(boxes[0].x - 23 - left->texture->width / 2, y + 8), false, kWhite);
    if (ImageData* right = GetGamepadButtonImage(kButtonRightTrigger))
      right->Render(Point(boxes[2].x + boxes[2].w + 22 - right->texture->width / 2, y + 8), false,
                    kWhite);
    box.x += 165;
    // Leaves the header the room up to the next mech's box. For a panel 600 wide the strip is 745,
    // the header runs from 165 to 665 and the box starts at 675.
    box.w -= 245;
  }

  const Point tab =
      DrawWindowHeader(Rect2D(box.x, box.y - 10, box.w, box.h), GetTitle(), "", 0, pad ? 0 : 60);
  // The x that the header returns splits the strip between name and class. With a strip 500 wide
  // and 200 returned, the class area starts at 224 and is 276 wide, and the subtitle is centred on
  // 362.
  const int d = tab.x;
  mechNameRect = Rect2D(box.x, box.y - 40, box.w, 40);
  classHover.SetPosition(box.x + d + 24, box.y - 47);
  classHover.SetSize(Point(box.w - d - 24, 40));
  if (IsRightToLeftText())
    mechNameButton.SetPosition(box.x + box.w - d + 40 - mechNameButton.GetRect().w, box.y - 50);
  else
    mechNameButton.SetPosition(box.x + d - 40, box.y - 50);

  // A class match outranks hovering, so the yellow shows only when classMatch is neither 1 nor 2.
  // The colour is kept in a member because GetSubtitleColour hands it out.
  subtitleColour = classMatch == 2       ? kRed
                   : classMatch == 1     ? kGreen
                   : Hovered(classHover) ? kYellow
                                         : kWhite;
  const std::string subtitle = GetSubtitle();
  if (!subtitle.empty())
    PrintStringCenteredXY(16, Point(box.x + d + 24 + (box.w - d - 24) / 2, box.y - 27), subtitle,
                          subtitleColour);

  if (!pad) {
    const bool active = !renameField.IsActive();
    const Rect2D b = mechNameButton.GetRect();
    Fill(Rect2D(b.x - 1, b.y - 1, b.w + 2, b.h + 2), kKeyBlue);
    mechNameButton.SetActive(active);
    if (active) {
      mechNameButton.Draw();
      const Point p = mechNameButton.GetPosition();
      Image("ui/rename_small.png", Point(p.x + 6, p.y + 5), kWhite);
    }
  } else {
    mechNameButton.SetActive(false);
  }
}

// ---- Tabs and the closed stand ------------------------------------------------------------------

std::pair<std::string, bool> ResearchControl::GetWarning(Pawn* mech) const {
  // Returns the text key and whether it is drawn in red, with an empty key for no warning. The
  // checks run by importance and the first hit wins, so a mech without a usable weapon reports
  // nothing about its pilot or power.
  if (mech == nullptr) return {"", false};
  const std::vector<std::shared_ptr<Skill>> skills = mech->GetSkills(false);
  bool usable = false;
  // Skill 0 doesn't count as a weapon, so a mech with nothing else usable still gets the red
  // warning. Empty entries are skipped.
  for (size_t s = 1; s < skills.size(); ++s)
    if (skills[s] && skills[s]->IsUsable()) usable = true;
  if (!usable) return {"Alert_NoWeapon", true};
  // A missing pilot matters only if the armory has one to offer. With 2 free power as well the key
  // is "Alert_PilotCores"; with none free it is "Alert_Pilot".
  const bool pilotWaiting = !mech->HasPilot() && HasArmoryItemOfKind(InventoryItem::kPilotKind);
  if (mech->GetReactor().GetFree() > 0)
    return {pilotWaiting ? "Alert_PilotCores" : "Alert_Unused", false};
  if (pilotWaiting) return {"Alert_Pilot", false};
  return {"", false};
}

void ResearchControl::DrawWarnings(Pawn* mech, Point point, bool compact) {
  const auto [key, red] = GetWarning(mech);
  if (key.empty()) return;
  DrawAlertBoxAt(key, point, 0, 1, !compact, false, red ? COLOR_RED : COLOR_WHITE);
}

void ResearchControl::DrawPlatform(int tab, Point position, GL_Color colour) {
  if (tab < 0 || tab >= static_cast<int>(MechCount()) || mechs[static_cast<size_t>(tab)] == nullptr)
    return;
  Pawn* mech = mechs[static_cast<size_t>(tab)];
  // Warnings belong to the closed window's tabs. While the panel is open only the mech itself is
  // drawn.
  if (!IsOpen()) DrawWarnings(mech, Point(position.x + 30, position.y - 30), false);
  // The mech stands inside its tab's frame: twice its size in the full tab, smaller in the short
  // one of a closed window.
  const Rect2D r = GetTabRect(tab);
  mech->DrawInside(
      Rect2D(r.x + kTabFrame, r.y + kTabFrame, r.w - 2 * kTabFrame, r.h - 2 * kTabFrame), 2, -2,
      colour);
}

void ResearchControl::DrawTabTooltipFor(int tab, Point position) {
  if (IsOpen() || tab < 0 || tab >= static_cast<int>(MechCount()) ||
      mechs[static_cast<size_t>(tab)] == nullptr)
    return;
  DrawMechCard(Point(position.x + 145, position.y - 10), *mechs[static_cast<size_t>(tab)], kGold);
}

void ResearchControl::DrawClosedGamepadStand() {
  const Point stand(25, ScreenSizeY() - 225);
  Image("strategy/corp/default_mechstand.png", stand, kWhite);
  const Point places[3] = {Point(117, -7), Point(60, 38), Point(174, 38)};
  // Extra drop of each mech's warning below its place. This table and the one above are indexed by
  // tab and have three entries, so the loop relies on there being no more than three mechs.
  const int lower[3] = {0, 3, 25};
  for (size_t t = 0; t < MechCount(); ++t) {
    if (mechs[t] == nullptr) continue;
    const Point at = stand + places[t];
    mechs[t]->DrawAt(at, 2, -2, COLOR_NONE);
    DrawWarnings(mechs[t], Point(at.x, at.y + lower[t]), true);
  }
  DrawTextWithGlyphs(Point(stand.x + 55, stand.y + 150), kButtonX, Text("Gamepad_Upgrades"), -1,
                     true, 0);
}

// ---- Tooltips ----------------------------------------------------------------------------------

void ResearchControl::KeyTooltip(Point at, const std::string& key) {
  shownTooltip = key;
  DrawTooltipForKeyAt(at, key);
}

void ResearchControl::DrawTooltips() {
  // Cleared before the early exits, so the name of an earlier tooltip doesn't remain during a drag
  // or while tips are waiting.
  shownTooltip.clear();
  if (IsDragging().first || !tips.empty()) return;
  const bool pad = IsGamepad();
  const bool shoulder = gGamepad.IsLeftShoulderDown();
  Pawn* mech = shownMech;
  if (mech == nullptr) return;
  const int pull = GetColumnPull();
  // One chain, so at most one of these tooltips shows and the earlier test wins. For the stat
  // toggles, holding the left shoulder button over a highlighted one replaces the mouse's
  // hovering.
  if (IsOverReactor()) {
    Point at = GetImageLoc("reactor_tooltip");
    if (pad) at = Point(at.x + 20, at.y - 50);
    KeyTooltip(Point(at.x - pull, at.y), "UpgradeReactor");
  } else if (Hovered(undoButton)) {
    const Point at = GetImageLoc("reactor_undoTip");
    KeyTooltip(Point(at.x - pull, at.y), "UndoCore");
  } else if (Hovered(healthHover) || (healthToggle.IsHighlighted() && shoulder)) {
    shownTooltip = "Health";
    DrawTooltip(GetImageLoc("upgrade_healthTip"), mech->GetHealthTooltip(),
                Text("TipTitle_Health"));
  } else if (Hovered(moveHover) || (moveToggle.IsHighlighted() && shoulder)) {
    shownTooltip = "Move";
    DrawTooltip(GetImageLoc("upgrade_moveTip"), mech->GetMoveTooltip(), Text("TipTitle_Move"));
  } else if (Hovered(classHover)) {
    KeyTooltip(GetImageLoc("upgrade_classTip"), mech->IsTechnoXeno() ? "Cyborg" : "MechClass");
  } else if (Hovered(xpHover) && mech->HasPilot()) {
    shownTooltip = "Xp";
    mech->GetPilot()->GetXpLabel(GetImageLoc("upgrade_xpTip"));
  } else if (Hovered(pilotNameButton)) {
    const Point p = pilotNameButton.GetPosition();
    KeyTooltip(Point(p.x + 45, p.y), "RenamePilot");
  } else if (Hovered(mechNameButton)) {
    const Point p = mechNameButton.GetPosition();
    KeyTooltip(Point(p.x + 45, p.y), "RenameMech");
  } else if (healthToggle.IsHovered() && mech->IsAbility(kPelmarSkill)) {
    const Point p = healthToggle.GetPosition();
    KeyTooltip(Point(p.x + 145, p.y), "PelmarHealth");
  }
  // Outside the chain, so a skill's tooltip doesn't depend on whether one of the above was shown.
  DrawSkillTooltips();
}

void ResearchControl::DrawSkillTooltips() {
  // Done before the early return, so the buttons are inactive without a pilot too. Hovering is
  // asked for below through IsHoverFlagSet.
  for (KaijuButton* skill : pilotSkillButtons) skill->SetActive(false);
  if (shownMech == nullptr || !shownMech->HasPilot()) return;
  const std::shared_ptr<Pilot> pilot = shownMech->GetPilot();
  const bool pad = IsGamepad();
  const Point first = pilotSkill1.GetPosition();
  Point base(first.x + 185, first.y - 250);
  if (pilot->HasSpecialSkill() && !pilot->NeedsPower()) base.y += 75;
  // The shoulder button brings up no skill tooltips while a tutorial step locks the screen.
  const bool shoulder = gGamepad.IsLeftShoulderDown() && tutorialLock == UPGRADE_TUTORIAL_NONE;
  const int codes[3] = {kFocusPilotSkill1, kFocusPilotSkill2, kFocusPilotSpecial};
  const int count = pilot->HasSpecialSkill() ? 3 : 2;
  // Runs backwards so that the first skill's tooltip is drawn last, after those of the skills
  // below it.
  for (int k = count - 1; k >= 0; --k) {
    KaijuButton& skill = *pilotSkillButtons[static_cast<size_t>(k)];
    const bool shown = skill.IsHoverFlagSet() || (pad && gamepadFocus == codes[k] && shoulder);
    if (!shown) continue;
    const Point p = skill.GetPosition();
    pilot->GetSkillTooltip(Point(p.x + 185 + (pad ? kPilotPadShift : 0), p.y - 25), k + 1);
  }
  // With the pilot himself in focus all his skills are explained at once, stacked downwards. Each
  // call returns the space it took: a tooltip at y = 100 that is 80 high puts the next one at 200.
  if (pad && gamepadFocus == kFocusPilot && shoulder) {
    Point at = base;
    for (int k = 0; k < count; ++k) {
      const Rect2D r = pilot->GetSkillTooltip(at, k + 1);
      at.y += r.h + 20;
    }
  }
}

// ---- Gamepad prompts ---------------------------------------------------------------------------

Rect2D ResearchControl::GetFocusFrame() const {
  // The sections of our layout: the pilot column left of "upgrade_divider_weapons", the weapons
  // between it and "upgrade_divider_2", both above "upgrade_divider_4"; the boosts below it.
  const Rect2D r = GetPanelRect();
  LinePath weapons(dividers[0]), d2(dividers[2]), d4(dividers[4]);
  const int line = d4.GetStart().y;
  if (IsFocusIn(kAreaPilot)) {
    const int left = r.x - 15;
    return Rect2D(left, r.y, weapons.GetStart().x - left, line - r.y);
  }
  if (IsFocusIn(kAreaWeapons)) {
    const int left = weapons.GetStart().x;
    return Rect2D(left, r.y, d2.GetStart().x - left, line - r.y);
  }
  if (IsFocusIn(kAreaStats)) {
    const int left = GetImageLoc("upgrades_header").x - 10;
    const int right =
        GetImageLoc("upgrade_movement_loc").x + BoxRef("upgrade_upgrade_0").GetRect().w + 10;
    return Rect2D(left, line, right - left, r.y + r.h - line);
  }
  // A focus outside these three areas has no frame. DrawGamepadHints recognises this by the zero
  // size and draws no outline.
  return Rect2D(-1, -1, 0, 0);
}

std::vector<GlyphTextLine> ResearchControl::GetGamepadPrompts() const {
  std::vector<GlyphTextLine> lines;
  const auto add = [&](int button, const char* key) { lines.emplace_back(button, Text(key)); };
  const bool hasPilot = shownMech != nullptr && shownMech->HasPilot();
  const int c = gamepadFocus;
  if (c == kFocusPicker) {
    // An empty picker has nothing to select or explain, so only the cancel prompt remains.
    if (!pickerEntries.empty()) {
      add(kButtonA, "Gamepad_Select");
      add(kButtonLeftShoulder, "Gamepad_Info");
    }
    add(kButtonB, "Gamepad_Cancel");
  } else if (c == kFocusPilot) {
    if (shownMech == nullptr || !shownMech->IsTechnoXeno()) add(kButtonX, "Gamepad_Equip");
    if (hasPilot) add(kButtonLeftStick, "Gamepad_Rename");
  } else if (c == kFocusPilotSpecial && hasPilot && shownMech->GetPilot()->NeedsPower()) {
    // This case has to stand before the range test that follows. The range begins with the same
    // focus code and would offer the info prompt alone.
    add(kButtonA, "Gamepad_Power");
    add(kButtonLeftShoulder, "Gamepad_Info");
  } else if (c >= kFocusPilotSpecial && c <= kFocusPilotSkill2) {
    add(kButtonLeftShoulder, "Gamepad_Info");
  } else if (c == kFocusWeapon0 || c == kFocusWeapon0 + 1) {
    // The remainder turns the focus code into the slot number, which holds as long as
    // kFocusWeapon0 is even: that code gives 0 and the next one 1. An empty slot offers only the
    // equip prompt.
    if (!items[static_cast<size_t>(c % 2)]->IsEmpty()) {
      add(kButtonA, "Gamepad_Toggle_Power");
      add(kButtonLeftShoulder, "Gamepad_Info");
    }
    add(kButtonX, "Gamepad_Equip");
  } else if ((c >= 6 && c <= 9) || c == kFocusHealth || c == kFocusMove) {
    add(kButtonA, "Gamepad_Toggle_Power");
    add(kButtonLeftShoulder, "Gamepad_Info");
  }
  if (tutorialLock != UPGRADE_TUTORIAL_NONE) {
    // A tutorial lock overrides whatever was collected above. Only the power step puts a single
    // prompt back; the other steps show none.
    lines.clear();
    if (tutorialLock == UPGRADE_TUTORIAL_POWER) add(kButtonA, "Gamepad_Toggle_Power");
  }
  return lines;
}

void ResearchControl::DrawGamepadHints() {
  if (!IsGamepad()) return;
  const Rect2D r = GetPanelRect();
  const Rect2D frame = GetFocusFrame();
  if (frame.w > 0 && frame.h > 0) DrawRectOutline(frame, 2, kGold, COLOR_NONE);
  Point anchor(r.x + r.w / 2, r.y + r.h + 25);
  const std::vector<GlyphTextLine> prompts = GetGamepadPrompts();
  // The picker's prompts stand under the armory, which our layout puts at the panel's right,
  // and stay on the screen.
  if (gamepadFocus == kFocusPicker)
    anchor.x = std::min(armoryRect.x + armoryRect.w / 2,
                        ScreenSizeX() - 10 - MeasureTextLines(prompts, -1) / 2);
  DrawTextLines(anchor, prompts, true, -1);
  // The corner prompts are left out while the picker is open, where button B means cancel instead
  // of close, and during a locked tutorial step.
  if (gamepadFocus == kFocusPicker || tutorialLock != UPGRADE_TUTORIAL_NONE) return;
  const struct {
    int button;
    const char* key;
  } corner[3] = {{kButtonB, "Gamepad_Close"},
                 {kButtonBack, "Gamepad_Test_Mech"},
                 {kButtonRightStick, "Customize_Title"}};
  // In the panel's bottom-right corner (our panel reaches the screen's right edge), each 30
  // above the previous.
  int y = r.y + r.h - 25;
  // Each prompt is aligned to the right, 10 inside the panel's edge. With the corner at (1280,
  // 700) and a width of 120, the first starts at x = 1150 and y = 665, the next ones at y = 635
  // and 605.
  for (const auto& prompt : corner) {
    const GlyphTextLine line(prompt.button, Text(prompt.key));
    const int w = MeasureGlyphLine(line, -1) - 25;
    DrawTextWithGlyphs(Point(r.x + r.w - 10 - w, y - 10), prompt.button, line.text, -1, true, 0);
    y -= 30;
  }
}
