#pragma once
// A squad's achievements as the hangar (the coin look) and the in-game menu (the progress look)
// show them: the current squad's three achievement buttons and its island-victory table, three
// medals for runs won with 2, 3 and 4 islands secured. The squad list and the statistics window
// use only DrawCoins, the coin strip and victory table of any squad. The plain look draws its
// buttons without marks and its tooltips without the coin line.
//
// The buttons are snapshots of the current profile's record: owners call Rebuild whenever the
// squad shown may have changed. An owner's draw calls SetHighlight, then Draw, DrawFrame and
// DrawTooltip in that order.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/colors.h"
#include "core/point.h"
#include "progress/ach_button.h"
#include "render/animation.h"
#include "ui/button.h"

class SquadAchievementPanel {
 public:
  // The buttons, their tooltips and the frames in the look.
  explicit SquadAchievementPanel(AchLook look);

  // The buttons of the current record's squad key + "_1", "_2" and "_3", in that order.
  void Rebuild();
  // The buttons from the point, spacing + 64 apart; the frame with "No_Achievements" in it
  // while the squad has none (the frame also in the progress look).
  void Draw(Point position, int spacing);
  // The victory table with its hover area, framed in the progress look.
  void DrawFrame(Point position);
  // The tooltip of the hovered or selected button or of the victory table. A position with x -1
  // places it by the button (the table's below its area).
  void DrawTooltip(Point position, bool leftOf);
  void OnMouseMove(int x, int y);
  // The gamepad selection: 0..2 the buttons from the right, 3 the victory table, anything else
  // none. True when the table is selected.
  bool SetHighlight(int index);
  int GetHighlight() const { return highlight_; }
  AchLook GetLook() const { return look_; }

  // Any squad's strip: a 160 x 11 frame at the point, the three small coins of its achievements
  // (none for squad 10, whose table then starts 40 further right) and its victory table.
  void DrawCoins(int squad, Point position);
  // The medals of the squad's runs won with 2, 3 and 4 islands, `step` apart (-1: 45 for style
  // 2, else 23), each showing the difficulty it was won at (frame 0 while not won), outlined in
  // the colour unless it is COLOR_NONE. Also sets the table's tooltip text.
  void DrawVictoryTable(Point position, const std::string& squadKey, int style, int step,
                        GL_Color colour);

  int GetButtonCount() const { return static_cast<int>(buttons_.size()); }
  AchButton& GetButton(int index) { return *buttons_[static_cast<std::size_t>(index)]; }
  Button& GetPanelButton() { return panelButton_; }
  const std::string& GetVictoryText() const { return victoryText_; }
  // The medals the last table drew, in island order: their frames and positions.
  const std::array<Animation, 3>& GetMedals() const { return medals_; }

 private:
  bool HasAchievements() const;

  std::vector<std::unique_ptr<AchButton>> buttons_;
  Button panelButton_;
  AchLook look_;
  int highlight_ = -1;
  std::string victoryText_;
  std::array<Animation, 3> medals_;
};
