/*
 * Keeps the battle screen's unit list and draws it as full rows or, on small screens, as a strip
 * of square cells. SetUnits sorts the units and counts the rows; Draw lays them out and stores a
 * rectangle per row, which OnHover tests the pointer against, so hovering answers for the last
 * drawn layout. OnMouseButton acts on what OnHover and OnMouseMove last found, so they have to run
 * before it. GetVisibleLimit and IsOverflowCell settle which cells appear, and layout, hovering
 * and colours consult them so that they agree on the "+n" cell.
 */
#include "battle_ui/pawn_list.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "render/gl_primitives.h"
#include "render/image_data.h"
#include "script/lua_lookups.h"
#include "sound/sound.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad_glyphs.h"
#include "ui/window_header.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

constexpr GL_Color kFrame(73, 92, 121, 1);
constexpr GL_Color kDarkFill(24, 28, 41, 1);
constexpr GL_Color kNightFill(13, 15, 23, 1);
constexpr GL_Color kGold(217, 199, 136, 1);
constexpr GL_Color kSelected(255, 250, 103, 1);
constexpr GL_Color kWhite(255, 255, 255, 1);
constexpr GL_Color kBlack(0, 0, 0, 1);
constexpr GL_Color kGrey(125, 125, 125, 1);
// A mech row: the pilot's cell ends this far into the row; the unit pictures stand above the
// health bar.
constexpr int kPilotCellRight = 69;
constexpr int kPictureHeight = 48;

// A unit placed beside its owner's row: owned by mech 0, 1 or 2, and that mech is listed.
bool SitsBesideOwner(const Pawn* unit, const std::vector<Pawn*>& listed) {
  if (unit->IsMech()) return false;
  const int owner = unit->GetOwner();
  // Draw indexes its three-slot besideCount with this owner, so the range test also keeps that
  // index in bounds.
  if (owner < 0 || owner > 2) return false;
  // An owner that is not listed has no row to sit beside; its unit then counts as unowned and gets
  // a row of its own.
  for (const Pawn* other : listed)
    if (other->IsMech() && other->GetId() == owner) return true;
  return false;
}

}  // namespace

bool IsCompactLayout() { return IsSmallScreen(1100); }

void DrawLevelPips(GL_Color frame, Point origin, Pawn& unit, bool dimmed) {
  const std::shared_ptr<Pilot> pilot = unit.GetPilot();
  if (!pilot) return;
  DrawRect(static_cast<float>(origin.x + 1), static_cast<float>(origin.y + 1), 5, 61, frame);
  // Covers the upper 49 of the 61 pixels just drawn, which leaves a solid block of frame colour at
  // the bottom behind the pip image.
  DrawRect(static_cast<float>(origin.x + 1), static_cast<float>(origin.y + 1), 5, 49, kNightFill);
  // The clamp keeps the image name below within level_pip1 to level_pip3.
  const int level = std::clamp(pilot->GetLevel(), 0, 2);
  // Level 2 is the top level: its bar is shown full and green whatever the experience fraction.
  const float f = level == 2 ? 1.0f : pilot->GetXpBar().GetFraction();
  const int h = static_cast<int>(f * 47);
  // The bar grows upwards from a fixed bottom edge. At a fraction of 0.5, h is 23, so it starts 26
  // below the origin and ends at 49.
  DrawRect(static_cast<float>(origin.x + 2), static_cast<float>(origin.y + 2 + 47 - h), 3,
           static_cast<float>(h), level == 2 ? GL_Color(0, 255, 0, 1) : GL_Color(255, 255, 100, 1));
  const std::string name = "portraits/level_pip" + std::to_string(level + 1);
  const Point at = origin + Point(-2, 50);
  DrawNamedImage(name + "_ol.png", at, frame);
  DrawNamedImage(name + ".png", at, kWhite);
  // Dimming draws the outline image a second time in translucent black over the finished pip; the
  // bar itself is not darkened.
  if (dimmed) DrawNamedImage(name + "_ol.png", at, GL_Color(0, 0, 0, 0.65f));
}

