#pragma once
// Text-field input: the hooks that the event dispatch calls for every key and text event, and
// the shared queue of typed code points that the active field drains.
// Stand-in: no field exists until the text input field of issue 50 (option controls), so no
// field is ever active and no key is taken.

#include <deque>
#include <string>

// At most this many codes wait in the queue; later ones are dropped.
inline constexpr size_t kTextInputQueueLimit = 999;

// A key went down; true when an active field took it (the key then goes no further).
// `repeat` is non-zero for the field's own key repeat.
bool TextFieldKeyDown(int key, int repeat);
// A key went up; true when an active field took it.
bool TextFieldKeyUp(int key);
// Appends the code points of typed UTF-8 text to the queue. A lone back-quote is ignored: that
// key toggles the console. Malformed bytes become U+FFFD.
void QueueTextInput(const std::string& utf8);
// True while a text field has the focus.
bool IsAnyTextFieldActive();

// The queued codes, oldest first.
const std::deque<int>& GetTextInputQueue();
void ClearTextInputQueue();
