// The tutorial gate: a key shows once, never while suppressed or with the grid down, never over
// another open tip, never with tutorials hidden, never before a campaign map exists; the two
// push topics count as one; the combat-tutorial dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_ui/tip_box.h"
#include "battle_ui/tutorial_switches.h"
#include "core/engine_link.h"
#include "progress/profiles.h"
#include "progress/progress_state.h"
#include "ui/choice_box.h"

namespace {

// Stands for the campaign map behind the gate: its two flags answer the gate's questions, and it
// records what the gate asks of it. AddTip leaves tipOpen as it is, so a tip added earlier does
// not hold back the next one unless the test sets the flag itself.
struct FakeMap : TutorialMap {
  bool hasMap = true;
  bool tipOpen = false;
  std::vector<std::string> added;
  std::vector<Point> closedAt;
  int cleared = 0;

  bool HasMap() override { return hasMap; }
  bool IsTip() override { return tipOpen; }
  // Joins key and place into one string, so a single comparison checks both.
  void AddTip(const std::string& key, Point at) override { added.push_back(key + at.GetString()); }
  void CloseTipsAt(Point at) override { closedAt.push_back(at); }
  void ClearTips() override { ++cleared; }
};

// SetUp installs the address of the map member, so a test that needs a fresh map assigns a new
// value to it and keeps the object in place.
class TutorialGate : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgressState();
    EngineLink<TutorialMap>::Install(&map);
  }
  // Both switches are set outside the fixture and would carry over into the next test. The engine
  // links are reset here, while map still exists, as it is destroyed with the fixture.
  void TearDown() override {
    SetTutorialsSuppressed(false);
    SetTutorialsGridDown(false);
    ResetProgressState();
    ResetEngineLinks();
  }
  FakeMap map;
};

struct GateCase {
  const char* name;
  bool suppressed, gridDown, seenBefore, hidden, otherTipOpen, noMap;
  bool shows;
};

// Every row after "plain" sets exactly one condition, so a failing row names the one that did not
// hold the key back.
TEST_F(TutorialGate, ShowsAKeyOnlyWhenNothingHoldsItBack) {
  const GateCase cases[] = {
      {"plain", false, false, false, false, false, false, true},
      {"suppressed", true, false, false, false, false, false, false},
      {"grid down", false, true, false, false, false, false, false},
      {"seen", false, false, true, false, false, false, false},
      {"hidden", false, false, false, true, false, false, false},
      {"another tip open", false, false, false, false, true, false, false},
      {"no campaign map", false, false, false, false, false, true, false},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProgressState();
    // Empties the records of the row before; the installed address stays valid because the object
    // is the same.
    map = FakeMap();
    SetTutorialsSuppressed(c.suppressed);
    SetTutorialsGridDown(c.gridDown);
    // Marking comes before hiding, since a key marked while tutorials are hidden is not recorded.
    if (c.seenBefore) MarkTutorialSeen("Tutorial_Fire");
    if (c.hidden) GetSessionProgress().SetHideTutorials(true);
    map.tipOpen = c.otherTipOpen;
    map.hasMap = !c.noMap;

    ShowTutorialTip("Tutorial_Fire", Point(2, 3));

    EXPECT_EQ(map.added.size(), c.shows ? 1u : 0u);
    if (c.shows) {
      EXPECT_EQ(map.added[0], "Tutorial_Fire" + Point(2, 3).GetString());
    }
    // A dropped key stays unseen, so the next occurrence can show it.
    EXPECT_EQ(GetSessionProgress().SeenTutorials().size(), c.shows || c.seenBefore ? 1u : 0u);
  }
}

TEST_F(TutorialGate, AKeyShowsOnceAndADroppedOneShowsLater) {
  map.tipOpen = true;
  ShowTutorialTip("Tutorial_Acid", Point(1, 1));
  EXPECT_FALSE(IsTutorialSeen("Tutorial_Acid"));
  map.tipOpen = false;
  ShowTutorialTip("Tutorial_Acid", Point(1, 1));
  // No tip is open by now, so only the seen test can stop this call. The new place makes no
  // difference, as a key is remembered without its place.
  ShowTutorialTip("Tutorial_Acid", Point(4, 4));
  EXPECT_EQ(map.added, std::vector<std::string>{"Tutorial_Acid" + Point(1, 1).GetString()});
  EXPECT_TRUE(IsTutorialSeen("Tutorial_Acid"));
}

