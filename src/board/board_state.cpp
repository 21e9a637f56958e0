// The board-state block: what a map file holds, and what a saved battle holds of its board.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

#include "board/board.h"
#include "board/board_constants.h"
#include "board/state_check.h"
#include "core/constants.h"
#include "core/lua_table_writer.h"
#include "script/lua_table.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"

namespace {

// Turns a board into a table and back, for map files and for saved battles. WriteState writes both
// kinds: with units it adds each tile's battle keys and a table per unit, without them a tile
// record names only its first unit's type and team. ReadState takes either kind; it checks the
// block first and then rebuilds grid, tiles, units, spawn queue, teleporters, zones and blocked
// points in that order. Plain tiles and many default values are not written, so the reader's
// defaults have to match what the writer leaves out.
constexpr int kBlockVersion = 7;
constexpr int kCaveTiles = 16;
constexpr int kTeleHistoryStart = 4;

// The pod, secret and fire states of a tile record. The block was checked, so a present number
// is a state.
PodState ReadPodState(const LuaTable& record) {
  return PodStateFromNumber(record.GetInt("pod", PodStateNumber(PodState::kNone)))
      .value_or(PodState::kNone);
}

SecretState ReadSecretState(const LuaTable& record) {
  return SecretStateFromNumber(record.GetInt("secret", SecretStateNumber(SecretState::kNone)))
      .value_or(SecretState::kNone);
}

FireState ReadFireState(const LuaTable& record) {
  return FireStateFromNumber(record.GetInt("fire", FireStateNumber(FireState::kNone)))
      .value_or(FireState::kNone);
}

// The values of the list under the key, in table order; empty when there is none. The block
// was checked, so every entry has the right type.
template <typename T>
std::vector<T> ReadList(const LuaTable& table, const std::string& key) {
  std::vector<T> out;
  table.GetTable(key).ForEachEntry([&](const LuaTable& /*index*/, const LuaTable& value) {
    if (std::optional<T> entry = value.As<T>()) out.push_back(std::move(*entry));
    return true;
  });
  return out;
}

void WriteSpacedPoint(LuaTableWriter& writer, const std::string& key, Point p) {
  writer.WriteValue(key, p.GetString());
}

// A point has two written forms, the string from GetString and the writer's own point form; spaced
// picks the string. The entries have an empty key, and their order is kept.
void WritePointList(LuaTableWriter& writer, const std::string& key,
                    const std::vector<Point>& points, bool spaced) {
  writer.OpenTable(key);
  for (const Point& p : points) {
    if (spaced)
      WriteSpacedPoint(writer, "", p);
    else
      writer.WritePoint("", p);
  }
  writer.CloseTable();
}

bool IsSide(int side) { return side >= 0 && side < 4; }

// A tile that holds nothing a block must keep: a plain road tile. Lava, a looper, webs, a used
// item, the health bar and the undo copy do not count.
bool IsPlainTile(const BoardSpace& tile) {
  const SpaceState& s = tile.state;
  // A shield counts only on a tile without a unit, the same condition under which BoardSpace::Save
  // writes it.
  const bool extras = (tile.IsShielded() && !tile.IsPawnSpace(true)) ||
                      !tile.grapple_targets.empty() || !tile.animations.empty() || tile.HasWall(4);
  return !tile.IsPawnSpace(true) && s.fire == FireState::kNone && !s.smoke && !tile.vines &&
         !tile.IsFrozen() && s.terrain == TERRAIN_ROAD && tile.custom.empty() &&
         tile.pendingPopulation == 0 && tile.population == 0 && s.pod == PodState::kNone &&
         s.secret == SecretState::kNone && s.item.empty() && !s.acid && !extras && !s.cracked &&
         !s.spikes;
}

// Writes one tile's record. In a saved battle the units have tables of their own, so the pawn and
// team keys are written only for a map, while tile.Save adds the battle keys to the same record.
void WriteTileRecord(LuaTableWriter& w, const BoardSpace& tile, bool withUnits) {
  const SpaceState& s = tile.state;
  WriteSpacedPoint(w, "loc", tile.location);
  if (tile.IsPawnSpace(true) && !withUnits) {
    w.WriteString("pawn", tile.pawns.front()->GetType());
    w.WriteInt("team", tile.pawns.front()->GetTeam());
  }
  w.WriteInt("terrain", s.terrain);
  if (tile.IsPowered()) w.WriteInt("populated", 1);
  if (s.fire != FireState::kNone) w.WriteInt("fire", FireStateNumber(s.fire));
  if (tile.vines) w.WriteInt("vines", 1);
  if (s.smoke) w.WriteInt("smoke", 1);
  if (tile.lava) w.WriteBool("lava", true);
  if (!s.item.empty()) w.WriteString("item", s.item);
  if (!s.used_item.empty()) w.WriteString("used_item", s.used_item);
  if (s.spikes) w.WriteBool("spikes", true);
  if (s.cracked) w.WriteBool("cracked", true);
  if (s.pod != PodState::kNone) w.WriteInt("pod", PodStateNumber(s.pod));
  if (s.secret != SecretState::kNone) w.WriteInt("secret", SecretStateNumber(s.secret));
  if (!tile.unique.empty()) w.WriteString("unique", tile.unique);
  if (s.acid) w.WriteInt("poison", 1);
  if (s.smoke) w.WriteInt("smoke", 1);
  if (!tile.custom.empty()) w.WriteString("custom", tile.custom);
  if (tile.looper != -1) w.WriteInt("looper", tile.looper);
  if (tile.IsFrozen()) w.WriteBool("frozen", true);
  if (tile.grappled != 0) w.WriteInt("grappled", tile.grappled);
  if (tile.pendingPopulation != 0 || tile.population != 0) {
    w.WriteInt("people1", tile.pendingPopulation);
    w.WriteInt("people2", tile.population);
  }
  // ReadState takes 2 for a missing maximum and the maximum for a missing value. A full building
  // of 4 therefore writes only health_max 4, and a tile at 1 of 2 writes both numbers.
  if (s.terrain == TERRAIN_BUILDING || !tile.health.IsFull())
    w.WriteInt("health_max", tile.health.GetMax());
  if (!tile.health.IsFull()) w.WriteInt("health_min", tile.health.GetValue());
  if (withUnits) {
    tile.Save(w);
  } else if (s.terrain == TERRAIN_RUBBLE && tile.rubble_type != 0) {
    // A map keeps what its rubble was: a mountain's reads and draws as one.
    w.WriteInt("rubble_type", tile.rubble_type);
  }
}

// The tile changes a record asks for. They set the fields as the tile's own setters leave them
// after a quiet change: no sound, alert, tip or event.
void ResetTile(BoardSpace& tile, int terrain, Board* board) {
  tile.pawns.clear();
  tile.state.terrain = terrain;
  if (terrain == TERRAIN_MOUNTAIN || terrain == TERRAIN_ICE) tile.health = ValueBar(2);
  tile.shield = 0;
  tile.vines = false;
  tile.frozen = false;
  tile.state.fire = FireState::kNone;
  tile.state.pod = PodState::kNone;
  tile.state.acid = false;
  tile.state.smoke = false;
  tile.state.cracked = false;
  tile.state.neighborStates.clear();
  tile.grapple_targets.clear();
  tile.grappled = 0;
  // Rubble keeps the bar it has; other terrain starts full, and ReadState sets the recorded health
  // later.
  if (terrain != TERRAIN_RUBBLE) tile.health.Fill();
  tile.InitForBoard(board);
}

// A mountain or a building freezes as a tile; on other terrain the unit standing there takes the
// state.
void SetTileFrozen(BoardSpace& tile, bool on) {
  const int terrain = tile.GetTerrain();
  if (terrain == TERRAIN_MOUNTAIN || terrain == TERRAIN_BUILDING) {
    tile.frozen = on;
  } else if (Pawn* occupant = tile.GetPawn()) {
    occupant->state.bFrozen = on;
  }
}

// Lava refuses acid, so a caller that sets both has to set the acid first. Acid puts out fire.
void SetTileAcid(BoardSpace& tile, bool on) {
  if (tile.lava) return;
  tile.state.acid = on;
  if (on) tile.state.fire = FireState::kNone;
}

// Lava is a flag on top of water terrain. Turning it on changes the terrain and puts out the fire;
// turning it off leaves the terrain as it is.
void SetTileLava(BoardSpace& tile, bool on) {
  tile.lava = on;
  if (on) {
    tile.state.terrain = TERRAIN_WATER;
    tile.state.fire = FireState::kNone;
  }
}

}  // namespace

