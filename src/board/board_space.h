#pragma once
// One tile of the battle board: its terrain and what lies on or in it (a building with its
// health and people, fire, smoke, acid, ice, lava, an item, a pod, a shield, walls, webs...),
// the units standing on it (not owned; the first one is the occupant), and the animations,
// timers, emitters and per-frame marks that show all this. The board holds its tiles by value
// and tells each one its grid point and its neighbours.

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/fire_state.h"
#include "board/pod_state.h"
#include "board/secret_state.h"
#include "core/colors.h"
#include "core/point.h"
#include "render/anim_tracker.h"
#include "render/animation.h"
#include "skills/skill_manager.h"
#include "skills/space_damage.h"
#include "ui/alert_text.h"
#include "ui/value_bar.h"
#include "units/pawn_state.h"

class Board;
class Emitter;
class LuaTable;
class LuaTableWriter;
class ImageData;
class Pawn;
class PowerBar;
class WeaponTarget;
struct MultiImage;

// The tile's persistent state; each tile holds its current state and an undo copy.
struct SpaceState {
  int terrain = 0;  // TERRAIN_ value
  PodState pod = PodState::kNone;
  SecretState secret = SecretState::kNone;
  FireState fire = FireState::kNone;
  bool spikes = false;
  bool acid = false;
  std::string item;  // e.g. "Item_Mine"
  std::string used_item;
  bool active = false;  // in the undo copy: an undo state is present
  bool smoke = false;
  bool cracked = false;
  std::vector<PawnState> neighborStates;  // undo copy only
  std::vector<SpaceState> nested;

  // The undo-state table of a tile record (board_state.cpp).
  void Save(LuaTableWriter& writer) const;
  void Load(const LuaTable& table);
};

// Frees a building quad batch.
struct MultiImageDeleter {
  void operator()(MultiImage* m) const;
};

// Whether a splash plays its sound.
enum class SplashSound {
  kQuiet,
  kWithSound,
};

// One piece of a move path shown on a tile.
struct PathPiece {
  int in = 4;   // direction towards the previous point, 4 on the first point
  int out = 4;  // direction towards the next point, 4 on the last point
  int danger = 0;
  int colour = 0;  // 0 normal, 1 green, 2 grey
};

class BoardSpace : public SkillManager {
 public:
  BoardSpace();
  ~BoardSpace() override;
  BoardSpace(BoardSpace&&) noexcept;
  BoardSpace& operator=(BoardSpace&&) noexcept;
  BoardSpace(const BoardSpace&) = delete;
  BoardSpace& operator=(const BoardSpace&) = delete;

  // Starts the tile's alert line with the text at offset (0, 0).
  void ShowAlert(const std::string& text) override;
  bool IsSelected() const override { return selected; }
  void SetSelected(bool on) override { selected = on; }
  Point GetSpace() const override { return location; }

