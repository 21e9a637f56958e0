/*
 * Sets up a board tile and answers what it is, who stands on it and how it is marked. Terrain
 * answers often combine the stored terrain with flags and health kept beside it, so the raw
 * terrain number alone can mislead. Questions about the occupant go through GetPawn, which takes
 * the front of the unit list, so the order of arrival matters. Marking calls only record data in
 * the tile for later drawing. The tileset name and two drawing switches are shared by all tiles,
 * while ForgetWrites clears the state of a single one.
 */
#include "board/board_space.h"

#include <algorithm>

#include "app/settings.h"
#include "board/board_constants.h"
#include "board/weapon_target.h"
#include "core/constants.h"
#include "core/random.h"
#include "render/emitter.h"
#include "render/multi_image.h"
#include "skills/tip_preview.h"
#include "units/pawn.h"

namespace {

// Not the run's: the tileset the boards on screen are drawn with. The live run puts its own here
// (the island map keeps the run's tileset) once it is live, the running mission its own, the
// editor its own; a load being read never does.
std::string gTileset;
bool gElectricSmoke = false;
bool gMarksOpaque = false;

constexpr GL_Color kTileWhite(255, 255, 255, 255);
// The tentacle grab holds the unit above the water for its first frames.
constexpr int kTentacleHoldFrames = 15;

bool IsRunning(const Animation& a) { return a.IsValid() && a.tracker.active && !a.IsDone(); }

}  // namespace

void MultiImageDeleter::operator()(MultiImage* m) const {
  if (m) GL_FreeMultiImage(m);
}

bool IsSameColor(const GL_Color& a, const GL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

BoardSpace::BoardSpace() : SkillManager(TEAM_ENEMY) {
  selectedBack = Animation("Selected_Back");
  selectedFront = Animation("Selected_Front");
  // Built in the order up, down, right, left; kept by direction.
  selectedDirs[DIR_UP] = Animation("Selected_Up");
  selectedDirs[DIR_DOWN] = Animation("Selected_Down");
  selectedDirs[DIR_RIGHT] = Animation("Selected_Right");
  selectedDirs[DIR_LEFT] = Animation("Selected_Left");
  queuedShot = Animation("QueuedShot");
  const char* fireNames[3] = {"FireFront", "FireBack", "FireForest"};
  // The second pass fills the colour-blind half: pass 1 with i = 2 gives index 5, "FireForest_cb".
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 3; ++i)
      fireAnims[pass * 3 + i] = Animation(std::string(fireNames[i]) + (pass ? "_cb" : ""));
  smokeAnims = {Animation("SmokeBack"), Animation("SmokeFront"), Animation("SmokeOutline")};
  destroyedAnim = Animation("TileDestroyed");
  waterAnim = Animation("Water");
  for (int d = 0; d < 4; ++d) waterfalls[d] = Animation("Waterfall_" + DIR_LETTERS[d]);
  acidAnim = Animation("AcidTile");
  splashAnim = Animation("Splash");
  mountainCollapse = Animation("Mountain_Collapse");
  emergeAnim = Animation("Emerge");
  emergeStartAnim = Animation("EmergeStart");
  terrainEffects = {Animation("ForestFire"), Animation("DesertSmoke"), Animation("IceWater"),
                    Animation("CrackingTile"), Animation("ShatteringTile")};
  tentacleGrab = Animation("Tentacle_Grab");
  tentacleGrabFront = Animation("Tentacle_Grab_Front");
  smokeAppear = Animation("SmokeAppear");
  pulseTimers = {AnimTracker(1.0f, true), AnimTracker(2.0f, true), AnimTracker(3.0f, true)};
  for (AnimTracker& t : pulseTimers) t.Start(0.0f);

  populationPopupTimer.Stop(false);
  // These play once on an event, so a new tile must not have them running. A running tentacle
  // grab, for instance, would make IsTerrain deny water.
  for (Animation* a : {&splashAnim, &mountainCollapse, &emergeStartAnim, &tentacleGrab,
                       &tentacleGrabFront, &smokeAppear, &destroyedAnim})
    a->tracker.Stop(false);
  selectedBack.Start(true);
  selectedFront.Start(true);
  // Starts at a random frame from 0 to 11, so acid tiles do not animate in step.
  acidAnim.SetFrame(random_int(12));
  selectionEdges = {};
  neighbors = {};
  buildingDamagePreview = 0;
  walls = {};
  acid_pool = random_int(4);
}

