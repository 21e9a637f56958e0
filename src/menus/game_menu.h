#pragma once
// The in-game menu: the pause window of a run, opened over the campaign map, a mission or the
// map editor. Its left panel lists continue, options, achievements, main menu, quit and abandon
// (in the map editor: leave the editor, leave the test play); its right panel tells about the
// current timeline: the squad's achievements, the islands secured, the play time and the
// difficulty with the new content of the run.
//
// The menu never acts on the run itself: an entry leaves an action code that the root object
// takes once a frame. Achievements opens the achievements window inside the menu; abandon first
// asks, and the answer becomes pending while the menu draws.

#include <array>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "menus/ach_screen.h"
#include "progress/squad_achievement_panel.h"
#include "text/text_label.h"
#include "ui/confirm_box.h"
#include "ui/focus_window.h"
#include "ui/kaiju_button.h"

class GameMenu : public FocusWindow {
 public:
  // Action codes taken by the root object (achievements, 2, is never pending).
  static constexpr int kNone = -1;
  static constexpr int kContinue = 0;
  static constexpr int kOptions = 1;
  static constexpr int kAchievements = 2;
  static constexpr int kQuitToMainMenu = 3;
  static constexpr int kQuitGame = 4;
  static constexpr int kAbandonRun = 5;
  static constexpr int kLeaveTestPlay = 6;
  static constexpr int kLeaveEditor = 7;

  GameMenu();

  // Opens the menu: the map editor's variant, and the islands secured so far.
  virtual void Show(bool editor, const std::array<bool, 4>& islandsSecured);
  void Close() override;
  void Draw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseButton(int state, int button) override;
  bool OnGamepadButton(int state, int button) override;
  bool OnKey(int state, int key) override;
  // The pending action code, reset by taking it; -1 for none.
  virtual int TakeAction();

  // Entry and panel sizes of this frame.
  void LayoutButtons();
  void MeasureInfoWidth();
  // The width that the islands' box needs for two columns of the longest island name.
  int IslandColumnsWidth() const;
  // A section heading centred on (cx, cy) with a rule on either side.
  void DrawSectionTitle(const std::string& text, Point centre);
  // The difficulty tooltip's text: the difficulty's description and the run's new content.
  static std::string DifficultyTooltipText();

  // What the tests read.
  const std::vector<KaijuButton*>& GetShownButtons() const { return shownButtons_; }
  int GetCodeOf(int position) const;
  int GetHighlight() const { return highlight_; }
  int GetAchievementColumn() const { return achievementColumn_; }
  int GetButtonWidth() const { return buttonWidth_; }
  int GetInfoWidth() const { return infoWidth_; }
  const Rect2D& GetMenuRect() const { return menuRect_; }
  const Rect2D& GetInfoRect() const { return infoRect_; }
  // The island and difficulty boxes of the last drawn frame.
  const Rect2D& GetIslandRect() const { return islandRect_; }
  const Rect2D& GetDifficultyRect() const { return difficultyRect_; }
  float GetPlayTime() const { return playTime_; }
  ConfirmBox& GetAbandonConfirm() { return abandonConfirm_; }
  AchScreen& GetAchievementScreen() { return achievementScreen_; }
  SquadAchievementPanel& GetSquadAchievements() { return squadAchievements_; }

 private:
  void Activate();
  void DrawIslands(Point p);
  void DrawPlayTime(Point p);
  void DrawDifficulty(Point p);

  BoxRef menuBox_{"escape_box"};
  BoxRef infoBox_{"escape_info_box"};
  LinePath menuLine_{"escape_line"};
  LinePath abandonLine_{"escape_abandon_line"};
  KaijuButton exitEditorButton_{std::string("escape_exit_editor")};
  KaijuButton exitEditModeButton_{std::string("escape_exit_editmode")};
  KaijuButton continueButton_{std::string("escape_continue")};
  KaijuButton optionsButton_{std::string("escape_options")};
  KaijuButton achievementsButton_{std::string("escape_ach")};
  KaijuButton mainMenuButton_{std::string("escape_menu")};
  KaijuButton quitButton_{std::string("escape_quit")};
  KaijuButton abandonButton_{std::string("escape_abandon")};
  int pendingAction_ = kNone;
  int highlight_ = -1;
  std::vector<KaijuButton*> shownButtons_;
  float fade_ = 0.0f;
  ConfirmBox abandonConfirm_;
  SquadAchievementPanel squadAchievements_{AchLook::kProgress};
  float playTime_ = 0.0f;
  std::vector<bool> islandSecured_;
  AchScreen achievementScreen_;
  int achievementColumn_ = -1;
  Point pointer_{-1, -1};
  int buttonWidth_ = -1;
  int buttonHeight_ = -1;
  int infoWidth_ = -1;
  int sectionFont_ = 12;
  Rect2D menuRect_{-1, -1, 0, 0};
  Rect2D infoRect_{-1, -1, 0, 0};
  Rect2D islandRect_{-1, -1, 0, 0};
  Rect2D difficultyRect_{-1, -1, 0, 0};
  bool wasGamepad_ = false;
  bool editor_ = false;  // opened over the map editor
};
