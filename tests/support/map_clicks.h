#pragma once
// Where a player clicks on the campaign map to start a new run's first mission: the first
// island in the world view, then, once the camera has flown in, a point inside one of the
// island's offered regions, and once that region's mission box stands open, the middle of the
// start button over its minimap. Nothing while the run slides in, the camera moves, the regions
// are revealed, a squad window (the corporation's greeting) is open or the box is moving.

#include <optional>
#include <vector>

#include "campaign/game_map.h"
#include "campaign/incident_region.h"
#include "campaign/island_map.h"
#include "core/geometry.h"

inline std::optional<Point> NextMapClick(GameMap& map) {
  IslandMap& islands = map.islandMap;
  if (map.GetIntroTransition().active || islands.IsZooming() || islands.IsAnimating())
    return std::nullopt;
  if (map.IsSquadWindowOpen()) return std::nullopt;
  if (IncidentRegion* open = islands.GetOpenRegion()) {
    if (!open->IsBoxOpen() || open->GetOpenTimer().active || open->IsStarting())
      return std::nullopt;
    const std::vector<Point> button = open->GetStartPolygonOnScreen();
    if (button.empty()) return std::nullopt;
    Point middle(0, 0);
    for (const Point& p : button) middle = Point(middle.x + p.x, middle.y + p.y);
    const int n = static_cast<int>(button.size());
    return Point(middle.x / n, middle.y / n);
  }
  if (islands.IsWorldView()) {
    const Rect2D r = islands.GetIslandScreenRect(0);
    return Point(r.x + r.w / 2, r.y + r.h / 2);
  }
  for (int i = 0; i < IslandMap::kRegionCount; ++i) {
    IncidentRegion* region = islands.GetRegion(i);
    if (region == nullptr || !region->HasMission()) continue;
    const Rect2D image = region->GetImageRect();
    const Point nudge = islands.GetLayoutNudge(islands.GetIsland());
    for (int y = image.y + image.h / 2; y < image.y + image.h; ++y)
      for (int x = image.x + image.w / 2; x < image.x + image.w; ++x)
        if (region->ContainsPoint(x, y) && region->ContainsPoint(x + 1, y + 1)) {
          const Point at = islands.IslandToScreen(Point(x + nudge.x, y + nudge.y));
          return Point(at.x + 3, at.y + 3);
        }
  }
  return std::nullopt;
}
