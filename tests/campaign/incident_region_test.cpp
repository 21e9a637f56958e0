// An island region as the island map drives it: its states with their alerts and sounds, the
// mission it hosts, the difficulty line, and its entries in the run save.

#include "campaign/incident_region.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/campaign_link.h"
#include "core/lua_table_writer.h"
#include "mission/mission_fixture.h"
#include "render/resource_control.h"
#include "script/lua_lookups.h"
#include "script/lua_table.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "support/script_error_log.h"

namespace {

// Notes whether sounds were suppressed while a mission was being built (the briefing asks the
// corporation).
class SuppressionWatch : public CampaignLink {
 public:
  // Reached through CampaignLink while a mission is built. It notes the suppression flag at that
  // moment and answers with a default Corporation, so the build can go on without a real campaign.
  Corporation GetCurrentCorporation() override {
    seen.push_back(IsSoundSuppressed());
    return {};
  }
  // One entry per call, in call order. The offer test clears it before a build and requires it to
  // be non-empty afterwards, since a loop over an empty list would pass without checking anything.
  std::vector<bool> seen;
};

// Gives a test a fresh, empty region on top of the mission fixture, with the first island's
// incidents created in the scripts and the watch standing in for the campaign.
class IncidentRegionTest : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    // Taken before createIncidents runs, so TearDown can point the global back at the table it
    // named before this test.
    Lua("SavedRegionGlobals = { IslandMissionKinds }");
    Lua("createIncidents('Corp_Grass', 0)");
    EngineLink<CampaignLink>::Install(&watch);
    region = std::make_unique<IncidentRegion>();
  }
  void TearDown() override {
    // The region may own a battle, so it goes first, while the scripts and the base fixture's
    // state are still in place.
    region.reset();
    // Two Lua statements in one chunk; Lua needs no separator between them. Clearing Saved keeps
    // one test's save table from being read by the next.
    Lua("IslandMissionKinds = SavedRegionGlobals[1] Saved = nil");
    // The flag is global and the offer test turns it on. Resetting it here also covers an ASSERT
    // that leaves that test half-way.
    SetSoundSuppressed(false);
    MissionTest::TearDown();
  }
  // Runs the region's frames until its alert is over.
  void ExpireAlert() {
    // The bound of 400 frames is 12.5 s at 1/32 s a frame, far beyond a three-second alert, so an
    // alert that doesn't end fails the assertion below instead of hanging. With no alert up the
    // loop does nothing.
    for (int i = 0; i < 400 && region->GetAlert().IsShowing(); ++i) region->UpdateAnimation();
    ASSERT_FALSE(region->GetAlert().IsShowing());
  }
  // The region's save entries as the island map writes them, run into the global "Saved".
  std::string SaveText(IncidentRegion& saved) {
    // Builds the text alone. A test runs it through Lua() and then reads it back with
    // LuaTable("Saved"), so a round trip also proves that the text is valid Lua.
    LuaTableWriter writer;
    writer.OpenTable("Saved");
    saved.Save(writer);
    writer.CloseTable();
    return writer.GetText();
  }
  // The id is set beforehand and SetMission gets an empty one, which keeps it; a non-empty id
  // there would replace it. Afterwards the region is in REGION_MISSION and holds a built battle.
  void Offer(const std::string& id) {
    region->SetMissionId(id);
    region->SetMission("", "", 1);
  }

  // Declared before the region and so destroyed after it, which keeps the installed link's target
  // alive as long as the region.
  SuppressionWatch watch;
  std::unique_ptr<IncidentRegion> region;
};

