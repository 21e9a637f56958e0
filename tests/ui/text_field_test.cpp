/*
 * Feeds UTF-8 strings to QueueTextInput and checks the code points that reach the queue, then the
 * key handlers with no field active. Queue and fields outlive a test, so the fixture calls
 * ResetTextFields before and after each one.
 */
#include "ui/text_field.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int> Queue() {
  const auto& q = GetTextInputQueue();
  return std::vector<int>(q.begin(), q.end());
}

class TextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetTextFields(); }
  void TearDown() override { ResetTextFields(); }
};

TEST_F(TextFieldTest, QueuesCodePointsInOrder) {
  QueueTextInput("a");
  QueueTextInput("é€");
  QueueTextInput("ก😀");
  EXPECT_EQ(Queue(), (std::vector<int>{'a', 0xE9, 0x20AC, 0x0E01, 0x1F600}));
}

TEST_F(TextFieldTest, LoneBackQuoteIsTheConsoleKey) {
  QueueTextInput("`");
  EXPECT_TRUE(Queue().empty());
  // The back quote is dropped only when it is the whole input; behind another character it is
  // queued.
  QueueTextInput("a`");
  EXPECT_EQ(Queue(), (std::vector<int>{'a', '`'}));
}

TEST_F(TextFieldTest, MalformedBytesAreReplaced) {
  // Split in two because a hex escape takes every hex digit after it, and 'b' is one.
  QueueTextInput(
      "a\xff"
      "b\xe0");
  EXPECT_EQ(Queue(), (std::vector<int>{'a', 0xFFFD, 'b', 0xFFFD}));
}

TEST_F(TextFieldTest, QueueHoldsAtMost1000Codes) {
  QueueTextInput(std::string(990, 'x'));
  // Only ten of these fit: 990 + 10 = 1000.
  QueueTextInput(std::string(20, 'y'));
  ASSERT_EQ(GetTextInputQueue().size(), 1000u);
  EXPECT_EQ(GetTextInputQueue().back(), 'y');
  QueueTextInput("z");
  EXPECT_EQ(GetTextInputQueue().size(), 1000u);
  EXPECT_EQ(GetTextInputQueue().back(), 'y');
  // A full queue takes no editing key either.
  TextFieldKeyDown(SDLK_BACKSPACE, false);
  EXPECT_EQ(GetTextInputQueue().back(), 'y');
}

TEST_F(TextFieldTest, WithoutAnActiveFieldNoKeyIsTaken) {
  EXPECT_FALSE(IsAnyTextFieldActive());
  for (int key : {SDLK_KP_ENTER, SDLK_RETURN, SDLK_BACKSPACE, SDLK_a}) {
    EXPECT_FALSE(TextFieldKeyDown(key, false)) << key;
    EXPECT_FALSE(TextFieldKeyUp(key)) << key;
  }
}

}  // namespace
