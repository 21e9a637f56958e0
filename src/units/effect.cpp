/*
 * Handles a reward or shop item: its one-line summary, its saved form, its random drops and its
 * drawing. ResolveRandomDrops turns the names in the record into a pilot and a weapon object; the
 * drawing and tooltip methods prefer those objects and fall back on the plain fields, so it has to
 * run before they can show a pilot or a weapon's own tooltip. ToLuaText stores the fields and not
 * the objects. Power gains are judged against the campaign's grid bar, which decides both the
 * tooltip and whether the item is framed as useful.
 */
#include "units/effect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/lua_table_writer.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "script/lua_table.h"
#include "skills/skill.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/tooltip.h"
#include "ui/tooltip_shadow.h"
#include "units/effect_applier.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

// At this difficulty DrawItem shows a power gain at twice the stored figure.
constexpr int kDifficultyUnfair = 3;

// The campaign's grid bar and its overflow gain for a power change; no campaign, nothing full.
ValueBar CampaignPower() {
  EffectApplier* applier = GetCampaignApplier();
  // The fallback is 0 of 1 because a bar of 0 of 0 would count as full.
  return applier ? applier->GetPower() : ValueBar(0, 1);
}
int CampaignOverflowGain(int power) {
  EffectApplier* applier = GetCampaignApplier();
  return applier ? applier->GetOverflowGain(power) : 0;
}

// The sign is written apart from the absolute value, so -2 gives "Power -2" and 2 gives "Power
// +2".
std::string Signed(const std::string& name, int value) {
  return name + (value < 0 ? " -" : " +") + std::to_string(std::abs(value));
}

// Both writers end each field with a comma. Lua accepts one after the last field, so no caller has
// to know which field comes last.
void AddString(std::string& out, const char* name, const std::string& value) {
  if (!value.empty()) out += std::string(name) + " = " + QuoteLuaString(value) + ",";
}
void AddNumber(std::string& out, const char* name, int value) {
  out += std::string(name) + " = " + std::to_string(value) + ",";
}

// A script method's text answer for the weapon type; empty on a failure.
std::string AskWeapon(const std::string& weapon, const char* method) {
  return CallLuaMethod<std::string>(gActiveLua, weapon, method);
}

constexpr GL_Color kOutlineBlack(0, 0, 0, 1);

}  // namespace

// INT_MAX in people means that no count was set, as 0 is a real result. Stock, grid, skills and
// texts do not count as content.
bool Effect::IsEmpty() const {
  return money == 0 && repair == 0 && power == 0 && cores == 0 && xp == 0 && weapon.empty() &&
         structure.empty() && pilot.empty() && people == INT_MAX;
}

// A manual text replaces the built summary, even for an empty effect. Otherwise the parts are
// joined by four spaces: power 2 with cores -1 gives "Power +2    Cores -1". An effect that holds
// just a structure is not empty, yet it adds no part and gives an empty text.
std::string Effect::GetSummaryLines() const {
  if (!manual.empty()) return manual;
  if (IsEmpty()) return "";
  std::vector<std::string> parts;
  if (power != 0) parts.push_back(Signed("Power", power));
  if (repair > 0) parts.push_back("repair +" + std::to_string(repair));
  if (cores != 0) parts.push_back(Signed("Cores", cores));
  if (money != 0) parts.push_back(Signed("Reputation", money));
  if (!weapon.empty()) parts.push_back("New weapon!");
  if (!pilot.empty()) parts.push_back("New pilot!");
  if (xp != 0) parts.push_back("XP +" + std::to_string(xp));
  if (people == 0)
    parts.push_back("No people saved");
  else if (people != INT_MAX)
    parts.push_back(std::to_string(people) + " People Saved");
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : "    ") + parts[i];
  return text;
}

