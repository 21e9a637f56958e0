#pragma once
// The island map: the model of the campaign between missions. It knows the four islands and
// their corporations, which island is open, how far the run has come (the sector), the eight
// regions of the open island with their layout, names and missions, the rewards waiting in
// pods, the final mission on the volcano, and the notice that a new island was unlocked. It
// runs the island's course (the tower's neighbours first, the played region's neighbours after
// each mission, four ordinary missions, then the tower battle) and saves itself as the run
// save's RegionData block.
//
// The run's current corporation, the tileset its boards use and the music it plays are the island
// map's: the battle model, the music and the scripts read them through the campaign's links. While
// a load reads a new map (SetReading) the tileset and the music wait: ShowRun puts them on the
// boards and the speakers once the load is accepted, so a refused load leaves the live run's.

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle_ui/rep_obj.h"
#include "board/corporation.h"
#include "campaign/quest_tracker.h"
#include "campaign/unlock_window.h"
#include "core/geometry.h"
#include "core/point.h"
#include "mission/mission_codes.h"
#include "render/anim_tracker.h"
#include "render/animation.h"
#include "render/shaker.h"
#include "ui/button.h"
#include "units/effect.h"

class BoardPlayer;
class GameMap;
class IncidentRegion;

// One of the four islands.
struct IslandRecord {
  int id = 0;
  // The corporation's key, also the name of the script table that describes it.
  std::string corporation;
  Corporation corp;
  bool secured = false;
  // The enemies the island information panel shows, built from the scripts on demand.
  std::vector<Animation> threats;
};

class IslandMap {
 public:
  static constexpr int kRegionCount = 8;
  static constexpr int kIslandCount = 4;
  static constexpr int kVolcano = 4;
  // iBattleRegion of the final region.
  static constexpr int kFinalRegion = 20;
  static constexpr const char* kCorporationKeys[kIslandCount] = {"Corp_Grass", "Corp_Desert",
                                                                 "Corp_Snow", "Corp_Factory"};

  IslandMap();
  ~IslandMap();
  IslandMap(const IslandMap&) = delete;
  IslandMap& operator=(const IslandMap&) = delete;

  // ---- Islands and corporations ----
  void NewCampaign();
  // Enters the island `island` (already set): its pods, corporation, layout and incidents.
  void EnterIsland(int slot);
  // Sets `island` and enters it; the world view ends.
  void OpenIsland(int slot);
  // Slot 4 stands for the volcano (island slot 1's corporation, without names or music).
  void SetCurrentCorporation(int slot);
  // The run's current corporation (the defaults, sector 0, before an island was entered).
  Corporation& GetCorporation() { return corporation_; }
  const Corporation& GetCorporation() const { return corporation_; }
  // The tileset the run's boards are drawn with ("grass", "volcano"); empty before an island.
  const std::string& GetBoardTileset() const { return boardTileset_; }
  // While set, the map is a load being read, not the live run: the tileset and the music it
  // chooses are kept for ShowRun instead of being put on the boards and played.
  void SetReading(bool reading) { reading_ = reading; }
  // Puts the run's tileset on the boards and plays its music (a load once accepted).
  void ShowRun();
  void LoadCorporation(IslandRecord& record, const std::string& key);
  void ResetRegions();
  // Picks the tower, places the eight regions and names them.
  void LoadRegionLayout();
  // Draws a place in the corporation's name list for every region but the tower and names
  // the regions.
  void LoadRegionNames();
  // Names the regions again in the current language from the places they drew: a region keeps
  // its identity through a change of language. Regions of an old save that kept no places draw
  // new ones.
  void RefreshRegionNames();
  // The network list of a region ("Network_Island_" + island); empty when there is none.
  std::vector<int> GetRegionNeighbours(int region) const;
  bool IsIslandUnlocked(int slot) const;
  bool IsVolcanoOpen() const;
  // The "Name" of a random secured island's corporation table; empty when none is secured.
  std::string GetSavedCorp() const;
  std::array<bool, kIslandCount> GetSecuredFlags() const;
  int CountSecuredIslands() const;
  int GetSector() const { return sector; }
  int GetTurn() const { return turn; }
  int GetIsland() const { return island; }
  int GetLastIsland() const { return lastIsland; }
  int GetTower() const { return iTower; }
  int GetBattleRegion() const { return iBattleRegion; }
  bool IsWorldView() const { return worldView; }
  bool IsUnlockNoticeOpen() const { return unlockNotice.IsOpen(); }
  // False while the zoom runs; else the island-entered flag, cleared.
  bool TakeIslandEntered();
  // An island was entered and its arrival (the zoom, then the greeting) is not taken yet.
  bool IsArrivalPending() const { return islandEntered; }
  // The reveal or the seismic timer runs.
  bool IsAnimating() const;
  // A mission box is open.
  bool IsModalOpen() const;
  bool HasOpenMissionBox() const { return openRegion != nullptr; }
  bool IsMissionBoxShowing() const;
  // A region's box is open, a chosen mission waits to be taken, or the tower battle is pending.
  bool IsBusy() const;
  // One of the island map's windows (the unlock notice) is open.
  bool IsWindowOpen() const { return unlockNotice.IsOpen(); }

