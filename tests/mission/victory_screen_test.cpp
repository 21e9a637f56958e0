// The results screen without a window: what its filling counts, where its rows go, what a pilot
// row says, and its flow from opening through the pod page to the closing grant, driven by its
// own update and the gamepad's confirm button.

#include "mission/victory_screen.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/settings.h"
#include "board/campaign_link.h"
#include "mission/mission_fixture.h"
#include "profiles/profile_store.h"
#include "progress/profiles.h"
#include "script/lua_lookups.h"
#include "skills/passive_skills.h"
#include "text/text_label.h"
#include "units/effect_applier.h"

namespace {

// Puts recorders in place of the campaign link, the profile link and the effect applier, then
// checks what the results screen reports to each of them. The fixture installs the recorders
// before it starts the mission and notes the profile's failure count afterwards, so failures are
// compared as differences. Setting objectives already reports progress, while rewards reach the
// applier when the screen closes. Tests of the flow fill a screen, open it and call its update
// until a state is reached, because the board's flight, the rows, the pod door and the closing
// fade take several frames.
struct QuestLink : CampaignLink {
  void SetQuestProgress(int quest, int value) override { sets.push_back({quest, value}); }
  std::vector<std::pair<int, int>> sets;
};

struct CountingProfileLink : ProfileLink {
  // Sums the amounts per id, so several reports within one filling are read back as one total. The
  // flag in the third argument is ignored.
  bool AddAchievementProgress(const std::string& id, int amount, bool) override {
    added[id] += amount;
    return false;
  }
  std::map<std::string, int> added;
};

struct GrantLog : EffectApplier {
  // Keeps empty effects too, and in order of arrival, so a test can tell a closing that granted
  // nothing new from one that applied nothing at all.
  bool ApplyEffect(Effect effect) override {
    applied.push_back(effect);
    return true;
  }
  std::vector<Effect> applied;
};

// `rep` is what was earned and `potential` what was on offer. Objective(REWARD_REP, 1, 2) is
// therefore one short and counts as imperfect, while 0 of 0 counts as perfect.
RepObj Objective(int category, int rep, int potential, const std::string& text = "Obj_KillAll") {
  RepObj objective(text, rep, potential);
  objective.category = category;
  return objective;
}

class VictoryScreenTest : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    EngineLink<CampaignLink>::Install(&quests);
    EngineLink<ProfileLink>::Install(&achievements);
    SetCampaignApplier(&grants);
    StartKill();
    // Taken after the mission has started, so Failures() leaves out whatever the profile had
    // counted before the test body runs.
    failuresBefore = GetProfile("").GetStatTracker().GetCurrent().failures;
  }
  void TearDown() override {
    // The applier points at a member of this fixture, so it is withdrawn before the fixture is
    // destroyed.
    SetCampaignApplier(nullptr);
    // Undoes the passive previewed by the pilot row test, which would otherwise change how a dead
    // pilot's row reads elsewhere.
    SetPreviewPassive("");
    MissionTest::TearDown();
  }
  int Failures() const {
    return GetProfile("").GetStatTracker().GetCurrent().failures - failuresBefore;
  }
  // Updates until the condition holds; false when it never does within `frames`.
  template <typename Condition>
  bool RunUntil(VictoryScreen& screen, Condition condition, int frames = 400) {
    // The condition is tested before each update, so one that already holds costs no frame. The
    // test after the loop covers the state left by the last update: 20 frames mean up to 20
    // updates and 21 tests.
    for (int i = 0; i < frames; ++i) {
      if (condition()) return true;
      screen.Update();
    }
    return condition();
  }
  // A screen filled as the mission fills it, with objectives that offer nothing (so their
  // rows are done as soon as they show) and no pod.
  VictoryScreen& Filled(std::vector<RepObj> list = {Objective(REWARD_REP, 0, 0)}) {
    // This is the player's own screen, not a copy. SetObjectives reports progress as it fills, so
    // a list with a shortfall would also raise the recorders' totals and the failure count.
    VictoryScreen& screen = player->GetResultsScreen();
    screen.SetBoard(&B());
    screen.SetObjectives(std::move(list));
    screen.SetResult(BoardPlayer::kWon);
    return screen;
  }
  // Sends both halves of the button press, so the button is not left held for the steps that
  // follow.
  static void PressConfirm(VictoryScreen& screen) {
    screen.OnGamepadButton(FocusWindow::kPress, 0);
    screen.OnGamepadButton(FocusWindow::kRelease, 0);
  }

  QuestLink quests;
  CountingProfileLink achievements;
  GrantLog grants;
  int failuresBefore = 0;
};

