// The island map: the four corporations, an island's layout and names, its course from the
// tower's neighbours to the tower battle, leaving it, and its RegionData block in the run save.

#include "campaign/island_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/campaign_link.h"
#include "campaign/incident_region.h"
#include "mission/mission_fixture.h"
#include "profiles/profile_store.h"
#include "progress/achievements.h"
#include "progress/progress_state.h"
#include "script/lua_table.h"
#include "script/save_read.h"
#include "sound/sound_state.h"
#include "support/first_mission.h"
#include "support/script_error_log.h"

namespace {

// The battle model reads the current corporation as the game's link answers it.
class CurrentCorporationLink : public CampaignLink {
 public:
  // The leading :: picks the free function. Without it the name would resolve to this override,
  // which would then call itself without end.
  Corporation GetCurrentCorporation() override { return ::GetCurrentCorporation(); }
};

// Each test gets a fresh map on top of the loaded mission scripts. The map reads script globals,
// the profile, the progress state and the current corporation, all of which outlive a single test,
// so SetUp saves or resets them and TearDown puts them back. A test that changes any other script
// global has to restore it itself.
class IslandMapTest : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    // The order of this list matters: TearDown assigns the values back by position, so a global
    // added here must be added at the same place there, and the count there raised.
    Lua("SavedIslandGlobals = { Network_Island_0, Network_Island_1, Network_Island_2, "
        "Network_Island_3, Region_Data, Island_Locations, Corp_Grass, IslandMissionKinds }");
    ResetProfileStore();
    ResetProgressState();
    savedCorporation = CurrentCorporation();
    map = std::make_unique<IslandMap>();
  }
  void TearDown() override {
    // The map goes first, while the script globals and stores it was working with are still in
    // place.
    map.reset();
    // The explicit range 1 to 8 is needed because a test may start with one of these globals
    // unset: a nil in the list makes its length unreliable, and a plain unpack could stop early.
    // RegionData is cleared as well, since several tests assign it and a later Load would read
    // what they left.
    Lua("Network_Island_0, Network_Island_1, Network_Island_2, Network_Island_3, Region_Data, "
        "Island_Locations, Corp_Grass, IslandMissionKinds = unpack(SavedIslandGlobals, 1, "
        "8) RegionData = nil");
    CurrentCorporation() = savedCorporation;
    ResetProfileStore();
    ResetProgressState();
    MissionTest::TearDown();
  }

  // The current profile's count of finished games.
  void SetGamesPlayed(int games) {
    // The count goes in the way a saved profile would deliver it, through a table that the stat
    // tracker loads. The global exists only for that one call.
    Lua("GamesPlayedFixture = { stat_tracker = { games = " + std::to_string(games) + " } }");
    GetProfile("").GetStatTracker().Load(LuaTable("GamesPlayedFixture"));
    Lua("GamesPlayedFixture = nil");
  }

  // A network for island 0 whose only region with two or three neighbours is 3 (its
  // neighbours 2 and 5), and whose other regions lead on in a chain.
  void ScriptedNetwork() {
    // The links are one-way: 3 lists 2, but 2 lists only 6. An empty list means that finishing the
    // region opens nothing further. Call this before Enter, because the layout is made when the
    // island opens.
    Lua("Network_Island_0 = { ['0'] = {1}, ['1'] = {0}, ['2'] = {6}, ['3'] = {2, 5}, "
        "['4'] = {}, ['5'] = {7, 6}, ['6'] = {}, ['7'] = {} }");
  }
  // The new campaign first sets the map back to its start, so a test can call this repeatedly on
  // one map and count its turns from 0 each time.
  void Enter(int slot) {
    map->NewCampaign();
    map->OpenIsland(slot);
  }
  // As plain numbers a whole island fits in one comparison: 1 is a region with a mission on offer,
  // 2 a secured one, 3 a lost one, and 0 a region that is none of these.
  std::vector<int> StateOf() const {
    std::vector<int> states;
    for (int i = 0; i < IslandMap::kRegionCount; ++i)
      states.push_back(static_cast<int>(map->GetRegion(i)->GetState()));
    return states;
  }
  // Plays the region's mission: its box opens, the start is pressed and zooms, the map takes it.
  BoardPlayer* Choose(int region) {
    // The order is fixed: the start can only be requested on the opened region, the battle begins
    // when its zoom has finished, and it is Update that notices this and makes the battle ready
    // for TakeBattle. The result is null if no battle was started, so callers check it before
    // going on.
    map->OpenRegion(region);
    map->GetRegion(region)->RequestStart();
    FinishStartZoom(*map->GetRegion(region));
    map->Update();
    return map->TakeBattle();
  }

  // A copy of the global current corporation, taken before the test's map can change it.
  Corporation savedCorporation;
  // A member and not a local, so the address given to EngineLink stays valid until the fixture
  // itself is destroyed.
  CurrentCorporationLink campaign;
  std::unique_ptr<IslandMap> map;
};

