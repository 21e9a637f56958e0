#pragma once
// The window as the display server sees it. Its real size on the screen: SDL answers with the
// size it last asked for or was told: without a window manager a full-screen request leaves the
// window as it was while SDL reports the display's size, and a window manager may give a window
// another size than asked.

#include <SDL2/SDL.h>

#include "core/point.h"

// The window's size as the display server has it (X11), else its drawable size; (0, 0) without
// a window. A round trip to the display server.
Point RealWindowSize(SDL_Window* window);

// Whether the display server tells every change of the window's size in configure events (an
// X11 window); it then sends them to the event queue as window-system events
// (SDL_SYSWMEVENT), and the size is followed from them without asking for it.
bool TellsWindowConfigures(SDL_Window* window);
// The size a configure event of this window tells; false for any other event.
bool ConfiguredWindowSize(const SDL_Event& event, SDL_Window* window, Point& size);

// Paints the window black at once, without drawing a frame: what shows before the first frame
// (X11; elsewhere a window shows nothing before its first frame). Later exposures are left to
// the frames, as before.
void PaintWindowBlack(SDL_Window* window);

// The number of requests this program has sent the window's display server so far; 0 without
// one.
unsigned long DisplayRequestsSent(SDL_Window* window);

// Asks the display server to send this program no more input-extension events and takes in
// those already on their way, ahead of closing the display. The display's close drops the input
// extension's records before its last round trip; an input event arriving in that trip (the
// pointer moving while the game quits) makes the extension look itself up again under the
// display's lock, and the program hangs on its way out.
void StopInputExtensionEvents(SDL_Window* window);

// The input-extension event kinds this program has asked for on the root window, all devices
// together; 0 without a display server or the extension.
int RootInputExtensionEventKinds(SDL_Window* window);