// ---- Tile keys of a saved battle ---------------------------------------------------------------

void SpaceState::Save(LuaTableWriter& w) const {
  // Keys at their default are left out, and Load puts the default back; active is written in
  // either case.
  if (fire != FireState::kNone) w.WriteInt("fire", FireStateNumber(fire));
  if (pod != PodState::kNone) w.WriteInt("pod", PodStateNumber(pod));
  if (acid) w.WriteBool("acid", true);
  if (terrain != 0) w.WriteInt("terrain", terrain);
  if (!item.empty()) w.WriteString("item", item);
  if (!used_item.empty()) w.WriteString("used", used_item);
  w.WriteBool("active", active);
  if (secret != SecretState::kNone) w.WriteInt("secret", SecretStateNumber(secret));
  if (spikes) w.WriteBool("spikes", true);
  if (cracked) w.WriteBool("cracked", true);
  for (std::size_t i = 0; i < neighborStates.size(); ++i) {
    // A maximum of 0 marks a side without a unit snapshot. The number in the key keeps the side
    // when others are left out: sides 0 and 2 become neighbor0 and neighbor2.
    if (neighborStates[i].health.GetMax() == 0) continue;
    w.OpenTable("neighbor" + std::to_string(i));
    neighborStates[i].Save(w, true);
    w.CloseTable();
  }
}

