/*
 * Draws a unit's status icons in a row and, on hover or when forced, a tooltip that explains them
 * in one or more columns. DrawIcons fetches the entries from the pawn, and the tooltip reuses that
 * list, so the icons have to be drawn first for the tooltip to be current. DrawTooltip runs
 * LayoutTooltip before drawing, which leaves the entry heights, column breaks and rectangle that
 * the drawing then follows. Spacing constants appear in both halves and must change together.
 */
#include "battle_ui/unit_status_panel.h"

#include <algorithm>
#include <cmath>

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "render/gl_primitives.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "script/lua_lookups.h"
#include "sound/sound.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/tooltip_shadow.h"
#include "ui/window_header.h"
#include "units/pawn.h"

namespace {

constexpr GL_Color kWhite(255, 255, 255, 1);
constexpr GL_Color kGold(217, 199, 136, 1);
// Used both to measure and to print the descriptions; a different wrap in one place would make the
// measured heights wrong.
constexpr int kDescriptionWrap = 240;

std::string IconName(const std::string& key) { return "combat/icons/icon_" + key + ".png"; }

int Round(float v) { return static_cast<int>(std::lround(v)); }

int UiBoxHeight() {
  const Rect2D* box = gResourceControl.GetBox("ui_box");
  return box != nullptr ? box->h : ScreenSizeY();
}

// Fills columns greedily; breaks holds the index of the entry that opens each further column.
// Heights {50, 50, 50} with limit 250 take 120 each: 120, 240, then 360 is too much, so breaks =
// {2} and tallest = 240. The first entry of a column is accepted even when it alone exceeds the
// limit.
StatusColumns Split(const std::vector<int>& heights, int limit) {
  StatusColumns out;
  int column = 0;
  for (size_t i = 0; i < heights.size(); ++i) {
    const int h = heights[i] + 70;
    if (column > 0 && column + h > limit) {
      out.breaks.push_back(static_cast<int>(i));
      column = 0;
    }
    column += h;
    out.tallest = std::max(out.tallest, column);
  }
  return out;
}

}  // namespace

// Stays with one column while it fits; otherwise tries an even share of the height plus 50 against
// the full height, and takes the split with fewer columns, then the shorter one. Four heights of
// 80 with base 150 and screenY 720 make running 600, limitA 600 / 2 + 50 = 350 and limitB 520.
// Both split once, but a is 300 tall against 450, so a wins.
StatusColumns ChooseStatusColumns(const std::vector<int>& heights, int base, int screenY) {
  int running = 0;
  for (int h : heights) running += h + 70;
  if (base + running <= screenY - 75) return {{}, running};
  const int limitB = screenY - base - 50;
  const int limitA = std::min(running / ((base + running) / (screenY - 75) + 1) + 50, limitB);
  StatusColumns a = Split(heights, limitA);
  StatusColumns b = Split(heights, limitB);
  const bool useA = a.breaks.size() < b.breaks.size() ||
                    (a.breaks.size() == b.breaks.size() && a.tallest <= b.tallest);
  return useA ? a : b;
}

std::pair<std::string, std::string> GetStatusTooltipKeys(const std::string& key) {
  std::vector<std::string> keys =
      CallLuaFunctionList<std::string>(gActiveLua, "GetStatusTooltip", key);
  // A short answer leaves the missing texts empty.
  keys.resize(std::max<size_t>(keys.size(), 2));
  return {keys[0], keys[1]};
}

// The compact panel's area grows upwards with its bottom kept: y 200 and height 60 become 150 and
// 110. The flag is read here, so it has to be set before the call.
void UnitStatusPanel::SetArea(Rect2D rect) {
  area = rect;
  if (compact) {
    area.y -= 50;
    area.h += 50;
  }
}

void UnitStatusPanel::OnMouseMove(int x, int y) {
  const bool was = hovered;
  hovered = area.Contains(x, y, false);
  // Plays on entering the area, not on moves within it.
  if (hovered && !was) PlaySound(kHighlightSound, "", -1);
}

