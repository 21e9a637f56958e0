// The hangar with the game's scripts and a profile of its own: entering (catalogue, entries,
// start squad, pilots), choosing a squad and moving the traveller, the random and chaos rolls,
// the launch on a controlled clock, leaving, the drawing's numbers, and the main menu's New game
// through the hangar.
#include "menus/hangar.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/file_helper.h"
#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "board/battle_model_state.h"
#include "core/console_commands.h"
#include "core/engine_link.h"
#include "lua_api/lua_api.h"
#include "menus/main_menu.h"
#include "menus/menu_script_fixture.h"
#include "platform/sound_studio.h"
#include "profiles/profile.h"
#include "profiles/profile_commands.h"
#include "profiles/profile_store.h"
#include "render/animation.h"
#include "render/draw_recorder.h"
#include "render/gl_layer.h"
#include "render/resource_control.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "script/lua_list_readers.h"
#include "script/lua_table.h"
#include "sound/sound_state.h"
#include "support/basic_lua.h"
#include "text/char_sets.h"
#include "text/font_control.h"
#include "text/synthetic_font.h"
#include "text/text_layout.h"
#include "text/text_tables.h"
#include "ui/gamepad.h"
#include "ui/mouse.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"
#include "units/pilot.h"

namespace {

class HangarTest : public MenuScriptTest {
 protected:
  void SetUp() override {
    MenuScriptTest::SetUp();
    gGamepad.TakeRumbleRequests();
    ResetProfileStore();
    CreateProfile("Alpha", true);
    StartClock();
    srand(11);
  }
  void TearDown() override {
    hangar.reset();
    menu.reset();
    for (Pawn* pawn : std::vector<Pawn*>(gPawnFactory.GetPawns())) gPawnFactory.RemovePawn(pawn);
    MenuScriptTest::TearDown();
  }

  static void Lua(const std::string& code) { ASSERT_EQ(gActiveLua.RunString(code), "") << code; }
  static Profile& P() { return GetProfile(""); }

  // One frame of `ms` milliseconds, drawn.
  void Frame(Hangar& h, double ms = 10.0) {
    Step(ms);
    rec.draws.clear();
    h.Draw();
  }
  Hangar& Enter() {
    hangar = std::make_unique<Hangar>();
    hangar->Enter();
    return *hangar;
  }
  static std::vector<std::string> Types(const Squad& squad) {
    std::vector<std::string> out;
    for (Pawn* pawn : squad.pawns) out.push_back(pawn->GetType());
    return out;
  }
  static std::vector<std::string> Classes(const Squad& squad) {
    std::vector<std::string> out;
    for (Pawn* pawn : squad.pawns) out.push_back(pawn->GetClass());
    return out;
  }
  static std::vector<std::string> Ids(const std::vector<std::shared_ptr<Pilot>>& pilots) {
    std::vector<std::string> out;
    for (const auto& pilot : pilots) out.push_back(pilot ? pilot->GetId() : "");
    return out;
  }
  static void UnlockAll() {
    for (int i = 0; i < 16; ++i) P().UnlockSquad(i);
  }

