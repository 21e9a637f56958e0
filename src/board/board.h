#pragma once
// The battle board of one mission: a grid of tiles held by value, the units that stand on it
// (not owned: the unit factory owns them) and the state that weapons, spawning, drawing and
// the mission keep on it. Every point-taking operation reaches its tile through GetSpace: a
// point off the grid reaches the sentinel tile, which reads as an empty tile and forgets
// whatever is written to it. Until SetSize or a load builds the grid, every point is off it.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "board/board_space.h"
#include "board/cave_tile.h"
#include "board/grid_searchable.h"
#include "board/pawn_holder.h"
#include "board/pod_state.h"
#include "board/weapon_target.h"
#include "board/weather.h"
#include "core/geometry.h"
#include "core/point.h"
#include "render/anim_tracker.h"
#include "render/shaker.h"
#include "skills/skill_effect.h"
#include "skills/weapon_animation.h"

class LuaTable;
class LuaTableWriter;
class Pawn;

// Orders points by x, then y.
struct PointLess {
  bool operator()(const Point& a, const Point& b) const {
    return a.x != b.x ? a.x < b.x : a.y < b.y;
  }
};

// A move shown by the move preview. Two records are the same move when their points match;
// the unit is not compared.
struct MoveRecord {
  Pawn* pawn = nullptr;
  Point from{-1, -1};
  Point to{-1, -1};
  bool operator==(const MoveRecord& o) const { return from == o.from && to == o.to; }
};

class Board : public GridSearchable, public WeaponTarget, public Shaker, public PawnHolder {
 public:
  Board();
  ~Board() override;
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  // ---- The grid ----------------------------------------------------------------------------
  Point GetSize() const override { return size; }
  bool IsValid(Point p) const override { return IsValid(p.x, p.y); }
  bool IsValid(int x, int y) const;
  BoardSpace& GetSpace(int x, int y);
  BoardSpace& GetSpace(Point p) { return GetSpace(p.x, p.y); }
  const BoardSpace& GetSpace(Point p) const;
  // Nothing when the size is unchanged; else the board is emptied and rebuilt at that size.
  void SetSize(Point newSize);
  // Units detached, grid cleared, spawn blocks, dangerous points, teleporters and the effect
  // queue reset.
  void ClearBoard();
  void RebuildBuildingList();
  // Every tile back to a plain road without units or effects, in place.
  void ResetSpaces();
  PointList GetBuildings() const { return buildings; }
  const std::string& GetMapName() const { return mapName; }
  bool IsEdge(Point p) const;

  // ---- Tile queries and setters that forward to the tile -------------------------------------
  int GetTerrain(int x, int y) const;
  bool IsBuilding(Point p) const { return GetTerrain(p.x, p.y) == 1; }
  bool IsBuilding(int x, int y) const { return GetTerrain(x, y) == 1; }
  bool IsFire(Point p) const { return GetSpace(p).IsFire(); }
  bool IsSmoke(Point p) const { return GetSpace(p).IsSmoke(); }
  bool IsAcid(Point p) const { return GetSpace(p).IsAcid(); }
  bool IsVines(Point p) const { return GetSpace(p).vines; }
  bool IsCracked(Point p) const { return GetSpace(p).IsCracked(); }
  bool IsPod(Point p) const { return GetSpace(p).IsPod(); }
  int GetHealth(Point p) const { return GetSpace(p).health.GetValue(); }
  void SetHealth(Point p, int current, int max);
  void SetTerrainIcon(Point p, const std::string& icon) { GetSpace(p).terrainIcon = icon; }
  void Ping(Point p, GL_Color c) { GetSpace(p).Ping(c); }
  // Sets the wall on side dir of p and on the matching side of its neighbour.
  void SetWall(bool on, Point p, int dir);
  // A pushed unit broke the wall at (p, dir): a quiet hit on p, then the wall line along dir's
  // perpendiculars is cleared.
  void RemoveWallLine(Point p, int dir);
  // Selects p only; the first unit on it.
  Pawn* SelectSpace(Point p);
  void ResetSpaceFlags();
  void SetSpaceFlag(Point p, int value);

