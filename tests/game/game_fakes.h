/*
 * Lets a test drive the real Game and read from one log what it called, and in what order.
 * TestGame builds the recording windows, passes their ownership to Game and keeps plain pointers
 * to them; a new run gets a RecordingMap through NewGameMap. Tests steer the pieces through public
 * fields such as nextAction, takesKeys, result and saveable, then compare Calls().
 */
#pragma once
// The root object with recording windows and a recording campaign map (the current profile is
// the profile store's), for tests of its routing and its run saves. Every recording piece appends a
// line to Calls().

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "campaign/game_map.h"
#include "game/game.h"
#include "menus/game_menu.h"
#include "menus/main_menu.h"
#include "menus/options_menu.h"
#include "profiles/profile_store.h"
#include "script/lua_table.h"
#include "ui/choice_box.h"
#include "ui/confirm_box.h"

// One log for the whole process, shared by all files that include this header. Nothing here
// empties it, so a test that compares the full log has to clear it first through the returned
// reference.
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

inline void Record(const std::string& line) { Calls().push_back(line); }

inline std::string Two(int a, int b) { return std::to_string(a) + " " + std::to_string(b); }

// A window that opens when asked and records its input under its name; it takes every event
// while open.
template <typename Base>
class RecordingWindow : public Base {
 public:
  explicit RecordingWindow(std::string name) : name_(std::move(name)) {}
  void Open() override {
    Record(name_ + ".Open");
    // Calls FocusWindow directly, so whatever Base does on opening is left out.
    FocusWindow::Open();
  }
  bool OnMouseMove(int x, int y) override {
    // Moves are logged just while the window is open. The button, key, pad and touch handlers
    // below log even when closed, which shows that the event was offered, and then return false so
    // that it passes on.
    if (this->IsOpen()) Record(name_ + ".Move " + Two(x, y));
    return this->IsOpen();
  }
  bool OnMouseButton(int state, int button) override {
    Record(name_ + ".Button " + Two(state, button));
    return this->IsOpen();
  }
  bool OnKey(int state, int key) override {
    Record(name_ + ".Key " + Two(state, key));
    return this->IsOpen();
  }
  bool OnGamepadButton(int state, int button) override {
    Record(name_ + ".Pad " + Two(state, button));
    return this->IsOpen();
  }
  bool OnTouch(int kind, int x, int y) override {
    Record(name_ + ".Touch " + std::to_string(kind) + " " + Two(x, y));
    return this->IsOpen();
  }
  void Draw() override { Record(name_ + ".Draw"); }

 protected:
  std::string name_;
};

class RecordingOptions : public RecordingWindow<OptionsMenu> {
 public:
  RecordingOptions() : RecordingWindow("options") {}
};

class RecordingGameMenu : public RecordingWindow<GameMenu> {
 public:
  RecordingGameMenu() : RecordingWindow("gameMenu") {}
  // Set by a test to the action the menu should report; -1 when none is waiting. TakeAction hands
  // it out once and resets it.
  int nextAction = -1;
  // Opens without an "Open" line in the log, and the four flags are not recorded.
  void Show(bool editor, const std::array<bool, 4>&) override {
    Record(std::string("gameMenu.Show") + (editor ? " editor" : ""));
    FocusWindow::Open();
  }
  int TakeAction() override {
    int a = nextAction;
    nextAction = -1;
    return a;
  }
};

class RecordingConfirm : public RecordingWindow<ConfirmBox> {
 public:
  RecordingConfirm() : RecordingWindow("confirm") {}
};

// Unlike RecordingWindow, it takes mouse, pad and touch input whether open or not; keys are taken
// as takesKeys says.
class RecordingMainMenu : public MainMenu {
 public:
  int nextAction = -1;
  bool takesKeys = false;
  // Counted here, so updates add no lines to Calls().
  int updates = 0;
  void Update() override { ++updates; }
  void Draw() override { Record("menu.Draw"); }
  void Enter(bool) override {
    Record("menu.Enter");
    FocusWindow::Open();
  }
  int TakeAction() override {
    int a = nextAction;
    nextAction = -1;
    return a;
  }
  Squad GetChosenSquad() override { return Squad(); }
  void ShowMessage(const std::string& key, const std::string& detail) override {
    // An empty detail drops the separator too: key "K" with detail "D" logs "menu.ShowMessage K |
    // D", without it "menu.ShowMessage K".
    Record("menu.ShowMessage " + key + (detail.empty() ? "" : " | " + detail));
  }
  void EnterGameOver(RunEnd kind, int, const std::vector<std::shared_ptr<Pilot>>&) override {
    Record("menu.EnterGameOver " + std::to_string(RunEndNumber(kind)));
  }
  bool OnKey(int state, int key) override {
    Record("menu.Key " + Two(state, key));
    return takesKeys;
  }
  bool OnMouseMove(int x, int y) override {
    // A move with x at -1 is taken but leaves no line.
    if (x != -1) Record("menu.Move " + Two(x, y));
    return true;
  }
  bool OnMouseButton(int state, int button) override {
    Record("menu.Button " + Two(state, button));
    return true;
  }
  bool OnGamepadButton(int state, int button) override {
    Record("menu.Pad " + Two(state, button));
    return true;
  }
  bool OnTouch(int kind, int x, int y) override {
    Record("menu.Touch " + std::to_string(kind) + " " + Two(x, y));
    return true;
  }
};