TEST_F(VictoryScreenTest, FillingCountsEachImperfectObjectiveAndTheReputationOnce) {
  struct Row {
    const char* name;
    std::vector<RepObj> list;
    int imperfect;
    int islandRep;
    int cores;  // of the reward handed to the core rows
  };
  const Row rows[] = {
      {"all perfect", {Objective(REWARD_REP, 1, 1), Objective(REWARD_POWER, 1, 1)}, 0, 1, 0},
      {"one short", {Objective(REWARD_REP, 1, 2), Objective(REWARD_POWER, 1, 1)}, 1, 1, 0},
      {"two short", {Objective(REWARD_REP, 0, 2), Objective(REWARD_POWER, 0, 1)}, 2, 0, 0},
      {"a core", {Objective(REWARD_TECH, 1, 1)}, 0, 0, 1},
      {"reputation adds", {Objective(REWARD_REP, 2, 2), Objective(REWARD_REP, 1, 1)}, 0, 3, 0},
      {"empty", {}, 0, 0, 0},
  };
  for (const Row& row : rows) {
    quests.sets.clear();
    achievements.added.clear();
    // The recorders are cleared for each row, but the profile's failure count keeps growing, so
    // each row needs its own starting value.
    const int failures = Failures();
    VictoryScreen screen;
    screen.SetObjectives(row.list);
    EXPECT_EQ(static_cast<int>(quests.sets.size()), row.imperfect) << row.name;
    // Each imperfect objective sets quest 0 to 1, so "two short" records the same pair twice.
    for (const auto& set : quests.sets) EXPECT_EQ(set, std::make_pair(0, 1)) << row.name;
    // This id and the next rise by one for each imperfect objective, whatever their names suggest:
    // "two short" gives 2 for both and "all perfect" gives 0.
    EXPECT_EQ(achievements.added["Global_Island_Perfect"], row.imperfect) << row.name;
    EXPECT_EQ(achievements.added["Global_Challenge_Perfect"], row.imperfect) << row.name;
    EXPECT_EQ(Failures() - failures, row.imperfect) << row.name;
    // Only earned reputation is summed. "one short" gives 1 from its 1 of 2, and the power
    // objective beside it adds nothing. Reading an id that was never reported yields 0, which is
    // what "empty" expects.
    EXPECT_EQ(achievements.added["Global_Island_Rep"], row.islandRep) << row.name;
    EXPECT_EQ(screen.GetObjectiveReward().cores, row.cores) << row.name;
  }
}

TEST_F(VictoryScreenTest, ALostRegionCountsTheMissionsListThenTheFailedRewardsRow) {
  // The mission's own list holds one imperfect objective; the failed-rewards row offers
  // nothing and so is perfect: each call counts its own list, one failure in all.
  Lua("function Mission_Kill:BaseCompletedObjectives() "
      "return { Objective(\"Obj_KillAll\", 0, 1) } end");
  for (Point p : {Point(1, 1), Point(2, 1)})
    PutMech(p)->SetPilot(std::make_shared<Pilot>("Pilot_Original"));
  player->ChangeTurn(BoardPlayer::kPlayerTurn);
  player->ChangeTurn(BoardPlayer::kEnemyPhase);
  // The mechs die during the enemy phase, and the result is read only after the enemy turn has
  // passed back to the player.
  B().KillPawns(TEAM_MECH);
  player->ChangeTurn(BoardPlayer::kEnemyTurn);
  player->ChangeTurn(BoardPlayer::kPlayerTurn);
  ASSERT_EQ(player->GetResult(), BoardPlayer::kLost);
  EXPECT_EQ(Failures(), 1);
  EXPECT_EQ(achievements.added["Global_Island_Perfect"], 1);
  // The failed-rewards row replaces the mission's list on the screen instead of joining it,
  // although the earlier list has already been counted.
  const std::vector<RepObj> shown = player->GetResultsScreen().GetObjectives();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Victory_FailedRewards");
}

