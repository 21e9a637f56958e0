// The squad's panel on the campaign map with the whole game loaded and no window (the panel
// draws into a recorder): the favour's reward offer once the quest is met, the gamepad's buttons
// of the closed panel, the three answers to the combat-tutorial offer, and the squad's developer
// commands through the console registry.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_event_log.h"
#include "app/save_flush.h"
#include "app/settings.h"
#include "app/user_folder_fixture.h"
#include "battle_ui/tip_box.h"
#include "battle_ui/tutorial_switches.h"
#include "board/recorded_screen.h"
#include "campaign/game_map.h"
#include "campaign/quest_tracker.h"
#include "campaign/squad_commands.h"
#include "campaign/squad_control.h"
#include "core/console_commands.h"
#include "lua_api/lua_api.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "progress/achievements.h"
#include "progress/profiles.h"
#include "script/lua_call.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "support/script_error_log.h"
#include "support/squad_panel_fixture.h"
#include "ui/mouse.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

// The console's log: answers in yellow ("Y:"), complaints in the log colour ("L:").
class SquadCommandReplies : public ConsoleReplies {
 public:
  void Reply(const std::string& text) override { lines.push_back("Y:" + text); }
  void Log(const std::string& text) override { lines.push_back("L:" + text); }
  std::vector<std::string> lines;
};

class SquadPanelTest : public SquadPanelFixture<RecordedScreenBase> {
 protected:
  void SetUp() override {
    SquadPanelFixture::SetUp();
    RegisterSquadCommands(commands);
  }
  // Runs one console line through the registry and hands back just the replies. Standard output is
  // captured for the length of the call, so anything printed meanwhile stays out of the test's own
  // output. The result of Answer is dropped here: a test that must know whether a line was taken
  // calls Answer itself.
  std::vector<std::string> Command(const std::string& line) {
    SquadCommandReplies replies;
    testing::internal::CaptureStdout();
    commands.Answer(line, replies);
    DiscardCapturedStdout();
    return replies.lines;
  }
  // Counts the recorded requests for one sound, stored under "event:" plus its path. The lookup
  // uses find, not the index operator, so asking about a sound that was not requested gives 0 and
  // adds no empty entry to the shared sound state.
  static int Heard(const std::string& sound) {
    const auto it = Sound().requests.find("event:" + sound);
    return it == Sound().requests.end() ? 0 : static_cast<int>(it->second.size());
  }

  // GoogleTest builds a new fixture object for each test, so this registry is new each time too
  // and SetUp has to fill it before Command is of any use.
  ConsoleCommands commands;
};

// ---- The favour and the gamepad ---------------------------------------------------------------

TEST_F(SquadPanelTest, AMetQuestOpensTheRewardOfferOnceAndCountsTheAchievements) {
  // The tracker is compared with its value at the start, so the test does not depend on what the
  // loaded profile already holds.
  const int before = GetTracker("Global_Meta_Perfect");
  MeetQuest();
  squad().Update();
  EXPECT_TRUE(squad().IsFavor());
  EXPECT_TRUE(squad().GetCorpReward().IsOpen());
  EXPECT_EQ(GetTracker("Global_Meta_Perfect"), before + 1);
  // The offer is closed without a claim. The favour's condition has been met already, yet further
  // updates must neither count it again nor bring the offer back.
  CloseWindows();
  Run(3);
  EXPECT_EQ(GetTracker("Global_Meta_Perfect"), before + 1) << "counted once";
  EXPECT_FALSE(squad().GetCorpReward().IsOpen());
  // The claim is marked directly, without choosing a reward; the favour is expected to be gone
  // after the next Update.
  squad().GetCorpReward().SetClaimed();
  squad().Update();
  EXPECT_FALSE(squad().IsFavor()) << "a claimed reward ends the favour";
}