  // ---- Units ---------------------------------------------------------------------------------
  // Places the unit (a point off the grid is replaced by a spawn site) and sorts the unit
  // list: player mechs and helpers, then the other teams, then neutral player units.
  Point AddPawn(Pawn* pawn, Point p);
  Point AddPawn(Pawn* pawn) { return AddPawn(pawn, Point(-1, -1)); }
  // Without `chooseSite` a point off the grid stays off it: a loaded unit that was burrowed or
  // adopted keeps its place.
  Point AddPawn(Pawn* pawn, Point p, bool chooseSite);
  // A new unit of the type, with its weapons and its type's default team.
  Point AddPawn(const std::string& type, Point p);
  void RemovePawn(Pawn* pawn);
  // Removes every living unit or corpse on the tile.
  void RemovePawn(Point p);
  // The tiles' unit lists only: the unit's location is its own.
  void MovePawn(Pawn* pawn, Point from, Point to);
  Pawn* GetPawn(Point p) const;
  Pawn* GetPawn(Point p, bool living) const;
  Pawn* GetPawn(int id) const override;
  bool IsPawnAlive(int id) const;
  Point GetPawnSpace(int id) const;
  int GetPawnTeam(Point p) const;
  int GetPawnTeam(int x, int y) const { return GetPawnTeam(Point(x, y)); }
  std::vector<Pawn*> GetTeamPawns(int team) const;
  std::vector<int> GetPawns(int team) const;
  int GetPawnCount(int team) const;
  int GetEnemyCount() const;
  // Units of any state whose type name, without its last character, is `name`.
  int GetPawnCount(const std::string& name) const;
  const std::vector<Pawn*>& GetPawnList() const { return pawns; }
  int GetTurn() const { return turn; }
  void SetTurn(int t) { turn = t; }
  bool HasTempUnit() const;

  // The unit id that last arrived on teleporter pad `pad`; -1 for none or an unknown pad.
  int GetTeleHistory(int pad) const;
  // Ignored for a pad that does not exist.
  void SetTeleHistory(int pad, int id);

  // ---- Bursts and emitters started on a tile -------------------------------------------------
  // A burst plays on its tile at once (nothing off the board); an emitter is kept as a record
  // (point, name, direction) until the tiles play it.
  struct TileEffectRecord {
    Point p;
    std::string name;
    int dir = 4;
  };
  void AddBurst(Point p, const std::string& anim, int dir);
  void AddEmitter(Point p, const std::string& name);
  std::vector<TileEffectRecord> emitters;

  // ---- Grid searches -------------------------------------------------------------------------
  bool IsBlocked(Point p, int pathType) const override;
  bool IsWall(Point p, int dir, int pathType) const override;
  bool CanEnter(Point p, int profile) const override;
  int EnterCost(Point p, int profile) const override;
  int LeaveCost(Point p, int profile) const override;
  // The reachable points, without water for a jumper and without blocked points (unless the
  // profile is exactly PATH_PROJECTILE).
  PointList GetReachable(Point p, int range, int profile);
  PointList GetPath(Point from, Point to, int profile) const;
  // With the projectile profile.
  PointList GetSimplePath(Point from, Point to) const override;
  PointList GetSimpleReachable(Point p, int range, bool sideBranches) const;
  // The distance to the nearest unit of that team, searched with the team number as the
  // profile and a limit of 6; INT_MAX when none is reached.
  int GetDistanceToPawn(Point p, int team);
  // The Manhattan distance to the nearest building of the building list; INT_MAX for none.
  int GetDistanceToBuilding(Point p) const;
  // A unit pushed into p from the side `dir` of p is stopped; false off the board.
  bool BlocksPushFrom(Point p, int dir) const;
  // The terrain acts on the tile's units at once (drowning, falling, mines): a unit pushed or
  // warped onto a tile is dealt with in the frame it arrives. Nothing off the board.
  void ApplyTileEffects(Point p);
  void MarkSpaceColor(Point p, GL_Color c) override;

