// A weapon's texts, its icon and its tooltips: texts come from the text tables when they hold the
// key and from the weapon's script object otherwise.
#include <algorithm>
#include <cstdio>

#include "app/languages.h"
#include "app/settings.h"
#include "render/animation.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_env.h"
#include "script/lua_table.h"
#include "skills/skill.h"
#include "skills/tip_preview.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/tooltip_shadow.h"

namespace {

// kDark and kLit fill boxes in their unpowered and powered states. kEdge is the line colour and
// also the text colour of an unpowered upgrade.
constexpr GL_Color kEdge(73, 92, 121, 1);
constexpr GL_Color kDark(13, 15, 23, 1);
constexpr GL_Color kLit(35, 42, 59, 1);
constexpr GL_Color kGold(217, 199, 136, 1);
constexpr GL_Color kYellow(255, 255, 50, 1);
constexpr GL_Color kRed(255, 50, 50, 1);
constexpr GL_Color kGreen(50, 255, 50, 1);
constexpr GL_Color kWarning(232, 85, 61, 1);
// The largest 32-bit int, given as the wrap width so that text is measured as if it had unlimited
// room.
constexpr int kNoWrap = 2147483647;
constexpr int kPreviewWidth = 160;
constexpr int kPreviewHeight = 135;

// Shared by all skills: it stays as last set through SetTooltipCentred, and MeasureTooltip reads
// it for each tooltip placed afterwards.
bool gTooltipCentred = false;

std::string Text(const std::string& key, const std::string& a = "") {
  return GetText(key, a, "", "");
}

int TextHeight(int font, int width, const std::string& text) {
  return static_cast<int>(GetTextSize(font, width, text).y);
}

int TextWidth(int font, const std::string& text) {
  return static_cast<int>(GetTextSize(font, kNoWrap, text).x);
}

// Expects a base id, since the match is exact. A repair skill gets no class line and no
// wrong-class notice in its tooltip.
bool IsRepairSkill(const std::string& base) {
  return base == "Skill_Repair" || base == "Skill_Repair_Power" || base == "Skill_Repair_Punch";
}

// The first line break becomes a space and double spaces single ones.
std::string JoinFirstLine(std::string text) {
  const size_t br = text.find('\n');
  if (br != std::string::npos) text[br] = ' ';
  // Each pass removes one space and searches again from the start, so longer runs shrink too:
  // three spaces become two, then one. Later line breaks stay.
  for (size_t at = text.find("  "); at != std::string::npos; at = text.find("  "))
    text.erase(at, 1);
  return text;
}

// A label in the small font and its number in the title font (smaller when wide), centred
// together on x; the label's height.
int DrawNumberPair(const SkillTooltip& t, const std::string& label, const std::string& number,
                   int x, int y, GL_Color colour) {
  int font = t.titleFont;
  int rise = 3;
  // A number wider than 95 pixels falls back to a font four below the title font, and its offset
  // changes from 3 up to 1 down to suit the smaller glyphs.
  if (TextWidth(font, number) + 5 > 100) {
    font = t.titleFont - 4;
    rise = -1;
  }
  const int labelWidth = TextWidth(t.smallFont, label);
  const int numberWidth = TextWidth(font, number);
  // Centres label, 5 pixel gap and number as one block: widths 40 and 20 make 65, so the block
  // starts 32 left of x. Arabic keeps the same block but puts the number first.
  const int left = x - (labelWidth + 5 + numberWidth) / 2;
  if (IsArabic()) {
    PrintString(font, number, left, y - rise, colour);
    PrintString(t.smallFont, label, left + numberWidth + 5, y, COLOR_WHITE);
  } else {
    PrintString(t.smallFont, label, left, y, COLOR_WHITE);
    PrintString(font, number, left + labelWidth + 5, y - rise, colour);
  }
  return TextHeight(t.smallFont, kNoWrap, label);
}

}  // namespace

// ---- Texts --------------------------------------------------------------------------------------

