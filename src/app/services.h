#pragma once
// What the application frame asks of the subsystems above it.
//
// The frame (start-up, the frame loop, input dispatch and shutdown) sits at the bottom of the
// dependency order, yet it drives every subsystem. It reaches them only through this table,
// which the executable fills with the real subsystems; tests fill it with recording fakes.
// Every default does nothing and returns the neutral value.

#include <string>
#include <vector>

#include "core/point.h"

struct SDL_Window;
class CEvent;
struct FrameBuffer;  // render target of the scaled path, owned by the drawing layer
struct SettingsFileContent;

// The root game object as the frame drives it. The game subsystem's `Game` implements it.
class GameRoot {
 public:
  virtual ~GameRoot() = default;
  virtual void Init() {}
  virtual void Update() {}   // per-frame update
  virtual void Draw() {}     // draws the current screen
  virtual void Cleanup() {}  // clean-up before deletion
  virtual void OnPointerButton(int /*state*/, int /*button*/) {}
  virtual void OnKey(int /*state*/, int /*key*/) {}
  virtual void OnPointerMove(int /*x*/, int /*y*/) {}  // UI units; (-1, -1) in gamepad mode
  virtual void OnControllerButton(int /*state*/, int /*button*/) {}
  virtual void ReturnToMainMenu() {}
  virtual bool IsQuitRequested() { return false; }
};

// How the archive load ended. A user quit is not a failure.
enum class ResourceLoadResult { Loaded, Quit, Failed };

class AppServices {
 public:
  virtual ~AppServices() = default;

  // Text: the Thai word breaker, language tables, fonts and the error-screen printing.
  virtual bool InitThaiBreaker() { return true; }
  virtual void FreeThaiBreaker() {}
  virtual void InitLanguageTexts() {}
  virtual void LoadStyleScript() {}
  virtual void FreeAllFonts() {}
  virtual void ClearStyleCache() {}
  // Prints white text wrapped to `width`; returns the vertical position where it ended.
  virtual float PrintStringWrapped(const std::string& /*text*/, int /*x*/, int y, int /*width*/,
                                   int /*font*/) {
    return static_cast<float>(y);
  }
  virtual void PrintStringCentered(const std::string& /*text*/, int /*x*/, int /*y*/,
                                   int /*font*/) {}

  // Scripts: the global Lua environment.
  virtual bool InitScripts() { return false; }  // true when a script failed to load
  virtual std::string GetScriptError() { return {}; }
  virtual void ClearScriptError() {}
  virtual bool ScriptsLoaded() { return false; }
  virtual void RunScriptFile(const std::string& /*path*/) {}
  virtual void CallDrawCall() {}

  // Resources and the loading screen.
  virtual void ResourceInit() {}
  virtual void ResourceSetUseFrameBuffer(bool) {}
  virtual void ResourceSetWindow(SDL_Window*) {}
  virtual void ResourceSetLoadingFrameBuffer(FrameBuffer*) {}
  // One loading frame whose fill is from + (to - from) x the share of entries loaded.
  virtual void RenderLoadingScreen(float /*from*/, float /*to*/) {}
  virtual ResourceLoadResult LoadResources(CEvent& /*pump*/) { return ResourceLoadResult::Loaded; }
  virtual void ReloadData() {}
  virtual void FreeImages() {}

  // The drawing layer.
  virtual bool GLInit() { return true; }
  virtual void GLSetTextureTarget(unsigned /*target*/) {}
  virtual void GLApplyDisplaySettings(float /*paperWhite*/) {}
  virtual void GLEnableAlphaBlend() {}
  virtual void GLDisableBlend() {}
  virtual void GLQueryDefaultFrameBuffer() {}
  virtual void GLBeginFrame() {}
  virtual void GLBindFrameBuffer(FrameBuffer*) {}
  virtual void GLSetViewport(int /*x*/, int /*y*/, int /*w*/, int /*h*/) {}
  virtual void GLSetOrtho(float /*left*/, float /*right*/, float /*bottom*/, float /*top*/,
                          float /*zNear*/, float /*zFar*/) {}
  virtual void GLClearColorAndStencil() {}
  virtual void GLClearColor() {}
  virtual void GLLoadIdentity() {}
  virtual void GLScale(float, float, float) {}
  virtual void GLResetClipRect(int /*x*/, int /*y*/, int /*w*/, int /*h*/, bool /*scaleWindow*/) {}
  // Filled rectangle; colour components r, g, b on the 0-255 scale, alpha 0-1.
  virtual void GLDrawRect(int /*x*/, int /*y*/, int /*w*/, int /*h*/, float /*r*/, float /*g*/,
                          float /*b*/, float /*a*/) {}
  // A frame buffer of the current render size, left bound.
  virtual FrameBuffer* GLCreateFrameBuffer() { return nullptr; }
  virtual void GLDeleteFrameBuffer(FrameBuffer*) {}
  virtual Point GLFrameBufferSize(FrameBuffer*) { return Point(0, 0); }
  virtual void GLDrawFrameBuffer(FrameBuffer*, bool /*smooth*/, int /*w*/, int /*h*/) {}
  virtual void GLDeleteShaderPrograms() {}
  virtual void GLUnbindShaderProgram() {}

