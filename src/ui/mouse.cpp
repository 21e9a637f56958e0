#include "ui/mouse.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_mouse.h>

#include <cstdio>

#include "app/frame_timer.h"
#include "app/settings.h"
#include "text/text_tables.h"

Mouse gMouse;

void Mouse::BeginFrame() {
  tooltipText_.clear();
  tooltipTitle_.clear();
}

void Mouse::SetTooltipKey(Point, const std::string& key) {
  tooltipTitle_ = GetText("TipTitle_" + key, "", "", "");
  SetTooltipText(GetText("TipText_" + key, "", "", ""));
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

void Mouse::RegisterCursor(const std::string& name, SDL_Surface* surface) {
  std::string key = name;
  const size_t prefix = key.find("img/");
  if (prefix != std::string::npos) key.erase(prefix, 4);
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, 0, 0);
  if (!cursor) {
    printf("Creating cursor failed: %s\n", SDL_GetError());
    return;
  }
  SDL_Cursor*& slot = cursors_[key];
  if (slot) SDL_FreeCursor(slot);
  slot = cursor;
}

SDL_Cursor* Mouse::GetCursor(const std::string& name) const {
  const auto it = cursors_.find(name);
  return it == cursors_.end() ? nullptr : it->second;
}

void LoadTooltipFile() {}
