/*
 * Draws the map editor's two side windows and turns mouse input into changes on the board.
 * DrawEditorWindow first repeats the action of a held button, then updates the board and draws the
 * windows. Drawing the edit window also derives selectedZone, wallDirection and the effect flags
 * from the brush number, and OnMouseButton and ApplyBrush act on those values, so a click works
 * with what the last drawn frame left. Terrain, effects, pawns and zones share that one brush
 * number. The drawing methods use board unchecked, because DrawEditorWindow returns early when it
 * is null.
 */
#include "devtools/board_editor.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/screen_metrics.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_space.h"
#include "board/map_data.h"
#include "core/colors.h"
#include "mission/board_player.h"
#include "script/lua_env.h"
#include "script/lua_list_readers.h"
#include "skills/space_damage.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"

namespace {

const ImGuiWindowFlags kWindowFlags =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove;

// A side window's size: at most `most`, narrowed so that it leaves the board (drawn unscaled in
// the screen's middle) uncovered and 10 pixels of screen below it; a window whose rows run
// longer scrolls.
// The width of a radio button and of a button with the label.
float RadioWidth(const char* label) {
  // The last argument leaves out a "##" suffix, which ImGui does not draw either.
  return ImGui::GetFrameHeight() + ImGui::GetStyle().ItemInnerSpacing.x +
         ImGui::CalcTextSize(label, nullptr, true).x;
}
float ButtonWidth(const char* label) {
  return ImGui::CalcTextSize(label, nullptr, true).x + 2 * ImGui::GetStyle().FramePadding.x;
}

// Puts the next item, `width` wide, on the current row when it fits before the window's right
// edge; else it starts a row of its own.
void SameLineIfFits(float width) {
  // The content region is relative to the window while item rectangles are in screen coordinates,
  // so the window position has to be added before the two are compared.
  const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
  if (ImGui::GetItemRectMax().x + ImGui::GetStyle().ItemSpacing.x + width <= right)
    ImGui::SameLine();
}

// The width is half of what the board leaves free, less 14, but at least 200 even if that covers
// part of the board. A 1280-pixel screen with an 800-pixel board gives 480 / 2 - 14 = 226, and
// `most` can only lower it.
ImVec2 SideWindowSize(ImVec2 most) {
  constexpr int kLeastWidth = 200;
  const int beside = (ScreenSizeX() - Board::GetBoardPixelSize().x) / 2 - 14;
  const float w = static_cast<float>(std::max(kLeastWidth, beside));
  const float h = static_cast<float>(std::max(200, ScreenSizeY() - 20));
  return ImVec2(std::min(most.x, w), std::min(most.y, h));
}

constexpr GL_Color kZoneColour[BoardEditor::kZoneColours] = {
    COLOR_YELLOW, COLOR_BLUE, COLOR_ORANGE, COLOR_RED, COLOR_PURPLE, COLOR_GREEN, COLOR_WHITE};
// Runs parallel to kZoneColour: the same index must name the colour that is drawn.
const char* const kZoneLabel[BoardEditor::kZoneColours] = {
    "(Yellow)", "(Blue)", "(Orange)", "(Red)", "(Purple)", "(Green)", "(White)"};

struct Tileset {
  const char* label;
  const char* name;  // the tile images are "tiles_" + name
};
// The radio buttons store an index into this table, and DrawEditWindow loops to a literal 6, so a
// new entry needs that loop and its range check changed as well.
constexpr Tileset kTilesets[] = {{"Grass", "grass"}, {"Acid", "acid"}, {"Lava", "lava"},
                                 {"Desert", "sand"}, {"Snow", "snow"}, {"Hologram", "hologram"}};

struct TerrainBrush {
  const char* label;
  int value;
};
// These values go into brush as they are. PaintTile hands them to SetTerrainAt, apart from the
// building and asset brushes, which it handles itself.
constexpr TerrainBrush kTerrainBrushes[] = {{"Empty", TERRAIN_ROAD},
                                            {"Building", BoardEditor::kBuildingBrush},
                                            {"Rubble", TERRAIN_RUBBLE},
                                            {"Water", TERRAIN_WATER},
                                            {"Mountain", TERRAIN_MOUNTAIN},
                                            {"Ice", TERRAIN_ICE},
                                            {"Forest", TERRAIN_FOREST},
                                            {"Sand", TERRAIN_SAND},
                                            {"Asset", BoardEditor::kAssetBrush},
                                            {"Hole", TERRAIN_HOLE}};

// Two to a row.
struct EffectBrush {
  const char* label;
  // Goes through BrushValue before it is stored in brush or compared with it, unlike the terrain
  // values above.
  int offset;
};
constexpr EffectBrush kEffectBrushes[] = {
    {"Fire", BoardEditor::kFire},          {"Populated", BoardEditor::kPopulated},
    {"Smoke", BoardEditor::kSmoke},        {"Acid", BoardEditor::kAcid},
    {"Vines", BoardEditor::kVines},        {"Lava", BoardEditor::kLava},
    {"Wall Down", BoardEditor::kWallDown}, {"Wall Right", BoardEditor::kWallRight}};

// Buffers that live for the whole program.
char gZoneRenameText[256] = {};
char gNewZoneName[256] = {};
int gRandomDensity = 7;

// Taking the array by reference fixes the size at 256; longer text is cut to 255 bytes and still
// ends with a zero.
void Copy(char (&buffer)[256], const std::string& text) {
  snprintf(buffer, sizeof(buffer), "%s", text.c_str());
}

// Brushes 0 to 9 paint through PaintTile, on a press and while dragging. Higher ones act once per
// press through ApplyBrush, and -1 does neither.
bool IsBrushLow(int brush) { return brush >= 0 && brush <= 9; }

// A text field after the buttons of its line: `most` wide, narrowed to the window's edge; where
// the buttons leave less than a usable field beside them, it takes the next line.
void FieldBeside(const char* id, char (&buffer)[256], float most) {
  constexpr float kLeastField = 100.0f;
  // Joining the row first makes the remaining width measurable; NewLine then undoes the join if
  // too little is left.
  ImGui::SameLine();
  if (ImGui::GetContentRegionAvail().x < kLeastField) ImGui::NewLine();
  ImGui::PushItemWidth(std::min(most, ImGui::GetContentRegionAvail().x));
  ImGui::InputText(id, buffer, sizeof(buffer));
  ImGui::PopItemWidth();
}

}  // namespace

