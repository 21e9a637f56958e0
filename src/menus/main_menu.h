#pragma once
// The title screen, and the owner of everything reached from it before a run starts: the hangar
// where a new run is set up, the profile selector, the achievements and statistics windows, a
// confirm box for the new-game question and for messages, the opening scene, the run-end screen
// (run_end_screen.cpp) and the victory ending with the credits (EndingSequence).
//
// The root object drives it while its mode is the main menu: Update, then TakeAction, every
// frame; pointer, mouse, gamepad and keys; Draw (main_menu_draw.cpp). The menu never
// starts a run or quits by itself: it leaves an action code that the root carries out.
//
// The first Enter after start-up plays the intro: four backdrop layers slide in from the right
// over 3 s, and from 0.35 of it the eight entries slide in one per 0.1 s. New game sends them
// sliding out one per 0.05 s while the title picture fades, plays the opening scene the first
// time a profile starts a game, then opens the hangar.

#include <memory>
#include <string>
#include <vector>

#include "battle_ui/voice_box.h"
#include "core/geometry.h"
#include "menus/ach_screen.h"
#include "menus/ending_sequence.h"
#include "menus/hangar.h"
#include "menus/menu_button.h"
#include "menus/profile_selector.h"
#include "menus/stats_window.h"
#include "render/anim_tracker.h"
#include "ui/confirm_box.h"
#include "ui/focus_window.h"
#include "ui/kaiju_button.h"
#include "ui/screen_stack.h"
#include "units/pawn_factory.h"
#include "units/run_end.h"

class ImageData;
class Pilot;

class MainMenu : public FocusWindow {
 public:
  // Action codes taken by the root object.
  static constexpr int kContinue = 0;
  static constexpr int kNewGame = 1;
  static constexpr int kOptions = 2;
  static constexpr int kQuit = 4;
  // Left in the frame the run-end screen is left: the root discards the finished run.
  static constexpr int kDiscardRun = 9;
  static constexpr int kMapEditor = 10;

  // The entries, by their index in menuButtons_ (the selection index).
  static constexpr int kEntryContinue = 0;
  static constexpr int kEntryNew = 1;
  static constexpr int kEntryOptions = 2;
  static constexpr int kEntryCredits = 3;
  static constexpr int kEntryQuit = 4;
  static constexpr int kEntryProfile = 5;
  static constexpr int kEntryAchievements = 6;
  static constexpr int kEntryStatistics = 7;
  static constexpr int kEntryCount = 8;

  MainMenu();

  // (Re)shows the title: the menu music (or, with `stopMusic`, none), the intro on the first
  // Enter only, every entry hidden until it slides in again.
  virtual void Enter(bool stopMusic);
  // The pending action code, reset by taking it; -1 for none.
  virtual int TakeAction();
  // The squad the next run starts with: the hangar's chosen squad.
  virtual Squad GetChosenSquad();
  Hangar& GetHangar() { return hangar_; }
  // A one-button message in the menu's confirm box; the detail, when given, on a line under it.
  virtual void ShowMessage(const std::string& key, const std::string& detail = "");
  // The start-up found the user folder unwritable.
  virtual void ShowFileWriteWarning();
  // A finished run, won or lost. A victory plays the ending first; the run-end screen then
  // offers the squad's pilots as the time traveller of the next run. Leaving it sends the
  // discard action.
  virtual void EnterGameOver(RunEnd kind, int score,
                             const std::vector<std::shared_ptr<Pilot>>& pilots);
  virtual bool IsShowingGameOver() const { return gameOverKind_ != RunEnd::kNone; }
  // A key the menu uses; false leaves it to the root object (an Escape it does not take opens
  // the options).
  bool OnKey(int state, int key) override;

  void Update() override;
  void Draw() override;
  // The title takes every pointer move, button and touch it is given.
  bool OnMouseMove(int x, int y) override;
  bool OnMouseButton(int state, int button) override;
  bool OnWheel(int steps) override;
  bool OnGamepadButton(int state, int button) override;
  // A touch goes down the menu's stack as a press does: to its open windows and the hangar.
  bool OnTouch(int kind, int x, int y) override;

  // A click, or A on the gamepad.
  void ActivateSelection();
  // New game accepted: the entries leave, then the opening scene (once per profile) and the
  // hangar.
  void StartNewGame();
  // Opens the hangar now, skipping what is left of the leaving title and the opening scene.
  void OpenHangar();
  // The current profile's folder holds a saved run.
  bool HasSave() const;

