#pragma once
// The dialog that offers the player a choice between a few answers.
//
// Stand-in: the mission-on-screen issue builds the dialog itself. Until then it never opens; it
// keeps the text, the title and the entries it was given.

#include <string>
#include <utility>
#include <vector>

#include "ui/focus_window.h"

// One answer: its state (0 normal, 1 unavailable, 2 requirement met), its text key and a
// second text shown with it.
struct ChoiceEntry {
  int state = 0;
  std::string text;
  std::string detail;
};

class ChoiceBox : public FocusWindow {
 public:
  void SetChoices(const std::string& text, std::vector<ChoiceEntry> choices) {
    text_ = text;
    choices_ = std::move(choices);
  }
  void SetTitle(const std::string& title) { title_ = title; }
  const std::string& GetText() const { return text_; }
  const std::string& GetTitle() const { return title_; }
  const std::vector<ChoiceEntry>& GetChoices() const { return choices_; }

 private:
  std::string text_;
  std::string title_;
  std::vector<ChoiceEntry> choices_;
};
