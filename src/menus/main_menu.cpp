#include "menus/main_menu.h"

#include <algorithm>

#include "app/file_helper.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "profiles/profile_store.h"
#include "render/geometry_draw.h"
#include "sound/sound.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/mouse.h"
#include "units/pilot.h"

namespace {

constexpr int kButtonWidth = 320;
constexpr int kButtonHeight = 56;
constexpr int kButtonGap = 16;
constexpr int kFont = 9;
constexpr GL_Color kFill(13, 15, 23, 1);
constexpr GL_Color kFrame(73, 92, 121, 1);
constexpr GL_Color kHoverFrame(217, 235, 200, 1);
constexpr GL_Color kGold(217, 199, 136, 1);

void DrawFramedRect(const Rect2D& r, GL_Color frame) {
  DrawRect2D(r, frame);
  DrawRect2D(Rect2D(r.x + 2, r.y + 2, r.w - 4, r.h - 4), kFill);
}

}  // namespace

MainMenu::MainMenu() { SetSilent(true); }

void MainMenu::Enter(bool stopMusic) {
  if (stopMusic) StopMenuMusic();
  message_.clear();
  gameOverKind_ = 0;
  action_ = -1;
  Open();
}

int MainMenu::TakeAction() {
  int action = action_;
  action_ = -1;
  return action;
}

Squad MainMenu::GetChosenSquad() { return hangar_.GetChosenSquad(); }

void MainMenu::ShowMessage(const std::string& key) { message_ = key; }

void MainMenu::ShowFileWriteWarning() { ShowMessage("Warning_FileWriteIssue"); }

void MainMenu::EnterGameOver(int kind, int score,
                             const std::vector<std::shared_ptr<Pilot>>& pilots) {
  Enter(kind == 1);
  gameOverKind_ = kind;
  gameOverScore_ = score;
  chosenCard_ = -1;
  touchSelectedCard_ = -1;
  if (kind == 1) {
    std::vector<std::string> names;
    for (const std::shared_ptr<Pilot>& pilot : pilots)
      if (pilot && (pilot->IsAssigned() || pilot->IsArtificial()))
        names.push_back(pilot->GetDisplayName());
    ending_.Start(names, score);
  }
  travellers_.clear();
  for (const std::shared_ptr<Pilot>& pilot : pilots)
    if (pilot && !pilot->IsArtificial() && pilot->GetSex() != 3) travellers_.push_back(pilot);
  travellerChoicePending_ = true;
  // A squad without travellers has no card to choose.
  if (IsGamepad() && !travellers_.empty()) chosenCard_ = 0;
  gameOverTracker_.Start(0.0f);
  PlaySound("/ui/battle/timeline_lost", "", -1);
}

bool MainMenu::OnMenuKey(int state, int key) {
  if (ending_.IsActive()) {
    if (state == 1) ending_.OnPress();
    return true;
  }
  if (profileSelector_.IsOpen()) {
    profileSelector_.OnKey(state, key);
    return true;
  }
  if (hangar_.IsOpen()) {
    hangar_.OnKey(state, key);
    return true;
  }
  if (statScreen_.IsOpen()) {
    statScreen_.OnKey(state, key);
    return true;
  }
  if (!achScreen_.IsOpen()) return false;
  achScreen_.OnKey(state, key);
  return true;
}

