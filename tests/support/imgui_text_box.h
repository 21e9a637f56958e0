#pragma once
// An ImGui text box with the keyboard, as the map editor's boxes have it while typed in: one
// ImGui frame puts the focus on a box, and the next frame starts with ImGui asking for text.
// EndImGuiTextBox ends that frame and ImGui.

#include <imgui.h>

#include "devtools/imgui_glue.h"

inline void BeginImGuiTextBox() {
  ImGuiGlue_Init();
  ImGuiGlue_NewFrame();
  static char text[16] = "";
  ImGui::Begin("typing");
  ImGui::SetKeyboardFocusHere();
  ImGui::InputText("##box", text, sizeof(text));
  ImGui::End();
  ImGui::EndFrame();
  ImGuiGlue_NewFrame();
  ImGui::Begin("typing");
  ImGui::InputText("##box", text, sizeof(text));
  ImGui::End();
  ImGui::EndFrame();
  ImGuiGlue_NewFrame();
}

inline void EndImGuiTextBox() {
  ImGui::EndFrame();
  ImGuiGlue_Shutdown();
}
