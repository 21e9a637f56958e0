#pragma once
// The subsystems as the application frame reaches them: every service forwards to the real
// subsystem that provides it.

#include "app/services.h"

class KorvaneServices : public AppServices {
 public:
  // Also the table of the settings store and the language code (SetSettingsServices).
  KorvaneServices();
  ~KorvaneServices() override;

  bool InitThaiBreaker() override;
  void FreeThaiBreaker() override;
  void InitLanguageTexts() override;
  void LoadStyleScript() override;
  void FreeAllFonts() override;
  void ClearStyleCache() override;
  float PrintStringWrapped(const std::string& text, int x, int y, int width, int font) override;
  void PrintStringCentered(const std::string& text, int x, int y, int font) override;

  bool InitScripts() override;
  std::string GetScriptError() override;
  void ClearScriptError() override;
  bool ScriptsLoaded() override;
  void RunScriptFile(const std::string& path) override;
  void CallDrawCall() override;
  void ReloadScripts() override;

  void ResourceInit() override;
  void ResourceSetUseFrameBuffer(bool use) override;
  void ResourceSetWindow(SDL_Window* window) override;
  void ResourceSetLoadingFrameBuffer(FrameBuffer* fb) override;
  void RenderLoadingScreen(float from, float to) override;
  ResourceLoadResult LoadResources(CEvent& pump) override;
  void ReloadData() override;
  void FreeImages() override;

  bool GLInit() override;
  void GLSetTextureTarget(unsigned target) override;
  void GLApplyDisplaySettings(float paperWhite) override;
  void GLEnableAlphaBlend() override;
  void GLDisableBlend() override;
  void GLQueryDefaultFrameBuffer() override;
  void GLBeginFrame() override;
  void GLBindFrameBuffer(FrameBuffer* fb) override;
  void GLSetViewport(int x, int y, int w, int h) override;
  void GLSetOrtho(float left, float right, float bottom, float top, float zNear,
                  float zFar) override;
  void GLClearColorAndStencil() override;
  void GLClearColor() override;
  void GLLoadIdentity() override;
  void GLScale(float x, float y, float z) override;
  void GLResetClipRect(int x, int y, int w, int h, bool scaleWindow) override;
  void GLDrawRect(int x, int y, int w, int h, float r, float g, float b, float a) override;
  FrameBuffer* GLCreateFrameBuffer() override;
  void GLDeleteFrameBuffer(FrameBuffer* fb) override;
  Point GLFrameBufferSize(FrameBuffer* fb) override;
  void GLDrawFrameBuffer(FrameBuffer* fb, bool smooth, int w, int h) override;
  void GLDeleteShaderPrograms() override;
  void GLUnbindShaderProgram() override;

  void SetForceAlsa(bool force) override;
  void InitSound() override;
  void UpdateSound() override;
  void SetMute(bool muted) override;
  void ApplySoundSettings() override;
  void ReleaseSound() override;

  void LoadMapData() override;

  void SetSoftwareCursor(bool software) override;
  void LoadTooltipFile() override;
  void MouseBeginFrame() override;
  void MouseSetPosition(int x, int y) override;
  Point MousePosition() override;
  void MouseUpdateHoverTime() override;
  void MouseDraw() override;
  void UpdateBarBlink() override;
  void GamepadUpdateStick(int x, int y) override;
  int GamepadTakeLastPressed() override;
  int GamepadTriggerToButton(int button, int value) override;
  void GamepadSetButtonState(int state, int button) override;
  void GamepadSetControllerPresent(bool present) override;
  int DpadToDirection(int button) override;
  bool TextFieldKeyDown(int key) override;
  bool TextFieldKeyUp(int key) override;
  void QueueTextInput(const std::string& text) override;
  bool IsAnyTextFieldActive() override;

  GameRoot* CreateGame() override;
  void UpdateStoreScroll() override;

  void OverlayInit() override;
  void OverlayProcessData() override;
  void OverlayStoreStatsAndAchievements() override;
  void OverlayShutdown() override;
  void LoadAllProfiles() override;
  void FlushCurrentProfileSaves(int flag) override;
  int GetControllerType() override;

  bool ReadSettingsFile(const std::string& path, SettingsFileContent& out) override;
  std::string GetText(const std::string& key, const std::string& a, const std::string& b,
                      const std::string& c) override;
  void SetCurrentLanguageName(const std::string& name) override;
  void ClearTextLayoutCache() override;
  void LoadFonts() override;
  std::string GetScriptTimeString(const std::string& language, const std::string& hours,
                                  const std::string& minutes, const std::string& seconds) override;

  void ConsoleInit() override;
  void ConsoleShutdown() override;
  void ConsoleRunCommand() override;
  void ConsoleDraw() override;
  bool IsConsoleOpen() override;
  void ConsoleToggle() override;
  void ConsoleKey(int key) override;
  void ImGuiInit() override;
  void ImGuiNewFrame() override;
  void ImGuiRender() override;
  void ImGuiShutdown() override;
  void ImGuiOnKey(int scancode, bool down) override;
  void ImGuiOnText(const std::string& text) override;
  void ImGuiSetMouseWheel(float wheel) override;
  bool ConsoleCommandIs(const std::string& name) override;
  std::string ConsoleCommandArgs(const std::string& name) override;
  std::vector<std::string> ConsoleCommandArgList(const std::string& name) override;
  void ConsolePrintYellow(const std::string& text) override;
  void ConsoleLog(const std::string& text) override;

  void OverlayClearAllAchievements() override;
  void OverlayClearAchievement(const std::string& id) override;
  void ProfileClearTutorials() override;
  void ProfileSetUnlockAll(bool on) override;
  void ProfileUnlockAllPilots() override;
  void ProfileUnlockAllAchievements() override;
  void ProfileMarkAchievementUnlocked(const std::string& id) override;
  bool ToggleVoicePopups() override;
  bool ScriptGlobalExists(const std::string& name) override;
  bool ScriptGlobalInt(const std::string& name, int& value) override;
};
