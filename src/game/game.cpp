#include "game/game.h"

#include <algorithm>
#include <utility>

#include "app/game_event_log.h"
#include "app/save_flush.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "battle_ui/tutorial_switches.h"
#include "board/board_space.h"
#include "campaign/campaign_commands.h"
#include "campaign/game_map.h"
#include "core/colors.h"
#include "devtools/board_editor.h"
#include "devtools/imgui_glue.h"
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

// ---- The screens at the bottom of the stack ----------------------------------------------------

// The title: the main menu, and a finished run behind its result. Escape that the menu leaves
// opens the options.
class Game::TitleScreen : public Screen {
 public:
  explicit TitleScreen(Game& game) : game_(game) {}
  void Update() override {
    Menu().Update();
    game_.ActOnMainMenu(Menu().TakeAction());
  }
  void Draw() override {
    if (Menu().IsShowingGameOver() && game_.gameMap_) game_.gameMap_->Draw();
    Menu().Draw();
  }
  // The title is the bottom screen: it takes every event, whatever the menu made of it.
  bool OnMouseButton(int state, int button) override {
    Menu().OnMouseButton(state, button);
    return true;
  }
  bool OnWheel(int steps) override {
    Menu().OnWheel(steps);
    return true;
  }
  bool OnKey(int state, int key) override {
    if (!Menu().OnKey(state, key) && key == kEscapeKey && state == kPress)
      game_.screens_.optionsMenu->Open();
    return true;
  }
  bool OnPointerMove(int x, int y) override {
    Menu().OnMouseMove(x, y);
    return true;
  }
  bool OnGamepadButton(int state, int button) override {
    Menu().OnGamepadButton(state, button);
    return true;
  }
  bool OnTouch(int kind, int x, int y) override {
    Menu().OnTouch(kind, x, y);
    return true;
  }

 private:
  MainMenu& Menu() const { return *game_.screens_.mainMenu; }
  Game& game_;
};

// The run's campaign map. Escape or back, that nothing on the map takes, and START open the
// in-game menu.
class Game::CampaignScreen : public Screen {
 public:
  explicit CampaignScreen(Game& game) : game_(game) {}
  void Update() override {
    if (GameMap* map = game_.gameMap_.get()) {
      SetTutorialsGridDown(map->IsGridDown());
      map->Update();
      if (map->TakeMenuRequest()) game_.screens_.gameMenu->Show(false, map->GetIslandsSecured());
    }
    game_.RunSaveTriggers();
  }
  void Draw() override {
    if (game_.gameMap_) game_.gameMap_->Draw();
  }
  bool OnMouseButton(int state, int button) override {
    if (game_.gameMap_) game_.gameMap_->OnMouseClick(state, button);
    return true;
  }
  bool OnWheel(int steps) override {
    if (game_.gameMap_) game_.gameMap_->OnWheel(steps);
    return true;
  }
  bool OnKey(int state, int key) override {
    GameMap* map = game_.gameMap_.get();
    if (map && map->OnKey(state, key)) return true;
    if (state == kPress && (key == kEscapeKey || key == kBackKey)) game_.OpenGameMenu();
    return true;
  }
  bool OnPointerMove(int x, int y) override {
    if (game_.gameMap_) game_.gameMap_->OnMouseMove(x, y);
    return true;
  }
  bool OnGamepadButton(int state, int button) override {
    if (button == kStartButton && state == kPress)
      game_.OpenGameMenu();
    else if (game_.gameMap_)
      game_.gameMap_->OnControllerButton(state, button);
    return true;
  }
  bool OnTouch(int kind, int x, int y) override {
    if (game_.gameMap_) game_.gameMap_->OnTouch(kind, x, y);
    return true;
  }

 private:
  Game& game_;
};

