#include "devtools/imgui_glue.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstring>

#include "app/frame_timer.h"
#include "app/screen_metrics.h"
#include "ui/mouse.h"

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

// The display and the pointer are the game's interface units, whatever the render size; a frame
// time that is not positive becomes 0.1 s.
TEST(ImGuiGlue, FramesFollowTheGamesUnitsAndClock) {
  ImGuiGlue_Init();
  ImGuiIO& io = ImGui::GetIO();
  // A window under 720 lines: its interface is scaled up from the window's pixels.
  StoreWindowSize(Point(960, 540));
  StoreRenderSize(Point(960, 540));
  FrameTimer::Reset();
  gMouse.SetPosition(300, 400);
  ImGuiGlue_NewFrame();
  EXPECT_FLOAT_EQ(io.DeltaTime, 0.1f);
  EXPECT_EQ(io.DisplaySize.x, static_cast<float>(WindowSizeX()));
  EXPECT_EQ(io.DisplaySize.y, 720.0f);
  EXPECT_EQ(io.MousePos.x, 300.0f);
  EXPECT_EQ(io.MousePos.y, 400.0f);

  FrameTimer::UpdateAt(20.0, 20.0);
  FrameTimer::UpdateAt(40.0, 40.0);
  ImGuiGlue_NewFrame();  // ends the frame left open
  EXPECT_GT(io.DeltaTime, 0.0f);
  EXPECT_LT(io.DeltaTime, 0.05f);
  ImGui::EndFrame();
  ImGuiGlue_Shutdown();
  FrameTimer::Reset();
  ResetScreenMetrics();
  gMouse.SetPosition(-1, -1);
}

// A click whose press and release arrive between two frames still reaches ImGui as a press.
TEST(ImGuiGlue, AClickWithinOneFrameCounts) {
  ImGuiGlue_Init();
  ImGuiIO& io = ImGui::GetIO();
  ImGuiGlue_OnMouseButton(0, true);
  ImGuiGlue_OnMouseButton(0, false);
  ImGuiGlue_NewFrame();
  EXPECT_TRUE(io.MouseDown[0]);
  EXPECT_FALSE(io.MouseDown[1]);
  ImGuiGlue_NewFrame();
  EXPECT_FALSE(io.MouseDown[0]);
  // Held from press to release.
  ImGuiGlue_OnMouseButton(1, true);
  ImGuiGlue_NewFrame();
  ImGuiGlue_NewFrame();
  EXPECT_TRUE(io.MouseDown[1]);
  ImGuiGlue_OnMouseButton(1, false);
  ImGuiGlue_NewFrame();
  EXPECT_FALSE(io.MouseDown[1]);
  ImGuiGlue_OnMouseButton(7, true);  // no such button: ignored
  ImGui::EndFrame();
  ImGuiGlue_Shutdown();
}

// Ctrl+A in an editor field selects its whole text: the letter keys reach ImGui by scan code.
TEST(ImGuiGlue, ControlASelectsAllInAField) {
  ImGuiGlue_Init();
  char text[32] = "hello";
  ImGuiID id = 0;
  const auto frame = [&](bool focus) {
    ImGuiGlue_NewFrame();
    ImGui::Begin("fields");
    if (focus) ImGui::SetKeyboardFocusHere();
    ImGui::InputText("##text", text, sizeof(text));
    id = ImGui::GetItemID();
    ImGui::End();
    ImGui::EndFrame();
  };
  frame(true);
  frame(false);
  // Focusing selects the text; End puts the caret at the end without a selection.
  ImGuiGlue_OnKey(SDL_SCANCODE_END, true);
  frame(false);
  ImGuiGlue_OnKey(SDL_SCANCODE_END, false);
  frame(false);
  ImGuiInputTextState* state = ImGui::GetInputTextState(id);
  ASSERT_NE(state, nullptr);
  EXPECT_FALSE(state->HasSelection());

  SDL_SetModState(KMOD_LCTRL);
  ImGuiGlue_OnKey(SDL_SCANCODE_A, true);
  frame(false);
  ImGuiGlue_OnKey(SDL_SCANCODE_A, false);
  SDL_SetModState(KMOD_NONE);
  ImGuiGlue_OnKey(SDL_SCANCODE_LCTRL, false);
  state = ImGui::GetInputTextState(id);
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->HasSelection());
  EXPECT_EQ(state->GetSelectionStart(), 0);
  EXPECT_EQ(state->GetSelectionEnd(), static_cast<int>(strlen(text)));
  ImGuiGlue_Shutdown();
}

}  // namespace
