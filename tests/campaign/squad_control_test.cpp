// The squad between missions with the game's scripts: its SquadData save block (the text, the
// round trip, partial and damaged blocks), the voice popups' holder, the squad operations, the
// new-game setup and what a mission's end does to the pilots, with the pilot news it queues.

#include "campaign/squad_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "mission/mission_fixture.h"
#include "progress/achievements.h"
#include "progress/profiles.h"
#include "script/lua_lookups.h"
#include "script/save_read.h"
#include "skills/passive_skills.h"
#include "skills/skill.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

// Drives one SquadControl against the loaded game scripts and checks what it saves, loads, reports
// and queues. Setup replaces three global script functions with recorders that append to script
// tables, and teardown puts the originals back, so the tests read script calls through those
// tables instead of feeling their effects. NewRun fills the squad by the new-game path and Reload
// by the save path. A test that needs an untouched squad replaces the pointer, while the recorders
// and the session progress live on until teardown.
class SquadControlTest : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    GetSessionProgress() = SessionProgress();
    // The originals wait in Saved globals for TearDown. Both removal recorders append to the one
    // REMOVED list, with the kind as a prefix, so a test can compare the order of weapon and pilot
    // removals as a single sequence.
    Lua("SavedRemoveWeapon, SavedRemovePilot, SavedVoice = removeWeapon, removePilot, "
        "TriggerVoiceEvent\n"
        "REMOVED = {}\n"
        "function removeWeapon(id) REMOVED[#REMOVED + 1] = 'weapon ' .. id end\n"
        "function removePilot(id) REMOVED[#REMOVED + 1] = 'pilot ' .. id end\n"
        "VOICES = {}\n"
        "function TriggerVoiceEvent(e) VOICES[#VOICES + 1] = e.id end");
    // Built once the recorders are in place, so whatever it calls in the scripts from here on
    // lands in them.
    squad = std::make_unique<SquadControl>();
  }
  void TearDown() override {
    // The squad goes before the base fixture takes the game down, so it never outlives the game
    // state it was built on.
    squad.reset();
    // SquadData is a script global that Reload and the damage test leave behind; clearing it keeps
    // one test's block from the next.
    Lua("SquadData = nil\n"
        "removeWeapon, removePilot, TriggerVoiceEvent = SavedRemoveWeapon, SavedRemovePilot, "
        "SavedVoice");
    GetSessionProgress() = SessionProgress();
    MissionTest::TearDown();
  }

  static std::shared_ptr<Pilot> NewPilot(const std::string& id) {
    return std::make_shared<Pilot>(id);
  }
  // A new run of these mech types with these pilots.
  void NewRun(const std::vector<std::string>& types,
              const std::vector<std::shared_ptr<Pilot>>& pilots = {}) {
    // The list handed to Squad opens with an entry that is no mech type, and the types follow from
    // index 1: three types make a list of four strings.
    std::vector<std::string> definition{"TipTitle_Archive_A"};
    definition.insert(definition.end(), types.begin(), types.end());
    squad->SetupSquad(Squad(definition, pilots));
  }
  // Copies the recorder's list in call order. Script arrays count from 1, hence the loop bounds;
  // without removals the result is empty.
  std::vector<std::string> Removed() {
    std::vector<std::string> out;
    const int n = LuaCount("REMOVED");
    for (int i = 1; i <= n; ++i) out.push_back(LuaString("REMOVED[" + std::to_string(i) + "]"));
    return out;
  }
  // Assigns the expression to a script global and reads that back. Through tostring a number or
  // boolean also arrives as text, and a nil arrives as "nil" rather than as the empty fallback.
  std::string LuaString(const std::string& expression) {
    Lua("LUA_VALUE = tostring(" + expression + ")");
    return gActiveLua.GetString("LUA_VALUE", "");
  }
  // An empty table gives 0, so the fallback of -1 keeps a failed read apart from an empty list.
  int LuaCount(const std::string& table) {
    Lua("LUA_COUNT = #" + table);
    return gActiveLua.GetInt("LUA_COUNT", -1);
  }
  // The block's text run in the environment, then read back by the squad.
  void Reload(const std::string& text) {
    // Without this, a text that fails to assign SquadData would have the squad load the previous
    // block. The squad object itself is kept, so whatever Load leaves untouched survives a reload.
    Lua("SquadData = nil");
    Lua(text);
    squad->Load();
  }

  // Tests may swap in a new squad midway; references taken from the old one, such as its pilot
  // news, must then be fetched again.
  std::unique_ptr<SquadControl> squad;
};