// The map editor, or its test play. An editor text box that has the keyboard takes every key;
// else Escape or back, and START, open the in-game menu.
class Game::EditorScreen : public Screen {
 public:
  explicit EditorScreen(Game& game) : game_(game) {}
  // The editor stands in place of the screen it was opened over: that one neither updates nor
  // draws under it.
  bool HoldsBelow() const override { return true; }
  bool Hides(const Screen&) const override { return true; }
  void Update() override {
    SetTutorialsSuppressed(true);
    if (BoardManager* board = game_.currentBoard_) {
      board->Update();
      if (board->WantsToSwitch()) game_.ToggleEditorTestPlay();
    }
    SetTutorialsSuppressed(false);
  }
  void Draw() override {
    if (game_.gameMap_) game_.gameMap_->DrawBackground();
    if (game_.currentBoard_) game_.currentBoard_->DrawBoard();
  }
  bool OnMouseButton(int state, int button) override {
    if (game_.currentBoard_) game_.currentBoard_->OnMouseButton(state, button);
    return true;
  }
  bool OnWheel(int steps) override {
    if (game_.currentBoard_) game_.currentBoard_->OnWheel(steps);
    return true;
  }
  bool OnKey(int state, int key) override {
    if (ImGuiGlue_WantsTextInput()) return true;
    if (state == kPress && (key == kEscapeKey || key == kBackKey))
      game_.OpenGameMenu();
    else if (game_.currentBoard_)
      game_.currentBoard_->OnKey(state, key);
    return true;
  }
  bool OnPointerMove(int, int) override {
    if (game_.currentBoard_) game_.currentBoard_->UpdateCursor(false);
    return true;
  }
  bool OnGamepadButton(int state, int button) override {
    if (button == kStartButton && state == kPress)
      game_.OpenGameMenu();
    else if (game_.currentBoard_)
      game_.currentBoard_->OnGamepadButton(state, button);
    return true;
  }

 private:
  Game& game_;
};

// ---- The root's windows -----------------------------------------------------------------------

// The choice and confirm dialogs, over a black veil.
class Game::DialogScreen : public WindowScreen {
 public:
  explicit DialogScreen(FocusWindow& window) : WindowScreen(window, false) {}
  void Draw() override {
    DrawDialogVeil();
    window_.Draw();
  }
};

// The in-game menu pauses the screen under it.
class Game::GameMenuScreen : public WindowScreen {
 public:
  using WindowScreen::WindowScreen;
  bool HoldsBelow() const override { return true; }
};

// The options, opened from the in-game menu, are drawn in its place.
class Game::OptionsScreen : public WindowScreen {
 public:
  OptionsScreen(FocusWindow& window, const Game& game) : WindowScreen(window), game_(game) {}
  bool Hides(const Screen& below) const override { return &below == game_.gameMenuScreen_.get(); }

 private:
  const Game& game_;
};

// The popup of an achievement just unlocked: over the menus, under the confirm dialog. It
// follows the pointer and takes none of it.
class Game::PopupScreen : public Screen {
 public:
  explicit PopupScreen(Game& game) : game_(game) {}
  void Draw() override { game_.CurrentProfile().GetAchievements().DrawUnlockPopup(); }
  bool OnPointerMove(int x, int y) override {
    game_.CurrentProfile().GetAchievements().UpdatePopupHover(x, y);
    return false;
  }

 private:
  Game& game_;
};

// ---- The root --------------------------------------------------------------------------------

Game::Game(Screens screens)
    : screens_(std::move(screens)),
      titleScreen_(std::make_unique<TitleScreen>(*this)),
      campaignScreen_(std::make_unique<CampaignScreen>(*this)),
      editorScreen_(std::make_unique<EditorScreen>(*this)),
      choiceScreen_(std::make_unique<DialogScreen>(*screens_.choice)),
      gameMenuScreen_(std::make_unique<GameMenuScreen>(*screens_.gameMenu)),
      optionsScreen_(std::make_unique<OptionsScreen>(*screens_.optionsMenu, *this)),
      popupScreen_(std::make_unique<PopupScreen>(*this)),
      confirmScreen_(std::make_unique<DialogScreen>(*screens_.confirm)),
      rootWindows_{choiceScreen_.get(), gameMenuScreen_.get(), optionsScreen_.get(),
                   popupScreen_.get(), confirmScreen_.get()} {
  gCurrentGame = this;
  EnterScreen(*titleScreen_);
}

Screen& Game::ModeScreen() const {
  const std::vector<Screen*>& screens = stack_.GetScreens();
  for (auto it = screens.rbegin(); it != screens.rend(); ++it)
    if (std::find(rootWindows_.begin(), rootWindows_.end(), *it) == rootWindows_.end()) return **it;
  return *titleScreen_;
}

GameMode Game::GetMode() const {
  const Screen& screen = ModeScreen();
  if (&screen == editorScreen_.get()) return GameMode::kEditor;
  if (&screen == campaignScreen_.get()) return GameMode::kCampaign;
  return GameMode::kMainMenu;
}

void Game::EnterScreen(Screen& screen) {
  stack_.Clear();
  PushScreen(screen);
}

void Game::EnterCampaign() { EnterScreen(*campaignScreen_); }