void UnitStatusPanel::DrawIcons() {
  if (pawn == nullptr) return;
  entries = pawn->GetStatusEntries();
  const Point gap = GetImageLoc("pawn_status_gap");
  pawn->DrawStatBox(position - Point(12, 9), 1, IsHovered());
  int x = position.x + gap.x + 5;
  int y = position.y + gap.y;
  const GL_Color outline = IsHovered() ? COLOR_YELLOW : COLOR_BLUE_LIGHT;
  for (const std::string& key : entries) {
    // The kill icon gets 4 extra pixels on both sides. An entry without an image still takes up
    // its place in the row.
    const bool kill = key == "kill";
    if (kill) x += 4;
    if (ImageData* icon = gResourceControl.GetImage(IconName(key))) {
      const Point size(icon->texture->width, icon->texture->height);
      const Point at(x - Round(size.x / 2.0f), y - Round(size.y / 2.0f));
      icon->RenderOutline(at, outline);
      icon->Render(at, false, kWhite);
    }
    x += gap.x + (kill ? 4 : 0);
    y += gap.y;
  }
}

void UnitStatusPanel::LayoutTooltip(bool force, int side) {
  const Point image = pawn->GetImageSize();
  const int imageHeight = std::max(image.y, 30);
  // Height of everything but the entries. DrawTooltip starts them 95 + imageHeight below the top,
  // and with the 20 added here for entries, 15 pixels remain under the tallest column.
  int base = imageHeight + 90;
  if (!entries.empty()) base += 20;
  const int text = g_FontControl.GetFontStyle("TooltipText", 0);

  entryHeights.clear();
  for (const std::string& key : entries) {
    const std::string desc = GetText(GetStatusTooltipKeys(key).second, "", "", "");
    const int h = static_cast<int>(GetTextSize(text, kDescriptionWrap, desc).y);
    entryHeights.push_back(h);
  }
  const StatusColumns columns = ChooseStatusColumns(entryHeights, base, ScreenSizeY());
  columnBreaks = columns.breaks;
  columnHeight = columns.tallest;
  const int height = base + columnHeight;

  const int boxHeight = UiBoxHeight();
  int bottom = boxHeight - 15;
  // A forced tooltip is centred on the panel's position unless that would bring it too low.
  if (force) bottom = std::min(bottom, position.y + height / 2);
  const int cw = IsLargeFont() ? 300 : 260;
  Rect2D r(position.x + 30, bottom - height, cw * (static_cast<int>(columnBreaks.size()) + 1),
           height);
  if (!force) r.x += 30 * static_cast<int>(entries.size());
  if (compact) r.x = area.x + std::max(area.w, 250) + 40;
  if (force && side == 3) r.x = r.x - r.w - 390;
  int limit = ScreenSizeX() - r.w - 25;
  // The tooltip of a unit the player can't control keeps a further 450 pixels clear on the right.
  if (!pawn->IsControllable()) limit -= 450;
  r.x = std::min(r.x, limit);
  if (r.x < 0) r.x = 10;
  if (r.y + r.h < boxHeight)
    r.y = std::max(r.y, 40);
  else
    r.y = boxHeight - r.h - 25;
  // Images wider than 30 widen the window by twice the excess, which DrawTooltip shares among the
  // columns: an image 50 wide turns two columns of 260 into 560, or 280 each.
  r.w += 2 * std::max(image.x, 30) - 60;
  tooltipRect = r;
}

