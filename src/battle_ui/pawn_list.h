#pragma once
// The unit list at the side of the battle screen: one row per mech with its pilot's portrait,
// level pips and experience bar, the mech and its health; smaller rows for the player's other
// units (a unit a mech deployed sits beside that mech's row). It marks the selected unit, the
// unit under the pointer, units done for the turn, disabled units and units about to die, shows
// a short experience note, can be collapsed, and with a gamepad hints how to cycle units. On
// narrow screens it becomes a compact strip of small cells.
//
// The mission controller hands it the units every frame, forwards the pointer and draws it
// through DrawPowerEffects.

#include <vector>

#include "core/colors.h"
#include "core/geometry.h"
#include "core/point.h"
#include "render/anim_tracker.h"
#include "ui/kaiju_button.h"
#include "ui/networked_box.h"

class Pawn;

// Narrower than 1100 and not stretched: the list and the controller's buttons go compact.
bool IsCompactLayout();

// The level pips and experience bar of a unit's pilot at `origin`, framed in `frame`.
void DrawLevelPips(GL_Color frame, Point origin, Pawn& unit, bool dimmed);

class PawnList : public NetworkedBox {
 public:
  static constexpr int kXpRows = 3;

  PawnList();

  void DrawContent() override { Draw(); }
  std::vector<Rect2D> GetEffectRects() override { return {listRect}; }

  void SetUnits(const std::vector<Pawn*>& units);
  void SetHighlightedUnit(Pawn* unit) { highlightedUnit = unit; }
  void SetTurnActive(bool on) { turnActive = on; }
  // Off (the enemy's phases): every frame in the plain colour, none marked selected or hovered.
  void SetFramesHighlighted(bool on) { framesHighlighted = on; }
  void SetCycleHintLit(bool on) { hintLit = on; }
  void SetButtonsAbove(bool on) { buttonsAbove = on; }
  void StartCycleHintFlash() { hintFlash.Start(0.0f); }
  // The row hover test; the unit of the row under the pointer, or null.
  Pawn* OnHover(Point pointer);
  void OnMouseMove(int x, int y);
  bool OnMouseButton(int state, int button);
  void Draw();
  void DrawPilotCell(Point cursor, int row);
  GL_Color GetRowColour(int row) const;
  void DrawPilotInfo();

  // How many rows show (INT_MAX: all) and whether row i is the "+n" overflow cell.
  int GetVisibleLimit() const;
  bool IsOverflowCell(int row) const;

  // The state, open to tests.
  std::vector<Pawn*> rows;
  std::vector<Rect2D> rowRects;
  // The room of each row's unit picture, as last drawn.
  std::vector<Rect2D> pictureRects;
  Pawn* highlightedUnit = nullptr;
  KaijuContinue collapseButton{"button_collapse"};
  KaijuButton expandButton{"button_pawnlist"};
  bool collapsed = false;
  Rect2D listRect{-1, -1, 0, 0};
  Rect2D groupRect{-1, -1, 0, 0};
  AnimTracker pulseTimer{1.0f, true};
  std::vector<AnimTracker> xpTimers;
  std::vector<int> xpShown;
  bool turnActive = false;
  bool framesHighlighted = true;
  int mechRows = 0;
  int unownedRows = 0;
  int ownedRows = 0;
  Pawn* hoveredUnit = nullptr;
  AnimTracker hintFlash{0.5f, false};
  bool hintLit = false;
  bool showAllRows = false;
  int hoveredRow = -1;
  bool pointerInside = false;
  bool buttonsAbove = false;
};
