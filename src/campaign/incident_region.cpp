/*
 * Models one region of an island and draws it on the island map: its state, its mission, its
 * objectives and its place in the run save. The state steers nearly everything here, since the
 * colours, the label, the hover test, the saved fields and whether GetMission hands out the
 * mission all depend on it. SetMission or LoadMission builds the mission, and RecordMissionResult
 * later stores the objectives and moves the region to secured or lost. LoadImages must run before
 * drawing, because it supplies the pictures and the outline that the pointer test uses.
 */
#include "campaign/incident_region.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "battle_ui/objective_list.h"
#include "core/lua_table_writer.h"
#include "mission/board_player.h"
#include "render/gl_layer.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_env.h"
#include "script/lua_lookups.h"
#include "script/lua_table.h"
#include "script/save_read.h"
#include "sound/sound.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/alert_box_rect.h"

namespace {

// These two values are OpenGL's GL_ALWAYS and GL_NOTEQUAL comparison functions.
constexpr unsigned kStencilAlways = 0x0207;
constexpr unsigned kStencilNotEqual = 0x0205;
constexpr int kPingStencilRef = 1;

// The ring of the ping: an inner radius that the stencil keeps clear and the outer disc.
constexpr float kPingInner = 40.0f;
// Both radii are scaled by the ping's progress, so the visible ring widens from nothing to 46 - 40
// = 6 units.
constexpr float kPingOuter = 46.0f;

// The label: two fonts, and how far a name may overrun its wrap width before it takes the
// smaller one.
constexpr int kLabelFont = 12;
constexpr int kSmallLabelFont = 11;
// With a wrap width of 100, a name measuring 130 keeps the normal font and one measuring 131 takes
// the smaller one.
constexpr int kLabelOverrun = 30;
constexpr int kLostLabelDrop = 15;
constexpr int kIconGap = 3;
constexpr float kFadedIconAlpha = 0.55f;

// The colour keys of a state: picture, outline (none for an empty region) and highlight.
struct StateKeys {
  const char* base;
  const char* outline;
  const char* highlight;
};

// A lost region uses its outline key as the highlight too. An empty region has neither outline nor
// highlight, and callers must test the outline key for emptiness before drawing with it.
StateKeys KeysOf(IncidentRegion::RegionState state) {
  switch (state) {
    case IncidentRegion::REGION_MISSION:
      return {"region_red", "region_red_OL", "region_red_highlight"};
    case IncidentRegion::REGION_SECURED:
      return {"region_green", "region_green_OL", "region_green_highlight"};
    case IncidentRegion::REGION_LOST:
      return {"region_lost", "region_lost_OL", "region_lost_OL"};
    default:
      return {"region_dark", "", ""};
  }
}

// The colourblind setting is read on each call, so "region_red" turns into "region_red_cb" as soon
// as the setting is on.
GL_Color RegionColour(const std::string& key) {
  return GetColor(key + IncidentRegion::ColourSuffix());
}

// How far, in the region's own units, the alert moves sideways so that its box lies on the
// screen under the current view, kAlertMargin UI units in from the edges (the room that the
// screens' windows keep from the sides): a region on the right of a narrow screen would carry
// its wide alert past the right edge. A box wider than the screen
// keeps its start in sight. Without a screen's projection (nothing set up to draw on) it stays.
constexpr float kAlertMargin = 25.0f;
// The box edges are projected to clip space, where the screen runs from -1 to 1, corrected there,
// and the correction is divided by the scale to get back to the region's units.
float AlertShiftOnScreen(const AlertText& alert) {
  const MatrixStack& stack = GL_GetMatrixStack();
  if (stack.Projection() == MATRIX_IDENTITY) return 0.0f;
  const Matrix4 view = stack.ViewProjection();
  const float perUnit = view[0];  // clip-space x per unit; the map's view neither turns nor flips
  if (perUnit <= 0.0f || ScreenSizeX() <= 0) return 0.0f;
  Rect2D box =
      GetAlertBoxRect(alert.GetText(), alert.GetStyle(), alert.IsLargeFont(), alert.IsFlipped());
  box.x += alert.GetOffset().x;
  box.y += alert.GetOffset().y;
  const float left =
      view[0] * static_cast<float>(box.x) + view[4] * static_cast<float>(box.y) + view[12];
  const float right = left + perUnit * static_cast<float>(box.w);
  // Clip space is 2 wide, hence the factor: on a screen 1000 units wide the margin is 2 * 25 /
  // 1000 = 0.05.
  const float margin = 2.0f * kAlertMargin / static_cast<float>(ScreenSizeX());
  float shift = 0.0f;
  if (right > 1.0f - margin) shift = 1.0f - margin - right;
  // This test comes second and replaces the shift, so the left edge wins. A box from -0.9 to 1.3
  // with margin 0.05 first gets -0.35, which would put its left edge at -1.25; the shift then
  // becomes -0.05 and the box starts at -0.95.
  if (left + shift < -1.0f + margin) shift = -1.0f + margin - left;
  return shift / perUnit;
}

}  // namespace

