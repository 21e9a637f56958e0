#include "app/app.h"

#include <GL/glew.h>

#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

#include "app/file_helper.h"
#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/real_window_size.h"
#include "app/save_flush.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/random.h"

namespace {

void Log(const char* line) {
  printf("%s\n", line);
  fflush(stdout);
}

// Whether a frame waits for its time, on the frame cap and on vsync. Not while every frame counts
// a fixed step: the game then moves the same whatever the clock says, and waiting only costs
// wall time.
bool FramesWait() { return IsFrameLimitOn() && !FrameTimer::HasFixedStep(); }

}  // namespace

CApp::CApp(AppServices& s) : CEvent(&s.Input()), services(s) {}

int CApp::FrameLimitForRefreshRate(int hz) {
  if (hz <= 0) return 60;
  if (hz <= 30) return 30;
  if (hz < 120) return hz;
  if (hz < 288) return hz / 2;
  return 144;
}

void CApp::SetFrameLimitFromDisplay() {
  SDL_DisplayMode mode;
  int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) {
    frameLimit = 60;
    return;
  }
  frameLimit = FrameLimitForRefreshRate(mode.refresh_rate);
}

int CApp::OnExecute() {
  // Each step's time, logged together once the start-up is through.
  std::string times;
  const double start = GetTimeMs();
  for (const StartupStep& step : services.StartupSteps()) {
    if (!step.logLine.empty()) Log(step.logLine.c_str());
    const double stepStart = GetTimeMs();
    if (std::optional<int> status = step.run(*this)) return *status;
    char line[128];
    snprintf(line, sizeof line, "  %-20s %8.1f ms\n", step.name.c_str(), GetTimeMs() - stepStart);
    times += line;
  }
  printf("Start-up steps:\n%s  %-20s %8.1f ms\n", times.c_str(), "total", GetTimeMs() - start);
  Log("Running Game!");

  // The first frame creates the game and draws its first screen: the last part of the start-up.
  const double loopStart = GetTimeMs();
  bool firstFrame = true;
  while (running) {
    RunFrame();
    if (!firstFrame) continue;
    firstFrame = false;
    StartGameControllers();
    const double now = GetTimeMs();
    printf("Start-up: first frame %.1f ms, %.1f ms in all\n", now - loopStart, now - start);
    fflush(stdout);
  }

  OnCleanup();
  services.Shutdown();
  return 0;
}

