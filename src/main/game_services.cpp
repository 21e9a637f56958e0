#include "main/game_services.h"

#include "app/save_cache.h"
#include "app/settings.h"
#include "battle_ui/voice_popups.h"
#include "board/map_data.h"
#include "devtools/console.h"
#include "devtools/imgui_glue.h"
#include "lua_api/lua_api.h"
#include "mission/game.h"
#include "progress/overlay_helper.h"
#include "progress/profiles.h"
#include "render/animation.h"
#include "render/frame_buffer.h"
#include "render/gl_layer.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/open_anim.h"
#include "render/resource_control.h"
#include "render/shaker.h"
#include "render/sound_hook.h"
#include "script/lua_env.h"
#include "script/settings_file.h"
#include "sound/sound.h"
#include "sound/sound_host.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_layout.h"
#include "text/text_tables.h"
#include "text/thai_breaker.h"
#include "text/time_text.h"
#include "ui/bar_blink.h"
#include "ui/gamepad.h"
#include "ui/mouse.h"
#include "ui/text_field.h"
#include "ui/tooltip_shadow.h"

// Text.
bool KorvaneServices::InitThaiBreaker() { return ::InitThaiBreaker(); }
void KorvaneServices::FreeThaiBreaker() { ::FreeThaiBreaker(); }
void KorvaneServices::InitLanguageTexts() { ::InitLanguageTexts(); }
void KorvaneServices::LoadStyleScript() { g_FontControl.LoadStyleScript(); }
void KorvaneServices::FreeAllFonts() { g_FontControl.FreeAllFonts(); }
void KorvaneServices::ClearStyleCache() { g_FontControl.ClearStyleCache(); }
float KorvaneServices::PrintStringWrapped(const std::string& text, int x, int y, int width,
                                          int font) {
  return static_cast<float>(y) + ::PrintStringWrapped(font, width, text, x, y, COLOR_WHITE).y;
}
void KorvaneServices::PrintStringCentered(const std::string& text, int x, int y, int font) {
  ::PrintStringCentered(font, Point(x, y), text, COLOR_WHITE);
}

// Scripts.
bool KorvaneServices::InitScripts() {
  InstallLuaBindings();
  return gActiveLua.Init();
}
std::string KorvaneServices::GetScriptError() { return gActiveLua.GetError(); }
void KorvaneServices::ClearScriptError() { gActiveLua.ClearError(); }
bool KorvaneServices::ScriptsLoaded() { return gActiveLua.IsLoaded(); }
void KorvaneServices::RunScriptFile(const std::string& path) { gActiveLua.LoadFile(path); }
void KorvaneServices::CallDrawCall() { ::CallDrawCall(); }
void KorvaneServices::ReloadScripts() { ConsolePrintYellow(ReloadScriptsCommand()); }

// Resources.
void KorvaneServices::ResourceInit() {
  // The layers above the resource control: the pointer keeps the cursors made from pointer
  // pictures, and the platform link runs its callbacks while the archive loads.
  ResourceHooks hooks;
  hooks.registerCursor = [](const std::string& name, SDL_Surface* surface) {
    gMouse.RegisterCursor(name, surface);
  };
  hooks.processData = [] { OverlayHelper::ProcessData(); };
  // Font entries go to the font control, which also counts their texture memory.
  hooks.addFontFile = [](const std::uint8_t* data, int size, const std::string& name) {
    g_FontControl.AddFontFile(data, size, name);
  };
  hooks.fontTextureMemory = [] { return GetFontTextureMemoryUsage(); };
  gResourceControl.SetHooks(std::move(hooks));
  gResourceControl.Init();
}
void KorvaneServices::ResourceSetUseFrameBuffer(bool use) {
  gResourceControl.SetUseFrameBuffer(use);
}
void KorvaneServices::ResourceSetWindow(SDL_Window* window) { gResourceControl.SetWindow(window); }
void KorvaneServices::ResourceSetLoadingFrameBuffer(FrameBuffer* fb) {
  gResourceControl.SetLoadingFrameBuffer(fb);
}
void KorvaneServices::RenderLoadingScreen(float from, float to) {
  gResourceControl.RenderLoadingScreen(from, to);
}
ResourceLoadResult KorvaneServices::LoadResources(CEvent& pump) {
  return gResourceControl.LoadResources(pump);
}
void KorvaneServices::ReloadData() { gResourceControl.ReloadData(); }
void KorvaneServices::FreeImages() { gResourceControl.FreeImages(); }

