/*
 * Collects editing keys, typed characters and accept requests as integers in one queue shared by
 * all fields, and lets the active field apply them to its text in Update. Key events and text
 * input only fill the queue; nothing changes until a field drains it. If several fields are
 * active, the first one updated takes the codes. Activate empties the queue, and the shared count
 * of active fields must go up and down once for each activation.
 */
#include "ui/text_field.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_keycode.h>
#include <utf8.h>

#include <algorithm>
#include <array>
#include <climits>
#include <iterator>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/text_convert.h"
#include "render/gl_primitives.h"
#include "text/char_sets.h"
#include "text/print.h"

namespace {

// A held key repeats after half a second, then at most every 50 ms, about 20 times a second.
constexpr int kRepeatFirstMs = 500;
constexpr int kRepeatNextMs = 50;
constexpr int kBlinkMs = 1000;

struct SharedInput {
  std::array<int, kTextInputQueueLimit> queue{};
  int count = 0;
  int activeFields = 0;
  int heldKey = 0;
  IntervalTimer repeat;
  // The frame whose key repeat has been counted: a held key repeats at one pace however many
  // fields are updated in a frame.
  unsigned repeatFrame = 0;
  bool repeatCounted = false;
};
SharedInput gInput;

// A full queue drops the code silently.
void Push(int code) {
  if (gInput.count < kTextInputQueueLimit) gInput.queue[gInput.count++] = code;
}

// Needs a non-empty queue. The rest moves down one place; a forward copy is valid here because the
// destination starts before the source.
int PopFront() {
  const int code = gInput.queue[0];
  std::copy(gInput.queue.begin() + 1, gInput.queue.begin() + gInput.count, gInput.queue.begin());
  --gInput.count;
  return code;
}

bool ControlHeld() { return (SDL_GetModState() & KMOD_CTRL) != 0; }

// The queue code of an editing key; 0 for a key that queues nothing.
int MapKey(int key) {
  switch (key) {
    case SDLK_BACKSPACE:
      return kTextBackspace;
    case SDLK_DELETE:
      return kTextDelete;
    case SDLK_LEFT:
      return kTextLeft;
    case SDLK_RIGHT:
      return kTextRight;
    case SDLK_HOME:
      return kTextHome;
    case SDLK_END:
      return kTextEnd;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return kTextCancel;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // With a CJK language a plain Enter queues nothing, since it also confirms an input method's
      // composition; Ctrl+Enter accepts there.
      return ControlHeld() || !IsCJKLanguage() ? kTextAccept : 0;
    default:
      return 0;
  }
}

// Depends on the keypad Enter and an active field, not on whether a code was queued: Backspace is
// queued and still answers false.
bool TakesKey(int key) { return key == SDLK_KP_ENTER && IsAnyTextFieldActive(); }

// Counts the frame time of the held key once per frame and queues its repeats.
void UpdateKeyRepeat() {
  const unsigned frame = FrameTimer::GetFrameNumber();
  // repeatCounted marks the first call, as the initial repeatFrame of 0 could equal a real frame
  // number.
  if (gInput.repeatCounted && gInput.repeatFrame == frame) return;
  gInput.repeatCounted = true;
  gInput.repeatFrame = frame;
  gInput.repeat.Tick();
  if (gInput.repeat.Expired()) {
    // Passed as a repeat so that the key press does not restart the long first wait; the short one
    // is set right after.
    TextFieldKeyDown(gInput.heldKey, true);
    gInput.repeat.Start(kRepeatNextMs);
  }
}

}  // namespace

bool TextFieldKeyDown(int key, bool repeat) {
  const int code = MapKey(key);
  // No active field is required: codes queued without one stay until a field drains them or the
  // queue is cleared. A key that finds the queue full does not become the held key either.
  if (code != 0 && gInput.count < kTextInputQueueLimit) {
    Push(code);
    if (!repeat) {
      gInput.heldKey = key;
      gInput.repeat.SetRepeat(false);
      gInput.repeat.Start(kRepeatFirstMs);
    }
  }
  return TakesKey(key);
}

bool TextFieldKeyUp(int key) {
  // Only the latest held key counts: with Left held and Right pressed after it, releasing Left
  // leaves Right repeating.
  if (key == gInput.heldKey) {
    gInput.heldKey = 0;
    gInput.repeat.Stop();
  }
  return TakesKey(key);
}

void QueueTextInput(const std::string& utf8) {
  if (utf8 == "`" || gInput.count >= kTextInputQueueLimit) return;
  std::string valid;
  // utf8::next throws on malformed input, so bad sequences are replaced first.
  utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(valid));
  // Text longer than the free room is cut at a whole character.
  for (auto it = valid.begin(); it != valid.end() && gInput.count < kTextInputQueueLimit;)
    Push(static_cast<int>(utf8::next(it, valid.end())));
}

