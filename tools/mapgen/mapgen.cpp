// mapgen: builds a map file from a map layout. A layout is a small text of our own:
//
//   # comment lines and blank lines are skipped
//   tags grass_generic grass_river     the map's tags
//   unique U str_power1                 a letter of the terrain grid that is a unique building
//   unit w Wall 6                       a letter that is a unit: its type and its type's team
//   zone d deployment                   a letter of the zone grid and the zone it marks
//   terrain                             then one row per line, one character per tile:
//     .  road          1-4  building of that health   R  rubble of a building      ~  water
//     M  mountain      m    rubble of a mountain      L  lava       I  ice       F  forest
//     S  sand          O    hole
//     P  road with a pod                U and unit letters as declared above
//   zones                               then the same rows again, with zone letters or '.'
//
// The map's name is the layout's file name without its ending. The output is the text that the
// board's map save writes for such a board, byte for byte, so that loading a generated map and
// saving it again gives the same file.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/lua_table_writer.h"
#include "core/point.h"

namespace {

constexpr int kVersion = 7;
constexpr int kRoad = 0, kBuilding = 1, kRubble = 2, kWater = 3, kMountain = 4, kIce = 5,
              kForest = 6, kSand = 7, kHole = 9;

struct UnitKind {
  std::string type;
  int team = 0;
};

struct Layout {
  std::string name;
  std::vector<std::string> tags;
  std::map<char, std::string> uniques;
  std::map<char, UnitKind> units;
  std::vector<std::pair<char, std::string>> zoneLetters;  // in declaration order
  std::vector<std::string> terrain;
  std::vector<std::string> zones;
};

bool Fail(const std::string& file, int line, const std::string& message) {
  fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, message.c_str());
  return false;
}

bool IsIdentifier(const std::string& s) {
  if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
  for (char c : s)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

bool ReadLayout(const std::string& path, Layout& out) {
  std::ifstream in(path);
  if (!in) return Fail(path, 0, "cannot be read");
  std::string base = path.substr(path.find_last_of('/') + 1);
  out.name = base.substr(0, base.find('.'));
  if (!IsIdentifier(out.name)) return Fail(path, 0, "the file name is not a map name");

  std::vector<std::string>* grid = nullptr;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "terrain" || word == "zones") {
      grid = word == "terrain" ? &out.terrain : &out.zones;
    } else if (grid && line.find(' ') == std::string::npos) {
      grid->push_back(line);
    } else if (word == "tags") {
      grid = nullptr;
      for (std::string tag; words >> tag;) out.tags.push_back(tag);
    } else if (word == "unique" || word == "unit" || word == "zone") {
      grid = nullptr;
      std::string letter, value;
      if (!(words >> letter >> value) || letter.size() != 1)
        return Fail(path, number, "expected a letter and a name");
      if (word == "unique") {
        out.uniques[letter[0]] = value;
      } else if (word == "zone") {
        out.zoneLetters.emplace_back(letter[0], value);
      } else {
        UnitKind kind{value, 0};
        if (!(words >> kind.team)) return Fail(path, number, "a unit needs its team");
        out.units[letter[0]] = kind;
      }
    } else {
      return Fail(path, number, "not understood: " + line);
    }
  }
  if (out.terrain.empty()) return Fail(path, 0, "no terrain rows");
  for (const std::string& row : out.terrain)
    if (row.size() != out.terrain[0].size()) return Fail(path, 0, "terrain rows differ in length");
  if (!out.zones.empty()) {
    if (out.zones.size() != out.terrain.size()) return Fail(path, 0, "zone rows do not match");
    for (const std::string& row : out.zones)
      if (row.size() != out.terrain[0].size()) return Fail(path, 0, "zone rows do not match");
  }
  return true;
}