  // ---- Accessors ----------------------------------------------------------------------------
  int GetTerrain() const { return state.terrain; }
  bool IsBuilding() const;
  // WATER and lava answer false while the tentacle grab shows one of its first 15 frames.
  bool IsTerrain(int kind) const;
  // The tentacle grab runs and still holds its unit above the water (its first 15 frames).
  bool IsGrabHolding() const;
  ValueBar GetHealth() const { return health; }
  bool IsPowered() const;
  // living false: any unit is listed; true: some unit is alive or a corpse.
  bool IsPawnSpace(bool living) const;
  Pawn* GetPawn() const;
  int GetPawnTeam() const;
  std::string GetPawnType() const;
  bool IsShielded() const;
  // Sides 0..3; side 4 asks for any wall.
  bool HasWall(int side) const;
  bool IsLava() const { return lava; }
  bool IsFire() const { return state.fire != FireState::kNone; }
  bool IsSmoke() const { return state.smoke; }
  bool IsCracked() const { return state.cracked; }
  bool IsSpikes() const { return state.spikes; }
  bool IsAcid() const { return state.acid; }
  bool IsFrozen() const;
  bool IsItem() const { return !state.item.empty(); }
  // An item whose damage record changes anything.
  bool IsDangerousItem() const { return IsItem() && itemDamage.HasEffect(); }
  const std::string& GetUsedItem() const { return state.used_item; }
  void SetUsedItem(const std::string& image) { state.used_item = image; }
  bool IsPod() const { return state.pod == PodState::kOnBoard; }
  PodState GetPod() const { return state.pod; }
  SecretState GetSecret() const { return state.secret; }
  bool HasSecret() const {
    return state.secret == SecretState::kHidden || state.secret == SecretState::kRevealed;
  }
  int GetGrappled() const { return grappled; }
  // Directions 0..3 ask about the neighbour; 4 about this tile.
  bool IsHoleAt(int dir) const;
  // 1: frozen, a mountain or "str_power1"; 2: a tower; else 0.
  int GetBuildingKind() const;
  // Sets the location and moves every unit on the tile there with its queued attacks.
  void SetLocation(Point p);
  // Appends the unit unless it is listed.
  void AddPawn(Pawn* pawn);
  // Removes that unit; null removes the last one.
  void RemovePawn(Pawn* pawn);
  const std::vector<Pawn*>& GetPawns() const { return pawns; }
  void SetWall(bool on, int side);
  void SetVinesKind(int kind) { vines_kind = kind; }
  void SetSelectionEdge(bool on, int side);
  void SetTouchHighlight(bool on) { touchHighlight = on; }
  void SetTileColor(GL_Color c);
  void MarkSpaceImage(const std::string& image, GL_Color c);
  // The description mark; `kill` makes the tile's state key say "kill" instead of "danger".
  void MarkSpaceDesc(const std::string& desc, bool kill = false);
  void Ping(GL_Color c);
  // The tile's danger colour: for buildings and player units a lighter red.
  GL_Color GetDangerColor() const;
  // The unset colour unless the tile is highlighted (gamepad selection, touch highlight).
  GL_Color GetHighlightColor() const;
  void ClearUndoState() { undo.active = false; }
  // One piece of a move path; a piece with the same pair keeps its place.
  void AddPathPiece(int in, int out, int danger, int colour);
  // A projectile mark: appended to lists A and B; highlight 0 sets the queued flag.
  void AddSpaceIcon(int kind, int highlight);
  // The sound material of a hit here: the occupant's, else water, rock or shield.
  int GetImpactType() const;

  // ---- State changes -------------------------------------------------------------------------
  // Each change also cancels what it puts out (fire and smoke, water and fire, acid and
  // forest...) and plays its sounds, animations, tips and game events.
  // A TERRAIN_ value, or one of the commands 11 fire, 12 acid, 14 lava, 15 spikes, 16 crack and
  // 17 looper.
  void SetTerrain(int kind);
  void SetFire(bool on);
  void SetSmoke(bool on, bool quiet);
  void SetAcid(bool on);
  void SetLava(bool on);
  void SetFrozen(bool on);
  // Cracks may open here (not on buildings, holes, open water, lava, pads or conveyors).
  bool IsCrackable() const;
  void SetCracked(bool on);
  void SetVines(bool on);
  void AddShield();
  void RemoveShield();
  // Reads the item's table for its image and its damage; an empty name changes nothing.
  void SetItem(const std::string& name);
  // Uses up the item: its damage is applied to this tile.
  void TriggerMine();
  // The pod to that state: a pod on the tile lands, is destroyed or is secured; a secret state
  // other than none is stored.
  void DestroyPod(PodState podState, SecretState secret);
  void DestroyPod() { DestroyPod(PodState::kDestroyed, SecretState::kNone); }
  void SetSecret(SecretState value);
  // The splash of water, acid or lava, with its sound or without.
  void Splash(SplashSound sound);
  // A named animation; "splash", "tentacles" and "add_emitter_" + name start those instead.
  // Flags: 2 the tile is busy while it runs, 4 it runs backwards.
  void AddAnimation(const std::string& name, int flags);
  void AddEmitter(const std::string& name);
  // Index 0..3 webs the neighbour in that direction; 5 this tile's unit is webbed once more;
  // 4 one web less.
  void SetGrapple(int index, bool flag);
  // Modes 0 and 2 free this tile's unit; modes 0 and 1 drop the webs it casts.
  void ReleaseGrapples(int mode, bool flag);
  void OnTeamTurn(int team);
  void DamageTerrainHealth(int damage);
  void RefreshBuildingImage();
  void ShowPopulationText(const std::string& key);
  void ShowTileText(const std::string& text, float value);
  void ClearTileText();
  // The building's people, not yet shown.
  void SetPendingPopulation(int n) { pendingPopulation = n; }
  // Both numbers, when either is not 0 (a load).
  void SetPopulation(int people, int shown);
  // Moves the pending number into the shown one; whether there was one.
  bool CommitPopulation();
  // The shown number.
  int GetPopulation() const { return population; }
  void StartPopulationPopup();
  // The shown number of people over the building, at the tile's drawing origin.
  void DrawPopulation();
  void StartColumnLight(int offset);
  // The skills' new turn.
  using SkillManager::Reset;
  // Empties the tile's unit list and gives it that terrain and no effects; with a board, the
  // tile's skills act on it.
  void Reset(int terrain, Board* board);
  // Kills the units and resets the tile to ROAD.
  void ClearSpace();
  // The undo copy of the current state, with the first unit's state on each of the four
  // neighbours (an empty snapshot where there is none); a second call replaces the first.
  void SaveUndoState();
  void RestoreUndoState();
  void PreviewBuildingDamage(int amount);

