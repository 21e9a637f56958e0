#pragma once
// The screens that take input, front to back. A screen (the title, the campaign map, the map
// editor, a window over them) answers each input event with whether it took it; the stack gives
// the event to the top screen first and to the ones below only while none has taken it. A
// pointer move that a screen took still reaches the screens below as covered (by default a move
// to no pointer, (-1, -1)), so nothing under a window stays hovered.
//
// The stack holds no screen: its owner does, and pushes a screen as it comes to the front and
// pops it as it leaves. A window may instead keep its place and stand on the stack only while it
// is open (`IsShown`): a closed screen lets every event pass.
//
// The stack also updates and draws its screens, back to front: a screen that holds the ones
// under it (`HoldsBelow`, a pause) keeps them from updating, and one that hides a screen under
// it (`Hides`) keeps that one from being drawn.

#include <vector>

class FocusWindow;

class Screen {
 public:
  Screen() = default;
  virtual ~Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // False while the screen stands aside (a closed window).
  virtual bool IsShown() const { return true; }
  // Once a frame, and the drawing, where the owner leaves them to the screen.
  virtual void Update() {}
  virtual void Draw() {}
  // While shown, the screens under it make no update.
  virtual bool HoldsBelow() const { return false; }
  // While shown, the screen `below` (one under it) is not drawn.
  virtual bool Hides(const Screen& /*below*/) const { return false; }
  // Each input returns true when the screen took the event. (x, y) in UI pixels, (-1, -1) for
  // no pointer; state 1 press, 2 release; mouse buttons 1 left, 2 middle, 3 right, 4 and 5 the
  // side buttons; touches: kind 1 down, 2 up.
  virtual bool OnMouseButton(int /*state*/, int /*button*/) { return false; }
  // One step of the wheel: 1 turned away from the user (up), -1 towards the user (down).
  virtual bool OnWheel(int /*steps*/) { return false; }
  virtual bool OnKey(int /*state*/, int /*key*/) { return false; }
  virtual bool OnPointerMove(int /*x*/, int /*y*/) { return false; }
  // A screen above took the pointer's move: by default the move reaches this one as no pointer.
  virtual void OnPointerCovered() { OnPointerMove(-1, -1); }
  virtual bool OnGamepadButton(int /*state*/, int /*button*/) { return false; }
  virtual bool OnTouch(int /*kind*/, int /*x*/, int /*y*/) { return false; }
  // A held touch moved to (x, y).
  virtual bool OnTouchMove(int /*x*/, int /*y*/) { return false; }
};

// A modal window as a screen: shown while it is open, it takes every event it is given. With
// `skipsOpeningClick` the second half of the double click that opened it is taken but not given
// to it: it belongs to what opened the window.
class WindowScreen : public Screen {
 public:
  explicit WindowScreen(FocusWindow& window, bool skipsOpeningClick = true)
      : window_(window), skipsOpeningClick_(skipsOpeningClick) {}
  bool IsShown() const override;
  // The window draws itself.
  void Draw() override;
  bool OnMouseButton(int state, int button) override;
  bool OnWheel(int steps) override;
  bool OnKey(int state, int key) override;
  bool OnPointerMove(int x, int y) override;
  bool OnGamepadButton(int state, int button) override;
  bool OnTouch(int kind, int x, int y) override;
  bool OnTouchMove(int x, int y) override;

 protected:
  FocusWindow& window_;
  bool skipsOpeningClick_;
};

class ScreenStack {
 public:
  // Puts the screen on top; one already on the stack moves to the top.
  void Push(Screen& screen);
  // Takes the screen off the stack, wherever it stands; nothing when it is not on it.
  void Pop(Screen& screen);
  void Clear() { screens_.clear(); }
  bool Contains(const Screen& screen) const;
  // The top shown screen; null when none is.
  Screen* Front() const;
  // The screens, bottom first.
  const std::vector<Screen*>& GetScreens() const { return screens_; }

  // The shown screens' updates, bottom first, from the top one that holds those under it.
  void Update();
  // The shown screens, bottom first, each unless a shown screen above it hides it.
  void Draw();

  // Each offers the event from the top down; true when a screen took it.
  bool MouseButton(int state, int button);
  bool Wheel(int steps);
  bool Key(int state, int key);
  bool GamepadButton(int state, int button);
  bool Touch(int kind, int x, int y);
  bool TouchMove(int x, int y);
  // The screens below the one that took the move are told it is covered (OnPointerCovered).
  bool PointerMove(int x, int y);

 private:
  template <typename Call>
  bool Offer(Call call);

  std::vector<Screen*> screens_;  // bottom first
};