TEST_F(IslandMapTest, ANewCampaignDealsTheFourCorporationsInOrder) {
  GetProfile("").SetUnlockedIsland(3);
  map->NewCampaign();
  const char* keys[] = {"Corp_Grass", "Corp_Desert", "Corp_Snow", "Corp_Factory"};
  // The position in the list and the id are the same number. The text keys are built from the
  // script table's name: "Corp_Grass" gives "Corp_Grass_Name", "Corp_Grass_CEO_Name" and so on.
  for (int i = 0; i < 4; ++i) {
    const IslandRecord& island = map->GetIslands()[static_cast<std::size_t>(i)];
    EXPECT_EQ(island.id, i);
    EXPECT_EQ(island.corporation, keys[i]);
    // Our texts name every corporation: the four names become text keys.
    EXPECT_EQ(island.corp.name, std::string(keys[i]) + "_Name");
    EXPECT_EQ(island.corp.ceo_name, std::string(keys[i]) + "_CEO_Name");
    EXPECT_EQ(island.corp.bark_name, std::string(keys[i]) + "_Bark");
    EXPECT_EQ(island.corp.environment, std::string(keys[i]) + "_Environment");
    EXPECT_EQ(island.corp.description, std::string(keys[i]) + "_Description");
    EXPECT_FALSE(island.secured);
  }
  // These fields come from the script table as they are, unlike the names above. The welcome is
  // already the looked-up text and not its key.
  const Corporation& grass = map->GetIslands()[0].corp;
  EXPECT_EQ(grass.ceoImage, "ceo/ceo_meadow");
  EXPECT_EQ(grass.ceoPilot, "Pilot_Farmhand");
  EXPECT_EQ(grass.tileset, "grass");
  EXPECT_EQ(grass.welcome, GetText("CEO_Meadow_Welcome_Message", "", "", ""));
  EXPECT_EQ(map->GetSector(), 0);
  EXPECT_TRUE(map->IsWorldView());

  // Without the "_Name" text the plain names stay; a missing table gives every default.
  Lua("Corp_Plain = { Name = 'Plain Corp', CEO_Name = 'Plain Boss', Bark_Name = 'Plainly' }");
  IslandRecord plain;
  map->LoadCorporation(plain, "Corp_Plain");
  EXPECT_EQ(plain.corp.name, "Plain Corp");
  EXPECT_EQ(plain.corp.ceo_name, "Plain Boss");
  EXPECT_EQ(plain.corp.bark_name, "Plainly");
  // No such table exists, so every field checked here is a default. "grass" is also the first
  // island's real tileset; the generic name and portrait are what tell a default from a loaded
  // corporation.
  IslandRecord none;
  map->LoadCorporation(none, "Corp_Missing");
  EXPECT_EQ(none.corp.name, "Generic Corp");
  EXPECT_EQ(none.corp.ceo_personality, "Personality_CEO");
  EXPECT_EQ(none.corp.ceoImage, "ceo/ceo_portrait");
  EXPECT_EQ(none.corp.tileset, "grass");
  EXPECT_TRUE(none.corp.music.empty());
  EXPECT_EQ(none.corp.color.g, 255.0f);
  Lua("Corp_Plain = nil");
}

TEST_F(IslandMapTest, TheVolcanoBorrowsTheSecondIslandsCorporationWithoutNamesOrMusic) {
  map->NewCampaign();
  // A playlist that belongs to no corporation, so that the check below can tell whether the call
  // replaced the music or left it alone.
  SetPlaylist("/music/keep", {"/music/keep_battle"});
  map->SetCurrentCorporation(IslandMap::kVolcano);
  const Corporation current = GetCurrentCorporation();
  // Index 1 is Corp_Desert. Its personality and its "sand" tileset are taken over, while the names
  // are blanked.
  EXPECT_EQ(current.ceo_personality, map->GetIslands()[1].corp.ceo_personality);
  EXPECT_EQ(current.tileset, "sand");
  EXPECT_EQ(current.name, "");
  EXPECT_EQ(current.bark_name, "");
  EXPECT_EQ(Sound().nextMusicName, "/music/keep");
  // The board gets its own tileset name, the corporation's with "tiles_" in front: "sand" becomes
  // "tiles_sand".
  EXPECT_EQ(BoardSpace::GetTileset(), "tiles_sand");
}