  // ---- The board's own operations, also reached by weapons ----------------------------------
  // One effect step: its script, its impact sound, the tile's damage, a unit to spawn.
  void DamageSpace(const SpaceDamage& step) override;
  // A plain hit of that amount (negative heals) on a valid point.
  void DamageSpace(Point p, int amount) override;
  virtual void Shake(float seconds, float intensity) override;
  virtual int GetImpactType(Point p) const override;
  virtual bool IsTerrain(Point p, int kind) const override;
  virtual std::string GetPawnType(Point p) const override;
  virtual bool IsAllyOrBuilding(Point p) const override;
  // A unit of any team, or a building.
  virtual bool HasPawnOrBuilding(Point p) const override;
  virtual void AddSpaceIcon(Point p, int id, int flag) override;
  virtual void AddSpaceIconAlt(Point p, int id, int flag) override;
  virtual bool IsHighlighted(Point p) const override;
  virtual void AddAlert(Point p, const std::string& text) override;
  virtual void MarkSpace(Point p) override;
  virtual void MarkPath(const PointList& path, bool preview, int style) override;
  virtual void AddMoveRecord(Point from, Point to) override;
  virtual bool IsPawnTeam(Point p, int team) const override;
  virtual bool IsPawnIdTeam(int id, int team) const override;
  virtual bool IsPawnSpace(Point p) const override { return IsPawnSpace(p, true); }
  virtual bool IsPawnSpace(Point p, bool living) const override;

  // ---- Tile marks of the frame (board_marks.cpp) ---------------------------------------------
  // The preview of one effect step on its tile.
  void MarkSpaceDamage(const SpaceDamage& step) override;
  // Nothing while threat marks are suppressed; else the tile's threat alert.
  void ShowThreat(Point p) override;
  // Mode 0: a dotted arc from `from` to `to` in the colour; other modes mark the arc's sides on
  // both tiles instead (up at the start, down at the end; pink with mode 2).
  void AddArtilleryPreview(Point from, Point to, int mode, GL_Color colour) override;

  // ---- Effect queue and playback -------------------------------------------------------------
  // Busy codes, first match: 8 a weapon animation in flight, 2 a tile busy, 1 a unit busy,
  // 9 a death effect to play, 6 the effect queue not empty, 7 turn effects pending,
  // 4 emerging, 5 the population count running, 3 a drop-in pending, 4 emerge markers
  // pending, 9 the bomb explosion running, 0 idle.
  int GetBusyState() const;
  bool IsBusy() const override { return GetBusyState() != 0; }
  // Busy 1, 2, 6 or 8, or an emerge running.
  bool IsBoardBusyForUnits() const;
  // Appends a copy with its delay: > 0 seconds, FULL_DELAY waits for busy states other than
  // 1, 2 and 8, PROJ_DELAY for no weapon animation in flight, anything else plays at once.
  void QueueEffect(const SkillEffect& effect, float delay);
  void AddEffect(const SkillEffect& effect) { QueueEffect(effect, FULL_DELAY); }
  void AddEffect(const SpaceDamage& damage);
  // An empty list that only holds the queue back.
  void AddDelay(float seconds);
  // Plays the instant list step by step up to the first step with a delay; the rest goes to
  // the front of the queue. The launch sound plays when playLaunchSound is 1. The list played
  // is emptied.
  void PlayWeaponEffect(SkillEffect& effect, int playLaunchSound);
  void PlayWeaponEffect(const SkillEffect& effect, int playLaunchSound) override;
  // The per-frame sequencer: the queue, then (when it was empty) drop-in, emerge markers,
  // population count, turn effects, emerging and temporary units.
  void UpdateSequence();
  // Drops the queued effects and every pending sequence.
  void ClearBusy();
  // The environment phase: turn effects of every unit, in reverse order, phases 0 to 5.
  void StartTurnEffects();