  // ---- The island's course ----
  void CreateIncidents(int slot);
  void OfferMissions(int region);
  void SetMissionOnRegion(int region, const std::string& missionId, const std::string& mapName);
  int CountOfferedRegions() const;
  // Opens the box of region `index` (kFinalRegion for the final region) as a click on it does.
  void OpenRegion(int index);
  // The mission chosen to be started, handed over once; none while a box is open.
  BoardPlayer* TakeBattle();
  void RecordMissionResult(MissionResult result, const std::vector<RepObj>& objectives);
  void NextTurn();
  void StartTowerBattle();
  void LeaveIsland();
  void CreateFinalMission();
  void PlayFinalMusic();
  // The boss music level from the turn.
  void SetOverlayFlag(bool flag);
  void Update();

  // ---- The run save ----
  // The RegionData block followed by the text of the scripts' SaveGame.
  std::string Save();
  void Load();
  // The scripts' LoadGame.
  void LoadScriptState();

  // ---- The camera, hit tests and input (island_map_camera.cpp) ----
  // View modes: 0 touch preview of the hovered island, 1 world view, 2 island view, 3 world view
  // entered from an island.
  enum class ViewMode { kPreviewView, kWorldView, kIslandView, kWorldFromIsland };
  using enum ViewMode;
  // The base scale: the override when above 0, else from the screen size.
  float GetMapScale() const;
  void SetScaleOverride(float scale) { scaleOverride = scale; }
  // Starts a camera move to the mode's target.
  void SetViewMode(ViewMode mode);
  ViewMode GetViewMode() const { return viewMode; }
  // Sets the target scale and offset of a mode.
  void ComputeView(ViewMode mode);
  // Before drawing: the camera follows the zoom timer, or stands at its target.
  void UpdateCamera();
  // The nudge of a slot on small screens (slot 4 is the volcano).
  Point GetLayoutNudge(int slot) const;
  // The island-map point a slot is centred on; (255, 146) for -1, the world.
  PointF GetIslandOrigin(int slot) const;
  // "Island_Magic"'s entry for the slot; (0, 0) for -1 and for a slot the list does not hold.
  PointF GetMagicOffset(int slot) const;
  // In island-map coordinates with the nudge; slot 4 and above: the volcano.
  Rect2D GetIslandRect(int slot) const;
  Rect2D GetIslandScreenRect(int slot) const;
  Rect2D GetRegionScreenRect(const IncidentRegion* region) const;
  Point IslandToScreen(Point p) const;
  Point ScreenToIsland(Point q) const;
  // The island slot under a screen point (-1 none, 4 the open volcano); edges do not count.
  int IslandAt(int x, int y) const;
  void OnMouseMove(int x, int y);
  // A window of the map in front took the pointer: the islands and the unlock notice let go of
  // it. An open mission box or preview, which stands in front of the islands, keeps its own.
  void OnPointerCovered();
  void OnClick();
  void OnKeyDown(int key);
  // True when the unlock notice took the button.
  bool OnControllerButton(int state, int button);
  void UpdateGamepadCursor();
  // Enters the hovered island from the world view.
  void FlyIn();
  // Opens the hovered region's mission box.
  void OpenMissionBox();
  // Closes the open mission box, if any, at once: no fold, no sound (Escape, Back).
  void CloseMissionBox();
  float GetViewScale() const { return viewScale; }
  PointF GetViewOffset() const { return viewOffset; }
  float GetTargetScale() const { return targetScale; }
  const AnimTracker& GetZoomTimer() const { return zoomTimer; }
  bool IsZooming() const { return zoomTimer.active; }
  int GetHoveredIsland() const { return hoveredIsland; }
  IncidentRegion* GetHoveredRegion() const { return hoveredRegion; }
  IncidentRegion* GetOpenRegion() const { return openRegion; }
  bool IsPreviewShowing() const { return preview; }
  int GetPreviewIsland() const { return previewIsland; }
  // The touch preview or an open mission box: the island modal.
  bool IsIslandModalOpen() const { return preview || openRegion != nullptr; }
  Point GetGamepadCursor() const { return Point(gamepadCursor); }
  void SetGamepadCursor(PointF at) { gamepadCursor = at; }
  // The stick moved the gamepad cursor this frame.
  bool IsStickMoved() const { return stickMoved; }
  // The text key of the first tip open over the map; empty without one.
  void SetMapTip(const std::string& key) { mapTip = key; }
  const std::string& GetMapTip() const { return mapTip; }
  Button& GetSelectButton() { return selectButton; }
  // The rectangle of the last drawn island information panel.
  Rect2D GetIslandInfoRect() const { return islandInfoRect; }
  // The tips over the map close when an island is entered.
  void SetTipCloser(GameMap* map) { tipCloser = map; }
  // A window over the whole map (the upgrade screen, the store, a mission's results): the region
  // names, printed over everything else of the island, would show through it.
  void SetLabelsCovered(bool covered) { labelsCovered = covered; }