// Table of step sequences run on fresh regions. Two rules come out of it: an alert needs a real
// change of state and a call that isn't quiet, while the sounds belong to MissionSecured and
// MissionLost and play on every call, changed state or not.
TEST_F(IncidentRegionTest, StatesShowTheirAlertOnceAndPlayTheirSounds) {
  using Step = std::function<void(IncidentRegion&)>;
  const Step secure = [](IncidentRegion& r) { r.SetState(IncidentRegion::REGION_SECURED, false); };
  const Step lose = [](IncidentRegion& r) { r.SetState(IncidentRegion::REGION_LOST, false); };
  const Step quietSecure = [](IncidentRegion& r) {
    r.SetState(IncidentRegion::REGION_SECURED, true);
  };
  const Step quietLose = [](IncidentRegion& r) { r.SetState(IncidentRegion::REGION_LOST, true); };
  const Step secured = [](IncidentRegion& r) { r.MissionSecured(); };
  const Step lost = [](IncidentRegion& r) { r.MissionLost(); };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    // Compared with the state's number: 2 is secured, 3 is lost.
    int state;
    std::string alert;  // shown by the last step; empty for none
    // Counted over all the steps, unlike the alert. "Mission secured twice" therefore expects two
    // sounds but no alert, because its second step finds the region already secured.
    int securedSounds;
    int lostSounds;
  };
  // In "quietly secured, then secured" the second call isn't quiet but still shows nothing: the
  // state was already 2, so nothing changed.
  const std::vector<Case> cases = {
      {"secured", {secure}, 2, "Alert_Secured", 0, 0},
      {"secured twice", {secure, secure}, 2, "", 0, 0},
      {"lost", {lose}, 3, "Alert_Lost", 0, 0},
      {"lost twice", {lose, lose}, 3, "", 0, 0},
      {"lost, then secured", {lose, secure}, 2, "Alert_Secured", 0, 0},
      {"quiet", {quietSecure}, 2, "", 0, 0},
      {"quiet lost", {quietLose}, 3, "", 0, 0},
      {"quietly secured, then secured", {quietSecure, secure}, 2, "", 0, 0},
      {"mission secured", {secured}, 2, "Alert_Secured", 1, 0},
      {"mission secured twice", {secured, secured}, 2, "", 2, 0},
      {"mission lost", {lost}, 3, "Alert_Lost", 0, 1},
      {"mission lost twice", {lost, lost}, 3, "", 0, 2},
  };
  for (const Case& c : cases) {
    region = std::make_unique<IncidentRegion>();
    region->SetMissionId("Mission3");
    region->SetCeoLine("CEO_Line");
    // Forgets the sounds of the case before, so the counts below belong to this case.
    ClearHeard();
    for (const Step& step : c.steps) {
      // Clears the alert of the previous step. Without this, {secure, secure} would still show the
      // first step's alert and look as if the second had raised it.
      ExpireAlert();
      step(*region);
    }
    EXPECT_EQ(static_cast<int>(region->GetState()), c.state) << c.name;
    EXPECT_EQ(region->GetAlert().IsShowing(), !c.alert.empty()) << c.name;
    if (!c.alert.empty()) {
      EXPECT_EQ(region->GetAlertKey(), c.alert) << c.name;
      EXPECT_EQ(region->GetAlert().GetOffset(),
                Point(region->GetCentre().x + 15, region->GetCentre().y + 5))
          << c.name;
    }
    EXPECT_EQ(Heard("/ui/map/region_secured"), c.securedSounds) << c.name;
    EXPECT_EQ(Heard("/ui/map/region_lost"), c.lostSounds) << c.name;
    // Among these steps, the ones that play a sound are also the ones that end the mission and
    // clear its id. Plain SetState calls leave "Mission3" in place, even when they secure or lose
    // the region.
    const bool ended = c.securedSounds + c.lostSounds > 0;
    EXPECT_EQ(region->GetMissionId(), ended ? "" : "Mission3") << c.name;
    // Securing forgets the CEO line; losing keeps it.
    EXPECT_EQ(region->GetCeoLine(), c.securedSounds > 0 ? "" : "CEO_Line") << c.name;
  }
}

