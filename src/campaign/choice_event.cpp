/*
 * Runs a story event one page at a time. BuildText checks the page's options against the appliers,
 * turns them into dialog entries and hands them to the choice box. Update then feeds the player's
 * pick to Choose, which pays out the current effect and either moves to the next page through
 * ShowEvent, and so back to BuildText, or ends the event. The current page is held in the event's
 * own effect and choices, which each step overwrites.
 */
#include "campaign/choice_event.h"

#include <algorithm>

ChoiceEvent::ChoiceEvent() : dialog(std::make_unique<ChoiceBox>()) {
  // The appliers are called without a null test everywhere else, so a missing campaign applier is
  // left out of the list.
  if (EffectApplier* campaign = GetCampaignApplier()) appliers.push_back(campaign);
}

ChoiceEvent::ChoiceEvent(const std::string& text) : dialog(std::make_unique<ChoiceBox>()) {
  effect.Text = text;
}

ChoiceEvent::~ChoiceEvent() = default;

// The applier pointers are shared with the original, while the dialog is a new one, since a
// unique_ptr cannot be copied.
ChoiceEvent::ChoiceEvent(const ChoiceEvent& other)
    : startText(other.startText),
      effect(other.effect),
      choices(other.choices),
      appliers(other.appliers),
      hiddenEffects(other.hiddenEffects),
      uniqueMech(other.uniqueMech),
      dialog(std::make_unique<ChoiceBox>()) {}

ChoiceEvent& ChoiceEvent::operator=(const ChoiceEvent& other) {
  if (this == &other) return *this;
  startText = other.startText;
  effect = other.effect;
  choices = other.choices;
  appliers = other.appliers;
  hiddenEffects = other.hiddenEffects;
  uniqueMech = other.uniqueMech;
  dialog->Close();
  return *this;
}

void ChoiceEvent::AddChoice(const Choice& choice) { choices.push_back(choice); }

// ---- The dialog ------------------------------------------------------------------------------

void ChoiceEvent::CheckRequirements() {
  // Every applier sees every option. An answer of -1 leaves the requirement as it stands, so an
  // applier that has no value for the skill does not overwrite another's result.
  for (EffectApplier* applier : appliers) {
    for (Choice& choice : choices) {
      applier->AnnotateChoice(choice);
      if (choice.req.skill.empty()) continue;
      const int value = applier->GetStat(choice.req.skill);
      if (value != -1) choice.req.Test(value);
    }
  }
  // Erased only after all appliers have been asked. Chance tests stay in the list whether passed
  // or not, because both outcomes lead to a page.
  choices.erase(std::remove_if(choices.begin(), choices.end(),
                               [](const Choice& c) {
                                 return !c.req.skill.empty() && c.req.required && !c.req.passed;
                               }),
                choices.end());
}

void ChoiceEvent::BuildText() {
  // Must come first: the entries below read the percentages and annotations it sets, and an
  // entry's index has to match the option's index in Choose.
  CheckRequirements();
  std::string body = effect.Text;
  std::vector<ChoiceEntry> entries;
  for (const Choice& choice : choices) {
    bool hide = hiddenEffects || choice.bHidden;
    std::string label = choice.text;
    const Requirement& req = choice.req;
    if (!req.skill.empty()) {
      std::string chance;
      if (!req.required) {
        chance = " " + std::to_string(req.percentage) + "%";
        // A chance option keeps its outcome secret unless its success page has a manual text.
        if (choice.choiceEvent.effect.manual.empty()) hide = true;
      }
      // With a skill "X" and a percentage of 60 the label starts "(X 60%) "; a hard requirement
      // gives just "(X) ".
      const std::string tag = "(" + req.skill + chance + ") ";
      label = tag + label;
      if (!req.Text.empty()) body += " \n\n" + tag + req.Text;
    }
    ChoiceEntry entry;
    entry.detail = hide ? std::string() : choice.choiceEvent.effect.GetSummaryLines();
    // An annotation wins over the marked state: the option is listed but disabled.
    if (!choice.annotation.empty()) {
      entry.textKey = choice.annotation + " " + label;
      entry.state = ChoiceBox::kDisabled;
    } else {
      entry.textKey = label;
      entry.state = req.required ? ChoiceBox::kMarked : ChoiceBox::kNormal;
    }
    entries.push_back(std::move(entry));
  }
  // Appliers may adjust the page's own effect before it is shown; their answer does not matter.
  for (EffectApplier* applier : appliers) applier->CanApplyEffect(effect);
  dialog->SetChoices(body, std::move(entries));
  // Built after the CanApplyEffect calls, so the summary shows what they adjusted.
  dialog->SetSummary(effect.GetSummaryLines());
  if (!dialog->IsOpen()) {
    ApplyToAppliers();
    FinishEvent();
  }
}

// The page must not live inside this event's own choices, which are overwritten here. A page
// without text that follows a chance test still gets the prefix as its text.
void ChoiceEvent::ShowEvent(const ChoiceEvent& page, const std::string& prefix) {
  effect = page.effect;
  choices = page.choices;
  if (!prefix.empty()) effect.Text = prefix + effect.Text;
  BuildText();
}

void ChoiceEvent::Choose(int index) {
  if (index < 0) return;
  // On a page without options any index from 0 up counts as the pick that ends the event.
  if (!choices.empty() && index >= static_cast<int>(choices.size())) return;
  ApplyToAppliers();
  if (choices.empty()) {
    dialog->Close();
    FinishEvent();
    return;
  }
  // ShowEvent replaces the options, so the option is copied first.
  const Choice choice = choices[static_cast<std::size_t>(index)];
  std::string prefix;
  const ChoiceEvent* next = &choice.choiceEvent;
  if (!choice.req.skill.empty()) {
    // A failed chance test gives the failed prefix and failEvent; an option without a skill gives
    // no prefix and always choiceEvent.
    if (!choice.req.required) prefix = choice.req.passed ? kPassedPrefix : kFailedPrefix;
    if (!choice.req.passed) next = &choice.failEvent;
  }
  ShowEvent(*next, prefix);
}

void ChoiceEvent::ApplyToAppliers() {
  for (EffectApplier* applier : appliers) applier->ApplyEffect(effect);
}

void ChoiceEvent::FinishEvent() {
  for (EffectApplier* applier : appliers) applier->EventFinished();
}

void ChoiceEvent::Update() {
  if (dialog->IsOpen()) Choose(dialog->TakeSelectedChoice());
}

void ChoiceEvent::Draw() {
  if (dialog->IsOpen()) dialog->Draw();
}

void ChoiceEvent::OnMouseMove(int x, int y) { dialog->OnMouseMove(x, y); }
void ChoiceEvent::OnMouseButton(int state, int button) { dialog->OnMouseButton(state, button); }
void ChoiceEvent::OnGamepadButton(int state, int button) { dialog->OnGamepadButton(state, button); }
void ChoiceEvent::OnKey(int state, int key) { dialog->OnKey(state, key); }
bool ChoiceEvent::IsOpen() const { return dialog->IsOpen(); }