// Appends four neighbour snapshots without clearing the list, so it needs a fresh state, as
// BoardSpace::Load gives it. Absent keys fall back to their defaults.
void SpaceState::Load(const LuaTable& t) {
  fire = ReadFireState(t);
  pod = ReadPodState(t);
  acid = t.GetBool("acid", false);
  terrain = t.GetInt("terrain", 0);
  item = t.GetString("item", std::string());
  active = t.GetBool("active", false);
  secret = ReadSecretState(t);
  spikes = t.GetBool("spikes", false);
  cracked = t.GetBool("cracked", false);
  used_item = t.GetString("used", std::string());
  for (int i = 0; i < 4; ++i) {
    PawnState snapshot;
    snapshot.health = ValueBar(5);
    // A side with no table keeps this maximum of 0, the mark that Save tests for.
    snapshot.health.SetMax(0);
    const std::string key = "neighbor" + std::to_string(i);
    if (t.Exists(key)) snapshot.Load(t.GetTable(key));
    neighborStates.push_back(snapshot);
  }
}

void BoardSpace::Save(LuaTableWriter& w) const {
  if (!grapple_targets.empty()) w.WriteIntList("grapple_targets", grapple_targets);
  std::vector<std::string> looping;
  // Only looping animations are kept; one that plays once does not come back with the save.
  for (const Animation& a : animations)
    if (a.def.loop) looping.push_back(a.GetName());
  if (!looping.empty()) w.WriteStringList("animations", looping);
  if (state.terrain == TERRAIN_RUBBLE) w.WriteInt("rubble_type", rubble_type);
  if (state.acid) w.WriteInt("acid_pool", acid_pool);
  std::vector<int> sides;
  for (int side = 0; side < 4; ++side)
    if (walls[side]) sides.push_back(side);
  if (!sides.empty()) w.WriteIntList("walls", sides);
  if (IsShielded() && !IsPawnSpace(true)) w.WriteBool("shield", true);
  if (undo.active) {
    w.OpenTable("undo_state");
    undo.Save(w);
    w.CloseTable();
  }
}