// ---- The SquadData block
// -------------------------------------------------------------------------

TEST_F(SquadControlTest, TheBlockWritesItsValuesInOrder) {
  squad->GetMeter().SetReputation(3);
  squad->GetMeter().SetCores(2);
  squad->GetMeter().SetRepairs(-1);
  squad->SetFavor(true);
  squad->GetCorpReward().SetClaimed();
  // Save(true) writes the skip_pawns mark in place of pawn entries. The whole text is compared, so
  // a changed order, separator or trailing space fails here, and the repairs of -1 must appear
  // unclamped.
  EXPECT_EQ(squad->Save(true),
            "SquadData = {\n"
            "[\"money\"] = 3, [\"cores\"] = 2, [\"bIsFavor\"] = true, [\"repairs\"] = -1, "
            "[\"CorpReward\"] = {},\n"
            "[\"RewardClaimed\"] = true, \n"
            "[\"skip_pawns\"] = true, \n"
            "\n"
            "[\"storage_size\"] = 3, [\"CorpStore\"] = {},\n"
            "[\"island_store_count\"] = 0, [\"store_undo_size\"] = 0, }\n");
}

TEST_F(SquadControlTest, ARoundTripKeepsEveryValue) {
  NewRun({"PunchMech", "BulwarkMech", "LobberMech"},
         {NewPilot("Pilot_Bastion"), NewPilot("Pilot_Courier"), NewPilot("Pilot_Farmhand")});
  squad->GetMeter().SetReputation(4);
  squad->GetMeter().SetCores(1);
  squad->AddRepairs(2);
  squad->SetFavor(true);
  squad->AddWeapon("Ranged_Lobber");
  squad->AddPilot("Pilot_Medic");
  squad->GetPawns()[0]->GetPilot()->AddXp(7);
  squad->GetStore().CreateStock(1);  // an empty stock would load as a fresh one
  const std::string text = squad->Save(false);
  // Save(false) must really write the mechs, or the comparison below would prove little. Pawn keys
  // count from 0, so pawn2 is the third mech.
  EXPECT_NE(text.find("[\"pawn2\"] = {"), std::string::npos) << text;

  // A new squad holds nothing from the run above, so every value checked below has to come from
  // the text.
  squad = std::make_unique<SquadControl>();
  Reload(text);
  // Saving again must give the same text, which also covers values not checked one by one below,
  // such as the first pilot's 7 XP and the store's stock.
  EXPECT_EQ(squad->Save(false), text);
  EXPECT_EQ(squad->GetReputation(), 4);
  EXPECT_EQ(squad->GetCores(), 1);
  EXPECT_EQ(squad->GetRepairs(), 2);
  EXPECT_TRUE(squad->IsFavor());
  ASSERT_EQ(squad->GetPawns().size(), 3u);
  EXPECT_EQ(squad->GetPawns()[1]->GetType(), "BulwarkMech");
  EXPECT_EQ(squad->GetPawns()[2]->GetPilot()->GetId(), "Pilot_Farmhand");
  // The ids after loading are the slots 0, 1 and 2.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(squad->GetPawns()[static_cast<size_t>(i)]->GetId(), i);
  const std::vector<std::string> items = squad->GetItems();
  EXPECT_NE(std::find(items.begin(), items.end(), "Ranged_Lobber"), items.end());
  EXPECT_NE(std::find(items.begin(), items.end(), "Pilot_Medic"), items.end());
}