  // An entry that takes the pointer now, with its rectangle in UI pixels as last placed.
  struct EntryView {
    std::string textKey;
    int index;
    Rect2D rect;
  };
  // The entries a click can reach now (slid in far enough and active), in list order; none
  // while the title is not in front.
  std::vector<EntryView> Buttons();
  // Every entry has slid in.
  bool AreEntriesIn() const;
  MenuButton& GetEntry(int index) { return *menuButtons_[static_cast<std::size_t>(index)]; }
  int GetSelectedIndex() const { return selectedIndex_; }
  // The text of the message or question the confirm box shows; empty when it is closed.
  std::string GetMessage() const;
  ConfirmBox& GetConfirmBox() { return confirmBox_; }
  VoiceBox& GetVoiceBox() { return voiceBox_; }
  const AnimTracker& GetIntroTracker() const { return introTracker_; }
  bool IsLeavingForHangar() const { return newGameChosen_; }
  int GetBackgroundScale() const { return backgroundScale_; }
  Point GetCinematicOrigin() const { return cinematicOrigin_; }
  // Where layer i was last drawn (the first copy of a repeated layer).
  Point GetLayerPosition(int i) const { return layerPositions_[static_cast<std::size_t>(i)]; }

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
  const EndingSequence& GetEnding() const { return ending_; }
  // While open it takes the menu's input first and is drawn over the menu.
  AchScreen& GetAchievementScreen() { return achScreen_; }
  StatScreen& GetStatScreen() { return statScreen_; }

 private:
  // The title backdrop, and the start of the entries' slide-in.
  void DrawBackground();
  // The title picture, the entries, the opening scene and the version lines.
  void DrawTitle();
  void QueueOpening();
  // The chosen traveller goes on to the next run; without travellers the title comes back.
  void LeaveGameOver(bool confirmed);

  MenuButton continueEntry_{"Button_MainContinue", false};
  MenuButton newEntry_{"Button_MainNew", false};
  MenuButton optionsEntry_{"Button_MainOptions", false};
  MenuButton creditsEntry_{"Button_MainCredits", false};
  MenuButton quitEntry_{"Button_MainQuit", false};
  MenuButton profileEntry_{"Button_MainProfile", false};
  MenuButton achievementsEntry_{"Button_MainAchievs", true};
  MenuButton statsEntry_{"Button_MainStats", true};
  std::vector<MenuButton*> menuButtons_;
  int actionCode_ = -1;
  RunEnd gameOverKind_ = RunEnd::kNone;
  int gameOverScore_ = 0;
  int stepIndex_ = 0;
  AnimTracker stepTracker_{0.1f, false};
  VoiceBox voiceBox_;
  bool newGameChosen_ = false;
  AnimTracker transitionTracker_{0.5f, false};
  AnimTracker slideInTracker_{0.25f, false};
  AnimTracker introTracker_{3.0f, false};
  bool gameOverShown_ = false;
  bool travellerChoicePending_ = false;
  // A confirmed traveller's hangar opens in the update after the discard action was taken, so
  // the root's discard of the finished run cannot take the units the hangar makes.
  bool hangarAfterDiscard_ = false;
  int touchSelectedCard_ = -1;
  KaijuButton travellerConfirmButton_{Rect2D(0, 0, 0, 0)};
  std::vector<Rect2D> pilotCardRects_;
  std::vector<std::shared_ptr<Pilot>> travellers_;
  int chosenCard_ = -1;
  AnimTracker gameOverTracker_{0.25f, false};
  Point infoBoxAnchor_{-1, -1};
  int selectedIndex_ = -1;
  std::vector<ImageData*> backgroundLayers_;  // the resource cache's
  int backgroundScale_ = 2;
  Point cinematicOrigin_{0, 0};
  std::vector<Point> layerPositions_{4, Point(0, 0)};
  bool frontLayerSoundPlayed_ = false;
  EndingSequence ending_;
  Hangar hangar_;
  ConfirmBox confirmBox_;
  ProfileSelector profileSelector_;
  AchScreen achScreen_;
  StatScreen statScreen_;
  std::vector<FocusWindow*> ownedWindows_;
  // The hangar on the menu's stack: it stands there while open, and its leaving brings the title
  // back.
  class HangarScreen : public Screen {
   public:
    explicit HangarScreen(MainMenu& menu) : menu_(menu) {}
    bool IsShown() const override { return menu_.hangar_.IsOpen(); }
    bool OnMouseButton(int state, int button) override;
    bool OnWheel(int steps) override;
    bool OnKey(int state, int key) override;
    bool OnPointerMove(int x, int y) override;
    bool OnGamepadButton(int state, int button) override;
    bool OnTouch(int kind, int x, int y) override;

   private:
    // Enters the title when the event closed the hangar; true.
    bool Taken();
    MainMenu& menu_;
  };

  // The owned windows on the menu's stack, the confirm box on top, over the hangar: while one is
  // open it takes every event before the hangar, the traveller cards and the title's entries.
  HangarScreen hangarScreen_{*this};
  WindowScreen confirmScreen_{confirmBox_};
  WindowScreen profileScreen_{profileSelector_};
  WindowScreen achScreenLayer_{achScreen_};
  WindowScreen statScreenLayer_{statScreen_};
  ScreenStack windows_;
};