BoardSpace::~BoardSpace() = default;
// A move leaves the tile at a new address, and raw pointers to it in other tiles' `neighbors` do
// not follow. Link neighbours once the tiles are in their final place.
BoardSpace::BoardSpace(BoardSpace&&) noexcept = default;
BoardSpace& BoardSpace::operator=(BoardSpace&&) noexcept = default;

void BoardSpace::ShowAlert(const std::string& text) { alert.SetAlert(text, Point(0, 0), false); }

bool BoardSpace::IsBuilding() const { return state.terrain == TERRAIN_BUILDING; }

bool BoardSpace::IsGrabHolding() const {
  return IsRunning(tentacleGrab) && tentacleGrab.GetFrame() < kTentacleHoldFrames;
}

// Lava is stored as WATER plus a flag, so a lava tile answers true for both kinds. Cracked is a
// flag independent of the terrain, and cracked ice is ICE with exactly 1 health left.
bool BoardSpace::IsTerrain(int kind) const {
  // While the grab holds its unit the tile does not count as liquid here, though GetTerrain still
  // returns WATER.
  if ((kind == TERRAIN_WATER || kind == TERRAIN_LAVA) && IsGrabHolding()) return false;
  switch (kind) {
    case TERRAIN_LAVA:
      return state.terrain == TERRAIN_WATER && lava;
    case TERRAIN_CRACKED:
      return state.cracked;
    case TERRAIN_CRACKED_ICE:
      return state.terrain == TERRAIN_ICE && health.GetValue() == 1;
    default:
      return state.terrain == kind;
  }
}

// A unique building is powered only at full health, so one point of damage turns it off; its
// people and terrain are not looked at. Any other building stays powered while populated, however
// damaged.
bool BoardSpace::IsPowered() const {
  if (!unique.empty()) return health.IsFull();
  return populated && state.terrain == TERRAIN_BUILDING;
}

bool BoardSpace::IsPawnSpace(bool living) const {
  if (!living) return !pawns.empty();
  return std::any_of(pawns.begin(), pawns.end(),
                     [](const Pawn* p) { return !p->IsDead() || p->IsCorpse(); });
}

// The test covers the whole list, but the unit returned is the front one. Null means no unit here
// is alive or a corpse, so callers must check.
Pawn* BoardSpace::GetPawn() const { return IsPawnSpace(true) ? pawns.front() : nullptr; }

int BoardSpace::GetPawnTeam() const {
  const Pawn* p = GetPawn();
  return p ? p->GetTeam() : TEAM_NONE;
}

std::string BoardSpace::GetPawnType() const {
  const Pawn* p = GetPawn();
  return p ? p->GetType() : std::string();
}

bool BoardSpace::IsShielded() const {
  const Pawn* p = GetPawn();
  return shield > 0 || (p && p->IsShield());
}

bool BoardSpace::HasWall(int side) const {
  if (side == 4) return std::any_of(walls.begin(), walls.end(), [](bool w) { return w; });
  return side >= 0 && side < 4 && walls[side];
}

bool BoardSpace::IsFrozen() const {
  const Pawn* p = GetPawn();
  return frozen || (p && p->IsFrozen());
}

// Directions 0 to 3 read the copy in neighborTerrain, not the neighbour itself, so the answer is
// only as fresh as the last write to that copy.
bool BoardSpace::IsHoleAt(int dir) const {
  if (dir == 4) return state.terrain == TERRAIN_HOLE;
  return dir >= 0 && dir < 4 && neighborTerrain[dir] == TERRAIN_HOLE;
}