TEST_F(SquadControlTest, PartialBlocksTakeTheirDefaults) {
  // Only two of the three slots are given, and neither has a pilot or any other field; loading
  // still has to end with three mechs.
  Reload("SquadData = { pawn0 = { type = 'BulwarkMech' }, pawn1 = { type = 'LobberMech' } }");
  ASSERT_EQ(squad->GetPawns().size(), 3u);
  EXPECT_EQ(squad->GetPawns()[0]->GetType(), "BulwarkMech");
  EXPECT_EQ(squad->GetPawns()[2]->GetType(), "PunchMech") << "a missing pawn is a PunchMech";
  EXPECT_EQ(squad->GetReputation(), 0);
  EXPECT_EQ(squad->GetCores(), 0);
  EXPECT_EQ(squad->GetRepairs(), 0);

  // Loading does not clamp, unlike AddCores, which stops at 0.
  Reload("SquadData = { cores = -2, repairs = -4 }");
  EXPECT_EQ(squad->GetCores(), -2) << "taken as stored";
  EXPECT_EQ(squad->GetRepairs(), -4);

  // A block that skips the pawns leaves the squad's mechs alone.
  const std::vector<Pawn*> before = squad->GetPawns();
  // The comparison is of pointers: the very same Pawn objects must remain, not new ones of equal
  // type.
  Reload("SquadData = { skip_pawns = true }");
  EXPECT_EQ(squad->GetPawns(), before);
}

TEST_F(SquadControlTest, LoadingMarksTheOpeningSeenAndOffersTheCombatTutorialOnce) {
  EXPECT_FALSE(IsTutorialSeen("Tutorial_Opening"));
  Reload("SquadData = {}");
  EXPECT_TRUE(IsTutorialSeen("Tutorial_Opening"));
  EXPECT_TRUE(squad->IsCombatTutorialOffered());
  // The offer depends on this mark, not on the number of loads: the same empty block that raised
  // the offer above no longer does once the combat tutorial counts as seen.
  MarkTutorialSeen("Tutorial_Combat");
  Reload("SquadData = {}");
  EXPECT_FALSE(squad->IsCombatTutorialOffered());
}

TEST_F(SquadControlTest, ADamagedBlockIsRefusedAndNeverCrashes) {
  scriptErrors.Expect();  // the test damages script data on purpose
  NewRun({"PunchMech", "BulwarkMech", "LobberMech"}, {NewPilot("Pilot_Bastion")});
  squad->AddWeapon("Ranged_Lobber");
  const std::string text = squad->Save(false);
  // Each change puts a value of the wrong type into one field. The text 'x' is used because Lua
  // can convert a numeric string such as '3' to a number, but not this one.
  const struct {
    const char* change;
    bool refused;
  } cases[] = {
      {"SquadData.money = 'x'", true},
      {"SquadData.cores = {}", true},
      {"SquadData.repairs = 'x'", true},
      {"SquadData.bIsFavor = 'x'", true},
      {"SquadData.skip_pawns = 'x'", true},
      {"SquadData.pawn0 = 'x'", true},
      {"SquadData.pawn1.type = {}", true},
      {"SquadData.storage_size = 'x'", true},
      {"SquadData.CorpStore = 'x'", true},
      {"SquadData.pawn5 = 'x'", false},  // beyond the third mech: never read
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    // The good block is run again before each change, so a refusal can only come from the field
    // damaged in that case.
    Lua(text);
    Lua(c.change);
    // A separate squad takes the load, so one that stops halfway leaves nothing behind for the
    // next case.
    SquadControl loaded;
    // ReadSaveData returns false when the load inside it fails, so the negation gives "refused".
    EXPECT_EQ(!ReadSaveData("squad", [&] { loaded.Load(); }), c.refused);
    // The script error of a refused case must not carry over into the next one.
    gActiveLua.ClearError();
  }
}

// ---- The voice popups' holder
// --------------------------------------------------------------------

