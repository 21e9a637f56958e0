/*
 * Works out which steps of the enemy phase happen this turn, numbers them, and draws them as a
 * panel beside the two-line button that calls it up. Refresh reduces the board's units and the
 * environment warning to flags and counts; GetRows turns those into numbered rows, and the panel's
 * height and drawing both come from these rows. GetFirstEnemyNumber repeats the same count in
 * short form, so a step added to one must be added to the other, or the board's attack numbers
 * stop matching the panel. Refresh has to run before the rest for the current board to show.
 */
#include "battle_ui/order_overlay.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/language_text.h"
#include "app/languages.h"
#include "app/settings.h"
#include "battle_ui/env_warning.h"
#include "board/board.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "skills/passive_skills.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/tooltip.h"
#include "ui/ui_box.h"
#include "units/pawn.h"

namespace {

constexpr int kThai = 15;
constexpr int kNumberImages = 19;
constexpr int kRowStep = 40;
// How far a range pushes its second number, and with it the row's text, to the right.
constexpr int kRangeWidth = 37;
// More acting enemies than this show only their first number.
constexpr int kMostNumbered = 19;
constexpr const char* kSmokePassive = "Electric_Smoke";
constexpr GL_Color kShadow(0, 0, 0, 0.75f);

std::string Text(const std::string& key) { return GetText(key, "", "", ""); }

// A text that the tables do not hold comes back as its key, bare or in square brackets.
bool IsMissingText(const std::string& key, const std::string& text) {
  return text == key || text == "[" + key + "]";
}

// A row whose number counts on: `first` to `first + count - 1`.
OrderOverlay::Row RangeRow(const std::string& key, int first, int count, int width) {
  OrderOverlay::Row row;
  row.text = Text(key);
  row.active = count > 0;
  // A count of zero gives an inactive row with number 0, which is drawn grey.
  row.first = count > 0 ? first : 0;
  // First 3 with count 4 gives last 6. A single unit keeps last at -1, so no dash and no second
  // number are drawn.
  if (count >= 2 && count <= kMostNumbered) row.last = first + count - 1;
  row.width = width;
  row.textAt = Point(40, 12);
  return row;
}

// A picture that is not loaded counts as 0 by 0, so the rectangles recorded for it are empty.
Point ImageSize(const ImageData* image) {
  if (image == nullptr || image->texture == nullptr) return Point(0, 0);
  return Point(image->texture->width, image->texture->height);
}

}  // namespace

OrderOverlay::OrderOverlay(const std::string& luaButtonName) : Button(luaButtonName) {}

OrderOverlay::~OrderOverlay() {
  numberIcons.clear();
  environmentText.clear();
}

void OrderOverlay::Refresh(Board& board, const EnvWarning& warning) {
  // The loop below only ever raises these flags and counts, so without this reset last frame's
  // steps would stay in the list.
  anyOnFire = smokeCancels = psionRegen = pilotRegen = tentacle = false;
  enemyActions = npcActions = 0;
  // An icon alone is not enough: the warning must also be queued, or the environment gets neither
  // a row nor a number.
  environmentQueued = warning.GetIcon() != nullptr && warning.inQueue;
  const std::vector<Pawn*> units = board.GetPawnList();
  tempUnitPresent = false;
  for (const Pawn* unit : units) {
    if (unit->IsTempUnit()) {
      tempUnitPresent = true;
      break;
    }
  }
  environmentText = Text("Order_Env");
  environmentIcon = warning.GetIcon();
  emergeQueued = board.HasQueuedSpawns();
  for (const Pawn* unit : units) {
    const int leader = unit->GetLeader();
    // A leader counts as acting even without several weapons. Units the player controls never do.
    const bool acting = !unit->IsControllable() && (unit->HasMultipleWeapons() || leader != 0);
    if (acting) {
      // Counts acting units, one number each. An enemy leader is counted here and can raise a
      // leader flag below as well.
      if (unit->IsEnemy()) {
        ++enemyActions;
      } else if (!unit->MatchesTeam(TEAM_BOTS) && unit->GetType() != "Filler_Pawn" &&
                 unit->IsPowered()) {
        ++npcActions;
      }
      // Only acting units matter here; smoke on a unit of the player does not raise the flag.
      if (!smokeCancels) smokeCancels = unit->IsSmokeBlocked();
      psionRegen |= leader == LEADER_BOSS || leader == LEADER_REGEN;
      tentacle |= leader == LEADER_TENTACLE;
    }
    // Outside the acting test on purpose of the count: regeneration and fire apply to units of
    // either side, the player's included.
    if (!pilotRegen) pilotRegen = unit->IsAbility("Regen");
    if (!anyOnFire) anyOnFire = unit->IsFire();
  }
}

