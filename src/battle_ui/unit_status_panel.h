#pragma once
// The status panel of one unit: a row of status icons beside the unit box's header, and while
// the pointer rests on the header a framed tooltip that explains every status, with the unit's
// image, name and move value. The unit box embeds one, places it every frame, feeds it the
// pointer, draws its icons and its tooltip; it also borrows it for a unit hovered on the board.
//
// A status key k has the icon "combat/icons/icon_" + k + ".png"; its title and description come
// from the script function "GetStatusTooltip"(k).

#include <string>
#include <utility>
#include <vector>

#include "core/geometry.h"
#include "core/point.h"

class Pawn;

// The title and description keys of a status; a missing entry is an empty text.
std::pair<std::string, std::string> GetStatusTooltipKeys(const std::string& key);

// The tooltip's columns for entries of those description heights under a header of `base`:
// where new columns open and the tallest column (each entry counts its height + 70). On a
// screen too short for one column two limits are tried; the one with fewer breaks wins, the
// first (balanced) one on a tie unless its tallest column is taller.
struct StatusColumns {
  std::vector<int> breaks;
  int tallest = 0;
};
StatusColumns ChooseStatusColumns(const std::vector<int>& heights, int base, int screenY);

class UnitStatusPanel {
 public:
  static constexpr const char* kHighlightSound = "/ui/general/highlight_button";

  void SetPawn(Pawn* unit) { pawn = unit; }
  Pawn* GetPawn() const { return pawn; }
  void SetEntries(const std::vector<std::string>& list) { entries = list; }
  const std::vector<std::string>& GetEntries() const { return entries; }
  void SetCompact(bool on) { compact = on; }
  // The hover area: the header, which holds the icons; compact: 50 higher.
  void SetArea(Rect2D rect);
  Rect2D GetArea() const { return area; }
  // The icon row starts 20 right and 10 below p.
  void SetPosition(Point p) { position = p + Point(20, 10); }
  Point GetPosition() const { return position; }
  // Screen coordinates; entering plays the highlight sound.
  void OnMouseMove(int x, int y);
  void SetExternalHover(bool on) { externalHover = on; }
  bool IsHovered() const { return hovered || externalHover; }
  Rect2D GetTooltipRect() const { return tooltipRect; }
  const std::vector<int>& GetColumnBreaks() const { return columnBreaks; }

  void DrawIcons();
  // Shown with a unit while hovered or forced; side 3 puts a forced tooltip to the left.
  void DrawTooltip(bool force, int side);
  // The layout of the tooltip alone (DrawTooltip runs it first).
  void LayoutTooltip(bool force, int side);

 private:
  std::vector<std::string> entries;
  Point position;
  Rect2D area{-1, -1, 0, 0};
  bool hovered = false;
  bool externalHover = false;
  Pawn* pawn = nullptr;
  Rect2D tooltipRect{-1, -1, 0, 0};
  std::vector<int> columnBreaks;
  std::vector<int> entryHeights;
  int columnHeight = 0;
  bool compact = false;
};
