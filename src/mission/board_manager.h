#pragma once
// The base of every view that shows one battle board and lets the player point at its tiles
// (the mission controller, the map editor). It holds the board, the hover tile (the tile under
// the pointer or the gamepad cursor), the gamepad cursor that glides over the board, the
// board's outline on screen and the tiles the cursor snaps to while a weapon is aimed. It draws
// the board, then the subclass's screen, then the cursor dot, and declares the slots through
// which the game root and the owners drive a board view.

#include <vector>

#include "core/point.h"
#include "mission/mission_codes.h"
#include "render/anim_tracker.h"

class Board;
class ConsoleCommands;

class BoardManager {
 public:
  BoardManager();
  virtual ~BoardManager();
  BoardManager(const BoardManager&) = delete;
  BoardManager& operator=(const BoardManager&) = delete;

  // ---- Slots -------------------------------------------------------------------------------

  // Once per frame: the script's custom tile, the board under its origin, the subclass's
  // screen, the gamepad cursor dot, and the outline rebuilt.
  virtual void DrawBoard();
  virtual bool IsModalOpen() { return false; }
  virtual void Update() {}
  // Each input returns true when the view took the event: something of it acted on it.
  virtual bool OnMouseButton(int /*state*/, int /*button*/) { return false; }
  virtual bool OnWheel(int /*steps*/) { return false; }
  virtual bool OnKey(int /*state*/, int /*key*/) { return false; }
  virtual bool OnGamepadButton(int /*state*/, int /*button*/) { return false; }
  // Once per frame: the hover tile from the pointer (mouse mode) or from the gamepad cursor,
  // which the left stick moves. `clear` leaves no tile hovered.
  virtual void UpdateCursor(bool clear);
  // Touch entries: no input reaches them.
  virtual void OnTouchMove(bool /*clear*/, int /*x*/, int /*y*/) {}
  virtual bool OnTouch(bool /*clear*/, int /*kind*/, int /*x*/, int /*y*/) { return false; }
  // With highlighted tiles, a hover tile outside them moves to the nearest one.
  virtual void SnapCursorToArea();
  virtual void Start() {}
  // The board picture's top-left on screen and the board's drawing scale.
  virtual Point GetBoardOrigin();
  virtual float GetBoardScale();
  virtual bool IsTestDrive() { return false; }
  virtual bool IsBoardBusy() { return false; }
  // The view asks to be switched for another (the editor's "Play!").
  virtual bool WantsToSwitch() { return false; }
  virtual MissionResult GetResult() { return MissionResult::kRunning; }
  virtual float GetViewAlpha() { return 1.0f; }
  virtual bool IsClosed() { return false; }
  virtual bool IsGamepadCursorActive();
  // The subclass's screen, drawn over the board.
  virtual void Draw() {}
  virtual void GetCustomTile() {}

  // ---- Operations --------------------------------------------------------------------------

  // Shows the board (not owned) and starts the view.
  void SetBoardAndStart(Board* shown);
  Board* GetBoard() const { return board; }
  // The tiles the gamepad cursor snaps to; empty for none.
  void SetHighlightedTiles(const std::vector<Point>& tiles) { highlightedTiles = tiles; }
  // In gamepad mode, puts the cursor on a tile of the board.
  void SetCursorTile(Point tile);
  // One d-pad step (buttons 11 to 14) of the cursor; nothing while the stick moves it. The
  // setting "dpad_select" 1 steps along the screen's axes, else along the board's.
  void StepCursor(int button);
  void ClearStickMoving() { stickMoving = false; }
  // Set by every cursor update, cleared at the end of every board drawing.
  bool IsCursorUpdated() const { return cursorUpdated; }
  // The point when it is inside the board's outline, else the nearest point of its edges. The
  // point itself while there is no outline yet (before the first board drawing).
  PointF ClampToBoard(PointF p) const;
  // The highlighted tile nearest the point on screen; the hover tile when none is highlighted.
  Point NearestAreaTile(PointF p) const;
  // The outline's corners from the tiles' screen positions; every board drawing does it.
  void RebuildOutline();

  Point GetHoverTile() const { return hoverTile; }
  Point GetPreviousHoverTile() const { return previousHoverTile; }
  Point GetRememberedTile() const { return rememberedTile; }
  PointF GetCursorPosition() const { return cursorPosition; }
  PointF GetCursorTarget() const { return cursorTarget; }
  float GetCursorAlpha() const { return cursorAlpha; }
  float GetStickSpeed() const { return stickSpeed; }
  bool IsStickMoving() const { return stickMoving; }
  const std::vector<Point>& GetBoardOutline() const { return boardOutline; }
  // Any value but 0 freezes the stick cursor and hides its dot (the console's "joymode").
  void SetJoyMode(int mode) { joyMode = mode; }
  int GetJoyMode() const { return joyMode; }

  // The view whose cursor updated last; the console's "joymode" acts on it.
  static BoardManager* GetConsoleView();

 protected:
  bool IsHighlighted(Point tile) const;
  PointF TileCentre(Point tile) const;
  // Moves the cursor toward its target and fades the dot, then draws it.
  void DrawCursorDot();

  Board* board = nullptr;
  Point previousHoverTile;
  Point rememberedTile;
  Point hoverTile{-1, -1};
  Point pointerPosition;
  AnimTracker hoverTimer{0.1f, false};
  bool cursorUpdated = true;
  AnimTracker stickTimer{0.2f, false};
  bool stickMoving = false;
  float stickSpeed = 0.0f;
  PointF cursorPosition{-1.0f, -1.0f};
  PointF cursorTarget{-1.0f, -1.0f};
  float cursorAlpha = 0.0f;
  int joyMode = 0;
  std::vector<Point> boardOutline;
  std::vector<Point> highlightedTiles;
};

// The board view's console command "joymode <n>".
void RegisterBoardViewCommands(ConsoleCommands& commands);