// Drawing layer.
bool KorvaneServices::GLInit() { return GL_Init(); }
void KorvaneServices::GLSetTextureTarget(unsigned target) { GL_SetTextureTarget(target); }
void KorvaneServices::GLApplyDisplaySettings(float paperWhite) {
  GL_ApplyDisplaySettings(paperWhite);
}
void KorvaneServices::GLEnableAlphaBlend() { GL_EnableAlphaBlend(); }
void KorvaneServices::GLDisableBlend() { GL_DisableBlend(); }
void KorvaneServices::GLQueryDefaultFrameBuffer() { GL_QueryDefaultFrameBuffer(); }
void KorvaneServices::GLBeginFrame() { GL_BeginFrame(); }
void KorvaneServices::GLBindFrameBuffer(FrameBuffer* fb) { GL_BindFrameBuffer(fb); }
void KorvaneServices::GLSetViewport(int x, int y, int w, int h) { GL_SetViewport(x, y, w, h); }
void KorvaneServices::GLSetOrtho(float left, float right, float bottom, float top, float zNear,
                                 float zFar) {
  GL_SetOrtho(left, right, bottom, top, zNear, zFar);
}
void KorvaneServices::GLClearColorAndStencil() { GL_ClearColorAndStencil(); }
void KorvaneServices::GLClearColor() { GL_ClearColor(); }
void KorvaneServices::GLLoadIdentity() { GL_LoadIdentity(); }
void KorvaneServices::GLScale(float x, float y, float z) { GL_Scale(x, y, z); }
void KorvaneServices::GLResetClipRect(int x, int y, int w, int h, bool scaleWindow) {
  GL_ResetClipRect(x, y, w, h, scaleWindow);
}
void KorvaneServices::GLDrawRect(int x, int y, int w, int h, float r, float g, float b, float a) {
  GL_DrawRect(false, static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
              static_cast<float>(h), GL_Color(r, g, b, a), COLOR_NONE);
}
FrameBuffer* KorvaneServices::GLCreateFrameBuffer() { return GL_CreateFrameBuffer(); }
void KorvaneServices::GLDeleteFrameBuffer(FrameBuffer* fb) { GL_DeleteFrameBuffer(fb); }
Point KorvaneServices::GLFrameBufferSize(FrameBuffer* fb) { return fb ? fb->size : Point(0, 0); }
void KorvaneServices::GLDrawFrameBuffer(FrameBuffer* fb, bool smooth, int w, int h) {
  if (fb) GL_DrawFrameBuffer(*fb, smooth, static_cast<float>(w), static_cast<float>(h));
}
void KorvaneServices::GLDeleteShaderPrograms() { GL_DeleteShaderPrograms(); }
void KorvaneServices::GLUnbindShaderProgram() { GL_UnbindShaderProgram(); }

// Sound. Sound sits below the developer tools and the campaign, so it reaches them through
// this host. The campaign does not exist yet: its corporation record stays the empty default.
namespace {
class GameSoundHost : public SoundHost {
 public:
  bool ConsoleCommandIs(const std::string& name) override { return ::ConsoleCommandIs(name); }
  void ConsoleLog(const std::string& text) override { ::ConsoleLog(text); }
  void ConsolePrintColour(const std::string& text, const GL_Color& colour) override {
    ::ConsolePrintColour(text, colour);
  }
};
GameSoundHost gSoundHost;
}  // namespace
void KorvaneServices::SetForceAlsa(bool force) { ::SetForceAlsa(force); }
void KorvaneServices::InitSound() {
  SetSoundHost(&gSoundHost);
  ::InitSound();
}
void KorvaneServices::UpdateSound() { ::UpdateSound(); }
void KorvaneServices::SetMute(bool muted) { ::SetMute(muted); }
void KorvaneServices::ApplySoundSettings() { ::ApplySoundSettings(); }
void KorvaneServices::ReleaseSound() { ::ReleaseSound(); }