// The flags go by position in the board's zone list, not by zone name, and being static they are
// shared by all editors and outlast each of them.
std::vector<bool>& BoardEditor::ZoneHidden() {
  static std::vector<bool> hidden;
  return hidden;
}

BoardEditor::BoardEditor() = default;

void BoardEditor::Start() {
  if (board) boardSize = board->GetSize();
  playRequested = false;
}

void BoardEditor::SetImageName(const std::string& name) { Copy(imageName, name); }
void BoardEditor::SetPawnName(const std::string& name) { Copy(pawnName, name); }
void BoardEditor::SetAssetName(const std::string& name) { Copy(assetName, name); }

// Covers both a missing board and a pointer outside it, so callers that test this may use board
// and hoverTile directly.
bool BoardEditor::HoverOnBoard() const { return board && board->IsValid(hoverTile); }

void BoardEditor::PaintTile() {
  if (!HoverOnBoard()) return;
  if (brush == kBuildingBrush) {
    board->SetBuilding(hoverTile, buildingHp);
  } else if (brush == kAssetBrush) {
    // An asset is a building with a name attached, so the building is placed before the name is
    // set on its tile.
    board->SetBuilding(hoverTile, 1);
    board->SetUniqueBuildingAt(hoverTile, assetName);
  } else {
    board->SetTerrainAt(hoverTile.x, hoverTile.y, brush);
  }
}

