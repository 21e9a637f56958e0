#pragma once
// An ordered list of points: paths, zones and the tiles a query returns. The scripts see it as
// the list record PointList with 1-based accessors.

#include <vector>

#include "app/point.h"

using PointList = std::vector<Point>;
