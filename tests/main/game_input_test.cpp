// The input the frame hands on besides the game: a text box of the map editor that has the
// keyboard counts as typing, so the frame's own shortcut keys (mute) leave its letters alone.
#include <gtest/gtest.h>

#include "main/game_services.h"
#include "support/imgui_text_box.h"
#include "ui/text_field.h"

namespace {

TEST(GameInputTyping, AnEditorTextBoxWithTheKeyboardIsTyping) {
  GameInput input;
  ASSERT_FALSE(IsAnyTextFieldActive());
  EXPECT_FALSE(input.IsTyping());
  BeginImGuiTextBox();
  EXPECT_TRUE(input.IsTyping());
  EndImGuiTextBox();
  EXPECT_FALSE(input.IsTyping());
}

}  // namespace
