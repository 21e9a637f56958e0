#pragma once
// A grid that path searches can walk: its size, which points exist, what blocks a path
// profile (path type + team x 16), walls, and the costs of entering and leaving a point.
// Searches are cached per source point; whatever changes the grid empties the cache.

#include "core/point.h"

class GridSearchable {
 public:
  virtual ~GridSearchable() = default;

  virtual Point GetSize() const { return Point(0, 0); }
  virtual bool IsValid(Point) const { return false; }
  virtual bool IsBlocked(Point, int) const { return false; }
  virtual bool IsWall(Point, int, int) const { return false; }
  virtual bool CanEnter(int, int, int) const { return false; }
  virtual int EnterCost(int, int, int) const { return 0; }
  virtual int LeaveCost(int, int, int) const { return 0; }

  // Forgets every cached search.
  void ClearPathCache() { ++cacheGeneration_; }
  int GetCacheGeneration() const { return cacheGeneration_; }

 private:
  int cacheGeneration_ = 0;
};
