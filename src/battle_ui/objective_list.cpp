/*
 * Draws a battle's turn counter, optional clock and objectives, and answers the pointer over them.
 * Draw lays everything out afresh on each call and leaves rectangles behind, which the hover,
 * cover and tooltip methods then use, so they see the latest drawn layout. OnMouseMove turns those
 * rectangles into hover flags; the next Draw takes its colours from them, and OnMouseButton
 * accepts a click only where they or the open button report a hover. The list is either open or
 * collapsed to a button, through a click or through Draw itself when the open panel would hide the
 * board.
 */
#include "battle_ui/objective_list.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/language_text.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "profiles/profile_store.h"
#include "render/gl_primitives.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "render/texture.h"
#include "script/lua_lookups.h"
#include "sound/sound.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/button.h"
#include "ui/mouse.h"
#include "ui/tooltip.h"

namespace {

constexpr GL_Color kBorder(73, 92, 121, 1);
constexpr GL_Color kBoxHighlight(217, 199, 136, 1);
constexpr GL_Color kPanelHighlight(217, 235, 200, 1);
constexpr GL_Color kFill(13, 15, 23, 1);
constexpr GL_Color kWhite(255, 255, 255, 1);
constexpr GL_Color kFailedLine(156, 76, 76, 1);
constexpr GL_Color kCompleteLine(100, 221, 78, 1);
constexpr GL_Color kLostIcon(255, 50, 50, 1);
constexpr int kTitleFont = 12;
constexpr int kTabMargin = 10;
constexpr int kCountFont = 700;
constexpr int kArabic = 17;
constexpr int kRussian = 8;

// The current profile's play time of the current game.
float CurrentPlayTime() { return GetProfile("").GetGameTime(); }

// An image without a texture counts as zero wide, so the layout still works with it.
int Width(ImageData* image) { return image->texture ? image->texture->width : 0; }
int Height(ImageData* image) { return image->texture ? image->texture->height : 0; }

std::string Text(const std::string& key) { return GetText(key, "", "", ""); }

// The text engine's answer for a key it does not hold ("[key]"), or the key itself, which is
// what our text tables give for a missing entry.
bool IsMissingText(const std::string& text, const std::string& key) {
  return text == "[" + key + "]" || text == key;
}

// A triangle in a colour of the 0-255 scale; the triangle itself takes the 0-1 scale.
void DrawTriangle(Point a, Point b, Point c, GL_Color colour) {
  GL_DrawTriangle(PointF(static_cast<float>(a.x), static_cast<float>(a.y)),
                  PointF(static_cast<float>(b.x), static_cast<float>(b.y)),
                  PointF(static_cast<float>(c.x), static_cast<float>(c.y)), colour.Normalize());
}

}  // namespace

// ---- Reward icons and fonts ----------------------------------------------------------------

ImageData* GetObjectiveIcon(int index, bool lit, bool strategic) {
  // The position in this array is the category number.
  static const std::array<const char*, 5> kBases = {"ui/star", "ui/power", "ui/core", "ui/pod",
                                                    "advanced/ui/power"};
  // At difficulty 3 category 1 takes the fifth picture, and with it the "_unfair" suffix.
  if (index == 1 && GetDifficulty() == 3) index = 4;
  // Scripts may set any category on a record; only the five kinds have pictures.
  if (index < 0 || index > 4) return gResourceControl.GetNullImage();
  // The suffixes are part of the picture's name, so their order matters: category 1, strategic and
  // unlit, gives "ui/power_strat_off.png", or "advanced/ui/power_strat_off_unfair.png" at
  // difficulty 3.
  std::string name = kBases[static_cast<std::size_t>(index)];
  if (strategic) name += "_strat";
  if (!lit) name += "_off";
  if (index == 4) name += "_unfair";
  // The store keeps every image for the whole run; asking it again is a map look-up.
  return gResourceControl.GetImage(name + ".png");
}

int GetPanelFont(const std::string& style) {
  const int font = g_FontControl.GetFontStyle(style, 0);
  // Both conditions must hold: a style that maps to font 14 gives 12 with large fonts on a small
  // screen and stays 14 otherwise.
  return IsSmallScreen(1100) && IsLargeFont() ? font - 2 : font;
}