void BoardEditor::DrawEditorWindow() {
  if (!board) return;
  // Painting and erasing by dragging. Only terrain brushes paint: a deleted zone leaves -1.
  if (leftHeld && IsBrushLow(brush) && objectMode == 1 && HoverOnBoard()) PaintTile();
  // Clears along a right drag in either mode. OnMouseButton does not set rightHeld when a zone is
  // selected, so removing zone points does not start clearing tiles.
  if (rightHeld && HoverOnBoard()) board->ClearSpace(hoverTile);

  pawnList.clear();
  board->SetUseBoardScale(false);
  board->Update();
  if (HoverOnBoard()) board->SetSpaceSelected(hoverTile, true);
  // Fetched before the windows are drawn, because the pawn buttons and ApplyBrush both use
  // positions in this list.
  pawnList = CallLuaFunctionStringList(gActiveLua, "PawnList");

  DrawSaveLoadWindow();
  DrawEditWindow();
}

void BoardEditor::NewMap() {
  board->LoadMap("null");
  loadName[0] = '\0';
}

void BoardEditor::SaveMap() {
  // SaveUnder writes a status only when it refuses or fails, so an old message has to be removed
  // here for success to show none.
  saveStatus.clear();
  SaveUnder(board->GetMapName());
}

void BoardEditor::SaveMapAs(const std::string& name) {
  saveStatus.clear();
  if (name.empty())
    saveStatus = "Type a name for the map first";
  else
    SaveUnder(name);
  // The field is emptied after a refused name as well.
  saveAsName[0] = '\0';
}

// The name is checked before anything is written: "null" first, then the allowed characters, and
// only then does the board try to save. The caller clears saveStatus beforehand.
void BoardEditor::SaveUnder(const std::string& name) {
  // "null" is the empty board every mission starts from.
  if (name == "null")
    saveStatus = "The map \"null\" cannot be overwritten";
  else if (!IsValidMapName(name))
    saveStatus = "Map name refused: use letters, digits and _, not starting with a digit";
  else if (!board->SaveMap(name))
    saveStatus = "The map could not be written to " + UserMapPath(name);
}

void BoardEditor::LoadMap(const std::string& name) {
  if (Board::MapExists(name)) {
    board->LoadMap(name);
    loadName[0] = '\0';
    loadStatus.clear();
  } else {
    // The current board and the typed name both stay as they are, so the name can be corrected.
    loadStatus = "ERROR: Map Not Found";
  }
}

void BoardEditor::SearchMaps(const std::string& text) {
  // Each search replaces the previous results; an empty list makes the results pane disappear.
  searchResults = CallLuaStringList(gMapLua, "SearchMaps", text);
}

void BoardEditor::ClearEverything() {
  // The board emptied and every tile rebuilt at the same size.
  const Point size = board->GetSize();
  // The size has already been read, since the (0, 0) step below discards it.
  board->ClearBoard();
  board->SetSize(Point(0, 0));
  board->SetSize(size);
}

void BoardEditor::AddZone(const std::string& name) {
  // Counted before the zone is added, so that the new zone becomes the selected one. With three
  // zones listed the brush becomes the first zone value plus 3, which is what DrawZoneList gives
  // the fourth row. This relies on new zones going to the end of the list.
  const int listed = static_cast<int>(board->GetZoneNames().size());
  board->AddZone(name);
  brush = BrushValue(kFirstZone) + listed;
}

void BoardEditor::DeleteZone(const std::string& name) {
  board->RemoveZone(name);
  // Zone brushes are list positions, so keeping the old value would silently select the zone that
  // moves up into the deleted one's place.
  brush = -1;
}