TEST_F(IslandMapTest, EnteringAnIslandMakesItsCorporationCurrent) {
  // Two map tracks are listed so that the choice between them shows: the second one is expected to
  // play. The pawn type marked Corporate is there to draw its pilot from the current corporation.
  Lua("Corp_Snow.Map = { '/music/snow/first', '/music/snow/map' } "
      "CorporateTest = PawnBase:new({ Image = 'Scorpion1', Health = 2, Corporate = true })");
  map->NewCampaign();
  map->OpenIsland(2);
  EXPECT_EQ(Sound().nextMusicName, "/music/snow/map");
  EXPECT_EQ(Sound().playlist, std::vector<std::string>{"/music/snow/combat"});
  EXPECT_EQ(GetCurrentCorporation().sector, 0);
  EXPECT_EQ(GetCurrentCorporation().name, "Corp_Snow_Name");
  // The link has to be installed before the pawn is created, because the pawn's pilot depends on
  // the corporation that the link answers with, here the one of island 2.
  EngineLink<CampaignLink>::Install(&campaign);
  Pawn* unit = gPawnFactory.CreatePawn("CorporateTest");
  ASSERT_NE(unit->GetPilot(), nullptr);
  EXPECT_EQ(unit->GetPilot()->GetId(), "Pilot_Bastion");
  // Corp_Snow is not among the globals the fixture restores, so its track list is set back here.
  Lua("Corp_Snow.Map = { '/music/snow/map' } CorporateTest = nil");
}

TEST_F(IslandMapTest, TheLayoutPicksATowerWithTwoOrThreeNeighboursAndNamesTheOthers) {
  // Only the request for region names is answered by the test; every other dialogue event still
  // goes to the real function. The stray blanks around the names are deliberate: the map must trim
  // them, so "  North Cape " becomes "North Cape".
  Lua("CEO_Meadow_Region_Names_Saved = CEO_Meadow_Region_Names "
      "GetPilotDialogSaved = GetPilotDialog "
      "GetPilotDialog = function(p, e) if e == 'Region_Names' then "
      "return '  North Cape ,Low Ford,  Mill  ' end return GetPilotDialogSaved(p, e) end");
  // The tower and the names are drawn at random, so the rules are checked for five different
  // draws. The seed is set before Enter because the drawing happens while the island opens.
  for (unsigned s = 1; s <= 5; ++s) {
    srand(s);
    Enter(0);
    const int tower = map->GetTower();
    const std::size_t count = map->GetRegionNeighbours(tower).size();
    EXPECT_TRUE(count == 2 || count == 3) << "tower " << tower;
    EXPECT_EQ(map->GetRegion(tower)->GetName(), GetText("Default_Region_Name", "", "", ""));
    std::vector<std::string> names;
    for (int i = 0; i < IslandMap::kRegionCount; ++i)
      if (i != tower) names.push_back(map->GetRegion(i)->GetName());
    std::sort(names.begin(), names.end());
    const std::string fallback = GetText("Default_Region_Name", "", "", "");
    // Eight regions less the tower leave seven to name. The list offers three names, each used
    // once, so four regions keep the default name.
    EXPECT_EQ(std::count(names.begin(), names.end(), fallback), 4);
    for (const char* name : {"North Cape", "Low Ford", "Mill"})
      EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
  }
  Lua("GetPilotDialog = GetPilotDialogSaved");
}

TEST_F(IslandMapTest, ANetworkWithoutATowerCandidateStillEndsTheLayout) {
  struct Case {
    const char* network;
    int tower;
  };
  // With no network at all the tower is 0. In the second case region 0 has one neighbour and
  // region 5 has four, so neither fits the rule of two or three and 0 is taken again. In the
  // third, region 6 with its two neighbours is the only candidate.
  for (const Case c : {Case{"Network_Island_0 = nil", 0},
                       Case{"Network_Island_0 = { ['0'] = {1}, ['5'] = {1, 2, 3, 4} }", 0},
                       Case{"Network_Island_0 = { ['0'] = {1}, ['6'] = {2, 3} }", 6}}) {
    Lua(c.network);
    // Capturing keeps whatever the layout prints for these networks out of the test's output.
    testing::internal::CaptureStdout();
    map->NewCampaign();
    map->OpenIsland(0);
    const std::string log = testing::internal::GetCapturedStdout();
    // A lucky draw may find the one candidate; otherwise the first one, or 0, is the tower.
    EXPECT_EQ(map->GetTower(), c.tower) << c.network;
  }
}

TEST_F(IslandMapTest, AMissingRegionDataEntryTakesADefaultRegion) {
  scriptErrors.Expect();  // the test damages script data on purpose
  // Only island_0_1 is a usable entry: island_0_2 has the wrong type and the others are absent.
  // The test also moves the island to (100, 200), so that the adding of offsets can be seen.
  Lua("Region_Data = { island_0_1 = RegionInfo(Point(5, 6), Point(1, 2), 90), "
      "island_0_2 = 'not a region' } Island_Locations = { Point(100, 200) }");
  testing::internal::CaptureStdout();
  Enter(0);
  const std::string log = testing::internal::GetCapturedStdout();
  // The region's own offset is added to the island's place: (100, 200) plus (5, 6) gives (105,
  // 206). The label offset stays relative and is not shifted.
  EXPECT_EQ(map->GetRegion(1)->GetOrigin(), Point(105, 206));
  EXPECT_EQ(map->GetRegion(1)->GetLabelOffset(), Point(1, 2));
  EXPECT_EQ(map->GetRegion(1)->GetLabelWidth(), 90);
  EXPECT_EQ(map->GetRegion(1)->GetImageBase(), "island_0_1");
  // A default region has no offset of its own, so it sits exactly at the island's place, and its
  // label may be 1000 wide.
  EXPECT_EQ(map->GetRegion(2)->GetOrigin(), Point(100, 200));
  EXPECT_EQ(map->GetRegion(2)->GetLabelWidth(), 1000);
  EXPECT_NE(log.find("island_0_2"), std::string::npos) << log;
  EXPECT_NE(log.find("island_0_0"), std::string::npos) << log;
}