// Map data.
void KorvaneServices::LoadMapData() { LoadAllMaps(); }

// Widget toolkit.
void KorvaneServices::SetSoftwareCursor(bool software) { gMouse.SetSoftwareCursor(software); }
void KorvaneServices::LoadTooltipFile() { ::LoadTooltipFile(); }
void KorvaneServices::MouseBeginFrame() { gMouse.BeginFrame(); }
void KorvaneServices::MouseSetPosition(int x, int y) { gMouse.SetPosition(x, y); }
Point KorvaneServices::MousePosition() { return gMouse.GetPosition(); }
void KorvaneServices::MouseUpdateHoverTime() { gMouse.UpdateHoverTime(); }
void KorvaneServices::MouseDraw() { gMouse.Draw(); }
void KorvaneServices::UpdateBarBlink() { ::UpdateBarBlink(); }
void KorvaneServices::GamepadUpdateStick(int x, int y) { gGamepad.UpdateStick(x, y); }
int KorvaneServices::GamepadTakeLastPressed() { return gGamepad.TakeLastPressed(); }
int KorvaneServices::GamepadTriggerToButton(int button, int value) {
  return gGamepad.TriggerToButton(button, value);
}
void KorvaneServices::GamepadSetButtonState(int state, int button) {
  gGamepad.SetButtonState(state, button);
}
void KorvaneServices::GamepadSetControllerPresent(bool present) {
  gGamepad.SetControllerPresent(present);
}
int KorvaneServices::DpadToDirection(int button) { return ::DpadToDirection(button); }
bool KorvaneServices::TextFieldKeyDown(int key) { return ::TextFieldKeyDown(key, 0); }
bool KorvaneServices::TextFieldKeyUp(int key) { return ::TextFieldKeyUp(key); }
void KorvaneServices::QueueTextInput(const std::string& text) { ::QueueTextInput(text); }
bool KorvaneServices::IsAnyTextFieldActive() { return ::IsAnyTextFieldActive(); }

// The game. The store screens do not exist yet, so their scrolling text has no step to take.
GameRoot* KorvaneServices::CreateGame() { return new Game(); }
void KorvaneServices::UpdateStoreScroll() {}

// Profiles and the platform link.
void KorvaneServices::OverlayInit() { OverlayHelper::Init(); }
void KorvaneServices::OverlayProcessData() { OverlayHelper::ProcessData(); }
void KorvaneServices::OverlayStoreStatsAndAchievements() {
  OverlayHelper::StoreStatsAndAchievements();
}
void KorvaneServices::OverlayShutdown() { OverlayHelper::Shutdown(); }
void KorvaneServices::LoadAllProfiles() { ::LoadAllProfiles(); }
void KorvaneServices::FlushCurrentProfileSaves(int flag) {
  Profile::FlushBufferedSaves(GetProfile(""), flag);
}
int KorvaneServices::GetControllerType() { return OverlayHelper::GetControllerType(); }

// Settings and languages.
KorvaneServices::KorvaneServices() {
  SetSettingsServices(this);
  // A save file counts as whole when it still compiles as Lua; the save cache then prefers
  // it over its ".backup".
  SetSaveFileCheck([](const std::string& path) {
    LuaEnv env;
    return !env.Init() && env.CompileFile(path, true);
  });
  // The drawing code sits below the widget toolkit and reaches it only through these hooks.
  SetRumbleHook([](float strength, float ms) { gGamepad.Rumble(strength, ms); });
  SetTooltipShadowHook([](const Rect2D& r) { DrawTooltipShadow(r); });
  SetPlaySoundHook([](const std::string& name, const std::string& param, int value) {
    PlaySound(name, param, value);
  });
  SetAnimCacheClear(&ClearAnimDefCache);
}
KorvaneServices::~KorvaneServices() {
  SetPlaySoundHook(nullptr);
  SetAnimCacheClear(nullptr);
  SetSettingsServices(nullptr);
  SetSaveFileCheck(nullptr);
  SetRumbleHook(nullptr);
  SetTooltipShadowHook(nullptr);
}
bool KorvaneServices::ReadSettingsFile(const std::string& path, SettingsFileContent& out) {
  return ::ReadSettingsFile(path, out);
}
std::string KorvaneServices::GetText(const std::string& key, const std::string& a,
                                     const std::string& b, const std::string& c) {
  return ::GetText(key, a, b, c);
}
void KorvaneServices::SetCurrentLanguageName(const std::string& name) {
  ::SetCurrentLanguageName(name);
}
void KorvaneServices::ClearTextLayoutCache() { ::ClearTextLayoutCache(); }
void KorvaneServices::LoadFonts() { g_FontControl.LoadFonts(); }
std::string KorvaneServices::GetScriptTimeString(const std::string& language,
                                                 const std::string& hours,
                                                 const std::string& minutes,
                                                 const std::string& seconds) {
  return ::GetScriptTimeString(language, hours, minutes, seconds);
}

