#include "ui/mouse.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_mouse.h>

#include <cstdio>

#include "app/frame_timer.h"
#include "app/settings.h"
#include "core/colors.h"
#include "render/image_data.h"
#include "text/text_tables.h"
#include "ui/tooltip.h"

// The system cursors are not freed at exit: SDL frees every cursor it made when it shuts down,
// which happens before this object goes.
Mouse gMouse;

void Mouse::BeginFrame() {
  tooltipText_.clear();
  tooltipTitle_.clear();
  immediate_ = false;
  pointerMode_ = kDefault;
}

void Mouse::SetTooltipText(const std::string& text) {
  if (!text.empty()) tooltipText_ = text;
  // An empty request never matches: it would let the next control's tooltip skip the delay.
  if (!text.empty() && text == lastShownText_) immediate_ = true;
}

void Mouse::SetTooltipKey(Point, const std::string& key) {
  // An empty key asks for nothing: its bare prefixes are no texts.
  if (key.empty()) return;
  tooltipTitle_ = GetText("TipTitle_" + key, "", "", "");
  SetTooltipText(GetText("TipText_" + key, "", "", ""));
}

void Mouse::ResetTouchPointer() {
  if (IsTouch()) position = Point(-1, -1);
}

void Mouse::SetPosition(int x, int y) {
  position = Point(x, y);
  moved_ = true;
}

void Mouse::OnButton(int state, int clicks) {
  if (state != 1) return;
  ++pressCount_;
  pressClicks_ = clicks;
}

std::string Mouse::GetPointerImage() const {
  switch (pointerMode_) {
    case kCombat:
      return "mouse/pointer_combat.png";
    case kMove:
      return IsColorblind() ? "mouse/pointer_move_cb.png" : "mouse/pointer_move.png";
    case kSelect:
      return "mouse/pointer_select.png";
    case kCombatOff:
      return "mouse/pointer_combat_off.png";
    case kMoveOff:
      return "mouse/pointer_move_off.png";
    case kInfo:
      return "mouse/pointer_info.png";
    default:
      return "mouse/pointer.png";
  }
}

void Mouse::StartTouch() {
  touching_ = true;
  touchTime_ = 0.0f;
}

void Mouse::UpdateHoverTime() {
  if (touching_) touchTime_ += FrameTimer::GetDelta();
  if (!moved_)
    hoverTime_ += FrameTimer::GetDelta();
  else if (hoverTime_ < 0.2f || tooltipText_.empty())
    hoverTime_ = 0.0f;
  moved_ = false;
}

bool Mouse::CanShowTooltip() const { return !IsGamepad(); }

void Mouse::ShowSystemCursor(int state) {
  if (state == shownCursor_) return;
  SDL_ShowCursor(state);
  shownCursor_ = state;
}

void Mouse::Draw() {
  if (IsGamepad()) {
    ShowSystemCursor(SDL_DISABLE);
    return;
  }
  if (!softwareCursor_) {
    ShowSystemCursor(SDL_ENABLE);
    // Without a cursor of that picture the system keeps the one it shows.
    SDL_Cursor* cursor = GetCursor(GetPointerImage());
    if (cursor && cursor != setCursor_) {
      SDL_SetCursor(cursor);
      setCursor_ = cursor;
    }
    return;
  }
  // The drawn pointer stands instead of the system cursor.
  ShowSystemCursor(SDL_DISABLE);
  if ((immediate_ || IsHoverDelayPassed()) && !tooltipText_.empty()) {
    lastShownText_ = tooltipText_;
    DrawTooltip(Point(position.x, position.y + 22), tooltipText_, "", 0, COLOR_WHITE);
  } else {
    lastShownText_.clear();
  }
  DrawNamedImage(GetPointerImage(), position, COLOR_WHITE);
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
  if (slot) {
    if (slot == setCursor_) setCursor_ = nullptr;
    SDL_FreeCursor(slot);
  }
  slot = cursor;
}

SDL_Cursor* Mouse::GetCursor(const std::string& name) const {
  const auto it = cursors_.find(name);
  return it == cursors_.end() ? nullptr : it->second;
}

void LoadTooltipFile() {}
