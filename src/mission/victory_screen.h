#pragma once
// The results screen of a mission: the board flies into a frame beside a panel that reveals the
// mission's objectives one by one with their rewards, one row per mech with its pilot's
// experience, fate or promotion, the civilians still alive and the CEO's closing line. When the
// squad collected a pod, Continue leads to the pod page: the player opens the pod's door and sees
// its contents, which the closing grants to the run.
//
// The mission fills the screen when it ends; its owner opens it, calls Update once per frame,
// draws it once per frame (Draw, then DrawOverlay over everything else) and passes it the left
// press (OnClick), the pointer and the gamepad buttons.

#include <memory>
#include <string>
#include <vector>

#include "battle_ui/objective_reward_row.h"
#include "battle_ui/rep_obj.h"
#include "battle_ui/voice_box.h"
#include "board/pawn_holder.h"
#include "board/pod_state.h"
#include "core/geometry.h"
#include "core/point.h"
#include "mission/mission_codes.h"
#include "render/anim_tracker.h"
#include "text/text_label.h"
#include "ui/focus_window.h"
#include "ui/kaiju_button.h"
#include "units/effect.h"

class Board;
class ConsoleCommands;
class Emitter;
class Pawn;

// "reset": the shown results screen plays its reveal again.
void RegisterVictoryScreenCommands(ConsoleCommands& commands);

class VictoryScreen : public FocusWindow, public PawnHolder {
 public:
  static constexpr float kZoomSeconds = 0.3f;
  static constexpr float kFadeSeconds = 0.2f;
  static constexpr float kDoorSeconds = 0.66f;
  static constexpr float kRevealSeconds = 1.0f;
  static constexpr int kRowGap = 43;
  static constexpr int kPilotGap = 95;
  // The pod page is drawn this much higher than its layout.
  static constexpr int kPodLift = 50;

  // A pilot row's text: the whole text, and whether it is a warning or carries the promotion.
  struct PilotText {
    std::string text;
    bool warning = false;
    bool promoted = false;
  };

  VictoryScreen();
  ~VictoryScreen() override;

  // ---- Filling, by the mission at its end ----
  void SetPawns(std::vector<Pawn*> units) { pawns = std::move(units); }
  void SetBoard(Board* shown) { board = shown; }
  // Keeps the objectives, prepares the core of the tech rows and counts the imperfect ones.
  void SetObjectives(std::vector<RepObj> list);
  void SetResult(MissionResult value) { result = value; }
  void SetTitle(const std::string& key) { title = key; }
  // A collected pod (still on the board or secured) keeps its reward and starts its page closed.
  void SetPod(PodState state, const Effect& reward, bool rare);
  // The CEO's closing line, centred, over this screen.
  void SetCeoText(const std::string& text);

  // ---- Lifecycle ----
  void Open() override;
  // Once per opening: grants the pod when its page was reached, applies an empty reward and
  // starts the closing fade.
  void Close() override;
  // Opens with the board already in its frame.
  void Reopen();
  // Open, or its closing fade still runs.
  bool IsShown() const;

  // ---- Once per frame, by the owner ----
  void Update() override;
  void Draw() override;
  // The pod tooltips and the hovered Continue, over everything.
  void DrawOverlay();

  // ---- Input ----
  // The owner's left press.
  void OnClick();
  bool OnMouseMove(int x, int y) override;
  bool OnGamepadButton(int state, int button) override;
  void OpenPod();

  Point GetCeoPortraitLocation() const;
  Point GetVoiceAnchor(int id, int width) const override;

  // The text of a mech's row, from its kill count and whether its pilot was promoted.
  static PilotText GetPilotText(const Pawn& mech, int kills, bool leveledUp);

  // ---- Layout, as the next draw places it ----
  // The results panel, grown for three or more objectives.
  Rect2D GetPanelRect() const;
  // The anchor of objective row i, and the top-left of mech i's column.
  Point GetRowAnchor(int index) const;
  Point GetPilotRowAt(int index) const;
  // The x the civilians' label and count are centred on: the middle of the column between the
  // pilots' dividing line and the panel's right edge.
  int GetCiviliansCentre();
  Rect2D GetContinueRect() { return continueButton.GetRect(); }
  // The pod's contents as shown: one item, or two (the weapon or pilot, then the cores; or the
  // cores, then the reputation).
  std::vector<Effect> GetPodItems() const;