void BoardSpace::Load(const LuaTable& t) {
  grapple_targets.clear();
  for (int dir : t.GetIntList("grapple_targets"))
    if (IsSide(dir)) grapple_targets.push_back(dir);
  // Numbers outside 0 to 2 go to the nearest end, so 5 becomes 2.
  rubble_type = std::clamp(t.GetInt("rubble_type", 0), 0, 2);
  for (const std::string& name : ReadList<std::string>(t, "animations")) {
    animations.emplace_back(name);
    animations.back().Start(true);
    // Each animation needs its flag to keep the two lists paired. False means that these endless
    // loops do not make the tile busy.
    blocking.push_back(false);
  }
  const int pool = t.GetInt("acid_pool", acid_pool);
  // A number outside 0 to 3 leaves the tile's present pool.
  if (pool >= 0 && pool < 4) acid_pool = pool;
  for (int side : t.GetIntList("walls"))
    if (IsSide(side)) walls[side] = true;
  if (t.GetBool("shield", false)) shield = 2;
  if (t.Exists("undo_state")) {
    // A new state gives Load the empty neighbour list it needs, and the presence of the table
    // alone makes the copy active.
    undo = SpaceState();
    undo.Load(t.GetTable("undo_state"));
    undo.active = true;
  }
}

// ---- The board ---------------------------------------------------------------------------------

void Board::ResizeGrid(Point newSize) {
  size = newSize;
  // Clearing first makes all tiles new. Pointers to the old tiles end here, neighbour links
  // included, so LinkSpaces has to follow.
  grid.clear();
  // A negative size makes no tiles.
  grid.resize(std::max(0, size.x));
  for (auto& column : grid) column.resize(std::max(0, size.y));
}

// Gives each tile its position, its board and pointers to its four neighbours, null at the edge.
// The pointers lead into the grid's own storage, so they hold only until the grid is resized.
void Board::LinkSpaces() {
  for (int x = 0; x < static_cast<int>(grid.size()); ++x) {
    for (int y = 0; y < static_cast<int>(grid[x].size()); ++y) {
      BoardSpace& tile = grid[x][y];
      for (int d = 0; d < 4; ++d) {
        const Point n(x + DIR_VECTORS[d].x, y + DIR_VECTORS[d].y);
        tile.neighbors[d] = IsValid(n) ? &grid[n.x][n.y] : nullptr;
      }
      tile.SetLocation(Point(x, y));
      tile.InitForBoard(this);
    }
  }
}

void Board::KillPawns(int teamFilter) {
  for (Pawn* pawn : pawns)
    if (pawn->MatchesTeam(teamFilter)) pawn->Kill(false);
}

// zones holds the points and zoneNames the order in which zones are saved. A new zone starts as an
// empty list; a known name or a full list of names changes nothing.
void Board::AddZone(const std::string& name) {
  if (zones.count(name) || zoneNames.size() >= static_cast<std::size_t>(kMaxBoardTiles)) return;
  zones[name];
  zoneNames.push_back(name);
}

// Does not enter the name in zoneNames, by which WriteState goes, so a zone is saved only if
// AddZone was called for it. A point already listed, or one beyond the limit, is dropped.
void Board::AddZonePoint(const std::string& name, Point p) {
  std::vector<Point>& zone = zones[name];
  if (zone.size() >= static_cast<std::size_t>(kMaxBoardTiles)) return;
  if (std::find(zone.begin(), zone.end(), p) == zone.end()) zone.push_back(p);
}

void Board::AddTag(const std::string& tag) {
  // A board holds no more tags than a saved block may (the load refuses a longer list).
  if (tags.size() >= static_cast<std::size_t>(kMaxBoardTiles)) return;
  // The set refuses repeats, and the vector keeps the order of adding.
  if (tagSet.insert(tag).second) tags.push_back(tag);
}

void Board::ClearEmergeQueue() {
  // The flags go first, while emergePoints still says which tiles have them.
  for (const Point& p : emergePoints) GetSpace(p).emerging = false;
  emergeQueue.clear();
  emergeMarks.clear();
  emergePoints.clear();
}

