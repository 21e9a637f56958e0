#pragma once
// The main menu: a run starts, continues or the program ends here, and a finished run shows
// its result here until the player leaves it.
//
// Stand-in: the main-menu and hangar issues build the main menu. Until then this is one plain
// window with three text buttons ("New game", "Continue" while a run save exists, "Quit"), a
// line for a message, and the result of a finished run shown until a click.

#include <string>
#include <vector>

#include "core/geometry.h"
#include "ui/focus_window.h"
#include "units/pawn_factory.h"

class Pilot;

class MainMenu : public FocusWindow {
 public:
  // Action codes taken by the root object.
  static constexpr int kContinue = 0;
  static constexpr int kNewGame = 1;
  static constexpr int kOptions = 2;
  static constexpr int kQuit = 4;
  static constexpr int kDiscardRun = 9;
  static constexpr int kMapEditor = 10;

  MainMenu();

  // Shows the menu (the music stays unless asked to stop).
  virtual void Enter(bool stopMusic);
  // The pending action code, reset by taking it; -1 for none.
  virtual int TakeAction();
  // The squad the next run starts with, its units made by the unit factory.
  virtual Squad GetChosenSquad();
  // A text key shown in the menu until the next entry.
  virtual void ShowMessage(const std::string& key);
  // The start-up found the user folder unwritable.
  virtual void ShowFileWriteWarning();
  // A finished run: 1 won, 2 lost; shown until a click, which sends the discard action.
  virtual void EnterGameOver(int kind, int score, const std::vector<Pilot*>& pilots);
  virtual bool IsShowingGameOver() const { return gameOverKind_ != 0; }
  // A key the menu uses; false leaves it to the root object.
  virtual bool OnMenuKey(int state, int key);

  void Update() override;
  void Draw() override;
  void OnMouseMove(int x, int y) override;
  void OnMouseButton(int state, int button) override;
  void OnGamepadButton(int state, int button) override;

  // The text buttons shown now, top to bottom, with their rectangles in UI pixels.
  struct MenuButton {
    std::string textKey;
    int action;
    Rect2D rect;
  };
  std::vector<MenuButton> Buttons() const;
  const std::string& GetMessage() const { return message_; }

 private:
  bool HasRunSave() const;

  int action_ = -1;
  int hovered_ = -1;  // index into Buttons()
  std::string message_;
  int gameOverKind_ = 0;
  int gameOverScore_ = 0;
};
