// regiongen: cuts the close-up picture of each of our four islands into its eight regions and
// draws the volcano's one region.
//
//   regiongen <folder of island0.svg .. island3.svg> <output folder> <output script>
//
// For island n it reads the coast (the first polygon of "island<n>.svg") and gives each region
// the part of the island nearest to its seed point. Every edge of a region is then redrawn as a
// 45-degree stretch and a straight one, the same way for both regions that share it, so the
// regions meet without gaps and their pictures have steps the island map's outline trace
// follows with few points. It writes, per region, "island_<n>_<i>.svg" (the region filled in
// white with light markings, drawn without smoothing so its alpha is exactly its shape) and
// "island_<n>_<i>_OL.svg" (its outline in white), then "island_4_0" for the volcano, and the
// script table Region_Data: where each picture lies on its island and where its name goes.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Vec {
  double x = 0;
  double y = 0;
};

struct IPoint {
  int x = 0;
  int y = 0;
  bool operator==(const IPoint& o) const { return x == o.x && y == o.y; }
  bool operator<(const IPoint& o) const { return x != o.x ? x < o.x : y < o.y; }
};

using Polygon = std::vector<Vec>;
using Shape = std::vector<IPoint>;

// Room around a region's shape in its picture, for the outline's stroke.
constexpr int kMargin = 3;
constexpr int kRegionCount = 8;
constexpr int kIslandCount = 4;
// How many times smaller the island map shows an island's regions, and the volcano's region,
// than they are drawn here.
constexpr int kIslandDivisor = 7;
constexpr int kVolcanoDivisor = 2;

// The seed of each region, in island picture coordinates (900 x 700). They are placed so that
// the regions that the island's network joins share a border.
constexpr std::array<std::array<Vec, kRegionCount>, kIslandCount> kSeeds = {{
    // Two rows of four: 0 to 3 above, 4 to 7 below.
    {{{190, 240},
      {385, 215},
      {565, 235},
      {735, 265},
      {175, 470},
      {360, 485},
      {560, 465},
      {745, 455}}},
    // Two rows of four, the even regions above and the odd ones below.
    {{{200, 235},
      {185, 460},
      {390, 215},
      {375, 480},
      {570, 230},
      {565, 470},
      {740, 270},
      {740, 455}}},
    // Two rings of five sharing the border of regions 2 and 4.
    {{{165, 335},
      {285, 165},
      {455, 205},
      {280, 525},
      {450, 470},
      {630, 170},
      {630, 530},
      {760, 350}}},
    // A ring of four above a ring of six, sharing the border of regions 2 and 5.
    {{{160, 360},
      {380, 150},
      {360, 330},
      {230, 545},
      {585, 160},
      {590, 345},
      {455, 560},
      {710, 515}}},
}};

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// The points of the first polygon of an SVG text.
Polygon ReadCoast(const std::string& svg) {
  Polygon coast;
  const std::string key = "points=\"";
  const std::size_t start = svg.find(key);
  if (start == std::string::npos) return coast;
  const std::size_t end = svg.find('"', start + key.size());
  if (end == std::string::npos) return coast;
  std::string list = svg.substr(start + key.size(), end - start - key.size());
  std::replace(list.begin(), list.end(), ',', ' ');
  std::istringstream in(list);
  Vec p;
  while (in >> p.x >> p.y) coast.push_back(p);
  return coast;
}

// The part of `polygon` where (p - a).n <= c: one clipping step against a half-plane.
Polygon ClipHalfPlane(const Polygon& polygon, Vec n, double c) {
  Polygon out;
  const std::size_t count = polygon.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Vec a = polygon[i];
    const Vec b = polygon[(i + 1) % count];
    const double da = a.x * n.x + a.y * n.y - c;
    const double db = b.x * n.x + b.y * n.y - c;
    if (da <= 0) out.push_back(a);
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
      const double t = da / (da - db);
      out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
  }
  return out;
}