int BoardSpace::GetBuildingKind() const {
  // Tested before the tower id, so a frozen tower gives 1, not 2. A frozen occupant counts as
  // frozen too.
  if (IsFrozen() || state.terrain == TERRAIN_MOUNTAIN || unique == "str_power1") return 1;
  if (unique.find("str_tower") != std::string::npos) return 2;
  return 0;
}

void BoardSpace::SetLocation(Point p) {
  location = p;
  pawnsChanged = true;
  for (Pawn* pawn : pawns) pawn->ShiftTo(p);
}

// A new unit goes to the back, so the present occupant keeps its place. The change flag is raised
// before the checks and so is set even for a null or repeated unit.
void BoardSpace::AddPawn(Pawn* pawn) {
  pawnsChanged = true;
  if (sentinel_ || !pawn) return;
  if (std::find(pawns.begin(), pawns.end(), pawn) == pawns.end()) pawns.push_back(pawn);
}

// Only the list entry goes; the unit itself is not deleted. With units A and B listed in that
// order, null drops B and leaves A as occupant.
void BoardSpace::RemovePawn(Pawn* pawn) {
  pawnsChanged = true;
  if (pawns.empty()) return;
  if (!pawn) {
    pawns.pop_back();
    return;
  }
  auto it = std::find(pawns.begin(), pawns.end(), pawn);
  if (it != pawns.end()) pawns.erase(it);
}

void BoardSpace::SetWall(bool on, int side) {
  if (side >= 0 && side < 4) walls[side] = on;
}

void BoardSpace::SetSelectionEdge(bool on, int side) {
  if (side >= 0 && side < 4) selectionEdges[side] = on;
}

// The occupant is told only when red, green or blue differs; a change of alpha alone does not
// reach it. lastTileColor moves on with each call, so setting the same colour twice makes both
// fields equal.
void BoardSpace::SetTileColor(GL_Color c) {
  if (!IsSameColor(c, tileColor) && !pawns.empty()) pawns.front()->SetHighlightColor(c);
  lastTileColor = tileColor;
  tileColor = c;
}

void BoardSpace::MarkSpaceImage(const std::string& image, GL_Color c) {
  markImage = image;
  markColor = c;
}

void BoardSpace::MarkSpaceDesc(const std::string& desc, bool kill) {
  markDesc = desc;
  killMark = kill;
}

void BoardSpace::Ping(GL_Color c) {
  pingTimer.Start(0.0f);
  pingColor = c;
}

GL_Color BoardSpace::GetHighlightColor() const {
  const Pawn* occupant = GetPawn();
  const bool gamepad = IsGamepad() && occupant && occupant->IsSelected();
  const bool touch = IsTouch() && touchHighlight;
  // FLT_MAX in each channel is the unset colour, which callers must tell apart from a real one.
  if (!gamepad && !touch) return GL_Color(FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX);
  // Without gamepad mode a touch highlight is red whoever stands here. In gamepad mode, a unit
  // neither controllable nor an enemy also ends at red.
  if (IsGamepad() && occupant) {
    if (occupant->IsControllable()) return COLOR_GREEN;
    if (occupant->IsEnemy()) return IsColorblind() ? GetDangerColor() : COLOR_YELLOW;
  }
  return COLOR_RED;
}

GL_Color BoardSpace::GetDangerColor() const {
  if (IsColorblind()) return GL_Color(242, 110, 225, 1);
  const Pawn* occupant = GetPawn();
  if (state.terrain == TERRAIN_BUILDING || (occupant && occupant->IsPlayer()))
    return GL_Color(242, 133, 133, 1);
  return COLOR_RED_RUST;
}

void BoardSpace::AddPathPiece(int in, int out, int danger, int colour) {
  if (danger == 0) queued = true;
  for (PathPiece& piece : pathPieces) {
    if (piece.in == in && piece.out == out) {
      // Danger 0 sticks: a piece added with 2 and then 0 becomes 0, and a later 1 leaves it at 0.
      // The first colour is kept as well.
      if (piece.danger != 0) piece.danger = danger;
      return;
    }
  }
  pathPieces.push_back(PathPiece{in, out, danger, colour});
}

