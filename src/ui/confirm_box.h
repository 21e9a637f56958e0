#pragma once
// The modal question dialog: a centred window over a darkened screen with a title, a text from
// the text tables and either Yes and No or a single OK, optionally the picture of a store item
// (a weapon or a pilot) and a never-ask-again toggle bound to the setting "no_confirm". The
// owner opens it with a text key, passes it input while it is open, and polls GetResult in its
// update: 0 yes or OK, 1 no or cancel, 2 not answered yet. The OK button and the "Deselect" key
// close the box themselves; otherwise the owner closes it when it takes the answer.

#include <string>

#include "core/geometry.h"
#include "core/point.h"
#include "ui/focus_window.h"
#include "ui/kaiju_button.h"
#include "ui/toggle_box.h"

class ImageData;
// An entry of the island store (a weapon, a pilot or a supply); the store defines it, the
// dialog only passes it to the store's side below.
class StoreEntry;

// What the dialog asks of the store about an item it shows; installed through
// EngineLink<ConfirmItemView>. The defaults know no item: no picture, nothing drawn.
class ConfirmItemView {
 public:
  virtual ~ConfirmItemView() = default;
  // The item's pilot portrait, else its weapon's icon; null for none.
  virtual ImageData* GetItemPicture(const StoreEntry& /*item*/) { return nullptr; }
  // Draws the item as a store entry, enlarged, at `position` (which the entry keeps); answers
  // the rectangle drawn.
  virtual Rect2D DrawEntry(StoreEntry& /*item*/, Point position) { return Rect2D(position, 0, 0); }
  // The size of the item's entry as DrawEntry draws it; the box makes room for it.
  virtual Point GetEntrySize(const StoreEntry& /*item*/) { return Point(0, 65); }
  // The item's tooltip beside `point`, kept on screen.
  virtual void DrawEntryTooltip(StoreEntry& /*item*/, Point /*point*/) {}
};

class ConfirmBox : public FocusWindow {
 public:
  static constexpr int kYes = 0;
  static constexpr int kNo = 1;
  static constexpr int kPending = 2;

  ConfirmBox();

  // Opens the box for the text key: its title is the key + "_Title" when that is a text,
  // else "Confirm_Header". `toggle` shows the never-ask-again toggle, `askQuestion` the line
  // "Confirm_Question" under the text.
  void Show(const std::string& key, bool toggle, bool askQuestion);
  // A message with a single OK button, titled "Warn_Header"; a `detail` that is not empty is
  // shown as it is on a line of its own under the key's text.
  void ShowMessage(const std::string& key, const std::string& detail = "");
  // A question beside the item's picture (or its store entry when it has none). The owner
  // keeps the item alive while the box is open.
  void ShowWithItem(const std::string& key, StoreEntry* item);

  // Replaces the shown text: a text key is looked up, anything else is shown as it is.
  void SetText(const std::string& text);
  // The text key shown, or the text that SetText put there.
  const std::string& GetShownText() const { return textKey_; }
  // The line under a message's text; empty when there is none.
  const std::string& GetShownDetail() const { return detail_; }

  virtual int GetResult() const { return result_; }
  bool IsMessageMode() const { return messageMode_; }
  bool IsToggleShown() const { return toggleShown_; }
  // Whether the line "Confirm_Question" follows the text.
  bool IsQuestionShown() const { return askQuestion_; }
  // The key of the title shown: "Warn_Header" in message mode.
  std::string GetTitleKey() const { return messageMode_ ? "Warn_Header" : titleKey_; }
  // The box as last drawn; (-1, -1, 0, 0) before the first draw.
  Rect2D GetBoxRect() const { return boxRect_; }
  // Where the item's picture or entry was last drawn.
  Rect2D GetPictureRect() const { return pictureRect_; }
  const ToggleBox& GetToggle() const { return toggle_; }
  // The answer buttons, where they were last drawn.
  KaijuButton& GetYesButton() { return yes_; }
  KaijuButton& GetNoButton() { return no_; }

  void Draw() override;
  // Each input is taken while the box is open, answered or not.
  bool OnMouseMove(int x, int y) override;
  // A left press answers by the button under the pointer, or No when the pointer is outside
  // the box; a left press on the shown toggle flips "no_confirm".
  bool OnMouseButton(int state, int button) override;
  // A press of button 0 answers Yes, of button 1 No; the box stays open.
  bool OnGamepadButton(int state, int button) override;
  // The "Deselect" key answers No and closes the box; Return answers Yes; Escape and back act
  // as OK on a message and as No on a question.
  bool OnKey(int state, int key) override;

 private:
  bool HasPicture() const { return picture_ != nullptr || item_ != nullptr; }
  void DrawGamepadPrompt(Point anchor, int font);

  std::string textKey_;
  std::string detail_;
  std::string titleKey_;
  KaijuButton yes_;
  KaijuButton no_;
  KaijuButton ok_;
  int result_ = kPending;
  Rect2D boxRect_{-1, -1, 0, 0};
  Rect2D pictureRect_{-1, -1, 0, 0};
  bool toggleShown_ = false;
  bool messageMode_ = false;
  bool plainText_ = false;  // textKey_ is shown as it is
  bool askQuestion_ = true;
  ImageData* picture_ = nullptr;  // the resource store's
  ToggleBox toggle_;
  StoreEntry* item_ = nullptr;  // the owner's
  Point pointer_{-1, -1};
};
