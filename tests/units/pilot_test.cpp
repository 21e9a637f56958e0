// Pilots: experience and levels, the level-up skills and the special ability, bonuses, the
// recovery after a lost mech, the pilot record, and names.
#include <gtest/gtest.h>

#include <set>

#include "core/lua_table_writer.h"
#include "core/random.h"
#include "script/lua_table.h"
#include "units/pilot_fixture.h"

namespace {

// The pilot's record, written and run back as a global table.
LuaTable SaveAndRead(const Pilot& pilot, std::string* text = nullptr) {
  // Save is called between OpenTable and CloseTable, so its keys land inside the PilotRecord
  // table. Running the text through Lua also proves that what was written parses as a script.
  LuaTableWriter writer;
  writer.OpenTable("PilotRecord");
  pilot.Save(writer);
  writer.CloseTable();
  if (text) *text = writer.GetText();
  EXPECT_EQ(gActiveLua.RunString(writer.GetText()), "");
  return LuaTable("PilotRecord");
}

// A pilot loaded from a record given as Lua table text.
Pilot Loaded(const std::string& type, const std::string& record) {
  // RunString answers with the error text, so an empty string means the record ran. The global has
  // the same name as the one SaveAndRead writes, and each use replaces the last record.
  EXPECT_EQ(gActiveLua.RunString("PilotRecord = " + record), "");
  Pilot pilot(type);
  pilot.Load(LuaTable("PilotRecord"));
  return pilot;
}

// The ids keep the order of GetSkills: the two level-up skills first, then the special ability for
// a pilot that has one, so ids[0] and ids[1] are the level-up slots.
std::vector<std::string> SkillIds(const Pilot& pilot) {
  std::vector<std::string> ids;
  for (const PilotSkill& s : pilot.GetSkills()) ids.push_back(s.id);
  return ids;
}

TEST_F(PilotTest, ALevelUpEmptiesTheBarAndCarriesNothing) {
  Pilot p("Pilot_Test");
  ASSERT_EQ(p.GetXpMax(), 10);
  // 25 points meet a bar of 10. One level is gained and the 15 left over are dropped, so the
  // experience is 0 and not 15, and the next bar is 30.
  EXPECT_TRUE(p.AddXp(25));
  EXPECT_EQ(p.GetLevel(), 1);
  EXPECT_EQ(p.GetXp(), 0);
  EXPECT_EQ(p.GetXpMax(), 30);
  // Taking the level-up clears it, and so does taking the gain below. The gain reports the full 25
  // points awarded, though the bar kept none of them.
  EXPECT_TRUE(p.TakeLevelUp());
  EXPECT_FALSE(p.HasLeveledUp());
  EXPECT_EQ(p.TakeXpGained(), 25);
  EXPECT_EQ(p.TakeXpGained(), 0);
  EXPECT_TRUE(GetTrackers().empty());
}

TEST_F(PilotTest, LevelTwoIsTheLast) {
  Pilot p("Pilot_Test");
  p.AddXp(10);
  EXPECT_TRUE(p.AddXp(30));
  EXPECT_EQ(p.GetLevel(), 2);
  // The tracker moves at level 2, the last level. The test above shows that level 1 leaves the
  // trackers empty.
  EXPECT_EQ(GetTrackers(), (std::map<std::string, int>{{"Global_Pilot_Max", 1}}));
  EXPECT_FALSE(p.AddXp(100));
  EXPECT_EQ(p.GetLevel(), 2);
  EXPECT_TRUE(p.IsMaxLevel());
  // At the last level the bar stays full at 30 instead of being emptied, and the further 100
  // points neither raise it nor count as a level-up.
  EXPECT_EQ(p.GetXp(), 30);
}

TEST_F(PilotTest, ArtificialPilotsGainNothing) {
  Pilot p("Pilot_Artificial");
  p.SetArtificial(true);
  EXPECT_FALSE(p.AddXp(50));
  EXPECT_EQ(p.GetLevel(), 0);
  EXPECT_EQ(p.TakeXpGained(), 0);
}

TEST_F(PilotTest, WithoutNewAbilitiesOnlyTheFourBasicSkillsAreRolled) {
  // The setting has to be in place before a pilot is made, because the constructor rolls the
  // skills. The seed in the loop comes before the pilot for the same reason.
  SetSetting("new_abilities", 0);
  const std::set<std::string> basic = {"Health", "Move", "Grid", "Reactor"};
  for (int seed = 1; seed <= 20; ++seed) {
    SeedRandom(seed);
    Pilot p("Pilot_Test");
    const std::vector<std::string> ids = SkillIds(p);
    // The count is asserted, not just expected, because the next line indexes both slots and would
    // read past a shorter list.
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]);
    for (const std::string& id : ids) EXPECT_TRUE(basic.contains(id)) << id;
  }
}

