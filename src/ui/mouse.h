#pragma once
// The mouse pointer: its position in UI units, the pointer mode the battle screen chooses, the
// choice between the system cursor and a drawn pointer, the hover timer, and the tooltip that a
// hovered control asks to show beside the pointer.
//
// Each frame: BeginFrame, then input (SetPosition; hovered controls SetTooltipText; the battle
// screen SetPointerMode), the update, UpdateHoverTime, the screens' drawing, and Draw last.

#include <map>
#include <string>

#include "core/point.h"

struct SDL_Cursor;
struct SDL_Surface;

class Mouse {
 public:
  // Pointer modes: which pointer picture shows.
  enum PointerMode : int {
    kDefault = 0,
    kCombat = 1,
    kMove = 2,
    kSelect = 3,
    kCombatOff = 4,
    kMoveOff = 5,
    kInfo = 6,
  };
  // Seconds the pointer must rest before its tooltip shows.
  static constexpr float kHoverDelay = 0.15f;
  // A touch held this long or longer is a long press.
  static constexpr float kShortTouch = 0.25f;

  Point position{-1, -1};  // first member: the frame reads it every update

  // true: the pointer is drawn as an image instead of the system cursor.
  void SetSoftwareCursor(bool software) { softwareCursor_ = software; }
  bool IsSoftwareCursor() const { return softwareCursor_; }

  // The per-frame reset, before the frame's events: no tooltip, not immediate, mode 0.
  void BeginFrame();
  void SetPosition(int x, int y);
  Point GetPosition() const { return position; }
  // A left or right button went down (state 1) or up (2); clicks is 2 or more for the second
  // press of a double click. Each press counts.
  void OnButton(int state, int clicks);
  // The number of presses so far, and whether the last one was a double click's second.
  int GetPressCount() const { return pressCount_; }
  bool IsDoubleClickPress() const { return pressClicks_ >= 2; }
  // In touch mode the pointer leaves the screen (-1, -1), so that nothing stays hovered after a
  // tap; other modes keep it.
  void ResetTouchPointer();
  // A finger down starts a touch and a finger up ends it; the touch's time runs in the hover
  // update.
  void StartTouch();
  void EndTouch() { touching_ = false; }
  // The current touch has lasted under 0.25 s; true without a touch.
  bool IsShortTouch() const { return !touching_ || touchTime_ < kShortTouch; }

  void SetPointerMode(int mode) { pointerMode_ = mode; }
  int GetPointerMode() const { return pointerMode_; }
  // "mouse/" and the picture of the current mode ("pointer_move_cb.png" for the move mode with
  // the colour-blind option).
  std::string GetPointerImage() const;

  // Once per update: the hover timer grows while the pointer rests and restarts when it moved
  // (unless a tooltip has been up for 0.2 s and is still asked for).
  void UpdateHoverTime();
  float GetHoverTime() const { return hoverTime_; }
  bool IsHoverDelayPassed() const { return hoverTime_ > kHoverDelay; }
  // Tooltips beside the pointer belong to the mouse: never in gamepad mode.
  bool CanShowTooltip() const;

  // A hovered control asks for a tooltip; an empty text asks for nothing. The text that showed
  // in the last drawn frame shows again at once, without a new delay.
  void SetTooltipText(const std::string& text);
  // The tooltip of a key: the texts of "TipTitle_" + key and "TipText_" + key; an empty key
  // asks for nothing.
  void SetTooltipKey(Point at, const std::string& key);
  const std::string& GetTooltipText() const { return tooltipText_; }
  const std::string& GetTooltipTitle() const { return tooltipTitle_; }
  bool IsTooltipImmediate() const { return immediate_; }
  // The tooltip text the last Draw showed; empty when it showed none.
  const std::string& GetLastShownText() const { return lastShownText_; }

  // Last in every drawn frame. Gamepad mode hides the system cursor; the system cursor shows
  // the current mode's cursor; the drawn pointer shows its picture, with the tooltip below it
  // once the pointer has rested (or at once when it was already up).
  void Draw();

  // Makes a colour system cursor (hot spot at the top-left corner) of a pointer picture and
  // keeps it under the name without its first "img/"; a cursor of the same name is replaced.
  // The surface stays the caller's.
  void RegisterCursor(const std::string& name, SDL_Surface* surface);
  // Null when no cursor has that name.
  SDL_Cursor* GetCursor(const std::string& name) const;

 private:
  void ShowSystemCursor(int state);

  std::string tooltipText_;  // the tooltip asked for this frame
  std::string tooltipTitle_;
  std::string lastShownText_;
  float hoverTime_ = 0.0f;
  float touchTime_ = 0.0f;
  bool touching_ = false;
  bool moved_ = false;
  bool immediate_ = false;
  bool softwareCursor_ = false;
  int pointerMode_ = kDefault;
  int pressCount_ = 0;
  int pressClicks_ = 1;
  int shownCursor_ = -1;  // the SDL_ShowCursor state last set, -1 before the first
  SDL_Cursor* setCursor_ = nullptr;
  std::map<std::string, SDL_Cursor*> cursors_;
};

extern Mouse gMouse;

// Prepares the tooltip texts; a start-up step. Nothing needs preparing: the tooltip texts come
// from the text tables.
void LoadTooltipFile();
