#pragma once
// The in-game menu: continue, options, quit to the main menu, quit the game, abandon the run,
// and in the map editor leave the test play or the editor.
//
// Stand-in: the in-game menu's window is not built yet. Until then it never opens: an open window
// takes every event, and this one would have nothing to show and no way out.

#include <array>

#include "ui/focus_window.h"

class GameMenu : public FocusWindow {
 public:
  // Action codes taken by the root object.
  static constexpr int kContinue = 0;
  static constexpr int kOptions = 1;
  static constexpr int kQuitToMainMenu = 3;
  static constexpr int kQuitGame = 4;
  static constexpr int kAbandonRun = 5;
  static constexpr int kLeaveTestPlay = 6;
  static constexpr int kLeaveEditor = 7;

  GameMenu() { SetSilent(true); }
  // Opens the menu: the map editor's variant, and the islands secured so far.
  virtual void Show(bool /*editor*/, const std::array<bool, 4>& /*islandsSecured*/) {}
  void Open() override {}
  // The pending action code, reset by taking it; -1 for none.
  virtual int TakeAction() { return -1; }
};