std::string Skill::GetLocalizedField(const std::string& base, const std::string& key) {
  // The key joins both parts with an underscore, so "Skill_Repair" and "Name" look up
  // "Skill_Repair_Name".
  const std::string textKey = base + "_" + key;
  if (IsText(textKey)) return Text(textKey);
  return LuaObjectHandle(base).GetString(key);
}

std::string Skill::GetName(const std::string& weaponId) {
  return GetLocalizedField(GetBaseId(weaponId), "Name");
}

std::string Skill::GetDescription(const std::string& weaponId) {
  return GetLocalizedField(GetBaseId(weaponId), "Description");
}

// Returns text keys, not texts, and gives two of them however many upgrades the weapon has, so
// indexes 0 and 1 are valid for callers.
std::vector<std::string> Skill::GetUpgradeList(const std::string& weaponId) {
  const std::string base = GetBaseId(weaponId);
  return {base + "_Upgrade1", base + "_Upgrade2"};
}

std::vector<std::string> Skill::GetUpgradeListFor(const std::string& weaponId) {
  return GetUpgradeList(weaponId);
}

// Checks the object first and the named list second, so that the reported error says which of the
// two is missing. Either failure gives an empty list, which the tooltip then reads as costs of 0.
std::vector<int> Skill::GetLuaList(const std::string& object, const std::string& list) {
  const LuaTable table(object);
  if (!table.IsTable()) {
    ReportScriptError(NotAListError(object));
    return {};
  }
  if (!table.GetTable(list).IsTable()) {
    ReportScriptError(MissingListError(object, list));
    return {};
  }
  return table.GetIntList(list);
}

// ---- Icon ---------------------------------------------------------------------------------------

void Skill::DrawIcon(Point pos, float scale, int titleMode, GL_Color overlay) const {
  // Without an icon or its texture nothing is drawn, not even the passive title or the overlay,
  // because both are sized from the texture.
  if (!icon || !icon->texture) return;
  icon->RenderScaled(scale, pos, false, COLOR_WHITE);
  // The scaled size is truncated to whole pixels: a width of 45 at scale 0.5 gives 22. The title
  // and overlay below use this size.
  const int w = static_cast<int>(static_cast<float>(icon->texture->width) * scale);
  const int h = static_cast<int>(static_cast<float>(icon->texture->height) * scale);

  if (IsPassive()) {
    const std::string title = Text("Skill_Passive");
    const int font = IsNonLatinLanguage() ? 5 : 705;
    // Mode 1 draws the title on a plain strip as wide as the scaled icon; other modes use the
    // title box image at its own size, centred over the icon.
    if (titleMode == 1) {
      const int strip = IsChinese() ? 12 : 10;
      DrawRect(static_cast<float>(pos.x), static_cast<float>(pos.y), static_cast<float>(w),
               static_cast<float>(strip), kLit);
      GL_DrawLine(1, PointF(static_cast<float>(pos.x), static_cast<float>(pos.y + strip)),
                  PointF(static_cast<float>(pos.x + w), static_cast<float>(pos.y + strip)), kEdge,
                  kEdge);
      PrintStringCenteredXY(font, Point(pos.x + w / 2, pos.y + strip / 2), title, COLOR_WHITE);
    } else {
      ImageData* box = gResourceControl.GetImage("ui/upgrade/passive_titlebox.png");
      const int boxWidth = box->texture ? box->texture->width : 0;
      box->Render(pos.x + (w - boxWidth) / 2, pos.y, false, COLOR_WHITE);
      PrintStringCentered(font, title, pos.x + w / 2, pos.y + 1, COLOR_WHITE);
    }
  }

  // White means no overlay. Only r, g and b are compared, so a white overlay with another alpha is
  // skipped as well.
  if (!(overlay.r == COLOR_WHITE.r && overlay.g == COLOR_WHITE.g && overlay.b == COLOR_WHITE.b))
    DrawRect(static_cast<float>(pos.x), static_cast<float>(pos.y), static_cast<float>(w),
             static_cast<float>(h), overlay.WithAlpha(0.7f));
}