// Fields at their neutral value are left out, which is 1 for stock and INT_MAX for people. Power 2
// with stock 0 gives "CreateEffect({power = 2,stock = 0,})". The two skill ids are written because
// ResolveRandomDrops uses them to give the rebuilt pilot the same skills.
std::string Effect::ToLuaText() const {
  // Texts are written as escaped Lua literals: a quote, a backslash or a line break in a
  // script's text must not break the run save that carries the record.
  std::string out = "CreateEffect({";
  AddString(out, "Text", Text);
  AddString(out, "method", method);
  AddString(out, "skill1", skill1);
  AddString(out, "skill2", skill2);
  AddString(out, "lua", lua);
  AddString(out, "weapon", weapon);
  AddString(out, "pilot", pilot);
  AddString(out, "structure", structure);
  if (money != 0) AddNumber(out, "money", money);
  if (repair != 0) AddNumber(out, "repair", repair);
  if (power != 0) AddNumber(out, "power", power);
  if (stock != 1) AddNumber(out, "stock", stock);
  if (grid != 0) AddNumber(out, "grid", grid);
  if (cores != 0) AddNumber(out, "cores", cores);
  if (people != INT_MAX) AddNumber(out, "people", people);
  if (xp != 0) AddNumber(out, "xp", xp);
  if (purchase) out += "purchase = true,";
  return out + "})";
}

// Replaces "random" by a name from the script, then builds the objects from the names, so the
// names have to be settled first. An existing pilot object is kept, while the weapon object is
// made anew on every call. An empty name builds nothing.
void Effect::ResolveRandomDrops(bool forStore) {
  if (weapon == "random")
    weapon = CallLuaFunction<std::string>(gActiveLua, "getWeaponDrop", !forStore);
  if (pilot == "random") pilot = CallLuaFunction<std::string>(gActiveLua, "getPilotDrop");
  if (!pilot.empty() && !pilotObject) {
    pilotObject = std::make_shared<Pilot>(pilot);
    // Stored skill ids mean the pilot was settled earlier, so they are set on the new object.
    // Without them the pilot's own skills are read back below, which lets a saved record bring
    // back the same pilot.
    const bool rolled = skill1.empty();
    if (!rolled) {
      pilotObject->SetSkill(skill1, 0);
      pilotObject->SetSkill(skill2, 1);
    }
    pilotObject->AddSectorXp();
    if (rolled) {
      const std::vector<PilotSkill> skills = pilotObject->GetSkills();
      // With fewer than two skills the ids stay empty rather than being read past the end.
      if (skills.size() >= 2) {
        skill1 = skills[0].id;
        skill2 = skills[1].id;
      }
    }
  }
  if (!weapon.empty()) weaponObject = Skill::Create(nullptr, weapon, TEAM_PLAYER);
}

// Power is wasted when the grid is full and the overflow gives nothing either. An effect without
// power is never wasted, whatever the state of the grid.
bool Effect::IsPowerWasted() const {
  if (power == 0) return false;
  return CampaignPower().IsFull() && CampaignOverflowGain(power) == 0;
}

// Cores win over power, and power over money. The overflow is asked before fullness: on a full
// grid a gain of 1 gives "BuyPower_Grid" and a gain of 0 "BuyPower_Full". An empty key means that
// the item has no keyed tooltip.
std::string Effect::GetTooltipKey() const {
  if (cores >= 1) return "BuyCore";
  if (power < 1) return money > 0 ? "Reputation" : "";
  if (CampaignOverflowGain(power) != 0) return "BuyPower_Grid";
  return IsPowerWasted() ? "BuyPower_Full" : "BuyPower";
}

// ---- Drawing -----------------------------------------------------------------------------------

