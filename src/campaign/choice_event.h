#pragma once
// A campaign event and its choices (Lua classes "ChoiceEvent" and "Choice"). So far the event
// only keeps its texts, flags, its effect and a copy of every choice added; the dialog that
// shows it comes with the campaign map.

#include <string>
#include <utility>
#include <vector>

#include "script/script_records.h"
#include "units/effect_applier.h"

struct Choice;

class ChoiceEvent {
 public:
  ChoiceEvent() = default;
  // Defined below Choice: building the member list needs the complete element type.
  explicit ChoiceEvent(std::string text);

  void AddChoice(const Choice& choice);
  std::string GetText() const { return text_; }
  void SetHiddenEffects(bool hidden) { hiddenEffects_ = hidden; }
  void SetUniqueMech(bool unique) { uniqueMech_ = unique; }
  void SetStartText(std::string text) { startText_ = std::move(text); }
  void SetEffect(const Effect& effect) { effect_ = effect; }
  const Effect& GetEffect() const { return effect_; }

  const std::vector<Choice>& GetChoices() const { return choices_; }
  const std::string& GetStartText() const { return startText_; }
  bool HasHiddenEffects() const { return hiddenEffects_; }
  bool IsUniqueMech() const { return uniqueMech_; }

 private:
  std::string text_;
  std::string startText_;
  std::vector<Choice> choices_;
  Effect effect_;
  bool hiddenEffects_ = false;
  bool uniqueMech_ = false;
};

struct Choice {
  ChoiceEvent choiceEvent;  // shown when the choice succeeds
  ChoiceEvent failEvent;    // shown when its requirement is not met
  std::string text;
  Requirement req;
  std::string resultText;
  bool bHidden = false;
  // A warning the campaign puts before the label ("[Not enough credits]"); empty at creation.
  std::string annotation;
};

inline ChoiceEvent::ChoiceEvent(std::string text) : text_(std::move(text)) {}

inline void ChoiceEvent::AddChoice(const Choice& choice) { choices_.push_back(choice); }