  // ---- Per-frame update ------------------------------------------------------------------------
  void Update();
  // The leader kind of the living leaders; units it can change take it on.
  void RefreshLeader();
  // Every tile learns the terrain of its four neighbours (a point off the grid reads the
  // sentinel's).
  void RefreshNeighbourTerrain();
  // Pads 2k and 2k + 1 form a pair.
  void AddTeleport(Point a, Point b);
  // The undo copy of the tile at p, and of the partner pad when p is a teleporter pad.
  void SaveUndoWithTeleport(Point p);
  // The undo of a move that ended at `left` and went back to `back`: the pads' histories and a
  // unit swapped through a pad are put back, then the undo copies SaveUndoWithTeleport took.
  void RestoreTeleportUndo(Point left, Point back);
  // The unit on pad `pad` is sent to the partner pad (swapping with a unit there).
  void TeleportStep(int pad);
  void AddTag(const std::string& tag);
  void RemoveTag(const std::string& tag);
  std::vector<std::string> GetTags() const { return tags; }
  // Building points with health are counted into view one by one.
  void StartPopulationCount();
  void OnLanguageChanged();

  // ---- Spawning, emerging, pods and drop-in (board_spawn.cpp, board_pods.cpp) --------------
  // The stored zone; without one, "enemy" gives the three right-most columns' rows 2 to 5.
  std::vector<Point> GetZonePoints(const std::string& name) const;
  // Where the player's mechs may land: the "deployment" zone's valid points, columns 1 to 3
  // without it, and more columns while fewer than three are found.
  std::vector<Point> GetDeploymentSpaces(bool all);
  // Kinds: 1 player units, 3 and -3 pods (-3 also on sand and forest), 9 the relaxed enemy
  // test (forest allowed), anything else enemies.
  bool IsValidSpawn(Point p, int kind, int pathType);
  // A spawn point for the unit; a forest point chosen from its zone becomes road. (-1, -1)
  // with a line when there is none anywhere.
  Point ChooseSpawnSite(Pawn* pawn);
  // A random point of the zone not blocked for path type 0; (-1, -1) with a line, and the unit
  // not added, when there is none.
  Point AddPawn(Pawn* pawn, const std::string& zone);
  Point AddPawn(const std::string& type, const std::string& zone);
  // Player units land at once; others are queued to emerge; a unit dropped into water leaps
  // out, a flyer over it or a unit over a hole falls.
  void SpawnPawn(Pawn* pawn, Point p);
  void SpawnPawn(Pawn* pawn) { SpawnPawn(pawn, Point(-1, -1)); }
  void SpawnPawn(Pawn* pawn, const std::string& zone);
  // The new unit's id; -1 when the type makes none.
  int SpawnPawn(const std::string& type, Point p);
  int SpawnPawn(const std::string& type) { return SpawnPawn(type, Point(-1, -1)); }
  int SpawnPawn(const std::string& type, const std::string& zone);
  // Queues the unit to emerge at the point (a spawn site when it is not valid).
  void PlaceQueuedSpawn(Pawn* pawn, Point p);
  // Starts this turn's emerging; each unit that emerges takes `damage` (500 stands for 0).
  void StartEmerging(int damage);
  void SpawnQueued() { StartEmerging(DAMAGE_ZERO); }
  // The next queued unit comes up, or hits what blocks its point; null when blocked or done.
  Pawn* Emerge(bool addDelay, bool rumble);
  void ClearBlockSpawns();
  // Every tile learns whose turn starts; the player's turn frees the temporary spawn blocks.
  void OnTeamTurn(int team);
  bool IsSpawning(Point p) const;
  // Some unselected unit's queued shot hits or pushes into the point.
  bool IsTargeted(Point p);
  bool IsSafe(Point p);
  // -10 on a unit; else the scripts' positioning score of a wall placed there.
  int GetDeployLocScore(Point p);
  // The tile holds an item whose damage does something; false off the board.
  bool IsDangerousItem(Point p) const;
  // The tile has spikes, is a dangerous point or a teleporter pad.
  bool IsDangerous(Point p) const;
  // A killed non-minor enemy with a known killer: a building next to it shows "Killed".
  void OnPawnKilled(Point p, Pawn* pawn);
  void ResetDropIn();
  void StartMechTravel();
  void ChoosePodPoint();
  void StartPodIncoming();
  void CheckPodRespawn();
  // The pod of this mission, as its tile records it; none without a pod tile.
  PodState GetPodSpaceState() const;
  Point ChooseSecretSite() const;
  bool HasSecretSite() const { return IsValid(ChooseSecretSite()); }
  void PlaceSecret();
  // Units of a temporary type are told to leave and killed; emerging ends.
  void DismissTempUnits();
  // Population texts of the key over random buildings, half a second apart.
  void StartPopEvent(const std::string& key);
  // CRACK_LAVA cracks a background piece, CRACK_TENTACLE raises a tentacle from one.
  void Crack(int mode);

