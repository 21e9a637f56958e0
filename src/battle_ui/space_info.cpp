/*
 * Draws the panel that describes a board tile, from the title and description keys the board gives
 * for it. Draw measures at most the first two entries, fixes the panel's size with its bottom
 * right corner held at the information box's corner, and then paints either a bare resizing frame
 * or the full content. ToggleExpanded starts that resizing by saving the current rectangle and
 * setting a countdown, which Draw runs down. The size has to be known before anything is painted,
 * so the measuring half and the painting half use matching offsets and must change together.
 */
#include "battle_ui/space_info.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "battle_ui/tip_box.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_lookups.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/ui_box.h"

namespace {

constexpr GL_Color kFrame(73, 92, 121, 1);
constexpr GL_Color kFill(13, 15, 23, 1);
constexpr GL_Color kHover(217, 235, 200, 1);
constexpr GL_Color kWhite(255, 255, 255, 1);
constexpr GL_Color kYellow(255, 255, 0, 1);

int Width(int font, int wrap, const std::string& text) {
  return static_cast<int>(GetTextSize(font, wrap, text).x);
}
int Height(int font, int wrap, const std::string& text) {
  return static_cast<int>(GetTextSize(font, wrap, text).y);
}
int ImageWidth(const std::string& name) {
  // A missing image counts as 0 wide, so the line layouts still work without it.
  ImageData* image = gResourceControl.GetImage(name);
  return image != nullptr ? image->texture->width : 0;
}
int UiBoxWidth() {
  const Rect2D* box = gResourceControl.GetBox("ui_box");
  // Without a "ui_box" entry the whole screen's width is used.
  return box != nullptr ? box->w : ScreenSizeX();
}
std::string T(const std::string& key) { return GetText(key, "", "", ""); }

}  // namespace

SpaceInfo::SpaceInfo() { pulseTimer.Start(0.0f); }

void SpaceInfo::ToggleExpanded() {
  expanded = !expanded;
  transitionTime = kTransition;
  // Draw updates panelRect during a transition as well, so toggling again midway continues from
  // the shape then on screen.
  previousRect = panelRect;
}

void SpaceInfo::OnTouch(Point tile, Board& board) {
  // A touch on the open panel only closes it, wherever it lands; no tip is shown. Unlike
  // ToggleExpanded, this method starts no transition.
  if (expanded) {
    expanded = false;
    return;
  }
  if (board.IsValid(tile) && !board.GetTileTooltip(tile).empty())
    ShowTutorialTip("Tutorial_ExpandBoardInfo", Point(-1, -1));
  if (IsHovered()) expanded = true;
}