// ---- Weapon tooltip -----------------------------------------------------------------------------

void Skill::SetTooltipCentred(bool centred) { gTooltipCentred = centred; }

// Later sources override earlier ones: Damage, then TipDamage, then TipDamageCustom, then the
// range. -1 marks an unset number, so a TipDamage of 0 is shown as "0".
std::string Skill::GetDamageText(const std::string& object) {
  const LuaObjectHandle lua(object);
  const int damage = lua.GetInt("Damage");
  std::string text = std::to_string(damage);
  const int tipDamage = lua.GetInt("TipDamage");
  if (tipDamage != -1) text = std::to_string(tipDamage);
  const std::string custom = lua.GetString("TipDamageCustom");
  if (!custom.empty()) text = GetLocalizedText(custom);
  const int minDamage = lua.GetInt("MinDamage");
  if (minDamage != -1) {
    const int maxDamage = lua.GetInt("MaxDamage");
    // Without a MaxDamage the text found so far becomes the upper end: Damage 2 with MinDamage 1
    // reads "1-2".
    text = std::to_string(minDamage) + "-" + (maxDamage == -1 ? text : std::to_string(maxDamage));
  }
  // Tested last so that a killing weapon shows the kill text whatever tip fields or range it has.
  if (damage == 1000) text = Text("Damage_Kill");
  return text;
}

