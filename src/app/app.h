#pragma once
// CApp: the one application object. It owns the window, the GL context, the open game
// controller and the root game object, runs the start-up steps that the services list, and runs
// the frame loop: event pump, update, drawing, frame cap and the per-frame save flush.

#include <SDL2/SDL.h>

#include <optional>
#include <set>

#include "app/event.h"
#include "app/languages.h"
#include "app/services.h"
#include "core/point.h"

class ConsoleCommands;

class CApp : public CEvent {
 public:
  explicit CApp(AppServices& services);
  ~CApp() override = default;

  // Start-up steps, frame loop and shutdown; the result is the exit status.
  int OnExecute();
  // The frame's own start-up step: SDL, the window, the GL context and the drawing layer.
  bool OnInit();
  // Joysticks, game controllers and rumble, started once the title has been drawn.
  void StartGameControllers();
  void OnCleanup();

  // One pass of the frame loop: events, update, drawing, cap, save flush.
  void RunFrame();
  void OnLoop();
  void OnRender();

  void SetFrameLimitFromDisplay();
  // The frame cap for a display refresh rate (0 or less: the rate is unknown).
  static int FrameLimitForRefreshRate(int hz);

  // Window and display.
  bool CreateWindow();
  void KeepWindowOnScreen();
  // Whether a window at (px, py) lies off the display with these bounds.
  static bool IsOutsideDisplay(int px, int py, const SDL_Rect& bounds);
  // The smallest window the game is laid out for.
  static constexpr int kSmallestWidth = 1024;
  static constexpr int kSmallestHeight = 720;
  // Whether the window's rectangle lies wholly on the display's.
  static bool LiesOnDisplay(const SDL_Rect& window, const SDL_Rect& bounds);
  // A window of that size made to fit the display (never below the smallest window) and
  // centred on it.
  static SDL_Rect PlaceOnDisplay(Point size, const SDL_Rect& bounds);
  // The display that holds the point (the first one when none does).
  static int DisplayAt(int x, int y);
  // The display's bounds less its task bars; false when SDL knows no such display.
  static bool UsableDisplayBounds(int display, SDL_Rect& bounds);
  void UpdateRenderSize();
  // Lays the game out again when the window's real size differs from the one it is laid out
  // for, whatever changed it: asks the display server for the size.
  void FollowRealWindowSize();
  // Per frame: the same for the size the display server told in its configure events since the
  // last frame, without asking it (a window whose server tells none is asked every frame).
  void FollowConfiguredWindowSize();
  void UpdateFrameBuffer();
  void ApplyStretchSetting();
  Point ToGamePosition(int x, int y) const;
  bool SwitchToGamepad();

  // Event handlers.
  void OnKeyDown(int key) override;
  void OnKeyUp(int key) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseWheel(int direction) override;
  void OnControllerDevice(int deviceIndex) override;
  void OnMouseButton(int state, int button) override;
  void OnControllerAxis(int controller, int axis, int value) override;
  void OnControllerButton(int controller, int button, int type) override;
  void OnExit() override;
  void OnQuit() override;
  void OnWindowResize(int width, int height) override;
  void OnWindowMoved() override;
  void OnMaximize() override;
  void OnRestore() override;
  void OnUserChanged(const std::string& subfolder) override;
  void OnWindowSystemEvent(const SDL_Event& event) override;

  bool IsRunning() const { return running; }
  GameRoot* GetGame() const { return game; }
  int GetFrameLimit() const { return frameLimit; }
  // Whether the frame last asked for its buffer swaps to wait for the display (vsync).
  bool AsksForVsync() const { return vsyncOn; }
  SDL_Window* GetWindow() const { return window; }
  // When the window opened (GetTimeMs); 0 before.
  double WindowOpenedAt() const { return windowOpenedAt; }
  bool RendersThroughFrameBuffer() const { return renderThroughFbo; }

  // The frame's console commands (settings, window size, language, user, mutation list).
  void RegisterCommands(ConsoleCommands& commands);

 private:
  void HandleWindowModeRequests();
  void ReloadForNewSize();
  bool ScriptErrorPending();
  // Mute and full screen are the frame's own hotkeys: a key or a mouse button bound to them
  // acts here, and the game still sees it.
  void FrameHotkeys(HotkeyInput input);

  AppServices& services;

  bool running = true;
  SDL_Window* window = nullptr;
  SDL_GLContext glContext = nullptr;
  SDL_GameController* gameController = nullptr;
  bool gameCreated = false;
  GameRoot* game = nullptr;
  Point windowedPos{-1, -1};
  Point windowedSize{0, 0};
  bool vsyncOn = true;
  int frameLimit = 60;
  bool fboSupported = false;
  bool renderThroughFbo = false;
  double windowOpenedAt = 0.0;
  // The display's usable bounds that CreateWindow asked for, until the KeepWindowOnScreen of the
  // start-up takes them: nothing changes between the two.
  struct UsableBounds {
    int display = 0;
    SDL_Rect bounds{0, 0, 0, 0};
  };
  std::optional<UsableBounds> usableAtOpening;
  // Whether the window's size is followed from the display server's configure events, and the
  // size they told since the last frame.
  bool followsConfigures = false;
  std::optional<Point> configuredSize;
  // The keys pressed while the script-error screen showed: the screen took their presses, so
  // their releases are its own too (the first one closes it) and never reach the game.
  std::set<int> errorScreenKeys;
  // The keys the developer console took when pressed: their releases are the console's even
  // when the press closed it (the back-quote), so they neither close the error screen nor reach
  // the game.
  std::set<int> consoleKeys;
};

// Prints and clears SDL's pending error text.
void PrintSDLError();