void BoardEditor::DrawSaveLoadWindow() {
  // Worked out again each frame, with the position below, so the window follows a change of screen
  // size.
  const ImVec2 size = SideWindowSize(ImVec2(425, 700));
  ImGui::SetNextWindowSize(size, ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.65f);
  ImGui::Begin("Save / Load", nullptr, kWindowFlags);
  ImGui::SetWindowPos(ImVec2(static_cast<float>(ScreenSizeX()) - size.x, 10.0f));

  // Wrapped at the window's edge: a narrow window, a long list of tags.
  ImGui::TextWrapped("Current Map: %s", board->GetMapName().c_str());
  std::string tags;
  for (const std::string& tag : board->GetTags()) tags += (tags.empty() ? "" : ", ") + tag;
  ImGui::TextWrapped("Tags: %s", tags.c_str());

  // SaveUnder refuses the name "null", so the empty board offers only Save As.
  if (board->GetMapName() != "null") {
    if (ImGui::Button("New")) NewMap();
    ImGui::SameLine();
    if (ImGui::Button("Save")) SaveMap();
    ImGui::SameLine();
  }
  // The button is handled before its field, so a click uses the text as the field left it in the
  // previous frame. The tag, load and search rows work the same way.
  if (ImGui::Button("Save As")) SaveMapAs(saveAsName);
  FieldBeside("##saveas", saveAsName, 150);
  if (!saveStatus.empty()) {
    // Wrapped at the window's edge: the message may name a long path.
    ImGui::PushTextWrapPos(0.0f);
    // The message is passed as an argument, not as the format, so a percent sign in a path is
    // printed literally.
    ImGui::TextColored(ImVec4(1, 0.3f, 0.3f, 1), "%s", saveStatus.c_str());
    ImGui::PopTextWrapPos();
  }

  ImGui::Text(" ");
  ImGui::Text("Tag Map");
  if (ImGui::Button("Add")) board->AddTag(tagText);
  ImGui::SameLine();
  if (ImGui::Button("Remove")) board->RemoveTag(tagText);
  FieldBeside("##tag", tagText, 200);

  ImGui::Text(" ");
  ImGui::Text("Load map");
  if (ImGui::Button("Load")) LoadMap(loadName);
  FieldBeside("##load", loadName, 200);
  // Drawn even when empty, which keeps the rows below from jumping when a message appears.
  ImGui::Text("%s", loadStatus.c_str());

  ImGui::Text(" ");
  ImGui::Text("Search Maps");
  if (ImGui::Button("Search")) SearchMaps(searchText);
  FieldBeside("##search", searchText, 200);
  ImGui::Text(" ");

  if (!searchResults.empty()) {
    ImGui::BeginChild("Sub", ImVec2(0, 300), true);
    ImGui::Text("Search Results");
    ImGui::Columns(2, "results", true);
    std::string chosen;
    for (const std::string& name : searchResults) {
      // The choice is only noted here and loaded after the columns and the child window are
      // closed, so loading happens outside the list being drawn.
      if (ImGui::Button(name.c_str())) chosen = name;
      ImGui::NextColumn();
    }
    ImGui::Columns(1);
    ImGui::EndChild();
    if (!chosen.empty()) board->LoadMap(chosen);
  }
  ImGui::Text(" ");
  ImGui::End();
}

