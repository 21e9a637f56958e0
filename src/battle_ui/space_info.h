#pragma once
// The tile panel in the bottom-right corner of the battle screen: a picture of the tile under
// the pointer, the title and description of what is on it, a flashing warning when an enemy is
// about to emerge there and a grid-power line for a powered or unique building. With nothing to
// describe it is an empty frame. It grows from the bottom-right corner of the layout box
// "space_info", and a short frame animation plays when the player toggles it (the T key).
//
// The panel is also a button over the rectangle it drew last, so the controller can ask
// whether the pointer is on it and swallow clicks there.

#include <vector>

#include "core/geometry.h"
#include "core/point.h"
#include "render/anim_tracker.h"
#include "text/text_label.h"
#include "ui/button.h"
#include "ui/networked_box.h"

class Board;

class SpaceInfo : public NetworkedBox, public Button {
 public:
  static constexpr float kTransition = 0.15f;

  SpaceInfo();
  ~SpaceInfo() override = default;

  std::vector<Rect2D> GetEffectRects() override { return {panelRect}; }

  // The panel for `tile`; (-1, -1): no tile.
  void Draw(Point tile, Board& board);
  void ToggleExpanded();
  void OnTouch(Point tile, Board& board);
  bool IsExpanded() const { return expanded; }
  Rect2D GetPanelRect() const { return panelRect; }

  // The state, open to tests.
  BoxRef infoBox{"space_info"};
  Rect2D panelRect{-1, -1, 0, 0};
  Rect2D previousRect{-1, -1, 0, 0};
  AnimTracker pulseTimer{1.0f, true};
  bool expanded = false;
  float transitionTime = 0.0f;
  // The icon, text and icon of the warning and grid lines drawn last, left to right.
  std::vector<Rect2D> lineParts;

 private:
  using Button::Draw;
};