bool CApp::OnInit() {
  SeedRandom(static_cast<int>(time(nullptr)));

  Log("Initializing SDL...");
  // What the title needs first. Sound starts its own audio subsystem when it opens; game
  // controllers come after the title's first frame (StartGameControllers).
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) < 0) {
    printf("SDL Error: %s\n", SDL_GetError());
    fflush(stdout);
    return false;
  }

  printf("Compiled SDL version %d.%d.%d ...\n", SDL_MAJOR_VERSION, SDL_MINOR_VERSION,
         SDL_PATCHLEVEL);
  SDL_version linked;
  SDL_GetVersion(&linked);
  printf("Linked SDL version %d.%d.%d.\n", linked.major, linked.minor, linked.patch);

  SDL_StartTextInput();
  StoreWindowSize(Point(1280, 720));
  StoreRenderSize(Point(1280, 720));

  printf("Korvane: %s\n", GetVersionString());

  Log("Initializing Video");
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_BUFFER_SIZE, 32);
  SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, 1);
  // The drawing layer uses the fixed-function pipeline as well as shaders.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);

  if (!CreateWindow()) return false;

  vsyncOn = FramesWait();
  SDL_GL_SetSwapInterval(vsyncOn ? 1 : 0);

  Log("Video Initialized");

  GLenum glewResult = glewInit();
  // Without an X display (SDL's offscreen driver) GLEW reports a missing GLX display although
  // the context works.
  if (glewResult != GLEW_OK && glewResult != GLEW_ERROR_NO_GLX_DISPLAY) {
    printf("Error: %s\n", reinterpret_cast<const char*>(glewGetErrorString(glewResult)));
    fflush(stdout);
  }

  fboSupported = glewIsSupported("GL_ARB_framebuffer_object");
  if (!fboSupported) {
    SetSetting("stretched", 0);
    Log("Framebuffers not supported.");
  }

  if (!HasSetting("large_font")) SetSetting("large_font", 0);
  SetSetting("fbo_support", fboSupported ? 1 : 0);

  unsigned target = GL_TEXTURE_2D;
  if (glewIsSupported("GL_ARB_texture_non_power_of_two")) {
    target = GL_TEXTURE_2D;
  } else if (glewIsSupported("GL_ARB_texture_rectangle")) {
    target = GL_TEXTURE_RECTANGLE_ARB;
    Log("GL_ARB_texture_non_power_of_two not supported, using GL_ARB_texture_rectangle");
  } else {
    Log("GL_ARB_texture_rectangle and GL_ARB_texture_non_power_of_two not supported. Computer "
        "under minimum specs.");
  }
  if (IsTextureTypeFlipped()) {
    if (target == GL_TEXTURE_2D) {
      target = GL_TEXTURE_RECTANGLE_ARB;
      Log("Forcing GL_TEXTURE_RECTANGLE_ARB");
    } else {
      target = GL_TEXTURE_2D;
      Log("Forcing GL_TEXTURE_2D");
    }
  }

  const GLubyte* version = glGetString(GL_VERSION);
  printf("Opengl version = %s\n", version ? reinterpret_cast<const char*>(version) : "");
  fflush(stdout);

  const float paperWhite = static_cast<float>(GetSetting("paper_white", 500)) / 1000.0f;
  if (!services.Renderer().Start(target, paperWhite, fboSupported)) {
    Log("Error loading shaders");
    return false;
  }
  // The off-screen target is made only for the scaled path, once, at the render size the
  // window's size gives; the stretch setting turned on later makes it then.
  renderThroughFbo = IsStretched() && fboSupported;
  // A window opened at another size than 1280 x 720 (remembered, or made to fit the display).
  if (GetWindowWidth() != 1280 || GetWindowHeight() != 720)
    UpdateRenderSize();
  else if (renderThroughFbo)
    UpdateFrameBuffer();

  if (GetSetting("fullscreen", 0) == 1)
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  else
    KeepWindowOnScreen();
  // Later calls ask the display again.
  usableAtOpening.reset();

  SetFrameLimitFromDisplay();
  return true;
}

void CApp::StartGameControllers() {
  // A controller already plugged in is announced by a device event, as one plugged in later.
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) < 0) {
    printf("Game controllers not available (%s)\n", SDL_GetError());
    fflush(stdout);
  }
}

void CApp::OnCleanup() {
  if (game) {
    game->Cleanup();
    delete game;
    game = nullptr;
  }
  services.ReleaseGraphics();
  StopInputExtensionEvents(window);
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  if (glContext) SDL_GL_DeleteContext(glContext);
  glContext = nullptr;
  SDL_VideoQuit();
  SDL_Quit();
}

bool CApp::ScriptErrorPending() { return !services.ScriptError().empty(); }

namespace {

bool ImagesAndTextsReload() {
  return GameEventLog::IsEvent(GameEvent::ScriptsReloaded) ||
         GameEventLog::IsEvent(GameEvent::LayoutReloaded);
}

}  // namespace

void CApp::RunFrame() {
  services.Input().BeginFrame();

  SDL_Event event;
  while (SDL_PollEvent(&event)) OnEvent(&event);

  double t0 = GetTimeMs();
  services.BeginFrame();

  if (!ScriptErrorPending()) {
    OnLoop();
    if (game && game->IsQuitRequested()) OnExit();
  }

  if (running) OnRender();

  if (FramesWait()) {
    float target = (1.0f / static_cast<float>(frameLimit)) * 1000.0f;
    float wait = static_cast<float>(target - (GetTimeMs() - t0)) - 1.0f;
    if (wait > 0) SDL_Delay(static_cast<Uint32>(wait));
    // The last millisecond is spent spinning: a sleep cannot end that precisely.
    while (target > GetTimeMs() - t0) {
    }
  }

  UpdateSaveFlush();
}