void QueueTextAccept() { Push(kTextAccept); }

bool IsAnyTextFieldActive() { return gInput.activeFields > 0; }

bool IsTypeableChar(int codePoint, bool noSpaces, bool alternateCharSet) {
  // The space is refused here even when the character set contains it.
  if (codePoint == ' ' && noSpaces) return false;
  const CodePointSet& set = alternateCharSet ? GetBasicCharSet() : GetCurrentCharSet();
  return set.count(static_cast<uint32_t>(codePoint)) > 0;
}

Rect2D GetTextInputRect(const Rect2D& area) {
  // Goes from UI pixels to window pixels: at scale 2 an x of 100 becomes 200, and a 1920 window
  // stretched over a 1280 screen makes it 300. The values stay floats to the end, so they are
  // truncated once.
  const float scale = GetUIScale();
  float x = static_cast<float>(area.x) * scale, w = static_cast<float>(area.w) * scale;
  float y = static_cast<float>(area.y) * scale, h = static_cast<float>(area.h) * scale;
  if (IsStretched()) {
    const float sx = static_cast<float>(WindowSizeX()) / static_cast<float>(ScreenSizeX());
    const float sy = static_cast<float>(WindowSizeY()) / static_cast<float>(ScreenSizeY());
    x *= sx;
    w *= sx;
    y *= sy;
    h *= sy;
  }
  return Rect2D(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h));
}

std::vector<int> GetTextInputQueue() {
  return std::vector<int>(gInput.queue.begin(), gInput.queue.begin() + gInput.count);
}

// Old codes stay in the array, but nothing reads past the count.
void ClearTextInputQueue() { gInput.count = 0; }

void ResetTextFields() { gInput = SharedInput(); }

TextField::TextField(int maxLength, bool alternateCharSet, const std::string& prefix)
    : prefix_(Utf8ToWide(prefix)), alternateCharSet_(alternateCharSet), maxLength_(maxLength) {
  blink_.Init(kBlinkMs, kBlinkMs);
  blink_.Start(kBlinkMs);
}

// Gives back this field's share of the active count; otherwise IsAnyTextFieldActive would stay
// true after it is gone.
TextField::~TextField() { Deactivate(); }

void TextField::SetText(const std::string& utf8) {
  text_ = Utf8ToWide(utf8);
  // The copy that kTextCancel restores. Activate does not renew it, so a cancel goes back to the
  // text set here.
  savedText_ = text_;
  caret_ = static_cast<int>(text_.size());
}

std::string TextField::GetText() const { return WideToUtf8(text_); }

void TextField::Activate(const Rect2D& area) {
  // Activating an already active field must not count it twice.
  if (!active_) ++gInput.activeFields;
  active_ = true;
  blink_.Start(kBlinkMs);
  const Rect2D r = GetTextInputRect(area);
  SDL_Rect rect{r.x, r.y, r.w, r.h};
  SDL_SetTextInputRect(&rect);
  caret_ = static_cast<int>(text_.size());
  // Drops what was queued before, such as the key press that led to the activation, so it is not
  // applied to this field.
  ClearTextInputQueue();
}

// Needs an active field, as the count goes down unconditionally; Deactivate and the loop in Update
// both check active_ first.
void TextField::SetInactive() {
  active_ = false;
  --gInput.activeFields;
}

void TextField::Deactivate() {
  if (active_) SetInactive();
}

