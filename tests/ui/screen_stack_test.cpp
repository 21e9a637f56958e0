// The screen stack: an event goes to the top shown screen first and down only while it is not
// taken; a closed window lets it pass; a taken pointer move reaches the screens below as no
// pointer; a screen may leave the stack while it handles an event.
#include "ui/screen_stack.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ui/focus_window.h"

namespace {

using StackLines = std::vector<std::string>;

class NamedScreen : public Screen {
 public:
  NamedScreen(std::string name, StackLines& log, bool takes)
      : name_(std::move(name)), log_(log), takes_(takes) {}
  bool OnMouseButton(int state, int button) override {
    return Note("Button " + std::to_string(state) + " " + std::to_string(button));
  }
  bool OnKey(int state, int key) override {
    return Note("Key " + std::to_string(state) + " " + std::to_string(key));
  }
  bool OnPointerMove(int x, int y) override {
    return Note("Move " + std::to_string(x) + " " + std::to_string(y));
  }
  bool OnGamepadButton(int state, int button) override {
    return Note("Pad " + std::to_string(state) + " " + std::to_string(button));
  }
  bool OnTouch(int kind, int x, int y) override {
    return Note("Touch " + std::to_string(kind) + " " + std::to_string(x) + " " +
                std::to_string(y));
  }
  // Popped from `stack` when this screen handles an event.
  ScreenStack* stack = nullptr;
  Screen* pops = nullptr;

 private:
  bool Note(const std::string& line) {
    log_.push_back(name_ + "." + line);
    if (stack && pops) stack->Pop(*pops);
    return takes_;
  }
  std::string name_;
  StackLines& log_;
  bool takes_;
};

class KeyWindow : public FocusWindow {
 public:
  bool OnKey(int state, int key) override {
    keys.push_back(state * 1000 + key);
    return true;
  }
  std::vector<int> keys;
};

TEST(ScreenStack, TheTopTakesFirstAndTheEventGoesDownOnlyWhileNotTaken) {
  StackLines log;
  NamedScreen bottom("bottom", log, true);
  NamedScreen passes("passes", log, false);
  NamedScreen top("top", log, true);
  ScreenStack stack;
  stack.Push(bottom);
  stack.Push(passes);
  EXPECT_TRUE(stack.Key(1, 65));
  EXPECT_TRUE(stack.MouseButton(1, 1));
  EXPECT_TRUE(stack.GamepadButton(1, 0));
  EXPECT_TRUE(stack.Touch(1, 2, 3));
  EXPECT_EQ(log, (StackLines{"passes.Key 1 65", "bottom.Key 1 65", "passes.Button 1 1",
                             "bottom.Button 1 1", "passes.Pad 1 0", "bottom.Pad 1 0",
                             "passes.Touch 1 2 3", "bottom.Touch 1 2 3"}));
  log.clear();
  stack.Push(top);
  EXPECT_EQ(stack.Front(), &top);
  stack.Key(1, 66);
  stack.PointerMove(7, 8);
  EXPECT_EQ(log,
            (StackLines{"top.Key 1 66", "top.Move 7 8", "passes.Move -1 -1", "bottom.Move -1 -1"}));
  // Pushing a screen that is on the stack moves it to the top; popping takes it off.
  stack.Push(bottom);
  EXPECT_EQ(stack.GetScreens(), (std::vector<Screen*>{&passes, &top, &bottom}));
  stack.Pop(top);
  stack.Pop(top);
  EXPECT_EQ(stack.GetScreens(), (std::vector<Screen*>{&passes, &bottom}));
}

TEST(ScreenStack, AClosedWindowLetsEveryEventPassAndAnOpenOneTakesIt) {
  StackLines log;
  NamedScreen below("below", log, true);
  KeyWindow window;
  WindowScreen windowScreen(window);
  ScreenStack stack;
  stack.Push(below);
  stack.Push(windowScreen);
  EXPECT_EQ(stack.Front(), &below);
  stack.Key(1, 27);
  window.FocusWindow::Open();
  EXPECT_EQ(stack.Front(), &windowScreen);
  stack.Key(1, 27);
  stack.Touch(1, 0, 0);
  EXPECT_EQ(log, StackLines{"below.Key 1 27"});
  EXPECT_EQ(window.keys, std::vector<int>{1027});
}

TEST(ScreenStack, AScreenPoppedWhileAnEventIsHandledIsNotOfferedIt) {
  StackLines log;
  NamedScreen bottom("bottom", log, true);
  NamedScreen middle("middle", log, true);
  NamedScreen top("top", log, false);
  ScreenStack stack;
  stack.Push(bottom);
  stack.Push(middle);
  stack.Push(top);
  top.stack = &stack;
  top.pops = &middle;
  stack.Key(1, 1);
  EXPECT_EQ(log, (StackLines{"top.Key 1 1", "bottom.Key 1 1"}));
  EXPECT_FALSE(stack.Contains(middle));
}

}  // namespace