  // ---- Drawing and screen geometry -----------------------------------------------------------
  // Board pixels of a grid point's top corner inside the 512 x 403 board picture.
  Point TileToPixel(Point p) const override;
  PointF TileToPixelF(PointF p) const override;
  Point TileDeltaToPixel(Point a, Point d) const;
  static Point PixelToTile(Point q);
  static Point GetBoardPixelSize() { return Point(512, 403); }
  float GetEffectiveScale() const;
  // The board picture's top-left on the screen; a negative scale means the effective one.
  Point GetOrigin(float scale) const;
  Point TileToScreen(Point p) const;
  Point ScreenToTile(Point screen) const;
  // Whether the screen rectangle holds the middle of one of the board's tiles, where its unit or
  // building stands: a panel there hides what is on that tile.
  bool HidesATile(const Rect2D& screen) const;
  // The panels the owner draws over the board, as rectangles of the screen (the foreground drawn
  // at GetOrigin(-1), as the mission draws it): a tile's alert box that would meet one is drawn
  // below it instead, so that no panel covers it.
  void SetAlertKeepOut(std::vector<Rect2D> rects) { alertKeepOut = std::move(rects); }
  // The tiles' alert boxes where the last DrawForeground drew them, on the screen.
  const std::vector<Rect2D>& GetPlacedAlerts() const { return placedAlerts; }
  void SetUseBoardScale(bool on) { useBoardScale = on; }
  bool IsUsingBoardScale() const { return useBoardScale; }
  void SetBoardScale(int scale) { boardScale = static_cast<float>(scale); }
  float GetBoardScale() const;
  void SetTurnOrderHover(int index);
  bool IsTurnOrderHovered() const { return turnOrderHover >= 0; }
  // Modes: 0 battle, 1 region minimap, 2 victory screen, 3 final screen.
  void Draw(int mode);
  void DrawForeground();
  float GetTransitionAlpha() const;
  void PlayBoardTransition(bool dropIn);
  void Fade(int mode);
  // True slides the board up from below the screen into its place; false slides it up and away.
  void Slide(bool in);
  // The board's vertical offset for the running slide (0 in place, and without a slide).
  float GetSlideOffset() const;
  // On: the first time, the sixteen cave pieces are made (corners, random variants, ends).
  void SetCaveEdges(bool on);
  // Every cave tentacle that is out moves at its fast or slow pace.
  void SetCaveTentacles(bool on);
  // The cave pieces along the two upper edges, faded with the board's transition.
  void DrawCaveEdges();
  void DrawTilePicture(Point p);
  void DrawAttackOrderNumbers();
  std::string GetMarkImage(Point p) const { return GetSpace(p).GetMarkImage(); }
  // One step of the final bomb's beep and explosion timers.
  void UpdateBomb();

  // ---- Saving and loading (board_state.cpp, map_data.cpp) --------------------------------
  // Appends the board-state block to the writer's open table: the tiles that differ from a
  // plain road tile, the board's lists and, with units, every unit's record.
  void WriteState(LuaTableWriter& writer, bool withUnits);
  // Rebuilds the board from a block. A block with a value of the wrong type, a size out of
  // range or a missing unit record is refused before anything changes: false, with a line.
  bool ReadState(const LuaTable& table);
  // Sets the size and replaces the grid by default tiles; the spawn blocks stay.
  void ResizeGrid(Point newSize);
  // Neighbour links, locations and the board of every tile.
  void LinkSpaces();
  void KillPawns(int teamFilter);
  void AddZone(const std::string& name);
  void AddZonePoint(const std::string& name, Point p);
  void BlockSpawn(Point p, int value) { spawnBlocks[p] = value; }
  // The queued units leave the queue and their tiles stop showing the emerge mark.
  void ClearEmergeQueue();
  void SetWeather(int amount, int kind, Point areaMin, Point areaSize, float duration);
  void StopWeather();
  int GetRainType() const { return weather.GetSaveKind(); }
  // Replaces the board by the named map of the map environment; false when it does not exist,
  // which leaves the board without tiles under the new name.
  bool LoadMap(const std::string& name);
  // Writes the board as "maps/" + name + ".map" in the user folder (an empty name keeps the
  // board's) and registers it. A name that is not a Lua identifier, and "null" (the empty
  // board), are refused with a console line; a failed write leaves the old file whole, the
  // board's name unchanged, and says so. False in both cases.
  bool SaveMap(const std::string& name);
  static bool MapExists(const std::string& name);