// Hiding makes a key count as seen without an entry in the seen list, and even an explicit mark
// leaves that list empty.
TEST_F(TutorialGate, HiddenTutorialsCountAsSeenAndAddNothing) {
  GetSessionProgress().SetHideTutorials(true);
  EXPECT_TRUE(IsTutorialSeen("Tutorial_Water"));
  ShowTutorialTip("Tutorial_Water", Point(0, 0));
  MarkTutorialSeen("Tutorial_Water");
  EXPECT_TRUE(map.added.empty());
  EXPECT_TRUE(GetSessionProgress().SeenTutorials().empty());
}

TEST_F(TutorialGate, TheTwoPushTopicsCountAsOne) {
  for (const char* first : {"Tutorial_PushDamage", "Tutorial_PushDeath"}) {
    SCOPED_TRACE(first);
    ResetProgressState();
    map = FakeMap();
    // Each topic takes its turn as the first, so the pairing is checked in both directions.
    const std::string other =
        std::string(first) == "Tutorial_PushDamage" ? "Tutorial_PushDeath" : "Tutorial_PushDamage";
    ShowTutorialTip(first, Point(3, 3));
    EXPECT_TRUE(IsTutorialSeen(other));
    ShowTutorialTip(other, Point(3, 3));
    EXPECT_EQ(map.added.size(), 1u);
  }
}

TEST_F(TutorialGate, AForcedKeySkipsOnlyTheSeenTest) {
  MarkTutorialSeen("Tutorial_Pod");
  ShowTutorialTip("Tutorial_Pod", Point(5, 5), true);
  EXPECT_EQ(map.added.size(), 1u);
  // The count stays at 1 from the first forced call. Suppression is lifted again before the tip is
  // opened, so each of the next two calls is held back by one condition alone.
  SetTutorialsSuppressed(true);
  ShowTutorialTip("Tutorial_Pod", Point(5, 5), true);
  SetTutorialsSuppressed(false);
  map.tipOpen = true;
  ShowTutorialTip("Tutorial_Pod", Point(5, 5), true);
  EXPECT_EQ(map.added.size(), 1u);
}

TEST_F(TutorialGate, ClosingReachesTheMapOnlyWhenThereIsOne) {
  CloseTipsAt(Point(2, 2));
  ClearTutorialTips();
  EXPECT_EQ(map.closedAt, std::vector<Point>{Point(2, 2)});
  EXPECT_EQ(map.cleared, 1);
  map.hasMap = false;
  CloseTipsAt(Point(3, 3));
  ClearTutorialTips();
  EXPECT_EQ(map.closedAt.size(), 1u);
  EXPECT_EQ(map.cleared, 1);
}

TEST_F(TutorialGate, TheCombatTutorialOffersThreeAnswersInOrder) {
  ChoiceBox dialog;
  ShowCombatTutorialChoice("Tutorial_Combat", dialog);
  EXPECT_TRUE(dialog.IsOpen());
  EXPECT_EQ(dialog.GetTextKey(), "Tutorial_Combat_Text");
  EXPECT_EQ(dialog.GetHeading(), "Tutorial_Combat_Title");
  const std::vector<ChoiceEntry>& choices = dialog.GetChoices();
  // Stops the test here on a wrong count, as the loop below indexes three entries.
  ASSERT_EQ(choices.size(), 3u);
  const char* keys[] = {"Tutorial_StartCombat", "Tutorial_DeclineCombat", "Tutorial_DeclineAll"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(choices[i].state, 0);
    EXPECT_EQ(choices[i].textKey, keys[i]);
    EXPECT_EQ(choices[i].detail, "");
  }
  EXPECT_FALSE(IsTutorialSeen("Tutorial_Combat")) << "the squad screen marks it after the pick";

  // Another key offers no answers of its own: the dialog's one answer is "Choice_Contiune".
  ShowCombatTutorialChoice("Tutorial_Other", dialog);
  EXPECT_EQ(dialog.GetTextKey(), "Tutorial_Other_Text");
  ASSERT_EQ(dialog.GetChoices().size(), 1u);
  EXPECT_EQ(dialog.GetChoices()[0].textKey, "Choice_Contiune");

  MarkTutorialSeen("Tutorial_Combat");
  // The dialog still holds the texts of "Tutorial_Other", so the empty strings below show that a
  // seen key also clears what an earlier call left.
  ShowCombatTutorialChoice("Tutorial_Combat", dialog);
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_EQ(dialog.GetTextKey(), "");
  EXPECT_EQ(dialog.GetHeading(), "");
}

TEST_F(TutorialGate, TheCombatTutorialIsClosedWhileTutorialsAreSuppressed) {
  ChoiceBox dialog;
  // The grid-down switch alone is set and the key is unseen, so nothing else can keep the dialog
  // closed.
  SetTutorialsGridDown(true);
  ShowCombatTutorialChoice("Tutorial_Combat", dialog);
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_EQ(dialog.GetTextKey(), "");
}

}  // namespace