  // ---- Reads ----
  const std::vector<Pawn*>& GetPawns() const { return pawns; }
  Board* GetBoard() const { return board; }
  std::vector<RepObj> GetObjectives() const { return objectives; }
  const std::vector<ObjectiveRewardRow>& GetShownRows() const { return shownObjectives; }
  MissionResult GetResult() const { return result; }
  const std::string& GetTitle() const { return title; }
  PodState GetPodState() const { return podState; }
  bool IsRarePod() const { return rarePod; }
  const Effect& GetPodReward() const { return podReward; }
  const Effect& GetObjectiveReward() const { return objectiveReward; }
  const std::string& GetCeoText() const { return ceoText; }
  bool HasPod() const { return podState == PodState::kOnBoard || podState == PodState::kSecured; }
  bool IsPodPage() const { return podPage; }
  bool IsPodOpened() const { return podOpened; }
  bool IsContinueActive() const { return continueButton.IsActive(); }
  bool IsShowingInfo() const { return showInfo; }
  int GetHoveredItem() const { return hoveredItem; }
  const std::vector<Rect2D>& GetItemRects() const { return itemRects; }
  Point GetPanelOffset() const { return panelOffset; }
  const AnimTracker& GetMapZoom() const { return mapZoom; }
  const AnimTracker& GetFadeOut() const { return fadeOut; }
  const AnimTracker& GetDoorOpen() const { return doorOpen; }
  const AnimTracker& GetItemReveal() const { return itemReveal; }
  const std::vector<int>& GetKillCounts() const { return killCounts; }
  // The closing line shows (it waits for the board's flight).
  bool IsCeoSpeaking() const { return voice.IsActive(); }
  // The console's "reset": the reveal plays again at the next update.
  void ReplayReveal() { replayReveal = true; }

 private:
  void DrawMap();
  void DrawResults();
  void DrawPilotRow(int index);
  void DrawPodReward();
  void DrawContinue();
  // The click area of the door and its "Open" label (the page is drawn kPodLift higher).
  bool IsOverDoor(Point pointer) const;
  bool IsPodRevealed() const { return podOpened && doorOpen.done && itemReveal.done; }
  // What Continue does: the pod page, or the closing.
  void PressContinue();
  // Reveals the next row when the last is done and the board has arrived.
  void RevealNext();
  int ObjectiveCount() const { return static_cast<int>(objectives.size()); }

  std::vector<Pawn*> pawns;
  BoxRef statsBox{"victory_stats"};
  BoxRef mapBox{"victory_map"};
  TextLabel titleLabel{"victory_title"};
  TextLabel xpLabel{"victory_xp_solo"};
  LinePath verticalLine{"victory_vertical"};
  LinePath horizontalLine{"victory_horizontal"};
  LinePath horizontalLine2{"victory_horizontal2"};
  KaijuContinue continueButton{"victory_done"};
  TextLabel civiliansLabel{"victory_civilians"};
  std::vector<int> killCounts;
  std::vector<bool> leveledUp;
  PodState podState = PodState::kNone;
  Effect podReward;
  BoxRef podBox{"pod_box"};
  TextLabel podTitle{"pod_title"};
  TextLabel podContains{"pod_contains"};
  LinePath podLine{"pod_line"};
  BoxRef podDoor{"pod_door"};
  bool podPage = false;
  AnimTracker doorPulse{1.0f, true};
  AnimTracker doorOpen{kDoorSeconds, false};
  AnimTracker itemReveal{kRevealSeconds, false};
  bool podOpened = false;
  // Made with the first pod: it reads its script table.
  std::unique_ptr<Emitter> podSmoke;
  Board* board = nullptr;
  AnimTracker mapZoom{kZoomSeconds, false};
  bool highlightStarted = false;
  std::vector<RepObj> objectives;
  std::vector<ObjectiveRewardRow> shownObjectives;
  AnimTracker fadeOut{kFadeSeconds, false};
  VoiceBox voice;
  Effect objectiveReward;
  Point panelOffset;
  std::vector<Rect2D> itemRects;
  int hoveredItem = -1;
  std::string title;
  MissionResult result = MissionResult::kRunning;
  bool rarePod = false;
  bool granted = false;
  bool showInfo = false;
  std::string ceoText;
  bool ceoShown = false;
  bool replayReveal = false;
  Point pointer{-1, -1};
};