  // ---- Damage --------------------------------------------------------------------------------
  // A quiet hit of 1 from a broken wall; it also hurts the unit on the tile.
  void DamageWall();
  // Applies one effect step with a damage mode (0 a normal hit, 1 a quiet hit, 2 the explosion
  // of a dying unit), in a fixed order: shield and ice, units, mine and pod, ground and
  // building, terrain, then fire, acid, push, smoke, ice, evacuation, webs and items.
  void ApplyDamage(SpaceDamage damage, int mode);
  // A step of that amount (a negative one heals).
  void DamageSpace(int amount, int mode);
  // 1 when the hit is taken (also without a power bar), 0 when the grid resists it.
  int RollBuildingDamage(int amount);
  void KillPawns();
  // What the tile does to a unit standing on it: healing smoke, fire, lava, acid and spikes.
  void ApplySpaceEffects(Pawn* unit);

  // ---- Buildings -----------------------------------------------------------------------------
  void SetHealth(const ValueBar& bar);
  // A building of that health; 0 leaves rubble.
  void SetBuilding(int value);
  // One more building level here, or a new building of 1.
  void AddBuilding();
  void SetPopulated(bool on);
  bool IsDamaged() const { return !health.IsFull(); }
  void SetUniqueBuilding(const std::string& id);
  bool IsUniqueBuilding() const { return !unique.empty(); }
  std::string GetUnique() const { return unique; }
  // Terrain test of the path search for a path profile (type + team x 16).
  bool IsTerrainBlocked(int profile) const;
  // Whether a path of that profile may pass through the tile.
  bool CanEnter(int profile) const;
  // A unit pushed into the tile from side `dir` (4: any side) is stopped.
  bool BlocksPush(int dir) const;

  // ---- Per-frame update ----------------------------------------------------------------------
  // Advances animations, timers and emitters, resets the per-frame marks, keeps lava, acid,
  // fire and their emitters consistent with the terrain, and lets the tile act on its units.
  void Update();
  // A blocking animation, the emerge start, a blocking alert or a bounce is running.
  bool IsBusy() const;
  void UpdateTileAnimations();
  // Advances every emitter; a forgotten emitter is freed once its particles are gone.
  void UpdateEmitters();
  // Holes, water and items act on the units standing on the tile.
  void ApplyTerrainToPawns();
  // The smoke back animation for layer 2, else the front one; rebuilt for electric smoke.
  Animation& GetSmokeAnimation(int layer);
  // Reads and clears whether units came or went.
  bool TakePawnsChanged();
  void SetPreviewFlag(bool on) { previewFlag = on; }

  // Shows or hides the emerge mark. Showing it starts its animation and warns as a battle does
  // (the warning sound, the tile's alert, the radio's line); `quiet` skips the start animation and
  // the warning, and a simulating tip preview skips only the warning.
  void SetEmerging(bool on, bool quiet);
  void SetEmergingQuiet(bool on) { emerging = on; }

  // Writes to this tile stay invisible: its unit list takes no units, and `ForgetWrites` puts
  // its state back to that of a new tile. The board's tile for points off the grid.
  void MakeSentinel();
  void ForgetWrites();

  // The tile's own keys inside its tile record of a saved battle (board_state.cpp).
  void Save(LuaTableWriter& writer) const;
  void Load(const LuaTable& table);

  // The board that the tile's skills act on.
  void InitForBoard(WeaponTarget* target) { SetBoard(target); }