// ---- One line --------------------------------------------------------------------------------

ObjectiveLine::ObjectiveLine(std::string text_, int state_, int category_, int count_, int lost_)
    : ObjectiveLine(std::move(text_), "", "", state_, category_, count_, lost_) {}

ObjectiveLine::ObjectiveLine(std::string text_, std::string param1_, std::string param2_,
                             int state_, int category_, int count_, int lost_)
    : text(std::move(text_)),
      param1(std::move(param1_)),
      param2(std::move(param2_)),
      state(state_),
      category(category_),
      count(count_),
      lost(lost_) {}

// The text may be a key or plain words. A key is looked up with both parameters, which are looked
// up as keys themselves first; plain words are shown as they stand and the parameters go unused.
// Joining the lines leaves the breaks to the wrapping in Draw.
std::string ObjectiveLine::GetDisplayText(bool joinLines) const {
  std::string shown = text;
  if (IsText(text)) shown = GetText(text, Text(param1), Text(param2), "");
  if (joinLines) std::replace(shown.begin(), shown.end(), '\n', ' ');
  return shown;
}

// ---- The panel -------------------------------------------------------------------------------

ObjectiveList::ObjectiveList(BoardPlayer* owner_) : owner(owner_) {
  openButton.SetFont(kTitleFont);
}

// The collapsed state, the turn count and the remembered screen size are kept, so a refilled list
// shows the way the player left it.
void ObjectiveList::Clear() {
  note.clear();
  lines.clear();
}

// Nothing is checked here: an objective added twice makes two lines. Draw shows `count` icons for
// a line and tints the first `lost` of them red.
void ObjectiveList::AddObjective(const std::string& text, int state, int category, int count,
                                 int lost) {
  lines.emplace_back(text, state, category, count, lost);
}

void ObjectiveList::AddObjective(const std::string& text, const std::string& param1,
                                 const std::string& param2, int state, int category, int count,
                                 int lost) {
  lines.emplace_back(text, param1, param2, state, category, count, lost);
}

// The sentence comes in three parts because the number is printed in a font of its own.
ObjectiveList::TurnsText ObjectiveList::GetTurnsText() const {
  TurnsText shown;
  shown.prefix = Text("Objective_EnemyRetreat");
  const std::string suffixKey =
      turnsLeft == 1 ? "Objective_EnemyRetreat3" : "Objective_EnemyRetreat2";
  shown.suffix = Text(suffixKey);
  // An empty suffix has no width, so the row simply ends with the number.
  if (IsMissingText(shown.suffix, suffixKey) || GetLanguage() == kRussian) shown.suffix.clear();
  // The parts are printed from left to right, so the swap puts the sentence's start on the right
  // for Arabic.
  if (GetLanguage() == kArabic) std::swap(shown.prefix, shown.suffix);
  // Keeps the number short: 99 shows as "99", 100 as "99+".
  shown.count = turnsLeft < 100 ? std::to_string(turnsLeft) : "99+";
  return shown;
}

void ObjectiveList::DrawTurnsLeft(Point centre) {
  if (IsGamepad()) centre.y += 5;
  const TurnsText shown = GetTurnsText();
  const int font = GetPanelFont("TooltipText");
  const int prefixW = static_cast<int>(GetTextSize(font, 1000, shown.prefix).x);
  const int suffixW = static_cast<int>(GetTextSize(font, 1000, shown.suffix).x);
  const int countW = static_cast<int>(GetTextSize(kCountFont, 1000, shown.count).x);
  // Centres the whole row, gaps of 10 and 5 included. With widths 100, 20 and 60 around x = 300 it
  // starts at 300 - 102 + 5 = 203 and the suffix ends at 398, about as far from the centre on
  // either side.
  const int x0 = centre.x - (prefixW + suffixW + countW + 25) / 2 + 5;
  PrintStringAt(font, Point(x0, centre.y), shown.prefix, kWhite);
  PrintStringAt(kCountFont, Point(x0 + prefixW + 10, centre.y - 5), shown.count, kWhite);
  PrintStringAt(font, Point(x0 + prefixW + countW + 15, centre.y), shown.suffix, kWhite);
}

