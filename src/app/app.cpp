#include "app/app.h"

#include <GL/glew.h>

#include <cstdio>
#include <ctime>

#include "app/file_helper.h"
#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/save_cache.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/random.h"

namespace {

void Log(const char* line) {
  printf("%s\n", line);
  fflush(stdout);
}

}  // namespace

CApp::CApp(AppServices& s) : CEvent(&s), services(s) {}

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
  if (!OnInit()) return -1;

  fflush(stdout);
  services.OverlayInit();

  Log("Initializing Lua Environment");
  Log("Flushed stdout before initializing");
  if (!services.InitScripts()) printf("Lua Initialized\n");

  Log("Setting language");
  ApplyLanguage();

  Log("Initializing resource control");
  services.ResourceInit();

  Log("Preparing resource loader");
  services.ResourceSetUseFrameBuffer(renderThroughFbo);
  services.ResourceSetWindow(window);

  Log("Rendering loading bar frame");
  services.RenderLoadingScreen(0.0f, 1.0f);

  Log("Initializing texts");
  services.InitLanguageTexts();

  Log("Starting audio library...");
  services.InitSound();

  services.LoadStyleScript();
  services.ConsoleInit();

  Log("Retrieving resources...");
  ResourceLoadResult loaded = services.LoadResources(*this);
  if (loaded != ResourceLoadResult::Loaded) {
    Log("Resource Loading Failure (or voluntary quit)!");
    // A quit during loading has asked for its settings save: start that flush so that main's
    // wait drains it before the process ends.
    UpdateSaveFlush();
    // A missing or damaged archive is a failure, not a normal end.
    return loaded == ResourceLoadResult::Quit ? 0 : 2;
  }

  services.LoadAllProfiles();
  services.OverlayStoreStatsAndAchievements();

  printf("Mouse initialization...\n");
  services.LoadTooltipFile();

  printf("Loading map data...\n");
  services.LoadMapData();

  printf("Initializing ImGui...\n");
  services.ImGuiInit();

  SetSetting("music_version", 0);
  Log("Running Game!");

  while (running) RunFrame();

  OnCleanup();
  services.ReleaseSound();
  services.ConsoleShutdown();
  services.OverlayShutdown();
  return 0;
}

