#pragma once
// The Dear ImGui glue: platform input (keys, text, pointer, wheel, time step) and drawing of
// ImGui's frames with the fixed-function renderer. ImGui works in interface units: its display
// is the window's size in those units and its pointer is the game's pointer; the drawing spans
// the render target. Every call is safe before ImGuiGlue_Init and after ImGuiGlue_Shutdown:
// events arrive during loading, before ImGui is up.

#include <string>

// Creates the ImGui context, its key map and its font atlas. Needs no GL context; the font
// texture is uploaded by the first frame.
void ImGuiGlue_Init();
// The frame's input (the frame timer's step, 0.1 s when it is not positive) and a new ImGui
// frame. Needs no GL context.
void ImGuiGlue_NewFrame();
// Ends the ImGui frame and draws it into the current render target (the font texture, filtered
// nearest, is made by the first draw).
void ImGuiGlue_Render();
void ImGuiGlue_Shutdown();

bool ImGuiGlue_IsInitialized();
// An ImGui text box has the keyboard: it takes every key before the game's own shortcuts.
bool ImGuiGlue_WantsTextInput();
// An SDL scancode went down or up.
void ImGuiGlue_OnKey(int scancode, bool down);
// A mouse button of the frame's events (0 left, 1 right): held from its press to its release,
// and down for at least the frame after the press, so a click within one frame counts.
void ImGuiGlue_OnMouseButton(int button, bool down);
// Typed UTF-8 text.
void ImGuiGlue_OnText(const std::string& text);
// The frame's wheel input: 1 up, -1 down, 0 none.
void ImGuiGlue_SetMouseWheel(float wheel);
