#pragma once
// One region of the open island: a clickable piece of the island map that hosts one mission at a
// time and stands in one of four states (empty, mission offered, secured, lost). The island map
// creates eight of them per island (and one for the final mission on the volcano), lays them
// out, offers their missions, records the results and saves them in the run's RegionData block.
//
// On the map a region shows its picture tinted by its state (the scripts' "region_..." colours),
// its name with the reward icons of its mission, a ring that marks a newly offered mission once
// in its life, and the secured or lost alert. The pointer hovers it inside its traced outline.
// Everything is drawn in map coordinates, under the island map's translation and zoom.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle_ui/rep_obj.h"
#include "battle_ui/voice_box.h"
#include "board/pawn_holder.h"
#include "core/colors.h"
#include "core/geometry.h"
#include "core/point.h"
#include "mission/mission_codes.h"
#include "render/anim_tracker.h"
#include "render/shaker.h"
#include "text/text_label.h"
#include "ui/alert_text.h"
#include "ui/button.h"
#include "ui/kaiju_button.h"

class BoardPlayer;
class ImageData;
class LuaTable;
class LuaTableWriter;

class IncidentRegion : public KaijuButton, public PawnHolder, public Shaker {
 public:
  // The numbers are the ones a run save keeps under "state".
  enum class RegionState {
    REGION_EMPTY = 0,
    REGION_MISSION = 1,
    REGION_SECURED = 2,
    REGION_LOST = 3
  };
  using enum RegionState;
  // The name index of a region loaded from a save that did not keep one.
  static constexpr int kUnknownNameIndex = -2;

  IncidentRegion();
  ~IncidentRegion() override;
  IncidentRegion(const IncidentRegion&) = delete;
  IncidentRegion& operator=(const IncidentRegion&) = delete;

  // ---- The model ---------------------------------------------------------------------------
  // Builds the mission (sounds suppressed meanwhile, unless they already were); an empty id
  // keeps the id given before, an empty map name lets the mission script choose the map.
  void SetMission(const std::string& id, const std::string& mapName, int sector);
  void SetMissionId(const std::string& id) { missionId = id; }
  // The maps the run has played, handed to each mission the region makes (none: a region
  // outside a run).
  void SetPlayedMaps(std::set<std::string>* maps) { playedMaps_ = maps; }
  // The run's board tileset (the island map's): the region's missions are fought on it.
  void SetBoardTileset(const std::string* tileset) { boardTileset_ = tileset; }
  // A change to secured or lost shows its alert over the region unless quiet.
  void SetState(RegionState newState, bool quiet);
  // Copies the list, then a won mission secures the region and any other result loses it.
  void RecordMissionResult(MissionResult result, const std::vector<RepObj>& list);
  // Both keep the finished mission until the next SetMission.
  void MissionSecured();
  void MissionLost();
  // The offered mission; null unless a mission is offered.
  BoardPlayer* GetMission() const;
  bool HasMission() const { return state == REGION_MISSION; }
  bool IsEmpty() const { return state == REGION_EMPTY; }
  void SetName(const std::string& text) { name = text; }
  // The region's place in its corporation's list of names (-1: the default name), kept so that
  // a change of language names the same place in the new language.
  void SetNameIndex(int index) { nameIndex = index; }
  int GetNameIndex() const { return nameIndex; }
  // The picture "strategy/islands/<base>.png", its outline picture and its traced outline, all
  // placed at `at` (map coordinates); the label sits `offset` from the picture's centre and
  // wraps at `width`.
  void LoadImages(const std::string& base, const std::string& displayName, Point at, Point offset,
                  int width);
  // The volcano's region: its pictures and the "Region_Volcanic_Hive" name.
  void SetupFinalRegion(Point at);
  // For an empty region or an offered mission (value 0 or 1): the objectives that the mission
  // script's "GetObjectiveList" announces.
  void UpdateObjectives(RegionState stateValue);
  // The picture's rectangle and its centre, in map coordinates.
  Rect2D GetImageRect() const;
  Point GetCentre() const;
  // "Mission_Easy", "Mission_Normal" or "Mission_Hard" for an offered mission, else empty.
  std::string GetDifficultyKey() const;
  // The difficulty line's text. Asked of a lost region, it also forgets the objectives.
  std::string GetDifficultyLabel();
  GL_Color GetDifficultyColour() const;

