/*
 * Feeds Dear ImGui one frame of game input at a time and draws the result with the OpenGL 2
 * backend. Event calls leave keys, text and wheel in ImGui's IO and mouse buttons in two arrays
 * here; ImGuiGlue_NewFrame merges these with the pointer and time step and opens a frame, which
 * ImGuiGlue_Render ends and draws. Drawing and the font upload wait for ImGuiGlue_Render, which
 * therefore needs a current GL context.
 */
#include "devtools/imgui_glue.h"

#include <GL/gl.h>
#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_mouse.h>
#include <backends/imgui_impl_opengl2.h>
#include <imgui.h>

#include <cstdint>

#include "app/frame_timer.h"
#include "app/screen_metrics.h"
#include "render/gl_layer.h"
#include "ui/mouse.h"

namespace {
// True from ImGui::NewFrame until ImGui::Render, so that an undrawn frame gets closed and a draw
// without a new frame is skipped.
bool gFrameOpen = false;
bool gFontFiltered = false;
// Mouse buttons from the frame's events: held now, and pressed since the last frame.
bool gButtonHeld[2] = {false, false};
bool gButtonPressed[2] = {false, false};

// The frame's display in interface units: the window's size, as the game's pointer measures it.
ImVec2 DisplaySize() {
  return ImVec2(static_cast<float>(WindowSizeX()), static_cast<float>(WindowSizeY()));
}

// Takes the modifiers from SDL's current state, not from the key event, so releasing one of two
// held Ctrl keys leaves Ctrl down.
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

  // These values index io.KeysDown, which ImGuiGlue_OnKey fills by scancode, so they must be
  // scancodes and not SDL key codes.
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

  // The pixels go unused; the call is made to build the atlas, which ImGui::NewFrame needs before
  // the backend uploads it at the first draw.
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  ImGui_ImplOpenGL2_Init();
  io.DisplaySize = DisplaySize();
  gFrameOpen = false;
  gFontFiltered = false;
}

void ImGuiGlue_NewFrame() {
  if (!ImGui::GetCurrentContext()) return;
  ImGuiIO& io = ImGui::GetIO();
  // A frame that was never drawn (the loop ended before drawing) is closed first.
  if (gFrameOpen) ImGui::EndFrame();

  // ImGui requires a positive time step after its first frame.
  const float delta = FrameTimer::GetDelta();
  io.DeltaTime = delta > 0.0f ? delta : 0.1f;
  const Point pointer = gMouse.GetPosition();
  io.MousePos = ImVec2(static_cast<float>(pointer.x), static_cast<float>(pointer.y));
  const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
  io.MouseDown[0] = (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0;
  io.MouseDown[1] = (buttons & SDL_BUTTON(SDL_BUTTON_RIGHT)) != 0;
  // A press and release between two frames leaves held false but pressed true: the button reads
  // down in this frame and up in the next, once pressed is cleared.
  for (int i = 0; i < 2; ++i) {
    io.MouseDown[i] = io.MouseDown[i] || gButtonHeld[i] || gButtonPressed[i];
    gButtonPressed[i] = false;
  }
  io.DisplaySize = DisplaySize();

  ImGui::NewFrame();
  gFrameOpen = true;
}

void ImGuiGlue_Render() {
  if (!ImGui::GetCurrentContext() || !gFrameOpen) return;
  ImGui::Render();
  gFrameOpen = false;
  ImGuiIO& io = ImGui::GetIO();
  // The display spans the render target, whatever its size in pixels.
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // An 800x600 display on a 1600x1200 viewport gives a scale of 2 by 2; a zero size on either side
  // keeps the earlier scale and avoids a division by zero.
  if (io.DisplaySize.x > 0.0f && io.DisplaySize.y > 0.0f && viewport[2] > 0 && viewport[3] > 0)
    io.DisplayFramebufferScale = ImVec2(static_cast<float>(viewport[2]) / io.DisplaySize.x,
                                        static_cast<float>(viewport[3]) / io.DisplaySize.y);
  ImDrawData* data = ImGui::GetDrawData();
  // ImGui::Render filled the draw data before the scale was worked out above, so it is set again
  // for this frame.
  data->FramebufferScale = io.DisplayFramebufferScale;
  // Makes the font texture on the first frame.
  ImGui_ImplOpenGL2_NewFrame();
  // Runs once per context, as soon as the backend has made the texture, and puts back the texture
  // binding it found.
  if (!gFontFiltered && io.Fonts->TexID) {
    GLint last = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &last);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(io.Fonts->TexID)));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(last));
    gFontFiltered = true;
  }
  // The library draws with fixed-function arrays: no program of ours may stay bound.
  GL_UnbindShaderProgram();
  ImGui_ImplOpenGL2_RenderDrawData(data);
}

void ImGuiGlue_Shutdown() {
  if (!ImGui::GetCurrentContext()) return;
  // The backend goes first because its shutdown still uses the ImGui context.
  ImGui_ImplOpenGL2_Shutdown();
  ImGui::DestroyContext();
  gFrameOpen = false;
  gFontFiltered = false;
}

bool ImGuiGlue_IsInitialized() { return ImGui::GetCurrentContext() != nullptr; }

bool ImGuiGlue_WantsTextInput() {
  return ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().WantTextInput;
}

void ImGuiGlue_OnKey(int scancode, bool down) {
  if (!ImGui::GetCurrentContext()) return;
  ImGuiIO& io = ImGui::GetIO();
  if (scancode >= 0 && scancode < static_cast<int>(IM_ARRAYSIZE(io.KeysDown)))
    io.KeysDown[scancode] = down;
  UpdateModifiers(io);
}

// Needs no context because it touches only the arrays here; a press before ImGuiGlue_Init waits
// for the first frame.
void ImGuiGlue_OnMouseButton(int button, bool down) {
  if (button < 0 || button > 1) return;
  gButtonHeld[button] = down;
  if (down) gButtonPressed[button] = true;
}

void ImGuiGlue_OnText(const std::string& text) {
  if (!ImGui::GetCurrentContext()) return;
  ImGui::GetIO().AddInputCharactersUTF8(text.c_str());
}

void ImGuiGlue_SetMouseWheel(float wheel) {
  if (!ImGui::GetCurrentContext()) return;
  ImGui::GetIO().MouseWheel = wheel;
}