  // ---- Drawing -------------------------------------------------------------------------------
  // One layer of the tile at the current origin (the tile's top corner): 0 ground, 1 objects,
  // 2 previews, 3 icons. Leaves the tint stack as it found it; the caller restores the matrix.
  void Draw(int layer, bool forPanel);
  // Where marks, outlines and the objects' base sit: (0, dy).
  Point GetSurfaceOffset() const;
  // How far a unit standing on the tile is drawn lower: (0, dy).
  Point GetUnitSink(const Pawn* unit) const;
  void DrawGround(bool forPanel);
  void DrawLiquid();
  void DrawOverlay(bool forPanel);
  // The danger colour animated by the terrain pulse timer.
  GL_Color GetFlashingDangerColor() const;
  // The index-th key of the tile's icon states, "" past the last; 0 is the one shown over a unit.
  std::string GetStateKey(int index);
  // The tooltip entries (title, text) of the tile's states, in order.
  std::vector<std::pair<std::string, std::string>> GetTooltip();
  std::string GetMarkImage() const { return markImage; }
  // The tile shows an environment danger mark.
  bool IsEnvironmentDanger() const { return !markImage.empty(); }
  // The tile shows attack marks: projectile marks or path pieces.
  bool IsTargeted() const { return !previewListA.empty() || !pathPieces.empty(); }
  void SetPreviewPawn(Pawn* pawn) { previewPawn = pawn; }
  bool IsSimpleMark() const { return previewDamage.bSimpleMark; }
  bool IsWaterfallDrawn() const { return waterfallDrawn; }
  // Layer 1: what stands on the tile above its ground, the units included.
  void DrawObjects(bool forPanel);
  // The webs and the units standing on the tile.
  void DrawGrapple();
  // The tile's particle emitters of that layer.
  void DrawEmitters(int layer);
  // Gamepad mode: the occupant is selected; touch mode: the touch highlight is set.
  bool IsHighlighted() const;
  // An entry of `animations` has exactly that name.
  bool HasAnimation(const std::string& name) const;
  // Layer 2: highlight edges, sky animations, the emerge icon, the population popup, the path
  // pieces again over tall or sunken terrain and smoke, and the projectile marks.
  void DrawPreviews(bool forPanel);
  // Layer 3: artillery arrows, unit overlays, the state icon, the damage preview, the grid power
  // pips and the casualty popup; layer 4 the alert alone, which the board draws over them all.
  void DrawIcons();
  // The path pieces of the tile, their alpha scaled.
  void DrawMoveArrows(float scale);
  // One path piece: an end, a start cap, a straight piece or a corner.
  void DrawMoveArrowPiece(int in, int out, int danger, int colour, float alpha);
  // Projectile lists A and B; the mark of the aimed weapon is drawn again in yellow on top.
  void DrawProjectileMarks();
  // A close-shot (5..99) or melee (100 and above) mark.
  static void DrawShotMark(int kind, GL_Color colour);
  // The grid power pips of a selected or previewed powered or unique building.
  void DrawBuildingPower();
  // The push arrow, status icon, damage number, terrain change, spawn ghost and image mark of
  // `previewDamage`.
  void DrawDamagePreview();
  // The push arrow of `previewDamage` in that direction; nothing without a push.
  void DrawPushArrow(int dir, float alpha);

  // ---- Marks, alerts and tooltip (board_space_marks.cpp) --------------------------------------
  // Merges one effect step into `previewDamage` and marks the unit it lands on.
  bool MarkSpaceDamage(const SpaceDamage& step);
  // A melee mark: kind + 100.
  void AddSpaceIconAlt(int kind, int highlight) { AddSpaceIcon(kind + 100, highlight); }
  // The artillery arrow of side `dir`: 2 - kind (1 up, 2 down); highlight 2 draws it pink.
  void SetArtilleryMark(int dir, int kind, int highlight);
  void SetBaseTileColor(GL_Color c) { baseTileColor = c; }
  void SetTerrainIcon(const std::string& icon) { terrainIcon = icon; }
  void SetFlashing(bool on) { flashing = on; }
  bool GetPreviewFlag() const { return previewFlag; }
  bool IsEmerging() const { return emerging; }
  // Restarts the danger pulse and shows "Alert_Threat" over a powered building or a player unit.
  void ShowThreat();
  // A burst of the emitter table `name` ("$tile" becomes the tileset name); direction 4 bursts
  // in place, 0..3 spreads the particles along that side.
  void AddBurst(const std::string& name, int dir);
  // A bump previewed here: the occupant and the building take 1.
  void PreviewHit();
  // The full preview pushes this tile's unit away (or the unit it would push on), not back to
  // `from`.
  bool IsPushPreviewMoving(Point from) const;

