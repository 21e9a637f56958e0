#pragma once
// The pixel work behind the generated image variants, apart from GL: the dilated white
// silhouette with its pivot, and the traced boundary of an island picture.

#include <string>
#include <vector>

#include "core/point.h"
#include "render/pixel_map.h"

struct Silhouette {
  PixelMap map;  // opaque white where the picture or one of its eight neighbours is solid
  Point pivot;   // centre of the marked pixels' bounding box, rounded up in x
};
Silhouette MakeSilhouette(const PixelMap& picture);

// The island trace keeps at most this many points, the final one included.
inline constexpr int kIslandOutlineLimit = 500;

// The corners of the boundary through the picture's edge pixels, starting from the leftmost
// edge pixel of the lowest row that has one and turning clockwise, then the point where the
// trace came back near the start. Empty for a picture without edge pixels; a shape that never
// comes back (a lone pixel) ends after a bounded number of steps.
std::vector<Point> TraceIslandOutline(const PixelMap& picture);

// Whether the archive load needs the picture's pixels at once although its textures are stored
// later: cursors and palette sheets. Any other picture needs only its size until its textures
// are stored; its outline, grey form or island shape is made then, or when first asked for
// (render/later_forms.h).
bool NeedsPixelsByName(const std::string& name);