TEST_F(PilotTest, TheBlacklistIsNeverDrawn) {
  // Striking Health and Move from the four basic skills leaves exactly Grid and Reactor. The
  // unknown id Nope must do no harm.
  Define("Pilot_Picky = PilotBase:new({ Name = 'P', Blacklist = { 'Health', 'Move', 'Nope' } })");
  SetSetting("new_abilities", 0);
  for (int seed = 1; seed <= 10; ++seed) {
    SeedRandom(seed);
    Pilot p("Pilot_Picky");
    std::vector<std::string> ids = SkillIds(p);
    // The seed decides which of the two skills lands in which slot, so the ids are sorted before
    // they are compared.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"Grid", "Reactor"}));
  }
}

// A blacklist leaving one skill left the second slot missing: a later load wrote past the list.
// The missing slots are filled from the skills that are not blacklisted, even beyond the four
// basic ones; the blacklist holds.
TEST_F(PilotTest, RollSkillsKeepsTwoSlotsWhenTheBlacklistLeavesTooFew) {
  Define(R"(Pilot_Narrow = PilotBase:new({ Name = 'N',
              Blacklist = { 'Health', 'Move', 'Grid' } })
            Pilot_Nothing = PilotBase:new({ Name = 'N',
              Blacklist = { 'Health', 'Move', 'Grid', 'Reactor' } }))");
  SetSetting("new_abilities", 0);
  Pilot narrow("Pilot_Narrow");
  // Reactor is the one basic skill left, and Opener fills the second slot. No seed is set here, so
  // the filling has to give the same skills in the same order on each run.
  EXPECT_EQ(SkillIds(narrow), (std::vector<std::string>{"Reactor", "Opener"}));
  Pilot nothing("Pilot_Nothing");
  EXPECT_EQ(SkillIds(nothing), (std::vector<std::string>{"Opener", "Closer"}));
  // The round trip loads the pilot over itself: with both slots present, the load has a place for
  // skill1 and for skill2.
  nothing.Load(SaveAndRead(nothing));
  EXPECT_EQ(SkillIds(nothing), (std::vector<std::string>{"Opener", "Closer"}));
}

TEST_F(PilotTest, APoweredAbilityCountsOnlyWhilePowered) {
  Pilot p("Pilot_Bastion");
  ASSERT_TRUE(p.NeedsPower());
  // Two level-up skills and the special ability make three. The ability is listed even while it
  // has no power, so the list alone does not tell whether it works.
  EXPECT_EQ(SkillIds(p).size(), 3u);
  EXPECT_FALSE(p.HasAbility("Armored"));
  p.SetPower(PowerSlots(std::vector<int>{PowerSlots::kOn}));
  EXPECT_TRUE(p.HasAbility("Armored"));
  // TakePower hands the slots to the caller and leaves the pilot without power, which switches the
  // ability off again.
  EXPECT_EQ(p.TakePower().slots, std::vector<int>{PowerSlots::kOn});
  EXPECT_FALSE(p.HasAbility("Armored"));
  Pilot free("Pilot_Courier");
  EXPECT_TRUE(free.HasAbility("Extra_XP"));
}

