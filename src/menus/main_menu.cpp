/*
 * Runs the title screen and the game-over screen laid over it. Input goes first to a playing
 * ending, then to the stack of windows, and what is left reaches the traveller cards or the menu
 * entries. ActivateSelection turns a selection into an opened window or an action code, which the
 * caller collects with TakeAction; Update moves on the steps that wait for a frame, an answer or
 * that collection. A new game runs from StartNewGame through the hangar to its finished launch,
 * and a game over must be resolved through LeaveGameOver before the entries react.
 */
#include "menus/main_menu.h"

#include <algorithm>

#include "app/file_helper.h"
#include "app/settings.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "profiles/run_save.h"
#include "render/resource_control.h"
#include "script/lua_env.h"
#include "sound/sound.h"
#include "ui/mouse.h"
#include "units/pilot.h"

namespace {

constexpr int kEscapeKey = 27;
constexpr int kBackKey = 0x4000010e;
constexpr int kGamepadA = 0;
constexpr int kGamepadStart = 6;
// The pad codes are separate from the key codes: 27 is left here and escape above, and the two
// arrive in different handlers.
constexpr int kPadUp = 25;
constexpr int kPadDown = 26;
constexpr int kPadLeft = 27;
constexpr int kPadRight = 28;
// An activation earlier in the intro only completes it, unless the pointer is on an entry.
constexpr float kActivateFrom = 0.45f;

void SetMenuPlaylist() { SetPlaylist("/music/general/main_menu", {"/music/grass/combat_delta"}); }

}  // namespace

MainMenu::MainMenu() {
  // The position in this list is the entry's index: selectedIndex_ holds it and ActivateSelection
  // switches on it, so the order must match the kEntry constants.
  menuButtons_ = {&continueEntry_, &newEntry_,     &optionsEntry_,      &creditsEntry_,
                  &quitEntry_,     &profileEntry_, &achievementsEntry_, &statsEntry_};
  ownedWindows_ = {&confirmBox_, &profileSelector_, &achScreen_, &statScreen_};
  for (Screen* window :
       {static_cast<Screen*>(&hangarScreen_), static_cast<Screen*>(&statScreenLayer_),
        static_cast<Screen*>(&achScreenLayer_), static_cast<Screen*>(&profileScreen_),
        static_cast<Screen*>(&confirmScreen_)})
    windows_.Push(*window);
  introTracker_.SetEase(0.0f, 0.3f);
}

void MainMenu::Enter(bool stopMusic) {
  SetSetting("launch_failed", 0);
  if (stopMusic) {
    StopMenuMusic();
  } else {
    SetMenuPlaylist();
    StartMenuMusic();
  }
  SetMenuStage(0);
  SetBossMode(0);
  ResetScriptContext(gActiveLua);
  // Tested before Open is called below: a menu that is already open keeps its intro where it is,
  // as when the player comes back from the hangar.
  if (!isOpen_) {
    introTracker_.SetEase(0.0f, 0.3f);
    introTracker_.Start(0.0f);
    frontLayerSoundPlayed_ = false;
  }
  SetSilent(true);
  Open();
  slideInTracker_.Stop(false);
  gameOverShown_ = false;
  newGameChosen_ = false;
  gameOverKind_ = RunEnd::kNone;
  stepIndex_ = 0;
  stepTracker_.Stop(false);
  stepTracker_.SetDuration(0.1f);
  for (MenuButton* entry : menuButtons_) entry->Hide();
  // Drops an action nobody has taken. A caller that wants to leave one must set it after Enter, as
  // LeaveGameOver does.
  actionCode_ = -1;
  // Enter runs many times; the test keeps the four layers from being added again.
  if (backgroundLayers_.empty()) {
    for (int i = 0; i < 4; ++i)
      backgroundLayers_.push_back(
          gResourceControl.GetImage("main_menus/bg" + std::to_string(i) + ".png"));
  }
}

// Reading clears the code, so an action is delivered once; -1 means none. Update relies on the
// clearing to know that a discard has been taken.
int MainMenu::TakeAction() {
  const int action = actionCode_;
  actionCode_ = -1;
  return action;
}

