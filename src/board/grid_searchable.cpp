/*
 * Finds distances, reachable points and paths on a grid whose size, walls and costs come from the
 * virtual methods of a derived class. Dijkstra fills the cache that GetDistance and GetReachable
 * read, while GetPath, GetSimplePath and GetSimpleReachable work afresh on each call and leave the
 * cache alone. Cached results hold only while the grid stays as it was, so ClearCache must follow
 * a change before distances are asked for again.
 */
#include "board/grid_searchable.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <queue>
#include <set>
#include <tuple>

#include "core/constants.h"
#include "core/geometry.h"

namespace {

// GetDistance's own search when no cached one answers.
constexpr int kUncachedLimit = 5;
// Just above 1, so that among equal totals the point nearer the goal goes first: cost 3 with 2 to
// go gives 5.02, cost 2 with 3 to go gives 5.03.
constexpr float kHeuristicWeight = 1.01f;

int Manhattan(Point a, Point b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

// Index of a point in a grid of that size, -1 off it.
int IndexOf(Point p, Point size) {
  // The bounds test comes first because an outside point could otherwise alias a real cell: in an
  // 8 by 8 grid (2, 3) is 19, and so would (1, 11) be.
  if (p.x < 0 || p.y < 0 || p.x >= size.x || p.y >= size.y) return -1;
  return p.x * size.y + p.y;
}

// Open-set entries order by cost (or priority), then x, then y.
using OpenEntry = std::tuple<float, int, int>;

}  // namespace

int GridSearchable::CacheEntry::DistanceTo(Point p) const {
  const int i = IndexOf(p, size);
  return i < 0 ? INT_MAX : distance[i];
}

void GridSearchable::ClearCache() {
  cache_.clear();
  // The count lets a holder of older results notice that they are stale.
  ++cacheGeneration_;
}

void GridSearchable::Dijkstra(Point source, int profile, int limit) {
  auto found = cache_.find(source);
  // The source alone is the key, so a search with another limit or profile replaces the entry
  // instead of joining it.
  if (found != cache_.end() && found->second.limit == limit && found->second.profile == profile)
    return;

  CacheEntry entry;
  entry.source = source;
  entry.size = GetSize();
  // A negative side would turn into a huge cell count in the unsigned product below.
  entry.size = Point(std::max(0, entry.size.x), std::max(0, entry.size.y));
  entry.limit = limit;
  entry.profile = profile;
  const std::size_t cells = static_cast<std::size_t>(entry.size.x) * entry.size.y;
  entry.predecessor.assign(cells, Point(-1, -1));
  entry.distance.assign(cells, INT_MAX);

  std::set<OpenEntry> open;
  const int start = IndexOf(source, entry.size);
  if (start >= 0) {
    entry.distance[start] = 0;
    open.insert({0.0f, source.x, source.y});
  }
  while (!open.empty()) {
    const Point u(std::get<1>(*open.begin()), std::get<2>(*open.begin()));
    open.erase(open.begin());
    const int du = entry.distance[IndexOf(u, entry.size)];
    // Points come out in order of cost, so nothing left is nearer than the limit. Costs past the
    // limit can still be recorded: from 4, a step of 3 under limit 5 stores 7.
    if (du >= limit) break;
    for (int d = 0; d < 4; ++d) {
      const Point v = u + DIR_VECTORS[d];
      if (IsWall(u, d, profile) || !CanEnter(v, profile)) continue;
      const int vi = IndexOf(v, entry.size);
      if (vi < 0) continue;
      // The first step costs a flat 1, whatever the terrain says; GetPath counts the same way.
      const int step = u == source ? 1 : EnterCost(v, profile) + LeaveCost(u, profile);
      // Summed in 64 bits so that large costs cannot overflow before the comparison.
      const long long candidate = static_cast<long long>(du) + step;
      int& dv = entry.distance[vi];
      if (candidate >= dv) continue;
      // The set is ordered by cost, so the old entry must go while its old cost is still known.
      if (dv != INT_MAX) open.erase({static_cast<float>(dv), v.x, v.y});
      dv = static_cast<int>(candidate);
      entry.predecessor[vi] = u;
      open.insert({static_cast<float>(dv), v.x, v.y});
    }
  }
  cache_[source] = std::move(entry);
}

int GridSearchable::GetDistance(Point from, Point to, int profile) {
  auto found = cache_.find(from);
  if (found == cache_.end()) {
    puts("Dijkstra cache didn't hit, adding");
    Dijkstra(from, profile, kUncachedLimit);
    // The search has just inserted the entry, so the earlier iterator is still the end one.
    found = cache_.find(from);
  }
  return found->second.DistanceTo(to);
}

std::vector<Point> GridSearchable::GetReachable(Point from, int range, int profile) {
  std::vector<Point> out;
  if (!IsValid(from)) return out;
  Dijkstra(from, profile, range);
  const CacheEntry& entry = cache_.at(from);
  for (int x = 0; x < entry.size.x; ++x)
    for (int y = 0; y < entry.size.y; ++y) {
      const Point p(x, y);
      // The range test drops costs recorded past the limit and unreached points; the start, at
      // distance 0, is listed too unless it is blocked.
      if (entry.distance[IndexOf(p, entry.size)] <= range && !IsBlocked(p, profile))
        out.push_back(p);
    }
  return out;
}

std::vector<Point> GridSearchable::GetPath(Point from, Point to, int profile) const {
  if (from == to || !IsValid(from) || !IsValid(to)) return {};
  std::map<Point, int, PointOrder> g;
  std::map<Point, Point, PointOrder> predecessor;
  std::set<Point, PointOrder> closed;
  std::priority_queue<OpenEntry, std::vector<OpenEntry>, std::greater<OpenEntry>> heap;
  g[from] = 0;
  heap.push({0.0f, from.x, from.y});
  bool reached = false;
  while (!heap.empty()) {
    const Point c(std::get<1>(heap.top()), std::get<2>(heap.top()));
    heap.pop();
    // The goal is accepted when it is taken from the heap, not when first seen, so a cheaper way
    // found meanwhile still counts.
    if (c == to) {
      reached = true;
      break;
    }
    closed.insert(c);
    const int gc = g[c];
    for (int d = 0; d < 4; ++d) {
      const Point v = c + DIR_VECTORS[d];
      if (IsWall(c, d, profile) || closed.count(v)) continue;
      // The goal is exempt from the entry test but not from the wall test above.
      if (v != to && !CanEnter(v, profile)) continue;
      const int step = c == from ? 1 : EnterCost(v, profile) + LeaveCost(c, profile);
      const int tentative = gc + step;
      auto known = g.find(v);
      if (known != g.end() && tentative >= known->second) continue;
      predecessor[v] = c;
      g[v] = tentative;
      // A point whose cost improves is pushed again and its older entry stays; when that one
      // surfaces, the cost is read from `g`, not from the entry.
      heap.push(
          {static_cast<float>(Manhattan(to, v)) * kHeuristicWeight + static_cast<float>(tentative),
           v.x, v.y});
    }
  }
  if (!reached) return {};
  std::vector<Point> path;
  // Follows predecessors back from the goal, then reverses the list so that it starts at `from`.
  for (Point p = to; p.x >= 0 && p.y >= 0;) {
    path.push_back(p);
    if (p == from) break;
    auto back = predecessor.find(p);
    p = back == predecessor.end() ? Point(-1, -1) : back->second;
  }
  std::reverse(path.begin(), path.end());
  return path;
}

std::vector<Point> GridSearchable::GetSimplePath(Point from, Point to, int profile) const {
  if (from == to || !IsValid(to)) return {};
  // Steps in `dir` while each step comes closer to `to` and may be taken.
  auto leg = [&](std::vector<Point>& path, int dir) {
    // The second leg's direction is computed, and one outside 0 to 3 must not index DIR_VECTORS.
    if (dir < 0 || dir > 3) return;
    for (;;) {
      const Point next = path.back() + DIR_VECTORS[dir];
      // This ends the first leg level with the goal: from (0, 0) to (2, 1) along x it stops at (2,
      // 0), since (3, 0) would be farther away, and the second leg covers the rest.
      if (Manhattan(next, to) >= Manhattan(path.back(), to)) return;
      if (next != to && !CanEnter(next, profile)) return;
      path.push_back(next);
    }
  };
  for (int dir = 0; dir < 4; ++dir) {
    if (Manhattan(from + DIR_VECTORS[dir], to) >= Manhattan(from, to)) continue;
    std::vector<Point> path{from};
    leg(path, dir);
    leg(path, GetDirection(to - path.back()));
    // A leg cut short by an obstacle misses the goal, and the next starting direction is tried.
    if (path.back() == to) return path;
  }
  return {};
}

void GridSearchable::CastRay(Point start, int dir, int steps, int range, bool branches, int profile,
                             std::vector<Point>& out) const {
  auto listed = [&](Point p) { return std::find(out.begin(), out.end(), p) != out.end(); };
  Point current = start;
  for (;;) {
    const Point next = current + DIR_VECTORS[dir];
    if (!CanEnter(next, profile) || !IsValid(next) || steps >= range) {
      // A point that stops the ray is listed only if it is on the grid and within range.
      if (IsValid(next) && !listed(next) && steps < range) out.push_back(next);
      return;
    }
    const bool appended = !listed(next);
    if (appended) out.push_back(next);
    ++steps;
    // Points already listed start no branches. Branches pass false and so never branch again; with
    // range 3, one starting at the ray's first point has two steps left.
    if (branches && appended) {
      const bool vertical = dir == DIR_UP || dir == DIR_DOWN;
      for (int side : vertical ? std::array<int, 2>{DIR_RIGHT, DIR_LEFT}
                               : std::array<int, 2>{DIR_DOWN, DIR_UP})
        CastRay(next, side, steps, range, false, profile, out);
    }
    current = next;
  }
}

std::vector<Point> GridSearchable::GetSimpleReachable(Point from, int range, bool sideBranches,
                                                      int profile) const {
  std::vector<Point> out;
  for (int dir = 0; dir < 4; ++dir) CastRay(from, dir, 0, range, sideBranches, profile, out);
  return out;
}