void BoardEditor::DrawEditWindow() {
  ImGui::SetNextWindowSize(SideWindowSize(ImVec2(425, 800)), ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.65f);
  ImGui::Begin("Editor", nullptr, kWindowFlags);
  ImGui::SetWindowPos(ImVec2(10, 10));

  // The rows scroll above "Play!", which stays in sight on a short screen.
  ImGui::BeginChild("rows", ImVec2(0, -ImGui::GetFrameHeightWithSpacing()), false);
  ImGui::Text("Mouse coordinates = (%d,%d)", hoverTile.x, hoverTile.y);
  ImGui::Checkbox("Automated Mode", &automatedMode);

  ImGui::Text(" ");
  ImGui::Text("Tileset:");
  for (int i = 0; i < 6; ++i) {
    if (i % 3 != 0) SameLineIfFits(RadioWidth(kTilesets[i].label));
    ImGui::RadioButton(kTilesets[i].label, &tilesetIndex, i);
  }
  // Applied every frame, not only on a change.
  const int chosen = tilesetIndex >= 0 && tilesetIndex < 6 ? tilesetIndex : 0;
  BoardSpace::LoadTileset(std::string("tiles_") + kTilesets[chosen].name);
  // The play view is optional; when present it gets the bare name, without the "tiles_" prefix
  // used for the board.
  if (playView) playView->SetTileset(kTilesets[chosen].name);

  ImGui::Text(" ");
  if (ImGui::Button("Clear Everything")) ClearEverything();
  SameLineIfFits(ButtonWidth("Clear Zones"));
  if (ImGui::Button("Clear Zones")) board->ClearZones();
  ImGui::RadioButton("Objects", &objectMode, 1);
  ImGui::SameLine();
  ImGui::RadioButton("Zones", &objectMode, 0);
  ImGui::Text(" ");

  // Rebuilt from nothing each frame. In Objects mode it stays empty, which is how a right click
  // knows to clear the tile instead of removing a zone point.
  selectedZone.clear();
  fireBrush = customTerrainBrush = populatedBrush = smokeBrush = acidBrush = vinesBrush =
      lavaBrush = false;
  // 4 equals DIR_NONE and tells ApplyBrush that no wall brush is chosen; the wall brushes below
  // set 1 (DIR_RIGHT) or 2 (DIR_DOWN).
  wallDirection = 4;
  if (objectMode == 1) {
    if (ImGui::CollapsingHeader("Edit Pawns")) DrawPawnSection();
    if (ImGui::CollapsingHeader("Edit Terrain")) DrawTerrainSection();
    // The effect flags follow the brush whether or not the section is open.
    customTerrainBrush = brush == BrushValue(kCustomTerrain);
    fireBrush = brush == BrushValue(kFire);
    populatedBrush = brush == BrushValue(kPopulated);
    smokeBrush = brush == BrushValue(kSmoke);
    acidBrush = brush == BrushValue(kAcid);
    vinesBrush = brush == BrushValue(kVines);
    lavaBrush = brush == BrushValue(kLava);
    if (brush == BrushValue(kWallRight)) wallDirection = 1;
    if (brush == BrushValue(kWallDown)) wallDirection = 2;
  } else {
    DrawZoneList();
  }

  ImGui::Text(" ");
  ImGui::Text(" ");
  ImGui::Text(" ");
  ImGui::EndChild();
  // Sits outside the scrolling child, in the strip that the child's negative height leaves free at
  // the bottom.
  if (ImGui::Button("Play!")) RequestPlay();
  ImGui::End();
}

void BoardEditor::DrawPawnSection() {
  ImGui::Text("Owner");
  // Owner and pawn type are separate choices: these buttons write pawnOwner, while the ones below
  // write the shared brush. Choosing an owner therefore keeps the selected pawn.
  ImGui::RadioButton("Default", &pawnOwner, kOwnerDefault);
  SameLineIfFits(RadioWidth("Player"));
  ImGui::RadioButton("Player", &pawnOwner, kOwnerPlayer);
  SameLineIfFits(RadioWidth("Enemy"));
  ImGui::RadioButton("Enemy", &pawnOwner, kOwnerEnemy);
  SameLineIfFits(RadioWidth("Spawn"));
  ImGui::RadioButton("Spawn", &pawnOwner, kOwnerSpawn);
  ImGui::Text("Manual");
  ImGui::RadioButton("Pawn", &brush, kManualPawnBrush);
  ImGui::SameLine();
  ImGui::InputText("##pawn", pawnName, sizeof(pawnName));
  ImGui::Text("Pawn List");
  // Three to a row, fewer where the window is too narrow for them.
  for (size_t i = 0; i < pawnList.size(); ++i) {
    if (i % 3 != 0) SameLineIfFits(RadioWidth(pawnList[i].c_str()));
    // The list position is encoded in the brush: the third pawn gets kPawnListBrush + 2, and
    // ApplyBrush subtracts the base to find it again.
    ImGui::RadioButton(pawnList[i].c_str(), &brush, kPawnListBrush + static_cast<int>(i));
  }
}