// The tile record of one grid character; false for a plain road tile, which is not written.
bool WriteTile(LuaTableWriter& w, const Layout& layout, char c, Point at, std::string& error) {
  int terrain = kRoad;
  int health = 0;  // a building's maximum
  bool pod = false, lava = false;
  int rubbleType = 0;  // 0 a building's rubble, 1 a mountain's
  const UnitKind* unit = nullptr;
  const std::string* unique = nullptr;
  switch (c) {
    case '.':
      return false;
    case 'R':
      terrain = kRubble;
      break;
    case 'm':
      terrain = kRubble;
      rubbleType = 1;
      break;
    case '~':
      terrain = kWater;
      break;
    case 'L':
      terrain = kWater;
      lava = true;
      break;
    case 'M':
      terrain = kMountain;
      break;
    case 'I':
      terrain = kIce;
      break;
    case 'F':
      terrain = kForest;
      break;
    case 'S':
      terrain = kSand;
      break;
    case 'O':
      terrain = kHole;
      break;
    case 'P':
      pod = true;
      break;
    default:
      if (c >= '1' && c <= '4') {
        terrain = kBuilding;
        health = c - '0';
      } else if (layout.uniques.count(c)) {
        terrain = kBuilding;
        health = 1;
        unique = &layout.uniques.at(c);
      } else if (layout.units.count(c)) {
        unit = &layout.units.at(c);
      } else {
        error = std::string("unknown terrain character '") + c + "'";
        return false;
      }
  }
  w.OpenTable("");
  w.WriteValue("loc", at.GetString());
  if (unit) {
    w.WriteString("pawn", unit->type);
    w.WriteInt("team", unit->team);
  }
  w.WriteInt("terrain", terrain);
  if (terrain == kBuilding) w.WriteInt("populated", 1);
  if (lava) w.WriteBool("lava", true);
  if (pod) w.WriteInt("pod", 1);
  if (unique) w.WriteString("unique", *unique);
  // Rubble keeps a bar of 2 at 0; a building writes its maximum.
  if (terrain == kRubble) {
    w.WriteInt("health_max", 2);
    w.WriteInt("health_min", 0);
    if (rubbleType != 0) w.WriteInt("rubble_type", rubbleType);
  } else if (terrain == kBuilding) {
    w.WriteInt("health_max", health);
  }
  w.CloseTable();
  return true;
}

bool WriteMap(const Layout& layout, std::string& text, std::string& error) {
  const int width = static_cast<int>(layout.terrain[0].size());
  const int height = static_cast<int>(layout.terrain.size());
  LuaTableWriter w;
  w.OpenTable(layout.name);
  w.WriteInt("version", kVersion);
  w.WriteValue("dimensions", Point(width, height).GetString());
  w.WriteString("name", layout.name);
  w.WriteInt("enemy_kills", 0);
  w.NewLine();
  w.OpenTable("map");
  Point podAt(-1, -1);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      const char c = layout.terrain[y][x];
      if (c == 'P') podAt = Point(x, y);
      WriteTile(w, layout, c, Point(x, y), error);
      if (!error.empty()) return false;
    }
  }
  w.CloseTable();
  if (podAt.x >= 0) w.WritePoint("pod", podAt);
  w.WriteStringList("spawns", {});
  w.WriteIntList("spawn_ids", {});
  w.OpenTable("spawn_points");
  w.CloseTable();
  // Zones by name: the board reads them in that order.
  std::map<std::string, char> zonesByName;
  for (const auto& [letter, zone] : layout.zoneLetters) zonesByName[zone] = letter;
  w.OpenTable("zones");
  for (const auto& [zone, letter] : zonesByName) {
    w.OpenTable(zone);
    for (int x = 0; x < width; ++x)
      for (int y = 0; y < height; ++y)
        if (!layout.zones.empty() && layout.zones[y][x] == letter)
          w.WriteValue("", Point(x, y).GetString());
    w.CloseTable();
  }
  w.CloseTable();
  w.WriteStringList("tags", layout.tags);
  w.OpenTable("blocked_points");
  w.CloseTable();
  w.WriteIntList("blocked_type", {});
  w.CloseTable();
  text = w.GetText();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: mapgen <layout> <map file>\n");
    return 2;
  }
  Layout layout;
  if (!ReadLayout(argv[1], layout)) return 1;
  std::string text, error;
  if (!WriteMap(layout, text, error)) {
    fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  // Written whole to a temporary file, then renamed over the old map.
  const std::string out = argv[2];
  const std::string temp = out + ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
      fprintf(stderr, "%s: cannot be written\n", temp.c_str());
      return 1;
    }
  }
  if (std::rename(temp.c_str(), out.c_str()) != 0) {
    fprintf(stderr, "%s: cannot be replaced\n", out.c_str());
    return 1;
  }
  return 0;
}
