#include "devtools/imgui_glue.h"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>
#include <imgui.h>

namespace {

// Events reach the glue while resources load, before ImGui is up, and after it is shut down.
void FeedEveryCall() {
  ImGuiGlue_OnKey(SDL_SCANCODE_A, true);
  ImGuiGlue_OnKey(-1, true);
  ImGuiGlue_OnKey(100000, false);
  ImGuiGlue_OnText("abc");
  ImGuiGlue_SetMouseWheel(1.0f);
  ImGuiGlue_NewFrame();
  ImGuiGlue_Render();
}

TEST(ImGuiGlue, CallsWithoutAContextDoNothing) {
  ASSERT_FALSE(ImGuiGlue_IsInitialized());
  FeedEveryCall();
  ImGuiGlue_Shutdown();
  EXPECT_FALSE(ImGuiGlue_IsInitialized());
}

TEST(ImGuiGlue, InputReachesImGuiOnceInitialised) {
  ImGuiGlue_Init();
  ASSERT_TRUE(ImGuiGlue_IsInitialized());
  ImGuiContext* context = ImGui::GetCurrentContext();
  ImGuiGlue_Init();  // a second start-up keeps the context
  EXPECT_EQ(ImGui::GetCurrentContext(), context);

  ImGuiIO& io = ImGui::GetIO();
  EXPECT_TRUE(io.Fonts->IsBuilt());
  EXPECT_EQ(io.IniFilename, nullptr);

  ImGuiGlue_OnKey(SDL_SCANCODE_A, true);
  EXPECT_TRUE(io.KeysDown[SDL_SCANCODE_A]);
  ImGuiGlue_OnKey(SDL_SCANCODE_A, false);
  EXPECT_FALSE(io.KeysDown[SDL_SCANCODE_A]);
  ImGuiGlue_OnKey(-1, true);  // out of range: ignored
  ImGuiGlue_OnKey(100000, true);

  ImGuiGlue_OnText("a\xC3\xA9");
  ASSERT_EQ(io.InputQueueCharacters.Size, 2);
  EXPECT_EQ(io.InputQueueCharacters[0], 'a');
  EXPECT_EQ(io.InputQueueCharacters[1], 0xE9);

  ImGuiGlue_SetMouseWheel(-1.0f);
  EXPECT_EQ(io.MouseWheel, -1.0f);

  ImGuiGlue_Render();  // no frame begun: nothing to end
  ImGuiGlue_Shutdown();
  EXPECT_FALSE(ImGuiGlue_IsInitialized());
  FeedEveryCall();
}

}  // namespace