TEST_F(SquadControlTest, PortraitsAndPopupWidthsFollowTheSpeaker) {
  NewRun({"PunchMech", "BulwarkMech", "LobberMech"});
  // Squad slots count from 0 but the tab pictures from 1: slot 0 uses upgrade_tab1. The anchor is
  // the tab's position plus the portrait's offset within the tab.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(squad->GetVoiceAnchor(i, 450), GetImageLoc("upgrade_tab" + std::to_string(i + 1)) +
                                                 GetImageLoc("upgrade_tab_portrait"));
  // Speaker 2000 is not a mech: its popup hangs from the CEO portrait, moved left by half the
  // popup's width, 660 / 2 = 330.
  EXPECT_EQ(squad->GetVoiceAnchor(2000, 660), GetImageLoc("strategy_ceo_portrait") - Point(330, 0));
  // 1999 and 2000 are the two sides of the border between the narrow and the wide popup.
  EXPECT_EQ(squad->GetVoiceWidth(1999), 450);
  EXPECT_EQ(squad->GetVoiceWidth(2000), 660);
  EXPECT_EQ(squad->GetPawn(1), squad->GetPawns()[1]);
  // An index past the last mech gives null rather than an out-of-range access.
  EXPECT_EQ(squad->GetPawn(7), nullptr);
}

TEST_F(SquadControlTest, SquadPawnsAreNumberedAndTheUpgradeScreensMechs) {
  std::vector<Pawn*> mechs = {gPawnFactory.CreatePawn("ScienceMech"),
                              gPawnFactory.CreatePawn("PunchMech")};
  // Ids far from 0 and 1 make the renumbering visible.
  mechs[0]->SetId(40);
  mechs[1]->SetId(41);
  squad->SetSquadPawns(mechs);
  EXPECT_EQ(mechs[0]->GetId(), 0);
  EXPECT_EQ(mechs[1]->GetId(), 1);
  EXPECT_TRUE(mechs[1]->IsMech());
  EXPECT_EQ(squad->GetUpgradeScreen().GetMechs(), mechs);
  EXPECT_EQ(squad->GetPawns(), mechs) << "the run's squad, whose passives count";
}

// ---- Operations
// ----------------------------------------------------------------------------------

TEST_F(SquadControlTest, CoresAndRepairKits) {
  // A loss larger than the stock stops at zero: 1 - 3 leaves 0, while 5 - 3 leaves 2 and 0 + 2
  // leaves 2. Only the gain is heard.
  const struct { int spare, delta, left; } cores[] = {{5, -3, 2}, {1, -3, 0}, {0, 2, 2}};
  for (const auto& c : cores) {
    SCOPED_TRACE(c.spare);
    ClearHeard();
    squad->GetMeter().SetCores(c.spare);
    squad->AddCores(c.delta);
    EXPECT_EQ(squad->GetCores(), c.left);
    EXPECT_EQ(Heard("/ui/map/gain_core"), c.delta > 0 ? 1 : 0);
  }
  ClearHeard();
  squad->GetMeter().SetRepairs(2);
  // Kits are not clamped as cores are: 2 - 5 is kept as -3, and like a loss of cores it makes no
  // gain sound.
  squad->AddRepairs(-5);
  EXPECT_EQ(squad->GetRepairs(), -3) << "a debt of kits stays";
  EXPECT_EQ(Heard("/ui/map/gain_repairs"), 0);
}

TEST_F(SquadControlTest, ClassPassiveAndVoiceQueries) {
  // No run has been set up yet, so the squad has no mechs. "Any" and the empty class hold even
  // then, while a named class needs a mech that has it.
  EXPECT_TRUE(squad->HasMechClass("Any"));
  EXPECT_TRUE(squad->HasMechClass(""));
  EXPECT_FALSE(squad->HasMechClass("Prime"));
  EXPECT_EQ(squad->GetRandomVoicePawn(), nullptr);
  EXPECT_EQ(squad->GetAnotherVoicePawn(-1, -1), -1);

  // A passive counts when the asked id is a prefix of the active one, so the base name also finds
  // its upgraded form, and even "" and "P" match. An id one letter longer than the active one does
  // not.
  SetPreviewPassive("Passive_Medical_A");
  for (const char* id : {"", "P", "Passive_Medical", "Passive_Medical_A"})
    EXPECT_TRUE(IsPassiveSkill(id)) << id;
  EXPECT_FALSE(IsPassiveSkill("Passive_Medical_AB"));
  // The preview passive is global and would otherwise act in later tests.
  SetPreviewPassive("");

  NewRun({"PunchMech", "BulwarkMech", "LobberMech"});
  EXPECT_TRUE(squad->HasMechClass(squad->GetPawns()[1]->GetClass()));
  // With slots 0 and 1 excluded, only 2 is left of three. The pick is repeated because a single
  // call could hit the right slot by chance.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(squad->GetAnotherVoicePawn(0, 1), 2);
  Squad two = squad->GetSquadCopy();
  // The third mech is dropped from a copy and the rest handed back, so both remaining slots are
  // excluded and the answer is -1.
  two.pawns.pop_back();
  squad->SetSquadPawns(two.pawns);
  EXPECT_EQ(squad->GetAnotherVoicePawn(0, 1), -1);
}

