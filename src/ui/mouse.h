#pragma once
// The mouse pointer: its position in UI units, the hover timer, and the choice between the
// system cursor and a drawn pointer.
// Stand-in: pointer images and tooltips are drawn once issue 47 (pointer and tooltips) builds
// them; until then only the system cursor is shown or hidden.

#include <map>
#include <string>

#include "core/point.h"

struct SDL_Cursor;
struct SDL_Surface;

class Mouse {
 public:
  Point position{-1, -1};  // first member: the frame reads it every update

  // true: the pointer is drawn as an image instead of the system cursor.
  void SetSoftwareCursor(bool software) { softwareCursor_ = software; }
  bool IsSoftwareCursor() const { return softwareCursor_; }

  // The per-frame reset, before the frame's events.
  void BeginFrame();
  void SetPosition(int x, int y);
  Point GetPosition() const { return position; }

  // Once per update: the hover timer grows while the pointer rests and restarts when it moved
  // (unless a tooltip has been up for 0.2 s and is still asked for).
  void UpdateHoverTime();
  float GetHoverTime() const { return hoverTime_; }

  // The tooltip asked for this frame: its text, and its title when the key form asked.
  void SetTooltipText(const std::string& text) { tooltipText_ = text; }
  // The tooltip of a key: the texts of "TipTitle_" + key and "TipText_" + key.
  void SetTooltipKey(Point at, const std::string& key);
  const std::string& GetTooltipText() const { return tooltipText_; }
  const std::string& GetTooltipTitle() const { return tooltipTitle_; }

  // Last in every drawn frame: hides the system cursor in gamepad mode, shows it otherwise.
  void Draw();

  // Makes a colour system cursor (hot spot at the top-left corner) of a pointer picture and
  // keeps it under the name without its first "img/"; a cursor of the same name is replaced.
  // The surface stays the caller's.
  void RegisterCursor(const std::string& name, SDL_Surface* surface);
  // Null when no cursor has that name.
  SDL_Cursor* GetCursor(const std::string& name) const;

 private:
  std::string tooltipText_;  // the tooltip asked for this frame
  std::string tooltipTitle_;
  float hoverTime_ = 0.0f;
  bool moved_ = false;
  bool softwareCursor_ = false;
  int shownCursor_ = -1;  // the SDL_ShowCursor state last set, -1 before the first
  std::map<std::string, SDL_Cursor*> cursors_;
};

extern Mouse gMouse;

// Prepares the tooltip texts; a start-up step.
// Stand-in: does nothing until the tooltips of issue 47 (pointer and tooltips) exist.
void LoadTooltipFile();
