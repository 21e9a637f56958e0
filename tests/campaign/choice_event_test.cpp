// The story event and its dialog, over our convoy event (data/scripts/events.lua): its first page
// has a chance test on "Morale" at level 4 with a requirement line, a hard requirement on
// "Morale" at level 2 and an option that costs reputation; the escort's success page leads on to
// a third page without options. A recording receiver answers the stat and takes the effects.

#include "campaign/choice_event.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <luabind/luabind.hpp>
#include <string>
#include <vector>

#include "mission/mission_fixture.h"
#include "text/text_tables.h"

namespace {

// These tests take a ChoiceEvent that the Lua script built through its pages without drawing
// anything, picking options by index with Choose and reading back the text, the dialog's entries
// and the effects paid out. The Receiver plays the campaign: it answers the stat and records what
// it is given. A campaign receiver counts only while an event is being constructed, so Story
// registers it just around the script call and hands back a copy. That copy is closed until
// BuildText or ShowEvent opens a page. The Requirement tests at the end run the chance test alone,
// without an event.
class Receiver : public EffectApplier {
 public:
  bool ApplyEffect(Effect effect) override {
    applied.push_back(effect);
    return true;
  }
  // The tests read the count to see how often a page's own effect was offered: once for a page
  // built with this receiver, not at all for an event without receivers.
  bool CanApplyEffect(Effect& /*effect*/) override {
    ++asked;
    return false;  // the event shows its page anyway
  }
  // Compares with the option's bare text, before any "(Morale 75%)" tag is put in front, so warnOn
  // must be the plain translated text.
  void AnnotateChoice(Choice& choice) override {
    if (!warnOn.empty() && choice.text == warnOn) choice.annotation = "[Not enough credits]";
  }
  // The -1 for an unknown stat shows up as a chance of 0 %, the same as a stat of 0.
  int GetStat(const std::string& name) override { return name == "Morale" ? morale : -1; }
  void EventFinished() override { ++finished; }

  int morale = -1;
  // Empty means no option is annotated; the check for empty keeps an option without text from
  // matching by accident.
  std::string warnOn;
  std::vector<Effect> applied;
  int asked = 0;
  int finished = 0;
};

class ChoiceEventTest : public MissionTest {
 protected:
  // An event made by the default constructor picks up the registered receiver, so each test must
  // start with none registered.
  void SetUp() override {
    MissionTest::SetUp();
    SetCampaignApplier(nullptr);
  }
  void TearDown() override {
    SetCampaignApplier(nullptr);
    // The test's Receiver went out of scope with the test body, yet the script's event may still
    // hold its address. The global is dropped before the base class tears down.
    Lua("StoryEventFixture = nil");
    MissionTest::TearDown();
  }