TEST_F(PilotTest, OnlyEarnedSkillsGiveBonuses) {
  // Index 2 is Grid and index 3 is Reactor. The level says how many slots are earned, counted from
  // the first, so level 0 gives no bonus from skills the pilot already holds.
  Pilot p = Loaded("Pilot_Test", "{ skill1 = 2, skill2 = 3, level = 0 }");
  EXPECT_EQ(p.GetGridBonus(), 0);
  EXPECT_FALSE(p.HasAbility("Grid"));
  Pilot two = Loaded("Pilot_Test", "{ skill1 = 2, skill2 = 3, level = 2 }");
  EXPECT_EQ(two.GetGridBonus(), 3);
  EXPECT_EQ(two.GetReactorBonus(), 1);
  EXPECT_EQ(two.GetHealthBonus(), 0);
  EXPECT_EQ(two.GetMoveBonus(), 0);
  EXPECT_TRUE(two.HasAbility("Reactor"));
  EXPECT_EQ(two.GetLastSkillId(), "Reactor");
  Pilot skilled = Loaded("Pilot_Test", "{ skill1 = 8, skill2 = 0, level = 2 }");
  // Health, at index 0, is worth 2 and the skill at index 8 adds another 2, so bonuses of both
  // slots are summed.
  EXPECT_EQ(skilled.GetHealthBonus(), 4);
  EXPECT_EQ(skilled.GetMoveBonus(), 1);
  // The skill at index 6 sits in the first slot, so level 1 is enough to earn it. The record
  // leaves out skill2, which is not earned at this level anyway.
  EXPECT_EQ(Loaded("Pilot_Test", "{ skill1 = 6, level = 1 }").GetPopularFactor(), 4);
}

TEST_F(PilotTest, RecoveringFromALostMechCostsExperience) {
  struct Case {
    const char* what;
    // Passed to Recover: true waives the cost in experience, but the killed mark is still cleared.
    bool skip;
    int firstThreshold;
    int level;
    int xp;
    int levelAfter;
    int xpAfter;
  };
  // A cost of 25 fits the rows that are not skipped. Level 1 with 10 points over a first threshold
  // of 20 is worth 30, leaving 5 at level 0. With a threshold of 10 it is worth 20, so the result
  // stops at 0. With 28 points the bar pays by itself, leaving 3 at level 1.
  for (const Case& c : {Case{"drops a level", false, 20, 1, 10, 0, 5},
                        Case{"never below 0", false, 10, 1, 10, 0, 0},
                        Case{"enough to pay", false, 20, 1, 28, 1, 3},
                        Case{"level 0 keeps its level", false, 20, 0, 10, 0, 0},
                        Case{"skipped", true, 20, 1, 10, 1, 10}}) {
    // Written anew for each row and before the pilot is loaded, so that no row runs with the
    // threshold of the row before it.
    Define("LAYOUT_VALUES.xp_level_1 = " + std::to_string(c.firstThreshold));
    Pilot p = Loaded("Pilot_Survivor", "{ level = " + std::to_string(c.level) +
                                           ", exp = " + std::to_string(c.xp) + " }");
    p.SetKilled(true);
    p.Recover(c.skip);
    EXPECT_FALSE(p.IsKilled()) << c.what;
    EXPECT_EQ(p.GetLevel(), c.levelAfter) << c.what;
    EXPECT_EQ(p.GetXp(), c.xpAfter) << c.what;
  }
}

TEST_F(PilotTest, RecordsLoadWithinTheSkillTable) {
  // Indices outside the table are clamped to its ends: 20 becomes 13, the last skill, and -4
  // becomes 0, Health. A damaged record therefore still gives two usable skills.
  Pilot p = Loaded("Pilot_Test", "{ skill1 = 20, skill2 = -4 }");
  const std::vector<PilotSkill> skills = p.GetSkills();
  EXPECT_EQ(skills[0].id, "Conservative");
  EXPECT_EQ(skills[0].index, 13);
  EXPECT_EQ(skills[0].name, "Pilot_ConservativeName");
  EXPECT_EQ(skills[1].id, "Health");
  EXPECT_EQ(skills[1].health, 2);
}