void MainMenu::ActivateSelection() {
  if (!travellerChoicePending_) return;
  if (travellers_.empty()) return LeaveGameOver(false);
  if (chosenCard_ == -1 && touchSelectedCard_ == -1) return;
  if (IsTouchMode()) {
    if (touchSelectedCard_ == -1) {
      touchSelectedCard_ = chosenCard_;
      return;
    }
    if (travellerConfirmButton_.IsHovered()) {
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
}

void MainMenu::LeaveGameOver(bool confirmed) {
  if (confirmed && chosenCard_ >= 0 && chosenCard_ < static_cast<int>(travellers_.size())) {
    const std::shared_ptr<Pilot> pilot = travellers_[static_cast<std::size_t>(chosenCard_)];
    pilot->AddTravel(gameOverKind_);
    GetProfile("").SetPilot(pilot);
  }
  // Stand-in: a confirmed traveller opens the hangar once there is one; until then both ways
  // lead back to the title, where New game starts the next run.
  travellerChoicePending_ = false;
  travellers_.clear();
  chosenCard_ = -1;
  touchSelectedCard_ = -1;
  pilotCardRects_.clear();
  Enter(false);
  action_ = kDiscardRun;
}

bool MainMenu::HasRunSave() const {
  // Without a current profile the runs live in the user folder, as the game saves them.
  std::string folder = GetCurrentProfileFolder();
  if (folder.empty()) folder = GetUserFolder();
  // A run loaded before the game ended, and not saved afresh since, waits as ".old".
  return PathExists(folder + "saveData.lua") || PathExists(folder + "saveData.lua.old");
}

std::vector<MainMenu::MenuButton> MainMenu::Buttons() const {
  std::vector<MenuButton> buttons;
  if (IsShowingGameOver() || ending_.IsActive()) return buttons;
  // The hangar covers the menu until it has faded out.
  if (hangar_.IsOpen() || hangar_.GetFadeProgress() > 0.0f) return buttons;
  buttons.push_back({"Button_MainNew", kNewGame, {}});
  if (HasRunSave()) buttons.push_back({"Button_MainContinue", kContinue, {}});
  buttons.push_back({"Button_MainAchievs", kAchievements, {}});
  buttons.push_back({"Button_MainStats", kStats, {}});
  buttons.push_back({"Button_MainProfile", kProfileEntry, {}});
  buttons.push_back({"Button_MainQuit", kQuit, {}});
  const int count = static_cast<int>(buttons.size());
  const int x = ScreenSizeX() / 2 - kButtonWidth / 2;
  int y = ScreenSizeY() / 2 - (count * kButtonHeight + (count - 1) * kButtonGap) / 2;
  for (MenuButton& b : buttons) {
    b.rect = Rect2D(x, y, kButtonWidth, kButtonHeight);
    y += kButtonHeight + kButtonGap;
  }
  return buttons;
}

void MainMenu::Update() {
  if (!IsTouchMode()) touchSelectedCard_ = -1;
  if (hangar_.IsLaunchDone()) {
    SetMenuStage(2);
    action_ = kNewGame;
    hangar_.Exit();
  }
  if (ending_.IsFinished()) ending_.Stop();
  // Nothing can be played without a profile: the selector comes back until one is current.
  if (!HasCurrentProfile() && !profileSelector_.IsOpen()) profileSelector_.Open();
}

void MainMenu::Draw() {
  if (!isOpen_) return;
  DrawScreen();
  if (profileSelector_.IsOpen()) profileSelector_.Draw();
}

void MainMenu::DrawScreen() {
  // The ending takes the whole frame.
  if (ending_.IsActive()) return ending_.Draw();
  const int cx = ScreenSizeX() / 2;
  if (IsShowingGameOver() || travellerChoicePending_) return DrawGameOver();
  hangar_.Draw();
  if (hangar_.IsOpen() || hangar_.GetFadeProgress() > 0.0f) return;
  const std::vector<MenuButton> buttons = Buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const Rect2D& r = buttons[i].rect;
    DrawFramedRect(r, static_cast<int>(i) == hovered_ ? kHoverFrame : kFrame);
    PrintStringCenteredXY(kFont, Point(r.x + r.w / 2, r.y + r.h / 2),
                          GetLocalizedText(buttons[i].textKey), COLOR_WHITE);
  }
  if (!message_.empty() && !buttons.empty()) {
    const Rect2D& last = buttons.back().rect;
    PrintStringWrappedCentered(kFont, Point(cx, last.y + last.h + 40), 600,
                               GetLocalizedText(message_), kGold);
  }
  if (achScreen_.IsOpen()) achScreen_.Draw();
  if (statScreen_.IsOpen()) statScreen_.Draw();
}

void MainMenu::OnMouseMove(int x, int y) {
  if (hangar_.IsOpen()) return hangar_.OnMouseMove(x, y);
  if (ending_.IsActive()) return;
  if (profileSelector_.IsOpen()) return profileSelector_.OnMouseMove(x, y);
  if (achScreen_.IsOpen() || statScreen_.IsOpen()) {
    if (achScreen_.IsOpen())
      achScreen_.OnMouseMove(x, y);
    else
      statScreen_.OnMouseMove(x, y);
    hovered_ = -1;
    return;
  }
  if (travellerChoicePending_) {
    const int previous = chosenCard_;
    chosenCard_ = -1;
    if (touchSelectedCard_ != -1) {
      travellerConfirmButton_.OnMouseMove(x, y);
      return;
    }
    travellerConfirmButton_.OnMouseMove(-1, -1);
    for (std::size_t i = 0; i < pilotCardRects_.size(); ++i) {
      const Rect2D& r = pilotCardRects_[i];
      if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) chosenCard_ = static_cast<int>(i);
    }
    if (chosenCard_ != -1 && chosenCard_ != previous)
      PlaySound("/ui/general/highlight_button", "", -1);
    return;
  }
  const std::vector<MenuButton> buttons = Buttons();
  int hovered = -1;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const Rect2D& r = buttons[i].rect;
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) hovered = static_cast<int>(i);
  }
  if (hovered != -1 && hovered != hovered_) PlaySound("/ui/general/highlight_button", "", -1);
  hovered_ = hovered;
}