TEST_F(IncidentRegionTest, AnAlertLastsThreeSeconds) {
  region->SetState(IncidentRegion::REGION_SECURED, false);
  ASSERT_TRUE(region->GetAlert().IsShowing());
  // Frames of 1/32 s.
  ASSERT_FLOAT_EQ(FrameTimer::GetDelta(), 1.0f / 32.0f);
  // 94 frames are 94 / 32 = 2.94 s and the four further ones make 98 / 32 = 3.06 s. The two checks
  // bracket three seconds without depending on what happens at frame 96 exactly.
  for (int frame = 0; frame < 94; ++frame) region->UpdateAnimation();
  EXPECT_TRUE(region->GetAlert().IsShowing()) << "still up after 2.94 s";
  for (int frame = 0; frame < 4; ++frame) region->UpdateAnimation();
  EXPECT_FALSE(region->GetAlert().IsShowing()) << "gone after 3.06 s";
}

TEST_F(IncidentRegionTest, AnOfferKeepsTheGivenIdAndBuildsTheMissionSilently) {
  // Both starting values are needed: with false alone, a build that simply switched suppression
  // off at the end would pass too.
  for (const bool suppressedBefore : {false, true}) {
    region = std::make_unique<IncidentRegion>();
    watch.seen.clear();
    SetSoundSuppressed(suppressedBefore);
    region->SetMissionId("Mission3");
    region->SetMission("", "", 1);
    EXPECT_EQ(region->GetMissionId(), "Mission3");
    EXPECT_EQ(region->GetState(), IncidentRegion::REGION_MISSION);
    ASSERT_NE(region->GetMission(), nullptr);
    EXPECT_EQ(region->GetMission()->GetMission(), "Mission3");
    ASSERT_FALSE(watch.seen.empty()) << "the mission asks for its briefing while it is built";
    for (const bool seen : watch.seen) EXPECT_TRUE(seen) << "a sound could play while building";
    EXPECT_EQ(IsSoundSuppressed(), suppressedBefore) << "suppression is given back as it was";
  }
  SetSoundSuppressed(false);
  // A given id replaces the one set before.
  region->SetMission("Mission5", "", 1);
  // The region already holds Mission3's battle here, so the second SetMission has to replace both
  // the id and the battle.
  EXPECT_EQ(region->GetMissionId(), "Mission5");
  EXPECT_EQ(region->GetMission()->GetMission(), "Mission5");
}

// The battle outlives the offered state. GetMission hides it in the other states, and putting the
// state back to REGION_MISSION shows whether the same object is still held.
TEST_F(IncidentRegionTest, OnlyAnOfferedRegionGivesItsMissionAndTheEndLeavesItBehind) {
  Offer("Mission3");
  BoardPlayer* offered = region->GetMission();
  ASSERT_NE(offered, nullptr);
  // 0, 2 and 3 are empty, secured and lost: the states other than offered (1).
  for (const int state : {0, 2, 3}) {
    region->SetState(static_cast<IncidentRegion::RegionState>(state), true);
    EXPECT_EQ(region->GetMission(), nullptr) << state;
    EXPECT_EQ(region->HasMission(), false) << state;
    EXPECT_EQ(region->IsEmpty(), state == 0) << state;
  }
  region->SetState(IncidentRegion::REGION_MISSION, true);
  // Compares pointers, so a battle rebuilt with the same id would fail.
  EXPECT_EQ(region->GetMission(), offered) << "a state change neither builds nor clears it";

  region->MissionSecured();
  // MissionSecured leaves the region secured, where GetMission gives null. The state is forced
  // back just to look at the kept battle.
  region->SetState(IncidentRegion::REGION_MISSION, true);
  EXPECT_EQ(region->GetMission(), offered) << "securing keeps the finished mission";
  region->MissionLost();
  region->SetState(IncidentRegion::REGION_MISSION, true);
  EXPECT_EQ(region->GetMission(), offered) << "losing keeps the finished mission";
  // The battle still knows its own id although the region's was cleared. Callers holding this
  // pointer can go on using it after the mission ends.
  EXPECT_EQ(offered->GetMission(), "Mission3");
}