  std::unique_ptr<Hangar> hangar;
  std::unique_ptr<MainMenu> menu;
};

TEST_F(HangarTest, EnterGroupsTheCatalogueByClassAndBuildsSixteenEntries) {
  for (bool secret : {false, true}) {
    SCOPED_TRACE(secret);
    if (secret) P().UnlockSquad(Hangar::kSecretSquad);
    Hangar& h = Enter();
    std::vector<std::string> groups;
    for (const MechClassGroup& g : h.GetClassGroups()) groups.push_back(g.className);
    std::vector<std::string> expected{"Prime", "Brute", "Ranged", "Science"};
    if (secret) expected.push_back("TechnoXeno");
    EXPECT_EQ(groups, expected);
    // One record per mech of the scripts' squads, but 8 and 9, of the offered classes, grouped.
    std::vector<std::string> wanted;
    for (const std::string& c : expected)
      for (int i = 0; i < 16; ++i) {
        if (i == 8 || i == 9) continue;
        const std::vector<std::string> def =
            CallLuaStringListInt(gActiveLua, "getStartingSquad", i);
        for (std::size_t k = 1; k < def.size(); ++k)
          if (CallLuaMethod<std::string>(gActiveLua, def[k], "GetClass") == c)
            wanted.push_back(def[k]);
      }
    std::vector<std::string> got;
    for (const CatalogueMech& m : h.GetCatalogue()) {
      got.push_back(m.mechType);
      ASSERT_NE(m.pawn, nullptr);
    }
    EXPECT_EQ(got, wanted);
    int indexed = 0;
    for (const MechClassGroup& g : h.GetClassGroups())
      for (int i : g.catalogueIndices) EXPECT_EQ(h.GetCatalogue()[i].mechClass, g.className);
    for (const MechClassGroup& g : h.GetClassGroups()) indexed += g.catalogueIndices.size();
    EXPECT_EQ(indexed, static_cast<int>(h.GetCatalogue().size()));

    ASSERT_EQ(h.GetSquads().size(), 16u);
    EXPECT_TRUE(h.GetSquads()[9].pawns.empty());
    EXPECT_EQ(h.GetSquads()[9].name, GetLocalizedText("Hangar_Custom"));
    EXPECT_EQ(h.GetSquads()[8].data.front(), GetLocalizedText("Hangar_Randomized"));
    EXPECT_EQ(Types(h.GetSquads()[0]),
              (std::vector<std::string>{"PunchMech", "BulwarkMech", "LobberMech"}));
    EXPECT_EQ(h.GetCurrentSquadIndex(), 0);
    EXPECT_TRUE(h.IsOpen());
    // With squad 10 locked one colour is held back.
    const int colours = CallLuaFunction<int>(gActiveLua, "GetColorCount");
    EXPECT_EQ(h.AvailableColourCount(), secret ? colours : colours - 1);
  }
}

TEST_F(HangarTest, TheStartSquadIsTheLastOneWhileItIsUnlockedAndExists) {
  struct Case {
    int last;
    std::vector<int> unlocked;
    int expected;
  };
  const std::vector<Case> cases = {{5, {}, 0},    {5, {5}, 5}, {3, {3}, 3},
                                   {16, {16}, 0}, {17, {}, 0}, {-1, {}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    ResetProfileStore();
    CreateProfile("Alpha", true);
    for (int s : c.unlocked) P().UnlockSquad(s);
    P().SetLastSquad(c.last);
    Hangar& h = Enter();
    EXPECT_EQ(h.GetCurrentSquadIndex(), c.expected);
    EXPECT_EQ(Types(h.GetCurrentSquad()).size(), 3u);
  }
}

TEST_F(HangarTest, ALastCustomSquadIsRebuiltOnlyFromAListTheBuilderCouldHaveMade) {
  UnlockAll();
  const std::vector<std::vector<int>> stored = {{0, 4, 8}, {0, 4}, {0, 4, 8, 1}, {0, 4, 9999}};
  for (const std::vector<int>& list : stored) {
    SCOPED_TRACE(list.size());
    P().SetLastSquad(9);
    P().SetLastCustom(list);
    Hangar& h = Enter();
    EXPECT_EQ(h.GetCurrentSquadIndex(), 9);
    const bool valid = list.size() == 3 && list[2] != 9999;
    if (valid) {
      std::vector<std::string> types;
      for (int i : list) types.push_back(h.GetCatalogue()[i].mechType);
      std::vector<std::string> got = Types(h.GetSquads()[9]);
      EXPECT_EQ(got, types);
      EXPECT_EQ(h.GetCustomSquad(), list);
      EXPECT_EQ(P().GetLastCustom(), list);
    } else {
      EXPECT_TRUE(h.GetCurrentSquad().pawns.empty());
      EXPECT_TRUE(P().GetLastCustom().empty());
    }
  }
}

// A newly built custom squad is in profile.lua at once: left without a launch and without any
// other save, it is the squad of the next start.
TEST_F(HangarTest, ANewCustomSquadIsInProfileLuaForTheNextStart) {
  UnlockAll();
  Hangar& h = Enter();
  const std::vector<int> picks = {0, 4, 8};
  h.SetCustomPicks(picks);
  h.BuildCustomSquad();
  ASSERT_EQ(h.GetCurrentSquadIndex(), 9);
  const std::vector<std::string> types = Types(h.GetSquads()[9]);
  ASSERT_EQ(types.size(), 3u);
  hangar.reset();

  ResetProfileStore();
  LoadAllProfiles();
  ASSERT_TRUE(HasCurrentProfile());
  EXPECT_EQ(P().GetLastSquad(), 9);
  EXPECT_EQ(P().GetLastCustom(), picks);
  Hangar& next = Enter();
  EXPECT_EQ(next.GetCurrentSquadIndex(), 9);
  EXPECT_EQ(Types(next.GetCurrentSquad()), types);
}

TEST_F(HangarTest, PilotsAreTheLastPilotOrTheTravellerThenTwoRecruits) {
  // The last pilot, when the profile has it; an unknown or locked index falls back to entry 1.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "Pilot_Original"}, {2, "Pilot_Bastion"}, {3, "Pilot_Original"}, {500, "Pilot_Original"}};
  P().UnlockPilot("Pilot_Bastion");
  for (const auto& [last, id] : cases) {
    SCOPED_TRACE(last);
    P().SetLastPilot(last);
    Hangar& h = Enter();
    ASSERT_EQ(h.GetPilots().size(), 3u);
    EXPECT_EQ(h.GetPilots()[0]->GetId(), id);
    EXPECT_EQ(h.GetTravellerSlot(), 0);
    EXPECT_EQ(h.GetPilots()[1]->GetId(), "Pilot_Soldier");
    EXPECT_TRUE(h.GetPilots()[1]->IsRecruit());
    EXPECT_TRUE(h.GetPilots()[2]->IsRecruit());
    EXPECT_EQ(h.GetCurrentSquad().pawns[1]->GetPilot(), h.GetPilots()[1]);
  }
  // A carried traveller takes slot 0, and no recruit shares its id, however short the list.
  Lua("Pilot_Recruits = { 'Pilot_Medic', 'Pilot_Medic' }");
  auto traveller = std::make_shared<Pilot>("Pilot_Medic");
  P().SetPilot(traveller);
  for (int i = 0; i < 5; ++i) {
    Hangar& h = Enter();
    ASSERT_EQ(h.GetPilots().size(), 3u);
    EXPECT_EQ(h.GetPilots()[0], traveller);
    EXPECT_FALSE(h.GetPilots()[0]->IsRecruit());
    EXPECT_NE(h.GetPilots()[1]->GetId(), "Pilot_Medic");
    EXPECT_NE(h.GetPilots()[2]->GetId(), "Pilot_Medic");
  }
  P().SetPilot(nullptr);
  Lua("Pilot_Recruits = {}");
  Hangar& h = Enter();
  EXPECT_EQ(h.GetPilots().size(), 3u);
}

TEST_F(HangarTest, ChoosingASquadSortsItsMechsAndResetsTheirLooks) {
  UnlockAll();
  Lua("local old = getStartingSquad "
      "function getStartingSquad(i) if i == 3 then "
      "return { 'X', 'LobberMech', 'Scorpion1', 'ScienceMech', 'PunchMech' } end "
      "return old(i) end");
  Hangar& h = Enter();
  Pawn* lobber = h.GetSquads()[3].pawns[0];
  lobber->SetImageOffset(3);
  lobber->SetMechName("Rover");
  h.SelectSquad(3);
  // Three types are read from a definition; the enemy's class is not offered.
  EXPECT_EQ(Classes(h.GetCurrentSquad()), (std::vector<std::string>{"Ranged", "Science"}));
  EXPECT_EQ(lobber->GetImageOffset(), LuaTable("LobberMech").GetInt("ImageOffset", 0));
  EXPECT_EQ(lobber->GetMechName(), lobber->GetTypeName());
  EXPECT_EQ(P().GetLastSquad(), 3);
  h.SelectSquad(2);
  EXPECT_EQ(Classes(h.GetCurrentSquad()), (std::vector<std::string>{"Prime", "Brute", "Ranged"}));
}

TEST_F(HangarTest, TheTravellerLeavesACyborgAndComesBackAfterThreeCyborgs) {
  UnlockAll();
  Lua("local old = getStartingSquad "
      "function getStartingSquad(i) if i == 11 then "
      "return { 'X', 'PunchMech', 'BulwarkMech', 'HiveMech' } end return old(i) end");
  Hangar& h = Enter();
  const std::vector<std::shared_ptr<Pilot>> before = h.GetPilots();
  // Three cyborgs: three swaps bring the traveller back, the other two change places.
  h.SelectSquad(10);
  EXPECT_EQ(h.GetTravellerSlot(), 0);
  EXPECT_EQ(h.GetPilots()[0], before[0]);
  EXPECT_EQ(h.GetPilots()[1], before[2]);
  EXPECT_EQ(h.GetPilots()[2], before[1]);
  EXPECT_FALSE(h.TravellerCanFly());
  // A cyborg in the traveller's slot only: one move.
  h.SelectSquad(0);
  h.MoveTraveller();
  h.MoveTraveller();
  EXPECT_EQ(h.GetTravellerSlot(), 2);
  h.SelectSquad(11);
  EXPECT_EQ(Classes(h.GetCurrentSquad()).back(), "TechnoXeno");
  EXPECT_EQ(h.GetTravellerSlot(), 0);
  EXPECT_TRUE(h.TravellerCanFly());
  EXPECT_EQ(h.GetCurrentSquad().pawns[0]->GetPilot(), h.GetPilots()[0]);
  // The cyborg keeps its own pilot.
  EXPECT_EQ(h.GetCurrentSquad().pawns[2]->GetPilot()->GetId(), "Pilot_HiveMech");
}

TEST_F(HangarTest, ABalancedRollTakesThreeClassesAndAtMostOneHeavyMech) {
  UnlockAll();
  Hangar& h = Enter();
  std::set<std::string> seen;
  for (unsigned seed = 0; seed < 60; ++seed) {
    srand(seed);
    const std::vector<std::string> def = h.RollRandomSquad(false);
    ASSERT_EQ(def.size(), 4u);
    EXPECT_EQ(def[0], GetLocalizedText("Hangar_Randomized"));
    std::set<std::string> classes;
    int heavy = 0;
    for (std::size_t k = 1; k < 4; ++k) {
      classes.insert(CallLuaMethod<std::string>(gActiveLua, def[k], "GetClass"));
      if (LuaTable(def[k]).GetStringList("SkillList").size() >= 2) ++heavy;
      seen.insert(def[k]);
    }
    EXPECT_EQ(classes.size(), 3u);
    EXPECT_LE(heavy, 1);
  }
  EXPECT_TRUE(seen.count("TwinMech"));
}

TEST_F(HangarTest, RollsUseOnlyUnlockedMechsAndStopWhenThePoolRunsOut) {
  // Only squad 0 unlocked: its three mechs alone.
  Hangar& h = Enter();
  for (unsigned seed = 0; seed < 30; ++seed) {
    srand(seed);
    for (bool chaos : {false, true}) {
      const std::vector<std::string> def = h.RollRandomSquad(chaos);
      ASSERT_EQ(def.size(), 4u);
      for (std::size_t k = 1; k < def.size(); ++k)
        EXPECT_TRUE(def[k] == "PunchMech" || def[k] == "BulwarkMech" || def[k] == "LobberMech")
            << def[k];
    }
  }
  // A chaos roll over one mech gives it three times; named for the gamepad differently.
  Lua("function getStartingSquad(i) if i == 0 then return { 'S', 'PunchMech' } end "
      "return { 'T', 'PunchMech', 'TwinMech' } end");
  Hangar& one = Enter();
  EXPECT_EQ(one.RollRandomSquad(true),
            (std::vector<std::string>{"Chaos Squad", "PunchMech", "PunchMech", "PunchMech"}));
  SetGamepadMode();
  EXPECT_EQ(one.RollRandomSquad(true).front(), GetLocalizedText("Hangar_Randomized"));
  SetMouseMode();
  // A balanced roll of one class stops short: the random squad shows no units.
  EXPECT_EQ(one.RollRandomSquad(false).size(), 1u);
  EXPECT_TRUE(one.GetSquads()[8].pawns.empty());
  one.SelectSquad(8);
  Frame(one);
  EXPECT_FALSE(one.GetStartButton().IsActive());
}

// The console's "unlock all" typed while the hangar is open: the next rolls draw from every
// squad's mechs, not from the first squad's three that the hangar was entered with.
TEST_F(HangarTest, SquadsUnlockedFromTheConsoleTakePartInTheNextRoll) {
  Hangar& h = Enter();  // a fresh profile: the first squad alone
  ConsoleCommands commands;
  RegisterProfileCommands(commands);
  ConsoleReplies replies;
  ASSERT_TRUE(commands.Answer("unlock all", replies));
  Frame(h);
  std::set<std::string> seen;
  for (unsigned seed = 0; seed < 20; ++seed) {
    srand(seed);
    for (bool chaos : {false, true}) {
      h.Reroll(chaos);
      for (const std::string& type : Types(h.GetCurrentSquad())) seen.insert(type);
    }
  }
  EXPECT_GT(seen.size(), 8u);
  EXPECT_TRUE(seen.count("TwinMech") && seen.count("SpearMech") && seen.count("DrillMech"));
  // The builder offers the secret squad's class now too.
  EXPECT_EQ(h.GetClassGroups().size(), 5u);
}

TEST_F(HangarTest, ARerollReplacesOnlyTheRandomSquad) {
  UnlockAll();
  Hangar& h = Enter();
  std::vector<std::vector<Pawn*>> before;
  for (const Squad& s : h.GetSquads()) before.push_back(s.pawns);
  const std::vector<std::shared_ptr<Pilot>> pilots = h.GetPilots();
  const std::size_t units = gPawnFactory.GetPawns().size();
  h.Reroll(true);
  for (std::size_t i = 0; i < 16; ++i) {
    if (i != 8) {
      EXPECT_EQ(h.GetSquads()[i].pawns, before[i]) << i;
    }
  }
  EXPECT_EQ(h.GetCurrentSquadIndex(), 8);
  EXPECT_EQ(h.GetPilots(), pilots);
  // The old random mechs went back to the factory.
  EXPECT_EQ(gPawnFactory.GetPawns().size(), units);
}

TEST_F(HangarTest, VisitsWithoutALaunchGiveTheirUnitsBack) {
  const std::size_t start = gPawnFactory.GetPawns().size();
  Hangar& h = Enter();
  EXPECT_GT(gPawnFactory.GetPawns().size(), start + 40);
  h.Enter();
  const std::size_t once = gPawnFactory.GetPawns().size();
  h.Enter();
  EXPECT_EQ(gPawnFactory.GetPawns().size(), once);
  GameEventLog::AddEvent(GameEvent::SquadBought, 2147483647);
  GameEventLog::EndFrame();
  Frame(h);
  GameEventLog::EndFrame();
  EXPECT_EQ(gPawnFactory.GetPawns().size(), once);
  h.Exit();
  EXPECT_EQ(gPawnFactory.GetPawns().size(), start);
}

TEST_F(HangarTest, TheLaunchRunsOnItsTimingsAfterTheThirdDropReachesStep13) {
  Hangar& h = Enter();
  for (int i = 0; i < 10; ++i) Frame(h);
  gGamepad.TakeRumbleRequests();
  h.StartGame();
  EXPECT_EQ(h.GetLaunchState(), -1);
  EXPECT_EQ(gGamepad.TakeRumbleRequests(), std::vector<std::string>{"start_hangar"});
  // 10 ms frames: count from the frame on which the third drop shows step 13.
  int frames = 0;
  while (h.GetDropAnimation(2).GetFrame() != 13 && frames < 1000) {
    Frame(h);
    ++frames;
  }
  ASSERT_LT(frames, 1000);
  // The panels fade out within two thirds of a second while the art stays.
  EXPECT_FLOAT_EQ(h.GetLaunchFlashAlpha() > 0.0f ? 1.0f : 0.0f, frames * 10 < 666 ? 1.0f : 0.0f);
  std::vector<std::pair<int, int>> changes;  // (state, 10 ms frames after step 13)
  int state = h.GetLaunchState();
  for (int t = 1; t <= 400 && !h.IsLaunchDone(); ++t) {
    Frame(h);
    if (h.GetLaunchState() != state) changes.push_back({state = h.GetLaunchState(), t});
    if (h.IsLaunchDone()) changes.push_back({9, t});
  }
  ASSERT_EQ(changes.size(), 4u);
  const int expected[] = {100, 150, 200, 300};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(changes[i].second, expected[i], 3) << i;
  EXPECT_EQ(changes[2].first, 2);
  EXPECT_EQ(gGamepad.TakeRumbleRequests(),
            (std::vector<std::string>{"single_hangar", "single_hangar", "single_hangar"}));
  EXPECT_FLOAT_EQ(h.GetLaunchFlashAlpha(), 0.0f);
  // After a launch the chosen squad stays with the root object.
  const Squad chosen = h.GetChosenSquad();
  const std::size_t units = gPawnFactory.GetPawns().size();
  h.Exit();
  EXPECT_FALSE(h.IsLaunchDone());
  EXPECT_FALSE(h.IsOpen());
  EXPECT_EQ(gPawnFactory.GetPawns().size(), units);
  EXPECT_EQ(h.GetChosenSquad().pawns, chosen.pawns);
  for (Pawn* pawn : chosen.pawns) EXPECT_NE(pawn->GetPilot(), nullptr);
}

TEST_F(HangarTest, LeavingDuringTheLaunchStopsItsSoundAtOnceButNotAfterIt) {
  ResetSoundState();
  auto backEnd = std::make_unique<studio::RecordingBackEnd>();
  studio::RecordingBackEnd* calls = backEnd.get();
  ASSERT_TRUE(studio::UseBackEnd(std::move(backEnd)));
  ASSERT_TRUE(InitSound());
  StartMenuMusic();
  const auto stops = [&] {
    int n = 0;
    for (const studio::StudioCall& c : calls->Calls())
      if (c.call == "Stop" && c.target == "event:/ui/general/start_game" && c.args == "immediate")
        ++n;
    return n;
  };
  for (int frames : {50, 1000}) {
    SCOPED_TRACE(frames);
    Hangar& h = Enter();
    h.StartGame();
    EXPECT_TRUE(h.HasStartSound());
    EXPECT_EQ(Sound().menuStage, 2);
    for (int i = 0; i < frames && !h.IsLaunchDone(); ++i) Frame(h);
    calls->ClearCalls();
    h.Exit();
    EXPECT_EQ(stops(), frames == 50 ? 1 : 0);
  }
  // "music_version" 1 keeps the menu music's stage.
  SetSetting("music_version", 1);
  SetMenuStage(1);
  Enter().StartGame();
  EXPECT_EQ(Sound().menuStage, 1);
  ResetSoundState();
}

// Escape during the launch's last step fades the hangar out; the launch stops where it is, so
// its end starts no run, and the start sound stops when the hangar closes.
TEST_F(HangarTest, BackingOutInTheLaunchsLastStepStartsNoRun) {
  ResetSoundState();
  auto backEnd = std::make_unique<studio::RecordingBackEnd>();
  studio::RecordingBackEnd* calls = backEnd.get();
  ASSERT_TRUE(studio::UseBackEnd(std::move(backEnd)));
  ASSERT_TRUE(InitSound());
  Hangar& h = Enter();
  h.StartGame();
  for (int i = 0; i < 1000 && h.GetLaunchState() < 2; ++i) Frame(h);
  ASSERT_EQ(h.GetLaunchState(), 2);
  // Leave within the fade's length of the launch's end.
  for (int i = 0; i < 80; ++i) Frame(h);
  ASSERT_FALSE(h.IsLaunchDone());
  calls->ClearCalls();
  h.OnKey(1, 27);
  EXPECT_FALSE(h.IsOpen());
  for (int i = 0; i < 100 && h.GetFadeProgress() > 0.0f; ++i) {
    Frame(h);
    EXPECT_FALSE(h.IsLaunchDone()) << i;
  }
  EXPECT_FLOAT_EQ(h.GetFadeProgress(), 0.0f);
  EXPECT_FALSE(h.IsLaunchDone());
  int stops = 0;
  for (const studio::StudioCall& c : calls->Calls())
    if (c.call == "Stop" && c.target == "event:/ui/general/start_game") ++stops;
  EXPECT_EQ(stops, 1);
  ResetSoundState();
}

TEST_F(HangarTest, UndropReturnsToIdleAtAnyPoint) {
  Hangar& h = Enter();
  for (int stop : {5, 120, 250}) {
    h.StartGame();
    for (int i = 0; i < stop; ++i) Frame(h);
    h.ResetLaunch();
    EXPECT_EQ(h.GetLaunchState(), Hangar::kLaunchIdle);
    for (int i = 0; i < 500; ++i) Frame(h);
    EXPECT_EQ(h.GetLaunchState(), Hangar::kLaunchIdle);
    EXPECT_FALSE(h.IsLaunchDone());
  }
}

TEST_F(HangarTest, TheFitScaleAndThePictureOrigin) {
  struct Case {
    Point screen, image;
    int scale;
  };
  const std::vector<Case> cases = {{{1280, 720}, {400, 260}, 2},  {{1280, 720}, {640, 360}, 2},
                                   {{1280, 720}, {1281, 300}, 0}, {{5000, 5000}, {400, 260}, 3},
                                   {{1920, 1080}, {400, 260}, 3}, {{1280, 720}, {0, 0}, 0}};
  for (const Case& c : cases) {
    StoreRenderSize(c.screen);
    EXPECT_EQ(GetFitScale(c.image.x, c.image.y), c.scale) << c.screen.x << " " << c.image.x;
  }
  StoreRenderSize(Point(1280, 720));
  // A picture that fits twice: its point (w - 100, h / 2) lands 100 px above the centre.
  gResourceControl.AddImage("img/strategy/hangar_main.png", 77, 400, 260);
  Hangar& h = Enter();
  ASSERT_NE(h.GetHangarImage(), nullptr);
  const Point size(h.GetHangarImage()->texture->width, h.GetHangarImage()->texture->height);
  ASSERT_EQ(h.GetHangarScale(), 2);
  const Point o = h.GetArtOrigin();
  EXPECT_EQ(o.x + 2 * (size.x - 100), 640);
  EXPECT_EQ(o.y + 2 * size.y / 2, 360 - 100);
}

TEST_F(HangarTest, AMechWithoutAShadowlessPictureIsMarkedOnItsPlatform) {
  Lua("local old = getStartingSquad "
      "function getStartingSquad(i) if i == 0 then "
      "return { 'X', 'PunchMech', 'Hornet1', 'LobberMech' } end return old(i) end "
      "Hornet1.Class = 'Brute'");
  Hangar& h = Enter();
  ASSERT_EQ(h.GetCurrentSquad().pawns.size(), 3u);
  Frame(h);
  std::size_t font12 = 0;
  for (const RecordedDraw& d : rec.draws)
    if (d.texture == 12u) ++font12;
  EXPECT_GT(font12, 0u);
  Lua("Hornet1.Class = ''");
}

TEST_F(HangarTest, NewGameOpensTheHangarAndItsLaunchStartsTheRun) {
  ResetSoundState();
  ASSERT_TRUE(studio::UseBackEnd(std::make_unique<studio::RecordingBackEnd>()));
  ASSERT_TRUE(InitSound());
  menu = std::make_unique<MainMenu>();
  menu->Enter(false);
  int action = -1;
  const auto frame = [&] {
    Step(1000.0 / 32.0);
    menu->Update();
    const int taken = menu->TakeAction();
    if (taken != -1) action = taken;
    menu->Draw();
  };
  const auto clickNew = [&] {
    for (int i = 0; i < 200; ++i) {
      for (const MainMenu::EntryView& b : menu->Buttons()) {
        if (b.textKey != "Button_MainNew") continue;
        menu->OnMouseMove(b.rect.x + b.rect.w / 2, b.rect.y + b.rect.h / 2);
        menu->OnMouseButton(1, 1);
        menu->OnMouseButton(2, 1);
        if (menu->IsLeavingForHangar()) return;
      }
      frame();
    }
    FAIL() << "New game was never clicked";
  };
  Hangar& h = menu->GetHangar();

  // A profile that has not seen the opening gets its five lines after the last entry has left;
  // the hangar waits for them, and START opens it at once.
  ASSERT_FALSE(P().GetOpening());
  clickNew();
  std::vector<VoicePopup> queued;
  for (int i = 0; i < 60 && !P().GetOpening(); ++i) frame();
  ASSERT_TRUE(P().GetOpening());
  VoiceBox& voice = menu->GetVoiceBox();
  if (voice.IsActive()) queued.push_back(voice.current);
  queued.insert(queued.end(), voice.lines.begin(), voice.lines.end());
  ASSERT_EQ(queued.size(), 5u);
  const Point o = menu->GetCinematicOrigin();
  const int k = menu->GetBackgroundScale();
  EXPECT_EQ(queued[0].position, o);
  EXPECT_EQ(queued[0].radioPoint, Point(o.x + 254 * k, o.y));
  EXPECT_EQ(queued[3].position, Point(o.x - 25 * k, o.y + 100 * k));
  EXPECT_EQ(queued[4].radioPoint, Point(o.x + 155 * k, o.y + 150 * k));
  EXPECT_EQ(queued[2].name, queued[0].name);
  EXPECT_NE(queued[3].name, queued[0].name) << "the second speaker";
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_FALSE(h.IsOpen()) << "the opening plays first";
  menu->OnGamepadButton(1, 6);
  EXPECT_TRUE(h.IsOpen());
  EXPECT_FALSE(voice.IsActive());
  EXPECT_EQ(Sound().menuStage, 1);
  EXPECT_EQ(menu->TakeAction(), -1);

  // Escape fades the hangar out and shows the title again, without its intro.
  EXPECT_TRUE(menu->OnKey(1, 27));
  EXPECT_FALSE(h.IsOpen());
  EXPECT_FALSE(menu->IsLeavingForHangar());
  EXPECT_FLOAT_EQ(menu->GetIntroTracker().GetProgress(-1.0f), 1.0f);
  for (int i = 0; i < 50; ++i) frame();
  EXPECT_FALSE(menu->OnKey(1, 27));
  EXPECT_FLOAT_EQ(h.GetFadeProgress(), 0.0f);

  // A profile that saw the opening goes from the last entry straight to the hangar.
  clickNew();
  for (int i = 0; i < 60 && !h.IsOpen(); ++i) frame();
  ASSERT_TRUE(h.IsOpen());
  EXPECT_FALSE(menu->GetVoiceBox().IsActive());
  for (int i = 0; i < 50; ++i) frame();
  EXPECT_TRUE(h.IsOpen());

  // Then through the start button, the advanced options' Start and the launch.
  const Rect2D start = h.GetStartButton().GetRect();
  menu->OnMouseMove(start.x + start.w / 2, start.y + start.h / 2);
  menu->OnMouseButton(1, 1);
  menu->OnMouseButton(2, 1);
  ASSERT_TRUE(h.GetAdvancedOptions().IsOpen());
  Step(10.0);
  menu->Draw();
  const Rect2D go = h.GetAdvancedOptions().GetStartButton().GetRect();
  menu->OnMouseMove(go.x + go.w / 2, go.y + go.h / 2);
  menu->OnMouseButton(1, 1);
  menu->OnMouseButton(2, 1);
  EXPECT_EQ(h.GetLaunchState(), -1);
  // No press acts during the launch.
  menu->OnMouseMove(start.x + start.w / 2, start.y + start.h / 2);
  menu->OnMouseButton(1, 1);
  EXPECT_FALSE(h.GetAdvancedOptions().IsOpen());
  for (int i = 0; i < 600 && action == -1; ++i) frame();
  EXPECT_EQ(action, MainMenu::kNewGame);
  EXPECT_EQ(Sound().menuStage, 2);
  EXPECT_FALSE(h.IsOpen());
  EXPECT_EQ(menu->GetChosenSquad().pawns.size(), 3u);
  ResetSoundState();
}

// A confirmed traveller leaves the discard action; the root then deletes every unit of the
// finished run, and only after that does the menu open the hangar, whose units survive.
TEST_F(HangarTest, AConfirmedTravellersHangarSurvivesTheDiscardOfTheRun) {
  ResetSoundState();
  ASSERT_TRUE(studio::UseBackEnd(std::make_unique<studio::RecordingBackEnd>()));
  ASSERT_TRUE(InitSound());
  menu = std::make_unique<MainMenu>();
  menu->Enter(false);
  std::vector<std::shared_ptr<Pilot>> pilots = {std::make_shared<Pilot>("Pilot_Original"),
                                                std::make_shared<Pilot>("Pilot_Original")};
  gPawnFactory.CreatePawn("PunchMech");  // a unit of the finished run
  menu->EnterGameOver(RunEnd::kLost, 0, pilots);
  Step(1000.0 / 32.0);
  menu->Update();
  menu->Draw();
  const Rect2D card = menu->GetPilotCardRects().at(1);
  menu->OnMouseMove(card.x + 5, card.y + 5);
  menu->OnMouseButton(1, 1);
  ASSERT_EQ(menu->TakeAction(), MainMenu::kDiscardRun);
  EXPECT_EQ(P().GetPilot(), pilots[1]);
  EXPECT_FALSE(menu->GetHangar().IsOpen()) << "not before the discard";
  // The root's discard: every unit goes.
  gPawnFactory.DeletePawnsExcept({});
  ASSERT_TRUE(gPawnFactory.GetPawns().empty());
  menu->Update();
  EXPECT_EQ(menu->TakeAction(), -1);
  Hangar& h = menu->GetHangar();
  ASSERT_TRUE(h.IsOpen());
  EXPECT_FLOAT_EQ(h.GetFadeProgress(), 1.0f) << "shown at once";
  EXPECT_EQ(Sound().menuStage, 1);
  const std::vector<Pawn*>& alive = gPawnFactory.GetPawns();
  ASSERT_EQ(h.GetCurrentSquad().pawns.size(), 3u);
  for (Pawn* pawn : h.GetCurrentSquad().pawns)
    EXPECT_NE(std::find(alive.begin(), alive.end(), pawn), alive.end());
  EXPECT_EQ(h.GetPilots().front(), pilots[1]) << "the traveller flies first";
  for (int i = 0; i < 5; ++i) {
    Step(1000.0 / 32.0);
    menu->Update();
    menu->Draw();
  }
  EXPECT_TRUE(h.IsOpen());
  EXPECT_EQ(Sound().menuStage, 1);
  ResetSoundState();
}

}  // namespace
