#pragma once
// The root game object: created by the frame on its first update, it owns every screen (the
// main menu, the campaign map of the run in progress, the map editor, the options and in-game
// menus and the root's two dialogs), offers each input event to the one in front, turns the
// menus' choices into run changes and keeps the run saves (game_saves.cpp).
//
// The screens stand on one stack (ui/screen_stack.h): at the bottom the title, the campaign or
// the map editor (pushed over the screen it was opened from, popped when left), above them the
// choice dialog, the in-game menu, the options, the achievements' popup and the confirm dialog,
// each window standing there while it is open. Every event goes to the top screen first and
// down only while none took it; the stack updates and draws them, back to front. It starts at
// the title.

#include <array>
#include <memory>
#include <string>

#include "app/services.h"
#include "ui/screen_stack.h"
#include "units/pawn_factory.h"

class BoardEditor;
class BoardManager;
class BoardPlayer;
class ChoiceBox;
class ConfirmBox;
class ConsoleCommands;
class GameMap;
class GameMenu;
class MainMenu;
class OptionsMenu;
class Profile;

// What Game::GetMode answers: the screen at the bottom of the stack.
enum class GameMode { kEditor, kCampaign, kMainMenu };

class Game : public GameRoot {
 public:
  // The windows the root object embeds; tests hand in recording ones.
  struct Screens {
    // Destroyed from the last to the first.
    std::unique_ptr<MainMenu> mainMenu;
    std::unique_ptr<ChoiceBox> choice;
    std::unique_ptr<ConfirmBox> confirm;
    std::unique_ptr<GameMenu> gameMenu;
    std::unique_ptr<OptionsMenu> optionsMenu;
  };

  Game();
  explicit Game(Screens screens);
  ~Game() override;
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The game the frame created, for the console commands; null before and after.
  static Game* Current();

  void Init() override;
  void Update() override;
  void Draw() override;
  void Cleanup() override;
  void OnPointerButton(int state, int button) override;
  void OnWheel(int steps) override;
  void OnKey(int state, int key) override;
  void OnPointerMove(int x, int y) override;
  void OnControllerButton(int state, int button) override;
  // A touch: kind 1 down, 2 up, at (x, y) in UI pixels.
  void OnTouch(int kind, int x, int y);
  // Closes the confirm dialog and enters the main menu (the system user changed).
  void ReturnToMainMenu() override;
  // True once the game asked the program to end; the frame then exits.
  bool IsQuitRequested() override { return quitRequested_; }

  // Opens the in-game menu unless the run is over.
  void OpenGameMenu();
  // The end of a run, then the in-game menu's action; once per frame.
  void ProcessMenuActions();
  void ToggleMapEditor();
  void ToggleEditorTestPlay();

  // ---- The run saves ----
  // Writes the run as `name` in the profile folder; nothing outside the campaign or after the
  // run was won or lost.
  void Save(const std::string& name);
  // Builds a campaign map from the file and puts it in place of the current one; on failure the
  // current run stays. For "saveData.lua" the fallbacks are the copy of the last loaded run
  // (".old"), the backup and the undo save. A file that does not run, or whose tables the run
  // cannot hold (a damaged save), is passed over for the next.
  bool LoadSave(const std::string& name);
  // Why the last LoadSave refused the first file it could not take, as the log's line gives it
  // (Lua's message for a file that does not run, the damage for a save the run cannot hold);
  // empty when nothing was refused.
  const std::string& GetLoadRefusal() const { return loadRefusal_; }
  void DeleteSave();
  // Renames `from` over `to` when `from` exists.
  void RotateUndoSaves(const std::string& from, const std::string& to);
  void StartNewGame(const Squad& squad);
  // Frees the campaign map and every unit not in the squad.
  void DiscardRun(const Squad& keep);

  // ---- Developer console ----
  void AddPower(int amount);
  // Ends the run as won, without deleting its save or recording it.
  void DeclareVictory();

