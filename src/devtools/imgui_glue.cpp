#include "devtools/imgui_glue.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_mouse.h>
#include <backends/imgui_impl_opengl2.h>
#include <imgui.h>

#include <cfloat>

#include "app/frame_timer.h"
#include "app/screen_metrics.h"

namespace {
bool gFrameOpen = false;
double gLastFrameMs = 0.0;

void UpdateModifiers(ImGuiIO& io) {
  SDL_Keymod mods = SDL_GetModState();
  io.KeyCtrl = (mods & KMOD_CTRL) != 0;
  io.KeyShift = (mods & KMOD_SHIFT) != 0;
  io.KeyAlt = (mods & KMOD_ALT) != 0;
  io.KeySuper = (mods & KMOD_GUI) != 0;
}
}  // namespace

void ImGuiGlue_Init() {
  if (ImGui::GetCurrentContext()) return;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Window layouts are not kept between runs: nothing is written to the working directory.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;

  io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
  io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
  io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
  io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
  io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
  io.KeyMap[ImGuiKey_PageUp] = SDL_SCANCODE_PAGEUP;
  io.KeyMap[ImGuiKey_PageDown] = SDL_SCANCODE_PAGEDOWN;
  io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
  io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
  io.KeyMap[ImGuiKey_Insert] = SDL_SCANCODE_INSERT;
  io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
  io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
  io.KeyMap[ImGuiKey_Space] = SDL_SCANCODE_SPACE;
  io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
  io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
  io.KeyMap[ImGuiKey_KeyPadEnter] = SDL_SCANCODE_KP_ENTER;
  io.KeyMap[ImGuiKey_A] = SDL_SCANCODE_A;
  io.KeyMap[ImGuiKey_C] = SDL_SCANCODE_C;
  io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
  io.KeyMap[ImGuiKey_X] = SDL_SCANCODE_X;
  io.KeyMap[ImGuiKey_Y] = SDL_SCANCODE_Y;
  io.KeyMap[ImGuiKey_Z] = SDL_SCANCODE_Z;

  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  ImGui_ImplOpenGL2_Init();
  gFrameOpen = false;
  gLastFrameMs = GetTimeMs();
}

void ImGuiGlue_NewFrame() {
  if (!ImGui::GetCurrentContext()) return;
  ImGuiIO& io = ImGui::GetIO();
  // A frame that was never drawn (the loop ended before drawing) is closed first.
  if (gFrameOpen) ImGui::EndFrame();

  const int renderWidth = GetRenderWidth();
  const int renderHeight = GetRenderHeight();
  io.DisplaySize = ImVec2(static_cast<float>(renderWidth), static_cast<float>(renderHeight));

  const double now = GetTimeMs();
  float delta = static_cast<float>((now - gLastFrameMs) / 1000.0);
  io.DeltaTime = delta > 0.0f ? delta : 1.0f / 60.0f;
  gLastFrameMs = now;

  // The pointer in render pixels; the window may be scaled from the render size.
  int x = 0;
  int y = 0;
  Uint32 buttons = SDL_GetMouseState(&x, &y);
  if (SDL_GetMouseFocus()) {
    const int windowWidth = GetWindowWidth();
    const int windowHeight = GetWindowHeight();
    float sx =
        windowWidth > 0 ? static_cast<float>(renderWidth) / static_cast<float>(windowWidth) : 1.0f;
    float sy = windowHeight > 0
                   ? static_cast<float>(renderHeight) / static_cast<float>(windowHeight)
                   : 1.0f;
    io.MousePos = ImVec2(static_cast<float>(x) * sx, static_cast<float>(y) * sy);
  } else {
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
  }
  io.MouseDown[0] = (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0;
  io.MouseDown[1] = (buttons & SDL_BUTTON(SDL_BUTTON_RIGHT)) != 0;
  io.MouseDown[2] = (buttons & SDL_BUTTON(SDL_BUTTON_MIDDLE)) != 0;
  UpdateModifiers(io);

  ImGui_ImplOpenGL2_NewFrame();
  ImGui::NewFrame();
  gFrameOpen = true;
}

void ImGuiGlue_Render() {
  if (!ImGui::GetCurrentContext() || !gFrameOpen) return;
  ImGui::Render();
  gFrameOpen = false;
  ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiGlue_Shutdown() {
  if (!ImGui::GetCurrentContext()) return;
  ImGui_ImplOpenGL2_Shutdown();
  ImGui::DestroyContext();
  gFrameOpen = false;
}

bool ImGuiGlue_IsInitialized() { return ImGui::GetCurrentContext() != nullptr; }

void ImGuiGlue_OnKey(int scancode, bool down) {
  if (!ImGui::GetCurrentContext()) return;
  ImGuiIO& io = ImGui::GetIO();
  if (scancode >= 0 && scancode < static_cast<int>(IM_ARRAYSIZE(io.KeysDown)))
    io.KeysDown[scancode] = down;
  UpdateModifiers(io);
}

void ImGuiGlue_OnText(const std::string& text) {
  if (!ImGui::GetCurrentContext()) return;
  ImGui::GetIO().AddInputCharactersUTF8(text.c_str());
}

void ImGuiGlue_SetMouseWheel(float wheel) {
  if (!ImGui::GetCurrentContext()) return;
  ImGui::GetIO().MouseWheel = wheel;
}