TEST_F(IncidentRegionTest, AMissionResultCopiesTheObjectivesAndSecuresOrLoses) {
  const std::vector<RepObj> list = {RepObj("Obj_KillAll", "4", "", 1, 1),
                                    RepObj("Obj_GridDamage", "4", "", 0, 1)};
  // kRunning is included because a result other than kWon counts as a loss, even for a mission
  // that hasn't finished.
  for (const MissionResult result :
       {MissionResult::kWon, MissionResult::kLost, MissionResult::kRunning}) {
    SCOPED_TRACE(static_cast<int>(result));
    region = std::make_unique<IncidentRegion>();
    Offer("Mission3");
    region->RecordMissionResult(result, list);
    EXPECT_EQ(region->GetObjectives(), list);
    EXPECT_EQ(region->GetState(), result == MissionResult::kWon ? IncidentRegion::REGION_SECURED
                                                                : IncidentRegion::REGION_LOST);
    EXPECT_EQ(region->GetMissionId(), "");
  }
  // Its own list is kept as it is.
  region->RecordMissionResult(MissionResult::kWon, region->GetObjectives());
  EXPECT_EQ(region->GetObjectives(), list);
}

// DiffMod in the mission's script picks the line: 1 is easy, 2 is hard, and the other values tried
// (0, 5 and -1) fall back to normal with COLOR_NONE.
TEST_F(IncidentRegionTest, TheDifficultyLineFollowsTheMissionScript) {
  struct Case {
    int diffMod;
    const char* key;
    GL_Color colour;
  };
  for (const Case c :
       {Case{1, "Mission_Easy", GL_Color(75, 75, 255, 1)},
        Case{2, "Mission_Hard", GL_Color(242, 82, 78, 1)}, Case{0, "Mission_Normal", COLOR_NONE},
        Case{5, "Mission_Normal", COLOR_NONE}, Case{-1, "Mission_Normal", COLOR_NONE}}) {
    // Mission3 is a shared script table, so the change would leak into later checks; the value is
    // set to nil again after the loop.
    Lua("Mission3.DiffMod = " + std::to_string(c.diffMod));
    region = std::make_unique<IncidentRegion>();
    Offer("Mission3");
    EXPECT_EQ(region->GetDifficultyKey(), c.key) << c.diffMod;
    EXPECT_EQ(region->GetDifficultyLabel(), GetText(c.key, "", "", "")) << c.diffMod;
    const GL_Color colour = region->GetDifficultyColour();
    EXPECT_TRUE(colour.r == c.colour.r && colour.g == c.colour.g && colour.b == c.colour.b &&
                colour.a == c.colour.a)
        << c.diffMod;
  }
  Lua("Mission3.DiffMod = nil");

  // Without a mission on offer: no key and no colour.
  Lua("Mission3.DiffMod = 2");
  // DiffMod is 2 and the battle is still held, so a region that ignored its state would answer
  // "Mission_Hard" here instead of an empty key.
  for (const int state : {0, 2, 3}) {
    region->SetState(static_cast<IncidentRegion::RegionState>(state), true);
    EXPECT_EQ(region->GetDifficultyKey(), "") << state;
    const GL_Color colour = region->GetDifficultyColour();
    EXPECT_TRUE(colour.r == COLOR_NONE.r && colour.a == COLOR_NONE.a) << state;
  }
  Lua("Mission3.DiffMod = nil");
  region->SetState(IncidentRegion::REGION_SECURED, true);
  EXPECT_EQ(region->GetDifficultyLabel(), GetText("Mission_None", "", "", ""));
  region->SetState(IncidentRegion::REGION_EMPTY, true);
  EXPECT_EQ(region->GetDifficultyLabel(), GetText("Mission_None", "", "", ""));

  // A lost region's line says so, and forgets its objectives.
  region->RecordMissionResult(MissionResult::kLost, {RepObj("Obj_KillAll", 0, 1)});
  // Must come before the label is asked for: on a lost region GetDifficultyLabel also empties the
  // objectives, so reading the line changes the region.
  ASSERT_EQ(region->GetObjectives().size(), 1u);
  EXPECT_EQ(region->GetDifficultyLabel(), GetText("Mission_Failed", "", "", ""));
  EXPECT_TRUE(region->GetObjectives().empty());

  // The final region says it is the final one whatever its state.
  IncidentRegion final;
  // The variable name is legal, as final is a keyword in C++ only in certain places.
  final.SetupFinalRegion(Point(10, 20));
  EXPECT_TRUE(final.IsFinal());
  EXPECT_EQ(final.GetName(), GetText("Region_Volcanic_Hive", "", "", ""));
  // Includes 3, lost, where an ordinary region would say "Mission_Failed": being final is decided
  // before the state is looked at.
  for (const int state : {0, 1, 2, 3}) {
    final.SetState(static_cast<IncidentRegion::RegionState>(state), true);
    EXPECT_EQ(final.GetDifficultyLabel(), GetText("Mission_Final", "", "", "")) << state;
  }
}

