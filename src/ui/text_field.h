#pragma once
// Single-line text entry. Typed characters and editing keys do not go to a field directly: the
// event dispatch puts them into one shared queue of key codes (the hooks below), and the active
// field drains that queue in its per-frame Update. A code above 0 is a character to insert, 0
// ends a drain, and the negative codes are editing commands. Editing keys repeat while held:
// the first repeat after 500 ms, then every 50 ms, however many fields are updated in a frame.
// Characters the fonts cannot show, and characters beyond the field's length, are dropped
// silently.
//
// Main thread only: the queue, the held key and the count of active fields are shared by every
// field.

#include <string>
#include <vector>

#include "app/interval_timer.h"
#include "core/colors.h"
#include "core/geometry.h"

// At most this many codes wait in the queue; input arriving while it is full is lost.
inline constexpr int kTextInputQueueLimit = 1000;

// The queue's editing commands.
enum TextFieldCode : int {
  kTextAccept = -1,     // the field becomes inactive, the text stays
  kTextCancel = -2,     // the text of the last SetText comes back; the field becomes inactive
  kTextClear = -3,      // empty text, caret at 0
  kTextBackspace = -4,  // removes the character before the caret
  kTextDelete = -5,     // removes the character at the caret
  kTextLeft = -6,
  kTextRight = -7,
  kTextHome = -8,
  kTextEnd = -9,
};

// A key went down: an editing key is queued (Return and keypad Enter accept only with Control
// held or outside Chinese, Japanese and Korean, whose input methods use Return). True only for
// keypad Enter while a field is active: that key then goes no further.
bool TextFieldKeyDown(int key, bool repeat);
// A key went up: the held key stops repeating. True as for TextFieldKeyDown.
bool TextFieldKeyUp(int key);
// Appends the code points of typed UTF-8 text to the queue. A lone back-quote is ignored: that
// key toggles the console. Malformed bytes become U+FFFD.
void QueueTextInput(const std::string& utf8);
// Queues the end of editing behind what was typed before it (a caller that gives Return its
// meaning where the field leaves it to the input method).
void QueueTextAccept();
// True while a text field takes input.
bool IsAnyTextFieldActive();
// A space is refused with `noSpaces`; any other character is typeable when the current
// language's character set holds it (with `alternateCharSet`, the basic set: digits, Latin
// letters and the space).
bool IsTypeableChar(int codePoint, bool noSpaces, bool alternateCharSet);
// The area of `area` (UI units) in window pixels, as the platform's input method wants it.
Rect2D GetTextInputRect(const Rect2D& area);

// The queued codes, oldest first.
std::vector<int> GetTextInputQueue();
void ClearTextInputQueue();
// Empty queue, no held key, no active field (tests).
void ResetTextFields();

class TextField {
 public:
  // maxLength < 0: no limit.
  TextField(int maxLength, bool alternateCharSet, const std::string& prefix);
  ~TextField();
  TextField(const TextField&) = delete;
  TextField& operator=(const TextField&) = delete;

  // Text and the text that cancel restores; the caret goes to the end.
  void SetText(const std::string& utf8);
  std::string GetText() const;
  void SetNoSpaces(bool on) { noSpaces_ = on; }
  // Takes input from now on: the caret at the end, the queue emptied, the platform told where
  // the text is entered.
  void Activate(const Rect2D& area);
  void Deactivate();
  bool IsActive() const { return active_; }
  int GetCaret() const { return caret_; }
  // Once per frame: the key repeat, the queue while active, the caret blink. True when a blink
  // period has just ended.
  bool Update();
  // Centred on x.
  void Draw(int font, int x, int y, int wrapWidth);
  // Left-aligned at x.
  void DrawStyled(int font, int x, int y, GL_Color colour, GL_Color outline);
  // Right-aligned at x.
  void DrawRight(int font, int x, int y, GL_Color colour, GL_Color outline);
  // The caret is drawn (active, first half of the blink).
  bool IsCaretShown() const;

 private:
  std::string Shown() const;
  // The width of prefix and text up to the caret.
  float CaretWidth(int font) const;
  void SetInactive();

  std::wstring prefix_;
  std::wstring text_;
  std::wstring savedText_;
  int caret_ = 0;
  int lastCaret_ = -1;
  bool active_ = false;
  bool alternateCharSet_ = false;
  int maxLength_ = -1;
  bool noSpaces_ = false;
  IntervalTimer blink_;
};