  // Writes the region's entries into the writer's open table.
  void Save(LuaTableWriter& writer);
  // The name and the objectives.
  void Load(const LuaTable& table);
  // The mission id, the state and, for an offered mission, its battle.
  void LoadMission(const LuaTable& table);

  // Every frame: the ping ring, the alert and the shake.
  virtual void UpdateAnimation();
  // Inside the traced outline (even-odd).
  bool ContainsPoint(int x, int y) const override;
  bool ShouldDrawHighlight() const override;
  // Where the CEO's portrait goes beside the mission box.
  virtual Point GetPortraitPosition(int id, int width) const;
  Point GetVoiceAnchor(int id, int width) const override { return GetPortraitPosition(id, width); }

  // ---- On the island map -------------------------------------------------------------------
  // The picture and its outline. Keys given (the island map's reveal) draw exactly those
  // colours; empty keys take the state's and are written back.
  void DrawRegion(std::string& baseKey, std::string& outlineKey);
  // The name and the reward icons around `centre` plus the label offset.
  void DrawLabel(Point centre);
  // Once in the region's life: the ring and "/ui/map/map_ping_small".
  void Ping();
  // The ring while it runs, then the alert.
  void DrawPing();
  // The pointer at (x, y): in map coordinates it hovers the region; while its box is open or
  // closing the island map passes screen coordinates, which go to the box.
  void UpdateHover(int x, int y);

  // ---- The mission box ----------------------------------------------------------------------
  // The panel beside the region: its name, the difficulty line, the bonus objectives and the
  // environment warning; for an offered mission, once opened, also the CEO's briefing, the
  // minimap of the mission's board and the start button over it. Drawn unopened it is the
  // hover preview. The box's own coordinates are relative to `boxPosition` (screen).

  // Only for an offered mission; the window-open sound.
  void OpenMissionBox();
  // Folds the box away with the window-close sound.
  void CloseMissionBox();
  // Closes at once, without animation or sound.
  void ResetMissionBox();
  // The start button: the zoom into the battle begins.
  void RequestStart();
  bool IsBoxActive() const { return boxOpen || closeTimer.active; }
  bool IsStarting() const { return startTimer.active || startTimer.GetProgress(-1.0f) > 0.0f; }
  bool IsStartReady() const { return boxOpen && startRequested && startTimer.done; }
  // A press of the left button while the box is open (the pointer read from the mouse): on the
  // start polygon it starts the mission, outside the box and its minimap panel it closes it.
  void OnBoxClick();
  // Gamepad: A starts, B closes, the d-pad walks the difficulty line, the objectives and the
  // warning.
  void OnGamepadButton(int state, int button, int index) override;
  void OnGamepadButton(int state, int button) { OnGamepadButton(state, button, 0); }
  // Places the box beside `anchor` (the region's picture on the screen) and draws it: the
  // preview, or the open box with its dimming, slide, minimap and animations.
  void DrawMissionWindow(const Rect2D& anchor);
  // The box's rectangle for its current contents.
  void ComputeBoxLayout();
  // The text key of the mission's environment warning; empty without an offered mission or
  // environment.
  std::string GetWarningKey() const;
  // The minimap panel at rest, relative to `boxPosition`: it overlaps the box's right border.
  Rect2D GetMinimapRect() const;
  // The start polygon ("MAP_BUTTON") on the screen, where the pointer finds it.
  std::vector<Point> GetStartPolygonOnScreen() const;