TEST_F(PilotTest, RecordDefaultsAndOptionalKeys) {
  Pilot fresh("Pilot_Test");
  // An empty record replaces the skills rolled by the constructor with the defaults 0 and 1, which
  // differ from each other, while the name of the type stays.
  fresh.Load(LuaTable());
  EXPECT_EQ(fresh.GetName(), "Bob");
  EXPECT_EQ(fresh.GetSkills()[0].index, 0);
  EXPECT_EQ(fresh.GetSkills()[1].index, 1);
  EXPECT_EQ(fresh.GetPower().Size(), 0);

  std::string text;
  LuaTable plain = SaveAndRead(fresh, &text);
  // Keys with nothing to tell are left out: power for a pilot without power slots, last_end for
  // one with no finished run.
  EXPECT_EQ(text.find("power"), std::string::npos);
  EXPECT_EQ(text.find("last_end"), std::string::npos);
  EXPECT_EQ(plain.GetInt("skill2", -1), 1);

  Pilot powered("Pilot_Bastion");
  powered.AddTravel(RunEnd::kWon);
  LuaTable record = SaveAndRead(powered, &text);
  // The ability takes one slot, and 0 is that slot without power. The slot is saved even when it
  // is off.
  EXPECT_EQ(record.GetIntList("power"), std::vector<int>{0});
  EXPECT_EQ(record.GetInt("last_end", -1), 1);
  EXPECT_EQ(record.GetString("id", std::string()), "Pilot_Bastion");
}

// A saved run end reads back as the end its number stands for; a number no end has reads as
// none, and the pilot writes no end back.
TEST_F(PilotTest, TheLastRunEndReadsOnlyTheNumbersOfAnEnd) {
  struct Case {
    const char* record;
    RunEnd end;
    // The text the saved record must contain, or null when the last_end key must be missing
    // altogether.
    const char* written;
  };
  for (const Case& c :
       {Case{"{ last_end = 1 }", RunEnd::kWon, "[\"last_end\"] = 1,"},
        Case{"{ last_end = 2 }", RunEnd::kLost, "[\"last_end\"] = 2,"},
        Case{"{}", RunEnd::kNone, nullptr}, Case{"{ last_end = 0 }", RunEnd::kNone, nullptr},
        Case{"{ last_end = -1 }", RunEnd::kNone, nullptr},
        Case{"{ last_end = 3 }", RunEnd::kNone, nullptr}}) {
    // Adds the record to the message of any failure in this pass, since the checks themselves do
    // not tell which row they belong to.
    SCOPED_TRACE(c.record);
    const Pilot p = Loaded("Pilot_Test", c.record);
    EXPECT_EQ(p.GetLastEnd(), c.end);
    std::string text;
    SaveAndRead(p, &text);
    if (c.written)
      EXPECT_NE(text.find(c.written), std::string::npos) << text;
    else
      EXPECT_EQ(text.find("last_end"), std::string::npos) << text;
  }
}