Squad MainMenu::GetChosenSquad() { return hangar_.GetChosenSquad(); }

void MainMenu::ShowMessage(const std::string& key, const std::string& detail) {
  confirmBox_.ShowMessage(key, detail);
}

void MainMenu::ShowFileWriteWarning() { ShowMessage("Warning_FileWriteIssue"); }

std::string MainMenu::GetMessage() const {
  return confirmBox_.IsOpen() ? confirmBox_.GetShownText() : std::string();
}

void MainMenu::EnterGameOver(RunEnd kind, int score,
                             const std::vector<std::shared_ptr<Pilot>>& pilots) {
  // Must come first: Enter resets the game-over fields that are filled in below. A won run stops
  // the menu music, other endings start it.
  Enter(kind == RunEnd::kWon);
  gameOverKind_ = kind;
  gameOverScore_ = score;
  chosenCard_ = -1;
  touchSelectedCard_ = -1;
  if (kind == RunEnd::kWon) {
    std::vector<std::string> names;
    // The ending names and the travellers are chosen by different rules: an artificial pilot is
    // named in the ending but gets no card, and an unassigned one can travel without being named.
    // Null pilots are left out of both.
    for (const std::shared_ptr<Pilot>& pilot : pilots)
      if (pilot && (pilot->IsAssigned() || pilot->IsArtificial()))
        names.push_back(pilot->GetDisplayName());
    ending_.Start(names, score);
  }
  travellers_.clear();
  for (const std::shared_ptr<Pilot>& pilot : pilots)
    if (pilot && !pilot->IsArtificial() && pilot->GetSex() != 3) travellers_.push_back(pilot);
  gameOverShown_ = true;
  travellerChoicePending_ = true;
  // A squad without travellers has no card to choose.
  if (IsGamepad() && !travellers_.empty()) chosenCard_ = 0;
  gameOverTracker_.Start(0.0f);
  PlaySound("/ui/battle/timeline_lost", "", -1);
  // Finishes the intro at once; otherwise the first press on the cards could fall below
  // kActivateFrom and be spent on completing it.
  introTracker_.SetProgress(1.0f);
  introTracker_.Stop(true);
}

bool MainMenu::HasSave() const {
  // Without a current profile the runs live in the user folder, as the game saves them.
  std::string folder = GetCurrentProfileFolder();
  if (folder.empty()) folder = GetUserFolder();
  return HasRunSave(folder);
}

std::vector<MainMenu::EntryView> MainMenu::Buttons() {
  std::vector<EntryView> out;
  if (gameOverShown_ || travellerChoicePending_ || ending_.IsActive() || newGameChosen_ ||
      hangarAfterDiscard_)
    return out;
  if (hangar_.IsOpen() || hangar_.GetFadeProgress() > 0.0f) return out;
  for (std::size_t i = 0; i < menuButtons_.size(); ++i) {
    MenuButton& entry = *menuButtons_[i];
    // Skipped entries leave no gap in the result but keep their own index: without Continue, the
    // first view can be New with index 1.
    if (!entry.IsActive() || !entry.IsShown()) continue;
    out.push_back({entry.GetText(), static_cast<int>(i), entry.GetRect()});
  }
  return out;
}

bool MainMenu::AreEntriesIn() const {
  return std::all_of(menuButtons_.begin(), menuButtons_.end(),
                     [](const MenuButton* e) { return e->GetSlideProgress() >= 1.0f; });
}

// ---- Per frame ----------------------------------------------------------------------------

