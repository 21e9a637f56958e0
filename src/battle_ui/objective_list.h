#pragma once
// The objectives panel of a mission, in the corner of the battle screen: a box with the turns
// left before the enemy retreats, above it the optional play-time box, below it the objective
// lines with their reward icons. The player collapses the list to one button and opens it
// again; opening it also brings up the mission's briefing in the panel's own radio box.
//
// Also here, shared with the objective records of the campaign: the table of reward icons, the
// panel fonts, and one objective line.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle_ui/voice_box.h"
#include "board/pawn_holder.h"
#include "core/geometry.h"
#include "core/point.h"
#include "text/text_label.h"
#include "ui/kaiju_button.h"
#include "ui/networked_box.h"

class BoardPlayer;
class ImageData;

// Objective states (the scripts' OBJ_ constants).
constexpr int OBJ_STANDARD = 0;
constexpr int OBJ_FAILED = 1;
constexpr int OBJ_COMPLETE = 2;

// The reward icon of a kind (0 reputation, 1 power, 2 core, 3 pod, 4 power on the hardest
// difficulty), lit or unlit, for the battle (strategic false) or the campaign map. Power turns
// into index 4 on difficulty 3. Any other index gives the store's null image. The twenty
// pictures are looked up once, on the first call.
ImageData* GetObjectiveIcon(int index, bool lit, bool strategic);

// The font of a named style, two sizes smaller on a small screen (below 1100) with large fonts.
int GetPanelFont(const std::string& style);

// One line of the panel: a text (key or literal) with two arguments, its state, which reward
// icon it shows, how many, and how many of them, from the first, are already lost.
struct ObjectiveLine {
  ObjectiveLine(std::string text, int state, int category, int count, int lost);
  ObjectiveLine(std::string text, std::string param1, std::string param2, int state, int category,
                int count, int lost);

  // The key's text with its two arguments (each looked up in turn); a text that is not a key
  // as it is. With joinLines every line break becomes a space.
  std::string GetDisplayText(bool joinLines) const;

  std::string text;
  std::string param1;
  std::string param2;
  int state = OBJ_STANDARD;
  int category = 0;
  int count = 1;
  int lost = 0;
};

class ObjectiveList : public NetworkedBox, public PawnHolder {
 public:
  static constexpr int kNoHover = -1;
  static constexpr int kHoverPanel = 1;
  static constexpr int kHoverTurns = 2;
  static constexpr int kHoverTimer = 3;

  // `owner` is the mission that embeds the panel; kept, never called.
  explicit ObjectiveList(BoardPlayer* owner = nullptr);

  // Empties the note and the lines; open or collapsed stays as it is.
  void Clear();
  void AddObjective(const std::string& text, int state, int category, int count, int lost);
  void AddObjective(const std::string& text, const std::string& param1, const std::string& param2,
                    int state, int category, int count, int lost);
  void SetNote(const std::string& text) { note = text; }
  // -1 hides the turns-left line (the box stays).
  void SetTurnsLeft(int turns) { turnsLeft = turns; }
  void SetFinalMissionA(bool on) { finalMissionA = on; }
  void SetFinalMissionB(bool on) { finalMissionB = on; }
  void SetTimerHidden(bool hidden) { hideTimer = hidden; }
  // The briefing key the panel's radio box shows when the player opens the list.
  void SetBriefing(const std::string& key) { briefing = key; }
  // The owner's test of whether a rectangle of the screen hides tiles of the board. Where the
  // open list would, it starts collapsed, and again on each new screen size; once the player
  // opens it, it stays open on that screen. With a gamepad, which cannot press its open
  // button, it stays open.
  void SetHidesBoard(std::function<bool(const Rect2D&)> test) { hidesBoard = std::move(test); }

  void OnMouseMove(int x, int y);
  // A left press on the open button or the open panel; true when it was used.
  bool OnMouseButton(int state, int button);

