#pragma once
// The language window: one button per language, six to a column, each labelled with the
// language's own name in its own script. A pick applies the language through SetLanguage, which
// stores the setting "language" and reloads the text tables and fonts, and closes the window.
// A language written in a script of its own first shows a one-frame loading notice in that
// language, since loading its faces takes a moment. The options window owns one, built
// closable; a window built not closable stays open until a language is chosen. Only the
// languages whose texts the game has are offered (in table order, six to a column).

#include <memory>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "ui/focus_window.h"
#include "ui/kaiju_button.h"

class LanguageMenu : public FocusWindow {
 public:
  static constexpr int kLanguageCount = 17;
  static constexpr int kRowsPerColumn = 6;
  static constexpr int kButtonWidth = 220;
  static constexpr int kButtonHeight = 50;

  // A language in button order: its layout name (also its text-table name), its id and the
  // fonts of its label and of its loading notice in large-font mode.
  struct Language {
    const char* key;
    int id;
    int font;
    int largeFont;
  };
  static const Language kLanguages[kLanguageCount];

  explicit LanguageMenu(bool closable);

  // Offers the languages shipped now and selects the current language's button (English when
  // the language is automatic).
  void Open() override;
  // Saves the settings and drops a pending choice.
  void Close() override;
  // Also applies a pending choice: at once, or after one frame of the loading notice.
  void Draw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseButton(int state, int button) override;
  bool OnGamepadButton(int state, int button) override;
  bool OnKey(int state, int key) override;

  // Every highlighted button (hovered or gamepad-selected) becomes the pending choice.
  void PickHighlighted();

  bool IsClosable() const { return closable_; }
  int GetSelected() const { return selected_; }
  // The language id waiting to be applied; -1 for none.
  int GetChosenLanguage() const { return chosenLanguage_; }
  bool IsLoadingShown() const { return loadingShown_; }
  // The window of the last drawn frame; (-1, -1, 0, 0) before the first.
  const Rect2D& GetWindowRect() const { return windowRect_; }
  // By index in the table of all languages, offered or not.
  KaijuButton& GetLanguageButton(int index) { return *buttons_[static_cast<size_t>(index)]; }
  // Whether the language at that table index is offered (has its texts).
  bool IsOffered(int index) const;
  size_t GetOfferedCount() const { return offered_.size(); }
  KaijuContinue& GetDoneButton() { return doneButton_; }

 private:
  void DrawLoadingNotice(int languageId);
  // Fills items_ and offered_ with the languages that have their texts.
  void OfferShippedLanguages();

  // The offered buttons in table order (navigation order) and their table indices.
  std::vector<KaijuButton*> items_;
  std::vector<int> offered_;
  Rect2D windowRect_{-1, -1, 0, 0};
  std::vector<std::unique_ptr<KaijuButton>> buttons_;
  KaijuContinue doneButton_{"victory_done"};
  int selected_ = 0;
  bool closable_;
  int chosenLanguage_ = -1;
  bool loadingShown_ = false;
};