bool TextField::Update() {
  UpdateKeyRepeat();
  // Accept and cancel clear active_ and so end the loop; codes behind them stay queued.
  while (active_ && gInput.count > 0) {
    const int code = PopFront();
    if (code == 0) break;
    const int length = static_cast<int>(text_.size());
    switch (code) {
      case kTextEnd:
        caret_ = length;
        break;
      case kTextHome:
        caret_ = 0;
        break;
      case kTextRight:
        if (caret_ < length) ++caret_;
        break;
      case kTextLeft:
        if (caret_ > 0) --caret_;
        break;
      case kTextDelete:
        if (!text_.empty() && caret_ < length) text_.erase(static_cast<size_t>(caret_), 1);
        break;
      case kTextBackspace:
        // The caret steps back first and then marks the character to erase: in "abc" with the
        // caret at 2, "b" goes and the caret is at 1.
        if (!text_.empty() && caret_ > 0) text_.erase(static_cast<size_t>(--caret_), 1);
        break;
      case kTextClear:
        text_.clear();
        caret_ = 0;
        break;
      case kTextCancel:
        text_ = savedText_;
        // The saved text may be shorter: a caret at 8 in a restored text of 3 characters moves to
        // 3.
        caret_ = std::min(caret_, static_cast<int>(text_.size()));
        SetInactive();
        break;
      case kTextAccept:
        SetInactive();
        break;
      default:
        // A negative maxLength_ means no limit. The prefix does not count towards the length.
        if (code > 0 && (maxLength_ < 0 || length < maxLength_) &&
            IsTypeableChar(code, noSpaces_, alternateCharSet_)) {
          text_.insert(static_cast<size_t>(caret_), 1, static_cast<wchar_t>(code));
          ++caret_;
        }
        break;
    }
  }
  // A moved caret restarts the blink and so shows at once. Only the place after the whole drain is
  // compared, so a Right and a Left in one update cancel out.
  if (caret_ != lastCaret_) blink_.Start(kBlinkMs);
  lastCaret_ = caret_;
  blink_.Tick();
  return blink_.Expired();
}

std::string TextField::Shown() const { return WideToUtf8(prefix_ + text_); }

float TextField::CaretWidth(int font) const {
  // The prefix is measured too because Shown draws it before the text; INT_MAX keeps the measured
  // string on one line.
  const std::wstring upTo = prefix_ + text_.substr(0, static_cast<size_t>(caret_));
  return GetTextSize(font, INT_MAX, WideToUtf8(upTo)).x;
}

// Elapsed time is in seconds: 1000 / 2000 gives 0.5, so the caret shows for the first half of each
// one-second blink.
bool TextField::IsCaretShown() const { return active_ && blink_.GetElapsed() < kBlinkMs / 2000.0f; }

void TextField::Draw(int font, int x, int y, int wrapWidth) {
  const std::string shown = Shown();
  if (wrapWidth > 0)
    PrintStringWrappedCentered(font, wrapWidth, shown, x, y, COLOR_WHITE);
  else
    PrintStringCentered(font, shown, x, y, COLOR_WHITE);
  if (!IsCaretShown()) return;
  const PointF full = GetTextSize(font, INT_MAX, shown);
  // Centred text starts half its width left of x: with x 400, width 100 and 60 up to the caret,
  // the bar stands at 408.
  const float cx = static_cast<float>(x) - full.x / 2 + CaretWidth(font) - 2;
  const float cy = static_cast<float>(y) - (font == 15 ? 5.0f : 0.0f);
  GL_DrawRect(false, cx, cy, 2, full.y * 0.7f, COLOR_YELLOW, COLOR_NONE);
}

namespace {

PointF PrintLine(int font, const std::string& text, int x, int y, GL_Color colour, GL_Color outline,
                 bool right) {
  // Without an outline colour the plain print calls are used; `right` makes x the text's right
  // edge instead of its left.
  if (IsNoneColor(outline))
    return right ? PrintStringRight(font, text, x, y, colour)
                 : PrintString(font, text, x, y, colour);
  return right ? PrintStringRightOutlined(font, Point(x, y), text, colour, outline)
               : PrintStringOutlined(font, Point(x, y), text, colour, outline);
}

}  // namespace

void TextField::DrawStyled(int font, int x, int y, GL_Color colour, GL_Color outline) {
  PrintLine(font, Shown(), x, y, colour, outline, false);
  if (!IsCaretShown()) return;
  const float h = GetTextSize(font, INT_MAX, Shown()).y;
  const float cx = static_cast<float>(x) + CaretWidth(font) - 2;
  // The bar covers the middle 80 % of the text height: for a height of 20 it starts 2 down and is
  // 16 tall, before the shift for font 15.
  const float cy = static_cast<float>(y) + h * 0.1f - (font == 15 ? 7.0f : 0.0f);
  GL_DrawRect(false, cx, cy, 2, h * 0.8f, COLOR_YELLOW, COLOR_NONE);
}

void TextField::DrawRight(int font, int x, int y, GL_Color colour, GL_Color outline) {
  PrintLine(font, Shown(), x, y, colour, outline, true);
  if (!IsCaretShown()) return;
  const float h = GetTextSize(font, INT_MAX, Shown()).y;
  const float cx = static_cast<float>(x) - CaretWidth(font) + 2;
  // Same vertical placement as in DrawStyled, so the caret sits at one height in both alignments.
  const float cy = static_cast<float>(y) + h * 0.1f - (font == 15 ? 7.0f : 0.0f);
  GL_DrawRect(false, cx, cy, 2, h * 0.8f, COLOR_YELLOW, COLOR_NONE);
}
