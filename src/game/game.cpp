#include "game/game.h"

#include <utility>

#include "app/game_event_log.h"
#include "app/save_flush.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "battle_ui/tutorial_switches.h"
#include "board/board_space.h"
#include "campaign/game_map.h"
#include "core/colors.h"
#include "devtools/board_editor.h"
#include "menus/game_menu.h"
#include "menus/main_menu.h"
#include "menus/options_menu.h"
#include "mission/board_player.h"
#include "profiles/profile_store.h"
#include "render/geometry_draw.h"
#include "ui/choice_box.h"
#include "ui/confirm_box.h"

namespace {

constexpr int kEscapeKey = 27;
constexpr int kBackKey = 0x4000010e;
constexpr int kStartButton = 6;
constexpr int kPress = 1;

Game* gCurrentGame = nullptr;

Game::Screens DefaultScreens() {
  Game::Screens s;
  s.mainMenu = std::make_unique<MainMenu>();
  s.choice = std::make_unique<ChoiceBox>();
  s.confirm = std::make_unique<ConfirmBox>();
  s.gameMenu = std::make_unique<GameMenu>();
  s.optionsMenu = std::make_unique<OptionsMenu>();
  return s;
}

// The black veil behind the root's dialogs.
void DrawDialogVeil() {
  DrawRect2D(Rect2D(0, 0, ScreenSizeX(), ScreenSizeY()), GL_Color(0, 0, 0, 0.85f));
}

}  // namespace

Game::Game() : Game(DefaultScreens()) {}

Game::Game(Screens screens) : screens_(std::move(screens)) { gCurrentGame = this; }

Game::~Game() {
  if (gCurrentGame == this) gCurrentGame = nullptr;
}

Game* Game::Current() { return gCurrentGame; }

std::unique_ptr<GameMap> Game::NewGameMap() { return std::make_unique<GameMap>(); }

Profile& Game::CurrentProfile() { return GetProfile(""); }

void Game::Init() {
  BoardSpace::LoadTileset("tiles_grass");
  screens_.mainMenu->Enter(false);
  if (GetSetting("io_failed", 0) == 1) screens_.mainMenu->ShowFileWriteWarning();
}

void Game::Update() {
  ConfirmBox& confirm = *screens_.confirm;
  if (confirm.IsOpen() && confirm.GetResult() != ConfirmBox::kPending) confirm.Close();
  if (GameEventLog::IsEvent(GameEvent::ScriptsReloaded) && gameMap_) gameMap_->LoadScriptState();

  if (!screens_.gameMenu->IsOpen()) {
    switch (mode_) {
      case kModeEditor:
        SetTutorialsSuppressed(true);
        if (currentBoard_) {
          currentBoard_->Update();
          if (currentBoard_->WantsToSwitch()) ToggleEditorTestPlay();
        }
        SetTutorialsSuppressed(false);
        break;
      case kModeCampaign:
        if (gameMap_) {
          SetTutorialsGridDown(gameMap_->IsGridDown());
          gameMap_->Update();
          if (gameMap_->TakeMenuRequest())
            screens_.gameMenu->Show(false, gameMap_->GetIslandsSecured());
        }
        RunSaveTriggers();
        break;
      case kModeMainMenu:
        screens_.mainMenu->Update();
        ActOnMainMenu(screens_.mainMenu->TakeAction());
        break;
      default:
        break;
    }
  }
  ProcessMenuActions();
}

void Game::ActOnMainMenu(int action) {
  switch (action) {
    case MainMenu::kContinue:
      if (!LoadSave("saveData.lua")) screens_.mainMenu->ShowMessage("Warning_SaveFileCorrupted");
      break;
    case MainMenu::kNewGame:
      CurrentProfile().SetPilot(nullptr);
      StartNewGame(screens_.mainMenu->GetChosenSquad());
      break;
    case MainMenu::kOptions:
      screens_.optionsMenu->Open();
      break;
    case MainMenu::kQuit:
      quitRequested_ = true;
      break;
    case MainMenu::kDiscardRun:
      // The menu has already entered the title, or opens the traveller's hangar in its next
      // update: entering again here would reset its stage.
      DiscardRun(Squad());
      CurrentProfile().FlushBufferedSaves();
      break;
    case MainMenu::kMapEditor:
      ToggleMapEditor();
      break;
    default:
      break;
  }
}