  // Every frame: the boxes and lines, then (after the other panels) the tooltips.
  void Draw();
  void DrawTooltips();
  void DrawTurnsLeft(Point centre);
  // The three parts of the turns-left line: the words before and after the number (the
  // singular form for one turn; a missing text, and Russian, have nothing after it; Arabic
  // swaps the two) and the number itself, "99+" from 100 on.
  struct TurnsText {
    std::string prefix;
    std::string count;
    std::string suffix;
  };
  TurnsText GetTurnsText() const;
  std::vector<Rect2D> GetHighlightRects() const { return highlightRects; }
  // Every box of the panel as last drawn, the collapse tab included: what it covers of the
  // board.
  std::vector<Rect2D> GetCoverRects() const;
  // Whether the point lies on a box of the panel as last drawn (the board under it is not
  // hovered).
  bool IsOver(int x, int y) const;

  // NetworkedBox.
  void DrawContent() override { Draw(); }
  std::vector<Rect2D> GetEffectRects() override { return GetHighlightRects(); }

  BoardPlayer* GetOwner() const { return owner; }
  const std::vector<ObjectiveLine>& GetLines() const { return lines; }
  const std::string& GetNote() const { return note; }
  int GetTurnsLeft() const { return turnsLeft; }
  bool IsCollapsed() const { return collapsed; }
  bool IsTimerHidden() const { return hideTimer; }
  const Rect2D& GetTurnRect() const { return turnRect; }
  const Rect2D& GetTimerRect() const { return timerRect; }
  const Rect2D& GetPanelRect() const { return panelRect; }
  KaijuButton& GetOpenButton() { return openButton; }
  KaijuContinue& GetCollapseButton() { return collapseButton; }
  bool IsCollapseButtonDrawn() const { return collapseDrawn; }
  int GetLastHover() const { return lastHover; }
  const VoiceBox& GetVoiceBox() const { return voice; }
  // The title key the open list was last drawn with.
  const std::string& GetTitleKey() const { return titleKey; }
  // The icon colours of each line as last drawn, first icon first.
  const std::vector<std::vector<GL_Color>>& GetIconColours() const { return iconColours; }
  // The tooltip texts the last DrawTooltips showed; empty when it showed none.
  const std::string& GetTooltipTitle() const { return tooltipTitle; }
  const std::string& GetTooltipText() const { return tooltipText; }

 private:
  // The briefing's radio box, while it is up.
  void DrawBriefing();
  // The collapsed list: the button that opens it.
  void DrawOpenButton(bool showTimer);

  BoardPlayer* owner;
  std::vector<ObjectiveLine> lines;
  TextLabel titleLabel{"objective_title"};
  BoxRef infoBox{"objective_info"};
  BoxRef turnBox{"objective_turncount"};
  Rect2D turnRect{-1, -1, 0, 0};
  Rect2D timerRect{-1, -1, 0, 0};
  std::string note;
  int turnsLeft = 4;
  KaijuContinue collapseButton{"button_collapse"};
  bool collapsed = false;
  std::function<bool(const Rect2D&)> hidesBoard;
  // The screen size the open list was last placed on, and whether it was collapsed for that
  // screen rather than by the player.
  Point checkedScreen{-1, -1};
  bool autoCollapsed = false;
  Rect2D panelRect{-1, -1, 0, 0};
  bool hoverPanel = false;
  bool hoverTurns = false;
  bool hoverTimer = false;
  KaijuButton openButton{"", Rect2D{-1, -1, 0, 0}};
  std::vector<Rect2D> highlightRects;
  bool finalMissionA = false;
  bool finalMissionB = false;
  int lastHover = kNoHover;
  bool hideTimer = false;
  // The radio box that shows the briefing while the list is open.
  VoiceBox voice;
  std::string briefing;
  // What the last drawing did, for the owner's checks.
  bool collapseDrawn = false;
  Rect2D collapseRect{-1, -1, 0, 0};
  std::string titleKey;
  std::vector<std::vector<GL_Color>> iconColours;
  std::string tooltipTitle;
  std::string tooltipText;
};