// Each flag that holds adds one. Fire and a queued environment give 1 + 1 + 1 = 3. The two kinds
// of regeneration share one step, and smoke counts only with its passive skill.
int OrderOverlay::GetFirstEnemyNumber() const {
  const bool smoke = smokeCancels && IsPassiveSkill(kSmokePassive);
  return 1 + anyOnFire + (psionRegen || pilotRegen) + environmentQueued + tentacle + smoke;
}

std::vector<OrderOverlay::Row> OrderOverlay::GetRows() const {
  std::vector<Row> rows;
  // Fire resolves first and has the fixed number 1, so the others start at 2 when something burns.
  int counter = anyOnFire ? 2 : 1;
  const auto add = [&](const std::string& text, const std::string& icon, bool active, int number,
                       Point textAt, int width = 165) {
    Row row;
    row.text = text;
    row.icon = icon;
    row.active = active;
    // Inactive rows show 0 whatever number the caller passes.
    row.first = active ? number : 0;
    row.textAt = textAt;
    row.width = width;
    rows.push_back(row);
  };
  add(Text("Order_Fire"), "combat/icons/icon_fire_glow.png", anyOnFire, 1, Point(37, 13));
  if (IsPassiveSkill(kSmokePassive)) {
    add(Text("Order_Smoke"), "combat/icons/icon_electric_smoke_glow.png", smokeCancels, counter,
        Point(37, 13));
    // With the passive skill the smoke row is listed even when no acting unit is blocked, but then
    // it stays grey and takes no number.
    if (smokeCancels) ++counter;
  }
  if (tentacle) {
    add(Text("Order_Tentacle"), "combat/icons/icon_tentacle_glow.png", true, counter++,
        Point(37, 12));
  }
  if (psionRegen || pilotRegen) {
    // One row covers both sources of regeneration: the psion's name when it is alone, the pilot's
    // when that is alone, and the general title for both.
    const char* key = !pilotRegen  ? "Order_Psion"
                      : psionRegen ? "Status_regen_Title"
                                   : "Pilot_RegenName";
    add(Text(key),
        psionRegen ? "combat/icons/icon_regen_glow.png"
                   : "advanced/combat/icons/icon_Pilot_Regen_glow.png",
        true, counter++, Point(37, 12));
  }
  if (environmentQueued) {
    add(environmentText, "", true, counter++, Point(37, 12), 135);
    // The environment brings its own picture instead of an image name, and DrawPanel prefers the
    // picture.
    rows.back().image = environmentIcon;
  }
  // Listed even without enemies. With fire, three enemies, one ally and units emerging, the
  // enemies get 2 to 4, the ally 5 and emerging 6.
  rows.push_back(RangeRow("Order_Actions", counter, enemyActions, 165));
  counter += enemyActions;
  if (npcActions > 0) {
    rows.push_back(RangeRow("Order_NPC", counter, npcActions, 205));
    counter += npcActions;
  }
  add(Text("Order_Emerge"), "combat/icons/icon_emerge_glow.png", emergeQueued, counter,
      Point(40, 13));
  // Marks the row just added, so that DrawPanel knows where to hang the tooltip.
  rows.back().emerging = true;
  if (tempUnitPresent) {
    add(Text("TurnOrder_TempUnit"), "combat/icons/icon_tempunit_glow.png", true, counter + 1,
        Point(40, 13), 155);
  }
  return rows;
}

int OrderOverlay::GetPanelHeight() const {
  // Fire, enemies and emerging are always shown; every other row adds its line.
  const int optional = static_cast<int>(GetRows().size()) - 3;
  // Five rows are two optional ones: 150 + 80 = 230, or 250 in touch mode, where the title needs
  // room.
  return 150 + kRowStep * optional + (IsTouchMode() ? 20 : 0);
}