void BoardEditor::DrawTerrainSection() {
  ImGui::Text("Terrain");
  for (const TerrainBrush& t : kTerrainBrushes) {
    ImGui::RadioButton(t.label, &brush, t.value);
    if (t.value == kBuildingBrush) {
      ImGui::SameLine();
      ImGui::PushItemWidth(150);
      // Sets only the value that PaintTile gives to buildings painted from now on; buildings
      // already on the board keep theirs.
      ImGui::SliderInt("HP", &buildingHp, 0, 10);
      ImGui::PopItemWidth();
    } else if (t.value == kAssetBrush) {
      ImGui::SameLine();
      ImGui::PushItemWidth(150);
      ImGui::InputText("##asset", assetName, sizeof(assetName));
      ImGui::PopItemWidth();
    }
  }
  ImGui::RadioButton("Custom Terrain", &brush, BrushValue(kCustomTerrain));
  ImGui::SameLine();
  ImGui::PushItemWidth(150);
  ImGui::InputText("Image Name", imageName, sizeof(imageName));
  ImGui::PopItemWidth();

  ImGui::Text(" ");
  ImGui::Text("Effects");
  for (size_t i = 0; i < std::size(kEffectBrushes); ++i) {
    if (i % 2 != 0) ImGui::SameLine();
    ImGui::RadioButton(kEffectBrushes[i].label, &brush, BrushValue(kEffectBrushes[i].offset));
  }

  ImGui::Text("Randomizer");
  ImGui::SliderInt("Density", &gRandomDensity, 1, 100);
  // The randomizer buttons change the board at once and leave the brush alone; all three use the
  // same density.
  if (ImGui::Button("Add Forests")) board->RandomizeTerrain(TERRAIN_FOREST, gRandomDensity);
  ImGui::SameLine();
  if (ImGui::Button("Add Ice")) board->RandomizeTerrain(TERRAIN_ICE, gRandomDensity);
  ImGui::SameLine();
  if (ImGui::Button("Add Sand")) board->RandomizeTerrain(TERRAIN_SAND, gRandomDensity);
}

void BoardEditor::DrawZoneList() {
  // A copy, so a rename inside the loop cannot disturb the names being walked.
  const std::vector<std::string> zones = board->GetZoneNames();
  std::vector<bool>& hidden = ZoneHidden();
  // Only grows, with new entries visible, so hidden[k] exists for each zone drawn below.
  if (hidden.size() < zones.size()) hidden.resize(zones.size(), false);
  if (ImGui::Button("Hide All")) hidden.assign(hidden.size(), true);
  ImGui::SameLine();
  if (ImGui::Button("Show All")) hidden.assign(hidden.size(), false);

  std::string deleted;
  for (size_t k = 0; k < zones.size(); ++k) {
    const std::string& name = zones[k];
    const int value = BrushValue(kFirstZone) + static_cast<int>(k);
    // Colours repeat once the zones outnumber them, so two zones can look alike.
    const size_t colour = k % kZoneColours;
    // The selected zone is made visible again, so that the points being added or removed can be
    // seen.
    if (brush == value) hidden[k] = false;
    if (!hidden[k]) board->MarkZone(name, kZoneColour[colour]);
    // Each row has a "Hide" box with the same label; ImGui needs the row number in the ID to tell
    // them apart.
    ImGui::PushID(static_cast<int>(k));
    ImGui::RadioButton((name + " " + kZoneLabel[colour]).c_str(), &brush, value);
    ImGui::SameLine();
    // A vector<bool> has no real bool to point at, so the checkbox works on a copy that is written
    // back on a change.
    bool hide = hidden[k];
    if (ImGui::Checkbox("Hide", &hide)) hidden[k] = hide;
    if (brush == value) {
      if (ImGui::Button("Rename")) {
        board->RenameZone(name, gZoneRenameText);
        gZoneRenameText[0] = '\0';
      }
      ImGui::SameLine();
      ImGui::PushItemWidth(150);
      ImGui::InputText("##rename", gZoneRenameText, sizeof(gZoneRenameText));
      ImGui::PopItemWidth();
      // Deletion waits until the loop is over, because DeleteZone changes both the zone list and
      // the brush that the remaining rows compare with.
      if (ImGui::Button("Delete")) deleted = name;
    } else {
      ImGui::Text(" ");
    }
    if (brush == value) selectedZone = name;
    ImGui::PopID();
  }
  if (!deleted.empty()) {
    DeleteZone(deleted);
    // The loop set this to the deleted zone's name; a click arriving before the next frame must
    // not use it.
    selectedZone.clear();
  }

  ImGui::Text(" ");
  ImGui::InputText("New Zone", gNewZoneName, sizeof(gNewZoneName));
  if (ImGui::Button("Add Zone")) AddZone(gNewZoneName);
}