TEST_F(IslandMapTest, TheIslandsCourseFromTheTowersNeighboursToTheTowerBattle) {
  ScriptedNetwork();
  Enter(0);
  ASSERT_EQ(map->GetTower(), 3);
  // The tower, 3, counts as secured from the start, and only its neighbours 2 and 5 have missions
  // on offer.
  EXPECT_EQ(StateOf(), (std::vector<int>{0, 0, 1, 2, 0, 1, 0, 0}));
  EXPECT_EQ(map->GetRegion(3)->GetAlertKey(), "") << "the tower is secured quietly";
  EXPECT_EQ(map->GetOfferedRegions(), (std::vector<int>{2, 5}));
  EXPECT_FALSE(map->GetRevealTimer().active) << "the first offer shows without the reveal";
  // Every region but the tower has a mission from the beginning, offered or not. Which region gets
  // which is random, so the ids are sorted before comparing. Seven are used up, which is why the
  // tower battle later becomes "Mission8".
  std::vector<std::string> ids;
  for (int i = 0; i < 8; ++i) ids.push_back(map->GetRegion(i)->GetMissionId());
  EXPECT_EQ(ids[3], "");
  std::vector<std::string> sorted(ids.begin(), ids.end());
  sorted.erase(std::remove(sorted.begin(), sorted.end(), ""), sorted.end());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"Mission1", "Mission2", "Mission3", "Mission4",
                                              "Mission5", "Mission6", "Mission7"}));

  // Won: region 2's neighbour 6 is offered. Lost: 5's neighbours 7 and 6; 6 is offered already.
  BoardPlayer* first = Choose(2);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(map->GetBattleRegion(), 2);
  EXPECT_EQ(map->TakeBattle(), nullptr) << "handed over once";
  // The result is recorded first and NextTurn then moves the island on: afterwards no battle
  // region is set and the follow-up regions are on offer.
  map->RecordMissionResult(MissionResult::kWon, {RepObj("Obj_KillAll", 1, 1)});
  map->NextTurn();
  EXPECT_EQ(map->GetBattleRegion(), -1);
  EXPECT_EQ(map->GetRegion(2)->GetState(), IncidentRegion::REGION_SECURED);
  EXPECT_EQ(map->GetRegion(2)->GetAlertKey(), "Alert_Secured");
  EXPECT_TRUE(map->GetRegion(2)->GetAlert().IsShowing());
  EXPECT_EQ(map->GetOfferedRegions(), (std::vector<int>{6}));
  EXPECT_TRUE(map->GetRevealTimer().active);
  ASSERT_NE(Choose(5), nullptr);
  map->RecordMissionResult(MissionResult::kLost, {});
  map->NextTurn();
  EXPECT_EQ(map->GetRegion(5)->GetState(), IncidentRegion::REGION_LOST);
  // The list holds only what this turn added. Region 6 is still on offer from the turn before, as
  // its state 1 below shows, but it is not listed again.
  EXPECT_EQ(map->GetOfferedRegions(), (std::vector<int>{7}));
  EXPECT_EQ(StateOf(), (std::vector<int>{0, 0, 2, 2, 0, 3, 1, 1}));

  // Regions 6 and 7 lead nowhere: after the third mission a random empty region is offered
  // (not in the offered list); after the fourth nothing.
  ASSERT_NE(Choose(6), nullptr);
  // No NextTurn follows this result, so regions 6 and 7 are finished within the same turn.
  map->RecordMissionResult(MissionResult::kWon, {});
  ASSERT_NE(Choose(7), nullptr);
  map->RecordMissionResult(MissionResult::kWon, {});
  map->NextTurn();
  EXPECT_EQ(map->CountOfferedRegions(), 1);
  EXPECT_TRUE(map->GetOfferedRegions().empty());
  // The random pick is not in the list, so it is found by its mission. It can only be 0, 1 or 4,
  // the regions that were still empty.
  int offered = -1;
  for (int i = 0; i < 8; ++i)
    if (map->GetRegion(i)->HasMission()) offered = i;
  ASSERT_NE(Choose(offered), nullptr);
  map->RecordMissionResult(MissionResult::kWon, {});
  map->NextTurn();
  // The turn counts the calls of NextTurn and not the missions: five were played here in four
  // turns.
  EXPECT_EQ(map->GetTurn(), 4);
  EXPECT_EQ(map->CountOfferedRegions(), 0);
  // 0 means that the tower battle is still to come; it turns to -1 once the battle has been set
  // up.
  EXPECT_EQ(map->GetTowerBattlePending(), 0);
  EXPECT_TRUE(map->GetSeismicTimer().active);

  // The tower battle waits for 70 % of the seismic timer (and for the reveal to end).
  map->GetRevealTimer().Stop(false);
  map->GetSeismicTimer().SetProgress(0.6f);
  map->GetSeismicTimer().active = true;
  map->Update();
  EXPECT_EQ(map->GetRegion(3)->GetState(), IncidentRegion::REGION_SECURED);
  map->GetSeismicTimer().SetProgress(0.75f);
  // Forgets the earlier sounds, so that the single ping counted below belongs to the Update that
  // starts the tower battle.
  ClearHeard();
  map->Update();
  EXPECT_EQ(map->GetTowerBattlePending(), -1);
  // Of 0, 1 and 4, the two regions that were not drawn above never had their mission played. They
  // are lost when the tower battle begins.
  for (int i = 0; i < 8; ++i) {
    if (i != 3 && i != offered && i != 2 && i != 6 && i != 7 && i != 5) {
      EXPECT_EQ(map->GetRegion(i)->GetState(), IncidentRegion::REGION_LOST) << i;
    }
  }
  IncidentRegion& tower = *map->GetRegion(3);
  EXPECT_EQ(tower.GetState(), IncidentRegion::REGION_MISSION);
  EXPECT_EQ(tower.GetMissionId(), "Mission8");
  ASSERT_NE(tower.GetMission(), nullptr);
  EXPECT_EQ(tower.GetMission()->GetBattleType(), BattleType::kTower);
  EXPECT_TRUE(tower.IsPinged());
  EXPECT_EQ(Heard("/ui/map/map_ping_small"), 1);
  const float ringAt = tower.GetPingTimer().time;
  // 0.9 is past the threshold too, so this second Update would start another tower battle if the
  // pending mark had not been cleared. The id staying "Mission8" shows that it does not.
  map->GetSeismicTimer().SetProgress(0.9f);
  map->Update();
  EXPECT_GT(tower.GetPingTimer().time, ringAt) << "the map runs its regions' rings";
  EXPECT_EQ(tower.GetMissionId(), "Mission8") << "once per island";

  // A lost tower battle still secures the island.
  ASSERT_NE(Choose(3), nullptr);
  map->RecordMissionResult(MissionResult::kLost, {});
  map->NextTurn();
  EXPECT_TRUE(map->GetSecuredFlags()[0]);
  EXPECT_EQ(map->CountSecuredIslands(), 1);
  EXPECT_EQ(GetProfile("").GetGameIslands(), 1);
}