IncidentRegion::IncidentRegion() : KaijuButton(std::string()) {
  startTimer.SetDefaultEase();
  closeTimer.SetDefaultEase();
  alert.SetDuration(3.0f);
  voice.SetPawnHolder(this);
}

IncidentRegion::~IncidentRegion() = default;

std::string IncidentRegion::ColourSuffix() { return IsColorblind() ? "_cb" : ""; }

// ---- The model ----------------------------------------------------------------------------------

void IncidentRegion::SetMission(const std::string& id, const std::string& mapName, int sector) {
  // An empty id keeps the region's present mission id, so the mission can be built anew for an id
  // set earlier.
  if (!id.empty()) missionId = id;
  // Building a mission makes sounds (its board, its units); an offer is silent.
  const bool wasSuppressed = IsSoundSuppressed();
  // Suppression is switched on and off here only if it was off before; a caller that already
  // silenced the sounds stays silenced afterwards.
  if (!wasSuppressed) SetSoundSuppressed(true);
  // This replaces the region's previous mission, so a pointer taken from GetMission earlier must
  // not be kept across the call. The played maps and the tileset are set before StartMission,
  // which builds the board.
  mission = std::make_unique<BoardPlayer>();
  mission->SetPlayedMaps(playedMaps_);
  if (boardTileset_ != nullptr && !boardTileset_->empty()) mission->SetTilesetName(*boardTileset_);
  mission->StartMission(missionId, isFinal ? MissionKind::kFinal : MissionKind::kOrdinary, sector,
                        mapName);
  if (!wasSuppressed) SetSoundSuppressed(false);
  // The state is assigned directly, without SetState, as an offered mission has no alert to show.
  state = REGION_MISSION;
}

// The alert depends on the change from the old state, which is why the member is assigned last.
// Setting lost on a region that is already lost shows nothing, and a quiet call never does.
void IncidentRegion::SetState(RegionState newState, bool quiet) {
  if (!quiet) {
    std::string key;
    if (newState == REGION_LOST && state != REGION_LOST) key = "Alert_Lost";
    if (newState == REGION_SECURED && state != REGION_SECURED) key = "Alert_Secured";
    if (!key.empty()) {
      const Point centre = GetCentre();
      alert.SetAlert(key, Point(centre.x + 15, centre.y + 5), false);
      alert.SetDuration(3.0f);
    }
  }
  state = newState;
}

// Any result other than a win counts as a loss. The passed list may be the region's own member, in
// which case there is nothing to copy.
void IncidentRegion::RecordMissionResult(MissionResult result, const std::vector<RepObj>& list) {
  if (&list != &objectives) objectives = list;
  if (result == MissionResult::kWon)
    MissionSecured();
  else
    MissionLost();
}

// Only the id is cleared; the mission object itself stays alive, while GetMission returns null
// from here on because the state is no longer REGION_MISSION.
void IncidentRegion::MissionSecured() {
  SetState(REGION_SECURED, false);
  missionId.clear();
  ceoLine.clear();
  PlaySound("/ui/map/region_secured", "", 0);
}

void IncidentRegion::MissionLost() {
  missionId.clear();
  SetState(REGION_LOST, false);
  PlaySound("/ui/map/region_lost", "", 0);
}

BoardPlayer* IncidentRegion::GetMission() const {
  return state == REGION_MISSION ? mission.get() : nullptr;
}

void IncidentRegion::LoadImages(const std::string& base, const std::string& displayName, Point at,
                                Point offset, int width) {
  origin = at;
  labelOffset = offset;
  labelWidth = width;
  imageBase = base;
  image = gResourceControl.GetImage("strategy/islands/" + base + ".png");
  outlineImage = gResourceControl.GetImage("strategy/islands/" + base + "_OL.png");
  outline = gResourceControl.GetIslandOutline("strategy/islands/" + base + ".png");
  // The outline is moved from picture to map coordinates, the same ones GetImageRect uses: with
  // the origin at (100, 50), a point (10, 5) becomes (110, 55). It is fetched afresh on each call,
  // so the shift is not added twice.
  for (Point& point : outline) point = Point(point.x + origin.x, point.y + origin.y);
  name = displayName;
}