void MainMenu::Update() {
  if (!IsTouchMode()) {
    touchSelectedCard_ = -1;
    gMouse.ResetTouchPointer();
  }
  if (ending_.IsFinished()) ending_.Stop();
  // The discard of the finished run has been taken by now: the traveller's hangar may open.
  if (hangarAfterDiscard_ && actionCode_ == -1) {
    hangarAfterDiscard_ = false;
    hangar_.EnterSkippingFade();
    SetMenuStage(1);
  }

  if (!HasCurrentProfile()) {
    // While there is no profile this opens the selector again whenever it is closed, so the player
    // cannot get past it without one.
    if (introTracker_.GetProgress(-1.0f) >= 1.0f && !profileSelector_.IsOpen())
      profileSelector_.Open();
  } else if (!confirmBox_.IsOpen()) {
    // Asked only while the box is free, so that a warning does not replace a question still
    // waiting for its answer.
    Profile& profile = GetProfile("");
    if (profile.TakeOldProfileFlag()) confirmBox_.ShowMessage("Tutorial_OldProfile_Text");
    const std::string corrupted = profile.TakeCorruptedWarning();
    if (!corrupted.empty()) confirmBox_.ShowMessage(corrupted);
  }

  // The end of the new-game path: only when the hangar reports its launch done does the caller get
  // kNewGame.
  if (hangar_.IsLaunchDone()) {
    SetMenuStage(2);
    actionCode_ = kNewGame;
    hangar_.Exit();
    // The title has left: nothing may open the hangar again before the next Enter.
    newGameChosen_ = false;
  }

  // One box serves both messages and the new-game question, so a Yes counts only outside message
  // mode. Either way the box is closed here once it has a result.
  if (confirmBox_.IsOpen() && confirmBox_.GetResult() != ConfirmBox::kPending) {
    if (!confirmBox_.IsMessageMode() && confirmBox_.GetResult() == ConfirmBox::kYes) StartNewGame();
    confirmBox_.Close();
  }
}

// ---- Activation ---------------------------------------------------------------------------

void MainMenu::ActivateSelection() {
  // Read before the intro is forced to its end, since the test below needs the old value: a press
  // at 0.2 away from the entries only completes the intro, one at 0.6 also activates.
  const float p = introTracker_.GetProgress(-1.0f);
  introTracker_.SetProgress(1.0f);
  introTracker_.Stop(true);
  // A click on an entry that is already drawn takes it, however early in the intro.
  const bool onShownEntry = !IsGamepad() && selectedIndex_ >= 0 &&
                            selectedIndex_ < static_cast<int>(menuButtons_.size()) &&
                            menuButtons_[static_cast<std::size_t>(selectedIndex_)]->IsHovered();
  if (p < kActivateFrom && !onShownEntry) return;

  if (travellerChoicePending_) {
    if (travellers_.empty()) return LeaveGameOver(false);
    if (chosenCard_ == -1 && touchSelectedCard_ == -1) return;
    // Touch takes two steps: the first tap marks a card, and a press on the confirm button then
    // takes it. A press elsewhere removes the mark if chosenCard_ no longer matches it.
    if (IsTouchMode()) {
      if (touchSelectedCard_ == -1) {
        touchSelectedCard_ = chosenCard_;
        return;
      }
      if (travellerConfirmButton_.IsHovered()) {
        // OnMouseMove sets chosenCard_ to -1 while a card is marked, so it is restored here for
        // LeaveGameOver, which uses it as an index.
        chosenCard_ = touchSelectedCard_;
        return LeaveGameOver(true);
      }
      if (chosenCard_ != touchSelectedCard_) {
        touchSelectedCard_ = -1;
        gMouse.ResetTouchPointer();
      }
      return;
    }
    if (chosenCard_ != -1) LeaveGameOver(true);
    return;
  }

  if (selectedIndex_ == -1) {
    actionCode_ = -1;
    return;
  }
  if (!HasCurrentProfile() && !profileSelector_.IsOpen()) {
    profileSelector_.Open();
    selectedIndex_ = -1;
    return;
  }
  switch (selectedIndex_) {
    // With Continue active the player is asked first; Update reads the answer and calls
    // StartNewGame on a Yes.
    case kEntryNew:
      if (continueEntry_.IsActive())
        confirmBox_.Show("NewGame_Confirm", false, false);
      else
        StartNewGame();
      if (IsTouchMode()) gMouse.ResetTouchPointer();
      break;
    case kEntryCredits:
      ending_.StartCredits();
      break;
    case kEntryProfile:
      profileSelector_.Open();
      break;
    case kEntryAchievements:
      achScreen_.Populate(AchScreenForm::kFull);
      break;
    case kEntryStatistics:
      statScreen_.Open();
      break;
    // These entries are left to the caller, so their indices double as action codes.
    case kEntryContinue:
    case kEntryOptions:
    case kEntryQuit:
      actionCode_ = selectedIndex_;
      break;
    default:
      break;
  }
}