  // ---- Drawing (island_map_draw.cpp, island_info.cpp) ----
  void DrawIslands(bool overlayShown, int onlySlot, bool highlightPreview);
  void Draw();
  Rect2D DrawIslandInfo(int slot);
  void DrawRegionHighlight();
  void DrawEndWarning();
  void DrawGamepadCursor();
  void DrawDim(float factor);
  // The threat scanner's spacing for a number of enemies.
  static int ThreatSpacing(int count);
  // The panel's rectangle for an island (without the threat scanner).
  Rect2D GetIslandInfoPanelRect(int slot) const;
  // The bounds of the word the world view prints over a secured or a locked island; no width
  // for any other island.
  Rect2D GetIslandLabelRect(int slot) const;

  // ---- Parts ----
  IncidentRegion* GetRegion(int index) const;
  IncidentRegion* GetFinalRegion() const { return finalRegion.get(); }
  // The maps the run has played: the missions of the map's regions avoid them.
  std::set<std::string>& PlayedMaps() { return playedMaps_; }
  const std::set<std::string>& PlayedMaps() const { return playedMaps_; }
  // The run's quest: the open island's side quest, none on the world view.
  QuestTracker& GetQuest() { return quest_; }
  const QuestTracker& GetQuest() const { return quest_; }
  const std::array<IslandRecord, kIslandCount>& GetIslands() const { return islands; }
  const std::vector<int>& GetOfferedRegions() const { return offeredRegions; }
  int GetOfferSource() const { return offerSource; }
  const std::vector<Effect>& GetPodRewards() const { return podRewards; }
  bool IsSecretPlaced() const { return secret; }
  int GetTowerBattlePending() const { return towerBattlePending; }
  UnlockWindow& GetUnlockNotice() { return unlockNotice; }
  AnimTracker& GetRevealTimer() { return revealTimer; }
  AnimTracker& GetSeismicTimer() { return seismicTimer; }
  Shaker& GetShake() { return shake; }
  void SetFinalUnlocked(bool on) { finalUnlocked = on; }
  // The developer's: the first island slot not yet secured becomes secured; nothing else.
  void SecureNextIsland();
  // The developer's Ctrl-click on an offered region: secured at once, its neighbours offered
  // (none for the final region), and the turn runs on as after a played mission.
  void DebugSecureRegion(IncidentRegion* region);