void ObjectiveList::Draw() {
  // Cleared first because the early returns below skip the code that fills them; a left-over flag
  // would make IsOver and GetCoverRects count a collapse button that is not drawn.
  collapseDrawn = false;
  collapseRect = Rect2D{-1, -1, 0, 0};
  titleKey.clear();
  iconColours.clear();
  const bool gamepad = IsGamepad();
  const bool showTimer = GetSetting("timer_ui", 0) == 1 && !hideTimer;
  const int lineFont = GetPanelFont("BattleObjective");
  const int labelFont = GetPanelFont("TooltipTitle");

  // The adjustments go to a copy taken anew each time, so they do not add up from frame to frame.
  turnRect = turnBox.GetRect();
  turnRect.y -= 4;
  if (IsLargeFont()) {
    // Grows to the left only: x falls by as much as w rises, so the right edge stays in place.
    turnRect.w += 20;
    turnRect.x -= 20;
  }
  if (gamepad) turnRect.h += 12;

  if (showTimer) {
    timerRect = Rect2D{turnRect.x, turnRect.y, turnRect.w, 30};
    DrawRectOutline(timerRect, 2, hoverTimer ? kBoxHighlight : kBorder, kFill);
    const std::string time = GetTimeString(true, CurrentPlayTime());
    const std::string label = Text("Stats_ScoreTimer");
    const int timeW = static_cast<int>(GetTextSize(lineFont, 1000, time).x);
    const int labelW = static_cast<int>(GetTextSize(labelFont - 2, 1000, label).x);
    const int cx = timerRect.x + timerRect.w / 2;
    const int y = timerRect.y + timerRect.h / 2 - 7;
    // Centres label, gap of 7 and time as one row: widths 60 and 40 around x = 200 start at 147
    // and end at 254. The sum is the same in either order, so the Arabic branch can share it.
    const int left = cx - 3 - (labelW / 2 + timeW / 2);
    if (GetLanguage() == kArabic) {
      PrintStringAt(lineFont, Point(left, y), time, kWhite);
      PrintStringAt(labelFont - 2, Point(left + timeW + 7, y), label, kWhite);
    } else {
      PrintStringAt(labelFont - 2, Point(left, y), label, kWhite);
      PrintStringAt(lineFont, Point(left + labelW + 7, y), time, kWhite);
    }
    // The clock's height of 30 and a gap of 10. The panel, its lines and the open button move down
    // by the same 40, so these figures must change together.
    turnRect.y += 40;
  } else {
    // A hidden clock cannot be hovered.
    timerRect = Rect2D{-1, -1, 0, 0};
  }

  DrawRectOutline(turnRect, 2, hoverTurns ? kBoxHighlight : kBorder, kFill);
  highlightRects = {turnRect};
  if (showTimer) highlightRects.push_back(timerRect);
  // A count of -1 means there is none to show; the box itself is drawn all the same.
  if (turnsLeft != -1) DrawTurnsLeft(Point(turnRect.x + turnRect.w / 2, turnRect.y + 22));

  // Without lines there is neither a panel nor an open button, but a briefing is still drawn.
  if (lines.empty()) {
    highlightRects.push_back(panelRect);
    DrawBriefing();
    return;
  }

  // A gamepad has no press for the open button: a list collapsed for the screen shows open.
  if (gamepad && autoCollapsed) {
    // Forgetting the checked screen makes the board test run again once the mouse is back in use.
    collapsed = false;
    autoCollapsed = false;
    checkedScreen = Point(-1, -1);
  }
  if (collapsed) {
    DrawOpenButton(showTimer);
    return;
  }

  // Layout: one centre for every line, so that the icons and texts line up.
  const int wrap = turnRect.w - 100;
  // This setting of the text engine stays on until it is turned off, so both ways out from here on
  // must do that. Measuring and printing have to run under the same setting, or the measured sizes
  // would not fit the printed lines.
  SetTextNoBreakInBrackets(true);
  std::vector<std::string> texts;
  std::vector<Point> sizes;
  int need = 0;
  int height = 10;
  for (const ObjectiveLine& line : lines) {
    texts.push_back(line.GetDisplayText(true));
    const PointF size = GetTextSize(lineFont, wrap, texts.back());
    sizes.emplace_back(static_cast<int>(size.x), static_cast<int>(size.y));
    const int iconW = Width(GetObjectiveIcon(line.category, true, false));
    // The distance from the panel's left edge to the common centre. It moves right by half the
    // icon row so that icons and text fit together: a panel 300 wide with two icons of 30 needs
    // (60 + 10) / 2 + 150 = 185. The widest row decides for every line.
    need = std::max(need, (iconW * line.count + 10) / 2 + turnRect.w / 2);
    height += sizes.back().y + 15;
  }
  // Two lines of text 20 high give 10 + 35 + 35 = 80, so the panel is 117 high.
  panelRect = Rect2D{turnRect.x, infoBox.GetRect().y - 4, turnRect.w, height + 37};
  if (showTimer) panelRect.y += 40;
  if (gamepad) panelRect.y += 6;

  // On a screen where the open list would hide tiles of the board it starts collapsed (with the
  // mouse, which opens it again).
  const Point screen(ScreenSizeX(), ScreenSizeY());
  if (hidesBoard && !gamepad && checkedScreen != screen) {
    // Noted before the test, so each screen size is tested once; otherwise a list the player opens
    // would collapse again on the next frame.
    checkedScreen = screen;
    const Rect2D tab = collapseButton.GetRect();
    // The collapse button is placed only further down, so its future rectangle is worked out here;
    // it must match the position given to it there.
    const Rect2D tabRect{panelRect.x + panelRect.w - tab.w, panelRect.y + panelRect.h - 1, tab.w,
                         tab.h};
    if (hidesBoard(panelRect) || hidesBoard(tabRect)) {
      collapsed = true;
      autoCollapsed = true;
      SetTextNoBreakInBrackets(false);
      DrawOpenButton(showTimer);
      return;
    }
  }

  const GL_Color border = hoverPanel ? kPanelHighlight : kBorder;
  DrawRectOutline(panelRect, 2, border, kFill);
  highlightRects.push_back(panelRect);

  Point centre(panelRect.x + need, titleLabel.GetPos().y + 30 + (showTimer ? 40 : 0));
  if (gamepad) centre.y += 6;

  // The title's tab over the panel's top edge, on every screen.
  {
    // A final mission's title wins even when there is just one line.
    titleKey = finalMissionA || finalMissionB ? "Objective_Title_Final"
               : lines.size() == 1            ? "Objective_Title_One"
                                              : "Objective_Title";
    const std::string title = Text(titleKey);
    const PointF size = GetTextSize(kTitleFont, 1000, title);
    // The title keeps a margin on each side inside its tab, as the map's tabs do.
    const int w = static_cast<int>(size.x) + 2 * kTabMargin;
    const int h = static_cast<int>(size.y) + 2;
    const int top = panelRect.y;
    const int left = panelRect.x + panelRect.w / 2 - w / 2;
    GL_DrawRect(Rect2D{left, top, w, h}, false, border, border);
    // The two triangles give the tab slanted ends, each as wide as the tab is high: a title of 80
    // x 14 makes a middle part of 100 x 16 and a tab 132 wide at the top.
    DrawTriangle(Point(left - h, top), Point(left, top), Point(left, top + h), border);
    DrawTriangle(Point(left + w, top), Point(left + w + h, top), Point(left + w, top + h), border);
    const int titleY = top + (GetLanguage() == kArabic ? 2 : 5);
    PrintStringCenteredOutlined(kTitleFont, Point(left + w / 2, titleY), title, kWhite, kFill);
    // Only the outline is drawn again over the tab; a fill at this point would cover the title.
    DrawRectOutline(panelRect, 2, border, COLOR_NONE);
  }

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ObjectiveLine& line = lines[i];
    const GL_Color colour = line.state == OBJ_FAILED     ? kFailedLine
                            : line.state == OBJ_COMPLETE ? kCompleteLine
                                                         : kWhite;
    // Completed lines are struck through as well as failed ones. The switch is turned off right
    // after the text, or later texts would be struck through too.
    SetTextStrikethrough(line.state != OBJ_STANDARD);
    PrintStringWrappedCentered(lineFont, Point(centre.x - 4, centre.y), wrap, texts[i], colour);
    SetTextStrikethrough(false);

    // Only a completed objective shows the lit picture; a failed one shows the unlit picture in
    // red.
    ImageData* icon = GetObjectiveIcon(line.category, line.state == OBJ_COMPLETE, false);
    const int iconW = Width(icon);
    // The row's width plus 10 is kept free to the left of the text. With the centre at 400, text
    // 120 wide and two icons of 20, the icons start at 290 and end at 330, and the text starts at
    // 336. The icons are set 20 apart whatever their width.
    const int x = centre.x - (iconW * line.count + 10 + sizes[i].x / 2);
    const int y = centre.y + sizes[i].y / 2 - Height(icon) / 2 - 2;
    std::vector<GL_Color> drawn;
    for (int k = 0; k < line.count; ++k) {
      // A failed line has all its icons red; otherwise three icons with one lost give one red and
      // two white.
      const GL_Color tint = line.state == OBJ_FAILED || k < line.lost ? kLostIcon : kWhite;
      icon->Render(x + 20 * k, y, false, tint);
      drawn.push_back(tint);
    }
    // One entry for each line, in the same order; the list stays empty when the panel is not drawn
    // open.
    iconColours.push_back(std::move(drawn));
    // The same step of 15 went into the panel's height, so the lines end inside the panel.
    centre.y += sizes[i].y + 15;
  }
  SetTextNoBreakInBrackets(false);

  // In gamepad mode collapseDrawn stays false, which keeps the button out of the hit test and the
  // covered rectangles.
  if (!gamepad) {
    collapseButton.SetSelected(hoverPanel);
    const Rect2D rect = collapseButton.GetRect();
    collapseButton.SetPosition(panelRect.x + panelRect.w - rect.w, panelRect.y + panelRect.h - 1);
    collapseButton.Draw();
    // Read again because the button has just moved; the arrow and collapseRect need its new place.
    const Rect2D placed = collapseButton.GetRect();
    const Point tip(placed.x + placed.w / 2, placed.y + placed.h / 2 - 3);
    DrawTriangle(tip, tip + Point(-7, 7), tip + Point(7, 7), kWhite);
    collapseDrawn = true;
    collapseRect = placed;
  }
  DrawBriefing();
}