void MainMenu::LeaveGameOver(bool confirmed) {
  travellerChoicePending_ = false;
  gameOverShown_ = false;
  SetMenuPlaylist();
  if (!confirmed) {
    travellers_.clear();
    pilotCardRects_.clear();
    Enter(false);
    // Set after Enter, which would reset it to -1.
    actionCode_ = kDiscardRun;
    return;
  }
  // The copied pointer keeps the pilot alive when travellers_ is cleared. chosenCard_ must be a
  // valid index, or at() throws. The travel is recorded before gameOverKind_ is reset, because it
  // needs the kind.
  const std::shared_ptr<Pilot> pilot = travellers_.at(static_cast<std::size_t>(chosenCard_));
  pilot->AddTravel(gameOverKind_);
  GetProfile("").SetPilot(pilot);
  gameOverKind_ = RunEnd::kNone;
  chosenCard_ = -1;
  touchSelectedCard_ = -1;
  travellers_.clear();
  pilotCardRects_.clear();
  // The hangar is not opened here: Update waits until the caller has taken the discard, so that
  // the old run is dealt with first.
  hangarAfterDiscard_ = true;
  actionCode_ = kDiscardRun;
}

// Starts the way out of the title but does not open the hangar. While newGameChosen_ is set the
// entries ignore the pointer, and Escape or the pad's Start can jump ahead through OpenHangar. The
// step time is halved from the 0.1 set by Enter.
void MainMenu::StartNewGame() {
  SaveSettings();
  PlaySound("/ui/general/button_confirm", "", -1);
  transitionTracker_.Start(0.0f);
  stepTracker_.SetDuration(0.05f);
  newGameChosen_ = true;
  stepIndex_ = 0;
}

void MainMenu::OpenHangar() {
  voiceBox_.Clear();
  // Moves the step counter past the last entry, to 8 for indices 0 to 7, so no step is left to
  // run.
  stepIndex_ = static_cast<int>(menuButtons_.size());
  hangar_.Enter();
  SetMenuStage(1);
}

// ---- Input ----------------------------------------------------------------------------------

bool MainMenu::HangarScreen::Taken() {
  // Called after the input was passed on: if that input closed the hangar, the title is entered
  // afresh. Wheel and pointer moves skip this test.
  if (!menu_.hangar_.IsOpen()) menu_.Enter(false);
  return true;
}

bool MainMenu::HangarScreen::OnMouseButton(int state, int button) {
  menu_.hangar_.OnMouseButton(state, button);
  return Taken();
}

bool MainMenu::HangarScreen::OnWheel(int steps) {
  menu_.hangar_.OnWheel(steps);
  return true;
}

bool MainMenu::HangarScreen::OnKey(int state, int key) {
  menu_.hangar_.OnKey(state, key);
  return Taken();
}

bool MainMenu::HangarScreen::OnPointerMove(int x, int y) {
  menu_.hangar_.OnMouseMove(x, y);
  return true;
}

bool MainMenu::HangarScreen::OnGamepadButton(int state, int button) {
  menu_.hangar_.OnGamepadButton(state, button);
  return Taken();
}

bool MainMenu::HangarScreen::OnTouch(int kind, int x, int y) {
  menu_.hangar_.OnTouch(kind, x, y);
  return Taken();
}