// Works out size, position, fonts, texts and colours without drawing, because the background box
// and its place must be known before the first line is printed. BuildTooltipText then walks down
// the same sections; a line added or resized there needs its height changed here too.
SkillTooltip Skill::MeasureTooltip(const std::string& object, int mode,
                                   const std::string& holderClass, bool hasMarker, bool widen,
                                   Point anchor) {
  const LuaObjectHandle lua(object);
  SkillTooltip t;
  t.object = object;
  t.mode = mode;
  t.titleFont = g_FontControl.GetFontStyle("TooltipTitle", 0);
  t.textFont = g_FontControl.GetFontStyle("TooltipText", 0);
  t.smallFont = t.textFont - 2;
  t.upgrades = lua.GetInt("Upgrades");
  t.powerCost = lua.GetInt("PowerCost");
  t.upgradeKeys = GetUpgradeList(object);
  // Only a weapon with upgrades has their costs.
  if (t.upgrades >= 1) t.upgradeCosts = GetLuaList(object, "UpgradeCost");
  const std::string onKillKey = lua.GetString("OnKill");
  if (!onKillKey.empty()) t.onKill = GetLocalizedText(onKillKey);

  // The width grows with the font number: textFont 12 gives 330. Widening comes before wrapWidth
  // is derived, so the wrapped texts gain the extra room as well.
  t.w = 210 + 10 * t.textFont;
  if (widen && IsArabic()) t.w += 20;
  if (widen && !t.onKill.empty()) t.w += 40;
  t.h = 185;
  t.wrapWidth = t.w - 25;

  const std::string raw = lua.GetString("Class");
  std::string c = raw.empty() ? "Any" : raw;
  // These classes are blanked, which suppresses the class line and skips the wrong-class tests
  // below.
  if (c == "Unique" || c == "Enemy" || c == "Death") c.clear();
  t.mechClass = c;

  bool wrong = false;
  // With a known holder, "Any" and "Passive" fit and other classes must match exactly.
  if (!c.empty() && !holderClass.empty() && c != "Any" && c != "Passive")
    wrong = raw != holderClass;
  // Stricter than the rule above and applied after it: for this holder even "Any" and "Passive"
  // count as wrong.
  if (holderClass == "TechnoXeno" && !c.empty() && c != "TechnoXeno") wrong = true;
  // With no holder, the weapon is judged by whether its class is available at all, not by one
  // unit's class.
  if (holderClass.empty() && !c.empty()) wrong = !(IsTipClassAvailable(c) || c == "Passive");
  t.wrongClass = wrong;

  if (!c.empty()) t.h += TextHeight(t.textFont, t.wrapWidth, c);

  // Damage of 0 still gets a line when a tip value or custom text is set, since those replace the
  // number in GetDamageText.
  t.damageLine = lua.GetInt("Damage") != 0 || lua.GetInt("TipDamage") != -1 ||
                 !lua.GetString("TipDamageCustom").empty();
  const int selfDamage = lua.GetInt("SelfDamage");
  t.selfDamageLine = selfDamage != 0;
  t.usesLine = lua.GetInt("Limited") != 0;

  const std::string base = GetBaseId(object);
  t.name = GetLocalizedField(base, "Name");
  t.description = GetLocalizedField(base, "Description");
  t.h += TextHeight(t.textFont, t.wrapWidth, t.description);
  t.h += TextHeight(t.titleFont, t.wrapWidth, t.name);

  t.repair = IsRepairSkill(base);
  if (t.repair) t.h -= 25;

  t.notice = Text("Skill_WrongClass");
  // Joined before it is measured, so the height added below belongs to the text that is actually
  // printed.
  if (GetLanguage() != 1) t.notice = JoinFirstLine(t.notice);
  // With a marker the warning is drawn over the preview instead, so the notice at the bottom is
  // left out.
  t.showNotice = wrong && !hasMarker && holderClass.empty() && !t.repair;
  if (t.showNotice) t.h += TextHeight(t.textFont - 1, t.w - 15, t.notice) + 30;

  // The order matters: the cyborg-only text wins over the passive one, and a passive weapon keeps
  // its yellow text even when its class is wrong.
  if (wrong && (IsSquadAllTechnoXeno() || holderClass == "TechnoXeno")) {
    t.classText = Text("Skill_CyborgOnly");
    t.classColour = kWarning;
  } else if (c == "Passive" || !lua.GetString("Passive").empty()) {
    t.classText = Text("Skill_ClassPassString");
    t.classColour = kYellow;
  } else {
    // The class's own text is looked up first and inserted into the general sentence: class "Any"
    // uses the key "Skill_ClassAny".
    t.classText = Text("Skill_ClassString", Text("Skill_Class" + c));
    t.classColour = wrong ? kWarning : kGreen;
  }
  t.h += TextHeight(t.textFont, t.wrapWidth, t.classText) + 5;

  if (t.damageLine) t.h += TextHeight(t.smallFont, kNoWrap, Text("Skill_Damage")) + 5;
  if (t.selfDamageLine) t.h += TextHeight(t.smallFont, kNoWrap, Text("Skill_SelfDamage")) + 5;
  // Happens after wrapWidth is fixed: the box gets wider and its centre shifts, but wrapped texts
  // keep their line width.
  if (selfDamage == 1000) t.w += TextWidth(t.titleFont, Text("Damage_Kill")) / 2 + 15;
  if (!t.onKill.empty()) t.h += 2 * TextHeight(t.textFont, 120, t.onKill) + 10;
  if (t.usesLine) t.h += TextHeight(t.smallFont, kNoWrap, Text("Skill_Limited")) + 5;

  // Mode 0 leaves out the power slots and upgrade rows. Otherwise two upgrades add 50 * 2 + 30 =
  // 130.
  if (mode != 0) t.h += 50 * t.upgrades + (t.upgrades >= 1 ? 30 : 0);

  int y = anchor.y;
  // Centring comes before the bottom limit, so a centred box is also pushed up. With bottom 700
  // and height 300, y 450 becomes 700 - 300 - 15 = 385.
  if (gTooltipCentred) y -= t.h / 2;
  const int bottom = gResourceControl.GetBox("ui_box")->h;
  if (y + t.h > bottom) y = bottom - t.h - 15;
  t.pos = Point(anchor.x, y);
  return t;
}

// Only measures and draws nothing. It asks for no widening, so the width can be smaller than that
// of the drawn tooltip for Arabic or on-kill text.
Point Skill::BuildShopTooltip(int mode) const {
  const SkillTooltip t = MeasureTooltip(GetLuaName(), mode, mechClass, false, false, Point(0, 0));
  return Point(t.w, t.h);
}