TEST_F(VictoryScreenTest, RowsAndThePanelFollowTheObjectiveCount) {
  const Point reputation = GetImageLoc("victory_reputation");
  const Point pilot = GetImageLoc("victory_pilot");
  VictoryScreen screen;
  // Read before any objectives are set, because the panel's size depends on their number. The loop
  // measures growth against this box.
  const Rect2D stats = screen.GetPanelRect();  // no objectives: the layout's box
  struct Row {
    int count;
    int firstShift;  // of the first row from the reputation point
    int grownUp;     // the panel's top moves up by
    int grownDown;   // its bottom moves down by
  };
  // One screen serves all the counts, so the shifts must not add up from one filling to the next.
  // From four objectives on, the values stay fixed: with six, the last row lies at -50 + 5 * 43 =
  // 165 below the reputation point.
  for (const Row row : {Row{1, 5, 0, 0}, Row{2, 0, 0, 0}, Row{3, -10, 0, 35}, Row{4, -50, 35, 35},
                        Row{6, -50, 35, 35}}) {
    screen.SetObjectives(
        std::vector<RepObj>(static_cast<std::size_t>(row.count), Objective(REWARD_REP, 1, 1)));
    EXPECT_EQ(screen.GetRowAnchor(0), reputation + Point(0, row.firstShift)) << row.count;
    // The second anchor is asked for even when there is one objective, so an anchor must follow
    // from the index and the count, not from a row that exists.
    EXPECT_EQ(screen.GetRowAnchor(1).y - screen.GetRowAnchor(0).y, 43) << row.count;
    const Rect2D panel = screen.GetPanelRect();
    EXPECT_EQ(stats.y - panel.y, row.grownUp) << row.count;
    // Compares bottom edges, not heights. With four objectives the top rises 35 and the bottom
    // drops 35, so the panel is 70 taller.
    EXPECT_EQ((panel.y + panel.h) - (stats.y + stats.h), row.grownDown) << row.count;
  }
  EXPECT_EQ(screen.GetPilotRowAt(0), pilot);
  EXPECT_EQ(screen.GetPilotRowAt(2), pilot + Point(2 * 95, 0));
}

TEST_F(VictoryScreenTest, APilotRowSaysTheExperienceTheFateOrThePromotion) {
  Lua("Pilot_TestSurvivor = PilotBase:new({ Skill = 'Survive_Death' })");
  struct Row {
    const char* name;
    const char* pilot;  // "" for none: the artificial one
    int kills;
    bool dead;
    bool promoted;
    bool maxLevel;
    bool medical;
    std::string text;
    bool warning;
  };
  // The expected texts come from the same look-up as the screen's, so they hold for whatever
  // wording is loaded. A loss passes the amount without its sign: -3 is looked up as "3".
  const std::string gain2 = GetText("Victory_XP_Gain", "2", "", "");
  const std::string loss3 = GetText("Victory_XP_Loss", "3", "", "");
  // The rows fix which text wins. An artificial pilot reads "---" even when dead, a death replaces
  // the experience unless the medical passive is on, and only the two fates carry a warning. A
  // promotion leaves the second line empty.
  const Row rows[] = {
      {"gain", "Pilot_Original", 2, false, false, false, false, gain2 + " \n0/25", false},
      {"loss", "Pilot_Original", -3, false, false, false, false, loss3 + " \n0/25", false},
      {"artificial", "", 2, false, false, false, false, "---", false},
      {"artificial and dead", "", 2, true, false, false, false, "---", false},
      {"killed", "Pilot_Original", 2, true, false, false, false,
       GetText("Victory_Killed_In_Action", "", "", ""), true},
      {"survives", "Pilot_TestSurvivor", 2, true, false, false, false,
       GetText("Victory_Severely_Injured", "", "", ""), true},
      {"dead with a medic", "Pilot_Original", 2, true, false, false, true, gain2 + " \n0/25",
       false},
      {"promoted", "Pilot_Original", 2, false, true, false, false, gain2 + " \n", false},
      {"top level", "Pilot_Original", 2, false, false, true, false,
       GetText("Victory_Max_Level", "", "", ""), false},
  };
  for (const Row& row : rows) {
    Pawn* mech = PutMech(FreeRoad());
    // A mech without a pilot of its own is flown by its artificial one.
    if (row.pilot[0] != '\0') mech->SetPilot(std::make_shared<Pilot>(row.pilot));
    // Repeats until the pilot reports the top level, so the row does not depend on how much
    // experience a level takes.
    if (row.maxLevel)
      while (!mech->GetPilot()->IsMaxLevel()) mech->GetPilot()->AddXp(100);
    if (row.dead) mech->Kill(true);
    // Set for every row, so the medic of one row does not spare the pilot of the next.
    SetPreviewPassive(row.medical ? "Passive_Medical" : "");
    const VictoryScreen::PilotText text =
        VictoryScreen::GetPilotText(*mech, row.kills, row.promoted);
    EXPECT_EQ(text.text, row.text) << row.name;
    EXPECT_EQ(text.warning, row.warning) << row.name;
    EXPECT_EQ(text.promoted, row.promoted) << row.name;
  }
}