void Game::ProcessMenuActions() {
  if (mode_ == kModeCampaign && gameMap_) {
    const int result = gameMap_->CheckGameOver();
    if (result != 0) {
      DeleteSave();
      Profile& profile = CurrentProfile();
      screens_.mainMenu->EnterGameOver(result, profile.GetGameScore(), gameMap_->GetSquadPilots());
      mode_ = kModeMainMenu;
      profile.RecordGameEnd(gameMap_->CountIslandsSecured(), result == 1);
      // The map stays for the game-over screen, but its console commands end with the run.
      gameMap_->ReleaseConsoleCommands();
    }
  }

  const int action = screens_.gameMenu->TakeAction();
  if (action == -1) return;
  if (action == GameMenu::kOptions) {
    screens_.optionsMenu->Open();
    return;
  }
  screens_.gameMenu->Close();
  switch (action) {
    case GameMenu::kQuitToMainMenu:
      // The run's files reach the disk before the run is discarded.
      WaitForSaveFlush();
      CurrentProfile().FlushBufferedSaves();
      UpdateSaveFlush();
      WaitForSaveFlush();
      DiscardRun(Squad());
      screens_.mainMenu->Enter(false);
      mode_ = kModeMainMenu;
      break;
    case GameMenu::kQuitGame:
      quitRequested_ = true;
      break;
    case GameMenu::kAbandonRun:
      if (gameMap_) gameMap_->SetGameOver();
      break;
    case GameMenu::kLeaveTestPlay:
      if (IsEditorTestPlayCurrent()) ToggleEditorTestPlay();
      break;
    case GameMenu::kLeaveEditor:
      ToggleMapEditor();
      break;
    default:
      break;
  }
}

void Game::OpenGameMenu() {
  if (gameMap_ && gameMap_->CheckGameOver() != 0) return;
  if (gameMap_ && gameMap_->IsFinalMissionOver()) return;
  screens_.gameMenu->Show(mode_ == kModeEditor,
                          gameMap_ ? gameMap_->GetIslandsSecured() : std::array<bool, 4>{});
}

bool Game::IsEditorTestPlayCurrent() const {
  return editorPlayer_ && currentBoard_ == editorPlayer_.get();
}

void Game::ToggleMapEditor() {
  if (mode_ == kModeEditor) {
    mode_ = savedMode_;
    return;
  }
  savedMode_ = mode_;
  mode_ = kModeEditor;
  // A new pair replaces the one of an earlier visit.
  currentBoard_ = nullptr;
  editor_.reset();
  editorPlayer_ = std::make_unique<BoardPlayer>();
  editorPlayer_->SetEditorTest(true);
  editor_ = std::make_unique<BoardEditor>();
  editor_->SetPlayView(editorPlayer_.get());
  editor_->SetBoardAndStart(editorPlayer_->GetBoard());
  currentBoard_ = editor_.get();
}

void Game::ToggleEditorTestPlay() {
  if (mode_ == kModeCampaign || !editor_ || !editorPlayer_) return;
  if (IsEditorTestPlayCurrent()) {
    currentBoard_ = editor_.get();
  } else {
    currentBoard_ = editorPlayer_.get();
    editorPlayer_->SetDisplayMode(editor_->IsAutomatedMode());
  }
  currentBoard_->Start();
}

void Game::Draw() {
  switch (mode_) {
    case kModeEditor:
      if (gameMap_) gameMap_->DrawBackground();
      if (currentBoard_) currentBoard_->DrawBoard();
      break;
    case kModeCampaign:
      if (gameMap_) gameMap_->Draw();
      break;
    case kModeMainMenu:
      // A finished run stays visible behind its result.
      if (screens_.mainMenu->IsShowingGameOver() && gameMap_) gameMap_->Draw();
      screens_.mainMenu->Draw();
      break;
    default:
      break;
  }
  if (screens_.choice->IsOpen()) {
    DrawDialogVeil();
    screens_.choice->Draw();
  }
  if (screens_.optionsMenu->IsOpen())
    screens_.optionsMenu->Draw();
  else if (screens_.gameMenu->IsOpen())
    screens_.gameMenu->Draw();
  CurrentProfile().GetAchievements().DrawUnlockPopup();
  if (screens_.confirm->IsOpen()) {
    DrawDialogVeil();
    screens_.confirm->Draw();
  }
}

void Game::Cleanup() {
  currentBoard_ = nullptr;
  editor_.reset();
  editorPlayer_.reset();
  DiscardRun(Squad());
}