void OrderOverlay::Draw() {
  if (IsGamepad()) return;
  // The button's plate as Button::Draw draws it, without the layout's one-line label: the
  // panel's own two lines take its place.
  if (RefreshLayoutIfResized()) LoadLayoutFromLua();
  DrawButtonPlate(rect_, hovered_ && active_);
  const std::pair<std::string, std::string> lines = GetLabelLines();
  const std::string& top = lines.first;
  const std::string& bottom = lines.second;
  const Rect2D r = GetRect();
  const Point c(r.x + r.w / 2, r.y + r.h / 2);
  const GL_Color colour = IsHovered() ? COLOR_YELLOW : COLOR_WHITE;
  const int font = 12;
  const auto line = [&](const std::string& text, Point anchor) {
    PrintStringCentered(font, anchor + Point(2, 2), text, kShadow);
    PrintStringCenteredOutlined(font, anchor, text, colour, COLOR_BLACK);
  };
  if (bottom.empty()) {
    line(top, c + Point(0, -6));
    return;
  }
  // Two lines 18 apart, as the Latin faces fit them. The taller faces of the other languages
  // (Arabic, Thai, Korean...) stack their lines by their height about the middle, drawn smaller
  // so that the marks above and below the lines stay inside the frame too.
  if (!IsNonLatinLanguage()) {
    line(top, c + Point(0, -15));
    line(bottom, c + Point(0, 3));
    return;
  }
  // Both lines use the height of the taller one, so they meet exactly at the button's middle.
  const int h = static_cast<int>(
      std::ceil(std::max(GetTextSize(12, INT_MAX, top).y, GetTextSize(12, INT_MAX, bottom).y)));
  GL_PushMatrix();
  GL_Translate(c);
  // Shrinks only, never enlarges. A button 60 high with lines of 30 leaves 48 for 60, a scale of
  // 0.8. The translation before it makes the centre the fixed point.
  GL_Scale(std::min(1.0f, static_cast<float>(r.h - 12) / static_cast<float>(2 * h)));
  line(top, Point(0, -h));
  line(bottom, Point(0, 0));
  GL_PopMatrix();
}

std::pair<std::string, std::string> OrderOverlay::GetLabelLines() const {
  std::string topKey = "Combat_Attack_Order_Top";
  std::string bottomKey = "Combat_Attack_Order_Bottom";
  if (GetLanguage() == kThai) std::swap(topKey, bottomKey);
  const std::string bottom = Text(bottomKey);
  // The missing-text test uses the key after the Thai swap, so it is the line shown at the bottom
  // that may be left empty.
  return {ToUpper(Text(topKey)), IsMissingText(bottomKey, bottom) ? "" : ToUpper(bottom)};
}

void OrderOverlay::DrawNumber(GL_Color tint, int number, Point position) {
  // The images are loaded by the first DrawPanel; until then no number is drawn.
  if (numberIcons.empty()) return;
  ImageData* image = number < 0 || number >= static_cast<int>(numberIcons.size())
                         ? numberIcons[0]
                         : numberIcons[number];
  image->RenderScaled(2.0f, position + Point(0, number >= 11 ? 4 : 0), false, tint);
}

void OrderOverlay::SetDisplay(bool on) {
  // Asking for the state already set must not start the fade over.
  if (on == displayOn) return;
  displayOn = on;
  if (on)
    displayFade.Start(0.0f);
  else
    displayFade.StartReverse(-1.0f);
}

float OrderOverlay::GetDisplayAlpha() const {
  // While a fade runs its progress is the opacity, falling after StartReverse; afterwards the flag
  // alone decides.
  if (displayFade.active) return displayFade.GetProgress(-1.0f);
  return displayOn ? 1.0f : 0.0f;
}

void OrderOverlay::DrawList() {
  const bool pointed = ShouldDrawHighlight() || IsHovered();
  // Pointing at the button shows the panel at full strength at once, even in the middle of a fade.
  const float alpha = pointed ? 1.0f : GetDisplayAlpha();
  // Returning here leaves drawnRows as the last visible panel filled it.
  if (alpha <= 0.0f) return;
  if (alpha < 1.0f) GL_PushTint(GL_Color(1.0f, 1.0f, 1.0f, alpha));
  DrawPanel();
  if (alpha < 1.0f) GL_PopTint();
}