TEST_F(VictoryScreenTest, WithoutAPodContinueClosesAtOnceApplyingOnlyAnEmptyReward) {
  VictoryScreen& screen = Filled();
  screen.Open();
  EXPECT_TRUE(screen.IsShown());
  EXPECT_FALSE(screen.IsContinueActive()) << "the board is still flying in";
  ASSERT_TRUE(RunUntil(screen, [&] { return screen.IsContinueActive(); }));
  EXPECT_EQ(screen.GetShownRows().size(), 1u);
  PressConfirm(screen);
  // The objectives' reward is applied even when it is empty, so a closing without a pod leaves
  // exactly one entry.
  ASSERT_EQ(grants.applied.size(), 1u);
  EXPECT_TRUE(grants.applied[0].IsEmpty());
  // IsOpen turns false as soon as the closing starts, while IsShown stays true until the fade has
  // ended.
  EXPECT_FALSE(screen.IsOpen());
  EXPECT_TRUE(screen.IsShown()) << "the closing fade";
  // A second closing grants nothing; an opening during the fade does nothing.
  screen.Close();
  screen.Open();
  EXPECT_FALSE(screen.IsOpen());
  EXPECT_EQ(grants.applied.size(), 1u);
  ASSERT_TRUE(RunUntil(
      screen, [&] { return !screen.IsShown(); }, 20));
  // After the fade it opens again, as a new screen.
  screen.Open();
  EXPECT_TRUE(screen.IsOpen());
}

TEST_F(VictoryScreenTest, ContinueWaitsForEveryRowTheIdleBoardAndTheFlight) {
  VictoryScreen& screen = Filled(
      {Objective(REWARD_REP, 0, 0), Objective(REWARD_REP, 0, 0), Objective(REWARD_REP, 0, 0)});
  screen.Open();
  // Stays -1 if Continue never becomes active, which fails the check below. Otherwise it holds the
  // number of rows shown on the first active frame.
  int revealedAtActive = -1;
  for (int i = 0; i < 400 && revealedAtActive < 0; ++i) {
    screen.Update();
    if (screen.IsContinueActive())
      revealedAtActive = static_cast<int>(screen.GetShownRows().size());
    if (screen.GetShownRows().empty()) {
      EXPECT_FALSE(screen.IsContinueActive()) << "no row before the board has arrived";
    }
  }
  EXPECT_EQ(revealedAtActive, 3);
  // The loop stops on the frame that enables Continue, so this describes the board at that very
  // moment.
  EXPECT_FALSE(B().IsBusy());
}

TEST_F(VictoryScreenTest, ReopenShowsTheBoardAlreadyInItsFrame) {
  VictoryScreen& screen = Filled();
  screen.Reopen();
  EXPECT_TRUE(screen.IsOpen());
  EXPECT_FLOAT_EQ(screen.GetMapZoom().GetProgress(-1.0f), 1.0f);
  screen.Update();
  EXPECT_EQ(screen.GetShownRows().size(), 1u) << "the first row shows at once";
}

TEST_F(VictoryScreenTest, APodSplitsIntoAWeaponAndItsCoresOnlyWhenItHoldsBoth) {
  struct Row {
    const char* name;
    Effect reward;
    std::size_t items;
  };
  Effect weaponAndCores;
  // An item with a weapon or a pilot gives up its cores to a second item: the weapon with 2 cores
  // becomes the weapon with 0 cores, then 2 cores alone. Without such a companion the reward stays
  // one item.
  weaponAndCores.weapon = "Prime_Punchmech";
  weaponAndCores.cores = 2;
  Effect pilotAndCore;
  pilotAndCore.pilot = "Pilot_Original";
  pilotAndCore.cores = 1;
  Effect cores;
  cores.cores = 2;
  Effect money;
  money.money = 3;
  for (const Row& row :
       {Row{"weapon and cores", weaponAndCores, 2}, Row{"pilot and a core", pilotAndCore, 2},
        Row{"cores", cores, 1}, Row{"no cores", money, 1}}) {
    VictoryScreen screen;
    screen.SetPod(PodState::kOnBoard, row.reward, false);
    const std::vector<Effect> items = screen.GetPodItems();
    // Must stop the test on a mismatch, since the lines below index into the items.
    ASSERT_EQ(items.size(), row.items) << row.name;
    if (row.items == 2) {
      EXPECT_EQ(items[0].cores, 0) << row.name;
      EXPECT_EQ(items[0].weapon, row.reward.weapon) << row.name;
      EXPECT_EQ(items[0].pilot, row.reward.pilot) << row.name;
      EXPECT_EQ(items[1].cores, row.reward.cores) << row.name;
      EXPECT_TRUE(items[1].weapon.empty() && items[1].pilot.empty()) << row.name;
    } else {
      EXPECT_EQ(items[0].cores, row.reward.cores) << row.name;
    }
  }
}