// The island's part nearest to seed `index`.
Polygon Cell(const Polygon& coast, const std::array<Vec, kRegionCount>& seeds, int index) {
  Polygon cell = coast;
  const Vec s = seeds[static_cast<std::size_t>(index)];
  for (int j = 0; j < kRegionCount; ++j) {
    if (j == index) continue;
    const Vec o = seeds[static_cast<std::size_t>(j)];
    // |p - s|^2 <= |p - o|^2  <=>  p.(o - s) <= (|o|^2 - |s|^2) / 2
    const Vec n{o.x - s.x, o.y - s.y};
    const double c = (o.x * o.x + o.y * o.y - s.x * s.x - s.y * s.y) / 2.0;
    cell = ClipHalfPlane(cell, n, c);
  }
  return cell;
}

int Sign(int v) { return (v > 0) - (v < 0); }

// Rounded to whole pixels, repeated points dropped, then every edge redrawn as a 45-degree
// stretch from its lower end (by x, then y) and a straight one: both regions of a shared edge
// get the same corner.
Shape Stepped(const Polygon& polygon) {
  Shape rounded;
  for (const Vec& p : polygon) {
    const IPoint q{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
    if (rounded.empty() || !(rounded.back() == q)) rounded.push_back(q);
  }
  while (rounded.size() > 1 && rounded.front() == rounded.back()) rounded.pop_back();
  Shape shape;
  for (std::size_t i = 0; i < rounded.size(); ++i) {
    const IPoint a = rounded[i];
    const IPoint b = rounded[(i + 1) % rounded.size()];
    shape.push_back(a);
    const IPoint low = a < b ? a : b;
    const IPoint high = a < b ? b : a;
    const int dx = high.x - low.x;
    const int dy = high.y - low.y;
    const int diagonal = std::min(std::abs(dx), std::abs(dy));
    const IPoint corner{low.x + Sign(dx) * diagonal, low.y + Sign(dy) * diagonal};
    if (!(corner == a) && !(corner == b)) shape.push_back(corner);
  }
  return shape;
}

// Twice the signed area and the area centre.
Vec Centroid(const Shape& shape) {
  double area = 0;
  double cx = 0;
  double cy = 0;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const IPoint a = shape[i];
    const IPoint b = shape[(i + 1) % shape.size()];
    const double cross = static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    area += cross;
    cx += (a.x + b.x) * cross;
    cy += (a.y + b.y) * cross;
  }
  if (std::fabs(area) < 1e-9) return {0, 0};
  return {cx / (3.0 * area), cy / (3.0 * area)};
}

std::string PointList(const Shape& shape, IPoint shift) {
  std::string text;
  for (const IPoint& p : shape) {
    if (!text.empty()) text += ' ';
    text += std::to_string(p.x - shift.x) + "," + std::to_string(p.y - shift.y);
  }
  return text;
}

// A small fixed sequence of numbers, the same on every build.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
  int Roll(int below) {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(below));
  }

 private:
  std::uint32_t state_;
};

struct Picture {
  std::string svg;
  std::string outlineSvg;
  IPoint position;  // top-left corner on the island
  IPoint labelOffset;
  int labelWidth = 0;
};