void Game::ReturnToMainMenu() {
  if (screens_.confirm->IsOpen()) screens_.confirm->Close();
  screens_.mainMenu->Enter(false);
  mode_ = kModeMainMenu;
}

// ---- Input: the open windows first, then the screen of the mode ----

void Game::OnPointerButton(int state, int button) {
  if (screens_.confirm->IsOpen()) return screens_.confirm->OnMouseButton(state, button);
  // The second half of the double click that opened a window is not the window's.
  if (screens_.optionsMenu->IsOpen()) {
    if (!screens_.optionsMenu->IsOpeningDoubleClick())
      screens_.optionsMenu->OnMouseButton(state, button);
    return;
  }
  if (screens_.gameMenu->IsOpen()) {
    if (!screens_.gameMenu->IsOpeningDoubleClick()) screens_.gameMenu->OnMouseButton(state, button);
    return;
  }
  switch (mode_) {
    case kModeCampaign:
      if (gameMap_) gameMap_->OnMouseClick(state, button);
      break;
    case kModeMainMenu:
      screens_.mainMenu->OnMouseButton(state, button);
      break;
    case kModeEditor:
      if (currentBoard_) currentBoard_->OnMouseButton(state, button);
      break;
    default:
      break;
  }
}

void Game::OnKey(int state, int key) {
  if (screens_.confirm->IsOpen()) return screens_.confirm->OnKey(state, key);
  if (screens_.optionsMenu->IsOpen()) return screens_.optionsMenu->OnKey(state, key);
  if (screens_.gameMenu->IsOpen()) return screens_.gameMenu->OnKey(state, key);
  if (mode_ == kModeMainMenu) {
    if (!screens_.mainMenu->OnMenuKey(state, key) && key == kEscapeKey && state == kPress)
      screens_.optionsMenu->Open();
    return;
  }
  if (mode_ != kModeEditor && mode_ != kModeCampaign) return;
  if (state == kPress && (key == kEscapeKey || key == kBackKey)) {
    // The window in front of the map answers Escape first; with none, the menu opens.
    if (mode_ == kModeCampaign && gameMap_ && gameMap_->TakeEscape()) return;
    OpenGameMenu();
  } else if (mode_ == kModeEditor) {
    if (currentBoard_) currentBoard_->OnKey(state, key);
  } else if (gameMap_) {
    gameMap_->OnKey(state, key);
  }
}

void Game::OnControllerButton(int state, int button) {
  if (screens_.confirm->IsOpen()) return screens_.confirm->OnGamepadButton(state, button);
  if (screens_.optionsMenu->IsOpen()) return screens_.optionsMenu->OnGamepadButton(state, button);
  if (screens_.gameMenu->IsOpen()) return screens_.gameMenu->OnGamepadButton(state, button);
  if (mode_ == kModeMainMenu) return screens_.mainMenu->OnGamepadButton(state, button);
  if (button == kStartButton && state == kPress) {
    OpenGameMenu();
  } else if (mode_ == kModeCampaign) {
    if (gameMap_) gameMap_->OnControllerButton(state, button);
  } else if (currentBoard_) {
    currentBoard_->OnGamepadButton(state, button);
  }
}

void Game::OnPointerMove(int x, int y) {
  if (screens_.confirm->IsOpen()) return screens_.confirm->OnMouseMove(x, y);
  if (IsGamepad()) return;
  // A window in front keeps the screen beneath from showing anything hovered.
  int px = x;
  int py = y;
  if (screens_.optionsMenu->IsOpen()) {
    screens_.optionsMenu->OnMouseMove(x, y);
    px = py = -1;
  } else if (screens_.gameMenu->IsOpen()) {
    screens_.gameMenu->OnMouseMove(x, y);
    px = py = -1;
  } else if (mode_ == kModeMainMenu) {
    screens_.mainMenu->OnMouseMove(x, y);
  }
  if (mode_ == kModeEditor && currentBoard_) currentBoard_->UpdateCursor(false);
  if (mode_ == kModeCampaign && gameMap_) gameMap_->OnMouseMove(px, py);
  CurrentProfile().GetAchievements().UpdatePopupHover(x, y);
}

// ---- Developer console ----

void Game::AddPower(int amount) {
  if (gameMap_) gameMap_->ChangePower(amount);
}

void Game::DeclareVictory() {
  if (gameMap_) {
    screens_.mainMenu->EnterGameOver(1, CurrentProfile().GetGameScore(),
                                     gameMap_->GetSquadPilots());
  }
  mode_ = kModeMainMenu;
}