// The reveal of newly offered regions waits while the camera zooms: the tower battle's result
// offers the tower's neighbours (turn 4, with the reveal) and leaving the island at once zooms
// out; the reveal goes on only once the zoom is over.
TEST_F(IslandMapTest, TheRevealWaitsWhileTheCameraZooms) {
  ScriptedNetwork();
  Enter(0);
  // Four turns are passed first because the offer at the start of an island is shown without the
  // reveal, and this test needs the reveal running.
  for (int i = 0; i < 4; ++i) map->NextTurn();
  map->OfferMissions(3);
  ASSERT_TRUE(map->GetRevealTimer().active);
  // The time is compared for exact equality below: a waiting timer must not move at all, not even
  // by one frame.
  const float revealAt = map->GetRevealTimer().time;
  map->LeaveIsland();
  ASSERT_TRUE(map->GetZoomTimer().active);
  map->Update();
  EXPECT_EQ(map->GetRevealTimer().time, revealAt) << "the reveal ran during the zoom";
  while (map->GetZoomTimer().active) map->UpdateCamera();
  map->Update();
  EXPECT_GT(map->GetRevealTimer().time, revealAt) << "the reveal goes on after the zoom";
}

TEST_F(IslandMapTest, TheBossMusicFollowsTheTurn) {
  ScriptedNetwork();
  Enter(0);
  struct Case {
    int turns;
    bool flag;
    int level;
  };
  // Without the flag the level is 0 on turn 3, 1 on turn 4 and 2 on turn 5. The flag lifts turn 4
  // to 2 already.
  for (const Case c : {Case{3, false, 0}, Case{4, false, 1}, Case{4, true, 2}, Case{5, false, 2}}) {
    Enter(0);
    for (int i = 0; i < c.turns; ++i) map->NextTurn();
    // The level is read straight after this call with no Update between, so setting the flag has
    // to bring the music level up to date by itself.
    map->SetOverlayFlag(c.flag);
    EXPECT_EQ(Sound().bossMode, c.level) << c.turns << " " << c.flag;
  }
}