bool CApp::OnInit() {
  Log("Initializing Thai line breaker...");
  if (!services.InitThaiBreaker()) {
    Log("Error initializing Thai line breaker");
    return false;
  }

  SeedRandom(static_cast<int>(time(nullptr)));

  Log("Initializing SDL...");
  if (SDL_Init(SDL_INIT_EVERYTHING) < 0) {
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

  SDL_GL_SetSwapInterval(IsFrameLimitOn() ? 1 : 0);
  vsyncOn = IsFrameLimitOn();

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
  services.GLSetTextureTarget(target);

  const GLubyte* version = glGetString(GL_VERSION);
  printf("Opengl version = %s\n", version ? reinterpret_cast<const char*>(version) : "");
  fflush(stdout);

  services.GLApplyDisplaySettings(static_cast<float>(GetSetting("paper_white", 500)) / 1000.0f);

  if (!services.GLInit()) {
    Log("Error loading shaders");
    return false;
  }

  glDisable(GL_DITHER);
  glDepthFunc(GL_LEQUAL);
  services.GLEnableAlphaBlend();

  if (fboSupported) {
    services.GLQueryDefaultFrameBuffer();
    UpdateFrameBuffer();
  }

  renderThroughFbo = IsStretched() && fboSupported;

  if (GetSetting("fullscreen", 0) == 1)
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  else
    KeepWindowOnScreen();

  SetFrameLimitFromDisplay();
  return true;
}

void CApp::OnCleanup() {
  if (game) {
    game->Cleanup();
    delete game;
    game = nullptr;
  }
  services.FreeImages();
  services.FreeAllFonts();
  services.ImGuiShutdown();
  if (frameBuffer) {
    services.GLDeleteFrameBuffer(frameBuffer);
    frameBuffer = nullptr;
  }
  services.GLDeleteShaderPrograms();
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  if (glContext) SDL_GL_DeleteContext(glContext);
  glContext = nullptr;
  SDL_VideoQuit();
  SDL_Quit();
  services.FreeThaiBreaker();
}

bool CApp::ScriptErrorPending() { return !services.GetScriptError().empty(); }

void CApp::RunFrame() {
  services.ImGuiSetMouseWheel(0.0f);
  services.MouseBeginFrame();

  SDL_Event event;
  while (SDL_PollEvent(&event)) OnEvent(&event);

  double t0 = GetTimeMs();
  services.ImGuiNewFrame();

  if (!ScriptErrorPending()) {
    OnLoop();
    if (game && game->IsQuitRequested()) OnExit();
  }

  if (running) OnRender();

  if (IsFrameLimitOn()) {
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
    game = services.CreateGame();
    gameCreated = true;
    game->Init();
  }

  FrameTimer::Update();

  services.UpdateBarBlink();
  services.UpdateStoreScroll();

  HandleWindowModeRequests();

  AnswerConsoleCommands();

  ApplyStretchSetting();
  services.ConsoleRunCommand();

  if (GameEventLog::IsEvent(0) || GameEventLog::IsEvent(10)) services.ReloadData();

  services.MouseUpdateHoverTime();
  GameEventLog::EndFrame();
  services.UpdateSound();

  game->Update();

  Point p = services.MousePosition();
  if (IsGamepad()) {
    if (gameController) {
      services.GamepadUpdateStick(
          SDL_GameControllerGetAxis(gameController, SDL_CONTROLLER_AXIS_LEFTX),
          SDL_GameControllerGetAxis(gameController, SDL_CONTROLLER_AXIS_LEFTY));
    }
    int pressed = services.GamepadTakeLastPressed();
    if (pressed != -1) OnControllerButton(0, pressed, SDL_CONTROLLERBUTTONDOWN);
    p = Point(-1, -1);
  }

  services.OverlayProcessData();
  game->OnPointerMove(p.x, p.y);
}

void CApp::OnRender() {
  if (IsFrameLimitOn() != vsyncOn) {
    vsyncOn = IsFrameLimitOn();
    SDL_GL_SetSwapInterval(vsyncOn ? 1 : 0);
  }

  services.GLBeginFrame();

  int rw = GetRenderWidth(), rh = GetRenderHeight();
  if (renderThroughFbo)
    services.GLBindFrameBuffer(frameBuffer);
  else if (GetSetting("fbo_support", 0) == 1)
    services.GLBindFrameBuffer(nullptr);

  services.GLSetViewport(0, 0, rw, rh);
  services.GLSetOrtho(0.0f, static_cast<float>(rw), static_cast<float>(rh), 0.0f, -50.0f, 50.0f);
  services.GLClearColorAndStencil();
  services.GLLoadIdentity();
  float s = GetUIScale();
  services.GLScale(s, s, 1.0f);
  services.GLResetClipRect(0, 0, rw, rh, false);

  std::string error = services.GetScriptError();
  if (error.empty()) {
    if (game) game->Draw();
    services.CallDrawCall();
  } else {
    DrawScriptErrorScreen(error, rw, rh);
  }

  // Images and texts are rebuilt in this frame: show black rather than half-built screens.
  if (GameEventLog::IsEvent(0) || GameEventLog::IsEvent(10))
    services.GLDrawRect(0, 0, rw, rh, 0.0f, 0.0f, 0.0f, 1.0f);

  services.GLResetClipRect(0, 0, 0, 0, false);

  services.ImGuiRender();
  services.MouseDraw();

  if (renderThroughFbo) {
    services.GLBindFrameBuffer(nullptr);
    services.GLSetViewport(0, 0, GetWindowWidth(), GetWindowHeight());
    services.GLClearColor();
    services.GLDisableBlend();
    services.GLLoadIdentity();
    // Whole multiples of 1280 x 720 scale sharply, anything else smoothly.
    bool smooth = WindowSizeX() % 1280 > 1 || WindowSizeY() % 720 > 1;
    services.GLDrawFrameBuffer(frameBuffer, smooth, rw, rh);
    services.GLEnableAlphaBlend();
  }

  services.ConsoleDraw();
  services.GLUnbindShaderProgram();
  if (window) SDL_GL_SwapWindow(window);
}

void CApp::DrawScriptErrorScreen(const std::string& error, int width, int height) {
  float end = services.PrintStringWrapped(error, width / 2 - 200, height / 2 - 10, 400, 12);
  services.PrintStringCentered(
      "Press Any Key to attempt to continue. If this error persists, restart the game (your "
      "progress should be saved)",
      width / 2, static_cast<int>(end) + 50, 12);
}

// ---- Input -------------------------------------------------------------------------------

void CApp::OnKeyDown(int key) {
  if (key == 0) return;

  if (key == SDLK_F8) {
    int v = GetSetting("large_font", 0) != 1 ? 1 : 0;
    SetSetting("large_font", v);
    SetSetting("large_font_handheld", v);
    SetSetting("large_font_tv", v);
    services.ClearStyleCache();
  } else if (key == SDLK_BACKQUOTE) {
    services.ConsoleToggle();
    return;
  }

  if (services.IsConsoleOpen()) {
    services.ConsoleKey(key);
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

  if (ScriptErrorPending() || !game) return;

  if (key == SDLK_KP_ENTER) key = SDLK_RETURN;

  // Mute and full screen are answered here; the game still sees the key.
  if (IsHotkey(0, key) && !services.IsAnyTextFieldActive()) {
    SetSetting("mute", GetSetting("mute", 0) == 0 ? 1 : 0);
    services.SetMute(GetSetting("mute", 0) == 1);
    SaveSettings();
  }
  // Only the setting flips: the window is not switched here.
  if (IsHotkey(22, key)) SetSetting("fullscreen", GetSetting("fullscreen", 0) == 0 ? 1 : 0);

  game->OnKey(1, key);
}

void CApp::OnKeyUp(int key) {
  if (key == 0 || services.IsConsoleOpen()) return;
  // Any key release answers the script-error screen.
  if (ScriptErrorPending()) services.ClearScriptError();
  if (!ScriptErrorPending() && game) game->OnKey(2, key);
}

void CApp::OnMouseMove(int x, int y) {
  if (ScriptErrorPending() || !game) return;
  Point p = ToGamePosition(x, y);
  services.MouseSetPosition(p.x, p.y);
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
  if (ScriptErrorPending() || !game) return;
  switch (button) {
    case 2:
      game->OnKey(state, 0x7FFFFFFC);
      break;
    case 4:
      game->OnKey(state, 0x7FFFFFFD);
      break;
    case 5:
      game->OnKey(state, 0x7FFFFFFE);
      break;
    default:
      game->OnPointerButton(state, button);
      break;
  }
}

void CApp::OnMouseWheel(int direction) {
  if (!game) return;
  game->OnPointerButton(direction + 1, 2);
  services.ImGuiSetMouseWheel(direction == 0 ? 1.0f : -1.0f);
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
  int r = services.GamepadTriggerToButton(button, value);
  if (r != 3) game->OnControllerButton(r, button);
}

void CApp::OnControllerButton(int controller, int button, int type) {
  if (!game) return;
  int direction = services.DpadToDirection(button);
  if (direction != -1) OnControllerButton(controller, direction, type);
  int state = 2;
  if (type == SDL_CONTROLLERBUTTONDOWN) {
    state = 1;
    if (!SwitchToGamepad()) return;
  }
  game->OnControllerButton(state, button);
  services.GamepadSetButtonState(state, button);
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
  services.GamepadSetControllerPresent(gameController != nullptr);
  if (!gameController) SetMouseMode();
}

void CApp::OnExit() { OnQuit(); }

void CApp::OnQuit() {
  SaveSettings();
  running = false;
  services.FlushCurrentProfileSaves(1);
}

void CApp::OnUserChanged(const std::string& subfolder) {
  if (game) game->ReturnToMainMenu();
  WaitForSaveFlush();
  services.FlushCurrentProfileSaves(0);
  UpdateSaveFlush();
  WaitForSaveFlush();
  SetUserSubfolder(subfolder);
  LoadSettings();
  ApplyLanguage();
  services.ApplySoundSettings();
  if (!HasSetting("large_font")) SetSetting("large_font", 0);
  SetSetting("fbo_support", fboSupported ? 1 : 0);
  services.LoadAllProfiles();
}
