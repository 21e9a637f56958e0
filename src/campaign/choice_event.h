#pragma once
// A story event of the campaign (Lua classes "ChoiceEvent" and "Choice"): a text, a reward or
// cost and a list of options, each option leading to a further page of the same event (another
// ChoiceEvent held inside the option), so a script builds the whole tree up front. The player
// walks it one page at a time in a choice dialog; the effect of every page left behind goes to
// the event's appliers. An option may carry a requirement: a hard one hides the option unless
// met, a chance test shows its chance and leads to a success or a failure page.
//
// The event text is the `Text` of the page's effect. The event is a copyable record (scripts
// copy it, and every option holds two pages by value); it owns its dialog, and a copy starts
// with the dialog closed.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "script/script_records.h"
#include "ui/choice_box.h"
#include "units/effect.h"
#include "units/effect_applier.h"

struct Choice;

class ChoiceEvent {
 public:
  static constexpr const char* kPassedPrefix = "[Test Passed] \n\n";
  static constexpr const char* kFailedPrefix = "[Test Failed] \n\n";

  // No text and no options; the campaign's applier, when a run has set one, is the only applier.
  ChoiceEvent();
  // With that text and no applier at all, not even the campaign's.
  explicit ChoiceEvent(const std::string& text);
  ~ChoiceEvent();
  // Every field, appliers and options included; the dialog of the copy is closed.
  ChoiceEvent(const ChoiceEvent& other);
  ChoiceEvent& operator=(const ChoiceEvent& other);

  // ---- The script methods ----
  void AddChoice(const Choice& choice);
  // Replaces the whole effect, its Text (the event text) included.
  void SetEffect(const Effect& e) { effect = e; }
  std::string GetText() const { return effect.Text; }
  Effect GetEffect() const { return effect; }
  void SetHiddenEffects(bool hidden) { hiddenEffects = hidden; }
  void SetUniqueMech(bool unique) { uniqueMech = unique; }
  void SetStartText(const std::string& text) { startText = text; }

  // ---- The dialog ----
  // Prepares the current page and shows it; a page without text is not shown: its effect is
  // applied and the event ends.
  void BuildText();
  // Moves to another page (its effect and options; this event's appliers and flags stay),
  // with the prefix before its text.
  void ShowEvent(const ChoiceEvent& page, const std::string& prefix);
  // Carries out the option picked (-1: nothing): the page left pays out its effect, then the
  // option's page follows, or the event ends on a page without options.
  void Choose(int index);
  // Hands each applier its own copy of the page's effect.
  void ApplyToAppliers();

  // Once per frame from the owner: takes the player's pick.
  void Update();
  // The dialog, while open.
  void Draw();
  void OnMouseMove(int x, int y);
  void OnMouseButton(int state, int button);
  void OnGamepadButton(int state, int button);
  void OnKey(int state, int key);
  bool IsOpen() const;

  // ---- For the owner and the tests ----
  void AddApplier(EffectApplier* applier) { appliers.push_back(applier); }
  const std::vector<EffectApplier*>& GetAppliers() const { return appliers; }
  const std::vector<Choice>& GetChoices() const { return choices; }
  const std::string& GetStartText() const { return startText; }
  bool HasHiddenEffects() const { return hiddenEffects; }
  bool IsUniqueMech() const { return uniqueMech; }
  ChoiceBox& GetDialog() { return *dialog; }
  const ChoiceBox& GetDialog() const { return *dialog; }

 private:
  // Annotates every option and tests its requirement with every applier, then drops the hard
  // requirements not met.
  void CheckRequirements();
  void FinishEvent();

  std::string startText;
  Effect effect;
  std::vector<Choice> choices;
  std::vector<EffectApplier*> appliers;
  bool hiddenEffects = false;
  bool uniqueMech = false;
  std::unique_ptr<ChoiceBox> dialog;
};

struct Choice {
  ChoiceEvent choiceEvent;  // shown when taken (for a chance test: when it passes)
  ChoiceEvent failEvent;    // shown when the chance test fails
  std::string text;
  Requirement req;
  // A warning an applier puts before the label ("[Not enough cores]"); empty at creation.
  std::string annotation;
  bool bHidden = false;
};