// Developer tools.
void KorvaneServices::ConsoleInit() { ::ConsoleInit(); }
void KorvaneServices::ConsoleShutdown() { ::ConsoleShutdown(); }
void KorvaneServices::ConsoleRunCommand() { ::ConsoleRunCommand(); }
void KorvaneServices::ConsoleDraw() { ::ConsoleDraw(); }
bool KorvaneServices::IsConsoleOpen() { return ::IsConsoleOpen(); }
void KorvaneServices::ConsoleToggle() { ::ConsoleToggle(); }
void KorvaneServices::ConsoleKey(int key) { ::ConsoleKey(key); }
void KorvaneServices::ImGuiInit() { ImGuiGlue_Init(); }
void KorvaneServices::ImGuiNewFrame() { ImGuiGlue_NewFrame(); }
void KorvaneServices::ImGuiRender() { ImGuiGlue_Render(); }
void KorvaneServices::ImGuiShutdown() { ImGuiGlue_Shutdown(); }
void KorvaneServices::ImGuiOnKey(int scancode, bool down) { ImGuiGlue_OnKey(scancode, down); }
void KorvaneServices::ImGuiOnText(const std::string& text) { ImGuiGlue_OnText(text); }
void KorvaneServices::ImGuiSetMouseWheel(float wheel) { ImGuiGlue_SetMouseWheel(wheel); }
bool KorvaneServices::ConsoleCommandIs(const std::string& name) { return ::ConsoleCommandIs(name); }
std::string KorvaneServices::ConsoleCommandArgs(const std::string& name) {
  return ::ConsoleCommandArgs(name);
}
std::vector<std::string> KorvaneServices::ConsoleCommandArgList(const std::string& name) {
  return ::ConsoleCommandArgList(name);
}
void KorvaneServices::ConsolePrintYellow(const std::string& text) {
  ConsolePrintColour(text, COLOR_YELLOW);
}
void KorvaneServices::ConsoleLog(const std::string& text) { ::ConsoleLog(text); }

void KorvaneServices::OverlayClearAllAchievements() { OverlayHelper::ClearAllAchievements(); }
void KorvaneServices::OverlayClearAchievement(const std::string& id) {
  OverlayHelper::ClearAchievement(id);
}
void KorvaneServices::ProfileClearTutorials() { Profile::ClearTutorials(GetProfile("")); }
void KorvaneServices::ProfileSetUnlockAll(bool on) { Profile::SetUnlockAll(GetProfile(""), on); }
void KorvaneServices::ProfileUnlockAllPilots() { Profile::UnlockAllPilots(GetProfile("")); }
void KorvaneServices::ProfileUnlockAllAchievements() {
  Profile::UnlockAllAchievements(GetProfile(""));
}
void KorvaneServices::ProfileMarkAchievementUnlocked(const std::string& id) {
  Profile::MarkAchievementUnlocked(GetProfile(""), id);
}
bool KorvaneServices::ToggleVoicePopups() {
  bool wasSuppressed = VoicePopupsSuppressed;
  VoicePopupsSuppressed = !VoicePopupsSuppressed;
  return wasSuppressed;
}
bool KorvaneServices::ScriptGlobalExists(const std::string& name) {
  return gActiveLua.Exists(name);
}
bool KorvaneServices::ScriptGlobalInt(const std::string& name, int& value) {
  // A global that is not a number raises the conversion error: it names no value.
  try {
    value = gActiveLua.GetGlobalInt(name);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
