#pragma once
// Small helpers shared by the files that draw a tile's layers.

#include "board/board_space.h"
#include "core/colors.h"
#include "core/point.h"
#include "render/animation.h"
#include "render/image_data.h"

namespace tile_drawing {

inline const GL_Color kWhite = COLOR_WHITE;
inline constexpr GL_Color kLightGray(190, 190, 190, 1);
// The tile's floor picture sits here when it has no position of its own.
inline const Point kFloorAt(-28, 1);

inline bool IsRunning(const Animation& a) { return a.IsValid() && a.tracker.active && !a.IsDone(); }

inline bool IsWhite(const GL_Color& c) { return IsSameColor(c, GL_Color(255, 255, 255, 1)); }

// At the image's registered position; nothing for an empty slot.
inline void Blit(const ImageData* image, GL_Color colour) {
  if (image) image->Render(colour);
}

inline void BlitAt(const ImageData* image, Point at, GL_Color colour) {
  if (image) image->Render(at, false, colour);
}

}  // namespace tile_drawing