bool MainMenu::OnMouseMove(int x, int y) {
  if (ending_.IsActive()) return true;
  if (windows_.PointerMove(x, y)) return true;
  if (travellerChoicePending_) {
    const int previous = chosenCard_;
    chosenCard_ = -1;
    // With a card marked by touch only the confirm button follows the pointer; the cards keep
    // still until the mark is removed.
    if (touchSelectedCard_ != -1) {
      travellerConfirmButton_.OnMouseMove(x, y);
      return true;
    }
    // A point off the screen keeps the button from staying hovered while no card is marked.
    travellerConfirmButton_.OnMouseMove(-1, -1);
    for (std::size_t i = 0; i < pilotCardRects_.size(); ++i) {
      const Rect2D& r = pilotCardRects_[i];
      if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) chosenCard_ = static_cast<int>(i);
    }
    if (chosenCard_ != -1 && chosenCard_ != previous)
      PlaySound("/ui/general/highlight_button", "", -1);
    return true;
  }
  // Reset first, so a pointer that is on no entry leaves nothing selected.
  selectedIndex_ = -1;
  if (newGameChosen_) return true;
  for (std::size_t i = 0; i < menuButtons_.size(); ++i) {
    menuButtons_[i]->OnMouseMove(x, y);
    if (menuButtons_[i]->IsHovered()) selectedIndex_ = static_cast<int>(i);
  }
  return true;
}

bool MainMenu::OnWheel(int steps) {
  if (!ending_.IsActive()) windows_.Wheel(steps);
  return true;
}

bool MainMenu::OnMouseButton(int state, int button) {
  if (ending_.IsActive()) {
    if (state == kPress) ending_.OnPress();
    return true;
  }
  if (windows_.MouseButton(state, button)) return true;
  if (state == kPress && button == kLeftButton) ActivateSelection();
  return true;
}

bool MainMenu::OnTouch(int kind, int x, int y) {
  if (ending_.IsActive()) return true;
  windows_.Touch(kind, x, y);
  return true;
}

bool MainMenu::OnGamepadButton(int state, int button) {
  if (ending_.IsActive()) {
    if (state == kPress && (button == kGamepadStart || button == kGamepadA)) ending_.OnPress();
    return true;
  }
  if (windows_.GamepadButton(state, button)) return true;
  // Without travellers a press falls through to the code below, where A reaches ActivateSelection
  // and discards the run.
  if (travellerChoicePending_ && !travellers_.empty()) {
    if (state != kPress) return true;
    if (button == kPadLeft || button == kPadRight) {
      const int last = static_cast<int>(travellers_.size()) - 1;
      // The ends do not wrap: with three cards, right on card 2 stays at 2 and is silent. From -1,
      // left and right both land on card 0.
      const int moved = std::clamp(chosenCard_ + (button == kPadLeft ? -1 : 1), 0, last);
      if (moved != chosenCard_) PlaySound("/ui/general/highlight_button", "", -1);
      chosenCard_ = moved;
    } else if (button == kGamepadA) {
      ActivateSelection();
    }
    return true;
  }
  if (state != kPress) return true;
  if (newGameChosen_ && !gameOverShown_) {
    if (button == kGamepadStart) OpenHangar();
    return true;
  }
  if (button == kGamepadA) ActivateSelection();
  // Keeps the selection off an inactive Continue: down from -1 gives 0, which is raised to 1. The
  // clamp runs on any press, so with nothing selected another button also lands on the lowest
  // entry.
  const int lowest = continueEntry_.IsActive() ? 0 : 1;
  int moved = selectedIndex_;
  if (button == kPadUp) moved -= 1;
  if (button == kPadDown) moved += 1;
  moved = std::clamp(moved, lowest, kEntryCount - 1);
  if (moved != selectedIndex_) PlaySound("/ui/general/highlight_button", "", -1);
  selectedIndex_ = moved;
  return true;
}

bool MainMenu::OnKey(int state, int key) {
  if (ending_.IsActive()) {
    if (state == kPress) ending_.OnPress();
    return true;
  }
  if (windows_.Key(state, key)) return true;
  if (state == kPress && (key == kEscapeKey || key == kBackKey) && newGameChosen_ &&
      !gameOverShown_) {
    OpenHangar();
    return true;
  }
  // Unlike the other handlers, this one reports an unused key as not handled.
  return false;
}