// Applies one press of a brush above 9 to hoverTile. The caller has already checked that the board
// exists and the tile is on it. The derived flags are tried first; what is left is taken as the
// manual pawn or a pawn list entry.
void BoardEditor::ApplyBrush() {
  const Point tile = hoverTile;
  if (customTerrainBrush) {
    // The terrain is reset even when no image name is given, so an empty name just leaves terrain
    // 0.
    board->SetTerrainAt(tile.x, tile.y, 0);
    if (imageName[0] != '\0') board->SetCustomTile(tile, std::string(imageName) + ".png");
  } else if (fireBrush) {
    // Fire is created by damaging the tile with nothing but the location and the fire effect set;
    // the other fields keep their defaults.
    SpaceDamage fire;
    fire.loc = tile;
    fire.iFire = EFFECT_CREATE;
    board->DamageSpace(fire);
  } else if (smokeBrush) {
    board->SetSmoke(tile, true, false);
  } else if (acidBrush) {
    board->SetAcid(tile, true);
  } else if (vinesBrush) {
    board->GetSpace(tile).SetVines(true);
  } else if (lavaBrush) {
    board->SetLava(tile, true);
  } else if (populatedBrush) {
    // The one brush that toggles: a second press on the same tile asks for the opposite state
    // again.
    board->SetPopulated(!board->IsPowered(tile), tile);
  } else if (wallDirection != 4) {
    board->SetWall(true, tile, wallDirection);
  } else if (brush == kManualPawnBrush) {
    if (Pawn* pawn = gPawnFactory.CreatePawn(pawnName, pawnOwner)) board->AddPawn(pawn, tile);
  } else {
    // A value that names no entry of the list (a zone kept after switching to Objects) does
    // nothing.
    const long index = static_cast<long>(brush) - kPawnListBrush;
    if (index < 0 || index >= static_cast<long>(pawnList.size())) return;
    const std::string& type = pawnList[static_cast<size_t>(index)];
    // For a spawn the board receives the type name; for the other owners the pawn is created here
    // and then placed, and a null result places nothing.
    if (pawnOwner == kOwnerSpawn)
      board->SpawnPawn(type, tile);
    else if (Pawn* pawn = gPawnFactory.CreatePawn(type, pawnOwner))
      board->AddPawn(pawn, tile);
  }
}

bool BoardEditor::OnMouseButton(int state, int button) {
  if (!board) return false;
  const bool press = state == 1;
  // Releases are handled before the window test, so letting go over an editor window still ends a
  // drag that began on the board.
  if (!press) {
    if (button == 1) leftHeld = false;
    if (button == 3) rightHeld = false;
    return true;
  }
  // A press on one of the editor's windows is theirs, not the board's.
  if (ImGui::GetCurrentContext() && ImGui::GetIO().WantCaptureMouse) return false;
  if (button == 1) {
    if (HoverOnBoard()) {
      // In Objects mode the brush number picks the path: 0 to 9 paints, above 9 applies once, and
      // -1 does nothing. In Zones mode a press adds a point only if a zone is selected.
      if (objectMode == 1 && IsBrushLow(brush))
        PaintTile();
      else if (objectMode == 1 && brush > 9)
        ApplyBrush();
      else if (objectMode == 0 && !selectedZone.empty())
        board->AddZonePoint(selectedZone, hoverTile);
      // Runs once after a press on the board, whichever branch was taken; painting by dragging in
      // DrawEditorWindow does not call it.
      board->RefreshNeighbourTerrain();
    }
    // Set even when the press missed the board, so a drag that starts outside begins painting once
    // it reaches a tile.
    leftHeld = true;
  } else if (button == 3) {
    // With a zone selected, the right button edits the zone and leaves the terrain and pawns of
    // the tile alone.
    if (!selectedZone.empty()) {
      board->RemoveZonePoint(selectedZone, hoverTile);
    } else {
      rightHeld = true;
      if (HoverOnBoard()) board->ClearSpace(hoverTile);
    }
  }
  return true;
}