TEST_F(IslandMapTest, PodsAndSecretsFollowTheGamesPlayedAndTheSector) {
  // A mission that can always reveal its secret; pods drawn while turn <= 3.
  struct Case {
    int gamesPlayed;
    int sector;
    bool pod;  // some pod reward or secret in 40 tries on turn 0
    bool secret;
  };
  // The last two cases differ only in the sector: after three games the first sector still gives
  // pods but no secret, and the next sector gives both.
  for (const Case c : {Case{0, 0, false, false}, Case{2, 0, true, false}, Case{3, 0, true, false},
                       Case{3, 1, true, true}}) {
    SetGamesPlayed(c.gamesPlayed);
    bool pod = false;
    bool secret = false;
    // The rewards are random, so up to 40 seeds are tried, and the loop ends once everything the
    // case expects has been seen. With no pod expected and none appearing, all 40 run.
    for (unsigned s = 1; s <= 40 && !(pod && (secret || !c.secret)); ++s) {
      srand(s);
      // The mission answers that nothing stands against a secret, which leaves the games played
      // and the sector to decide.
      Lua("Mission_Kill.GetBlockSecret = function() return false end");
      map = std::make_unique<IslandMap>();
      map->NewCampaign();
      // The sector of the run save: a later island.
      Lua("RegionData = { sector = " + std::to_string(c.sector) + ", island = -1 }");
      // Loading replaces the new campaign's sector with the one of the case. Island -1 keeps the
      // map in the world view, from which OpenIsland can enter.
      map->Load();
      map->OpenIsland(0);
      const int region = map->GetOfferedRegions().front();
      BoardPlayer* player = Choose(region);
      ASSERT_NE(player, nullptr);
      if (!player->GetPodReward().IsEmpty()) pod = true;
      // A placed secret counts as a pod as well, since the field above covers pod rewards and
      // secrets alike.
      if (map->IsSecretPlaced()) {
        secret = true;
        pod = true;
      }
    }
    EXPECT_EQ(pod, c.pod) << c.gamesPlayed << " " << c.sector;
    EXPECT_EQ(secret, c.secret) << c.gamesPlayed << " " << c.sector;
  }
  Lua("Mission_Kill.GetBlockSecret = nil");
}

TEST_F(IslandMapTest, AFailingPodListIsReportedAndLeavesTheIslandWithoutPods) {
  scriptErrors.Expect();  // the test damages script data on purpose
  Lua("SavedGetPodList = getPodList function getPodList() error('no pod list today') end");
  // An error left from earlier would otherwise be mistaken for the one that this test provokes.
  gActiveLua.ClearError();
  testing::internal::CaptureStdout();
  Enter(0);
  const std::string log = testing::internal::GetCapturedStdout();
  Lua("getPodList = SavedGetPodList SavedGetPodList = nil");
  EXPECT_TRUE(map->GetPodRewards().empty());
  EXPECT_EQ(map->GetOfferedRegions().empty(), false) << "the island opens all the same";
  const std::string error = gActiveLua.GetError();
  // rfind with position 0 finds the text only at the very beginning, so this checks how the
  // message starts. The stored error names the failing function, while the script's own words are
  // looked for in the log.
  EXPECT_EQ(error.rfind("Something went wrong in ", 0), 0u) << error;
  EXPECT_NE(error.find("getPodList"), std::string::npos) << error;
  EXPECT_NE(log.find("no pod list today"), std::string::npos) << log;
  gActiveLua.ClearError();
}

