#pragma once
// The real subsystems as the application frame asks for them: the start-up step list (the
// whole start-up order, top to bottom, in game_services.cpp), the per-frame update, the frame's
// drawing, the input sinks and the shutdown.

#include "app/services.h"
#include "main/title_signal.h"
#include "render/frame_render.h"

class ConsoleCommands;

// Each subsystem adds its own console commands; the console start-up step fills the program's
// registry with them.
void RegisterConsoleCommands(ConsoleCommands& commands, CApp& app);

// The widget toolkit and the developer tools as the frame's input sinks.
class GameInput : public InputSinks {
 public:
  void BeginFrame() override;
  bool TakeKey(int key, bool down) override;
  void AfterKey(int scancode, bool down) override;
  bool ConsoleTakesKey(int key, bool down) override;
  void Text(const std::string& text) override;
  bool IsTyping() override;
  void Wheel(float amount) override;
  void PointerMoved(Point p) override;
  void PointerButton(int state, int button, int clicks) override;
  Point PointerPosition() override;
  void GamepadStick(int x, int y) override;
  int TakeGamepadPress() override;
  int TriggerState(int button, int value) override;
  int DpadToDirection(int button) override;
  void GamepadButton(int state, int button) override;
  void ControllerPresent(bool present) override;
};

// The game's screen, the text of the script-error screen, the overlays and the console.
class GameFrameContent : public FrameContent {
 public:
  void DrawScreen(GameRoot* game) override;
  float PrintWrapped(const std::string& text, int x, int y, int width, int font) override;
  void PrintCentered(const std::string& text, int x, int y, int font) override;
  void DrawOverlays() override;
  void DrawConsole() override;
};

class KorvaneServices : public AppServices {
 public:
  bool TakeArgument(const std::string& arg) override;
  std::vector<StartupStep> StartupSteps() override;
  GameRoot* CreateGame() override;

  void BeginFrame() override;
  void Update(bool reloading) override;
  FrameRenderer& Renderer() override { return renderer_; }
  InputSinks& Input() override { return input_; }
  // Proves the programs loaded from their files by the frame just shown; tells the program
  // that started the game when the title is first on screen.
  void FrameShown(GameRoot* game) override;

  std::string ScriptError() override;
  void DismissScriptError() override;
  bool ReloadLayout() override;
  void StylesChanged() override;
  void SetMute(bool muted) override;
  void SaveProgress(int flag) override;
  void UserChanged() override;

  void ReleaseGraphics() override;
  void Shutdown() override;

  // Whether the pictures left for later are stored on a thread of their own from the title's
  // second frame on (else each at its first use).
  bool storeRestOnThread = true;

 private:
  int framesUpdated_ = 0;
  TitleSignal titleSignal_;
  GameInput input_;
  GameFrameContent content_;
  GLFrameRenderer renderer_{content_};
};