void BoardSpace::AddSpaceIcon(int kind, int highlight) {
  // The two lists are read in parallel, so both must grow together.
  previewListA.push_back(kind);
  previewListB.push_back(highlight);
  if (highlight == 0) queued = true;
}

bool BoardSpace::IsTerrainBlocked(int profile) const {
  // The low four bits are the path type and the rest the team: type 3 of team 2 is 35, and 35 & 15
  // gives 3 again. The team plays no part in this test.
  const int t = profile & 15;
  // Checked before the terrain, so a conveyor stops a burrower even on ground it could otherwise
  // cross.
  if (t == PATH_BURROWER && custom.find("conveyor") != std::string::npos) return true;
  switch (state.terrain) {
    case TERRAIN_BUILDING:
      return t != PATH_PHASING;
    case TERRAIN_WATER:
      return t == PATH_GROUND || t == PATH_BURROWER;
    case TERRAIN_MOUNTAIN:
      return true;
    case TERRAIN_ICE:
      return t == PATH_BURROWER;
    case TERRAIN_HOLE:
      // The last test keeps three bits, so it lets through types 1 and 9.
      return !(t == PATH_PROJECTILE || t == PATH_TELEPORT || t == 8 || (profile & 7) == 1);
    default:
      return false;
  }
}

// There is no way back: ForgetWrites leaves sentinel_ set, so AddPawn goes on refusing units after
// each clearing.
void BoardSpace::MakeSentinel() {
  sentinel_ = true;
  ForgetWrites();
}

void BoardSpace::ForgetWrites() {
  rubble_type = 0;
  health = ValueBar(4);
  pawns.clear();
  tileColor = lastTileColor = baseTileColor = kTileWhite;
  pathPieces.clear();
  neighborTerrain = {};
  animations.clear();
  blocking.clear();
  transientAnimations.clear();
  pawnsChanged = false;
  location = Point(-1, -1);
  previewPawn = nullptr;
  previewFlag = false;
  previewListA.clear();
  previewListB.clear();
  artilleryMarks = {};
  artilleryAlt = {};
  largeUnitMark = false;
  markImage.clear();
  markDesc.clear();
  terrainIcon.clear();
  populated = true;
  selected = false;
  flashing = false;
  unique.clear();
  custom.clear();
  pendingPopulation = population = 0;
  emerging = false;
  alert.Clear();
  grappled = 0;
  grapple_targets.clear();
  vines_kind = 0;
  vines = false;
  frozen = false;
  shield = 0;
  walls = {};
  lava = false;
  emitters.clear();
  // Cleared together with the emitters, since these raw pointers would otherwise be left pointing
  // at freed objects.
  fireEmitter = acidSmokeEmitter = healEmitter = nullptr;
  previewDamage = SpaceDamage();
  itemDamage = SpaceDamage();
  state = SpaceState();
  undo = SpaceState();
  teleporter = 0;
  looper = -1;
  queued = false;
  markFlag = false;
  killMark = false;
}

// Only the name changes here. Loading the pictures is the work of LoadTileset, so GetLoadedTileset
// may still name another set.
void BoardSpace::SetTileset(const std::string& name) { gTileset = name; }
const std::string& BoardSpace::GetTileset() { return gTileset; }
// A weapon tip preview's board must not roll or blink against the mission's bar.
PowerBar* BoardSpace::GetPowerBar() const {
  const WeaponTarget* board = GetBoard();
  return TipPreviewSimulating || board == nullptr ? nullptr : board->GetGridBar();
}
void BoardSpace::SetElectricSmoke(bool on) { gElectricSmoke = on; }
bool BoardSpace::IsElectricSmoke() { return gElectricSmoke; }
void BoardSpace::SetMarksOpaque(bool on) { gMarksOpaque = on; }
bool BoardSpace::IsMarksOpaque() { return gMarksOpaque; }
