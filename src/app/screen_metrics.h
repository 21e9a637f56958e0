#pragma once
// Screen metrics in UI units. The UI is laid out on a virtual screen at least 720 units high
// whose width follows the drawing surface's aspect ratio. The application frame stores the
// pixel sizes of the drawing surface (render size) and of the window whenever they change.

#include "core/point.h"

void StoreRenderSize(Point size);
void StoreWindowSize(Point size);

int GetRenderWidth();
int GetRenderHeight();
Point GetRenderSize();
int GetWindowWidth();
int GetWindowHeight();

// 1.0 for windows 720 pixels high or more, else height / 720. Taken from the window height
// only, also where it scales the render height.
float GetUIScale();
int ScreenSizeX();
int ScreenSizeY();
Point GetScreenSize();
Point GetScreenCenter();
int WindowSizeX();
int WindowSizeY();
Point GetWindowSizeUI();

bool IsNarrowScreen();
// Framebuffer objects are in use and the window is wider than 1280 UI units.
bool UsesWideFramebuffer();
// Points on the right or bottom edge still count as on screen.
bool IsOffScreen(Point p);
int GetIconSize();
float GetFontScaleFactor();

// Back to the state at start-up: both sizes (376, 640), both aspects 1.0.
void ResetScreenMetrics();