TEST_F(IslandMapTest, LeavingAnIslandAdvancesTheSectorAndUnlocksOnce) {
  ScriptedNetwork();
  struct Case {
    int sectorBefore;
    int unlockedBefore;
    int sectorAfter;
    int notice;  // -1 none
  };
  // Leaving adds one to the sector but never goes past 4. The notice opens only when the new
  // sector is above what the profile had unlocked, and its index is that sector. With 0 and 1 the
  // new sector 1 is already unlocked, so nothing opens. Going from 3 to 4 raises the profile's
  // value to 4 but shows no notice, as there is no further island to announce.
  for (const Case c : {Case{0, 0, 1, 1}, Case{0, 1, 1, -1}, Case{1, 1, 2, 2}, Case{2, 2, 3, 3},
                       Case{3, 3, 4, -1}, Case{4, 3, 4, -1}}) {
    // The profile and the trackers outlast the map, so without these resets one case's unlocks and
    // progress would show up in the next.
    ResetProfileStore();
    ResetProgressState();
    GetProfile("").SetUnlockedIsland(c.unlockedBefore);
    map = std::make_unique<IslandMap>();
    map->NewCampaign();
    Lua("RegionData = { sector = " + std::to_string(c.sectorBefore) + ", island = -1 }");
    map->Load();
    map->OpenIsland(0);
    // Known island music, so that the empty names below prove that leaving stopped it.
    SetPlaylist("/music/grass/map", {"/music/grass/combat_delta"});
    ClearHeard();
    map->LeaveIsland();
    EXPECT_EQ(map->GetSector(), c.sectorAfter);
    EXPECT_EQ(map->IsUnlockNoticeOpen(), c.notice != -1) << c.sectorBefore;
    if (c.notice != -1) {
      EXPECT_EQ(map->GetUnlockNotice().GetIndex(), c.notice);
    }
    EXPECT_EQ(GetProfile("").GetUnlockedIsland(), std::max(c.unlockedBefore, c.sectorAfter));
    EXPECT_TRUE(map->IsWorldView());
    EXPECT_EQ(map->GetIsland(), -1);
    EXPECT_EQ(map->GetLastIsland(), 0);
    EXPECT_TRUE(map->GetSecuredFlags()[0]);
    EXPECT_EQ(Sound().nextMusicName, "");
    EXPECT_EQ(Sound().playlist, std::vector<std::string>{""});
    EXPECT_EQ(Heard("/ui/map/map_flyout"), 1);
    // From sector 2 on the volcano offers the final mission.
    IncidentRegion* final = map->GetFinalRegion();
    EXPECT_EQ(final != nullptr, c.sectorAfter >= 2);
    if (final != nullptr) {
      EXPECT_EQ(final->GetMissionId(), "Mission0");
      ASSERT_NE(final->GetMission(), nullptr);
      EXPECT_EQ(final->GetMission()->GetBattleType(), BattleType::kFinalFirstStage);
      EXPECT_EQ(final->GetName(), GetText("Region_Volcanic_Hive", "", "", ""));
    }
    // Each of these trackers belongs to one sector reached: 2, 3 or 4. The count is tested before
    // at(), which throws for a missing key.
    const auto& trackers = GetTrackers();
    EXPECT_EQ(trackers.count("Squad_Bomber_1") == 1 && trackers.at("Squad_Bomber_1") == 2000000,
              c.sectorAfter == 2);
    EXPECT_EQ(trackers.count("Global_Challenge_Pods"), c.sectorAfter == 3 ? 1u : 0u);
    EXPECT_EQ(trackers.count("Detritus_B_2"), c.sectorAfter == 4 ? 1u : 0u);
    EXPECT_EQ(GetTracker("Global_Island_Rep"), 0);
  }
}

TEST_F(IslandMapTest, TheRegionDataBlockRoundTrips) {
  ScriptedNetwork();
  // Enough finished games for the island to deal pod rewards; the round trip needs at least two of
  // them to compare.
  SetGamesPlayed(5);
  Enter(0);
  ASSERT_NE(Choose(2), nullptr);
  map->RecordMissionResult(MissionResult::kWon,
                           {RepObj("Obj_KillAll", "4", "", 1, 1), RepObj("Obj_Storm", 0, 2)});
  map->NextTurn();
  const std::vector<Effect> pods = map->GetPodRewards();
  ASSERT_GE(pods.size(), 2u);

  // Island view, between missions.
  const std::string text = map->Save();
  EXPECT_NE(text.find("[\"iTower\"] = 3"), std::string::npos) << text;
  // The battle region is written only while a mission runs, and the final region only from the
  // world view.
  EXPECT_EQ(text.find("iBattleRegion"), std::string::npos);
  EXPECT_EQ(text.find("final_region"), std::string::npos);
  EXPECT_NE(text.find("IslandMissionKinds = {"), std::string::npos) << "the scripts' part follows";
  const std::string mission6 = map->GetRegion(6)->GetMissionId();
  // The saved text is itself a script. The missions and the scripts' own table are removed first,
  // so that what Load finds afterwards can only have come from running that text.
  Lua("Mission1, Mission2, Mission3, Mission4, Mission5, Mission6, Mission7, Mission8 = nil");
  Lua("IslandMissionKinds = nil");
  ASSERT_EQ(gActiveLua.RunString(text), "") << text;
  IslandMap loaded;
  loaded.Load();
  EXPECT_FALSE(loaded.IsWorldView());
  EXPECT_EQ(loaded.GetIsland(), 0);
  EXPECT_EQ(loaded.GetTurn(), 1);
  EXPECT_EQ(loaded.GetTower(), 3);
  EXPECT_EQ(loaded.GetIslands()[2].corporation, "Corp_Snow");
  ASSERT_EQ(loaded.GetPodRewards().size(), pods.size());
  // The effects are compared by the script text that they write.
  for (std::size_t i = 0; i < pods.size(); ++i)
    EXPECT_EQ(loaded.GetPodRewards()[i].ToLuaText(), pods[i].ToLuaText()) << i;
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(loaded.GetRegion(i)->GetState(), map->GetRegion(i)->GetState()) << i;
    EXPECT_EQ(loaded.GetRegion(i)->GetName(), map->GetRegion(i)->GetName()) << i;
    EXPECT_EQ(loaded.GetRegion(i)->GetMissionId(), map->GetRegion(i)->GetMissionId()) << i;
  }
  EXPECT_EQ(loaded.GetRegion(2)->GetObjectives(), map->GetRegion(2)->GetObjectives());
  ASSERT_NE(loaded.GetRegion(6)->GetMission(), nullptr) << "an offered region's battle";
  EXPECT_EQ(loaded.GetRegion(6)->GetMission()->GetMission(), mission6);
  // An offered region has its battle built but not begun, so nothing is handed over for play.
  EXPECT_EQ(loaded.TakeBattle(), nullptr);

  // During a mission: "iBattleRegion" and the battle come back to be resumed.
  BoardPlayer* running = Choose(6);
  ASSERT_NE(running, nullptr);
  const std::string during = map->Save();
  EXPECT_NE(during.find("[\"iBattleRegion\"] = 6"), std::string::npos);
  ASSERT_EQ(gActiveLua.RunString(during), "");
  IslandMap resumed;
  resumed.Load();
  // Load itself makes the interrupted battle ready: it can be taken at once, without choosing the
  // region again, and it is the same object that region 6 holds.
  BoardPlayer* back = resumed.TakeBattle();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back, resumed.GetRegion(6)->GetMission());
  EXPECT_EQ(resumed.GetBattleRegion(), 6);
}