// The experience timers do not loop, so a note ends by itself; DrawPilotCell indexes them by row
// and must stay below kXpRows.
PawnList::PawnList() : xpTimers(kXpRows, AnimTracker(1.0f, false)), xpShown(5, 0) {
  pulseTimer.Start(0.0f);
}

// Rebuilds the rows with mechs before other units. Draw relies on this in the full layout: a unit
// beside its owner looks up the owner's rectangle among the rows already placed. The compact strip
// makes two passes, so the order becomes active mechs, other active units, inactive mechs, other
// inactive units.
void PawnList::SetUnits(const std::vector<Pawn*>& units) {
  rows.clear();
  mechRows = unownedRows = ownedRows = 0;
  const bool compact = IsCompactLayout();
  const int passes = compact ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    auto qualifies = [&](const Pawn* unit) {
      if (!compact) return true;
      return pass == 0 ? unit->IsActive() : !unit->IsActive();
    };
    for (Pawn* unit : units)
      if (unit->IsMech() && qualifies(unit)) {
        rows.push_back(unit);
        ++mechRows;
      }
    for (Pawn* unit : units)
      if (!unit->IsMech() && qualifies(unit)) {
        rows.push_back(unit);
        if (SitsBesideOwner(unit, units))
          ++ownedRows;
        else
          ++unownedRows;
      }
  }
  // The strip has one kind of cell, so all counts fold into mechRows, which then equals
  // rows.size(). The limit and overflow arithmetic depends on that.
  if (compact) {
    mechRows += unownedRows + ownedRows;
    unownedRows = ownedRows = 0;
  }
}

// A limit applies only on a narrow screen whose list has not been opened up by a press on the
// overflow cell.
int PawnList::GetVisibleLimit() const {
  if (showAllRows || !IsNarrowScreen()) return INT_MAX;
  return buttonsAbove ? 4 : 5;
}

bool PawnList::IsOverflowCell(int row) const {
  const int limit = GetVisibleLimit();
  // The last visible cell gives way to the counter only when rows are left over. With a limit of
  // 5, seven rows make row 4 the overflow cell, while exactly five rows all show as units.
  return limit != INT_MAX && mechRows > limit && row == limit - 1;
}

// Precedence from strongest to weakest: the hovered row is gold, a selected unit has the selection
// colour, the highlighted unit is gold, and the rest are plain. A row index out of range is
// treated as having no unit.
GL_Color PawnList::GetRowColour(int row) const {
  if (!framesHighlighted) return kFrame;
  const Pawn* unit = row >= 0 && row < static_cast<int>(rows.size()) ? rows[row] : nullptr;
  const bool selected = unit != nullptr && unit->IsSelected();
  GL_Color colour = selected ? kSelected : kFrame;
  if (unit != nullptr && unit == highlightedUnit && !selected && !IsOverflowCell(row))
    colour = kGold;
  if (hoveredRow == row) colour = kGold;
  return colour;
}

Pawn* PawnList::OnHover(Point p) {
  Pawn* before = hoveredUnit;
  hoveredUnit = nullptr;
  hoveredRow = -1;
  // While collapsed, Draw returns before it clears rowRects, so the old rectangles are still there
  // and must not react.
  if (collapsed && !IsTouch()) return nullptr;
  for (size_t i = 0; i < rowRects.size(); ++i) {
    // SetUnits may have shortened rows since the rectangles were stored, hence the check against
    // its size.
    if (!rowRects[i].Contains(p.x, p.y, true) || i >= rows.size()) continue;
    hoveredRow = static_cast<int>(i);
    // The overflow cell counts as hovered, so it can light up and be pressed, but it yields no
    // unit because it stands for several.
    if (!IsOverflowCell(hoveredRow)) hoveredUnit = rows[i];
    break;
  }
  // The sound plays once on entering a unit's row, not on each call while the pointer rests there.
  if (hoveredUnit != nullptr && hoveredUnit != before)
    PlaySound("/ui/general/highlight_button", "", -1);
  return hoveredUnit;
}