TEST_F(SquadControlTest, ASpecialSpeciesPilotIsAnnouncedBeforeItJoinsTheArmory) {
  // A null pilot is ignored: it raises no voice event, and the count of two at the end shows that
  // it takes no place.
  squad->AddPilotItem(nullptr);
  squad->AddPilotItem(NewPilot("Pilot_Bastion"));
  EXPECT_EQ(LuaCount("VOICES"), 0);
  // Of the two real pilots only this one raises a voice event; the ordinary one before it joins
  // silently.
  squad->AddPilotItem(NewPilot("Pilot_Pelmar"));
  ASSERT_EQ(LuaCount("VOICES"), 1);
  EXPECT_EQ(LuaString("VOICES[1]"), "KYV_Found");
  EXPECT_TRUE(squad->HasArmoryItemOfKind(2));
  EXPECT_EQ(squad->GetPilots(0).size(), 2u);
}

// ---- A new run
// -----------------------------------------------------------------------------------

TEST_F(SquadControlTest, ANewRunCountsTheCustomSquadTrackers) {
  NewRun({"PunchMech", "PunchMech", "PunchMech"});
  EXPECT_EQ(GetTracker("Custom_3"), 3) << "none flies";
  EXPECT_EQ(GetTracker("Custom_2"), 2) << "the type repeats twice";
  EXPECT_EQ(GetTracker("Custom_1"), 0) << "one type only";
  // The second run replaces the first one's counts instead of adding to them: Custom_3 goes from 3
  // to 2, not to 5. Three different types give 2 for Custom_1, where a single type gave 0.
  NewRun({"PunchMech", "BulwarkMech", "ScienceMech"});
  EXPECT_EQ(GetTracker("Custom_3"), 2) << "the science mech flies";
  EXPECT_EQ(GetTracker("Custom_1"), 2);
}

TEST_F(SquadControlTest, ANewRunKeepsAPassiveOnceAndMarksTheStartingGear) {
  // Both science mechs bring Passive_FriendlyFire, so the run starts with a duplicate to resolve.
  NewRun({"ScienceMech", "ScienceMech", "PunchMech"},
         {NewPilot("Pilot_Bastion"), NewPilot("Pilot_Courier")});
  const std::vector<Pawn*>& pawns = squad->GetPawns();
  EXPECT_TRUE(pawns[0]->HasPassive("Passive_FriendlyFire"));
  EXPECT_FALSE(pawns[1]->HasPassive("Passive_FriendlyFire")) << "the second carrier loses it";
  // The lost passive must not leave its power behind in the reactor.
  EXPECT_EQ(pawns[1]->GetReactor().iNormalPower, 0);
  const std::vector<std::shared_ptr<Skill>> kept = pawns[0]->GetSkills(true);
  // Stops the test before the index below could run past the list.
  ASSERT_GE(kept.size(), 2u);
  EXPECT_TRUE(kept[1]->IsStarting());
  EXPECT_TRUE(pawns[0]->GetPilot()->IsStarting());
  // The removals go mech by mech, weapon before pilot. The passive appears once, as the second
  // mech no longer has it when its turn comes.
  EXPECT_EQ(Removed(),
            (std::vector<std::string>{"weapon Passive_FriendlyFire", "pilot Pilot_Bastion",
                                      "pilot Pilot_Courier", "weapon Prime_Punchmech"}));
}