  // The convoy event as the script builds it, with the campaign's receiver set to `campaign`.
  ChoiceEvent Story(EffectApplier* campaign) {
    // The receiver has to be registered before the script constructs the event and is removed
    // straight after, so that events a test makes later do not pick it up too.
    SetCampaignApplier(campaign);
    Lua("StoryEventFixture = CreateConvoyEvent()");
    SetCampaignApplier(nullptr);
    // The global stays set after the pop, which keeps the script's event alive while the pointer
    // to it is in use. A value that is not a ChoiceEvent comes out of the cast as null.
    lua_State* L = gActiveLua.L();
    lua_getglobal(L, "StoryEventFixture");
    const ChoiceEvent* event =
        luabind::object_cast_nothrow<ChoiceEvent*>(luabind::object(luabind::from_stack(L, -1)))
            .get_value_or(nullptr);
    lua_pop(L, 1);
    // An ASSERT cannot be used in a function that returns a value, so a failed cast is recorded
    // here and an empty event is returned to let the test finish.
    EXPECT_NE(event, nullptr);
    return event ? *event : ChoiceEvent();
  }
  static std::string T(const std::string& key) { return GetText(key, "", "", ""); }
  // The list belongs to the event's dialog and changes with the page, so fetch it again after
  // Choose.
  static const std::vector<ChoiceEntry>& Entries(const ChoiceEvent& e) {
    return e.GetDialog().GetChoices();
  }
};

TEST_F(ChoiceEventTest, TheScriptsEventHasThreeOptionsAndTheCampaignsReceiver) {
  Receiver campaign;
  const ChoiceEvent story = Story(&campaign);
  EXPECT_EQ(story.GetText(), T("Event_Convoy_Text"));
  ASSERT_EQ(story.GetChoices().size(), 3u);
  ASSERT_EQ(story.GetAppliers().size(), 1u);
  EXPECT_EQ(story.GetAppliers()[0], &campaign);
  EXPECT_FALSE(story.IsOpen()) << "an event is closed until it is built";

  // A copy keeps the receivers and both pages of every option, with its own closed dialog.
  ChoiceEvent shown = story;
  // Opening the first event before copying it shows that the copy does not inherit the open
  // dialog.
  shown.BuildText();
  ASSERT_TRUE(shown.IsOpen());
  ChoiceEvent copy = shown;
  EXPECT_FALSE(copy.IsOpen());
  EXPECT_EQ(copy.GetAppliers(), shown.GetAppliers());
  ASSERT_EQ(copy.GetChoices().size(), shown.GetChoices().size());
  EXPECT_EQ(copy.GetChoices()[0].choiceEvent.GetText(), T("Event_Convoy_Escort_Text"));
  EXPECT_EQ(copy.GetChoices()[0].failEvent.GetText(), T("Event_Convoy_Lost_Text"));
  EXPECT_EQ(copy.GetChoices()[0].choiceEvent.GetChoices().size(), 1u);
}

TEST_F(ChoiceEventTest, AnEventMadeWithATextHasNoReceiverAtAll) {
  Receiver campaign;
  // A morale of 8 against level 4 would read 200 %, so the 0 % expected below proves that this
  // receiver was never asked.
  campaign.morale = 8;
  SetCampaignApplier(&campaign);
  // Both events are constructed while the campaign is registered; only the constructor used
  // decides whether they take it.
  ChoiceEvent bare("Event_Text");
  ChoiceEvent plain;
  SetCampaignApplier(nullptr);
  EXPECT_EQ(bare.GetText(), "Event_Text");
  EXPECT_TRUE(bare.GetAppliers().empty()) << "not even the campaign's";
  ASSERT_EQ(plain.GetAppliers().size(), 1u);
  EXPECT_EQ(plain.GetAppliers()[0], &campaign);

  // The story's first page under the bare event: nothing can meet the requirements.
  bare.ShowEvent(Story(nullptr), "");
  ASSERT_TRUE(bare.IsOpen());
  // A chance test stays listed even at 0 %, while an unmet hard requirement drops its option, so
  // the supply option moves up from index 2 to 1.
  ASSERT_EQ(Entries(bare).size(), 2u) << "the hard requirement removes its option";
  EXPECT_EQ(Entries(bare)[0].textKey, "(Morale 0%) " + T("Event_Convoy_Escort"));
  EXPECT_EQ(Entries(bare)[1].textKey, T("Event_Convoy_Supply"));
  EXPECT_EQ(campaign.asked, 0);
  // A chance of 0 % cannot pass, so this pick leads to the fail page whatever is drawn.
  bare.Choose(0);
  EXPECT_EQ(bare.GetText(), std::string(ChoiceEvent::kFailedPrefix) + T("Event_Convoy_Lost_Text"));
  EXPECT_TRUE(campaign.applied.empty()) << "nothing is applied";
  EXPECT_EQ(campaign.finished, 0);
}

struct MoraleCase {
  int morale;          // the receiver's answer; -1: it does not know the stat
  std::string escort;  // the chance test's label prefix
  bool hardListed;     // the hard requirement's option stays
};

class ChoiceEventMorale : public ChoiceEventTest, public testing::WithParamInterface<MoraleCase> {};

// The label shows morale * 100 / 4: a morale of 3 gives 75 %, and as 3 is at least 2 the hard
// option stays. With 1 the label reads 25 % and the hard option is gone.
TEST_P(ChoiceEventMorale, TheChanceIsStatOverLevelAndAHardRequirementNeedsTheLevel) {
  const MoraleCase c = GetParam();
  Receiver campaign;
  campaign.morale = c.morale;
  ChoiceEvent event = Story(&campaign);
  event.BuildText();
  ASSERT_TRUE(event.IsOpen());
  const std::vector<ChoiceEntry>& entries = Entries(event);
  ASSERT_EQ(entries.size(), c.hardListed ? 3u : 2u);
  EXPECT_EQ(entries[0].textKey, c.escort + T("Event_Convoy_Escort"));
  EXPECT_EQ(entries[0].state, ChoiceBox::kNormal);
  EXPECT_EQ(entries[0].detail, T("Event_Convoy_Escort_Reward"))
      << "the success page's manual text is its summary";
  // The requirement line follows the page's text with the same percentage tag as the option. The
  // hard requirement and the cost add no line of their own.
  EXPECT_EQ(event.GetDialog().GetTextKey(),
            T("Event_Convoy_Text") + " \n\n" + c.escort + T("Event_Convoy_Escort_Req"));
  if (c.hardListed) {
    EXPECT_EQ(entries[1].textKey, "(Morale) " + T("Event_Convoy_Clear"));
    EXPECT_EQ(entries[1].state, ChoiceBox::kMarked);
    EXPECT_EQ(entries[1].detail, "Cores +1") << "only chance tests need a manual text";
  }
  // Supply is read from the back because its index is 2 or 1, depending on whether the hard option
  // is listed.
  EXPECT_EQ(entries.back().textKey, T("Event_Convoy_Supply"));
  EXPECT_EQ(entries.back().state, ChoiceBox::kNormal);
  EXPECT_EQ(entries.back().detail, "Reputation -2");
  EXPECT_EQ(campaign.asked, 1) << "the page's own effect is offered once";
}

// The values sit around the limits: -1 and 0 both read 0 %, the hard option appears between 1 and
// 2, 4 is certain, and 6 shows that the label is not capped at 100 %.
INSTANTIATE_TEST_SUITE_P(
    Values, ChoiceEventMorale,
    testing::Values(MoraleCase{-1, "(Morale 0%) ", false}, MoraleCase{0, "(Morale 0%) ", false},
                    MoraleCase{1, "(Morale 25%) ", false}, MoraleCase{2, "(Morale 50%) ", true},
                    MoraleCase{3, "(Morale 75%) ", true}, MoraleCase{4, "(Morale 100%) ", true},
                    MoraleCase{6, "(Morale 150%) ", true}));

TEST_F(ChoiceEventTest, APassedTestLeadsOnThroughThreePagesPayingEachPageOnLeavingIt) {
  Receiver campaign;
  campaign.morale = 4;  // 100 %: the test passes whatever is drawn
  ChoiceEvent event = Story(&campaign);
  event.BuildText();
  // Choose pays out the page being left and then shows the next one, so the first recorded effect
  // is the opening page's own.
  event.Choose(0);
  EXPECT_EQ(event.GetText(), std::string("[Test Passed] \n\n") + T("Event_Convoy_Escort_Text"));
  ASSERT_EQ(campaign.applied.size(), 1u);
  EXPECT_EQ(campaign.applied[0].Text, T("Event_Convoy_Text")) << "the first page paid out";
  ASSERT_TRUE(event.IsOpen());
  EXPECT_EQ(event.GetDialog().GetSummary(), T("Event_Convoy_Escort_Reward"));

  event.Choose(0);  // onward: the third page has no options
  ASSERT_EQ(campaign.applied.size(), 2u);
  // This is the effect of the escort's success page, paid only now that it is left.
  EXPECT_EQ(campaign.applied[1].money, 2);
  ASSERT_TRUE(event.IsOpen());
  ASSERT_EQ(Entries(event).size(), 1u);
  // A page without options gets a single entry for going on, so Choose(0) works there as well.
  EXPECT_EQ(Entries(event)[0].textKey, "Choice_Contiune");
  EXPECT_EQ(campaign.finished, 0);

  // Leaving the last page pays its effect too, which makes three payments for three pages, and
  // only then is EventFinished called.
  event.Choose(0);
  EXPECT_FALSE(event.IsOpen());
  EXPECT_EQ(campaign.applied.size(), 3u);
  EXPECT_EQ(campaign.finished, 1) << "the event ended";
}

TEST_F(ChoiceEventTest, PicksThatLeadNowhereOrPastTheOptionsDoNothing) {
  Receiver campaign;
  campaign.morale = 3;
  ChoiceEvent event = Story(&campaign);
  event.BuildText();
  // The page lists indices 0 to 2: 3 is the first one past the end and -1 stands for no pick.
  for (int index : {-1, 3, 7}) {
    event.Choose(index);
    EXPECT_TRUE(event.IsOpen()) << index;
    EXPECT_EQ(event.GetText(), T("Event_Convoy_Text")) << index;
  }
  EXPECT_TRUE(campaign.applied.empty());
  // Update takes only a real pick.
  event.Update();
  EXPECT_TRUE(event.IsOpen());
  EXPECT_TRUE(campaign.applied.empty());
}

TEST_F(ChoiceEventTest, AMetHardRequirementAndACostLeadOnWithoutAPrefix) {
  struct Case {
    int option;
    std::string next;
    int money;  // of the page paid out when it is left
    int cores;
  };
  // A morale of 3 meets the hard requirement, so all three options are listed and these indices
  // match the script's order. The supply page's money of -2 is what the dialog words as
  // "Reputation -2".
  for (const Case& c :
       {Case{1, "Event_Convoy_Clear_Text", 0, 1}, Case{2, "Event_Convoy_Supply_Text", -2, 0}}) {
    Receiver campaign;
    campaign.morale = 3;
    ChoiceEvent event = Story(&campaign);
    event.BuildText();
    event.Choose(c.option);
    EXPECT_EQ(event.GetText(), T(c.next)) << c.next;
    ASSERT_TRUE(event.IsOpen());
    EXPECT_EQ(Entries(event)[0].textKey, "Choice_Contiune");
    event.Choose(0);
    // The first effect is the opening page's; the second belongs to the page the option led to,
    // and is the one compared with the case.
    ASSERT_EQ(campaign.applied.size(), 2u);
    EXPECT_EQ(campaign.applied[1].money, c.money) << c.next;
    EXPECT_EQ(campaign.applied[1].cores, c.cores) << c.next;
    EXPECT_EQ(campaign.finished, 1);
  }
}

TEST_F(ChoiceEventTest, AnAnnotatedOptionReadsWarningTagTextAndCannotBePicked) {
  Receiver campaign;
  campaign.morale = 3;
  campaign.warnOn = T("Event_Convoy_Escort");
  ChoiceEvent event = Story(&campaign);
  event.BuildText();
  const ChoiceEntry& escort = Entries(event)[0];
  // The warning goes before the percentage tag, and it disables the option although its chance is
  // 75 %.
  EXPECT_EQ(escort.textKey, "[Not enough credits] (Morale 75%) " + T("Event_Convoy_Escort"));
  EXPECT_EQ(escort.state, ChoiceBox::kDisabled);
  EXPECT_EQ(event.GetChoices()[0].annotation, "[Not enough credits]");
}

TEST_F(ChoiceEventTest, APageWithoutTextPaysOutAndEndsAtOnceEvenWithOptions) {
  Receiver campaign;
  // The escort's success page, which has an option; its requirement-free option adds no line.
  ChoiceEvent page = Story(nullptr).GetChoices()[0].choiceEvent;
  ASSERT_EQ(page.GetChoices().size(), 1u);
  Effect silent;
  silent.money = 3;
  page.SetEffect(silent);  // the event text goes with the effect it replaces
  EXPECT_EQ(page.GetText(), "");
  ChoiceEvent event;
  // No campaign receiver was registered when the event was constructed, so this one is its only
  // receiver and the effect arrives once.
  event.AddApplier(&campaign);
  event.ShowEvent(page, "");
  EXPECT_FALSE(event.IsOpen());
  ASSERT_EQ(campaign.applied.size(), 1u);
  EXPECT_EQ(campaign.applied[0].money, 3);
  EXPECT_EQ(campaign.finished, 1);
}

TEST_F(ChoiceEventTest, AChanceTestWithoutManualTextOnItsSuccessPageShowsNoDetail) {
  struct Case {
    std::string manual;
    bool hiddenEffects;
    bool bHidden;
    std::string detail;
  };
  // Without a manual text the detail stays empty instead of being worded from the effect. Either
  // of the two hiding flags also blanks a text that is there, while the option itself stays
  // listed.
  for (const Case& c : {Case{"", false, false, ""}, Case{"Gift", false, false, "Gift"},
                        Case{"Gift", true, false, ""}, Case{"Gift", false, true, ""}}) {
    Receiver campaign;
    campaign.morale = 1;
    ChoiceEvent event("Event_Text");
    event.AddApplier(&campaign);
    event.SetHiddenEffects(c.hiddenEffects);
    Choice choice;
    choice.text = "Try";
    choice.req.skill = "Morale";
    choice.req.level = 2;
    choice.bHidden = c.bHidden;
    Effect reward;
    reward.Text = "Next";
    reward.manual = c.manual;
    choice.choiceEvent.SetEffect(reward);
    event.AddChoice(choice);
    event.BuildText();
    ASSERT_EQ(Entries(event).size(), 1u);
    EXPECT_EQ(Entries(event)[0].textKey, "(Morale 50%) Try");
    EXPECT_EQ(Entries(event)[0].detail, c.detail) << c.manual << c.hiddenEffects << c.bHidden;
  }
}

// The draw comes from rand, so each seed fixes its outcome. The first result at 75 % may be a pass
// or a failure; the test only demands that it holds until the chance goes up.
TEST(Requirement, AChanceIsDrawnAgainOnlyWhenItRises) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    std::srand(seed);
    Requirement req;
    req.skill = "Morale";
    req.level = 4;
    req.Test(3);
    EXPECT_EQ(req.percentage, 75);
    const bool first = req.passed;
    for (int i = 0; i < 40; ++i) {
      // With 3 the chance is the same 75 %, with 1 it would be 25 %. Neither may redraw the result
      // or lower the stored percentage.
      req.Test(i % 2 == 0 ? 3 : 1);  // the same or a lower chance
      ASSERT_EQ(req.passed, first) << "seed " << seed << ": re-rolled without a rise";
      ASSERT_EQ(req.percentage, 75);
    }
    // Rising from 75 % to 100 % draws again, so a seed that failed at first must pass now.
    req.Test(4);
    EXPECT_EQ(req.percentage, 100);
    EXPECT_TRUE(req.passed) << "a certain chance always passes";
    req.Test(6);
    EXPECT_EQ(req.percentage, 150) << "shown unclipped";
    EXPECT_TRUE(req.passed);
  }
}