void PawnList::OnMouseMove(int x, int y) {
  if (collapsed && !IsTouch())
    expandButton.OnMouseMove(x, y);
  else
    collapseButton.OnMouseMove(x, y);
  // Tests the main box only; units placed beside a mech and the group box below lie outside
  // listRect.
  pointerInside = listRect.Contains(x, y, true);
}

// Returns true only when the collapse or expand button took the press. Opening the overflow cell
// or folding the strip back returns false.
bool PawnList::OnMouseButton(int state, int button) {
  if (state != 1 || button != 1) return false;
  if (!IsTouch()) {
    if (!collapsed && collapseButton.IsHovered()) {
      PlaySound("/ui/battle/bonus_objective_up", "", -1);
      collapsed = true;
      return true;
    }
    if (collapsed && expandButton.IsHovered()) {
      PlaySound("/ui/battle/bonus_objective_down", "", -1);
      collapsed = false;
      return true;
    }
  }
  // The overflow cell lies inside listRect, so a press on it keeps showAllRows set through the
  // next test. A press outside the list folds the strip back to its limit.
  if (hoveredRow != -1 && IsOverflowCell(hoveredRow)) showAllRows = true;
  if (!pointerInside) showAllRows = false;
  return false;
}

void PawnList::Draw() {
  if (rows.empty()) return;
  if (IsGamepad()) {
    // With a gamepad both values are reset on every draw, so a highlight lasts only if it is set
    // again after this. DrawPilotInfo depends on it.
    highlightedUnit = nullptr;
    buttonsAbove = false;
  }
  pulseTimer.Update();
  hintFlash.Update();

  if (collapsed && !IsTouch()) {
    // The label is measured first because the button's width and the arrow's place both follow
    // from it: the arrow, pointing down, stands at the left end of the centred text.
    const PointF size = GetTextSize(expandButton.GetFont(), INT_MAX, expandButton.GetDisplayText());
    const int tw = static_cast<int>(size.x);
    expandButton.SetWidth(std::max(129, tw) + 40);
    expandButton.SetTextOffset(Point(8, 0));
    expandButton.Draw();
    const Rect2D r = expandButton.GetRect();
    const PointF tip(r.x + r.w / 2.0f - 2 - tw / 2.0f, r.y + r.h / 2.0f + 4);
    GL_DrawTriangle(tip, PointF(tip.x + 7, tip.y - 7), PointF(tip.x - 7, tip.y - 7),
                    GL_Color(1, 1, 1, 1));
    return;
  }

  rowRects.clear();
  pictureRects.clear();
  const bool compact = IsCompactLayout();
  Point anchor = GetImageLoc("pawn_list");
  if (compact && buttonsAbove) anchor.y += 72;
  if (IsGamepad()) anchor.y -= 20;
  const int limit = GetVisibleLimit();
  const int n = std::min(limit, mechRows);
  if (compact) {
    // Cells are 50 wide at a step of 52 and start 4 in. Three cells give 162: the last one ends at
    // 158, leaving the same 4 on the right.
    listRect = Rect2D(anchor.x, anchor.y, 52 * n + 6, 58);
  } else {
    // Rows step by 66 but are counted as 67 here, so the additions below even out the margin.
    // Three mechs give 203 with the last row ending at 199; two alone give 137 against 133, and
    // one gives 71 against 67: 4 pixels each time.
    int h = std::min(mechRows, 3) * 67 + 2;
    if (rows.size() == 1) h += 2;
    if (rows.size() == 2) h += 1;
    listRect = Rect2D(anchor.x, anchor.y, 126, h);
  }
  DrawRectOutline(listRect, 2, kFrame, kDarkFill);

  groupRect = Rect2D(0, 0, 0, 0);
  if (!compact && unownedRows > 0) {
    // The group box starts 2 pixels above the list's bottom edge and gets left, right and bottom
    // lines but no top line, so its fill opens into the list above.
    groupRect = Rect2D(anchor.x, anchor.y + listRect.h - 2, 63, unownedRows * 67);
    const Rect2D& g = groupRect;
    DrawRect(static_cast<float>(g.x), static_cast<float>(g.y), static_cast<float>(g.w),
             static_cast<float>(g.h), kDarkFill);
    GL_DrawLine(g.x + 1.0f, static_cast<float>(g.y), g.x + 1.0f, static_cast<float>(g.y + g.h), 2,
                kFrame, kFrame);
    GL_DrawLine(g.x + g.w - 1.0f, static_cast<float>(g.y), g.x + g.w - 1.0f,
                static_cast<float>(g.y + g.h), 2, kFrame, kFrame);
    GL_DrawLine(static_cast<float>(g.x), g.y + g.h - 1.0f, static_cast<float>(g.x + g.w),
                g.y + g.h - 1.0f, 2, kFrame, kFrame);
  }

  Point cursor(anchor.x + 4, anchor.y + 4);
  // How many units each mech has placed beside its row so far.
  int besideCount[3] = {0, 0, 0};
  // In the strip the rows past the limit are not laid out at all; the overflow cell is the last
  // one drawn.
  const int count =
      compact ? std::min(n, static_cast<int>(rows.size())) : static_cast<int>(rows.size());
  for (int i = 0; i < count; ++i) {
    Pawn* unit = rows[i];
    const bool overflow = IsOverflowCell(i);
    const bool beside = !compact && SitsBesideOwner(unit, rows);
    Rect2D r;
    if (compact) {
      r = Rect2D(cursor.x, cursor.y, 50, 50);
    } else if (unit->IsMech()) {
      r = Rect2D(cursor.x, cursor.y, 118, 63);
    } else if (beside) {
      const int owner = unit->GetOwner();
      Rect2D ownerRect(-1, -1, 0, 0);
      for (int j = 0; j < i; ++j)
        if (rows[j]->IsMech() && rows[j]->GetId() == owner) ownerRect = rowRects[j];
      // The first unit starts 124 right of its owner's left edge and the second 185. Each is 59
      // wide, which leaves a gap of 2 between them.
      r = Rect2D(ownerRect.x + ownerRect.w + 6 + 61 * besideCount[owner], ownerRect.y, 59, 63);
      ++besideCount[owner];
    } else {
      r = Rect2D(cursor.x, cursor.y, 57, 63);
    }
    rowRects.push_back(r);

    // GetRowColour would give the overflow cell the selection colour if the unit at that index
    // were selected, so it keeps the plain frame until hovered.
    const GL_Color frame = overflow && hoveredRow != i ? kFrame : GetRowColour(i);
    GL_Color fill(35 * 0.85f, 42 * 0.85f, 59 * 0.85f, 1);
    if (turnActive && !overflow) {
      if (!unit->IsActive())
        fill = kDarkFill;
      else if (unit->IsSelected())
        fill = GL_Color(75, 78, 60, 1);
    }
    DrawRect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
             static_cast<float>(r.h), frame);
    DrawRect(r.x + 1.0f, r.y + 1.0f, r.w - 2.0f, r.h - 2.0f, fill);
    if (unit->IsNearDeath() && !unit->IsDead())
      DrawRect(r.x + 1.0f, r.y + 1.0f, r.w - 2.0f, r.h - 2.0f,
               GL_Color(255, 50, 50, 0.35f * pulseTimer.GetPingPong(false)));

    // The unit's picture keeps inside the cell's frame; a mech's stands right of its pilot's
    // cell, over its health bar.
    Rect2D picture;
    if (compact)
      picture = Rect2D(r.x + 1, r.y + 1, r.w - 2, r.h - 2);
    else if (unit->IsMech())
      picture = Rect2D(r.x + kPilotCellRight, r.y + 1, r.w - kPilotCellRight - 1, kPictureHeight);
    else
      picture = Rect2D(r.x + 1, r.y + 1, r.w - 2, kPictureHeight);
    pictureRects.push_back(picture);
    const Point point(picture.x + picture.w / 2, picture.y + picture.h / 2);
    if (overflow) {
      // The overflow cell takes the place of a unit as well, hence the plus one: 7 rows at a limit
      // of 5 show four units and "+3".
      PrintStringCenteredXY(15, point + Point(0, 7), "+" + std::to_string(mechRows - limit + 1),
                            kWhite);
    } else {
      unit->DrawInside(picture, 1, -2, frame);
    }
    if (!compact) {
      // The point is the picture's centre, 25 below the row's top, so the bar starts at 50, just
      // under the picture's end at 49.
      unit->DrawHealthBar(point + Point(-17, 25),
                          unit->IsNearDeath() ? GL_Color(255, 50, 50, 1) : GL_Color(0, 255, 0, 1),
                          frame);
      if (unit->IsMech()) DrawPilotCell(cursor, i);
    }
    // The shades come after the picture, bar and pilot cell so that they darken all of them. A
    // dead unit gets only the heavier one.
    if (unit->IsDead()) {
      DrawRect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
               static_cast<float>(r.h), GL_Color(0, 0, 0, 0.65f));
      if (!compact) {
        const std::string text = GetText("Pilot_Disabled", "", "", "");
        // A text that wraps to more than 30 in height is raised further, to stay near the middle
        // of the row.
        const int dy = GetTextSize(10, 1000, text).y > 30 ? -15 : -5;
        PrintStringCenteredOutlined(10, Point(r.x + r.w / 2, r.y + r.h / 2 + dy), text,
                                    GL_Color(127.5f, 127.5f, 127.5f, 1), kBlack);
      }
    } else if (!unit->IsActive() && turnActive) {
      DrawRect(r.x + 1.0f, r.y + 1.0f, r.w - 2.0f, r.h - 2.0f, GL_Color(0, 0, 0, 0.45f));
    }

    // A unit beside its owner uses no vertical room of its own, so the cursor stays for the next
    // row.
    if (compact)
      cursor.x += 52;
    else if (!beside)
      cursor.y += 66;
  }

  collapseButton.SetActive(!compact);
  // After the loop the cursor is just below the last row, and the button and gamepad hint hang
  // from there.
  collapseButton.SetPosition(cursor.x - 3, cursor.y);
  if (!IsGamepad() && !compact) {
    collapseButton.Draw();
    const Rect2D b = collapseButton.GetRect();
    const PointF tip(b.x + b.w / 2.0f, b.y + b.h / 2.0f - 3);
    GL_DrawTriangle(tip, PointF(tip.x + 7, tip.y + 7), PointF(tip.x - 7, tip.y + 7),
                    GL_Color(1, 1, 1, 1));
  }

  if (IsGamepad() && !compact && GetGamepadCursorMode() == 0) {
    const int font = g_FontControl.GetFontStyle("EndTurn", 0);
    const std::string text = GetText("Gamepad_Cycle_Unit", "", "", "");
    const PointF size = GetTextSize(font, 100, text);
    // The box height follows the wrapped text: over 33 high, it takes the 48 pixel box and the
    // glyph moves down with it.
    const bool tall = size.y > 33;
    cursor.y += 15;
    const Rect2D box(cursor.x - 4, cursor.y - 4, std::max(81, static_cast<int>(size.x)) + 45,
                     tall ? 48 : 33);
    DrawRectOutline(box, 2, kFrame, hintLit ? kDarkFill : kNightFill);
    if (hintFlash.active)
      DrawRect(box.x + 3.0f, box.y + 3.0f, box.w - 6.0f, box.h - 6.0f,
               GL_Color(217, 199, 136, hintFlash.GetTriangleWave()));
    const GL_Color colour = hintLit ? kWhite : kGrey;
    if (ImageData* glyph = GetGamepadButtonImage(24))
      glyph->Render(cursor + Point(4, tall ? 9 : 1), false, colour);
    PrintStringWrapped(font, cursor + Point(35, 5), 100, text, colour);
  }

  if (compact && rows.size() > 1)
    DrawTabLabel(GetText("PawnList_Units", "", "", ""), Point(listRect.x, listRect.y + listRect.h),
                 listRect.w, false, 12);
}