TEST_F(IncidentRegionTest, AnOfferedRegionSavesItsBattleAndNoObjectives) {
  Offer("Mission3");
  // Quotes in the name must be escaped in the save, or they would end the Lua string early and the
  // chunk would not run.
  region->SetName("Harrow \"Fields\"");
  const std::string text = SaveText(*region);
  const std::size_t mission = text.find("[\"mission\"] = \"Mission3\"");
  const std::size_t player = text.find("[\"player\"] = {");
  const std::size_t state = text.find("[\"state\"] = 1");
  const std::size_t name = text.find("[\"name\"] = \"Harrow \\\"Fields\\\"\"");
  ASSERT_NE(mission, std::string::npos) << text;
  ASSERT_NE(player, std::string::npos) << text;
  ASSERT_NE(state, std::string::npos) << text;
  ASSERT_NE(name, std::string::npos) << text;
  // The writing order is mission, then player, and state before name. The text search checks
  // position as well as presence.
  EXPECT_LT(mission, player);
  EXPECT_LT(state, name);
  EXPECT_EQ(text.find("objectives"), std::string::npos) << text;

  // It comes back whole: the name first, then the mission and its battle.
  Lua(text);
  IncidentRegion loaded;
  // Loading takes two calls on the same table: Load gives the name and objectives, LoadMission the
  // id, the state and the battle.
  loaded.Load(LuaTable("Saved"));
  loaded.LoadMission(LuaTable("Saved"));
  EXPECT_EQ(loaded.GetName(), "Harrow \"Fields\"");
  EXPECT_EQ(loaded.GetMissionId(), "Mission3");
  EXPECT_EQ(loaded.GetState(), IncidentRegion::REGION_MISSION);
  EXPECT_TRUE(loaded.GetObjectives().empty());
  ASSERT_NE(loaded.GetMission(), nullptr);
  EXPECT_EQ(loaded.GetMission()->GetMission(), "Mission3");
  // The id alone would match for any newly built Mission3; the map name checks something the
  // battle itself holds.
  EXPECT_EQ(loaded.GetMission()->GetBoard()->GetMapName(),
            region->GetMission()->GetBoard()->GetMapName());
}

