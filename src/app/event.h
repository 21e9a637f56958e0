#pragma once
// CEvent turns one SDL event into a call of one of its virtual handlers. The application object
// derives from it; the slot order below is kept so that the handler numbering stays stable.

#include <SDL2/SDL_events.h>

#include <string>

class InputSinks;

class CEvent {
 public:
  // The sinks give the dispatcher the text fields and the ImGui glue, which see keys and text
  // around the handlers; without them those steps are skipped.
  explicit CEvent(InputSinks* input = nullptr) : input_(input) {}
  virtual ~CEvent() = default;

  virtual void OnEvent(SDL_Event* event);

  virtual void Reserved3() {}
  virtual void Reserved4() {}
  virtual void OnKeyDown(int /*key*/) {}
  virtual void OnKeyUp(int /*key*/) {}
  virtual void Reserved7() {}
  virtual void Reserved8() {}
  virtual void Reserved9() {}
  virtual void OnMouseMove(int /*x*/, int /*y*/) {}
  virtual void OnMouseWheel(int /*direction*/) {}  // 0 up, 1 down
  virtual void OnControllerDevice(int /*deviceIndex*/) {}
  virtual void OnMouseButton(int /*state*/, int /*button*/) {}  // state 1 press, 2 release
  virtual void Reserved14() {}
  virtual void Reserved15() {}
  virtual void Reserved16() {}
  virtual void Reserved17() {}
  virtual void OnControllerAxis(int /*controller*/, int /*axis*/, int /*value*/) {}
  virtual void OnControllerButton(int /*controller*/, int /*button*/, int /*type*/) {}
  virtual void OnExit() {}
  virtual void OnQuit() {}
  virtual void OnWindowResize(int /*width*/, int /*height*/) {}
  virtual void OnWindowMoved() {}
  virtual void OnMaximize() {}
  virtual void OnRestore() {}
  // A window-system event (SDL_SYSWMEVENT): the display server's own, when asked for.
  virtual void OnWindowSystemEvent(const SDL_Event& /*event*/) {}
  virtual void OnUserChanged(const std::string& /*subfolder*/) {}

 protected:
  InputSinks* input_;
  // The click count of the mouse button event being handled: 2 for the second press of a double
  // click (and its release), 1 otherwise.
  int mouseClicks_ = 1;
};
