#pragma once
// The map editor: a board view that edits its board in place through two ImGui windows. "Editor"
// picks a brush (terrain, buildings, units of an owner, effects, zones) that the mouse paints
// on the hovered tile, the tile set and the automated test play; "Save / Load" names, tags,
// saves, loads and searches map files. "Play!" asks the game root to hand the same board to the
// mission controller for a test play, and back.
//
// The per-frame update runs inside the ImGui frame. The brush values of effects and zones
// follow the number of entries of the scripts' "PawnList", read every frame.

#include <string>
#include <vector>

#include "mission/board_manager.h"

class BoardPlayer;

class BoardEditor : public BoardManager {
 public:
  // Brushes 0 to 9 are terrain ids and the two building brushes; then the unit list.
  static constexpr int kBuildingBrush = 1;
  static constexpr int kAssetBrush = 8;
  static constexpr int kPawnListBrush = 10;
  // The unit typed under "Manual".
  static constexpr int kManualPawnBrush = 2147483637;
  // Owners of placed units.
  static constexpr int kOwnerDefault = 2;
  static constexpr int kOwnerPlayer = 1;
  static constexpr int kOwnerEnemy = 6;
  static constexpr int kOwnerSpawn = 3;
  // Effect brushes, counted from the end of the unit list (n entries): n + offset.
  enum EffectOffset : int {
    kCustomTerrain = 11,
    kFire = 12,
    kPopulated = 15,
    kSmoke = 16,
    kAcid = 17,
    kVines = 18,
    kWallRight = 19,
    kWallDown = 20,
    kLava = 21,
    kFirstZone = 22,
  };
  // The zone colours; zone k takes colour k mod their count.
  static constexpr int kZoneColours = 7;

  BoardEditor();
  // The mission controller that test-plays the board (not owned): its tile set follows the
  // editor's.
  void SetPlayView(BoardPlayer* view) { playView = view; }

  // The per-frame update: painting while a button is held, the board's update, the unit list
  // and both windows. Inside the ImGui frame.
  void Update() override { DrawEditorWindow(); }
  void DrawEditorWindow();
  bool OnMouseButton(int state, int button) override;
  // Entering the editor (again): no play requested.
  void Start() override;
  bool WantsToSwitch() override { return playRequested; }
  // The "Automated Mode" check box: a test play runs the enemy only.
  bool IsAutomatedMode() const { return automatedMode; }
  // The brush (0 to 9) on the hovered tile.
  void PaintTile();

  // What the windows' controls do.
  void NewMap();
  void SaveMap();
  void SaveMapAs(const std::string& name);
  void LoadMap(const std::string& name);
  void SearchMaps(const std::string& text);
  void ClearEverything();
  void AddZone(const std::string& name);
  void DeleteZone(const std::string& name);
  void RequestPlay() { playRequested = true; }

  // The value of an effect or zone brush for this frame's unit list.
  int BrushValue(int offset) const { return static_cast<int>(pawnList.size()) + offset; }
  int GetBrush() const { return brush; }
  void SetBrush(int value) { brush = value; }
  void SetPawnOwner(int owner) { pawnOwner = owner; }
  void SetObjectMode(int mode) { objectMode = mode; }
  void SetTilesetIndex(int index) { tilesetIndex = index; }
  void SetAutomatedMode(bool on) { automatedMode = on; }
  void SetHoverTile(Point tile) { hoverTile = tile; }
  void SetImageName(const std::string& name);
  void SetPawnName(const std::string& name);
  void SetAssetName(const std::string& name);
  void SetBuildingHp(int hp) { buildingHp = hp; }
  const std::vector<std::string>& GetPawnList() const { return pawnList; }
  const std::vector<std::string>& GetSearchResults() const { return searchResults; }
  const std::string& GetLoadStatus() const { return loadStatus; }
  const std::string& GetSaveStatus() const { return saveStatus; }
  const std::string& GetSelectedZone() const { return selectedZone; }
  bool IsFireBrush() const { return fireBrush; }
  bool IsCustomTerrainBrush() const { return customTerrainBrush; }
  int GetWallDirection() const { return wallDirection; }
  bool IsLeftHeld() const { return leftHeld; }
  bool IsRightHeld() const { return rightHeld; }
  // The whole program's zone hide flags (one per zone shown so far).
  static std::vector<bool>& ZoneHidden();

 private:
  // Saves the board under the name, or says in the window why not.
  void SaveUnder(const std::string& name);
  void DrawSaveLoadWindow();
  void DrawEditWindow();
  void DrawPawnSection();
  void DrawTerrainSection();
  void DrawZoneList();
  // The brush on the hovered tile for a left press in Objects mode.
  void ApplyBrush();
  bool HoverOnBoard() const;

  int brush = 1;
  int pawnOwner = kOwnerDefault;
  std::vector<std::string> pawnList;
  bool playRequested = false;
  int objectMode = 1;
  bool fireBrush = false;
  bool customTerrainBrush = false;
  bool populatedBrush = false;
  bool smokeBrush = false;
  bool acidBrush = false;
  bool vinesBrush = false;
  bool lavaBrush = false;
  int wallDirection = 4;
  char imageName[256] = {};
  char saveAsName[256] = {};
  char loadName[256] = {};
  char searchText[256] = {};
  char tagText[256] = {};
  char assetName[256] = {};
  char pawnName[256] = {};
  std::string loadStatus;
  // A refused or failed save's message, shown under the save row.
  std::string saveStatus;
  std::vector<std::string> searchResults;
  std::string selectedZone;
  bool leftHeld = false;
  bool rightHeld = false;
  int buildingHp = 4;
  int tilesetIndex = 0;
  bool automatedMode = false;
  Point boardSize{0, 0};
  BoardPlayer* playView = nullptr;
};
