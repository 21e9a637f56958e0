#pragma once
// The main menu: a run starts, continues or the program ends here, and a finished run shows
// its result here until the player leaves it.
//
// Stand-in: the title screen with its entries is not built yet. Until then this is one plain
// window with text buttons ("New game", which opens the hangar, "Continue" while a run save
// exists, "Achievements", "Statistics", "Profile", "Quit") and a line for a message. It owns the
// profile selector, which opens by itself while no profile is current, takes the menu's input first
// while it is open and is drawn over the menu. A finished run shows the run-end screen
// (run_end_screen.cpp) and, after a victory, first the ending (EndingSequence).

#include <memory>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "menus/ach_screen.h"
#include "menus/ending_sequence.h"
#include "menus/hangar.h"
#include "menus/profile_selector.h"
#include "menus/stats_window.h"
#include "render/anim_tracker.h"
#include "ui/focus_window.h"
#include "ui/kaiju_button.h"
#include "units/pawn_factory.h"

class Pilot;

class MainMenu : public FocusWindow {
 public:
  // Action codes taken by the root object.
  static constexpr int kContinue = 0;
  static constexpr int kNewGame = 1;
  static constexpr int kOptions = 2;
  static constexpr int kQuit = 4;
  // Taken by the menu itself: it opens the achievements window.
  static constexpr int kAchievements = 6;
  // Taken by the menu itself: it opens the statistics window.
  static constexpr int kStats = 7;
  static constexpr int kDiscardRun = 9;
  static constexpr int kMapEditor = 10;
  // The Profile entry's: the menu opens the profile selector itself, the root never sees it.
  static constexpr int kProfileEntry = 5;

  MainMenu();

  // Shows the menu (the music stays unless asked to stop).
  virtual void Enter(bool stopMusic);
  // The pending action code, reset by taking it; -1 for none.
  virtual int TakeAction();
  // The squad the next run starts with: the hangar's chosen squad.
  virtual Squad GetChosenSquad();
  Hangar& GetHangar() { return hangar_; }
  // A text key shown in the menu until the next entry.
  virtual void ShowMessage(const std::string& key);
  // The start-up found the user folder unwritable.
  virtual void ShowFileWriteWarning();
  // A finished run: 1 won, 2 lost. A victory plays the ending first; the run-end screen then
  // offers the squad's pilots as the time traveller of the next run. Leaving it sends the
  // discard action.
  virtual void EnterGameOver(int kind, int score,
                             const std::vector<std::shared_ptr<Pilot>>& pilots);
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

  // The run-end screen (run_end_screen.cpp): the panel over the finished run's map, then the
  // cards of the pilots offered as travellers. Rebuilds the card rectangles.
  void DrawGameOver();
  void DrawPilotCard(int index);
  // The run-end screen waits for a traveller, or for any activation without one.
  bool IsChoosingTraveller() const { return travellerChoicePending_; }
  const std::vector<std::shared_ptr<Pilot>>& GetTravellers() const { return travellers_; }
  const std::vector<Rect2D>& GetPilotCardRects() const { return pilotCardRects_; }
  int GetChosenCard() const { return chosenCard_; }
  int GetTouchSelectedCard() const { return touchSelectedCard_; }
  KaijuButton& GetTravellerConfirmButton() { return travellerConfirmButton_; }
  // The point the last frame's information box of a traveller was drawn at; (-1, -1) for none.
  Point GetInfoBoxAnchor() const { return infoBoxAnchor_; }
  // The title key of the run-end screen.
  std::string GetGameOverTitle() const;
  ProfileSelector& GetProfileSelector() { return profileSelector_; }
  EndingSequence& GetEnding() { return ending_; }
  // While open it takes the menu's input first and is drawn over the menu.
  AchScreen& GetAchievementScreen() { return achScreen_; }
  StatScreen& GetStatScreen() { return statScreen_; }
  const EndingSequence& GetEnding() const { return ending_; }
  // A click, or A on the gamepad.
  void ActivateSelection();

 private:
  bool HasRunSave() const;
  // The title, the run-end screen or the ending, under the profile selector.
  void DrawScreen();
  // The chosen traveller goes on to the next run; without travellers the run is left.
  void LeaveGameOver(bool confirmed);

  int action_ = -1;
  int hovered_ = -1;  // index into Buttons()
  std::string message_;
  int gameOverKind_ = 0;
  int gameOverScore_ = 0;
  bool travellerChoicePending_ = false;
  std::vector<std::shared_ptr<Pilot>> travellers_;
  std::vector<Rect2D> pilotCardRects_;
  int chosenCard_ = -1;
  int touchSelectedCard_ = -1;
  KaijuButton travellerConfirmButton_{Rect2D(0, 0, 0, 0)};
  AnimTracker gameOverTracker_{0.25f, false};
  Point infoBoxAnchor_{-1, -1};
  EndingSequence ending_;
  AchScreen achScreen_;
  StatScreen statScreen_;
  ProfileSelector profileSelector_;
  Hangar hangar_;
};