  // The screen in front, below the root's windows.
  GameMode GetMode() const;
  const ScreenStack& GetScreenStack() const { return stack_; }
  MainMenu& GetMainMenu() { return *screens_.mainMenu; }
  const MainMenu& GetMainMenu() const { return *screens_.mainMenu; }
  OptionsMenu& GetOptionsMenu() { return *screens_.optionsMenu; }
  GameMenu& GetGameMenu() { return *screens_.gameMenu; }
  GameMap* GetGameMap() const { return gameMap_.get(); }
  // The run that what happens now belongs to: the one a load is reading, else the live one.
  GameMap* GetRunMap() const { return readingMap_ != nullptr ? readingMap_ : gameMap_.get(); }
  BoardManager* GetCurrentBoardManager() const { return currentBoard_; }
  bool IsEditorTestPlayCurrent() const;

 protected:
  // A new, empty campaign map; tests give recording ones.
  virtual std::unique_ptr<GameMap> NewGameMap();
  // The current profile (the store's default profile while none is current).
  Profile& CurrentProfile();
  // Where the run saves live, ending in "/".
  std::string ProfileFolder();

 private:
  void ActOnMainMenu(int action);
  void RunSaveTriggers();
  // The run file at `path`, run in the save sandbox, handed over as plain data and read into a
  // new campaign map (`loaded`). False, with nothing of it left behind, when the file does not
  // run or is damaged.
  bool RunRunSave(const std::string& path, std::unique_ptr<GameMap>& loaded);
  // Hands the scripts the live run's campaign map and board again (a failed read set its own).
  void RelinkLiveRun();
  // Removes the ".old" copy once the fresh "saveData.lua" is on the disk.
  void DropOldCopyOnceSaved();

  class TitleScreen;
  class CampaignScreen;
  class EditorScreen;
  class DialogScreen;
  class GameMenuScreen;
  class OptionsScreen;
  class PopupScreen;
  // The screen below the root's windows.
  Screen& ModeScreen() const;
  // Puts `screen` in place of every screen below the root's windows.
  void EnterScreen(Screen& screen);
  // Pushes `screen` over the screen in front, below the root's windows.
  void PushScreen(Screen& screen);
  // The run's campaign map in place of every screen below the root's windows.
  void EnterCampaign();

  std::unique_ptr<GameMap> gameMap_;
  // The map a run load is reading, until the load is accepted or refused.
  GameMap* readingMap_ = nullptr;
  BoardManager* currentBoard_ = nullptr;
  std::unique_ptr<BoardEditor> editor_;
  std::unique_ptr<BoardPlayer> editorPlayer_;
  Screens screens_;
  std::unique_ptr<TitleScreen> titleScreen_;
  std::unique_ptr<CampaignScreen> campaignScreen_;
  std::unique_ptr<EditorScreen> editorScreen_;
  std::unique_ptr<DialogScreen> choiceScreen_;
  std::unique_ptr<GameMenuScreen> gameMenuScreen_;
  std::unique_ptr<OptionsScreen> optionsScreen_;
  std::unique_ptr<PopupScreen> popupScreen_;
  std::unique_ptr<DialogScreen> confirmScreen_;
  // The root's windows, bottom first: each stands over every screen while it is open, and the
  // stack routes its input, updates it and draws it. A new root window is registered here.
  const std::array<Screen*, 5> rootWindows_;
  // Bottom first: the title or the campaign, the map editor over it while open, then the
  // root's windows.
  ScreenStack stack_;
  bool quitRequested_ = false;
  bool unsaveableLastFrame_ = true;
  // After a load: the file it came from, kept under this name until a fresh "saveData.lua" is on
  // the disk; empty when there is none.
  std::string oldCopy_;
  std::string loadRefusal_;
};

// The root object's console commands: "save", "undolast", "undoturn", "loadfonts", "mapedit"
// (while the setting "debug" is 1), "power" and "victory".
void RegisterGameCommands(ConsoleCommands& commands);