TEST(Requirement, HardRequirementsAndLevelsOfZeroOrBelow) {
  struct Case {
    bool required;
    int level;
    std::vector<int> values;
    bool passed;
    int percentage;
  };
  // A hard requirement compares value and level and leaves the percentage at 0. In the last row
  // 2000000000 * 100 does not fit in an int, so the result is held at 2147483647, the largest
  // 32-bit value.
  const Case cases[] = {
      {true, 2, {1}, false, 0},
      {true, 2, {2}, true, 0},
      {true, 2, {3, 0}, true, 0},  // once met it stays met
      {true, 0, {0}, true, 0},
      // A level of 0 or below asks for nothing: certain, and no division by it.
      {false, 0, {0}, true, 100},
      {false, 0, {5}, true, 100},
      {false, -2, {1}, true, 100},
      {false, 1, {0}, false, 0},
      // Far above the level the percentage stays a number.
      {false, 1, {2000000000}, true, 2147483647},
  };
  for (const Case& c : cases) {
    Requirement req;
    req.skill = "Morale";
    req.required = c.required;
    req.level = c.level;
    // One Requirement takes the values in turn and is checked after the last, which is how the {3,
    // 0} row sees that a later 0 does not undo the pass.
    for (int v : c.values) req.Test(v);
    EXPECT_EQ(req.passed, c.passed) << c.required << " " << c.level;
    EXPECT_EQ(req.percentage, c.percentage) << c.required << " " << c.level;
  }
}

}  // namespace