// Stands in for the whole panel while the list is collapsed. Draw returns right after it, so the
// briefing has to be drawn from here.
void ObjectiveList::DrawOpenButton(bool showTimer) {
  const int y = GetImageLoc("button_objectives").y + (showTimer ? 40 : 0);
  openButton.SetPosition(turnRect.x, y);
  openButton.SetSize(Point(turnRect.w, 35));
  openButton.SetFont(kTitleFont);
  openButton.SetText("Button_Button_Objectives");
  openButton.Draw();
  // The arrow's base lies 7 above its tip, so it points down, the opposite of the collapse
  // button's arrow.
  const Point tip = openButton.GetPosition() + Point(turnRect.w - 22, 23);
  DrawTriangle(tip, tip + Point(-7, -7), tip + Point(7, -7), kWhite);
  highlightRects.push_back(openButton.GetRect());
  DrawBriefing();
}

// Each path through Draw comes here once, so the timers are updated once per drawing.
void ObjectiveList::DrawBriefing() {
  if (!voice.ceoLine) return;
  // The briefing stays up until the list closes; the box only slides in and types its text.
  voice.slideTimer.Update();
  voice.textTimer.Update();
  voice.Draw();
}

void ObjectiveList::DrawTooltips() {
  tooltipTitle.clear();
  tooltipText.clear();
  if (hoverTurns) {
    const std::string suffix = finalMissionA ? "_Final" : "";
    // One turn left has a text of its own without a number. In the final mission 3 turns read
    // "TipText_BattleVictory_Final" with "3" filled in, and 1 turn reads
    // "TipText_BattleVictory_One_Final".
    tooltipText = turnsLeft == 1 ? Text("TipText_BattleVictory_One" + suffix)
                                 : GetText("TipText_BattleVictory" + suffix,
                                           std::to_string(turnsLeft), "", "");
    tooltipTitle = Text("TipTitle_BattleVictory" + suffix);
    DrawTooltipBeside(turnRect, tooltipText, tooltipTitle, true);
  }
  if (hoverTimer) {
    tooltipTitle = Text("TipTitle_TimerBattle");
    tooltipText = Text("TipText_TimerBattle");
    DrawTooltipForKey(timerRect, "TimerBattle");
  }
}