 private:
  // Region `index`, or the final region for kFinalRegion.
  IncidentRegion* RegionAt(int index) const;
  int IndexOf(const IncidentRegion* region) const;
  void ChooseMission();
  void PlacePod(BoardPlayer* player);
  // The volcano picture's corner on the map, where the final region lies.
  Point VolcanoCorner() const;
  // The run's boards take the tileset "tiles_" + name.
  void SetBoardTileset(const std::string& name);
  // The map's playlist (SetPlaylist's arguments).
  void PlayMusic(const std::string& first, const std::vector<std::string>& playlist);

  Shaker shake;
  std::vector<std::unique_ptr<IncidentRegion>> regions;
  // A region whose missions choose their maps among those the run has not played.
  std::unique_ptr<IncidentRegion> NewRegion();
  // The maps the run has played.
  std::set<std::string> playedMaps_;
  // The island's side quest.
  QuestTracker quest_;
  Corporation corporation_;
  std::string boardTileset_;
  bool reading_ = false;
  // The last playlist the map chose; none before.
  bool hasMusic_ = false;
  std::string musicFirst_;
  std::vector<std::string> musicList_;
  int iBattleRegion = -1;
  int turn = 0;
  int sector = 0;
  int island = -1;
  int lastIsland = -1;
  IncidentRegion* openRegion = nullptr;
  BoardPlayer* battlePlayer = nullptr;
  bool islandEntered = false;
  ViewMode viewMode = kWorldFromIsland;
  int offerSource = -1;
  std::vector<int> offeredRegions;
  AnimTracker revealTimer{1.0f, false};
  AnimTracker seismicTimer{2.0f, false};
  bool revealWasRunning = false;
  std::vector<Effect> podRewards;
  AnimTracker pulseTimer{1.0f, true};
  bool worldView = true;
  std::array<IslandRecord, kIslandCount> islands;
  bool finalUnlocked = false;
  int towerBattlePending = -1;
  std::unique_ptr<IncidentRegion> finalRegion;
  UnlockWindow unlockNotice;
  int iTower = 0;
  bool secret = false;
  bool overlayFlag = false;

  // The camera.
  float viewScale = 2.0f;
  PointF viewOffset{255.0f, 146.0f};
  float targetScale = 2.0f;
  PointF targetOffset{255.0f, 146.0f};
  float startScale = 2.0f;
  PointF startOffset{255.0f, 146.0f};
  AnimTracker zoomTimer{0.5f, false};
  float scaleOverride = 0.0f;
  // Input.
  int hoveredIsland = -1;
  IncidentRegion* hoveredRegion = nullptr;
  bool preview = false;
  int previewIsland = -1;
  PointF gamepadCursor{-1.0f, -1.0f};
  bool stickMoved = false;
  Point islandPointer{-1, -1};
  std::string mapTip;
  Button selectButton;
  Rect2D islandInfoRect{0, 0, 0, 0};
  bool overlayShown = false;
  bool labelsCovered = false;
  GameMap* tipCloser = nullptr;
};