TEST_F(PilotTest, ARecordComesBackWhole) {
  // The 12 points lie below the second bar of 30, so the state is one a pilot can really reach.
  // The bar is not in the record given here; it follows from the level.
  Pilot p = Loaded("Pilot_Test", "{ skill1 = 4, skill2 = 7, level = 1, exp = 12 }");
  p.AddTravel(RunEnd::kLost);
  p.AddFinalMission();
  p.SetStarting(true);
  p.SetName("Renamed Pilot");
  // This pilot rolls skills of its own when made, so a match with the first pilot's skills has to
  // come from the record.
  Pilot back("Pilot_Test");
  back.Load(SaveAndRead(p));
  EXPECT_EQ(SkillIds(back), SkillIds(p));
  EXPECT_EQ(back.GetLevel(), 1);
  EXPECT_EQ(back.GetXp(), 12);
  EXPECT_EQ(back.GetXpMax(), 30);
  EXPECT_EQ(back.GetTravel(), 1);
  EXPECT_EQ(back.GetLastEnd(), RunEnd::kLost);
  EXPECT_EQ(back.GetFinal(), 1);
  EXPECT_TRUE(back.IsStarting());
  EXPECT_TRUE(back.IsRenamed());
  EXPECT_EQ(back.GetName(), "Renamed Pilot");
}

TEST_F(PilotTest, SkillChoicesByIdAndTheSpecialAbilitysTexts) {
  Pilot p("Pilot_Bastion");
  p.SetSkill("Regen", 1);
  EXPECT_EQ(p.GetSkills()[1].id, "Regen");
  // An unknown id leaves the slot as it was. The console check further down finds a single line,
  // so this call reports nothing, unlike ForceFirstSkill.
  p.SetSkill("Nope", 1);
  EXPECT_EQ(p.GetSkills()[1].id, "Regen");
  // Forcing the first skill also raises a level 0 pilot to level 1; otherwise the skill would sit
  // in its slot unearned and HasAbility would deny it.
  p.ForceFirstSkill("Thick");
  EXPECT_EQ(p.GetLevel(), 1);
  EXPECT_TRUE(p.HasAbility("Thick"));
  p.ForceFirstSkill("Nope");
  EXPECT_EQ(links_.console, std::vector<std::string>{"Could not find skill"});
  // The special ability follows the two level-up slots, at index 2. Its texts are looked up by
  // keys built from the ability's id, and the short name here is the same as the full one.
  const PilotSkill special = p.GetSkills()[2];
  EXPECT_EQ(special.name, "Ability_Armored_Name");
  EXPECT_EQ(special.shortName, "Ability_Armored_Name");
  EXPECT_EQ(special.desc, "Ability_Armored_Desc");
}

TEST_F(PilotTest, SectorExperienceFollowsTheCorporation) {
  // With both bars at 100, the first 100 points give a level and leave 0, so the experience read
  // afterwards is the sector's gain alone. The largest gain, 74, cannot fill the second bar.
  Define("LAYOUT_VALUES.xp_level_1 = 100 LAYOUT_VALUES.xp_level_2 = 100");
  for (int sector = -1; sector <= 4; ++sector) {
    links_.corporation.sector = sector;
    Pilot p("Pilot_Test");
    // News of an earlier gain and level-up, cleared in every case.
    p.AddXp(100);
    ASSERT_TRUE(p.HasLeveledUp());
    ASSERT_EQ(p.GetXp(), 0);
    p.AddSectorXp();
    const int low[] = {15, 25, 35, 50};
    const int high[] = {25, 40, 65, 75};
    // Sectors -1 and 4 lie just outside the table and give nothing. Inside it the upper bound is
    // excluded, so sector 0 gives 15 to 24 points.
    if (sector < 0 || sector > 3) {
      EXPECT_EQ(p.GetXp(), 0) << sector;
    } else {
      EXPECT_GE(p.GetXp(), low[sector]) << sector;
      EXPECT_LT(p.GetXp(), high[sector]) << sector;
    }
    // AddSectorXp leaves no news behind, not even of the points it has just added itself.
    EXPECT_EQ(p.TakeXpGained(), 0);
    EXPECT_FALSE(p.HasLeveledUp());
  }
}

