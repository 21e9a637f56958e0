#pragma once
// The dialog that asks the player to pick one of a few numbered answers: a centred box with an
// optional heading, a text, an optional summary paragraph and the answers, each with an
// optional detail line under it. It is answered with the pointer, the number keys ("1" picks
// the first answer) or the gamepad's face buttons (X, Y, B, A pick the first four); the owner
// polls TakeSelectedChoice.

#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/point.h"
#include "ui/focus_window.h"

// One answer: its state (0 normal, 1 disabled: grey, never hovered or picked; 2 marked: light
// blue), its text key, and a line shown as it is under it (empty for none).
struct ChoiceEntry {
  int state = 0;
  std::string textKey;
  std::string detail;
};

class ChoiceBox : public FocusWindow {
 public:
  static constexpr int kNormal = 0;
  static constexpr int kDisabled = 1;
  static constexpr int kMarked = 2;

  ChoiceBox() = default;

  // Replaces the answers (an empty list gets the one answer "Choice_Contiune"), clears the
  // summary, the hover and the pick; a text key opens the box, an empty one leaves it closed.
  void SetChoices(const std::string& textKey, std::vector<ChoiceEntry> choices);
  void SetHeading(const std::string& key) { headingKey_ = key; }
  // After SetChoices, which clears it.
  void SetSummary(const std::string& key) { summaryKey_ = key; }
  // The picked answer's index, once: the box closes; -1 while nothing is picked.
  int TakeSelectedChoice();

  void SetOpen(bool open) override;
  void Close() override;
  void Draw() override;
  // Each input is taken while the box is open.
  bool OnMouseMove(int x, int y) override;
  bool OnMouseButton(int state, int button) override;
  bool OnGamepadButton(int state, int button) override;
  bool OnKey(int state, int key) override;

  const std::string& GetTextKey() const { return textKey_; }
  const std::string& GetHeading() const { return headingKey_; }
  const std::string& GetSummary() const { return summaryKey_; }
  const std::vector<ChoiceEntry>& GetChoices() const { return choices_; }
  // The answers' hit rectangles as last drawn.
  const std::vector<Rect2D>& GetChoiceRects() const { return choiceRects_; }
  int GetHovered() const { return hovered_; }
  Point GetBoxSize() const { return boxSize_; }

 private:
  // Picks answer i when it exists and is not disabled; false otherwise.
  bool Pick(int i);

  std::string textKey_;
  std::vector<ChoiceEntry> choices_;
  std::vector<Rect2D> choiceRects_;
  int hovered_ = -1;
  int picked_ = -1;
  int textFont_ = 10;
  int width_ = 600;
  std::string summaryKey_;
  Point boxSize_;
  std::string headingKey_;
};