void SpaceInfo::Draw(Point tile, Board& board) {
  std::vector<std::pair<std::string, std::string>> entries;
  if (board.IsValid(tile)) entries = board.GetTileTooltip(tile);
  bool supervolcano = false;
  // Compares the text key, not the translated title, so the test holds in any language.
  for (const auto& entry : entries)
    if (entry.first == "Tile_supervolcano_Title") supervolcano = true;
  const bool rtl = IsRightToLeftText();
  const bool large = IsLargeFont();
  const Rect2D box = infoBox.GetRect();
  const int titleFont = g_FontControl.GetFontStyle("TooltipTitle", 0);
  const int textFont = g_FontControl.GetFontStyle("TooltipText", 0);
  const int lineFont = g_FontControl.GetFontStyle("XenoSpawning", 0);
  pulseTimer.Update();

  // Entries are fetched only for a valid tile, so past this block the tile can be used for further
  // board queries. A running transition does not advance while there is nothing to show.
  if (entries.empty()) {
    int inset = IsNarrowScreen() ? 175 : 100;
    if (large) inset -= 20;
    // Nothing to tell: no panel is drawn and none takes the pointer. The rectangle stays the
    // one the panel grows from when it is toggled.
    panelRect = Rect2D(box.x + inset, box.y, box.w - inset, box.h);
    rect_ = Rect2D(-1, -1, 0, 0);
    return;
  }

  const bool spawning = board.IsSpawning(tile);
  const bool powered = board.IsPowered(tile);
  // The grid line appears for unique buildings without power too, then with grey icons and text.
  const bool grid = powered || board.IsUniqueBuilding(tile);
  const std::string emerge =
      std::string("combat/icons/icon_") + (IsColorblind() ? "emerge_cb" : "emerge") + ".png";
  const std::string gridIcon =
      std::string("combat/icons/icon_gridpower") + (powered ? "_yellow" : "_gray") + ".png";
  const int e = ImageWidth(emerge);
  const int g = ImageWidth(gridIcon);
  const std::string spawnText = T("Space_Info_Xeno_Spawning");
  const std::string gridText = T("Space_Info_Grid");
  const int sw = Width(lineFont, 1000, spawnText);
  const int gw = Width(lineFont, 1000, gridText);
  // Matches the painting below: 10 before the first icon, 5 between the text and the second, and 5
  // left at the panel's edge.
  const int spawnLine = sw + 2 * e + 20;
  const int gridLine = gw + 2 * g;
  const bool two = entries.size() >= 2;
  const int hb = two ? 2 * box.h + (large ? 10 : 0) : box.h;
  const bool noPicture = board.GetTerrain(tile.x, tile.y) == TERRAIN_HOLE;
  const int textWidth = box.w + (large ? 20 : 0);

  int c = 0;
  // Room reserved in the title's row for the warning and grid lines, on top of the title's own
  // width.
  const int extra = (grid ? gridLine + 40 : 0) + (spawning ? spawnLine : 0);
  for (size_t i = 0; i < entries.size() && i < 2; ++i) {
    c = std::max(c, extra + Width(titleFont, 1000, T(entries[i].first)));
    if (i == 0 && noPicture) c -= 65;
    c = std::max(c, Width(textFont, textWidth - 85, T(entries[i].second)));
    if (i == 0 && noPicture) c -= 65;
  }
  if (spawning) c = std::max(c, sw + 30);
  if (grid) c = std::max(c, gw + 2 * g + 20);

  const int shift = supervolcano ? 30 : 0;
  // The picture takes a column of 65 beside the first entry; a hole has no picture, so its text
  // starts further left.
  const int column = noPicture ? 0 : 65;
  const std::string desc0 = T(entries[0].second);
  // The wrap width equals wrap0 below, before any widening for the supervolcano: with c at 200 and
  // a column of 65 both are 215.
  const int th0 = Height(textFont, c - (column + shift) + 80, desc0);
  int h = hb;
  // The base height has room for a short description; from 47 up the panel grows with the text. A
  // single entry 60 high adds 18.
  if (th0 >= 47) h = hb + th0 - (two ? 32 : 42);
  int w = c + 100;
  if (supervolcano) w += large ? 60 : 30;
  // The second entry sits under the first one's description; the panel grows upwards until it
  // holds it (a long second description ran out of the panel and off the screen).
  const std::string title0 = T(entries[0].first);
  const int h1 = Height(titleFont, 1000, title0);
  const int wrap0 = w - 20 - column - shift;
  // A description under 25 high is moved down by 10, and the space after it grows from 25 to 35.
  // The painting code repeats both tests.
  const int desc0Top = h1 + 17 + (th0 < 25 ? 10 : 0);
  const int mark = two && !board.GetMarkImage(tile).empty() ? 65 : 0;
  const int wrap1 = std::min(textWidth, w - 15) - 20 - mark;
  if (two) {
    // Follows the second entry's painting step by step: first description, gap, divider, title,
    // description, then 12 pixels free at the bottom. A changed offset there needs the same change
    // here, or the text leaves the panel.
    const int c2 = desc0Top + Height(textFont, wrap0, desc0) + (th0 < 25 ? 35 : 25) + 15;
    const std::string desc1 = T(entries[1].second);
    const int d1 = Height(textFont, wrap1, desc1);
    const int bottom =
        c2 + Height(titleFont, 1000, T(entries[1].first)) + 10 + (d1 < 35 ? 10 : 0) + d1 + 12;
    h = std::max(h, bottom);
  }
  const int x = box.x + box.w - w;
  // The bottom edge stays on the box's bottom: a panel 60 higher than the box starts 60 above it.
  const int y = box.y + box.h - h;

  if (transitionTime > 0.0f) {
    const float t = 1.0f - transitionTime / kTransition;
    // Width and height move linearly from the saved size to the new one while the bottom edge
    // stays put. Growing from 100 to 160, the halfway frame is 130 high and starts 30 higher.
    const float fw = previousRect.w + (w - previousRect.w) * t;
    const float fh = previousRect.h + (h - previousRect.h) * t;
    const Rect2D r(static_cast<int>(UiBoxWidth() - fw - 15),
                   static_cast<int>(previousRect.y - (h - previousRect.h) * t),
                   static_cast<int>(fw), static_cast<int>(fh));
    DrawRectOutline(r, 2, kFrame, kFill);
    panelRect = r;
    transitionTime -= FrameTimer::GetDelta();
    // No text or picture is painted until the countdown ends, and rect_ keeps its earlier value
    // until then.
    return;
  }

  panelRect = Rect2D(x, y, w, h);
  rect_ = panelRect;
  DrawRectOutline(panelRect, 2, ShouldDrawHighlight() ? kHover : kFrame, kFill);

  if (!noPicture) {
    // The tile picture's ground and fade reach further down than a short panel: it is cut at
    // the frame's inner edge.
    GL_PushClipRect(x + 2, y + 2, w - 4, h - 4, true);
    GL_PushMatrix();
    GL_Translate(Point(x, y) + GetImageLoc("space_info_tile"));
    if (supervolcano) {
      // The two extra ground tiles are painted before the tile picture and the mountain, so they
      // lie behind both.
      for (const Point at : {Point(-56, -21), Point(0, -21)}) {
        DrawNamedImage("combat/tiles_volcano/ground_0.png", at, kWhite);
        DrawNamedImage("combat/square_fadeaway.png", at, kWhite);
      }
    }
    board.DrawTilePicture(tile);
    if (supervolcano) DrawNamedImage("combat/tiles_grass/supervolcano.png", kWhite);
    GL_PopMatrix();
    GL_PopClipRect();
  }

  // The first entry, with its warning and grid lines.
  const int textX = x + shift + column + 15;
  PointF title0Size;
  // The printed size is kept because the description below is placed from it. Right-to-left titles
  // run from the right edge, which is why the warning and grid lines then move to the left side.
  if (rtl)
    title0Size = PrintStringRight(titleFont, Point(x + w + shift - 20, y + 15), title0, kWhite);
  else
    title0Size = PrintStringAt(titleFont, Point(textX, y + 15), title0, kWhite);
  // Each line is icon, text, icon; the second icon keeps 5 pixels from the text's end.
  lineParts.clear();
  // Records the area of each icon and text piece painted on the title's row; the list is refilled
  // on each full draw.
  const auto part = [&](int px, int pw) { lineParts.push_back(Rect2D(px, y + 10, pw, 24)); };
  if (spawning) {
    const int sx = rtl ? textX : x + w - spawnLine;
    const float alpha = 0.5f + 0.5f * pulseTimer.GetPingPong(false);
    DrawNamedImage(emerge, Point(sx + 10, y + 10), kWhite);
    PrintStringAt(lineFont, Point(sx + e + 10, y + 15), spawnText, GL_Color(255, 50, 50, alpha));
    DrawNamedImage(emerge, Point(sx + e + sw + 15, y + 10), kWhite);
    part(sx + 10, e);
    part(sx + e + 10, sw);
    part(sx + e + sw + 15, e);
  }
  if (grid) {
    // The line ends 10 pixels before the panel's right edge: it is 10 wider than gridLine because
    // of the two gaps of 5.
    const int gx = rtl ? textX : x + w - 20 - gridLine;
    DrawNamedImage(gridIcon, Point(gx, y + 10), kWhite);
    PrintStringAt(lineFont, Point(gx + g + 5, y + 15), gridText,
                  powered ? kYellow : GL_Color(100, 100, 100, 1));
    DrawNamedImage(gridIcon, Point(gx + g + gw + 10, y + 10), kWhite);
    part(gx, g);
    part(gx + g + 5, gw);
    part(gx + g + gw + 10, g);
  }

  // Descriptions are laid out left to right whatever the language.
  const int descY = y + static_cast<int>(title0Size.y) + 17 + (th0 < 25 ? 10 : 0);
  SetTextRightToLeft(false);
  PointF desc0Size;
  if (rtl)
    desc0Size = PrintStringWrappedRight(textFont, wrap0, desc0, x + w + shift - 25, descY, kWhite);
  else
    desc0Size = PrintStringWrapped(textFont, Point(textX, descY), wrap0, desc0, kWhite);
  // The switch stays as set between prints, so it is turned back on before the second title.
  SetTextRightToLeft(true);

  if (two) {
    // The divider follows the printed height of the first description, so a longer text pushes the
    // whole second entry down.
    const int cy = descY + static_cast<int>(desc0Size.y) + (th0 < 25 ? 35 : 25);
    GL_DrawLine(static_cast<float>(x + shift + 35), static_cast<float>(cy + 8),
                static_cast<float>(x + w + shift - 35), static_cast<float>(cy + 8), 2, kFrame,
                kFrame);
    const int c2 = cy + 15;
    const int move = mark;
    // The mark's picture takes the 65 pixels that were taken off wrap1, and the second entry's
    // text starts to its right.
    if (mark != 0)
      DrawNamedImage(board.GetMarkImage(tile), Point(x + shift + 15, c2 + 25), kYellow);
    const std::string title1 = T(entries[1].first);
    const int x1 = x + shift + 15 + move;
    PointF title1Size;
    if (rtl)
      title1Size = PrintStringRight(titleFont, Point(x + w + shift - 20, c2 + 10), title1, kWhite);
    else
      title1Size = PrintStringAt(titleFont, Point(x1, c2 + 10), title1, kWhite);
    const std::string desc1 = T(entries[1].second);
    // A second description under 35 high gets 10 more pixels above it, as counted in the panel's
    // height.
    const int d1 = Height(textFont, wrap1, desc1);
    const int dy = c2 + static_cast<int>(title1Size.y) + 10 + (d1 < 35 ? 10 : 0);
    SetTextRightToLeft(false);
    if (rtl)
      PrintStringWrappedRight(textFont, wrap1, desc1, x + w + shift - 25, dy, kWhite);
    else
      PrintStringWrapped(textFont, Point(x1, dy), wrap1, desc1, kWhite);
    SetTextRightToLeft(true);
  }
}