TEST_F(SquadPanelTest, TheGamepadButtonsOfTheClosedPanel) {
  SetGamepadMode();
  struct Case {
    bool favor;
    // Reputation still unspent turns leaving into a question: with 0, button 1 raises the leave
    // request at once, with 2 it opens the confirmation instead.
    int reputation;
    int button;
    const char* opens;  // "reward", "store", "leave", "confirm" or ""
  };
  // Button 3 opens the reward while the favour is on and the store otherwise. Button 1 does
  // nothing during the favour, so the player cannot leave before the reward is dealt with, and
  // button 0 does nothing on the closed panel.
  for (const Case& c : std::vector<Case>{{true, 0, 3, "reward"},
                                         {true, 0, 1, ""},
                                         {false, 0, 3, "store"},
                                         {false, 0, 1, "leave"},
                                         {false, 2, 1, "confirm"},
                                         {false, 0, 0, ""}}) {
    // All rows share one squad, so a window left open by the row before would take the place of
    // the closed panel this test is about.
    CloseWindows();
    squad().SetMayLeave(true);
    squad().SetFavor(c.favor);
    squad().GetMeter().SetReputation(c.reputation);
    squad().OnControllerButton(1, c.button);
    // Stays empty when nothing reacted, which is what the rows with "" expect.
    std::string opened;
    if (squad().GetCorpReward().IsOpen()) opened = "reward";
    if (squad().GetStore().IsOpen()) opened = "store";
    if (squad().TakeLeaveRequest()) opened = "leave";
    if (squad().GetLeaveConfirm().IsOpen()) opened = "confirm";
    EXPECT_EQ(opened, c.opens) << "favour " << c.favor << ", button " << c.button;
  }
}

// ---- The combat-tutorial offer -----------------------------------------------------------------

TEST_F(SquadPanelTest, TheThreeAnswersToTheTutorialOffer) {
  struct Case {
    // Holds the character code, not the digit: '1' is 49.
    int key;  // the answer's number key
    bool starts;
    bool seen;
    bool hidden;
  };
  // The first answer starts the tutorial and leaves it unseen, the second only marks it as seen,
  // and the third marks it as seen and also turns the tutorial tips off.
  for (const Case& c : std::vector<Case>{
           {'1', true, false, false}, {'2', false, true, false}, {'3', false, true, true}}) {
    SCOPED_TRACE(c.key);
    // The seen and hidden flags live in the profile, so each answer gets an empty store and a new
    // profile. The name is built from the key's code, for example "Tester49" for '1'.
    ResetProfileStore();
    ASSERT_TRUE(CreateProfile("Tester" + std::to_string(c.key), true));
    // Emptied for each row, because the last check compares the whole list of offered tips.
    tips.offered.clear();
    CloseWindows();
    squad().SetCombatTutorialOffered(true);
    Run();
    // An assertion that stops the test: without the open choice the key press below would have
    // nothing to answer.
    ASSERT_TRUE(squad().GetTutorialChoice().IsOpen());
    squad().OnKey(1, c.key);
    // The answer's effects are read only after this update has followed the key press.
    squad().Update();
    EXPECT_FALSE(squad().IsTutorialChoicePending());
    EXPECT_EQ(squad().TakeStartTutorial(), c.starts);
    EXPECT_EQ(GetProfile("").IsTutorialSeen("Tutorial_Combat"), c.seen);
    EXPECT_EQ(!GetProfile("").AreTutorialsShown(), c.hidden);
    // The power grid's tip follows each answer; with every tip hidden it shows no more.
    EXPECT_EQ(tips.offered, c.hidden ? std::vector<std::string>{}
                                     : std::vector<std::string>{"Tutorial_PowerGrid"});
  }
}

// ---- The developer commands --------------------------------------------------------------------

