#pragma once
// The base of every board view: the mission controller and the map editor. The root object
// drives the current one through these operations.
//
// Stand-in: the pointer-and-board-view issue builds the board view itself; this holds only the
// operations the root object calls, each doing nothing.

class Board;

class BoardManager {
 public:
  BoardManager() = default;
  virtual ~BoardManager() = default;
  BoardManager(const BoardManager&) = delete;
  BoardManager& operator=(const BoardManager&) = delete;

  virtual void DrawBoard() {}
  virtual void Update() {}
  virtual void OnMouseButton(int /*state*/, int /*button*/) {}
  virtual void OnKey(int /*state*/, int /*key*/) {}
  virtual void OnGamepadButton(int /*state*/, int /*button*/) {}
  virtual void UpdateCursor(bool /*clear*/) {}
  virtual void Start() {}
  // True when the view asks the root object to switch between editing and playing.
  virtual bool WantsToSwitch() { return false; }

  // Stores the board shown and starts the view.
  void SetBoardAndStart(Board* board) {
    board_ = board;
    Start();
  }
  Board* GetBoard() const { return board_; }

 protected:
  Board* board_ = nullptr;
};
