#pragma once
// An AppServices that records what the frame asks of the subsystems, and a game object that
// records what it receives, for driving CApp without the real subsystems.

#include <functional>
#include <string>
#include <vector>

#include "app/services.h"

struct RecordingGame : GameRoot {
  std::vector<std::string>* log = nullptr;
  std::function<void()> onInit;
  std::function<void()> onUpdate;
  bool quit = false;
  int updates = 0;
  Point lastPointer{0, 0};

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
  }
  void OnKey(int state, int key) override {
    Record("game.Key " + std::to_string(state) + " " + std::to_string(key));
  }
  void OnPointerMove(int x, int y) override { lastPointer = Point(x, y); }
  void OnControllerButton(int state, int button) override {
    Record("game.ControllerButton " + std::to_string(state) + " " + std::to_string(button));
  }
  bool IsQuitRequested() override { return quit; }
};

struct RecordingServices : AppServices {
  std::vector<std::string> calls;
  std::string scriptError;
  Point mouse{5, 6};
  bool thaiOk = true;
  ResourceLoadResult loadResult = ResourceLoadResult::Loaded;
  std::function<void(RecordingGame&)> setUpGame;
  RecordingGame* game = nullptr;

  void Record(const std::string& s) { calls.push_back(s); }
  bool Called(const std::string& s) const {
    for (const auto& c : calls)
      if (c == s) return true;
    return false;
  }

  bool InitThaiBreaker() override { return thaiOk; }
  std::string GetScriptError() override { return scriptError; }
  void ClearScriptError() override { scriptError.clear(); }
  float PrintStringWrapped(const std::string& text, int x, int y, int width, int font) override {
    Record("PrintStringWrapped " + text + " " + std::to_string(x) + " " + std::to_string(y) + " " +
           std::to_string(width) + " " + std::to_string(font));
    return static_cast<float>(y) + 37.6f;
  }
  void PrintStringCentered(const std::string& text, int x, int y, int font) override {
    Record("PrintStringCentered " + text + " " + std::to_string(x) + " " + std::to_string(y) + " " +
           std::to_string(font));
  }
  ResourceLoadResult LoadResources(CEvent&) override { return loadResult; }
  void ReloadData() override { Record("ReloadData"); }
  void GLDrawRect(int x, int y, int w, int h, float r, float g, float b, float a) override {
    char buf[128];
    snprintf(buf, sizeof(buf), "GLDrawRect %d %d %d %d %g %g %g %g", x, y, w, h, r, g, b, a);
    Record(buf);
  }
  Point MousePosition() override { return mouse; }
  GameRoot* CreateGame() override {
    game = new RecordingGame();
    game->log = &calls;
    if (setUpGame) setUpGame(*game);
    return game;
  }
  void FlushCurrentProfileSaves(int flag) override {
    Record("FlushCurrentProfileSaves " + std::to_string(flag));
  }
  void CallDrawCall() override { Record("drawCall"); }
  void ConsoleToggle() override { Record("ConsoleToggle"); }
  void ClearStyleCache() override { Record("ClearStyleCache"); }
  void ImGuiSetMouseWheel(float v) override {
    if (v != 0.0f) Record("ImGuiWheel " + std::to_string(static_cast<int>(v)));
  }
};