TEST_F(IslandMapTest, TheWorldViewSaveAndDamagedValuesLoadSafely) {
  scriptErrors.Expect();  // the test damages script data on purpose
  map->NewCampaign();
  // Sector 2 is the first at which the volcano offers the final mission, so this save has a final
  // region to write.
  Lua("RegionData = { sector = 2, island = -1 }");
  map->Load();
  ASSERT_NE(map->GetFinalRegion(), nullptr);
  const std::string text = map->Save();
  EXPECT_NE(text.find("[\"island\"] = -1"), std::string::npos) << text;
  EXPECT_NE(text.find("final_region"), std::string::npos);
  EXPECT_EQ(text.find("region0"), std::string::npos);
  ASSERT_EQ(gActiveLua.RunString(text), "");
  IslandMap loaded;
  SetPlaylist("/music/grass/map", {"x"});
  loaded.Load();
  EXPECT_TRUE(loaded.IsWorldView());
  EXPECT_EQ(loaded.GetSector(), 2);
  ASSERT_NE(loaded.GetFinalRegion(), nullptr);
  EXPECT_EQ(loaded.GetFinalRegion()->GetName(), GetText("Region_Volcanic_Hive", "", "", ""));

  struct Case {
    const char* block;
    int sector;
    int island;
    int battle;
    int tower;
    std::size_t pods;
    bool wrongTypes;  // values of the wrong type, said in the log
  };
  // A missing island counts as 0. Tower 12 and battle region 8 lie outside the regions 0 to 7, so
  // they fall back to 0 and to -1, no battle. In the pod list the 5 and the 'x' are skipped, and
  // the two real effects around them are kept.
  for (const Case c :
       {Case{"RegionData = { sector = 1 }", 1, 0, -1, 0, 0, false},
        Case{"RegionData = { island = 0, iTower = 12, iBattleRegion = 8 }", 0, 0, -1, 0, 0, false},
        Case{"RegionData = { island = 0, podRewards = { CreateEffect({cores = 1}), 5, 'x', "
             "CreateEffect({money = 2}) } }",
             0, 0, -1, 0, 2, true}}) {
    Lua(c.block);
    testing::internal::CaptureStdout();
    IslandMap damaged;
    damaged.Load();
    DiscardCapturedStdout(c.wrongTypes);
    EXPECT_EQ(damaged.GetSector(), c.sector) << c.block;
    EXPECT_EQ(damaged.GetIsland(), c.island) << c.block;
    EXPECT_EQ(damaged.GetBattleRegion(), c.battle) << c.block;
    EXPECT_EQ(damaged.GetTower(), c.tower) << c.block;
    EXPECT_EQ(damaged.GetPodRewards().size(), c.pods) << c.block;
    EXPECT_EQ(damaged.TakeBattle(), nullptr) << c.block;
  }
  // A sector below the first or an island that is none would be written back as the world view
  // without the island's regions: the save is damaged instead. (A sector past the volcano's is
  // the volcano's.)
  for (const char* block : {"RegionData = { sector = -1, island = -1 }",
                            "RegionData = { sector = 1, island = 9, iBattleRegion = 3 }"}) {
    // These two values are not replaced by a default as those above are: Load throws, so that a
    // wrong sector or island cannot quietly turn into a different campaign state.
    Lua(block);
    IslandMap damaged;
    EXPECT_THROW(damaged.Load(), DamagedSave) << block;
  }
}

}  // namespace
