#include "ui/mouse.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_mouse.h>

#include "app/frame_timer.h"
#include "app/settings.h"

Mouse gMouse;

void Mouse::BeginFrame() {
  tooltipText_.clear();
}

void Mouse::SetPosition(int x, int y) {
  position = Point(x, y);
  moved_ = true;
}

void Mouse::UpdateHoverTime() {
  if (!moved_)
    hoverTime_ += FrameTimer::GetDelta();
  else if (hoverTime_ < 0.2f || tooltipText_.empty())
    hoverTime_ = 0.0f;
  moved_ = false;
}

void Mouse::Draw() {
  int wanted = -1;
  if (IsGamepad())
    wanted = SDL_DISABLE;
  else if (!softwareCursor_)
    wanted = SDL_ENABLE;
  if (wanted != -1 && wanted != shownCursor_) {
    SDL_ShowCursor(wanted);
    shownCursor_ = wanted;
  }
}

void LoadTooltipFile() {}