void UnitStatusPanel::DrawTooltip(bool force, int side) {
  if (pawn == nullptr || !(IsHovered() || force)) return;
  LayoutTooltip(force, side);
  const Rect2D& r = tooltipRect;
  const int cw = r.w / (static_cast<int>(columnBreaks.size()) + 1);
  const int title = g_FontControl.GetFontStyle("TooltipTitle", 0);
  const int text = g_FontControl.GetFontStyle("TooltipText", 0);
  const Point image = pawn->GetImageSize();

  DrawRectOutline(r, 3, kGold, COLOR_BLUE_DARK);
  DrawTooltipShadow(r);
  DrawWindowHeader(r, GetText("Unit_Status_Title", "", "", ""), "", 1);

  // The unit's image, name and move value across the top.
  const std::string name = pawn->GetMechName();
  int nameWrap = 1000;
  int raise = 0;
  const PointF unwrapped = GetTextSize(title, 1000, name);
  // The image's width is reserved on both sides of the name. With r.w 260 and an image 40 wide, a
  // name of 150 needs 230 of 220 pixels, so it wraps at 140 and moves up by half its wrapped
  // height.
  if (unwrapped.x + 2 * image.x > r.w - 40) {
    nameWrap = r.w - 40 - 2 * image.x;
    raise = static_cast<int>(GetTextSize(title, nameWrap, name).y / 2);
  }
  const PointF printed = GetTextSize(title, nameWrap, name);
  const int nh = static_cast<int>(printed.y);
  const std::string move = GetText("Upgrade_Move", "", "", "");
  const int mw = static_cast<int>(GetTextSize(text, 1000, move).x);
  // The label column must hold the wider of the name and the move label with 30 pixels for its
  // value; image and column are then centred together.
  const int labelWidth = std::max(mw + 30, static_cast<int>(printed.x));
  const Point row(r.x, r.y + 45);
  const Point anchor(
      row.x + r.w / 2 - (labelWidth + 5 + 2 * image.x) / 2 + 10 + Round(image.x / 2.0f),
      row.y + Round(image.y / 2.0f));
  pawn->DrawAt(anchor, 2, -2, COLOR_BLUE_LIGHT);
  const int textX = (labelWidth + 5) / 2 + anchor.x + image.x;
  const bool tall = nh > 50;
  PrintStringWrappedCentered(title, Point(textX + 5, row.y - raise + (tall ? 10 : 0)), nameWrap,
                             name, kWhite);
  PrintStringCentered(text, Point(textX - 10, row.y + (tall ? 51 : 31)), move, kWhite);
  pawn->DrawStatBox(Point(textX - 5 + mw / 2, row.y + (tall ? 49 : 29)), 1, false);

  // The entries, column by column.
  const int imageHeight = std::max(image.y, 30);
  const int y0 = row.y + imageHeight + 50;
  int x = r.x;
  int y = y0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const bool opens = std::find(columnBreaks.begin(), columnBreaks.end(), static_cast<int>(i)) !=
                       columnBreaks.end();
    if (opens) {
      x += cw;
      y = y0;
      GL_DrawLine(static_cast<float>(x), static_cast<float>(row.y + imageHeight + 40),
                  static_cast<float>(x), static_cast<float>(r.y + r.h - 40), 2, COLOR_BLUE_LIGHT,
                  COLOR_BLUE_LIGHT);
    } else {
      // The first separator crosses the whole window under the header, also above later columns;
      // the others stay within their own column.
      const int width = i == 0 ? r.w : cw;
      GL_DrawLine(static_cast<float>(x + 50), static_cast<float>(y - 10),
                  static_cast<float>(x + width - 50), static_cast<float>(y - 10), 2,
                  COLOR_BLUE_LIGHT, COLOR_BLUE_LIGHT);
    }
    const auto keys = GetStatusTooltipKeys(entries[i]);
    const std::string head = GetText(keys.first, "", "", "");
    const std::string desc = GetText(keys.second, "", "", "");
    ImageData* icon = gResourceControl.GetImage(IconName(entries[i]));
    const int iw = icon != nullptr ? icon->texture->width : 0;
    const int ih = icon != nullptr ? icon->texture->height : 0;
    // The icon is drawn at double size, hence 2 * iw throughout; a missing icon counts as 0 and
    // leaves its room to the title.
    const int titleWrap = cw - 45 - 2 * iw;
    const int tw = static_cast<int>(GetTextSize(title, titleWrap, head).x);
    const int ix = x + cw / 2 - 10 - (tw + 2 * iw) / 2;
    if (icon != nullptr) {
      const Point at(ix, ih > 30 ? y - 13 : y);
      icon->RenderOutlineScaled(2.0f, at, COLOR_BLUE_LIGHT);
      icon->RenderScaled(2.0f, at, false, kWhite);
    }
    PrintStringWrappedCentered(title, Point(ix + tw / 2 + 2 * iw + 10, y + 25), titleWrap, head,
                               kWhite);
    PrintStringWrappedCentered(text, Point(x + cw / 2, y + 50), kDescriptionWrap, desc, kWhite);
    // Must match the 70 that Split and ChooseStatusColumns add, or the entries would not fit the
    // computed height.
    y += entryHeights[i] + 70;
  }
}