void CApp::OnLoop() {
  PrintSDLError();

  if (!gameCreated) {
    printf("Generating world...\n");
    const double start = GetTimeMs();
    game = services.CreateGame();
    gameCreated = true;
    game->Init();
    printf("World generated in %.1f ms\n", GetTimeMs() - start);
  }

  FrameTimer::Update();

  HandleWindowModeRequests();
  FollowConfiguredWindowSize();
  ApplyStretchSetting();

  services.Update(ImagesAndTextsReload());
  GameEventLog::EndFrame();

  game->Update();

  InputSinks& input = services.Input();
  Point p = input.PointerPosition();
  if (IsGamepad()) {
    if (gameController) {
      input.GamepadStick(SDL_GameControllerGetAxis(gameController, SDL_CONTROLLER_AXIS_LEFTX),
                         SDL_GameControllerGetAxis(gameController, SDL_CONTROLLER_AXIS_LEFTY));
    }
    int pressed = input.TakeGamepadPress();
    if (pressed != -1) OnControllerButton(0, pressed, SDL_CONTROLLERBUTTONDOWN);
    p = Point(-1, -1);
  }

  game->OnPointerMove(p.x, p.y);
}

void CApp::OnRender() {
  if (FramesWait() != vsyncOn) {
    vsyncOn = FramesWait();
    SDL_GL_SetSwapInterval(vsyncOn ? 1 : 0);
  }

  FrameView view;
  view.game = game;
  view.throughFrameBuffer = renderThroughFbo;
  view.reloading = ImagesAndTextsReload();
  view.scriptError = services.ScriptError();
  services.Renderer().Render(view);
  if (window) SDL_GL_SwapWindow(window);
  services.FrameShown(game);
}

// ---- Input -------------------------------------------------------------------------------

void CApp::OnKeyDown(int key) {
  if (key == 0) return;

  if (key == SDLK_F8) {
    int v = GetSetting("large_font", 0) != 1 ? 1 : 0;
    SetSetting("large_font", v);
    SetSetting("large_font_handheld", v);
    SetSetting("large_font_tv", v);
    services.StylesChanged();
  }
  if (services.Input().ConsoleTakesKey(key, true)) {
    consoleKeys.insert(key);
    return;
  }
  if (ScriptErrorPending()) {
    // The script-error screen takes the key: its release closes the screen.
    errorScreenKeys.insert(key);
    return;
  }

  // Single-character keys pass only when they are printable or editing keys, unless Ctrl is
  // held; named keys always pass.
  const char* name = SDL_GetKeyName(key);
  if (name && name[0] != '\0' && name[1] == '\0' && !(SDL_GetModState() & KMOD_CTRL)) {
    bool passes = (key >= 0x20 && key <= 0x7A) || key == SDLK_TAB || key == SDLK_ESCAPE ||
                  key == SDLK_DELETE || key == SDLK_CAPSLOCK || key == SDLK_HOME ||
                  key == SDLK_PAGEUP || key == SDLK_END || key == SDLK_PAGEDOWN || key == SDLK_UP ||
                  key == SDLK_DOWN || key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_LCTRL ||
                  key == SDLK_LSHIFT || key == SDLK_RSHIFT;
    if (!passes) return;
  }

  if (!game) return;

  if (key == SDLK_KP_ENTER) key = SDLK_RETURN;

  FrameHotkeys(HotkeyInput::Key(key));
  game->OnKey(1, key);
}

void CApp::FrameHotkeys(HotkeyInput input) {
  if (IsHotkey(HotkeyIndex::Mute, input) && !services.Input().IsTyping()) {
    SetSetting("mute", GetSetting("mute", 0) == 0 ? 1 : 0);
    services.SetMute(GetSetting("mute", 0) == 1);
    SaveSettings();
  }
  // Only the setting flips: the window is not switched here.
  if (IsHotkey(HotkeyIndex::Fullscreen, input))
    SetSetting("fullscreen", GetSetting("fullscreen", 0) == 0 ? 1 : 0);
}

