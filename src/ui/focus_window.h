#pragma once
// The base of every modal window and full-screen panel: the open flag, the open and close
// sounds, and the per-frame, drawing and input operations with empty defaults.
//
// A window is a member of the screen that shows it. Where that owner routes input through a
// `ScreenStack` (ui/screen_stack.h), the window stands on it as a `WindowScreen` while open;
// elsewhere the owner offers each event to its windows in its own fixed order and stops at the
// first that took it. Windows are
// built closed and live as long as their owner.

class FocusWindow {
 public:
  static constexpr const char* kOpenSound = "/ui/map/window_open";
  static constexpr const char* kCloseSound = "/ui/map/window_close";
  // The input slots' states, and the mouse buttons.
  static constexpr int kPress = 1;
  static constexpr int kRelease = 2;
  static constexpr int kLeftButton = 1;
  static constexpr int kMiddleButton = 2;
  static constexpr int kRightButton = 3;
  static constexpr int kSideButton1 = 4;
  static constexpr int kSideButton2 = 5;
  // The wheel's steps.
  static constexpr int kWheelUp = 1;
  static constexpr int kWheelDown = -1;

  FocusWindow() = default;
  virtual ~FocusWindow() = default;
  FocusWindow(const FocusWindow&) = delete;
  FocusWindow& operator=(const FocusWindow&) = delete;

  // Open when true, Close when false.
  virtual void SetOpen(bool open);
  // Plays the open sound (also when already open) unless silent, sets the open flag and sends
  // the window's own OnMouseMove (-1, -1), so no button starts out hovered.
  virtual void Open();
  // Nothing when closed; else clears the open flag and plays the close sound unless silent.
  virtual void Close();

  // Called once per frame by the owner while the window is open.
  virtual void Update() {}
  virtual void Draw() {}

  // Input, as the owner passes it on: (x, y) in UI pixels, (-1, -1) for no pointer; state 1
  // press, 2 release; mouse buttons 1 left, 2 middle, 3 right, 4 and 5 the side buttons; wheel
  // steps 1 up (away from the user), -1 down; gamepad button codes; keys.
  // Each answers whether the window took the event: a modal window takes every event while it
  // is open, so its owner passes on exactly what it did not take. The empty defaults take none.
  virtual bool OnMouseMove(int /*x*/, int /*y*/) { return false; }
  virtual bool OnMouseButton(int /*state*/, int /*button*/) { return false; }
  // A window with no use for the wheel still takes it while open, as a modal window does.
  virtual bool OnWheel(int /*steps*/) { return isOpen_; }
  // A touch: kind 1 down, 2 up, at (x, y) in UI pixels; then its moves.
  virtual bool OnTouch(int /*kind*/, int /*x*/, int /*y*/) { return false; }
  virtual bool OnTouchMove(int /*x*/, int /*y*/) { return false; }
  virtual bool OnGamepadButton(int /*state*/, int /*button*/) { return false; }
  virtual bool OnKey(int /*state*/, int /*key*/) { return false; }

  // 1.0 when fully open; windows that slide or fade in answer their progress.
  virtual float GetOpenProgress() { return 1.0f; }

  // A silent window opens and closes without a sound.
  void SetSilent(bool silent) { silent_ = silent; }
  bool IsSilent() const { return silent_; }

  // Owners read this to route input.
  bool IsOpen() const { return isOpen_; }
  // The pointer's current press (or its release) is the second half of a double click whose
  // first press opened this window: it belongs to what opened the window, and the owner does
  // not pass it on (else it would land on the window and, outside its frame, close it at once).
  bool IsOpeningDoubleClick() const;

 protected:
  bool isOpen_ = false;

 private:
  bool silent_ = false;
  int openedAtPress_ = -1;  // the pointer's press count when the window opened
};