void PawnList::DrawPilotCell(Point cursor, int row) {
  Pawn& unit = *rows[row];
  int extra = 0;
  for (const Pawn* other : rows)
    if (!other->IsMech() && other->GetOwner() == unit.GetId()) extra += 63;
  const std::shared_ptr<Pilot> pilot = unit.GetPilot();
  // Experience notes exist for the first three rows only.
  if (row < kXpRows && pilot) {
    const int gained = pilot->TakeXpGained();
    if (gained != 0) {
      xpTimers[row].SetDuration(3.0f);
      xpTimers[row].Start(0.0f);
      // Gains arriving while a note is still up add to it and restart its time: 2 and then 1 show
      // as "+3". The sum belongs to the row, not the unit, and is cleared once the timer runs out.
      xpShown[row] += gained;
    }
    xpTimers[row].Update();
    if (!xpTimers[row].active) {
      xpShown[row] = 0;
    } else {
      const GL_Color colour =
          !unit.HasPilot() || pilot->IsMaxLevel() ? kGrey : GL_Color(50, 255, 50, 1);
      const std::string amount =
          (xpShown[row] > 0 ? "+" : "-") + std::to_string(std::abs(xpShown[row]));
      const Point at = cursor + Point(128 + extra, 25);
      const std::string word = GetText("PawnList_XP", "", "", "");
      if (IsRightToLeftText()) {
        // Read from the right: the amount first, the word to its left.
        const PointF width = PrintStringOutlined(10, at + Point(0, 2), word, colour, kBlack);
        PrintStringOutlined(15, at + Point(static_cast<int>(width.x) + 1, 0), amount, colour,
                            kBlack);
      } else {
        const PointF width = PrintStringOutlined(15, at, amount, colour, kBlack);
        PrintStringOutlined(10, at + Point(static_cast<int>(width.x) + 1, 2), word, colour, kBlack);
      }
    }
  }
  if (pilot) {
    if (unit.IsDead())
      pilot->DrawPortrait(cursor + Point(7, 0), 1);
    else
      pilot->DrawPortraitAnimated(cursor + Point(7, 0), 1, false);
  }
  const GL_Color colour = GetRowColour(row);
  // Starts right of the 6 pixels taken by the level bar and ends at 69, which is kPilotCellRight,
  // where the mech's picture begins.
  DrawRectOutline(cursor.x + 6, cursor.y, 63, 63, 1, colour, COLOR_NONE);
  if (unit.HasPilot())
    DrawLevelPips(colour, cursor, unit, unit.IsDead() || (!unit.IsActive() && turnActive));
}

void PawnList::DrawPilotInfo() {
  if (IsCompactLayout()) return;
  if (hoveredUnit == nullptr || hoveredUnit != highlightedUnit || !hoveredUnit->IsMech()) return;
  // hoveredUnit is kept when SetUnits rebuilds the rows, so the box is shown only if the unit is
  // still listed.
  if (std::find(rows.begin(), rows.end(), hoveredUnit) == rows.end()) return;
  Rect2D out;
  hoveredUnit->GetPilot()->DrawInfoBox(out, GetImageLoc("pawn_list") + Point(150, 20), false,
                                       false);
}