void IncidentRegion::SetupFinalRegion(Point at) {
  // The wrap width of 1000 keeps the name on one line in practice.
  LoadImages("island_4_0", ::GetText("Region_Volcanic_Hive", "", "", ""), at, Point(0, 0), 1000);
  isFinal = true;
}

// Secured and lost regions keep their recorded results; asking the script again would overwrite
// what was earned.
void IncidentRegion::UpdateObjectives(RegionState stateValue) {
  if (stateValue != REGION_EMPTY && stateValue != REGION_MISSION) return;
  objectives = LuaCallMethodObjectiveList(gActiveLua, missionId, "GetObjectiveList");
}

// Without a loaded texture the rectangle is empty at the origin, and GetCentre then gives the
// origin itself.
Rect2D IncidentRegion::GetImageRect() const {
  if (image == nullptr || image->texture == nullptr) return Rect2D(origin.x, origin.y, 0, 0);
  return Rect2D(origin.x, origin.y, image->texture->width, image->texture->height);
}

Point IncidentRegion::GetCentre() const {
  const Rect2D rect = GetImageRect();
  return Point(origin.x + rect.w / 2, origin.y + rect.h / 2);
}

std::string IncidentRegion::GetDifficultyKey() const {
  if (state != REGION_MISSION || !mission) return "";
  switch (mission->GetDiffMod()) {
    case 1:
      return "Mission_Easy";
    case 2:
      return "Mission_Hard";
    default:
      return "Mission_Normal";
  }
}

// Despite its look of a getter this changes the region, so it cannot be const. The final region is
// tested first and therefore keeps its label and its objectives even when lost.
std::string IncidentRegion::GetDifficultyLabel() {
  std::string key = "Mission_None";
  if (isFinal) {
    key = "Mission_Final";
  } else if (state == REGION_LOST) {
    key = "Mission_Failed";
    // A lost region lists no objectives from here on, in its box and in the next save.
    objectives.clear();
  } else if (state == REGION_MISSION) {
    key = GetDifficultyKey();
  }
  return ::GetText(key, "", "", "");
}

GL_Color IncidentRegion::GetDifficultyColour() const {
  if (state == REGION_MISSION && mission) {
    const int difficulty = mission->GetDiffMod();
    if (difficulty == 1) return GL_Color(75, 75, 255, 1);
    if (difficulty == 2) return GL_Color(242, 82, 78, 1);
  }
  return COLOR_NONE;
}

// Load reads back the name and objectives, LoadMission the id, state and battle; a key changed
// here must change there as well.
void IncidentRegion::Save(LuaTableWriter& writer) {
  writer.WriteString("mission", missionId);
  if (state == REGION_MISSION && mission) {
    writer.OpenTable("player");
    mission->SaveBattle(writer);
    writer.CloseTable();
  }
  // The name's place in the list, so that the run names the region alike in every language; a
  // region of an old save that kept none writes none.
  if (nameIndex != kUnknownNameIndex) writer.WriteInt("name_index", nameIndex);
  // The state is stored as its number, so reordering the enumerators would change the meaning of
  // existing saves.
  writer.WriteInt("state", static_cast<int>(state));
  writer.WriteString("name", name);
  // An open region's objectives are left out because DrawLabel asks the script for them whenever
  // the list is empty.
  if (state == REGION_SECURED || state == REGION_LOST) {
    writer.OpenTable("objectives");
    for (std::size_t i = 0; i < objectives.size(); ++i) {
      const RepObj& objective = objectives[i];
      writer.OpenTable(std::to_string(i));
      writer.WriteString("text", objective.text);
      writer.WriteString("param1", objective.param1);
      writer.WriteString("param2", objective.param2);
      writer.WriteInt("value", objective.rep);
      writer.WriteInt("potential", objective.potential);
      writer.WriteInt("category", objective.category);
      writer.CloseTable();
    }
    writer.CloseTable();
  }
}