std::vector<Rect2D> ObjectiveList::GetCoverRects() const {
  // A copy, so that adding the collapse button leaves the list as Draw built it.
  std::vector<Rect2D> rects = highlightRects;
  if (collapseDrawn) rects.push_back(collapseRect);
  return rects;
}

// Works from rectangles rather than hover flags, so it can answer for any point.
bool ObjectiveList::IsOver(int x, int y) const {
  if (turnRect.Contains(x, y, false) || timerRect.Contains(x, y, false)) return true;
  // The panel's rectangle may still be that of an earlier list, so it must not be tested when
  // there are no lines.
  if (lines.empty()) return false;
  if (collapsed) return openButton.ContainsPoint(x, y);
  return panelRect.Contains(x, y, false) || (collapseDrawn && collapseButton.ContainsPoint(x, y));
}

void ObjectiveList::OnMouseMove(int x, int y) {
  if (IsGamepad()) {
    // A point off the screen stands for no pointer, so the tests below still run and let go of an
    // earlier hover.
    x = -1;
    y = -1;
  }
  if (collapsed) {
    openButton.OnMouseMove(x, y);
    return;
  }
  collapseButton.OnMouseMove(x, y);
  // The button hangs below the panel but counts as part of it, so a click on either collapses the
  // list.
  hoverPanel = collapseButton.IsHovered() || panelRect.Contains(x, y, false);
  hoverTurns = turnRect.Contains(x, y, false);
  hoverTimer = timerRect.Contains(x, y, false);
  // One target at a time, the clock before the turns and the turns before the panel. The sound
  // plays when the target changes, not while the pointer rests on it or leaves for empty space.
  const int target = hoverTimer   ? kHoverTimer
                     : hoverTurns ? kHoverTurns
                     : hoverPanel ? kHoverPanel
                                  : kNoHover;
  if (target != lastHover && target != kNoHover) PlaySound(Button::kHoverSound, "", -1);
  lastHover = target;
}

// Takes only button 1 in state 1, and returns true only when the click was used. It relies on the
// hover state of the last OnMouseMove, since it gets no position itself.
bool ObjectiveList::OnMouseButton(int state, int button) {
  if (state != 1 || button != 1) return false;
  if (collapsed) {
    if (!openButton.IsHovered()) return false;
    // An empty list stays collapsed, though the click still counts as used.
    collapsed = lines.empty();
    if (!collapsed) {
      // The player's choice holds until the screen changes size.
      checkedScreen = Point(ScreenSizeX(), ScreenSizeY());
      PlaySound("/ui/battle/bonus_objective_down", "", -1);
      // The briefing starts again each time the list is opened by a click.
      if (!briefing.empty()) voice.ShowCeoLineAt(briefing, Point(20, ScreenSizeY() - 140));
    }
  } else {
    if (!hoverPanel) return false;
    collapsed = true;
    PlaySound("/ui/battle/bonus_objective_up", "", -1);
    voice.ResetAnimations();
  }
  // Either way the state is now the player's choice, so Draw will not reopen a list collapsed by
  // hand when a gamepad takes over.
  autoCollapsed = false;
  gMouse.ResetTouchPointer();
  return true;
}