// A campaign map whose run save names it: "GameData = {name = <name>}".
class RecordingMap : public GameMap {
 public:
  // Travels through the save: GetSaveText writes it and LoadSave reads it back, so a test can tell
  // which run was restored. It goes between Lua quotes unescaped, so it must hold no quote or
  // backslash.
  std::string name = "run";
  RunEnd result = RunEnd::kNone;
  bool saveable = false;
  std::string GetSaveText() override {
    Record("map.GetSaveText");
    return "GameData = {name = \"" + name + "\"}\n";
  }
  void LoadSave() override {
    // The save text must have been run before this. A block without a name shows up in the log as
    // "?".
    name = LuaTable::SaveBlock("GameData").GetString("name", "?");
    Record("map.LoadSave " + name);
  }
  bool IsSaveable() override { return saveable; }
  void ChangePower(int amount) override { Record("map.ChangePower " + std::to_string(amount)); }
  RunEnd CheckGameOver() override {
    // A result set by the test wins; kNone leaves the decision to the real map.
    return result != RunEnd::kNone ? result : GameMap::CheckGameOver();
  }
  bool OnMouseClick(int state, int button) override {
    Record("map.Button " + Two(state, button));
    return true;
  }
  bool OnMouseMove(int x, int y) override {
    Record("map.Move " + Two(x, y));
    return true;
  }
  // Escape and back go on to the map's own handling (what stands in front closes).
  bool OnKey(int state, int key) override {
    Record("map.Key " + Two(state, key));
    return key == 27 || key == 0x4000010e ? GameMap::OnKey(state, key) : true;
  }
  bool OnControllerButton(int state, int button) override {
    Record("map.Pad " + Two(state, button));
    return true;
  }
  bool OnTouch(int kind, int x, int y) override {
    Record("map.Touch " + std::to_string(kind) + " " + Two(x, y));
    return true;
  }
};

// The recording pieces, built before the root object that embeds them.
struct RecordingParts {
  // Not owned: the windows belong to the Screens that MakeScreens returns. Moving the unique_ptrs
  // does not move the objects, so the pointers stay good for as long as Game keeps them.
  RecordingMainMenu* menu = nullptr;
  RecordingOptions* options = nullptr;
  RecordingGameMenu* gameMenu = nullptr;
  RecordingConfirm* confirm = nullptr;
  ChoiceBox* choice = nullptr;

  Game::Screens MakeScreens() {
    Game::Screens s;
    s.mainMenu = std::make_unique<RecordingMainMenu>();
    menu = static_cast<RecordingMainMenu*>(s.mainMenu.get());
    s.optionsMenu = std::make_unique<RecordingOptions>();
    options = static_cast<RecordingOptions*>(s.optionsMenu.get());
    s.gameMenu = std::make_unique<RecordingGameMenu>();
    gameMenu = static_cast<RecordingGameMenu*>(s.gameMenu.get());
    s.confirm = std::make_unique<RecordingConfirm>();
    confirm = static_cast<RecordingConfirm*>(s.confirm.get());
    // A real ChoiceBox, so it adds nothing to the log.
    s.choice = std::make_unique<ChoiceBox>();
    choice = s.choice.get();
    return s;
  }
};

// The order of the bases matters. RecordingParts must be constructed before Game, because
// MakeScreens fills its pointers while Game's constructor arguments are evaluated; the other way
// round, their nullptr initialisers would run afterwards and wipe them.
class TestGame : public RecordingParts, public Game {
 public:
  TestGame() : Game(MakeScreens()) {}

  // The map of the run in progress, as the recording map it is.
  RecordingMap* Map() const { return static_cast<RecordingMap*>(GetGameMap()); }

 protected:
  // Makes the cast in Map() valid: maps created through here are RecordingMaps.
  std::unique_ptr<GameMap> NewGameMap() override { return std::make_unique<RecordingMap>(); }
};
