#pragma once
// AppServices that record what the frame asks of the layers above, and a game object that
// records what it receives, for driving CApp without the real subsystems.

#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/services.h"

struct CallLog {
  std::vector<std::string> calls;
  void Record(const std::string& s) { calls.push_back(s); }
  bool Called(const std::string& s) const {
    for (const auto& c : calls)
      if (c == s) return true;
    return false;
  }
};

struct RecordingGame : GameRoot {
  std::vector<std::string>* log = nullptr;
  std::function<void()> onInit;
  std::function<void()> onUpdate;
  bool quit = false;
  int updates = 0;
  Point lastPointer{0, 0};
  Point pointerAtButton{-9, -9};  // the hover the last pointer button was judged by

  void Record(const std::string& s) {
    if (log) log->push_back(s);
  }
  void Init() override {
    Record("game.Init");
    if (onInit) onInit();
  }
  void Update() override {
    ++updates;
    Record("game.Update");
    if (onUpdate) onUpdate();
  }
  void Draw() override { Record("game.Draw"); }
  void OnPointerButton(int state, int button) override {
    Record("game.PointerButton " + std::to_string(state) + " " + std::to_string(button));
    pointerAtButton = lastPointer;
  }
  void OnWheel(int steps) override { Record("game.Wheel " + std::to_string(steps)); }
  void OnKey(int state, int key) override {
    Record("game.Key " + std::to_string(state) + " " + std::to_string(key));
  }
  void OnPointerMove(int x, int y) override { lastPointer = Point(x, y); }
  void OnControllerButton(int state, int button) override {
    Record("game.ControllerButton " + std::to_string(state) + " " + std::to_string(button));
  }
  bool IsQuitRequested() override { return quit; }
};

// Draws the game's screen as the real renderer does, and records what the frame showed.
struct RecordingRenderer : FrameRenderer {
  explicit RecordingRenderer(CallLog& l) : log(l) {}
  CallLog& log;
  bool shadersLoad = true;

  bool Start(unsigned, float, bool) override { return shadersLoad; }
  void Render(const FrameView& view) override {
    if (!view.scriptError.empty())
      log.Record("Render error " + view.scriptError);
    else if (view.game)
      view.game->Draw();
    if (view.reloading) log.Record("Render black");
  }
};

struct RecordingInput : InputSinks {
  explicit RecordingInput(CallLog& l) : log(l) {}
  CallLog& log;
  Point mouse{5, 6};
  bool typing = false;

  bool consoleOpen = false;

  // As the game's console: back-quote opens or closes it, and while it is open it takes every
  // key, press and release.
  bool ConsoleTakesKey(int key, bool down) override {
    if (!down) return consoleOpen;
    if (key == SDLK_BACKQUOTE) {
      consoleOpen = !consoleOpen;
      log.Record("ConsoleToggle");
      return true;
    }
    return consoleOpen;
  }
  void Wheel(float v) override { log.Record("ImGuiWheel " + std::to_string(static_cast<int>(v))); }
  void PointerMoved(Point p) override { mouse = p; }
  Point PointerPosition() override { return mouse; }
  bool IsTyping() override { return typing; }
};

struct RecordingServices : AppServices, CallLog {
  std::string scriptError;
  std::function<void(RecordingGame&)> setUpGame;
  RecordingGame* game = nullptr;
  RecordingRenderer renderer{*this};
  RecordingInput input{*this};
  // The frame's own window and GL start; tests add their steps around it.
  std::vector<StartupStep> steps = {{"window", "", [](CApp& app) -> std::optional<int> {
                                       if (app.OnInit()) return std::nullopt;
                                       return -1;
                                     }}};

  std::vector<StartupStep> StartupSteps() override { return steps; }
  GameRoot* CreateGame() override {
    game = new RecordingGame();
    game->log = &calls;
    if (setUpGame) setUpGame(*game);
    return game;
  }
  void Update(bool reloading) override {
    if (reloading) Record("ReloadData");
  }
  FrameRenderer& Renderer() override { return renderer; }
  InputSinks& Input() override { return input; }
  std::string ScriptError() override { return scriptError; }
  void DismissScriptError() override { scriptError.clear(); }
  void StylesChanged() override { Record("ClearStyleCache"); }
  void SaveProgress(int flag) override {
    Record("FlushCurrentProfileSaves " + std::to_string(flag));
  }
};
