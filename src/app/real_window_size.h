#pragma once
// The window as the display server sees it. Its real size on the screen: SDL answers with the
// size it last asked for or was told: without a window manager a full-screen request leaves the
// window as it was while SDL reports the display's size, and a window manager may give a window
// another size than asked.

#include <SDL2/SDL.h>

#include "core/point.h"

// The window's size as the display server has it (X11), else its drawable size; (0, 0) without
// a window.
Point RealWindowSize(SDL_Window* window);

// Asks the display server to send this program no more input-extension events and takes in
// those already on their way, ahead of closing the display. The display's close drops the input
// extension's records before its last round trip; an input event arriving in that trip (the
// pointer moving while the game quits) makes the extension look itself up again under the
// display's lock, and the program hangs on its way out.
void StopInputExtensionEvents(SDL_Window* window);

// The input-extension event kinds this program has asked for on the root window, all devices
// together; 0 without a display server or the extension.
int RootInputExtensionEventKinds(SDL_Window* window);