void Board::SetWeather(int amount, int kind, Point areaMin, Point areaSize, float duration) {
  weather.Set(amount, kind, areaMin, areaSize, duration);
}

void Board::StopWeather() { weather.Set(0, 0, Point(0, 0), Point(8, 8), -1.0f); }

Point Board::AddPawn(const std::string& type, Point p) {
  return AddPawn(gPawnFactory.CreatePawn(type), p);
}

// Writes the block into the table the writer has open. Lists that belong together, such as spawns,
// spawn_ids and spawn_points, or blocked_points and blocked_type, are paired by index, so their
// entries have to be written in the same order.
void Board::WriteState(LuaTableWriter& w, bool withUnits) {
  w.WriteInt("version", kBlockVersion);
  WriteSpacedPoint(w, "dimensions", size);
  w.WriteString("name", mapName);
  w.WriteInt("enemy_kills", enemy_kills);
  w.NewLine();

  w.OpenTable("map");
  for (const auto& column : grid) {
    for (const BoardSpace& tile : column) {
      // The reader builds a whole new grid first, so a tile missing from the list comes back as a
      // new tile.
      if (IsPlainTile(tile)) continue;
      w.OpenTable("");
      WriteTileRecord(w, tile, withUnits);
      w.CloseTable();
    }
  }
  w.CloseTable();

  if (!cave_tiles.empty()) {
    w.OpenTable("cave_tiles");
    for (std::size_t i = 0; i < cave_tiles.size(); ++i) {
      w.OpenTable(std::to_string(i));
      cave_tiles[i].Save(w);
      w.CloseTable();
    }
    w.CloseTable();
  }
  if (IsValid(podPoint)) w.WritePoint("pod", podPoint);
  if (IsValid(secretPoint)) w.WritePoint("secret", secretPoint);
  if (weather.GetAmount() > 0) {
    w.WriteInt("rain", weather.GetAmount());
    w.WriteInt("rain_type", GetRainType());
  }
  if (!teleports.empty()) {
    WritePointList(w, "teleports", teleports, true);
    w.WriteIntList("tele_history", tele_history);
  }
  std::vector<std::string> spawnTypes;
  std::vector<int> spawnIds;
  for (const Pawn* pawn : emergeQueue) {
    spawnTypes.push_back(pawn->GetType());
    spawnIds.push_back(pawn->GetId());
  }
  w.WriteStringList("spawns", spawnTypes);
  w.WriteIntList("spawn_ids", spawnIds);
  WritePointList(w, "spawn_points", emergePoints, false);
  w.OpenTable("zones");
  for (const std::string& name : zoneNames) {
    auto it = zones.find(name);
    WritePointList(w, name, it == zones.end() ? std::vector<Point>() : it->second, true);
  }
  w.CloseTable();
  w.WriteStringList("tags", tags);
  if (withUnits) {
    for (std::size_t i = 0; i < pawns.size(); ++i) {
      w.NewLine();
      w.NewLine();
      // Unit tables count from 1, and pawn_count tells the reader how many to ask for.
      w.OpenTable("pawn" + std::to_string(i + 1));
      pawns[i]->Save(w);
      w.CloseTable();
    }
    w.WriteInt("pawn_count", static_cast<int>(pawns.size()));
  }
  std::vector<Point> blocked;
  std::vector<int> blockTypes;
  for (const auto& [p, value] : spawnBlocks) {  // ordered by x, then y
    // Value 0 is no block; lookups and ClearBlockSpawns leave such entries behind.
    if (value == 0) continue;
    blocked.push_back(p);
    blockTypes.push_back(value);
  }
  WritePointList(w, "blocked_points", blocked, false);
  w.WriteIntList("blocked_type", blockTypes);
}

