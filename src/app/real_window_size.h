#pragma once
// The size a window really has on the screen. SDL answers with the size it last asked for or
// was told: without a window manager a full-screen request leaves the window as it was while SDL
// reports the display's size, and a window manager may give a window another size than asked.

#include <SDL2/SDL.h>

#include "core/point.h"

// The window's size as the display server has it (X11), else its drawable size; (0, 0) without
// a window.
Point RealWindowSize(SDL_Window* window);
