#pragma once
// Weapon tip previews: a weapon's tooltip shows a small battle on a 6 x 6 board of its own, set
// up from the weapon script's tip data (its user, enemies, friends, terrain and targets), in
// which the user fires the weapon every few seconds with the real board, unit and weapon code.
// One preview is built per weapon id on its first request and kept in a cache until
// ClearTipPreviews. While a preview runs, the game's side channels are off: sounds, voice lines,
// tutorial tips, achievements, statistics, game events, rumble and changes of grid power; the
// scripts' current board and unit are handed back afterwards. A preview advances only while it
// is drawn.

#include <memory>
#include <string>
#include <vector>

#include "core/point.h"
#include "render/anim_tracker.h"

class Board;
class Pawn;
class Skill;

// A unit that the tip data places. The unit belongs to the unit factory.
struct TipPreviewUnit {
  Pawn* unit = nullptr;
  Point tile;
  int queueIndex = -1;    // index into queuedTargets; -1 for none
  bool emerging = false;  // arrives through the board's emerge queue
  bool damaged = false;   // starts with 2 less health
};

// Terrain codes of the tip data: the scripts' TERRAIN_ values for mountains, buildings,
// forests, holes and water, and fire and smoke, which are tile effects.
constexpr int kTipTerrainMountain = 4;
constexpr int kTipTerrainBuilding = 1;
constexpr int kTipTerrainForest = 6;
constexpr int kTipTerrainHole = 9;
constexpr int kTipTerrainWater = 3;
constexpr int kTipFire = 11;
constexpr int kTipSmoke = 13;

class TipPreview {
 public:
  // The defaults, without any script call.
  TipPreview();
  // Built from the tip data of the weapon's script object.
  explicit TipPreview(const std::string& weaponId);
  ~TipPreview();
  TipPreview(const TipPreview&) = delete;
  TipPreview& operator=(const TipPreview&) = delete;

  // Runs one frame of the preview with the board's origin at `offset`: the side channels off,
  // the board drawn, updated and the step advanced, everything handed back.
  void DrawBoard(Point offset);
  // One drawn frame: set-up at 0, marks from 20 % of the length, the shot at 50 %, and a new
  // cycle once the timer has run out and the board is idle.
  void Update();
  // Puts the scene into a step: 0 the set-up (or the second phase's aim), 2 the shot.
  void SetStep(int s);
  // The marks of the step, every frame.
  void ShowStep(int s);

  std::unique_ptr<Board> board;
  std::string weaponId;  // the script object shown (the custom tip image's, when it has one)
  std::shared_ptr<Skill> weapon;
  std::shared_ptr<Skill> activeSkill;
  Pawn* user = nullptr;
  std::vector<TipPreviewUnit> units;
  std::vector<Point> queuedTargets;
  std::vector<int> terrainKinds;
  std::vector<Point> terrainPoints;
  Point origin;
  Point target{0, 0};
  Point secondClick{0, 0};
  bool userIsEnemy = false;
  bool invalid = true;
  Point secondOrigin{-1, -1};
  Point secondTarget{-1, -1};
  AnimTracker timer{3.0f, false};
  float length = 3.0f;
  int stepCount = 2;
  int phase = -1;
  int phaseCount = 1;
  int step = -1;
  int rain = -1;

 private:
  // Reads the tip data and places its names (with the user's type and the other mechs).
  void ReadTipData(const std::string& customEnemy, const std::string& userType, Pawn* userPawn);
};

// The cached preview of the weapon id, built on the first request.
TipPreview& GetTipPreview(const std::string& weaponId);
// Draws the preview in a 160 x 135 window with its top-left at `at`, through the stencil, with
// a thin outline, and advances it one frame.
void DrawTipPreview(TipPreview& preview, Point at);
// Empties the class-to-mech table and deletes every preview (a run's units are about to be
// deleted).
void ClearTipPreviews();
