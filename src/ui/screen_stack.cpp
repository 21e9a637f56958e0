/*
 * Keeps a list of borrowed screen pointers, bottom first, and walks it for input, updates and
 * drawing. Input runs from the end of the list to its start and stops at the first taker; updates
 * and drawing run the other way. Each walk uses a copy of the list and asks Contains before it
 * calls a screen, because a handler may pop screens mid-walk. WindowScreen adapts a FocusWindow to
 * this scheme and answers true to its input whatever the window did with it.
 */
#include "ui/screen_stack.h"

#include <algorithm>

#include "ui/focus_window.h"

bool WindowScreen::IsShown() const { return window_.IsOpen(); }

void WindowScreen::Draw() { window_.Draw(); }

bool WindowScreen::OnMouseButton(int state, int button) {
  // The skipped click still returns true, so it does not fall through to the screens below.
  if (!skipsOpeningClick_ || !window_.IsOpeningDoubleClick()) window_.OnMouseButton(state, button);
  return true;
}

bool WindowScreen::OnWheel(int steps) {
  window_.OnWheel(steps);
  return true;
}

bool WindowScreen::OnKey(int state, int key) {
  window_.OnKey(state, key);
  return true;
}

bool WindowScreen::OnPointerMove(int x, int y) {
  window_.OnMouseMove(x, y);
  return true;
}

bool WindowScreen::OnGamepadButton(int state, int button) {
  window_.OnGamepadButton(state, button);
  return true;
}

bool WindowScreen::OnTouch(int kind, int x, int y) {
  window_.OnTouch(kind, x, y);
  return true;
}

bool WindowScreen::OnTouchMove(int x, int y) {
  window_.OnTouchMove(x, y);
  return true;
}

void ScreenStack::Push(Screen& screen) {
  // Popping first keeps a pointer on the list at most once: pushing A onto A, B, C gives B, C, A.
  Pop(screen);
  screens_.push_back(&screen);
}

void ScreenStack::Pop(Screen& screen) {
  screens_.erase(std::remove(screens_.begin(), screens_.end(), &screen), screens_.end());
}

bool ScreenStack::Contains(const Screen& screen) const {
  return std::find(screens_.begin(), screens_.end(), &screen) != screens_.end();
}

Screen* ScreenStack::Front() const {
  for (auto it = screens_.rbegin(); it != screens_.rend(); ++it)
    if ((*it)->IsShown()) return *it;
  return nullptr;
}

void ScreenStack::Update() {
  // A copy: an update may put other screens in place of these.
  const std::vector<Screen*> screens = screens_;
  std::size_t first = 0;
  // Counts an unsigned index down without wrapping; an empty list makes no pass. With four screens
  // and index 2 holding, only 2 and 3 update; with no holder `first` stays 0.
  for (std::size_t i = screens.size(); i-- > 0;) {
    if (screens[i]->IsShown() && screens[i]->HoldsBelow()) {
      first = i;
      break;
    }
  }
  for (std::size_t i = first; i < screens.size(); ++i)
    if (Contains(*screens[i]) && screens[i]->IsShown()) screens[i]->Update();
}

void ScreenStack::Draw() {
  const std::vector<Screen*> screens = screens_;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    Screen& screen = *screens[i];
    if (!Contains(screen) || !screen.IsShown()) continue;
    bool hidden = false;
    // A hider counts even when a screen above hides it in turn.
    for (std::size_t j = i + 1; j < screens.size() && !hidden; ++j)
      hidden = screens[j]->IsShown() && screens[j]->Hides(screen);
    if (!hidden) screen.Draw();
  }
}

template <typename Call>
bool ScreenStack::Offer(Call call) {
  // A copy: a screen may push or pop while it handles the event.
  const std::vector<Screen*> screens = screens_;
  for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
    // Contains compares addresses only, so it must come before IsShown, which dereferences a
    // pointer that may have been popped.
    if (!Contains(**it) || !(*it)->IsShown()) continue;
    if (call(**it)) return true;
  }
  return false;
}

bool ScreenStack::MouseButton(int state, int button) {
  return Offer([&](Screen& s) { return s.OnMouseButton(state, button); });
}

bool ScreenStack::Wheel(int steps) {
  return Offer([&](Screen& s) { return s.OnWheel(steps); });
}

bool ScreenStack::Key(int state, int key) {
  return Offer([&](Screen& s) { return s.OnKey(state, key); });
}

bool ScreenStack::GamepadButton(int state, int button) {
  return Offer([&](Screen& s) { return s.OnGamepadButton(state, button); });
}

bool ScreenStack::Touch(int kind, int x, int y) {
  return Offer([&](Screen& s) { return s.OnTouch(kind, x, y); });
}

bool ScreenStack::TouchMove(int x, int y) {
  return Offer([&](Screen& s) { return s.OnTouchMove(x, y); });
}

bool ScreenStack::PointerMove(int x, int y) {
  bool taken = false;
  // The callback answers false throughout so that Offer visits every shown screen; the real answer
  // travels in `taken`. If the middle of three screens takes the move, the bottom one gets
  // OnPointerCovered.
  Offer([&](Screen& s) {
    if (taken) {
      s.OnPointerCovered();
      return false;
    }
    taken = s.OnPointerMove(x, y);
    return false;
  });
  return taken;
}