// The order of the lists is relied on later: index 0 is the weapon's own power, 1 and 2 are its
// upgrades. Without an owner the lists stay empty and the slots are built from the costs.
Rect2D Skill::BuildTooltip(Point anchor, int mode, Point /*mouse*/) {
  std::vector<PowerSlots> lists;
  if (ownerId != -1) {
    lists.push_back(power);
    for (int i = 0; i < upgradeCount && i < 2; ++i) lists.push_back(upgradePower[i]);
  }
  return BuildTooltipText(anchor, mode, lists, nullptr);
}

// The marker is passed on only when the weapon needs power and its first slot is off; a null
// marker lets the wrong-class notice appear instead.
Rect2D Skill::BuildTooltipUnpowered(Point anchor, Animation* marker, int mode) {
  const bool mark = !power.IsFirstOn() && GetPowerCost() != 0;
  return BuildTooltipText(anchor, mode, {}, mark ? marker : nullptr);
}

// Draws with (0, 0) at the box's top left corner, and y runs down as a cursor that each section
// advances by what it printed plus a gap. Sections must therefore stay in order, and the matrix
// push needs its pop on every way out.
Rect2D Skill::BuildTooltipText(Point anchor, int mode, const std::vector<PowerSlots>& lists,
                               Animation* marker) const {
  const SkillTooltip t =
      MeasureTooltip(GetLuaName(), mode, mechClass, marker != nullptr, true, anchor);
  const LuaObjectHandle lua(t.object);
  const int mid = t.w / 2;
  const bool arabic = IsArabic();
  GL_PushMatrix();
  GL_Translate(t.pos);
  DrawRectOutline(0, 0, t.w, t.h, 1, kEdge, kDark);

  int y = 20;
  y += static_cast<int>(
           PrintStringWrappedCentered(t.titleFont, t.wrapWidth, t.name, mid, y, COLOR_WHITE).y) +
       5;
  GL_DrawLine(2, PointF(mid - 50.0f, y), PointF(mid + 50.0f, y), kEdge, kEdge);
  y += 15;
  if (!t.repair && !t.mechClass.empty()) {
    y += static_cast<int>(
             PrintStringWrappedCentered(t.textFont, t.wrapWidth, t.classText, mid, y, t.classColour)
                 .y) +
         10;
  }
  y += static_cast<int>(
           PrintStringWrappedCentered(t.textFont, t.wrapWidth, t.description, mid, y, COLOR_WHITE)
               .y) +
       10;

  const Point preview(mid - kPreviewWidth / 2, y);
  EngineLink<TipPreviewHost>::Get().DrawTipPreview(t.object, preview);
  // Drawn after the preview so that the dark veil covers it, leaving a 1 pixel rim; the warning
  // texts and the marker then go on top.
  if (marker && t.wrongClass) {
    DrawRect(preview.x + 1.0f, preview.y + 1.0f, kPreviewWidth - 2.0f, kPreviewHeight - 2.0f,
             GL_Color(0, 0, 0, 0.75f));
    const int classFont = g_FontControl.GetFontStyle("WrongClass", 0);
    const std::string wrongClass = Text("Wrong_Class");
    // A text 26 or more pixels high starts 10 pixels higher, which leaves more room above the cost
    // text at 73.
    const int classY = TextHeight(classFont, 115, wrongClass) >= 26 ? 10 : 20;
    const int costFont = g_FontControl.GetFontStyle("WrongCost", 0);
    std::string wrongCost = Text("Wrong_Cost");
    const size_t br = wrongCost.find('\n');
    if (br != std::string::npos) wrongCost.erase(br, 1);
    if (arabic) {
      PrintStringWrappedRight(classFont, 115, wrongClass, preview.x + 44 + 115, preview.y + classY,
                              kWarning);
      PrintStringWrappedRight(costFont, 150, wrongCost, preview.x + 8 + 150, preview.y + 73,
                              kWarning);
    } else {
      PrintStringWrapped(classFont, 115, wrongClass, preview.x + 44, preview.y + classY, kWarning);
      PrintStringWrapped(costFont, 150, wrongCost, preview.x + 8, preview.y + 73, kWarning);
    }
    const int markerX = arabic ? preview.x + kPreviewWidth - 24 : preview.x + 23;
    marker->SetPosition(PointF(static_cast<float>(markerX), preview.y + 30.0f));
    marker->DrawOutline(kWarning);
    marker->Draw(COLOR_WHITE);
  }
  y += 125;

  if (mode != 0) {
    PowerSlots own;
    if (!lists.empty()) {
      own = lists[0];
    } else {
      // Without live slots they are made from the cost, plus one for a wrong class: cost 1 becomes
      // 2 slots, with the penalty flagged for drawing.
      own = PowerSlots(t.powerCost + (t.wrongClass ? 1 : 0));
      own.classPenalty = t.wrongClass;
    }
    own.Draw(Point(mid, y), false, kEdge);
    y += 25;
  }

  if (t.damageLine)
    y += DrawNumberPair(t, Text("Skill_Damage"), GetDamageText(t.object), mid, y, kYellow) + 5;
  if (t.selfDamageLine) {
    const int selfDamage = lua.GetInt("SelfDamage");
    int x = mid - 10;
    std::string number = std::to_string(selfDamage);
    if (selfDamage == 1000) {
      number = Text("Damage_Kill");
      // The kill text is much wider than a number, so the pair moves left by half its width;
      // MeasureTooltip widened the box for the same case.
      x -= TextWidth(t.titleFont, number) / 2;
    }
    DrawNumberPair(t, Text("Skill_SelfDamage"), number, x, y, kRed);
    y += 20;
  }
  if (t.usesLine) {
    DrawNumberPair(t, Text("Skill_Limited"), std::to_string(lua.GetInt("Limited")), mid, y, kGreen);
    y += 20;
  }
  if (!t.onKill.empty()) {
    const PointF label =
        PrintString(t.smallFont, GetLocalizedText("Skill_OnKill"), mid - 55, y + 15, COLOR_WHITE);
    // The text starts 5 pixels after the label, using the width PrintString returned, so
    // translated labels of other lengths still fit.
    PrintStringWrapped(t.textFont, 120, t.onKill, mid - 55 + static_cast<int>(label.x) + 5, y + 15,
                       kYellow);
    y += 45;
  }

  if (mode != 0 && t.upgrades >= 1) {
    y += IsLargeFont() ? 10 : 5;
    GL_DrawLine(2, PointF(mid - 30.0f, y), PointF(mid + 30.0f, y), kEdge, kEdge);
    y += 25;
    const int upgradeFont = g_FontControl.GetFontStyle("Tooltip_UpgradeText", 0);
    for (int i = 0; i < 2 && i < t.upgrades; ++i) {
      if (i == 1) y += 30;
      PowerSlots pips;
      // Upgrade i sits at i + 1 because entry 0 is the weapon itself. Without a list the slots
      // come from the cost, and a cost list that is too short counts as 0.
      if (static_cast<int>(lists.size()) > i + 1) {
        pips = lists[static_cast<size_t>(i) + 1];
      } else {
        const int cost = static_cast<int>(t.upgradeCosts.size()) > i
                             ? t.upgradeCosts[static_cast<size_t>(i)]
                             : 0;
        pips = PowerSlots(cost);
      }
      // Follows the slots being shown when they were passed in, and otherwise this skill's own
      // upgrade power, since slots built from a cost only describe the price.
      const bool lit =
          static_cast<int>(lists.size()) > i + 1 ? pips.IsFirstOn() : upgradePower[i].IsFirstOn();
      DrawRectOutline(mid - t.wrapWidth / 2, y - 6, t.wrapWidth, 33, 1, kEdge, lit ? kLit : kDark);
      PrintStringCentered(upgradeFont, Text(t.upgradeKeys[static_cast<size_t>(i)]), mid,
                          y + 3 - (arabic ? 3 : 0), COLOR_WHITE);
      y += 20;
      pips.Draw(Point(mid, y), false, kEdge);
    }
    y += 30;
  }

  if (t.showNotice) {
    y += IsLargeFont() ? 10 : 5;
    GL_DrawLine(2, PointF(mid - 50.0f, y), PointF(mid + 50.0f, y), kEdge, kEdge);
    y += 15;
    PrintStringWrappedCentered(t.textFont - 1, t.w - 15, t.notice, mid - 2, y, kWarning);
  }

  // The gold frame comes last, with no fill, so it lies over the contents without hiding them.
  DrawRectOutline(0, 0, t.w, t.h, 3, kGold, COLOR_NONE);
  GL_PopMatrix();
  // The shadow is drawn after the pop, so it takes t.pos in outer coordinates; inside the matrix
  // the offset would apply twice.
  const Rect2D box(t.pos, t.w, t.h);
  DrawTooltipShadow(box);
  return box;
}