// `value` divided by `divisor` (positive), rounded down.
int FloorDiv(int value, int divisor) {
  return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

// Where a region picture's corner goes: the grid of the smaller pixels, `kGridPhase` units past
// a multiple of the divisor. Any phase keeps the regions of an island meeting, as long as all of
// them share it; with this one no region of ours gets a spike one pixel wide at the coast, which
// the island map's outline trace cannot follow.
constexpr int kGridPhase = 2;

// The grid line at or before `value`.
int GridFloor(int value, int divisor) {
  return FloorDiv(value - kGridPhase, divisor) * divisor + kGridPhase;
}

// The region picture and its outline. The markings (furrows and a few blocks) stay inside the
// shape in opaque greys, so the picture's alpha is the shape alone.
//
// The island map shows a region `divisor` times smaller than the picture it was cut from (and
// scales it up again on the screen): the picture keeps its drawing, at that smaller size, and
// its corner and name offset are given in the smaller units. The picture's corner lies on the
// grid of those smaller pixels (GridFloor), so that every region of an island samples its shape
// at the same points and two regions sharing an edge leave no pixel between them uncovered.
Picture Draw(const Shape& shape, std::uint32_t seed, bool volcano, int divisor) {
  int minX = shape.front().x, maxX = minX, minY = shape.front().y, maxY = minY;
  for (const IPoint& p : shape) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  Picture picture;
  picture.position = {GridFloor(minX - kMargin, divisor), GridFloor(minY - kMargin, divisor)};
  const int w = maxX + kMargin - picture.position.x;
  const int h = maxY + kMargin - picture.position.y;
  const std::string points = PointList(shape, picture.position);
  const int shownW = (w + divisor - 1) / divisor;
  const int shownH = (h + divisor - 1) / divisor;
  const std::string header = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                             std::to_string(shownW) + "\" height=\"" + std::to_string(shownH) +
                             "\" viewBox=\"0 0 " + std::to_string(shownW * divisor) + " " +
                             std::to_string(shownH * divisor) + "\">\n";

  std::string marks;
  Dice dice(seed);
  if (volcano) {
    const int cx = w / 2;
    const int cy = h / 2;
    marks += "    <circle cx=\"" + std::to_string(cx) + "\" cy=\"" + std::to_string(cy) +
             "\" r=\"" + std::to_string(w / 5) + "\" fill=\"#bdbdbd\"/>\n";
    marks += "    <circle cx=\"" + std::to_string(cx) + "\" cy=\"" + std::to_string(cy) +
             "\" r=\"" + std::to_string(w / 9) + "\" fill=\"#a0a0a0\"/>\n";
    // Lava runs from the crater's rim down the slopes.
    for (int k = 0; k < 6; ++k) {
      const double angle = k * 1.047 + 0.3;
      const int x1 = cx + static_cast<int>(std::lround(std::cos(angle) * w * 0.2));
      const int y1 = cy + static_cast<int>(std::lround(std::sin(angle) * h * 0.2));
      const int x2 = cx + static_cast<int>(std::lround(std::cos(angle) * w * 0.42));
      const int y2 = cy + static_cast<int>(std::lround(std::sin(angle) * h * 0.42));
      marks += "    <line x1=\"" + std::to_string(x1) + "\" y1=\"" + std::to_string(y1) +
               "\" x2=\"" + std::to_string(x2) + "\" y2=\"" + std::to_string(y2) +
               "\" stroke=\"#d0d0d0\" stroke-width=\"5\"/>\n";
    }
  } else {
    // Furrows across the region at one of two slants, then a few farm blocks.
    const bool rising = dice.Roll(2) == 0;
    for (int d = -h; d < w + h; d += 22) {
      const int y1 = rising ? h : 0;
      const int y2 = rising ? 0 : h;
      marks += "    <line x1=\"" + std::to_string(d) + "\" y1=\"" + std::to_string(y1) +
               "\" x2=\"" + std::to_string(d + h) + "\" y2=\"" + std::to_string(y2) +
               "\" stroke=\"#e9e9e9\" stroke-width=\"7\"/>\n";
    }
    const int blocks = 4 + dice.Roll(4);
    for (int k = 0; k < blocks; ++k) {
      const int bw = 10 + dice.Roll(14);
      const int bh = 10 + dice.Roll(14);
      const int bx = w / 4 + dice.Roll(std::max(1, w / 2));
      const int by = h / 4 + dice.Roll(std::max(1, h / 2));
      marks += "    <rect x=\"" + std::to_string(bx) + "\" y=\"" + std::to_string(by) +
               "\" width=\"" + std::to_string(bw) + "\" height=\"" + std::to_string(bh) +
               "\" fill=\"#d2d2d2\"/>\n";
    }
  }

  picture.svg =
      header + "  <!-- made by regiongen -->\n  <defs><clipPath id=\"shape\"><polygon points=\"" +
      points + "\"/></clipPath></defs>\n  <polygon points=\"" + points +
      "\" fill=\"#ffffff\" shape-rendering=\"crispEdges\"/>\n  <g clip-path=\"url(#shape)\" "
      "shape-rendering=\"crispEdges\">\n" +
      marks + "  </g>\n</svg>\n";
  picture.outlineSvg = header + "  <!-- made by regiongen -->\n  <polygon points=\"" + points +
                       "\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"3\" "
                       "stroke-linejoin=\"round\"/>\n</svg>\n";

  // The name sits a little above the area centre, so the name and its icons share the middle.
  const Vec centre = Centroid(shape);
  const int imageCentreX = picture.position.x + w / 2;
  const int imageCentreY = picture.position.y + h / 2;
  picture.labelOffset = {static_cast<int>(std::lround(centre.x)) - imageCentreX,
                         static_cast<int>(std::lround(centre.y)) - imageCentreY - 14};
  picture.labelWidth = std::clamp(w * 11 / 20, 90, 150);
  // The corner lies on the grid: in the smaller units it is exact but for the grid's phase,
  // the same for every region.
  picture.position = {FloorDiv(picture.position.x, divisor), FloorDiv(picture.position.y, divisor)};
  picture.labelOffset = {picture.labelOffset.x / divisor, picture.labelOffset.y / divisor};
  return picture;
}

// The volcano: a rough cone of sixteen sides around (93, 93).
Shape VolcanoShape() {
  Polygon cone;
  Dice dice(99);
  for (int k = 0; k < 16; ++k) {
    const double angle = k * 3.14159265358979 / 8.0;
    const double radius = 80 + dice.Roll(9);
    cone.push_back({93 + std::cos(angle) * radius, 93 + std::sin(angle) * radius});
  }
  return Stepped(cone);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: regiongen <island picture folder> <output folder> <output script>\n");
    return 2;
  }
  const std::string input = argv[1];
  const std::string output = argv[2];
  std::string script =
      "-- Made by regiongen from the island pictures; not edited by hand. Each region of island\n"
      "-- <n>: RegionInfo(top-left corner of its picture on the island, offset of its name from\n"
      "-- the picture's centre, width the name wraps at).\n"
      "Region_Data = {\n";

  auto save = [&](const std::string& key, const Picture& picture) {
    return WriteFile(output + "/" + key + ".svg", picture.svg) &&
           WriteFile(output + "/" + key + "_OL.svg", picture.outlineSvg);
  };

  for (int island = 0; island < kIslandCount; ++island) {
    const std::string file = input + "/island" + std::to_string(island) + ".svg";
    std::string svg;
    if (!ReadFile(file, svg)) {
      fprintf(stderr, "%s: cannot be read\n", file.c_str());
      return 1;
    }
    const Polygon coast = ReadCoast(svg);
    if (coast.size() < 3) {
      fprintf(stderr, "%s: no polygon with three points or more\n", file.c_str());
      return 1;
    }
    for (int region = 0; region < kRegionCount; ++region) {
      const Shape shape = Stepped(Cell(coast, kSeeds[static_cast<std::size_t>(island)], region));
      if (shape.size() < 3) {
        fprintf(stderr, "%s: region %d is empty; move its seed onto the island\n", file.c_str(),
                region);
        return 1;
      }
      const std::string key = "island_" + std::to_string(island) + "_" + std::to_string(region);
      const Picture picture =
          Draw(shape, static_cast<std::uint32_t>(island * kRegionCount + region + 1), false,
               kIslandDivisor);
      if (!save(key, picture)) {
        fprintf(stderr, "%s: cannot be written\n", (output + "/" + key).c_str());
        return 1;
      }
      script += "  " + key + " = RegionInfo(Point(" + std::to_string(picture.position.x) + ", " +
                std::to_string(picture.position.y) + "), Point(" +
                std::to_string(picture.labelOffset.x) + ", " +
                std::to_string(picture.labelOffset.y) + "), " + std::to_string(picture.labelWidth) +
                "),\n";
    }
  }
  if (!save("island_4_0", Draw(VolcanoShape(), 77, true, kVolcanoDivisor))) {
    fprintf(stderr, "%s: cannot be written\n", (output + "/island_4_0").c_str());
    return 1;
  }
  script += "}\n";
  if (!WriteFile(argv[3], script)) {
    fprintf(stderr, "%s: cannot be written\n", argv[3]);
    return 1;
  }
  return 0;
}
