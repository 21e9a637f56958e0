#pragma once
// A grid that path searches can walk: its size, which points exist, what blocks a path
// profile (path type + team x 16), walls, and the costs of entering and leaving a point.
// Searches are cached per source point, one result each; whatever changes the grid empties
// the cache with ClearCache.

#include <map>
#include <vector>

#include "core/point.h"

class GridSearchable {
 public:
  virtual ~GridSearchable() = default;

  virtual Point GetSize() const { return Point(0, 0); }
  virtual bool IsValid(Point) const { return false; }
  // A unit of that profile may not end its move here.
  virtual bool IsBlocked(Point, int) const { return false; }
  // A wall on side `direction` of the point stops the profile.
  virtual bool IsWall(Point, int, int) const { return false; }
  virtual bool CanEnter(Point, int) const { return false; }
  virtual int EnterCost(Point, int) const { return 0; }
  virtual int LeaveCost(Point, int) const { return 0; }

  // Fills the cache entry of `source` with the distances of every point within `limit`,
  // unless an entry with the same limit and profile is there already.
  void Dijkstra(Point source, int profile, int limit);
  // The distance of `to` in any cached search from `from`; without one, a new search with
  // limit 5 ("Dijkstra cache didn't hit, adding"). INT_MAX for an unreached point.
  int GetDistance(Point from, Point to, int profile);
  // The points within `range` of `from` (in x, then y order) that the profile may end on.
  std::vector<Point> GetReachable(Point from, int range, int profile);
  // A* path from `from` to `to`, both included; empty when there is none or from == to. A
  // goal that cannot be entered is still reached.
  std::vector<Point> GetPath(Point from, Point to, int profile) const;
  // A straight path with at most one turn; empty when every such path is blocked.
  std::vector<Point> GetSimplePath(Point from, Point to, int profile) const;
  // Straight rays in the four directions up to `range` steps; each ray also lists the first
  // point that stops it. With side branches, every point of a ray also starts two rays across
  // it (right then left of a vertical ray, down then up of a horizontal one) that obey the
  // same rule and count their steps on from the point they start at.
  std::vector<Point> GetSimpleReachable(Point from, int range, bool sideBranches,
                                        int profile) const;
  // Forgets every cached search.
  void ClearCache();
  void ClearPathCache() { ClearCache(); }
  int GetCacheGeneration() const { return cacheGeneration_; }
  std::size_t GetCacheSize() const { return cache_.size(); }

 private:
  // One search result. The maps cover the grid at search time, indexed x * height + y, so
  // their order is the order of points (x, then y).
  struct CacheEntry {
    Point source;
    Point size{0, 0};
    std::vector<Point> predecessor;  // (-1, -1): none
    std::vector<int> distance;       // INT_MAX: unreached
    int limit = 0;
    int profile = 0;
    // INT_MAX for a point the maps do not hold.
    int DistanceTo(Point p) const;
  };
  struct PointOrder {
    bool operator()(const Point& a, const Point& b) const {
      return a.x != b.x ? a.x < b.x : a.y < b.y;
    }
  };

  // The ray of GetSimpleReachable, appending to `out`; branches start from its points.
  void CastRay(Point start, int dir, int steps, int range, bool branches, int profile,
               std::vector<Point>& out) const;

  std::map<Point, CacheEntry, PointOrder> cache_;
  int cacheGeneration_ = 0;
};
