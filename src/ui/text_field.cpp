#include "ui/text_field.h"

#include <SDL2/SDL_keycode.h>
#include <utf8.h>

#include <iterator>

namespace {
std::deque<int> gQueue;
int gActiveFieldCount = 0;
}  // namespace

// Only keypad Enter is ever taken from the dispatch, and only while a field is active.
bool TextFieldKeyDown(int key, int /*repeat*/) {
  return key == SDLK_KP_ENTER && IsAnyTextFieldActive();
}

bool TextFieldKeyUp(int key) { return key == SDLK_KP_ENTER && IsAnyTextFieldActive(); }

void QueueTextInput(const std::string& utf8) {
  if (utf8 == "`" || gQueue.size() >= kTextInputQueueLimit) return;
  std::string valid;
  utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(valid));
  for (auto it = valid.begin(); it != valid.end() && gQueue.size() < kTextInputQueueLimit;)
    gQueue.push_back(static_cast<int>(utf8::next(it, valid.end())));
}

bool IsAnyTextFieldActive() { return gActiveFieldCount > 0; }

const std::deque<int>& GetTextInputQueue() { return gQueue; }

void ClearTextInputQueue() { gQueue.clear(); }