TEST_F(IncidentRegionTest, AFinishedRegionSavesItsObjectivesInOrder) {
  Offer("Mission3");
  // The arguments are saved as text, param1, param2, value and potential, in that order.
  RepObj power("Obj_Storm", "a", "b", 1, 2);
  power.category = REWARD_POWER;
  region->RecordMissionResult(MissionResult::kWon, {RepObj("Obj_KillAll", "4", "", 1, 1), power});
  std::string text = SaveText(*region);
  // RecordMissionResult cleared the id, so an empty string is written, and no player table follows
  // since the region is no longer offered.
  EXPECT_NE(text.find("[\"mission\"] = \"\""), std::string::npos) << text;
  EXPECT_EQ(text.find("player"), std::string::npos) << text;
  const std::vector<std::string> order = {"[\"state\"] = 2",
                                          "[\"name\"]",
                                          "[\"objectives\"] = {",
                                          "[\"0\"] = {",
                                          "[\"text\"] = \"Obj_KillAll\"",
                                          "[\"1\"] = {",
                                          "[\"text\"] = \"Obj_Storm\"",
                                          "[\"param1\"] = \"a\"",
                                          "[\"param2\"] = \"b\"",
                                          "[\"value\"] = 1",
                                          "[\"potential\"] = 2",
                                          "[\"category\"] = 1"};
  // The searches move forward, from the place of the last match. "value" = 1 occurs in entry 0 as
  // well, but by then the search is past entry 1's text, so the match belongs to entry 1.
  std::size_t at = 0;
  for (const std::string& part : order) {
    const std::size_t found = text.find(part, at);
    ASSERT_NE(found, std::string::npos) << part << " after " << at << " in\n" << text;
    at = found;
  }
  Lua(text);
  IncidentRegion loaded;
  loaded.Load(LuaTable("Saved"));
  EXPECT_EQ(loaded.GetObjectives(), region->GetObjectives());

  // A lost region without objectives still writes the table, empty.
  region = std::make_unique<IncidentRegion>();
  region->MissionLost();
  text = SaveText(*region);
  EXPECT_NE(text.find("[\"objectives\"] = {"), std::string::npos) << text;
  EXPECT_NE(text.find("[\"state\"] = 3"), std::string::npos) << text;
  Lua(text);
  // The same object still holds the two objectives loaded above, so this also proves that Load
  // replaces the list instead of adding to it.
  loaded.Load(LuaTable("Saved"));
  EXPECT_TRUE(loaded.GetObjectives().empty());
}

// Numbered keys are strings, read in numeric order, and gaps are closed without placeholders.
TEST_F(IncidentRegionTest, LoadingTakesEveryNumberedObjectiveAndFillsGaps) {
  struct Case {
    std::string saved;
    std::vector<RepObj> objectives;
    std::string name;
  };
  // What an empty entry turns into: the text "Missing Text", no parameters, and 1 for both value
  // and potential.
  RepObj bare("Missing Text", "", "", 1, 1);
  RepObj withCategory("Obj_Storm", "", "", 0, 2);
  withCategory.category = 1;
  // Builds seven entries such as ['0'] = { text = 'T0', value = 0, potential = 3 }. The comma
  // after the last one is allowed in a Lua table.
  std::string seven;
  std::vector<RepObj> sevenObjectives;
  for (int i = 0; i < 7; ++i) {
    seven += "['" + std::to_string(i) + "'] = { text = 'T" + std::to_string(i) +
             "', value = " + std::to_string(i) + ", potential = 3 }, ";
    sevenObjectives.push_back(RepObj("T" + std::to_string(i), "", "", i, 3));
  }
  // Keys '10' and '9' must come back as I, then J; sorted as text, '10' would come first. The keys
  // x and '01' are skipped, since they aren't plain numbers as the save writes them. A save
  // without a name gives "Generic Name".
  const std::vector<Case> cases = {
      {"{}", {}, "Generic Name"},
      {"{ name = 'Oatreach', objectives = { ['0'] = {} } }", {bare}, "Oatreach"},
      {"{ objectives = { ['0'] = { text = 'Obj_Storm', value = 0, potential = 2, "
       "category = 1 } } }",
       {withCategory},
       "Generic Name"},
      {"{ objectives = { ['2'] = { text = 'B' }, ['0'] = { text = 'A' } } }",
       {RepObj("A", "", "", 1, 1), RepObj("B", "", "", 1, 1)},
       "Generic Name"},
      {"{ objectives = { " + seven + "} }", sevenObjectives, "Generic Name"},
      {"{ objectives = { ['10'] = { text = 'J' }, ['9'] = { text = 'I' }, x = { text = 'X' }, "
       "['01'] = { text = 'Z' } } }",
       {RepObj("I", "", "", 1, 1), RepObj("J", "", "", 1, 1)},
       "Generic Name"},
  };
  for (const Case& c : cases) {
    Lua("Saved = " + c.saved);
    IncidentRegion loaded;
    loaded.Load(LuaTable("Saved"));
    EXPECT_EQ(loaded.GetName(), c.name) << c.saved;
    EXPECT_EQ(loaded.GetObjectives(), c.objectives) << c.saved;
  }
}