  // Small accessors for the board's script methods and its state records.
  std::string GetItem() const { return state.item; }
  // Not on a HOLE; on WATER only while the tentacle grab holds its unit above it.
  void SetTeleporter(int pad);
  void SetLooper(int value) { looper = value; }
  int GetLooper() const { return looper; }
  void SetCustomTile(const std::string& image) { custom = image; }
  std::string GetCustomTile() const { return custom; }
  bool HasCustomTile() const { return !custom.empty(); }
  void SetSpikes(bool on) { state.spikes = on; }
  FireState GetFireState() const { return state.fire; }
  void SetFireState(FireState fire) { state.fire = fire; }
  bool IsPopulated() const { return populated; }
  void SetNeighbor(BoardSpace* tile, int index);
  // The four neighbours and the four selection edges.
  void ClearNeighbors();
  void SetNeighborTerrain(int index, int terrain);
  // Null unless IsPawnSpace(living); else the first unit that is not dead, or the last one when
  // all are.
  Pawn* GetLivingPawn(bool living) const;

  // Bounce, fade or drop of the tile (modes 0 bounce, 1 drop, 2 fade in, 3 fade out).
  void Bounce(int amount, int mode, float duration, float delay);
  void Fade(int mode);
  float GetBounceOffset() const;
  float GetBounceAlpha() const;

  // ---- Tileset images (class-wide) -----------------------------------------------------------
  // Fills the class-wide image slots for the folder "combat/" + name + "/"; nothing when the
  // name is the current one.
  static void LoadTileset(const std::string& name);
  // "combat/" + tileset + "/" + file, or the grass tileset's file when that is missing.
  static ImageData* GetTileImage(const std::string& tileset, const std::string& file);
  struct TilesetSlots {
    ImageData* pod = nullptr;
    ImageData* podEmpty = nullptr;
    ImageData* podSecret = nullptr;
    std::array<ImageData*, 3> shieldBack{};
    std::array<ImageData*, 3> shieldFront{};
    std::array<std::array<ImageData*, 3>, 3> squares{};  // normal, sand 0, sand 1
    std::array<ImageData*, 2> ground{};
    ImageData* waterAnim = nullptr;
    ImageData* lava = nullptr;
    std::array<ImageData*, 4> water{};
    std::array<ImageData*, 3> buildingTile{};  // by maximum health 1..3
    std::array<ImageData*, 4> acid{};
    std::array<ImageData*, 4> ice{};  // ice 1, ice 1 cracked, ice 2, ice 2 cracked
    ImageData* forest = nullptr;
    ImageData* forestFront = nullptr;
    std::array<ImageData*, 2> sand{};
    std::array<ImageData*, 2> sandFront{};
    std::array<ImageData*, 3> mountain{};
    std::array<ImageData*, 3> mountainBroken{};
    ImageData* mountainExplode = nullptr;
  };
  static const TilesetSlots& GetTilesetSlots();
  // Back to no tileset and empty slots (tests).
  static void ResetTileset();
  // The board coordinates are drawn while set (the setting "grid").
  static bool showGrid;

  // ---- Class-wide state ----------------------------------------------------------------------
  static void SetTileset(const std::string& name);
  static const std::string& GetTileset();
  // The tileset whose pictures LoadTileset loaded last; empty after ResetTileset.
  static const std::string& GetLoadedTileset();
  // The bar of the tile's board; null while a weapon tip preview simulates (its board leaves the
  // grid power alone) and for a tile of no board.
  PowerBar* GetPowerBar() const;
  static void SetElectricSmoke(bool on);
  static bool IsElectricSmoke();
  static void SetMarksOpaque(bool on);
  static bool IsMarksOpaque();