void IncidentRegion::Load(const LuaTable& table) {
  name = table.GetString("name", std::string("Generic Name"));
  // Saves from before regions kept their place in the name list have none (-2: unknown).
  nameIndex = table.Exists("name_index") ? table.GetInt("name_index", -1) : kUnknownNameIndex;
  objectives.clear();
  if (table.Exists("objectives") && !table.GetTable("objectives").IsTable())
    RefuseSave("\"objectives\" is not a table");
  const LuaTable saved = table.GetTable("objectives");
  // Every numbered entry, in ascending order: a region keeps all of its objectives.
  std::vector<int> keys;
  for (const std::string& key : saved.GetKeys()) {
    // At most six digits are accepted, so the number stays below 1000000 and atoi cannot overflow.
    if (key.empty() || key.size() > 6 ||
        !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const int number = std::atoi(key.c_str());
    // The round trip drops keys with leading zeros: "007" gives 7, which prints as "7". Each
    // number thus occurs once, and the lookup below finds the very key that was listed.
    if (std::to_string(number) == key) keys.push_back(number);
  }
  // Sorting numbers rather than texts puts 2 before 10.
  std::sort(keys.begin(), keys.end());
  for (const int key : keys) {
    const LuaTable entry = saved.GetTable(std::to_string(key));
    RepObj objective(entry.GetString("text", std::string("Missing Text")),
                     entry.GetString("param1", std::string()),
                     entry.GetString("param2", std::string()), entry.GetInt("value", 1),
                     entry.GetInt("potential", 1));
    objective.category = entry.GetInt("category", 0);
    objectives.push_back(objective);
  }
}

void IncidentRegion::LoadMission(const LuaTable& table) {
  missionId = table.GetString("mission", std::string());
  // A run save is outside input: an id that names no mission, or a state a region cannot
  // stand in, makes it a damaged save.
  if (!missionId.empty() && !BoardPlayer::IsMissionName(missionId))
    RefuseSave("\"mission\" \"" + missionId + "\" is not a mission");
  const int stateValue = table.GetInt("state", static_cast<int>(state));
  // The range is checked before the cast, and relies on REGION_EMPTY and REGION_LOST being the
  // first and last enumerators. A missing state keeps the current one.
  if (stateValue < static_cast<int>(REGION_EMPTY) || stateValue > static_cast<int>(REGION_LOST))
    RefuseSave("\"state\" " + std::to_string(stateValue) + " is not a region state");
  state = static_cast<RegionState>(stateValue);
  if (state != REGION_MISSION) return;
  mission = std::make_unique<BoardPlayer>();
  mission->SetPlayedMaps(playedMaps_);
  if (boardTileset_ != nullptr && !boardTileset_->empty()) mission->SetTilesetName(*boardTileset_);
  mission->LoadBattle(table.GetTable("player"));
}

void IncidentRegion::UpdateAnimation() {
  pingTimer.Update();
  alert.Update();
  Shaker::Update();
  // Once the gamepad is no longer in use, no entry keeps its focus.
  if (!IsGamepad()) gamepadFocus = -1;
}

bool IncidentRegion::ContainsPoint(int x, int y) const {
  return PointInPolygon(Point(x, y), outline);
}

bool IncidentRegion::ShouldDrawHighlight() const {
  return Button::ShouldDrawHighlight() || hovered;
}

Point IncidentRegion::GetPortraitPosition(int, int) const {
  const Point at = GetImageLoc("mission_ceo_portrait");
  return Point(at.x + boxRect.w / 2 - infoBox.GetRect().w / 2, at.y);
}

// ---- On the island map --------------------------------------------------------------------------

void IncidentRegion::DrawRegion(std::string& baseKey, std::string& outlineKey) {
  // The two keys are both input and output. Called with an empty base key, this picks the colours
  // from the state, draws, and hands the keys back; called with them filled, it repeats the plain
  // picture in those colours without a highlight.
  const PointF shake = GetOffset();
  GL_PushMatrix();
  GL_Translate(shake.x, shake.y, 0.0f);
  if (!baseKey.empty()) {
    image->Render(origin, false, RegionColour(baseKey));
    if (!outlineKey.empty()) outlineImage->Render(origin, false, RegionColour(outlineKey));
    GL_PopMatrix();
    return;
  }
  const StateKeys keys = KeysOf(state);
  baseKey = keys.base;
  outlineKey = keys.outline;
  // The highlighted picture is drawn without the outline image, though the outline key is still
  // returned.
  if (ShouldDrawHighlight()) {
    image->Render(origin, false, RegionColour(keys.highlight));
  } else {
    image->Render(origin, false, RegionColour(baseKey));
    if (!outlineKey.empty()) outlineImage->Render(origin, false, RegionColour(outlineKey));
  }
  GL_PopMatrix();
}

void IncidentRegion::DrawLabel(Point centre) {
  // The script is asked only while the list is empty, so the objectives are fetched on first
  // drawing and then reused.
  if (objectives.empty()) UpdateObjectives(state);
  Point at(centre.x + labelOffset.x, centre.y + labelOffset.y);
  if (state != REGION_EMPTY) {
    if (state == REGION_LOST) at.y += kLostLabelDrop;
    const int font = GetTextSize(kLabelFont, labelWidth, name).x > labelWidth + kLabelOverrun
                         ? kSmallLabelFont
                         : kLabelFont;
    // The black outline pass must come first so that the white text lies on top of it.
    SetTextOutlinePass(true);
    PrintStringWrappedCentered(font, at, labelWidth, name, COLOR_BLACK);
    SetTextOutlinePass(false);
    const PointF printed = PrintStringWrappedCentered(font, at, labelWidth, name, COLOR_WHITE);
    if (state == REGION_LOST) return;
    at.y += static_cast<int>(printed.y) + 10;
  }
  if (objectives.empty()) return;

  int rowWidth = 0;
  for (const RepObj& objective : objectives) {
    const ImageData* icon = GetObjectiveIcon(objective.category, false, true);
    // Each icon counts with its gap: potentials 2 and 1 with icons 20 wide give 3 * 23 = 69, so
    // the row starts 34 left of the centre. A negative potential adds nothing, just as the loop
    // below draws nothing for it.
    rowWidth += std::max(objective.potential, 0) * (icon->texture->width + kIconGap);
  }
  const int rowCentre = at.y + (state == REGION_EMPTY ? 30 : 5);
  int x = at.x - rowWidth / 2;
  const float alpha = state == REGION_EMPTY ? kFadedIconAlpha : 1.0f;
  const bool earned = state == REGION_SECURED || state == REGION_LOST;
  for (const RepObj& objective : objectives) {
    for (int k = 0; k < objective.potential; ++k) {
      // On a secured region the first icons up to the reward gained are drawn as earned: with 1 of
      // 2, the first is and the second is not. The row stays centred only if both versions of an
      // icon are equally wide.
      const ImageData* icon =
          GetObjectiveIcon(objective.category, earned && k < objective.rep, true);
      icon->Render(Point(x, rowCentre - icon->texture->height / 2), false,
                   GL_Color(255, 255, 255, alpha));
      x += icon->texture->width + kIconGap;
    }
  }
}

void IncidentRegion::Ping() {
  // The flag is not reset here, so further calls neither restart the ring nor repeat the sound.
  if (pinged) return;
  pinged = true;
  pingTimer.Start(0.0f);
  PlaySound("/ui/map/map_ping_small", "", 0);
}

void IncidentRegion::DrawPing() {
  if (pingTimer.active && !pingTimer.done) {
    const float p = pingTimer.GetProgress(-1.0f);
    const Point centre = GetCentre();
    GL_PushStencilMode();
    GL_ClearStencil();
    // The inner disc marks the stencil and the outer disc is drawn only where the mark is absent,
    // leaving a ring. Halfway through, the radii are 20 and 23 and the alpha is 0.5. The stencil
    // is cleared beforehand so that older marks cut no holes.
    GL_SetStencilMode(STENCIL_WRITE, kPingStencilRef, 0xFF, kStencilAlways);
    DrawCircle(centre, kPingInner * p, GL_Color(255, 255, 255, 1));
    GL_SetStencilMode(STENCIL_TEST, kPingStencilRef, 0xFF, kStencilNotEqual);
    DrawCircle(centre, kPingOuter * p, GL_Color(255, 255, 255, 1.0f - p));
    GL_PopStencilMode();
  }
  // The shift is computed once and tested again after drawing, so the matrix push and pop match.
  const float shift = alert.IsShowing() ? AlertShiftOnScreen(alert) : 0.0f;
  if (shift != 0.0f) {
    GL_PushMatrix();
    GL_Translate(shift, 0.0f, 0.0f);
  }
  alert.Draw();
  if (shift != 0.0f) GL_PopMatrix();
}

void IncidentRegion::UpdateHover(int x, int y) {
  // While the box is open or still closing it gets the pointer, and the region's own hover flag
  // stays as it was.
  if (boxOpen || closeTimer.active) {
    UpdateBoxHover(x, y);
    return;
  }
  // The cheap rectangle test runs before the polygon test. An empty region is never hovered.
  hovered = state != REGION_EMPTY && GetImageRect().Contains(x, y, false) && ContainsPoint(x, y);
}