// Returns false with the board untouched when the check fails. Past the check the old board is
// given up and there is no way back, so the code below relies on the check for the form of the
// data.
bool Board::ReadState(const LuaTable& t) {
  std::string error;
  if (!CheckBoardState(t, error)) {
    printf("Board state refused: %s\n", error.c_str());
    return false;
  }

  zones.clear();
  zoneNames.clear();
  tags.clear();
  tagSet.clear();
  KillPawns(TEAM_ANY);
  // The old units are cut off from the board before the list is emptied, so that none of them
  // still points at it.
  for (Pawn* pawn : pawns) pawn->SetBoard(nullptr);
  pawns.clear();

  ResizeGrid(t.GetPoint("dimensions", Point(8, 8)));
  LinkSpaces();
  mapName = t.GetString("name", mapName);
  enemy_kills = t.GetInt("enemy_kills", 0);

  // Tiles with web holds. Saved units are created only after the tile pass, so these tiles are
  // remembered until then.
  std::set<Point, PointLess> webbed;
  t.GetTable("map").ForEachEntry([&](const LuaTable& /*index*/, const LuaTable& e) {
    const Point loc = e.GetPoint("loc", Point(0, 0));
    const std::string pawnType = e.GetString("pawn", std::string());
    BoardSpace& tile = GetSpace(loc);
    // The reset comes first, as it would wipe what the following lines read.
    ResetTile(tile, e.GetInt("terrain", 0), this);
    tile.populated = e.GetInt("populated", 0) == 1;
    tile.state.fire = ReadFireState(e);
    tile.state.cracked = e.GetBool("cracked", false);
    tile.state.spikes = e.GetBool("spikes", false);
    tile.vines = e.GetInt("vines", 0) == 1;
    // Smoke puts out the fire and the vines read before it, as it does in play.
    tile.SetSmoke(e.GetInt("smoke", 0) == 1, true);
    tile.looper = e.GetInt("looper", -1);
    SetTileFrozen(tile, e.GetBool("frozen", false));
    // Acid goes before lava because SetTileAcid refuses a lava tile; the other way round, a tile
    // with both would lose its acid.
    SetTileAcid(tile, e.GetInt("poison", 0) == 1);
    SetTileLava(tile, e.GetBool("lava", false));
    // Through the setter: the item's image and the damage it deals come with its name.
    tile.SetItem(e.GetString("item", std::string()));
    tile.state.used_item = e.GetString("used_item", std::string());
    tile.custom = e.GetString("custom", std::string());
    if (e.Exists("unique")) tile.SetUniqueBuilding(e.GetString("unique", std::string()));
    tile.state.pod = ReadPodState(e);
    tile.state.secret = ReadSecretState(e);
    if (tile.state.pod != PodState::kNone) podPoint = loc;
    const int people1 = e.GetInt("people1", 0);
    const int people2 = e.GetInt("people2", 0);
    if (people1 != 0 || people2 != 0) {
      tile.pendingPopulation = people1;
      tile.population = people2;
    }
    const int max = e.GetInt("health_max", 2);
    // The value is capped by the maximum: health_max 3 with health_min 5 gives 3 of 3, and with
    // neither key the tile gets 2 of 2.
    tile.SetHealth(ValueBar(std::min(e.GetInt("health_min", max), max), max));
    if (!pawnType.empty()) PlaceNewPawn(gPawnFactory.CreatePawn(pawnType), loc, true);
    const int holds = e.GetInt("grappled", 0);
    if (holds > 0) {
      tile.grappled = holds;  // one web hold each, on a tile the reset left without any
      webbed.insert(loc);
    }
    // Reads the battle keys of the same record. It has to follow the reset, which empties the web
    // targets and the shield.
    tile.Load(e);
    return true;
  });

  if (t.Exists("cave_tiles")) {
    const LuaTable caves = t.GetTable("cave_tiles");
    cave_tiles.assign(kCaveTiles, CaveTile());
    // Fills 16 entries whatever number was saved, from the keys "0" to "15".
    for (int i = 0; i < kCaveTiles; ++i) cave_tiles[i].Load(caves.GetTable(std::to_string(i)));
  }
  podPoint = t.GetPoint("pod", Point(-1, -1));
  secretPoint = t.GetPoint("secret", Point(-1, -1));
  SetWeather(t.GetInt("rain", 0), t.GetInt("rain_type", 0), Point(0, 0), Point(8, 8), -1.0f);

  const int count = t.GetInt("pawn_count", 0);
  for (int i = 1; i <= count; ++i) {
    const LuaTable record = t.GetTable("pawn" + std::to_string(i));
    Pawn* pawn = gPawnFactory.NewPawn(record.GetString("type", std::string("PunchMech")),
                                      record.GetInt("iTeamId", -1));
    const Point location = record.GetPoint("location", Point(-1, -1));
    PlaceNewPawn(pawn, location, false);
    // The record is loaded after the unit was placed, so that the loaded fields have the last word
    // over what placing sets.
    pawn->Load(record);
    // Placing it is not a move: the loaded last location stays.
    const Point last = pawn->last_location;
    pawn->SetSpace(location);
    pawn->last_location = last;
    if (webbed.count(location)) pawn->grappled = true;
  }

  // Spawns pair with their points and ids by index: extras of the longer list are dropped, a
  // missing id is -1.
  const std::vector<std::string> spawns = ReadList<std::string>(t, "spawns");
  const std::vector<int> spawnIds = t.GetIntList("spawn_ids");
  const std::vector<Point> spawnPoints = ReadList<Point>(t, "spawn_points");
  ClearEmergeQueue();
  // Only complete pairs count: 3 spawns with 2 points give 2 units, so queue and points end at the
  // same length, as Emerge needs.
  const std::size_t queued = std::min(spawns.size(), spawnPoints.size());
  for (std::size_t i = 0; i < queued; ++i) {
    Pawn* pawn = gPawnFactory.CreatePawn(spawns[i]);
    pawn->SpawnAnimation();
    pawn->SetId(i < spawnIds.size() ? spawnIds[i] : -1);
    emergeQueue.push_back(pawn);
  }
  emergePoints.assign(spawnPoints.begin(), spawnPoints.begin() + queued);
  for (const Point& p : emergePoints) GetSpace(p).emerging = true;

  // One history entry per pad.
  teleports = ReadList<Point>(t, "teleports");
  if (!teleports.empty()) {
    tele_history = t.GetIntList("tele_history");
    if (tele_history.empty()) tele_history.assign(kTeleHistoryStart, -1);
    // The history is cut or filled with -1 to the number of pads: 2 pads without a saved history
    // get -1 and -1.
    tele_history.resize(teleports.size(), -1);
    for (std::size_t i = 0; i < teleports.size(); ++i) {
      // The first two pads get 1 and later ones 2, so the order of the list matters.
      GetSpace(teleports[i]).SetTeleporter(i < 2 ? 1 : 2);
    }
  }

  // Zones by name, so that the order does not depend on the table's traversal.
  std::vector<std::string> zoneKeys = t.GetKeys("zones");
  std::sort(zoneKeys.begin(), zoneKeys.end());
  const LuaTable zoneTable = t.GetTable("zones");
  // The lists were emptied above; a set keeps them free of repeats in n log n.
  for (const std::string& name : zoneKeys) {
    // Enters the name as well, so that a zone without points is still saved again.
    AddZone(name);
    std::set<Point, PointLess> listed;
    for (const Point& p : ReadList<Point>(zoneTable, name))
      if (listed.insert(p).second) zones[name].push_back(p);
  }

  const std::vector<Point> blocked = ReadList<Point>(t, "blocked_points");
  const std::vector<int> blockTypes = t.GetIntList("blocked_type");
  // A point without a type gets 0, which IsValidSpawn does not treat as a block.
  for (std::size_t i = 0; i < blocked.size(); ++i)
    BlockSpawn(blocked[i], i < blockTypes.size() ? blockTypes[i] : 0);

  for (const std::string& tag : ReadList<std::string>(t, "tags"))
    if (tagSet.insert(tag).second) tags.push_back(tag);

  SortPawns();
  RebuildBuildingList();
  RefreshLeader();
  return true;
}