TEST_F(PilotTest, TypeValuesAndDefaults) {
  // An empty type falls back to Soldier, with that type's portrait and the standard personality.
  Pilot soldier("");
  EXPECT_EQ(soldier.GetId(), "Soldier");
  EXPECT_EQ(soldier.GetPortrait(), "pilots/Soldier");
  EXPECT_EQ(soldier.GetPersonality(), "Personality_Standard");
  Pilot original("Pilot_Original");
  EXPECT_EQ(original.GetPortrait(), "pilots/Pilot_Original");
  EXPECT_EQ(original.GetVoice(), "/voice/original");
  EXPECT_FALSE(original.IsSpecialSpecies());
  EXPECT_EQ(gActiveLua.GetError(), "");
}

// ---- Names ------------------------------------------------------------------------------------

class PilotNames : public PilotTest {
 protected:
  void SetUp() override {
    PilotTest::SetUp();
    // The lists are uneven on purpose: stray spaces, a quoted entry, a list of one and an empty
    // one. Few entries make it possible to name each expected result.
    Define(R"(
      TEXTS.Male_First = 'Al, "Bo" , Cy'
      TEXTS.Female_First = 'Di,Eve,Fay'
      TEXTS.Pilot_Surnames = 'Stone, Reed, Vale'
      TEXTS.AI_First = 'Unit'
      TEXTS.Xeno_First = ''
      TEXTS.Named_Key = '"Quoted Name"'
      Pilot_Keyed = PilotBase:new({ Name = 'Named_Key' })
      Pilot_Nameless = PilotBase:new({ Sex = 0 })
    )");
  }
  // A language index no earlier test used, so the pools are built anew.
  static int FreshLanguage() {
    // The counter lives as long as the program, so each call gives a new index. It starts above
    // the indices 1, 3 and 10 that tests here use directly.
    static int next = 100;
    return ++next;
  }
};

TEST_F(PilotNames, ListsAreSplitAndTrimmed) {
  EXPECT_EQ(LoadNameList("Male_First"), (std::vector<std::string>{"Al", "Bo", "Cy"}));
  // An empty list yields one entry, Default, so a draw from it still has something to return.
  EXPECT_EQ(LoadNameList("Xeno_First"), std::vector<std::string>{"Default"});
}

TEST_F(PilotNames, SurnamesDoNotRepeatUntilThePoolRunsDry) {
  const int language = FreshLanguage();
  std::set<std::string> surnames;
  // Three draws use up the three surnames; insert reports a repeat by returning false. The fourth
  // draw, with the pool empty, must still give a full name.
  for (int i = 0; i < 3; ++i) {
    const std::string name = GeneratePilotName(0, language);
    const std::string surname = name.substr(name.find(' ') + 1);
    EXPECT_TRUE(surnames.insert(surname).second) << name;
  }
  EXPECT_EQ(surnames, (std::set<std::string>{"Stone", "Reed", "Vale"}));
  const std::string fourth = GeneratePilotName(1, language);
  EXPECT_TRUE(fourth.starts_with("Di ") || fourth.starts_with("Eve ") || fourth.starts_with("Fay "))
      << fourth;
  // Sex 4 draws from AI_First and sex 3 from Xeno_First. Both give a single word without a
  // surname.
  EXPECT_EQ(GeneratePilotName(4, language), "Unit");
  EXPECT_EQ(GeneratePilotName(3, language), "Default");
}

TEST_F(PilotNames, NamesFromKeysAndGeneratedNames) {
  Pilot keyed("Pilot_Keyed");
  EXPECT_EQ(keyed.GetName(), "Quoted Name");
  EXPECT_EQ(keyed.GetNameId(), "Named_Key");
  // The display name looks its key up again at each call, so a changed text shows without making
  // the pilot anew.
  Define("TEXTS.Named_Key = 'Other Text'");
  EXPECT_EQ(keyed.GetDisplayName(), "Other Text");
  Pilot nameless("Pilot_Nameless");
  // A generated name draws male or female whatever the type says, unless Xeno or artificial.
  EXPECT_TRUE(nameless.GetSex() == 0 || nameless.GetSex() == 1);
  EXPECT_NE(nameless.GetName().find(' '), std::string::npos) << nameless.GetName();
  Pilot artificial("Pilot_Artificial");
  artificial.SetArtificial(true);
  Define("TEXTS.Pilot_Artificial_Name = 'Autopilot'");
  EXPECT_EQ(artificial.GetDisplayName(), "Autopilot");
  // The display name of an artificial pilot comes from the text table, so a name set by hand does
  // not show.
  artificial.SetName("Changed");
  EXPECT_EQ(artificial.GetDisplayName(), "Autopilot");
}