  // ---- Fields, in the tile's order -----------------------------------------------------------
  int rubble_type = 0;  // 0 building rubble, 1 mountain rubble, 2 building in water
  ValueBar health{4};
  std::vector<Pawn*> pawns;
  Animation selectedBack;
  Animation selectedFront;
  std::array<Animation, 4> selectedDirs;  // by direction
  GL_Color tileColor{255, 255, 255, 255};
  GL_Color lastTileColor{255, 255, 255, 255};
  GL_Color baseTileColor{255, 255, 255, 255};
  SpaceDamage previewDamage;
  std::vector<PathPiece> pathPieces;
  Animation queuedShot;
  std::array<int, 4> neighborTerrain{};
  int mountainVariant = -1;
  std::array<Animation, 6> fireAnims;   // front, back, forest, then the colour-blind three
  std::array<Animation, 3> smokeAnims;  // back, front, outline
  Animation destroyedAnim;
  Animation waterAnim;
  std::array<Animation, 4> waterfalls;  // by direction
  Animation acidAnim;
  Animation splashAnim;
  Animation mountainCollapse;
  Animation emergeAnim;
  Animation emergeStartAnim;
  Animation iceBlock;
  Animation shieldBubble;
  // forest fire, desert smoke, ice water, cracking, shattering
  std::array<Animation, 5> terrainEffects;
  Animation tentacleGrab;
  Animation tentacleGrabFront;
  Animation smokeAppear;
  std::vector<Animation> animations;  // started by name
  std::vector<bool> blocking;         // parallel to `animations`: busy while it runs
  std::vector<Animation> transientAnimations;
  bool pawnsChanged = false;
  Point location{-1, -1};
  Pawn* previewPawn = nullptr;
  bool previewFlag = false;
  std::vector<int> previewListA;  // projectile mark kinds
  std::vector<int> previewListB;  // their highlight kinds
  std::string markImage;
  GL_Color markColor{1, 1, 1, 1};
  std::string terrainIcon;
  std::array<AnimTracker, 3> pulseTimers;
  bool tileFlag = true;
  int lastBuildingDamage = 0;
  std::string markDesc;
  bool populated = true;
  bool dimmed = false;
  float dimAlpha = 1.0f;
  AnimTracker dimTimer{0.2f, false};
  bool selected = false;
  std::array<bool, 4> selectionEdges{};
  AnimTracker populationPopupTimer{1.5f, false};
  bool flashing = false;
  std::array<BoardSpace*, 4> neighbors{};
  std::unique_ptr<MultiImage, MultiImageDeleter> buildingImage;
  std::unique_ptr<MultiImage, MultiImageDeleter> buildingImageBroken;
  std::string buildingTileset;
  ImageData* uniqueImageOn = nullptr;
  ImageData* uniqueImageBroken = nullptr;
  std::string unique;  // unique building id
  std::string custom;  // custom tile image
  int pendingPopulation = 0;
  int population = 0;
  bool emerging = false;
  AlertText alert;
  int grappled = 0;
  std::vector<int> grapple_targets;
  ImageData* itemImage = nullptr;
  SpaceDamage itemDamage;
  AnimTracker pingTimer{0.75f, false};
  AnimTracker healGlowTimer{1.5f, false};
  Emitter* healEmitter = nullptr;
  GL_Color pingColor{FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX};
  AnimTracker bounceDelay{0.0f, false};
  AnimTracker bounceMotion{0.0f, false};
  int bounceMode = 0;
  int bounceAmount = 0;
  PopEventBanner tileText{3.5f};
  AnimTracker populationLossTimer{2.0f, false};
  int peopleLost = 0;
  int vines_kind = 0;
  bool vines = false;
  bool frozen = false;
  int shield = 0;  // 2 while shielded
  AnimTracker terrainPulseTimer{1.25f, false};
  std::array<bool, 4> walls{};
  bool lava = false;
  std::vector<std::unique_ptr<Emitter>> emitters;
  Emitter* fireEmitter = nullptr;
  Emitter* acidSmokeEmitter = nullptr;
  SpaceState state;
  SpaceState undo;
  int teleporter = 0;  // 0 none, 1 pad "tele_A", 2 pad "tele_B"
  int looper = -1;
  int buildingDamagePreview = 0;
  bool buildingPreviewShield = false;
  bool buildingPreviewIce = false;
  bool columnLight = false;
  float columnLightOffset = 0.0f;
  int acid_pool = 0;
  bool killMark = false;
  bool touchHighlight = false;
  // Artillery arrows of the frame by side (0 none, 1 up, 2 down) and whether each is pink.
  std::array<int, 4> artilleryMarks{};
  std::array<bool, 4> artilleryAlt{};
  // The marked unit covers more than one tile.
  bool largeUnitMark = false;

  // Marks of the frame, written by the marking passes.
  bool queued = false;
  bool markFlag = false;
  bool waterfallDrawn = false;

 private:
  // The building part of a hit: the grid-defence roll, people, health and collapse.
  void DamageBuilding(int amount);

  bool sentinel_ = false;
};

// Red, green and blue equal; alpha is not compared.
bool IsSameColor(const GL_Color& a, const GL_Color& b);