  // Sound.
  virtual void SetForceAlsa(bool) {}
  virtual void InitSound() {}
  virtual void UpdateSound() {}
  virtual void SetMute(bool) {}
  virtual void ApplySoundSettings() {}
  virtual void ReleaseSound() {}

  // Map data.
  virtual void LoadMapData() {}

  // Widget toolkit: pointer, gamepad, text fields, bars.
  virtual void SetSoftwareCursor(bool) {}
  virtual void LoadTooltipFile() {}
  virtual void MouseBeginFrame() {}
  virtual void MouseSetPosition(int /*x*/, int /*y*/) {}
  virtual Point MousePosition() { return Point(0, 0); }
  virtual void MouseUpdateHoverTime() {}
  virtual void MouseDraw() {}
  virtual void UpdateBarBlink() {}
  virtual void GamepadUpdateStick(int /*x*/, int /*y*/) {}
  virtual int GamepadTakeLastPressed() { return -1; }
  virtual int GamepadTriggerToButton(int /*button*/, int /*value*/) { return 3; }
  virtual void GamepadSetButtonState(int /*state*/, int /*button*/) {}
  virtual void GamepadSetControllerPresent(bool /*present*/) {}
  virtual int DpadToDirection(int /*button*/) { return -1; }
  virtual bool TextFieldKeyDown(int /*key*/) { return false; }
  virtual bool TextFieldKeyUp(int /*key*/) { return false; }
  virtual void QueueTextInput(const std::string&) {}
  virtual bool IsAnyTextFieldActive() { return false; }

  // The game and the store screen's per-frame step.
  virtual GameRoot* CreateGame() { return new GameRoot(); }
  virtual void UpdateStoreScroll() {}

  // Profiles and the platform link.
  virtual void OverlayInit() {}
  virtual void OverlayProcessData() {}
  virtual void OverlayStoreStatsAndAchievements() {}
  virtual void OverlayShutdown() {}
  virtual void LoadAllProfiles() {}
  virtual void FlushCurrentProfileSaves(int /*flag*/) {}  // tolerates the absence of a profile
  virtual int GetControllerType() { return -1; }          // the detected gamepad glyph set; -1 none

  // Settings and languages (reached through SetSettingsServices): reading settings.lua, the
  // scripts' text look-up and the text engine's language switch.
  // False when the file did not run or holds no settings table.
  virtual bool ReadSettingsFile(const std::string& /*path*/, SettingsFileContent& /*out*/) {
    return false;
  }
  virtual std::string GetText(const std::string& key, const std::string& /*a*/,
                              const std::string& /*b*/, const std::string& /*c*/) {
    return key;
  }
  virtual void ClearTextLayoutCache() {}
  // The scripts' "GetTimeString" (language key, hours, unpadded minutes, two-digit seconds).
  virtual std::string GetScriptTimeString(const std::string& /*language*/,
                                          const std::string& /*hours*/,
                                          const std::string& /*minutes*/,
                                          const std::string& /*seconds*/) {
    return {};
  }
  virtual void SetCurrentLanguageName(const std::string& /*name*/) {}
  virtual void LoadFonts() {}

  // Developer tools: the console and the ImGui glue.
  virtual void ConsoleInit() {}
  virtual void ConsoleShutdown() {}
  virtual void ConsoleRunCommand() {}
  virtual void ConsoleDraw() {}
  virtual bool IsConsoleOpen() { return false; }
  virtual void ConsoleToggle() {}
  virtual void ConsoleKey(int) {}
  virtual void ImGuiInit() {}
  virtual void ImGuiNewFrame() {}
  virtual void ImGuiRender() {}
  virtual void ImGuiShutdown() {}
  virtual void ImGuiOnKey(int /*scancode*/, bool /*down*/) {}
  virtual void ImGuiOnText(const std::string&) {}
  virtual void ImGuiSetMouseWheel(float) {}
  // The pending console line: a prefix match that marks the line handled, and its arguments.
  virtual bool ConsoleCommandIs(const std::string& /*name*/) { return false; }
  virtual std::string ConsoleCommandArgs(const std::string& /*name*/) { return {}; }
  virtual std::vector<std::string> ConsoleCommandArgList(const std::string& /*name*/) { return {}; }
  virtual void ConsolePrintYellow(const std::string& /*text*/) {}
  virtual void ConsoleLog(const std::string& /*text*/) {}

  // Developer shortcuts on the current profile, the platform link and the voice popups.
  virtual void OverlayClearAllAchievements() {}
  virtual void OverlayClearAchievement(const std::string& /*id*/) {}
  virtual void ProfileClearTutorials() {}
  virtual void ProfileSetUnlockAll(bool) {}
  virtual void ProfileUnlockAllPilots() {}
  virtual void ProfileUnlockAllAchievements() {}
  virtual void ProfileMarkAchievementUnlocked(const std::string& /*id*/) {}
  // Flips the voice-popup suppression; returns whether popups were suppressed before.
  virtual bool ToggleVoicePopups() { return false; }
  // A global of the scripts: whether it exists, and its value when it is a number.
  virtual bool ScriptGlobalExists(const std::string& /*name*/) { return false; }
  virtual bool ScriptGlobalInt(const std::string& /*name*/, int& /*value*/) { return false; }
};