void MainMenu::OnMouseButton(int state, int button) {
  if (hangar_.IsOpen()) return hangar_.OnMouseButton(state, button);
  if (ending_.IsActive()) {
    if (state == 1) ending_.OnPress();
    return;
  }
  if (profileSelector_.IsOpen()) return profileSelector_.OnMouseButton(state, button);
  if (achScreen_.IsOpen()) return achScreen_.OnMouseButton(state, button);
  if (statScreen_.IsOpen()) return statScreen_.OnMouseButton(state, button);
  if (state != 1 || button != 1) return;
  if (travellerChoicePending_) return ActivateSelection();
  const std::vector<MenuButton> buttons = Buttons();
  if (hovered_ < 0 || hovered_ >= static_cast<int>(buttons.size())) return;
  const int action = buttons[static_cast<std::size_t>(hovered_)].action;
  // Without a current profile every entry opens the selector instead.
  if (action == kProfileEntry || !HasCurrentProfile()) {
    hovered_ = -1;
    return profileSelector_.Open();
  }
  if (action == kAchievements) {
    hovered_ = -1;
    return achScreen_.Populate(2);
  }
  if (action == kStats) {
    hovered_ = -1;
    return statScreen_.Open();
  }
  hovered_ = -1;
  if (action == kNewGame) return hangar_.Enter();
  action_ = action;
}

void MainMenu::OnGamepadButton(int state, int button) {
  constexpr int kA = 0, kStart = 6, kLeft = 27, kRight = 28;
  if (hangar_.IsOpen()) return hangar_.OnGamepadButton(state, button);
  if (ending_.IsActive()) {
    if (state == 1 && (button == kA || button == kStart)) ending_.OnPress();
    return;
  }
  // The run-end screen's cards come before the profile selector.
  const bool choosingCard = travellerChoicePending_ && !travellers_.empty();
  if (!choosingCard && profileSelector_.IsOpen())
    return profileSelector_.OnGamepadButton(state, button);
  if (achScreen_.IsOpen()) return achScreen_.OnGamepadButton(state, button);
  if (statScreen_.IsOpen()) return statScreen_.OnGamepadButton(state, button);
  if (!travellerChoicePending_ || state != 1) return;
  if (!travellers_.empty() && (button == kLeft || button == kRight)) {
    const int last = static_cast<int>(travellers_.size()) - 1;
    const int moved = std::clamp(chosenCard_ + (button == kLeft ? -1 : 1), 0, last);
    if (moved != chosenCard_) PlaySound("/ui/general/highlight_button", "", -1);
    chosenCard_ = moved;
    return;
  }
  if (button == kA) ActivateSelection();
}
