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

bool TellsWindowConfigures(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!DisplayOf(window)) return false;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return true;
#else
  (void)window;
  return false;
#endif
}

bool ConfiguredWindowSize(const SDL_Event& event, SDL_Window* window, Point& size) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || !window) return false;
  const SDL_SysWMmsg& msg = *event.syswm.msg;
  if (msg.subsystem != SDL_SYSWM_X11 || msg.msg.x11.event.type != ConfigureNotify) return false;
  const XConfigureEvent& configure = msg.msg.x11.event.xconfigure;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    SDL_ClearError();
    return false;
  }
  if (configure.window != info.info.x11.window) return false;
  size = Point(configure.width, configure.height);
  return true;
#else
  (void)event;
  (void)window;
  (void)size;
  return false;
#endif
}

void PaintWindowBlack(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    SDL_ClearError();
    return;
  }
  Display* display = info.info.x11.display;
  const Window xwindow = info.info.x11.window;
  // The window is made without a background: until its first frame it shows whatever was on the
  // screen there. It is cleared with a black one, which is then taken away again so that the
  // server does not paint over the frames when the window is exposed or resized. No round trip.
  XSetWindowBackground(display, xwindow, BlackPixel(display, DefaultScreen(display)));
  XClearWindow(display, xwindow);
  XSetWindowBackgroundPixmap(display, xwindow, None);
  XFlush(display);
#else
  (void)window;
#endif
}

unsigned long DisplayRequestsSent(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* display = DisplayOf(window);
  return display ? XNextRequest(display) - 1 : 0;
#else
  (void)window;
  return 0;
#endif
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
