// Kept apart: the X11 headers define names (None, Status, Always, ...) that other code uses.
#include "app/real_window_size.h"

// SDL's installed headers leave the X11 part of the window-system record out unless asked.
#if defined(__linux__) && !defined(SDL_VIDEO_DRIVER_X11)
#define SDL_VIDEO_DRIVER_X11 1
#endif
#include <SDL2/SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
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