TEST_F(PilotNames, ALanguageChangeRenamesOnlyTheUnnamed) {
  SetLanguageIndex(1);
  GeneratePilotName(0, 1);
  Pilot generated("Pilot_Nameless");
  Pilot renamed("Pilot_Nameless");
  renamed.SetName("Zed Player");
  // Each list now has one entry, so the new name is certain whichever sex was drawn. The texts
  // must change before the language does, because the new language's pools are built from them.
  Define("TEXTS.Male_First, TEXTS.Female_First, TEXTS.Pilot_Surnames = 'Hiro', 'Hiro', 'Kato'");
  SetLanguageIndex(3);
  EXPECT_EQ(generated.GetDisplayName(), "Hiro Kato");
  EXPECT_EQ(generated.GetName(), "Hiro Kato");
  EXPECT_EQ(renamed.GetDisplayName(), "Zed Player");
  renamed.RefreshName(1, 3);
  EXPECT_EQ(renamed.GetName(), "Zed Player");
}

TEST_F(PilotNames, ShortenNameToWidth) {
  // Ten pixels a character.
  const auto measure = [](const std::string& t) { return static_cast<int>(t.size()) * 10; };
  struct Case {
    const char* text;
    // Mode 1 keeps a name whole, outer spaces included, if it fits. Mode 2 keeps the first word
    // and modes 0 and 3 the last, even where the whole name would fit.
    int mode;
    int width;
    const char* result;
  };
  for (const Case& c :
       {Case{" Ada Voss ", 1, 200, " Ada Voss "}, Case{"Ada Voss", 2, 50, "Ada"},
        Case{"Ada Voss", 0, 50, "Voss"}, Case{"Ada Voss", 3, 50, "Voss"},
        Case{"Ada Voss", 2, 200, "Ada"}, Case{"\"Bo\" ", 0, 200, "Bo"},
        Case{"Bartholomew", 0, 60, "Bartho."}, Case{"Bartholomew", 1, 20, "Barth."},
        Case{"Eve", 1, 30, "Eve"},
        // The word kept from two is cut to the width like a single one.
        Case{"Ada Vossberghausen", 0, 70, "Vossber."}, Case{"Maximiliane Voss", 2, 80, "Maximili."},
        Case{"Ada Vossberghausen", 1, 70, "Vossber."}}) {
    // The full stop is not counted in the width: at 60 pixels six letters fit, giving Bartho. with
    // its stop at 70. At least five letters stay, so a width of 20 still gives Barth.
    EXPECT_EQ(ShortenNameToWidth(c.text, c.mode, c.width, measure), c.result)
        << c.text << " mode " << c.mode << " width " << c.width;
  }
}

TEST_F(PilotNames, JapaneseNamesJoinAndSplitAtTheSeparator) {
  SetLanguageIndex(10);
  const std::string name = GeneratePilotName(0, 10);
  EXPECT_NE(name.find("・"), std::string::npos) << name;
  // The size counts bytes, and each of these characters takes three in UTF-8, so the first word
  // measures 150 pixels. It is still returned uncut at a width of 10.
  const auto measure = [](const std::string& t) { return static_cast<int>(t.size()) * 10; };
  EXPECT_EQ(ShortenNameToWidth("ケストレル・ヴェイン", 2, 10, measure), "ケストレル");
  EXPECT_EQ(ShortenNameToWidth("ケストレル・ヴェイン", 0, 10, measure), "ヴェイン");
}

}  // namespace
