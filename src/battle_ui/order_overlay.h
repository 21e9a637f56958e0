#pragma once
// The attack-order panel and its button. The enemy phase resolves its steps in a fixed order:
// fire, electric smoke, a tentacle leader, regeneration, the mission's environment, the enemies'
// planned attacks, the allies' actions, enemies emerging and temporary units. While the button
// is hovered or the attack-order view is held, the panel lists those steps numbered in the
// order they resolve this turn, and the board numbers the enemies' attacks from the number the
// panel gives the enemy row. The panel reads the board; it changes nothing.

#include <string>
#include <utility>
#include <vector>

#include "core/colors.h"
#include "core/point.h"
#include "render/anim_tracker.h"
#include "text/text_label.h"
#include "ui/button.h"
#include "ui/networked_box.h"

class Board;
class EnvWarning;
class ImageData;

class OrderOverlay : public Button, public NetworkedBox {
 public:
  // One shown row of the panel, top to bottom.
  struct Row {
    std::string text;  // shown as it is (already looked up)
    std::string icon;  // image name; empty for none (the environment row uses its image)
    ImageData* image = nullptr;
    bool active = false;
    int first = 0;          // the number, or the first of a range
    int last = -1;          // the last number of a range; -1 without a range
    int width = 165;        // the text's fitting width
    Point textAt;           // relative to the row's origin, before a range moves it
    bool emerging = false;  // the tooltip follows this row
  };

  // The button from the scripts' button definition of that name.
  explicit OrderOverlay(const std::string& luaButtonName);
  ~OrderOverlay() override;

  // Recomputes the flags, counts, the environment's text and icon from the board and the
  // environment warning. Once per frame.
  void Refresh(Board& board, const EnvWarning& warning);
  // The number of the enemy row: the number of the first enemy attack.
  int GetFirstEnemyNumber() const;
  // The button with its two-line label; nothing in gamepad mode.
  void Draw() override;
  void DrawContent() override { Draw(); }
  // The numbered panel while the button is hovered or selected, or while the order display is
  // on or fading.
  void DrawList();

  // The order display: a click on the button turns it on (the panel and the board's attack
  // numbers stay once the pointer leaves), a click elsewhere turns it off. It fades in and out
  // over kDisplayFade seconds; a click while it fades changes nothing.
  static constexpr float kDisplayFade = 0.25f;
  void ToggleDisplay() { SetDisplay(!displayOn); }
  void SetDisplay(bool on);
  bool IsDisplayOn() const { return displayOn; }
  bool IsFadeRunning() const { return displayFade.active; }
  // Once a frame: the fade moves on.
  void UpdateDisplayFade() { displayFade.Update(); }
  // The display's opacity: 0 off, 1 on, in between while it fades.
  float GetDisplayAlpha() const;
  // Number image `number` (image 0 outside 0..18) at twice its size, 4 pixels lower from 11.
  void DrawNumber(GL_Color tint, int number, Point position);
  // The pointer over the button; true while it is hovered.
  bool MouseMove(int x, int y) {
    OnMouseMove(x, y);
    return IsHovered();
  }

  // The label's top and bottom lines, upper case (traded in Thai); the bottom one empty when
  // the text tables lack it.
  std::pair<std::string, std::string> GetLabelLines() const;
  // The rows the panel shows now, and its height.
  std::vector<Row> GetRows() const;
  int GetPanelHeight() const;

  // The text and the icon of each row drawn last, in screen units.
  std::vector<std::pair<Rect2D, Rect2D>> drawnRows;

  bool anyOnFire = false;
  bool smokeCancels = false;
  bool psionRegen = false;
  bool pilotRegen = false;
  bool tentacle = false;
  bool environmentQueued = false;
  bool tempUnitPresent = false;
  bool emergeQueued = false;
  int enemyActions = 0;
  int npcActions = 0;
  std::string environmentText;
  ImageData* environmentIcon = nullptr;
  bool displayOn = false;
  AnimTracker displayFade{kDisplayFade, false};

 private:
  void DrawPanel();

  BoxRef listBox{"order_info"};
  std::vector<ImageData*> numberIcons;
};