// LoadMission changes the state only if the save has one: without it the region stays secured,
// takes the id and gets no battle.
TEST_F(IncidentRegionTest, LoadingTheMissionKeepsTheStateWhenItIsMissing) {
  region->SetState(IncidentRegion::REGION_SECURED, true);
  Lua("Saved = { mission = 'Mission4' }");
  region->LoadMission(LuaTable("Saved"));
  EXPECT_EQ(region->GetState(), IncidentRegion::REGION_SECURED);
  EXPECT_EQ(region->GetMissionId(), "Mission4");
  EXPECT_EQ(region->GetMission(), nullptr);
  // An offered mission without its battle is a damaged save: the run's loader refuses it.
  Lua("Saved = { mission = 'Mission4', state = 1 }");
  // State 1 promises a battle, but the table has no player entry to build it from, so loading
  // throws rather than leave an offered region without a mission.
  EXPECT_ANY_THROW(region->LoadMission(LuaTable("Saved")));
  EXPECT_FALSE(region->GetAlert().IsShowing()) << "loading shows no alert";
}

TEST_F(IncidentRegionTest, TheFinalRegionComesBackUnderItsOwnName) {
  // Prepares the final mission's script data before SetMission asks for Mission0.
  Lua("createFinalMission()");
  IncidentRegion final;
  final.SetupFinalRegion(Point(540, 260));
  final.SetMission("Mission0", "", 0);
  const std::string text = SaveText(final);
  Lua(text);
  // Spoils the saved name on purpose, so the expected name can come only from SetupFinalRegion.
  Lua("Saved.name = 'Something Else'");
  IncidentRegion loaded;
  loaded.Load(LuaTable("Saved"));
  loaded.LoadMission(LuaTable("Saved"));
  // Called after both loads, because Load would otherwise put the saved name back over the final
  // region's own. It leaves the loaded state, id and battle as they are.
  loaded.SetupFinalRegion(Point(540, 260));
  EXPECT_EQ(loaded.GetName(), GetText("Region_Volcanic_Hive", "", "", ""));
  EXPECT_EQ(loaded.GetState(), IncidentRegion::REGION_MISSION);
  EXPECT_EQ(loaded.GetMissionId(), "Mission0");
  ASSERT_NE(loaded.GetMission(), nullptr);
  EXPECT_EQ(loaded.GetMission()->GetMission(), "Mission0");
  EXPECT_EQ(loaded.GetOrigin(), Point(540, 260));
}

