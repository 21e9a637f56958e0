// Kept apart: the X11 headers define names (None, Status, Always, ...) that other code uses.
#include "app/real_window_size.h"

// SDL's installed headers leave the X11 part of the window-system record out unless asked.
#if defined(__linux__) && !defined(SDL_VIDEO_DRIVER_X11)
#define SDL_VIDEO_DRIVER_X11 1
#endif
#include <SDL2/SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#endif

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// The X display of the window, or null.
Display* DisplayOf(SDL_Window* window) {
  if (!window) return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  Display* display = nullptr;
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    display = info.info.x11.display;
  SDL_ClearError();
  return display;
}

bool HasInputExtension(Display* display) {
  int opcode = 0, event = 0, error = 0;
  return display && XQueryExtension(display, "XInputExtension", &opcode, &event, &error);
}

}  // namespace
#endif

Point RealWindowSize(SDL_Window* window) {
  Point size(0, 0);
  if (!window) return size;
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) != 0)
      return Point(attributes.width, attributes.height);
  }
  SDL_ClearError();
#endif
  SDL_GL_GetDrawableSize(window, &size.x, &size.y);
  return size;
}

void StopInputExtensionEvents(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* display = DisplayOf(window);
  if (!HasInputExtension(display)) return;
  unsigned char none[XIMaskLen(XI_LASTEVENT)] = {};
  for (int device : {XIAllDevices, XIAllMasterDevices}) {
    XIEventMask mask{device, static_cast<int>(sizeof(none)), none};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
  }
  XSync(display, False);
#else
  (void)window;
#endif
}

int RootInputExtensionEventKinds(SDL_Window* window) {
  int kinds = 0;
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* display = DisplayOf(window);
  if (!HasInputExtension(display)) return 0;
  int count = 0;
  XIEventMask* masks = XIGetSelectedEvents(display, DefaultRootWindow(display), &count);
  for (int i = 0; masks && i < count; ++i)
    for (int b = 0; b < masks[i].mask_len * 8; ++b)
      if (XIMaskIsSet(masks[i].mask, b)) ++kinds;
  if (masks) XFree(masks);
#else
  (void)window;
#endif
  return kinds;
}