void Game::PushScreen(Screen& screen) {
  stack_.Push(screen);
  // The root's windows stand over every screen, each while it is open.
  for (Screen* window : rootWindows_) stack_.Push(*window);
}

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
  // The settings could not be written: progress is kept, the settings are not.
  if (TakeSettingsWriteRefusal()) confirm.ShowMessage("Warning_FileWriteIssue");
  if (GameEventLog::IsEvent(GameEvent::ScriptsReloaded) && gameMap_) gameMap_->LoadScriptState();

  // The in-game menu holds the screen under it.
  stack_.Update();
  ProcessMenuActions();
}

void Game::ActOnMainMenu(int action) {
  switch (action) {
    case MainMenu::kContinue:
      if (!LoadSave("saveData.lua"))
        screens_.mainMenu->ShowMessage("Warning_SaveFileCorrupted", loadRefusal_);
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
  if (GetMode() == GameMode::kCampaign && gameMap_) {
    const RunEnd result = gameMap_->CheckGameOver();
    if (result != RunEnd::kNone) {
      DeleteSave();
      Profile& profile = CurrentProfile();
      screens_.mainMenu->EnterGameOver(result, profile.GetGameScore(), gameMap_->GetSquadPilots());
      EnterScreen(*titleScreen_);
      profile.RecordGameEnd(gameMap_->CountIslandsSecured(), result == RunEnd::kWon);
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
      EnterScreen(*titleScreen_);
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
  if (gameMap_ && gameMap_->CheckGameOver() != RunEnd::kNone) return;
  if (gameMap_ && gameMap_->IsFinalMissionOver()) return;
  screens_.gameMenu->Show(GetMode() == GameMode::kEditor,
                          gameMap_ ? gameMap_->GetIslandsSecured() : std::array<bool, 4>{});
}

bool Game::IsEditorTestPlayCurrent() const {
  return editorPlayer_ && currentBoard_ == editorPlayer_.get();
}

void Game::ToggleMapEditor() {
  if (GetMode() == GameMode::kEditor) {
    // Back to the screen it was opened over.
    stack_.Pop(*editorScreen_);
    return;
  }
  PushScreen(*editorScreen_);
  // The run under the editor stands still: its map, island, squad and mission take no console
  // commands until their own updates run again, after the editor is left.
  if (gameMap_) {
    gameMap_->ReleaseConsoleCommands();
    if (gameMap_->missionPlayer != nullptr) ReleaseMissionConsole(*gameMap_->missionPlayer);
  }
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
  if (GetMode() != GameMode::kEditor || !editor_ || !editorPlayer_) return;
  if (IsEditorTestPlayCurrent()) {
    currentBoard_ = editor_.get();
  } else {
    currentBoard_ = editorPlayer_.get();
    editorPlayer_->SetDisplayMode(editor_->IsAutomatedMode());
  }
  currentBoard_->Start();
}

void Game::Draw() { stack_.Draw(); }

void Game::Cleanup() {
  currentBoard_ = nullptr;
  editor_.reset();
  editorPlayer_.reset();
  DiscardRun(Squad());
}

void Game::ReturnToMainMenu() {
  if (screens_.confirm->IsOpen()) screens_.confirm->Close();
  screens_.mainMenu->Enter(false);
  EnterScreen(*titleScreen_);
}

// ---- Input: the stack, top first ----

void Game::OnPointerButton(int state, int button) { stack_.MouseButton(state, button); }

void Game::OnWheel(int steps) { stack_.Wheel(steps); }

void Game::OnKey(int state, int key) { stack_.Key(state, key); }

void Game::OnControllerButton(int state, int button) { stack_.GamepadButton(state, button); }

void Game::OnTouch(int kind, int x, int y) { stack_.Touch(kind, x, y); }

void Game::OnPointerMove(int x, int y) {
  // In gamepad mode only the confirm dialog follows the pointer.
  if (IsGamepad()) {
    if (stack_.Front() == confirmScreen_.get()) confirmScreen_->OnPointerMove(x, y);
    return;
  }
  // A window in front keeps the screens beneath from showing anything hovered.
  stack_.PointerMove(x, y);
}

// ---- Developer console ----

void Game::AddPower(int amount) {
  if (gameMap_) gameMap_->ChangePower(amount);
}

void Game::DeclareVictory() {
  if (gameMap_) {
    screens_.mainMenu->EnterGameOver(RunEnd::kWon, CurrentProfile().GetGameScore(),
                                     gameMap_->GetSquadPilots());
  }
  EnterScreen(*titleScreen_);
}