TEST_F(IncidentRegionTest, TheObjectivesComeFromTheMissionScriptUntilTheMissionEnds) {
  scriptErrors.Expect();             // the test damages script data on purpose
  region->SetMissionId("Mission3");  // a kill mission on our first island
  // The state passed in decides whether the script is asked. Empty asks it; secured and lost,
  // further down, leave the list alone.
  region->UpdateObjectives(IncidentRegion::REGION_EMPTY);
  ASSERT_EQ(region->GetObjectives().size(), 2u);
  EXPECT_EQ(region->GetObjectives()[0].text, "Obj_KillAll");
  EXPECT_EQ(region->GetObjectives()[0].potential, 1);
  EXPECT_EQ(region->GetObjectives()[0].rep, 0);
  // A finished region keeps what its mission recorded.
  region->RecordMissionResult(MissionResult::kWon, {RepObj("Obj_Storm", 1, 1)});
  region->UpdateObjectives(IncidentRegion::REGION_SECURED);
  region->UpdateObjectives(IncidentRegion::REGION_LOST);
  EXPECT_EQ(region->GetObjectives(), std::vector<RepObj>{RepObj("Obj_Storm", 1, 1)});
  // A script that answers no table gives the empty list.
  Lua("Saved = Mission3.GetObjectiveList Mission3.GetObjectiveList = function() return 5 end");
  // Catches what the failing script call prints, so that it stays out of the test's output.
  testing::internal::CaptureStdout();
  // The region itself is still secured from the result above; passing REGION_MISSION is what makes
  // it ask the script again and drop the recorded objective.
  region->UpdateObjectives(IncidentRegion::REGION_MISSION);
  DiscardCapturedStdout(true);
  // Puts the real function back before anything else is checked, as the script table is shared.
  Lua("Mission3.GetObjectiveList = Saved");
  EXPECT_TRUE(region->GetObjectives().empty());
}

TEST_F(IncidentRegionTest, ThePortraitSitsBesideTheBoxAtItsLayoutPoint) {
  const Point layout = GetImageLoc("mission_ceo_portrait");
  const int infoWidth = gResourceControl.GetBox("map_info")->w;
  // The box has no layout yet: its rectangle is (-1, -1, -1, -1).
  EXPECT_EQ(region->GetBoxRect().w, -1);
  // Integer division rounds toward zero, so (-1) / 2 is 0 and the portrait lands at layout.x -
  // infoWidth / 2. Rounding down would put it one pixel further left.
  EXPECT_EQ(region->GetPortraitPosition(0, 0),
            Point(layout.x + (-1) / 2 - infoWidth / 2, layout.y));
  // The pawn number and width passed in make no difference to the anchor: it is the portrait's
  // place with no offset.
  EXPECT_EQ(static_cast<PawnHolder&>(*region).GetVoiceAnchor(3, 450),
            region->GetPortraitPosition(0, 0));
  EXPECT_EQ(static_cast<PawnHolder&>(*region).GetPawn(1), nullptr);
  // The width comes back as given.
  EXPECT_EQ(static_cast<PawnHolder&>(*region).GetVoiceWidth(1), 450);
  EXPECT_EQ(region->GetBoxPosition(), Point());
}

TEST_F(IncidentRegionTest, RegionColoursComeFromTheScriptsAndAFailedCallGivesWhite) {
  scriptErrors.Expect();  // the test damages script data on purpose
  const GL_Color red = GetColor("region_red");
  const GL_Color redBlind = GetColor("region_red_cb");
  EXPECT_FALSE(red.r == redBlind.r && red.g == redBlind.g && red.b == redBlind.b);
  EXPECT_EQ(IncidentRegion::ColourSuffix(), "");
  // The suffix is added to a colour's name, as in "region_red" and "region_red_cb". The setting is
  // global, so it goes back to 0 right after the check.
  SetSetting("colorblind", 1);
  EXPECT_EQ(IncidentRegion::ColourSuffix(), "_cb");
  SetSetting("colorblind", 0);
  // A script that fails gives opaque white on the drawing layer's scale, not a near-black
  // (1, 1, 1).
  Lua("SavedGetColor = GetColor GetColor = function() error('no colours') end");
  testing::internal::CaptureStdout();
  const GL_Color failed = GetColor("region_red");
  DiscardCapturedStdout(true);
  Lua("GetColor = SavedGetColor");
  // The script error stays recorded in the Lua state after the call, so it is cleared once the
  // real GetColor is back.
  gActiveLua.ClearError();
  // Colour channels run from 0 to 255 while alpha runs from 0 to 1, hence 255 for the three
  // channels and 1 for the last.
  EXPECT_EQ(failed.r, 255.0f);
  EXPECT_EQ(failed.g, 255.0f);
  EXPECT_EQ(failed.b, 255.0f);
  EXPECT_EQ(failed.a, 1.0f);
}

}  // namespace
