#pragma once
// What the application frame asks of the layers above it.
//
// The frame (start-up, the frame loop, input dispatch and shutdown) sits at the bottom of the
// dependency order, yet it drives every subsystem. It asks them for a few coarse things only:
// the ordered start-up steps, one update and one render per frame, the sinks for the input the
// game does not see first, and the shutdown. The executable builds these from the real
// subsystems (src/main); tests give recording fakes. Every default does nothing and returns
// the neutral value.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/point.h"

class CApp;

// The root game object as the frame drives it. The game subsystem's `Game` implements it.
class GameRoot {
 public:
  virtual ~GameRoot() = default;
  virtual void Init() {}
  virtual void Update() {}   // per-frame update
  virtual void Draw() {}     // draws the current screen
  virtual void Cleanup() {}  // clean-up before deletion
  // Mouse buttons 1 left, 2 middle, 3 right, 4 and 5 the side buttons.
  virtual void OnPointerButton(int /*state*/, int /*button*/) {}
  // One step of the wheel: 1 up (away from the user), -1 down.
  virtual void OnWheel(int /*steps*/) {}
  virtual void OnKey(int /*state*/, int /*key*/) {}
  virtual void OnPointerMove(int /*x*/, int /*y*/) {}  // UI units; (-1, -1) in gamepad mode
  virtual void OnControllerButton(int /*state*/, int /*button*/) {}
  virtual void ReturnToMainMenu() {}
  virtual bool IsQuitRequested() { return false; }
};

// One step of the start-up. The frame prints the log line (when there is one), then runs the
// step; a step that returns an exit status ends the start-up with it.
struct StartupStep {
  std::string name;
  std::string logLine;
  std::function<std::optional<int>(CApp&)> run;
};

// What one drawn frame shows, as the frame knows it.
struct FrameView {
  GameRoot* game = nullptr;         // null before the first update
  bool throughFrameBuffer = false;  // the scaled path: draw off screen, then stretch
  bool reloading = false;           // images and texts are rebuilt in this frame
  std::string scriptError;          // shown instead of the game when set
};

// The drawing of the frame; the drawing layer implements it.
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  // Once the GL context is current: the texture target, the display settings, the shaders and
  // the blend state, and with frame buffers the default one. False when the shaders failed.
  virtual bool Start(unsigned /*textureTarget*/, float /*paperWhite*/, bool /*frameBuffers*/) {
    return true;
  }
  // The off-screen target of the scaled path follows the render size.
  virtual void ResizeFrameBuffer(Point /*size*/) {}
  virtual void Render(const FrameView& /*view*/) {}
  // Before the GL context goes: the off-screen target and the shader programs.
  virtual void Release() {}
};

// Input that the frame hands on besides the game: the widget toolkit (text fields, pointer,
// gamepad) and the developer tools (console, ImGui).
class InputSinks {
 public:
  virtual ~InputSinks() = default;
  // Before the frame's events are read: the pointer's frame starts, the wheel is still.
  virtual void BeginFrame() {}
  // A key before the frame sees it; true when a text field took it.
  virtual bool TakeKey(int /*key*/, bool /*down*/) { return false; }
  // A key after the frame saw it (the scancode).
  virtual void AfterKey(int /*scancode*/, bool /*down*/) {}
  // A key press the console takes (the back-quote opens and closes it; an open console takes
  // every key), or a release while it is open.
  virtual bool ConsoleTakesKey(int /*key*/, bool /*down*/) { return false; }
  virtual void Text(const std::string& /*text*/) {}
  virtual bool IsTyping() { return false; }  // a text field has the focus
  virtual void Wheel(float /*amount*/) {}    // 1 up, -1 down
  virtual void PointerMoved(Point /*p*/) {}  // UI units
  // A mouse button (1 left, 2 middle, 3 right) went down (state 1) or up (2); clicks is 2 or
  // more for the second press of a double click.
  virtual void PointerButton(int /*state*/, int /*button*/, int /*clicks*/) {}
  virtual Point PointerPosition() { return Point(0, 0); }
  // Gamepad: the left stick, the button that the cursor mode turned a stick push into (-1 for
  // none), the state a trigger's value gives (1 pressed, 2 released, 3 unchanged), the d-pad
  // button as a direction button (-1 when it is none), a button's state, and whether a
  // controller is connected.
  virtual void GamepadStick(int /*x*/, int /*y*/) {}
  virtual int TakeGamepadPress() { return -1; }
  virtual int TriggerState(int /*button*/, int /*value*/) { return 3; }
  virtual int DpadToDirection(int /*button*/) { return -1; }
  virtual void GamepadButton(int /*state*/, int /*button*/) {}
  virtual void ControllerPresent(bool /*present*/) {}
};

class AppServices {
 public:
  virtual ~AppServices() = default;

  // A command-line argument; false when no layer knows it.
  virtual bool TakeArgument(const std::string& /*arg*/) { return false; }
  // The start-up in order, the frame's own window and GL set-up among the steps.
  virtual std::vector<StartupStep> StartupSteps() { return {}; }
  virtual GameRoot* CreateGame() { return new GameRoot(); }

  // Per frame: after the events (a new developer-tools frame), the update of everything but the
  // game (before the game-event log moves on; `reloading` when images and texts are rebuilt),
  // and the drawing.
  virtual void BeginFrame() {}
  virtual void Update(bool /*reloading*/) {}
  virtual FrameRenderer& Renderer() { return renderer_; }
  virtual InputSinks& Input() { return input_; }
  // After each frame has been swapped to the window.
  virtual void FrameShown(GameRoot* /*game*/) {}

  // The script error that suspends the game, and its dismissal by a key release.
  virtual std::string ScriptError() { return {}; }
  virtual void DismissScriptError() {}
  // The layout scripts again after a resize; false when no scripts are loaded.
  virtual bool ReloadLayout() { return false; }
  // The large-font switch changed the styles.
  virtual void StylesChanged() {}
  virtual void SetMute(bool /*muted*/) {}
  // The current profile's saves (on quitting, flag 1; before a user change, 0), and the new
  // user's settings taking effect.
  virtual void SaveProgress(int /*flag*/) {}
  virtual void UserChanged() {}

  // Shutdown: before the GL context goes, and at the very end.
  virtual void ReleaseGraphics() {}
  virtual void Shutdown() {}

 private:
  FrameRenderer renderer_;
  InputSinks input_;
};
