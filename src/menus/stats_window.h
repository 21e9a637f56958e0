#pragma once
// The statistics window: the current profile's lifetime records in four panels. The left panel
// lists the five best games (all squads, or only the chosen squad's while the filter is on), or
// the details of one of them; the middle column holds the chosen squad's and the chosen pilot's
// records (in gamepad input, the highlighted game's details instead); the right panel the
// lifetime totals and the three most remarkable enemy types. The window changes no statistic,
// except that looking up a pilot without a record makes a zero record for that pilot. Its squad
// filter, the chosen squad and the chosen pilot survive closing and opening again.
//
// It embeds a squad list and a pilot window of its own; while one of them is open it takes all
// input and the statistics stay drawn behind it.

#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/point.h"
#include "menus/pilot_screen.h"
#include "menus/squad_list.h"
#include "progress/squad_achievement_panel.h"
#include "render/animation.h"
#include "text/text_label.h"
#include "ui/focus_window.h"
#include "ui/kaiju_button.h"
#include "ui/toggle_box.h"

class StatTracker;
struct GameRecord;

// n in decimal below 100000, else "99999+".
std::string FormatStatNumber(int n);

class StatScreen : public FocusWindow {
 public:
  static constexpr int kRows = 5;

  StatScreen();
  ~StatScreen() override;

  // Rebuilds the pilot list, takes the current profile's tracker and shows the list.
  void Open() override;
  void Draw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseButton(int state, int button) override;
  bool OnKey(int state, int key) override;
  bool OnGamepadButton(int state, int button) override;

  // The panels, each in its rectangle.
  void DrawTopGames(const Rect2D& panel);
  void DrawGameDetail(const Rect2D& panel);
  void DrawTotals(const Rect2D& panel);
  void DrawSquadPanel(const Rect2D& panel);
  void DrawPilotPanel(const Rect2D& panel);
  // "Stats_TotalVictory" and the three island emblems with their counts.
  void DrawVictoryTotals(Point point, const std::vector<int>& counts);
  // A game's mechs side by side, centred on the point.
  void DrawGameMechs(Point point, const std::vector<std::string>& mechs,
                     const std::vector<int>& colors);

  // -1 unless the filter is on, then the chosen squad.
  int GetFilter() const;
  int GetSelectedGame() const { return selectedGame_; }
  int GetGamepadSelection() const { return gamepadSelection_; }
  int GetFilterSquad() const { return filterSquad_; }
  int GetPilotIndex() const { return pilotIndex_; }
  int GetListedCount() const { return listedCount_; }
  StatTracker* GetTracker() const { return tracker_; }
  Rect2D GetWindowRect() const { return windowBox_.GetRect(); }
  // The totals panel (right column) as last drawn.
  const Rect2D& GetTotalsRect() const { return totalsRect_; }
  KaijuContinue& GetDoneButton() { return doneButton_; }
  KaijuButton& GetSquadButton() { return squadButton_; }
  KaijuButton& GetPilotButton() { return pilotButton_; }
  KaijuButton& GetListButton() { return listButton_; }
  KaijuButton& GetRowButton(int row) { return rowButtons_[static_cast<std::size_t>(row)]; }
  ToggleBox& GetFilterToggle() { return filterToggle_; }
  SquadList& GetSquadChooser() { return squadChooser_; }
  PilotScreen& GetPilotChooser() { return pilotChooser_; }
  int GetEmblemCount() const { return static_cast<int>(victoryEmblems_.size()); }

 private:
  // The first open embedded window, or null.
  FocusWindow* OpenSubWindow();
  // The label column of the totals and the details: labels end at the column, values start 10
  // to its right (mirrored in right-to-left text).
  void DrawStatRow(int font, int column, int y, const std::string& label, const std::string& value);
  // A record panel's button: label, size, colours, placed over the panel's top edge.
  void DrawRecordButton(KaijuButton& button, const std::string& label, Point size,
                        const Rect2D& panel, int glyph);

  BoxRef windowBox_{"stat_screen"};
  StatTracker* tracker_ = nullptr;
  KaijuContinue doneButton_{"victory_done"};
  KaijuButton squadButton_{"stats_squad_button"};
  KaijuButton pilotButton_{"stats_pilot_button"};
  KaijuButton listButton_{"stats_list_button"};
  std::vector<Animation> victoryEmblems_;
  std::vector<KaijuButton> rowButtons_;
  int selectedGame_ = -1;
  int filterSquad_ = 0;
  int pilotIndex_ = 1;
  SquadList squadChooser_;
  std::vector<FocusWindow*> subWindows_;
  SquadAchievementPanel coinPanel_{AchLook::kCoins};
  PilotScreen pilotChooser_;
  ToggleBox filterToggle_{"Stats_ToggleGlobal", Point(0, 0)};
  int gamepadSelection_ = -1;
  int listedCount_ = 0;
  Point squadButtonSize_;
  Point pilotButtonSize_;
  Rect2D totalsRect_{0, 0, 0, 0};
};