void Effect::DrawItem(Point at, int scale) const {
  const float s = static_cast<float>(scale);
  GL_PushMatrix();
  // From here on all positions are relative to the item's corner, up to the matching pop.
  GL_Translate(at);
  if (pilotObject) pilotObject->DrawPortrait(Point(1, 1), scale);
  if (!weapon.empty()) {
    ImageData* icon = gResourceControl.GetImage(AskWeapon(weapon, "GetIcon"));
    icon->RenderScaled(s, Point(4, 4), false, COLOR_WHITE);
    if (!AskWeapon(weapon, "GetPassive").empty()) {
      const std::string label = GetText("Skill_Passive", "", "", "");
      const int font = IsNonLatinLanguage() ? 5 : 705;
      const int iconWidth = static_cast<int>(icon->texture->width * s);
      if (scale == 1) {
        const int height = IsChinese() ? 12 : 10;
        GL_DrawRect(Point(4, 3), Point(iconWidth, height), false, COLOR_BLUE_LIGHT, COLOR_NONE);
        GL_DrawRect(Point(4, 3 + height), Point(iconWidth, 1), false, COLOR_WHITE, COLOR_NONE);
        PrintStringCentered(font, Point(4 + iconWidth / 2, 3), label, COLOR_WHITE);
      } else {
        ImageData* box = gResourceControl.GetImage("ui/upgrade/passive_titlebox.png");
        // Centres the box on the icon's right edge: an icon drawn 120 wide ends at 124, so a box
        // 50 wide starts at 99.
        const int left = 4 + iconWidth - box->texture->width / 2;
        box->Render(left, 3, false, COLOR_WHITE);
        PrintStringCentered(font, Point(left + box->texture->width / 2, 4), label, COLOR_WHITE);
      }
    }
  }
  if (cores > 0) {
    gResourceControl.GetImage("weapons/reactor_core.png")
        ->RenderScaled(s, Point(4, 4), false, COLOR_WHITE);
    if (cores > 1)
      PrintStringOutlined(12, Point(80, 50), "x" + std::to_string(cores), COLOR_WHITE,
                          kOutlineBlack);
    if (scale == 2) {
      const std::string caption = GetText("Store_Core", "", "", "");
      // The caption is printed twice at one place, first as a black outline and then in white on
      // top. The pass has to be switched off in between, or the white text would be drawn as an
      // outline too.
      SetTextOutlinePass(true);
      PrintStringWrappedCentered(12, Point(65, 8), 120, caption, kOutlineBlack);
      SetTextOutlinePass(false);
      PrintStringWrappedCentered(12, Point(65, 8), 120, caption, COLOR_WHITE);
    }
  }
  if (money <= 0 && power <= 0 && repair <= 0) {
    // This early exit needs its own pop; a matrix left on the stack would shift whatever is drawn
    // next.
    GL_PopMatrix();
    return;
  }
  if (power > 0) {
    // Doubles just the figure on show: a stored 2 appears as "+4" and the record keeps its 2.
    const int shown = GetDifficulty() == kDifficultyUnfair ? power * 2 : power;
    const std::string amount = "+" + std::to_string(shown);
    ImageData* icon = gResourceControl.GetImage("combat/icons/icon_power.png");
    if (scale == 2) {
      Point base(25, 30);
      const int gain = CampaignOverflowGain(shown);
      std::string note;
      if (gain != 0)
        note = GetText("Effect_GridBonus", std::to_string(gain), "", "");
      else if (IsPowerWasted())
        note = GetText("Effect_MaxPower", "", "", "");
      if (!note.empty()) {
        PrintStringCenteredOutlined(10, base + Point(40, 37), note, COLOR_WHITE, kOutlineBlack);
        // The note is already printed, so only the amount and its icon move up to make room for
        // it.
        base.y -= 8;
      }
      PrintStringOutlined(700, base, amount, COLOR_WHITE, kOutlineBlack);
      icon->RenderScaled(2.0f, base + Point(40, -14), false, COLOR_WHITE);
    } else {
      PrintStringOutlined(701, Point(15, 15), amount, COLOR_WHITE, kOutlineBlack);
      icon->Render(38, 10, false, COLOR_WHITE);
    }
  }
  // A reputation gain shows as the top bar's star with its amount, where nothing else fills the
  // item (a reputation change beside another item is its price).
  if (money > 0 && power <= 0 && cores <= 0 && repair <= 0 && weapon.empty() && pilot.empty() &&
      !pilotObject) {
    const std::string amount = "+" + std::to_string(money);
    ImageData* icon = gResourceControl.GetImage("ui/strategy/icon_stars.png");
    if (scale == 2) {
      const Point base(25, 30);
      PrintStringOutlined(700, base, amount, COLOR_WHITE, kOutlineBlack);
      icon->RenderScaled(2.0f, base + Point(36, -14), false, COLOR_WHITE);
    } else {
      PrintStringOutlined(701, Point(15, 15), amount, COLOR_WHITE, kOutlineBlack);
      icon->Render(38, 10, false, COLOR_WHITE);
    }
  }
  if (repair > 0) {
    PrintStringWrappedCentered(12, Point(40, 45), 65, "Repair Kit", COLOR_WHITE);
    gResourceControl.GetImage("ui/icon_repair.png")
        ->RenderScaled(2.0f, Point(65, 17), false, COLOR_WHITE);
  }
  GL_PopMatrix();
}

