/*
 * Sorts SDL events by type and passes their fields to the virtual handlers, so a derived class
 * overrides just the ones it needs. Keys go through the optional input sinks before and after the
 * handler, typed text goes to the sinks alone, and mouse buttons first pass a check of the input
 * mode. Event types without a case are dropped.
 */
#include "app/event.h"

#include "app/services.h"
#include "app/settings.h"

void CEvent::OnEvent(SDL_Event* event) {
  switch (event->type) {
    case SDL_QUIT:
      OnExit();
      break;
    case SDL_WINDOWEVENT:
      switch (event->window.event) {
        case SDL_WINDOWEVENT_MOVED:
          OnWindowMoved();
          break;
        case SDL_WINDOWEVENT_RESIZED:
          OnWindowResize(event->window.data1, event->window.data2);
          break;
        case SDL_WINDOWEVENT_MAXIMIZED:
          OnMaximize();
          break;
        case SDL_WINDOWEVENT_RESTORED:
          OnRestore();
          break;
        default:
          break;
      }
      break;
    case SDL_SYSWMEVENT:
      OnWindowSystemEvent(*event);
      break;
    case SDL_KEYDOWN: {
      SDL_Keycode key = event->key.keysym.sym;
      // When TakeKey answers true the key is used up: neither the handler nor AfterKey sees it.
      if (input_ && input_->TakeKey(key, true)) break;
      OnKeyDown(key);
      if (input_) input_->AfterKey(SDL_GetScancodeFromKey(key), true);
      break;
    }
    case SDL_KEYUP: {
      SDL_Keycode key = event->key.keysym.sym;
      if (input_ && input_->TakeKey(key, false)) break;
      OnKeyUp(key);
      if (input_) input_->AfterKey(SDL_GetScancodeFromKey(key), false);
      break;
    }
    case SDL_TEXTINPUT:
      if (input_) input_->Text(event->text.text);
      break;
    case SDL_MOUSEMOTION:
      // SDL also makes mouse events out of touches, marked with this id; they are skipped so that
      // a touch does not count as the mouse.
      if (event->motion.which != SDL_TOUCH_MOUSEID) OnMouseMove(event->motion.x, event->motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event->button.which != SDL_TOUCH_MOUSEID) {
        // A click made in another input mode only switches the mode back to the mouse.
        bool wasMouse = IsMouseMode();
        // The old mode has to be read before this switch, or the switching click would pass for a
        // mouse click.
        SetMouseMode();
        if (wasMouse) {
          // A press carries its own place: the pointer is there, whatever motion came before.
          OnMouseMove(event->button.x, event->button.y);
          mouseClicks_ = event->button.clicks > 1 ? event->button.clicks : 1;
          OnMouseButton(event->type == SDL_MOUSEBUTTONDOWN ? 1 : 2, event->button.button);
          // Back to 1, so that code running outside a button event does not see a stale double
          // click.
          mouseClicks_ = 1;
        }
      }
      break;
    case SDL_MOUSEWHEEL:
      OnMouseWheel(event->wheel.y > 0 ? 0 : 1);
      break;
    case SDL_CONTROLLERAXISMOTION:
      OnControllerAxis(event->caxis.which, event->caxis.axis, event->caxis.value);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      OnControllerButton(event->cbutton.which, event->cbutton.button,
                         static_cast<int>(event->type));
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      OnControllerDevice(event->cdevice.which);
      break;
    default:
      break;
  }
}