  // ---- Commands and queries for the scripts, the mission and the map editor ------------------
  // (board_commands.cpp, board_queries.cpp) Tile operations act on the tile at the point; a
  // point off the grid reaches the sentinel tile and shows nothing.
  bool IsCrackable(Point p) const { return GetSpace(p).IsCrackable(); }
  void SetCracked(Point p, bool on) { GetSpace(p).SetCracked(on); }
  bool IsItem(Point p) const { return GetSpace(p).IsItem(); }
  // The item's name, or empty without one.
  std::string GetItem(Point p) const;
  void SetItem(Point p, const std::string& item) { GetSpace(p).SetItem(item); }
  bool IsEnvironmentDanger(Point p) const { return GetSpace(p).IsEnvironmentDanger(); }
  // Duplicates are kept.
  void SetDangerous(Point p) { dangerousPoints.push_back(p); }
  bool IsPowered(Point p) const { return GetSpace(p).IsPowered(); }
  bool IsUniqueBuilding(Point p) const { return GetSpace(p).IsUniqueBuilding(); }
  bool IsDamaged(Point p) const { return GetSpace(p).IsDamaged(); }
  bool IsFrozen(Point p) const { return GetSpace(p).IsFrozen(); }
  void SetFrozen(Point p, bool on) { GetSpace(p).SetFrozen(on); }
  void SetAcid(Point p, bool on) { GetSpace(p).SetAcid(on); }
  void SetLava(Point p, bool on) { GetSpace(p).SetLava(on); }
  void SetFire(Point p, bool on) { GetSpace(p).SetFire(on); }
  void SetSmoke(Point p, bool on, bool quiet) { GetSpace(p).SetSmoke(on, quiet); }
  void AddShield(Point p) { GetSpace(p).AddShield(); }
  void RemoveShield(Point p) { GetSpace(p).RemoveShield(); }
  void SetCustomTile(Point p, const std::string& image) { GetSpace(p).custom = image; }
  std::string GetCustomTile(Point p) const { return GetSpace(p).custom; }
  void AddAnimation(Point p, const std::string& anim, int flags) {
    GetSpace(p).AddAnimation(anim, flags);
  }
  void StartColumnLight(Point p, int offset) { GetSpace(p).StartColumnLight(offset); }
  void ApplyTerrainAt(Point p) { GetSpace(p).ApplyTerrainToPawns(); }
  void MarkFlashing(Point p, bool on) { GetSpace(p).SetFlashing(on); }
  void MarkSpaceSimpleColor(Point p, GL_Color c) { GetSpace(p).SetBaseTileColor(c); }
  void MarkSpaceDesc(Point p, const std::string& desc) { MarkSpaceDesc(p, desc, false); }
  void MarkSpaceDesc(Point p, const std::string& desc, bool kill);
  // First asks for the tip "Tutorial_Environment" at the point.
  void MarkSpaceImage(Point p, const std::string& image, GL_Color c);
  // The description and image marks of every tile marked through the two calls above go.
  void ClearTileMarks();
  const std::vector<Point>& GetMarkedTiles() const { return markedTiles; }
  // Modes: 3 (the strong bounce) for the amounts 0 and 100, else 0.
  void Bounce(Point p, int amount);
  // The tile's terrain, then the building list again.
  void SetTerrain(Point p, int terrain);
  void SetTerrainAt(int x, int y, int terrain) { SetTerrain(Point(x, y), terrain); }
  void SetBuilding(Point p, int health) { GetSpace(p).SetBuilding(health); }
  void SetUniqueBuildingAt(Point p, const std::string& id);
  // A point off the grid stands for a random powered building.
  void SetPopulated(bool on, Point p);
  // A random building without a unique building whose power equals `powered`; (-1, -1) for none.
  Point GetRandomBuilding(bool powered);
  // Kinds: 2 all, 1 powered and not unique, 0 not powered; any other kind counts 0.
  int GetBuildingCount(int kind) const;
  // A random building without a unique one gets it; (-1, -1) when there is none.
  Point AddUniqueBuilding(const std::string& id);
  // Roads (water for TERRAIN_ICE) without a custom image change with a chance in percent.
  void RandomizeTerrain(int terrain, int chance);
  // Entry k is the percentage of buildings of health k + 1; entries past the fourth are not
  // read and missing ones count 0. Rubble gets the size of a level drawn by the percentages.
  void ApplyBuildingHealth(const IntList& percentages);
  // The city's people by difficulty, in portions over the powered buildings' health.
  void DistributePopulation();
  int GetTotalPopulation() const;
  // The health left in the building tiles: the civilians a finished mission saved.
  int GetTotalBuildingHealth() const;
  // The units go, the tile is cleared, its walls fall; a unit queued to emerge here leaves the
  // queue (it is not destroyed).
  void ClearSpace(Point p);
  // A pod lands at the point (the preselected point, normally).
  void AddPod(Point p) override;
  void LockBomb();
  // The infected mechs; 3 when there is no mech.
  int GetInfectedCount() const;
  // A null unit leaves the damage as it is.
  bool IsDeadly(const SpaceDamage& damage, const Pawn* pawn) const;
  // A random living mech other than the two ids; -1 for none.
  int GetAnotherPlayerPawn(int id1, int id2) const;
  int GetMechDamage();
  Pawn* GetRandomVoicePawn() const;
  Pawn* GetQueuedShotPawn() const;
  bool HasQueuedShots() const { return GetQueuedShotPawn() != nullptr; }
  void MarkQueuedShots();
  Pawn* GetFirstReadyPawn() const;
  bool HasQueuedSpawns() const { return !emergeQueue.empty(); }
  void AddMoveRecordFor(Pawn* pawn, Point to);
  // The enemies of the default faction leave the board, and the queued effects go.
  void RemoveHostileUnits();
  void DetachPawns();
  void AdoptPawns(const std::vector<Pawn*>& list);
  bool AreMechsPlaced() const;
  // Mechs off the grid take a free candidate, else a spawn site.
  // Puts the unit on the tile during deployment (no move of its own: no animation, no
  // tile effects, no undo point).
  void PlacePawn(Pawn* pawn, Point p);
  void PlaceMechs(PointList candidates);
  // The scripts' board, the turn's emerging, and every unit's new turn.
  void MakeCurrent();
  void SetSpaceSelected(Point p, bool selected);
  void SetHighlightedPoint(int x, int y) { highlightedPoint = Point(x, y); }
  std::vector<std::pair<std::string, std::string>> GetTileTooltip(Point p);
  bool IsWaterfallShown() const { return waterfallShown; }
  // The board is a lava board (the final mission's second stage).
  void SetLavaBoard(bool on) { lavaBoard = on; }
  bool IsLavaBoard() const { return lavaBoard; }
  bool IsSliding() const { return transitionMode == 1; }
  void SetGameOver(bool on) { gameOver = on; }
  void AddEnemyKill() { ++enemy_kills; }
  int GetEnemyKills() const { return enemy_kills; }
  bool GetTouchOverlayFlag() const { return touchOverlayFlag; }
  void SetTouchOverlayFlag(bool on) { touchOverlayFlag = on; }
  // Zones of the map editor.
  std::vector<std::string> GetZoneNames() const { return zoneNames; }
  void RemoveZone(const std::string& name);
  void MarkZone(const std::string& name, GL_Color c);
  void RemoveZonePoint(const std::string& name, Point p);
  void ClearZones();
  // The points move to the new name; every listed old name is renamed.
  void RenameZone(const std::string& from, const std::string& to);
  // ---- Developer console (board_console.cpp) -------------------------------------------------
  // This board takes the console's board commands; its update calls it every frame. A board
  // that is destroyed gives them up.
  void TakeConsoleCommands();
  void ReleaseConsoleCommands();
  // The board that takes them; null for none.
  static Board* GetConsoleBoard();