// ---- Upgrade tooltip ----------------------------------------------------------------------------

void Skill::GetUpgradeText(const std::string& weaponId, Point anchor, int i) const {
  DrawUpgradeTooltip(weaponId, anchor, i, IsUpgradePowered(i));
}

// Draws at the anchor as given, without the centring or bottom limit of the weapon tooltip.
void Skill::DrawUpgradeTooltip(const std::string& weaponId, Point anchor, int i,
                               bool powered) const {
  // The suffix is appended directly, so weaponId must not already carry one: "Skill_Repair" with i
  // 0 gives "Skill_Repair_A". That id supplies both the description and the preview.
  const std::string upgraded = weaponId + "_" + (i == 0 ? "A" : "B");
  const std::string description = GetLocalizedField(upgraded, "UpgradeDescription");
  const std::string title = Text("Inventory_Upgrade", GetName(weaponId));
  const int titleFont = g_FontControl.GetFontStyle("TooltipTitle", 0);
  const int textFont = g_FontControl.GetFontStyle("TooltipText", 0);
  const int width = 210 + 12 * textFont;
  const int textWidth = 185 + 12 * textFont;
  // The 250 covers what is not measured: gaps of 20 + 10 + 15 + 28 + 8 = 81 and the preview's 135
  // make 216, leaving 34 below.
  const int height =
      TextHeight(titleFont, textWidth, title) + TextHeight(textFont, textWidth, description) + 250;
  const int mid = width / 2;
  const GL_Color shown = powered ? COLOR_WHITE : kEdge;

  GL_PushMatrix();
  GL_Translate(anchor);
  DrawRectOutline(0, 0, width, height, 1, kEdge, kDark);
  int y = 20;
  y += static_cast<int>(PrintStringWrappedCentered(titleFont, textWidth, title, mid, y, shown).y) +
       10;

  const std::vector<std::string> keys = GetUpgradeList(weaponId);
  const std::string name = Text(keys[i == 0 ? 0 : 1]);
  // At least two thirds of the tooltip and at most 8 less than its width. For width 354, a name
  // 100 wide gets 236, one 300 wide gets 308, one 400 wide gets 346.
  const int boxWidth = std::min(std::max(TextWidth(textFont, name) + 8, width * 2 / 3), width - 8);
  const bool large = IsLargeFont();
  DrawRectOutline(mid - boxWidth / 2, large ? y - 5 : y, boxWidth, large ? 32 : 25, 1, kEdge,
                  powered ? kLit : kDark);
  y += 15;
  PrintStringCenteredXY(textFont, Point(mid, y), name, powered ? kYellow : kEdge);
  y += 28;
  y += static_cast<int>(
           PrintStringWrappedCentered(textFont, textWidth, description, mid, y, shown).y) +
       8;
  EngineLink<TipPreviewHost>::Get().DrawTipPreview(upgraded, Point(mid - kPreviewWidth / 2, y));

  DrawRectOutline(0, 0, width, height, 3, kGold, COLOR_NONE);
  GL_PopMatrix();
  DrawTooltipShadow(Rect2D(anchor, width, height));
}