// Draws the item at double size in its shop frame and returns the box really used, which a large
// icon may have widened. With stock 0 the box is drawn without its item.
Rect2D Effect::DrawItemBox(GL_Color colour, Point at) const {
  Rect2D box(at.x, at.y, 128, 88);
  // DrawItem places a portrait 1 pixel in from its origin, and the origin passed for a pilot is 16
  // above the given point. The portrait thus starts exactly at this box's corner.
  if (pilotObject) box = Rect2D(at.x + 1, at.y - 15, 126, 125);
  // A weapon's icon or a core's picture, drawn at double size 4 in from the corner, stays
  // inside the frame.
  if (!pilotObject && (!weapon.empty() || cores > 0) && stock != 0) {
    const ImageData* icon = gResourceControl.GetImage(
        !weapon.empty() ? AskWeapon(weapon, "GetIcon") : std::string("weapons/reactor_core.png"));
    if (icon != nullptr && icon->texture != nullptr) {
      // The 8 leaves 4 pixels on either side: an icon 70 wide becomes 140 and needs a box of 148,
      // while one of 60 or less fits the usual 128.
      box.w = std::max(box.w, icon->texture->width * 2 + 8);
      box.h = std::max(box.h, icon->texture->height * 2 + 8);
    }
  }
  const bool wasted = IsPowerWasted();
  // In gamepad mode a yellow frame marks the selected item and adds a faint yellow fill. Alpha is
  // not compared.
  const bool selected = IsGamepad() && colour.r == COLOR_YELLOW.r && colour.g == COLOR_YELLOW.g &&
                        colour.b == COLOR_YELLOW.b;
  DrawTooltipShadow(box);
  // A wasted item gets a border of width 0 here and skips the two frames below, so it shows no
  // frame at all.
  DrawRectOutline(box, wasted ? 0 : 2, colour,
                  selected ? GL_Color(colour.r, colour.g, colour.b, 0.25f) : COLOR_BLUE_DARK);
  if (stock == 0) return box;
  // A pilot's portrait fills its taller box from the corner.
  DrawItem(pilotObject ? at - Point(0, 16) : at, 2);
  if (!wasted) {
    // Drawn again after the item, so that its picture cannot cover the border.
    DrawRectOutline(box, 2, colour, COLOR_NONE);
    DrawRectOutline(box.Inset(-2), 1, colour, COLOR_NONE);
  }
  return box;
}

namespace {

// The size of a keyed tooltip: 230 wide, title and text wrapped at 200 and 30 pixels. An item
// without a key has no tooltip: no texts and no size.
Rect2D KeyedTooltipSize(const std::string& key, std::string* title, std::string* text) {
  // The texts are cleared as well, so a caller never sees old ones; the width of 0 is what
  // DrawTooltip tests.
  if (key.empty()) {
    title->clear();
    text->clear();
    return Rect2D(0, 0, 0, 0);
  }
  *title = GetText("TipTitle_" + key, "", "", "");
  *text = GetText("TipText_" + key, "", "", "");
  const PointF titleSize = GetTextSize(GetTooltipTitleFont(), 200, *title);
  const PointF textSize = GetTextSize(GetTooltipTextFont(), 200, *text);
  // A title 20 high over a text 60 high gives a box 110 high.
  return Rect2D(0, 0, 230, static_cast<int>(titleSize.y + textSize.y) + 30);
}

}  // namespace