// ---- After a mission
// -----------------------------------------------------------------------------

TEST_F(SquadControlTest, AMissionsEndDecidesWhichPilotsSurvive) {
  const struct {
    const char* pilot;
    bool testDrive;
    bool stays;
  } cases[] = {
      {"Pilot_Bastion", true, true},    // a test drive kills nobody
      {"Pilot_Sentinel", false, true},  // "Invulnerable"
      {"Pilot_Revenant", false, true},  // "Survive_Death"
      {"Pilot_Bastion", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pilot) + (c.testDrive ? " in a test drive" : ""));
    squad = std::make_unique<SquadControl>();
    const std::shared_ptr<Pilot> pilot = NewPilot(c.pilot);
    NewRun({"PunchMech", "BulwarkMech", "LobberMech"}, {pilot});
    // The pilot gets XP and a level first, so that a penalty has something to take away.
    pilot->AddXp(30);
    pilot->TakeLevelUp();
    // Level and XP are packed into one number, so a lost level shows as a drop whatever the XP
    // does, as long as XP stays below 1000: level 1 with 5 XP gives 1005, above level 0 with 900.
    const int xp = pilot->GetLevel() * 1000 + pilot->GetXp();
    Pawn* mech = squad->GetPawns()[0];
    mech->SetHealth(0);
    ASSERT_TRUE(mech->IsDead());
    squad->AfterMission(c.testDrive);
    // Compares the pilot object itself, so another pilot in the same seat would not count as
    // staying.
    EXPECT_EQ(mech->GetPilot() == pilot, c.stays);
    EXPECT_FALSE(pilot->IsKilled() && c.stays);
    if (c.testDrive) {
      EXPECT_EQ(pilot->GetLevel() * 1000 + pilot->GetXp(), xp) << "no penalty";
    }
    if (std::string(c.pilot) == "Pilot_Revenant") {
      EXPECT_LT(pilot->GetLevel() * 1000 + pilot->GetXp(), xp) << "its penalty";
    }
  }
}

TEST_F(SquadControlTest, TheMedicalPassiveSavesAnyPilotWithoutPenalty) {
  const std::shared_ptr<Pilot> revenant = NewPilot("Pilot_Revenant");
  // The second pilot would survive by its own skill at the cost of a penalty; the medical passive
  // has to come first and spare it that cost. The third mech is given no pilot.
  NewRun({"PunchMech", "BulwarkMech", "LobberMech"}, {NewPilot("Pilot_Bastion"), revenant});
  revenant->AddXp(30);
  const int xp = revenant->GetXp();
  SetPreviewPassive("Passive_Medical");
  for (Pawn* mech : squad->GetPawns()) mech->SetHealth(0);
  squad->AfterMission(false);
  SetPreviewPassive("");
  // A mech without a pilot is passed over, since there is nobody to ask.
  for (Pawn* mech : squad->GetPawns())
    if (mech->HasPilot()) {
      EXPECT_FALSE(mech->GetPilot()->IsKilled());
    }
  EXPECT_EQ(squad->GetPawns()[0]->GetPilot()->GetId(), "Pilot_Bastion");
  EXPECT_EQ(revenant->GetXp(), xp);
}

// ---- Pilot news
// ----------------------------------------------------------------------------------