void OrderOverlay::DrawPanel() {
  int baseFont = StepFontSize(GetTooltipTextFont(), 3);
  if (IsLargeFont()) baseFont = StepFontSize(baseFont, -3);
  if (numberIcons.empty()) {
    for (int n = 0; n < kNumberImages; ++n)
      numberIcons.push_back(
          gResourceControl.GetImage("combat/icons/damage_" + std::to_string(n) + ".png"));
  }

  const bool touch = IsTouchMode();
  const Rect2D list = listBox.GetRect();
  // The layout box gives only the place and the width; the height follows the number of rows.
  const Rect2D panel(list.x, list.y, list.w, GetPanelHeight());
  DrawRectOutline(panel, 3, touch ? COLOR_BLUE_LIGHT : COLOR_WHITE, COLOR_BLUE_DARK);
  if (touch) {
    const std::string title = Text("Combat_Attack_Order");
    const PointF size = GetTextSize(12, 1000, title);
    const int tw = static_cast<int>(size.x);
    const int th = static_cast<int>(size.y) + 2;
    // The title sits on a tab above the panel's top edge. A triangle as wide as the tab is high
    // slants down to it on either side.
    const int left = panel.x + panel.w / 2 - tw / 2 - 1;
    const int right = left + tw;
    const int top = panel.y;
    GL_DrawRect(Point(left, top - th), Point(tw, th), false, COLOR_BLUE_LIGHT, COLOR_NONE);
    // The triangle takes colours on the 0-1 scale.
    const GL_Color tab(73 / 255.0f, 92 / 255.0f, 121 / 255.0f, 1.0f);
    DrawTriangle(left, top - th, left - th, top - th, left, top, tab);
    DrawTriangle(right, top - th, right + th, top - th, right, top, tab);
    PrintStringCentered(12, Point(panel.x + panel.w / 2, top + 5), title, COLOR_WHITE);
  }

  const std::vector<Row> rows = GetRows();
  drawnRows.clear();
  Point origin(panel.x + 10, panel.y + (touch ? 30 : 10));
  for (const Row& row : rows) {
    const GL_Color numberTint = row.active ? COLOR_RED : COLOR_GRAY;
    const GL_Color textColour = row.active ? COLOR_WHITE : COLOR_GRAY;
    DrawNumber(numberTint, row.first, origin);
    Point textAt = origin + row.textAt;
    if (row.last >= 0) {
      // The dash between the two numbers of a range.
      DrawRectOutline(Rect2D(origin.x + 30, origin.y + 20, 10, 7), 2, COLOR_BLACK, COLOR_RED);
      DrawNumber(numberTint, row.last, origin + Point(kRangeWidth, 0));
      textAt.x += kRangeWidth;
    }
    const int font = FitFontToWidth(baseFont, row.text, row.width);
    const PointF size = PrintStringAt(font, textAt, row.text, textColour);
    // The icon follows the text's end (a range moves the text right): 9 pixels on for the
    // environment's picture, 6 for the others.
    const int textEnd = textAt.x - origin.x + static_cast<int>(size.x);
    Rect2D iconRect(-1, -1, 0, 0);
    if (row.image != nullptr) {
      GL_PushMatrix();
      const Point at = origin + Point(textEnd + 9, 0);
      const Point pivot = row.image->GetPivot();
      // Moving to the pivot and drawing at minus the pivot tilts the picture about its pivot
      // instead of its corner. The rectangle recorded below ignores the tilt.
      GL_Translate(at + pivot);
      GL_Rotate(2.0f, 0.0f, 0.0f, 1.0f);
      row.image->Render(-pivot.x, -pivot.y, false, row.active ? COLOR_YELLOW : COLOR_GRAY);
      GL_PopMatrix();
      iconRect = Rect2D(at, ImageSize(row.image));
    } else if (!row.icon.empty()) {
      ImageData* icon = gResourceControl.GetImage(row.icon);
      const Point at = origin + Point(textEnd + 6, -5);
      icon->RenderScaled(2.0f, at, false, textColour);
      // Doubled because the icon is drawn at scale 2.
      iconRect = Rect2D(at, ImageSize(icon) * 2);
    }
    drawnRows.emplace_back(Rect2D(textAt, static_cast<int>(size.x), static_cast<int>(size.y)),
                           iconRect);
    if (row.emerging && IsHovered() && !touch) {
      const std::string title = Text("TipTitle_Overlay");
      const std::string text = ::GetText("TipText_Overlay", GetHotkeyText(17, -1), "", "");
      // With large fonts the tooltip goes beside the button rather than below this row.
      if (IsLargeFont())
        DrawTooltipBeside(GetRect(), text, title, true);
      else
        DrawTooltip(origin + Point(-2, 80), text, title);
    }
    origin.y += kRowStep;
  }
}