TEST_F(SquadPanelTest, TheSquadCommandsThroughTheRegistry) {
  // The starting amount for the sums below: 2 + 5 = 7, then 7 + 3 = 10, and "rich" brings 10 +
  // 1000 = 1010 reputation and 2 + 30 = 32 cores.
  squad().GetMeter().SetReputation(2);
  struct Case {
    std::string line;
    std::vector<std::string> replies;
    std::function<bool(SquadControl&)> done;
    std::string what;
  };
  // Taken before any command runs. The named pilot makes it one more and the random pilot two
  // more, and the unknown name must leave it at two more.
  const int pilots = static_cast<int>(squad().GetPilots(0).size());
  const auto hasPilot = [](SquadControl& s, const std::string& id) {
    for (const std::shared_ptr<Pilot>& pilot : s.GetPilots(0))
      if (pilot && pilot->GetId() == id) return true;
    return false;
  };
  // Taken from the game's own list, so the test names no particular skill; front() needs that list
  // to hold at least one.
  const std::string skill = Pilot::GetAllowedSkills("").front().id;
  // The rows run in order on the same squad and their totals build on each other, so moving,
  // adding or removing a row changes what later rows must expect.
  const std::vector<Case> cases{
      {"money 5",
       {"Y:5 reputation added!"},
       [](SquadControl& s) { return s.GetReputation() == 7; },
       "reputation 7"},
      {"money lots",
       {"Y:lots reputation added!"},
       [](SquadControl& s) { return s.GetReputation() == 7; },
       "a word adds nothing"},
      {"moneyx3",
       {"Y:3 reputation added!"},
       [](SquadControl& s) { return s.GetReputation() == 10; },
       "letters after the name"},
      {"repair 4",
       {"Y:4 repair kits added!"},
       [](SquadControl& s) { return s.GetRepairs() == 4 && Heard("/ui/map/gain_repairs") == 0; },
       "four kits, silently"},
      {"cores 2",
       {"Y:2 cores added!"},
       [](SquadControl& s) { return s.GetCores() == 2; },
       "two cores"},
      {"pilot Pilot_Medic",
       {"Y:Pilot_Medic pilot added!"},
       [&](SquadControl& s) { return hasPilot(s, "Pilot_Medic"); },
       "the named pilot"},
      {"pilot",
       {"Y:Added random pilot using RARITY!!"},
       [&](SquadControl& s) { return static_cast<int>(s.GetPilots(0).size()) == pilots + 2; },
       "a random pilot"},
      {"pilot Nobody_Known",
       {"Y:Nobody_Known doesn't exist!"},
       [&](SquadControl& s) { return static_cast<int>(s.GetPilots(0).size()) == pilots + 2; },
       "no pilot added"},
      {"rich",
       {"Y:You are rich!"},
       [](SquadControl& s) { return s.GetReputation() == 1010 && s.GetCores() == 32; },
       "rich"},
      {"xp 5",
       {},
       [](SquadControl& s) { return s.GetPawns()[0]->GetPilot()->GetXp() == 5; },
       "experience for every pilot"},
      {"skill " + skill,
       {},
       [&](SquadControl& s) {
         return s.GetPawns()[2]->GetPilot()->GetLevel() >= 1 &&
                s.GetPawns()[2]->GetPilot()->GetSkillName(1) != "??";
       },
       "the first skill forced"},
      {"store", {}, [](SquadControl& s) { return s.GetStore().IsOpen(); }, "the store opens"},
      {"reward",
       {},
       [](SquadControl& s) { return s.GetCorpReward().IsOpen(); },
       "the reward offer opens"},
  };
  for (const Case& c : cases) {
    // The command has to run before its effect is checked. A failed row does not stop the loop, so
    // one wrong amount can make later rows fail too.
    EXPECT_EQ(Command(c.line), c.replies) << c.line;
    EXPECT_TRUE(c.done(squad())) << c.line << ": " << c.what;
  }
}

// "upgrade" is the squad's: taken, so never "Command unrecognized", and it changes nothing.
TEST_F(SquadPanelTest, UpgradeIsTakenAndChangesNothing) {
  // Answer is called directly because its result, true for a line that was taken, is the point
  // here.
  SquadCommandReplies replies;
  EXPECT_TRUE(commands.Answer("upgrade", replies));
  EXPECT_TRUE(replies.lines.empty());
  EXPECT_FALSE(squad().IsWindowOpen());
  EXPECT_EQ(squad().GetReputation(), 0);
}

TEST_F(SquadPanelTest, TheCommandsWaitForALiveMapBetweenMissions) {
  // In the registry test these same two lines reply and add reputation. Once the map has released
  // its commands they must give no reply and change nothing.
  map->ReleaseConsoleCommands();
  EXPECT_TRUE(Command("money 5").empty());
  EXPECT_TRUE(Command("rich").empty());
  EXPECT_EQ(squad().GetReputation(), 0);
}

}  // namespace