  // The bar its buildings roll on: the mission's (the run's for a region's mission); none for a
  // board outside a mission.
  void SetGridBar(PowerBar* bar) { gridBar = bar; }
  PowerBar* GetGridBar() const override { return gridBar; }

  // ---- State ---------------------------------------------------------------------------------
  bool touchOverlayFlag = false;
  PowerBar* gridBar = nullptr;
  std::vector<Pawn*> pawns;
  Point size{20, 20};
  std::vector<std::vector<BoardSpace>> grid;
  mutable BoardSpace sentinelSpace;
  std::string mapName;
  Point highlightedPoint;
  Point fixedOrigin{-1, -1};
  PointList buildings;
  std::vector<SkillEffect> effectQueue;
  std::vector<float> effectDelays;  // parallel to effectQueue
  std::vector<MoveRecord> moveRecords;
  std::vector<MoveRecord> previousMoveRecords;
  bool useBoardScale = false;
  std::vector<Rect2D> alertKeepOut;
  std::vector<Rect2D> placedAlerts;
  std::vector<std::string> zoneNames;
  std::unordered_map<std::string, std::vector<Point>> zones;
  int turn = 0;
  int turnOrderHover = -1;
  bool tilesChanged = false;
  std::vector<std::string> tags;
  std::unordered_set<std::string> tagSet;  // the same names, for a look-up in constant time
  std::vector<Pawn*> dropInUnits;
  AnimTracker sequenceTimer{0.75f, false};
  AnimTracker populationTimer{0.2f, false};
  std::vector<Point> populationBuildings;
  float boardScale = 0.0f;
  std::vector<Pawn*> emergeQueue;
  std::vector<Point> emergePoints;
  std::vector<Point> emergeMarks;
  int emergeIndex = -1;
  int emergeDamage = 0;
  Point podPoint{-1, -1};
  Point secretPoint{-1, -1};
  std::vector<Pawn*> turnEffectUnits;
  int turnEffectPhase = 6;
  std::vector<std::string> pendingVoiceEvents;
  bool suppressThreatMarks = false;
  std::map<Point, int, PointLess> spawnBlocks;
  std::vector<Point> dangerousPoints;
  int leaderKind = 0;
  std::vector<Point> teleports;  // pad i is paired with pad i ^ 1
  std::vector<int> tele_history;
  bool drawEdges = false;
  bool showAllHealth = false;  // every unit shows its health bar
  AnimTracker transitionTimer{1.0f, false};
  int transitionMode = 0;
  AnimTracker bombTimer{1.0f, false};
  Point bombPoint{-1, -1};
  bool gameOver = false;
  bool waterfallShown = false;
  bool lavaBoard = false;
  std::vector<Point> markedTiles;
  int mechTravel = 0;
  AnimTracker bombBeepTimer{1.0f, false};
  int languageAtStart = 0;
  int enemy_kills = 0;
  bool emergeStarted = false;
  Weather weather;
  std::vector<CaveTile> cave_tiles;
  std::vector<std::unique_ptr<WeaponAnimation>> weaponAnimations;
  std::vector<std::unique_ptr<ProjectileAnimation>> projectileAnimations;  // previews of one frame

 private:
  void ResetBoard();
  // The unit a step names: the units on the point are killed first.
  void SpawnFromStep(const SpaceDamage& step);
  // Mechs and helpers of the player first, then the other teams, then neutral player units.
  void SortPawns();
  // AddPawn without the sort, for a unit not yet listed: a block's reader adds its units this
  // way and sorts once, so that loading grows with the count, not with its square.
  Point PlaceNewPawn(Pawn* pawn, Point p, bool chooseSite);
};