TEST_F(SquadControlTest, PilotNewsShowsTheLatestDeathFirstThenThePromotions) {
  PilotNews& news = squad->GetPilotNews();
  const std::shared_ptr<Pilot> first = NewPilot("Pilot_Bastion");
  const std::shared_ptr<Pilot> second = NewPilot("Pilot_Courier");
  const std::shared_ptr<Pilot> promoted = NewPilot("Pilot_Farmhand");
  const std::shared_ptr<Pilot> deadPromoted = NewPilot("Pilot_Medic");
  const std::shared_ptr<Pilot> invulnerable = NewPilot("Pilot_Sentinel");
  // The pilot waiting for a promotion is marked killed too, which makes its entry one to skip.
  for (const auto& p : {first, second, deadPromoted, invulnerable}) p->SetKilled(true);
  news.AddCasualty(first);
  news.AddCasualty(second);
  news.AddCasualty(invulnerable);
  news.AddPromotion(promoted);
  news.AddPromotion(deadPromoted);
  // Cleared after the queueing, so the count at the end covers only sounds requested while the
  // news is shown.
  ClearHeard();
  std::vector<std::string> shown;
  // Five entries are queued and each update takes at most one, so ten frames empty the queue. A
  // frame that finds the window closed had a skipped entry or none.
  for (int frame = 0; frame < 10; ++frame) {
    squad->Update();
    if (!news.IsOpen()) continue;
    shown.push_back(news.GetPilot()->GetId() + " " + news.GetTitleKey());
    // The press closes the window; until then the next entry has to wait.
    news.OnGamepadButton(FocusWindow::kPress, 0);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Pilot_Courier PilotNews_Dead",
                                             "Pilot_Bastion PilotNews_Dead",
                                             "Pilot_Farmhand PilotNews_Promoted"}));
  EXPECT_EQ(Heard("/ui/map/player_deceased"), 3);
  EXPECT_EQ(news.GetQueuedCount(), 0u);
}

// Each call of the news takes one entry: a skipped one (an invulnerable pilot's loss, a dead
// pilot's promotion) leaves the window closed, and the next call shows the next entry.
TEST_F(SquadControlTest, ASkippedPilotNewsEntryLeavesTheWindowClosedUntilTheNextCall) {
  PilotNews& news = squad->GetPilotNews();
  const std::shared_ptr<Pilot> dead = NewPilot("Pilot_Bastion");
  const std::shared_ptr<Pilot> invulnerable = NewPilot("Pilot_Sentinel");
  for (const auto& p : {dead, invulnerable}) p->SetKilled(true);
  news.AddCasualty(dead);
  // Queued last, so taken first: the latest casualty comes before the earlier ones.
  news.AddCasualty(invulnerable);
  news.Update();
  EXPECT_FALSE(news.IsOpen()) << "the invulnerable pilot's entry is skipped";
  // The skipped entry is used up all the same: the queue goes from two to one.
  EXPECT_EQ(news.GetQueuedCount(), 1u);
  news.Update();
  ASSERT_TRUE(news.IsOpen());
  EXPECT_EQ(news.GetPilot(), dead);
}

TEST_F(SquadControlTest, APilotSavedFromItsMechGetsBothItsNews) {
  const struct {
    // The second case has both ways to survive at once: the medical passive wins, so its news is
    // shown instead of the pilot's own.
    const char* pilot;
    bool medical;
    const char* title;
    const char* body;
  } cases[] = {
      {"Pilot_Revenant", false, "PilotNews_Xeno", "PilotNews_XenoText"},
      {"Pilot_Revenant", true, "PilotNews_Revived", "PilotNews_ReviveText"},
      {"Pilot_Bastion", true, "PilotNews_Revived", "PilotNews_ReviveText"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pilot) + (c.medical ? " with the medical kit" : ""));
    squad = std::make_unique<SquadControl>();
    const std::shared_ptr<Pilot> pilot = NewPilot(c.pilot);
    NewRun({"PunchMech", "BulwarkMech", "LobberMech"}, {pilot});
    // Enough XP for a promotion, which queues the second piece of news.
    pilot->AddXp(30);
    if (c.medical) SetPreviewPassive("Passive_Medical");
    squad->GetPawns()[0]->SetHealth(0);
    // Opens the first news itself, with no Update needed; the promotion appears only after that
    // window is closed and the squad updated.
    squad->AfterMission(false);
    PilotNews& news = squad->GetPilotNews();
    ASSERT_TRUE(news.IsOpen());
    EXPECT_EQ(news.GetTitleKey(), c.title);
    EXPECT_EQ(news.GetBodyKey(), c.body);
    news.OnGamepadButton(FocusWindow::kPress, 0);
    squad->Update();
    ASSERT_TRUE(news.IsOpen());
    EXPECT_EQ(news.GetTitleKey(), "PilotNews_Promoted");
    SetPreviewPassive("");
  }
}

}  // namespace