// Chooses by the objects, not the names: a pilot's info box first, then the weapon's tooltip, then
// the keyed texts. GetTooltipRect follows the same order, and the two have to stay in step for the
// measured size to belong to the tooltip drawn.
void Effect::DrawTooltip(Point at) const {
  if (pilotObject) {
    Rect2D out;
    pilotObject->DrawInfoBox(out, at - Point(0, 25), false, true);
    return;
  }
  if (weaponObject) {
    Point anchor = at;
    // Low on the screen the tooltip opens 175 pixels higher, else near the top.
    if (!IsTouchMode()) anchor.y = at.y > 230 ? at.y - 175 : 55;
    weaponObject->BuildTooltip(anchor, 1, Point(-1, -1));
    return;
  }
  std::string title, text;
  Rect2D box = KeyedTooltipSize(GetTooltipKey(), &title, &text);
  if (box.w == 0) return;
  box.x = at.x;
  // Keeps the bottom edge at least 15 pixels above the screen's end: on a screen 768 high, a box
  // of 110 starts at 643 at the lowest.
  box.y = std::min(at.y, ScreenSizeY() - 15 - box.h);
  DrawTooltipShadow(box);
  DrawRectOutline(box, 2, COLOR_WHITE, COLOR_BLUE_DARK);
  // The title 10 pixels below the top, the text 10 below the title: the box's 30 pixels are
  // shared out above, between and below.
  const PointF titleSize = GetTextSize(GetTooltipTitleFont(), 200, title);
  PrintStringWrappedCentered(GetTooltipTitleFont(), Point(box.x + box.w / 2, box.y + 10), 200,
                             title, COLOR_WHITE);
  // The 15 pixels on the left centre the 200-pixel text column in the box of 230.
  PrintStringWrapped(GetTooltipTextFont(), 200, text, box.x + 15,
                     box.y + 20 + static_cast<int>(titleSize.y), COLOR_WHITE);
}

// For a weapon or a keyed text only the size has meaning, as the position is left at 0, 0.
Rect2D Effect::GetTooltipRect() const {
  if (pilotObject) return pilotObject->GetTooltip(false, true);
  if (weaponObject) {
    const Point size = weaponObject->BuildShopTooltip(1);
    return Rect2D(0, 0, size.x, size.y);
  }
  std::string title, text;
  return KeyedTooltipSize(GetTooltipKey(), &title, &text);
}

Effect ReadEffect(const LuaTable& table, const std::string& key, const Effect& def) {
  return table.Get<Effect>(key, def);
}

std::vector<Effect> ReadEffectList(const LuaTable& table, const std::string& key) {
  std::vector<Effect> list;
  const LuaTable entries = table.GetTable(key);
  // A key that holds no table gives an empty list.
  if (!entries.IsTable()) return list;
  entries.ForEachEntry([&](const LuaTable& key, const LuaTable& value) {
    // A value that is no reward record (an edited save) is left out.
    if (const std::optional<Effect> effect = value.As<Effect>())
      list.push_back(*effect);
    else
      entries.ReportWrongEntry(key.AsText().value_or("?"), "Effect", value);
    return true;
  });
  return list;
}

// Centres the icon, a gap of 10 and the number as one group. An icon 30 wide with a number 20 wide
// makes 60, so the icon starts 30 left of the centre. The result is the icon's top-left corner,
// not the centre passed in.
Point DrawIconCount(GL_Color colour, Point centre, const std::string& imageName, int count) {
  ImageData* image = gResourceControl.GetImage(imageName);
  const std::string number = std::to_string(count);
  const PointF size = GetTextSize(18, 200, number);
  const int total = image->texture->width + 10 + static_cast<int>(size.x);
  const Point corner(centre.x - total / 2, centre.y - image->texture->height / 2);
  image->Render(corner.x, corner.y, false, colour);
  PrintStringAt(700, Point(corner.x + image->texture->width + 10, centre.y - 13), number, colour);
  return corner;
}
