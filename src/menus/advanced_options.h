#pragma once
// The new-game settings window that stands between the hangar and the start of a run: the
// difficulty and four toggles that add content to the run (new enemies, new missions, new
// equipment, new pilot abilities). It keeps nothing of its own: the toggles write their settings
// at once and the difficulty is the setting "difficulty", so a cancelled window keeps what was
// changed. The owner opens it, draws it and routes input to it while it is open, and after each
// mouse or gamepad event takes the start request.

#include <array>
#include <string>

#include "core/geometry.h"
#include "ui/focus_window.h"
#include "ui/kaiju_button.h"
#include "ui/toggle_box.h"

class AdvancedOptions : public FocusWindow {
 public:
  // Gamepad focus: the difficulty row, the four toggles, the start button.
  static constexpr int kPadDifficulty = 0;
  static constexpr int kPadStart = 5;

  AdvancedOptions();

  void Open() override;
  void Close() override;
  void Draw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseButton(int state, int button) override;
  bool OnGamepadButton(int state, int button) override;
  bool OnKey(int state, int key) override;

  // Whether a start was confirmed since the last call; cleared.
  bool TakeStartRequest();
  void PreviousDifficulty();
  void NextDifficulty();

  // The toggles in the order new enemies, new missions, new equipment, new pilot abilities.
  const std::array<ToggleBox*, 4>& GetToggles() const { return toggles_; }
  int GetPadIndex() const { return padIndex_; }
  Rect2D GetWindowRect() const { return windowRect_; }
  KaijuContinue& GetStartButton() { return startButton_; }
  KaijuContinue& GetCancelButton() { return cancelButton_; }
  KaijuButton& GetDifficultyButton(int i) { return difficultyButtons_[static_cast<size_t>(i)]; }
  // The text key of the tooltip the last Draw showed (a difficulty's or an option's) and its box;
  // empty and (-1, -1, 0, 0) when it showed none.
  const std::string& GetShownTooltip() const { return shownTooltip_; }
  Rect2D GetTooltipRect() const { return tooltipRect_; }

 private:
  // Moves the gamepad focus; a place outside the rows is ignored.
  void MovePad(int index);

  std::array<ToggleBox*, 4> toggles_{};
  ToggleBox missionsToggle_;
  ToggleBox enemiesToggle_;
  ToggleBox equipmentToggle_;
  ToggleBox abilitiesToggle_;
  KaijuContinue startButton_;
  KaijuContinue cancelButton_;
  int padIndex_ = -1;
  bool infoHeld_ = false;
  std::array<KaijuButton, 4> difficultyButtons_;
  KaijuButton padStartButton_;
  Rect2D windowRect_;
  std::string shownTooltip_;
  Rect2D tooltipRect_{-1, -1, 0, 0};
  bool startRequested_ = false;
};