  bool IsBoxOpen() const { return boxOpen; }
  bool IsStartRequested() const { return startRequested; }
  bool IsOverStartButton() const { return overStartButton; }
  int GetGamepadFocus() const { return gamepadFocus; }
  int GetHoveredObjective() const { return hoveredObjective; }
  const AnimTracker& GetOpenTimer() const { return openTimer; }
  const AnimTracker& GetCloseTimer() const { return closeTimer; }
  const AnimTracker& GetStartTimer() const { return startTimer; }
  // The zoom's timer to change: the box runs it while it is drawn, so code that starts a mission
  // without drawing the map (tests, tools) finishes it here.
  AnimTracker& GetStartTimer() { return startTimer; }
  const VoiceBox& GetVoice() const { return voice; }
  Button& GetDifficultyButton() { return difficultyButton; }
  Button& GetWarningButton() { return warningButton; }

  RegionState GetState() const { return state; }
  const std::string& GetMissionId() const { return missionId; }
  const std::string& GetName() const { return name; }
  const std::vector<RepObj>& GetObjectives() const { return objectives; }
  const std::string& GetImageBase() const { return imageBase; }
  Point GetOrigin() const { return origin; }
  Point GetLabelOffset() const { return labelOffset; }
  int GetLabelWidth() const { return labelWidth; }
  const std::vector<Point>& GetOutline() const { return outline; }
  const ImageData* GetImage() const { return image; }
  bool IsFinal() const { return isFinal; }
  bool IsRegionHovered() const { return hovered; }
  bool IsPinged() const { return pinged; }
  const std::string& GetCeoLine() const { return ceoLine; }
  void SetCeoLine(const std::string& line) { ceoLine = line; }
  const AnimTracker& GetPingTimer() const { return pingTimer; }
  const AlertText& GetAlert() const { return alert; }
  // The alert key last shown ("Alert_Secured", "Alert_Lost"); empty for none.
  const std::string& GetAlertKey() const { return alert.GetText(); }
  Rect2D GetBoxRect() const { return boxRect; }
  Point GetBoxPosition() const { return boxPosition; }

  // The colour key suffix: "_cb" in colour-blind mode.
  static std::string ColourSuffix();

 private:
  // The parts of the drawing, in the box's frame.
  void DrawOfferedMissionBox();
  void DrawMissionBox();
  void DrawSectionHeader(const std::string& text, int y);
  void DrawMinimap();
  void DrawBoxTooltips();
  // The pointer over the open box, in screen coordinates.
  void UpdateBoxHover(int x, int y);
  // The environment warning lines drawn from the content position `y`; returns nothing.
  void DrawWarning(int y);

  std::string missionId;
  // Made fresh by every SetMission and LoadMission: a finished battle is never reused.
  std::unique_ptr<BoardPlayer> mission;
  std::set<std::string>* playedMaps_ = nullptr;
  const std::string* boardTileset_ = nullptr;
  BoxRef hologramBox{"map_hologram"};
  BoxRef infoBox{"map_info"};
  TextLabel deployLabel{"mission_map_deploy"};
  Point origin{0, 0};
  bool hovered = false;
  RegionState state = REGION_EMPTY;
  ImageData* image = nullptr;
  ImageData* outlineImage = nullptr;
  std::vector<Point> outline;
  AnimTracker pingTimer{1.0f, false};
  bool pinged = false;
  AnimTracker openTimer{0.3f, false};
  bool boxOpen = false;
  bool startRequested = false;
  bool overStartButton = false;
  Point boxPosition;
  AnimTracker startTimer{0.25f, false};
  AnimTracker closeTimer{0.2f, false};
  Rect2D boxRect{-1, -1, -1, -1};
  VoiceBox voice;
  std::vector<Point> startPolygon;
  AlertText alert;
  std::string ceoLine;
  std::string name;
  int nameIndex = -1;
  Point labelOffset;
  int labelWidth = 0;
  std::vector<RepObj> objectives;
  int hoveredObjective = -1;
  Button difficultyButton;
  Button warningButton;
  bool isFinal = false;
  int gamepadFocus = -1;
  std::string imageBase;
};