TEST_F(VictoryScreenTest, ThePodPageOpensTheDoorOnceAndGrantsThePodOnceAtTheClosing) {
  for (const bool rare : {false, true}) {
    grants.applied.clear();
    achievements.added.clear();
    Effect reward;
    reward.cores = 1;
    reward.money = 2;
    VictoryScreen screen;
    screen.SetBoard(&B());
    screen.SetObjectives({Objective(REWARD_POD, 0, 0, "Pod_Objective")});
    screen.SetPod(PodState::kOnBoard, reward, rare);
    screen.Open();
    ASSERT_TRUE(RunUntil(screen, [&] { return screen.IsContinueActive(); })) << rare;
    PressConfirm(screen);
    EXPECT_TRUE(screen.IsPodPage());
    EXPECT_FALSE(screen.IsContinueActive()) << "the door is shut";
    EXPECT_TRUE(grants.applied.empty());

    // A click beside the door does nothing; on the door (the page stands 50 higher) it opens,
    // and counts the pod (a rare one also its own progress).
    const Rect2D door = BoxRef("pod_door").GetRect();
    // The box gives the door's place in the layout, while the page is drawn kPodLift higher, so
    // the lift is subtracted to hit the door where it appears.
    const Point onDoor(door.x + door.w / 2, door.y + door.h / 2 - VictoryScreen::kPodLift);
    Profile& profile = GetProfile("");
    // Pods and the rare progress are read from the profile itself, not from the recorder, so they
    // are compared with their values before the click.
    const int pods = profile.GetStatTracker().GetPods();
    const int rareCount = profile.GetAchievements().GetTracker("Global_Pilot_Face");
    // Same height as the door but 40 left of its edge, so only the horizontal position makes this
    // click miss.
    screen.OnMouseMove(door.x - 40, onDoor.y);
    screen.OnClick();
    EXPECT_FALSE(screen.IsPodOpened()) << rare;
    screen.OnMouseMove(onDoor.x, onDoor.y);
    screen.OnClick();
    EXPECT_TRUE(screen.IsPodOpened()) << rare;
    screen.Update();
    screen.OnClick();  // on the sliding door
    EXPECT_EQ(profile.GetStatTracker().GetPods(), pods + 1) << "a sliding door opens no more";
    EXPECT_EQ(profile.GetAchievements().GetTracker("Global_Pilot_Face"),
              rareCount + (rare ? 1 : 0));

    // Continue waits for the door (0.66 s) and the reveal (1.0 s).
    float waited = 0.0f;
    // The limit of 3 seconds ends the wait if Continue never becomes active, and the checks on the
    // door and the reveal then report it.
    while (!screen.IsContinueActive() && waited < 3.0f) {
      screen.Update();
      waited += FrameTimer::GetDelta();
    }
    // One update already ran before the waiting was counted, so the allowance of two frames covers
    // it with one to spare.
    EXPECT_GE(waited + 2.0f * FrameTimer::GetDelta(), VictoryScreen::kRevealSeconds) << rare;
    EXPECT_TRUE(screen.GetDoorOpen().done && screen.GetItemReveal().done) << rare;
    PressConfirm(screen);
    // The pod is granted at this second confirm, not when its door opens, and it comes before the
    // objectives' reward.
    ASSERT_EQ(grants.applied.size(), 2u) << "the pod, then the empty reward";
    EXPECT_EQ(grants.applied[0].cores, 1);
    EXPECT_EQ(grants.applied[0].money, 2);
    EXPECT_TRUE(grants.applied[1].IsEmpty());
    screen.Close();
    EXPECT_EQ(grants.applied.size(), 2u) << "a second closing grants nothing";
  }
}

TEST_F(VictoryScreenTest, GamepadButtonNineShowsEveryPodTooltipWhileHeld) {
  VictoryScreen& screen = Filled();
  screen.Open();
  SetGamepadMode();
  screen.OnGamepadButton(FocusWindow::kPress, 9);
  EXPECT_TRUE(screen.IsShowingInfo());
  screen.OnGamepadButton(FocusWindow::kRelease, 9);
  EXPECT_FALSE(screen.IsShowingInfo());
  // Puts the input mode back, since the test switched it to the gamepad.
  SetMouseMode();
}

}  // namespace