void CApp::OnKeyUp(int key) {
  if (key == 0) return;
  const bool consoleKey = consoleKeys.erase(key) > 0;
  if (services.Input().ConsoleTakesKey(key, false) || consoleKey) return;
  // A key pressed while the script-error screen showed is the screen's: its release closes it
  // and goes no further, so the key that closed the screen never acts on what lies under it.
  if (errorScreenKeys.erase(key) > 0) {
    if (ScriptErrorPending()) services.DismissScriptError();
    return;
  }
  // A key the game saw pressed before the error is let go: that release closes the screen too,
  // and the game gets it, so that nothing stays held.
  if (ScriptErrorPending()) services.DismissScriptError();
  if (!ScriptErrorPending() && game) game->OnKey(2, key);
}

void CApp::OnMouseMove(int x, int y) {
  if (ScriptErrorPending() || !game) return;
  Point p = ToGamePosition(x, y);
  services.Input().PointerMoved(p);
}

Point CApp::ToGamePosition(int x, int y) const {
  float fx = static_cast<float>(x), fy = static_cast<float>(y);
  if (renderThroughFbo) {
    fx *= static_cast<float>(ScreenSizeX()) / static_cast<float>(WindowSizeX());
    fy *= static_cast<float>(ScreenSizeY()) / static_cast<float>(WindowSizeY());
  }
  float s = GetUIScale();
  return Point(static_cast<int>(fx / s), static_cast<int>(fy / s));
}

void CApp::OnMouseButton(int state, int button) {
  services.Input().PointerButton(state, button, mouseClicks_);
  if (ScriptErrorPending() || !game) return;
  // The screens judge a click by what is hovered. Hover is otherwise worked out once a frame,
  // after the update, so a press that follows a move in the same frame, or a change of screen,
  // would act on where the pointer was before: the hover is brought to the press first.
  if ((button == 1 || button == 3) && !IsGamepad()) {
    const Point p = services.Input().PointerPosition();
    game->OnPointerMove(p.x, p.y);
  }
  if (state == 1) FrameHotkeys(HotkeyInput::MouseButton(button));
  game->OnPointerButton(state, button);
}

void CApp::OnMouseWheel(int direction) {
  if (!game) return;
  game->OnWheel(direction == 0 ? 1 : -1);
  services.Input().Wheel(direction == 0 ? 1.0f : -1.0f);
}

bool CApp::SwitchToGamepad() {
  bool was = IsGamepad();
  if (!was && game) game->OnPointerMove(-1, -1);
  SetGamepadMode();
  return was;
}

void CApp::OnControllerAxis(int /*controller*/, int axis, int value) {
  if (value >= 10001 || value <= -10001) {
    if (!SwitchToGamepad()) return;
  }
  if (!game) return;
  int button = axis == 4 ? 23 : axis == 5 ? 22 : -1;
  int r = services.Input().TriggerState(button, value);
  if (r != 3) game->OnControllerButton(r, button);
}

void CApp::OnControllerButton(int controller, int button, int type) {
  if (!game) return;
  int direction = services.Input().DpadToDirection(button);
  if (direction != -1) OnControllerButton(controller, direction, type);
  int state = 2;
  if (type == SDL_CONTROLLERBUTTONDOWN) {
    state = 1;
    if (!SwitchToGamepad()) return;
  }
  game->OnControllerButton(state, button);
  services.Input().GamepadButton(state, button);
}

void CApp::OnControllerDevice(int /*deviceIndex*/) {
  gameController = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    gameController = SDL_GameControllerOpen(i);
    if (gameController) {
      printf("Found a valid controller, named: %s\n", SDL_GameControllerName(gameController));
      break;
    }
    printf("Could not open game controller %i: %s\n", i, SDL_GetError());
  }
  SetActiveController(gameController);
  services.Input().ControllerPresent(gameController != nullptr);
  if (!gameController) SetMouseMode();
}

void CApp::OnExit() { OnQuit(); }

void CApp::OnQuit() {
  SaveSettings();
  running = false;
  services.SaveProgress(1);
}

void CApp::OnUserChanged(const std::string& subfolder) {
  if (game) game->ReturnToMainMenu();
  WaitForSaveFlush();
  services.SaveProgress(0);
  UpdateSaveFlush();
  WaitForSaveFlush();
  SetUserSubfolder(subfolder);
  LoadSettings();
  ApplyLanguage();
  if (!HasSetting("large_font")) SetSetting("large_font", 0);
  SetSetting("fbo_support", fboSupported ? 1 : 0);
  services.UserChanged();
}
