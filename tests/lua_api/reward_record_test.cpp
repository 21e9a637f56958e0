// The reward record: its save text and how it reads back through the save-text sandbox, its
// summary, the grid-power answers against the campaign's applier, and the random drops drawn
// from our scripts.
#include <gtest/gtest.h>

#include <climits>
#include <luabind/object.hpp>
#include <string>

#include "app/file_helper.h"
#include "app/settings.h"
#include "board/board_fixture.h"
#include "lua_api/lua_api.h"
#include "render/draw_recorder.h"
#include "script/lua_object.h"
#include "script/lua_table.h"
#include "script/save_text.h"
#include "skills/skill.h"
#include "units/effect_applier.h"
#include "units/pilot.h"

namespace {

// The campaign's grid bar and overflow gain as a test sets them.
class FakeCampaign : public EffectApplier {
 public:
  ValueBar GetPower() override { return bar; }
  // Remembers the first power asked about.
  int GetOverflowGain(int power) override {
    if (asked == 0) asked = power;
    return gain;
  }
  ValueBar bar{7, 7};
  int gain = 0;
  int asked = 0;
};

class RewardRecordTest : public GameBoardTest {
 protected:
  static void TearDownTestSuite() { RemoveLuaBindings(); }
  void TearDown() override {
    SetCampaignApplier(nullptr);
    gActiveLua.ClearError();
    GameBoardTest::TearDown();
  }
  void Lua(const std::string& text) { ASSERT_EQ(gActiveLua.RunString(text), "") << text; }

  // The record that the text builds in the save sandbox, read with ReadEffect.
  Effect ReadBack(const std::string& text) {
    lua_State* L = gActiveLua.L();
    std::string error;
    Effect missing;
    missing.Text = "missing";
    if (!RunSandboxedSaveText(L, "e = " + text, "=effect", GameSaveTextConstructors(),
                              SaveTextBudget(), error)) {
      ADD_FAILURE() << text << ": " << error;
      return missing;
    }
    const LuaTable globals = LuaTableOf(luabind::object(luabind::from_stack(L, -1)));
    lua_pop(L, 1);
    return ReadEffect(globals, "e", missing);
  }
};

Effect Record(void (*fill)(Effect&)) {
  Effect e;
  fill(e);
  return e;
}

TEST_F(RewardRecordTest, SaveTextWritesSetEntriesInTheirOrder) {
  const struct {
    Effect effect;
    const char* text;
  } cases[] = {
      {Effect(), "CreateEffect({})"},
      {Record([](Effect& e) {
         e.money = -3;
         e.stock = -1;
         e.cores = 1;
       }),
       "CreateEffect({money = -3,stock = -1,cores = 1,})"},
      {Record([](Effect& e) {
         e.stock = 1;
         e.people = INT_MAX;
         e.purchase = false;
       }),
       "CreateEffect({})"},
      {Record([](Effect& e) { e.people = 0; }), "CreateEffect({people = 0,})"},
      {Record([](Effect& e) {
         e.structure = "st";
         e.pilot = "pi";
         e.weapon = "we";
         e.lua = "lu";
         e.skill2 = "s2";
         e.skill1 = "s1";
         e.method = "me";
         e.Text = "Tx";
       }),
       "CreateEffect({Text = \"Tx\",method = \"me\",skill1 = \"s1\",skill2 = \"s2\",lua = "
       "\"lu\",weapon = \"we\",pilot = \"pi\",structure = \"st\",})"},
      {Record([](Effect& e) {
         e.purchase = true;
         e.xp = 2;
         e.people = 4;
         e.cores = 1;
         e.grid = 3;
         e.power = 1;
         e.repair = 2;
         e.money = 5;
       }),
       "CreateEffect({money = 5,repair = 2,power = 1,grid = 3,cores = 1,people = 4,xp = 2,"
       "purchase = true,})"},
      // What the scripts carry for themselves is not saved.
      {Record([](Effect& e) {
         e.function = "f";
         e.manual = "m";
         e.structure_passive = "p";
         e.AddReward("Bonus", 2);
       }),
       "CreateEffect({})"},
      {Record([](Effect& e) { e.Text = "a\"b"; }), "CreateEffect({Text = \"a\\\"b\",})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.effect.ToLuaText(), c.text);
}

TEST_F(RewardRecordTest, EveryTextReadsBackToAnEqualRecord) {
  const Effect records[] = {
      Effect(),
      Record([](Effect& e) {
        e.money = -3;
        e.stock = -1;
        e.cores = 1;
        e.purchase = true;
      }),
      Record([](Effect& e) {
        e.Text = "Say \"hi\"\\\n\"}); os.exit() --";
        e.lua = "a = '1'\r\n\tb = \"2\"";
        e.weapon = "Ranged_Lobber";
        e.pilot = "Pilot_\\Bastion\"";
        e.method = "m";
        e.structure = "Str";
        e.skill1 = "Health";
        e.skill2 = "Move";
        e.people = 0;
        e.xp = 2;
        e.grid = 1;
        e.power = 2;
        e.repair = 1;
      }),
      Record([](Effect& e) { e.people = INT_MIN; }),
  };
  for (const Effect& record : records) {
    const std::string text = record.ToLuaText();
    const Effect loaded = ReadBack(text);
    // A record from a file carries its data only: its script parts never come from the file.
    Effect data = record;
    data.lua.clear();
    data.method.clear();
    EXPECT_EQ(loaded.ToLuaText(), data.ToLuaText());
    EXPECT_EQ(loaded.Text, record.Text) << text;
    EXPECT_EQ(loaded.lua, "") << text;
    EXPECT_EQ(loaded.method, "") << text;
    EXPECT_EQ(loaded.pilot, record.pilot) << text;
    EXPECT_EQ(loaded.people, record.people) << text;
    EXPECT_EQ(loaded.stock, record.stock) << text;
    EXPECT_EQ(loaded.purchase, record.purchase) << text;
  }
  // Our scripts' CreateEffect builds the same record from the same text.
  Lua("e = " + records[1].ToLuaText());
  Lua("result = e.money .. ' ' .. e.stock .. ' ' .. e.cores .. ' ' .. tostring(e.purchase)");
  EXPECT_EQ(gActiveLua.GetString("result", ""), "-3 -1 1 true");
}

TEST_F(RewardRecordTest, TheSandboxRefusesARecordOfWrongTypes) {
  const char* refused[] = {"e = CreateEffect({money = 'a'})", "e = CreateEffect({Text = 3})",
                           "e = CreateEffect({money = 1e12})", "e = CreateEffect('x')",
                           "e = CreateEffect({t = {}})"};
  for (const char* text : refused) {
    std::string error;
    EXPECT_FALSE(RunSandboxedSaveText(gActiveLua.L(), text, "=effect", GameSaveTextConstructors(),
                                      SaveTextBudget(), error))
        << text;
  }
  // A value that is no record gives the default, with a script error.
  scriptErrors.Expect();
  Lua("notARecord = { e = 'text' }");
  Effect def;
  def.money = 9;
  EXPECT_EQ(ReadEffect(LuaTable("notARecord"), "e", def).money, 9);
  EXPECT_EQ(ReadEffect(LuaTable("notARecord"), "absent", def).money, 9);
}

TEST_F(RewardRecordTest, SummaryNamesWhatTheRecordGives) {
  const struct {
    Effect effect;
    const char* summary;
  } cases[] = {
      {Effect(), ""},
      {Record([](Effect& e) {
         e.money = -3;
         e.cores = 1;
       }),
       "Cores +1    Reputation -3"},
      {Record([](Effect& e) { e.people = 0; }), "No people saved"},
      {Record([](Effect& e) { e.manual = "Hand written"; }), "Hand written"},
      {Record([](Effect& e) {
         e.power = -2;
         e.repair = 1;
         e.weapon = "w";
         e.pilot = "p";
         e.xp = 3;
         e.people = 120;
       }),
       "Power -2    repair +1    New weapon!    New pilot!    XP +3    120 People Saved"},
      // A repair loss is not named; a set people count that is not 0 is.
      {Record([](Effect& e) {
         e.repair = -1;
         e.power = 1;
       }),
       "Power +1"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.effect.GetSummaryLines(), c.summary);
  Effect manualOnly;
  manualOnly.manual = "Only this";
  EXPECT_TRUE(manualOnly.IsEmpty());
}

TEST_F(RewardRecordTest, PowerAnswersFollowTheCampaignsGridBar) {
  FakeCampaign campaign;
  SetCampaignApplier(&campaign);
  const struct {
    int power;
    int cores;
    int value;
    int gain;
    bool wasted;
    const char* key;
    int money;
  } cases[] = {
      {2, 0, 7, 0, true, "BuyPower_Full", 0},
      {2, 0, 6, 0, false, "BuyPower", 0},
      {2, 0, 7, 1, false, "BuyPower_Grid", 0},
      {0, 0, 7, 0, false, "", 0},
      {-1, 0, 7, 0, true, "", 0},
      {2, 1, 7, 0, true, "BuyCore", 0},
      // A reputation gain alone explains itself; beside a core or power, those do.
      {0, 0, 7, 0, false, "Reputation", 2},
      {0, 1, 7, 0, false, "BuyCore", 1},
      {0, 0, 7, 0, false, "", -3},
  };
  for (const auto& c : cases) {
    Effect e;
    e.power = c.power;
    e.cores = c.cores;
    e.money = c.money;
    campaign.bar = ValueBar(c.value, 7);
    campaign.gain = c.gain;
    EXPECT_EQ(e.IsPowerWasted(), c.wasted) << c.power << " " << c.value << " " << c.gain;
    EXPECT_EQ(e.GetTooltipKey(), c.key) << c.power << " " << c.value << " " << c.gain;
    // Without a key there is no tooltip to size (nor any bare key prefix to show).
    if (std::string(c.key).empty()) {
      EXPECT_EQ(e.GetTooltipRect().w, 0) << c.power << " " << c.money;
    }
  }
}

TEST_F(RewardRecordTest, RandomDropsAskTheScriptsWithTheNegatedStoreFlag) {
  Lua("DROP_ASKED = {} SavedGetWeaponDrop = getWeaponDrop function getWeaponDrop(forStore) "
      "DROP_ASKED[#DROP_ASKED + 1] = tostring(forStore) return 'Ranged_Lobber' end");
  for (bool forStore : {true, false}) {
    Effect e;
    e.weapon = "random";
    e.ResolveRandomDrops(forStore);
    EXPECT_EQ(e.weapon, "Ranged_Lobber");
    ASSERT_NE(e.weaponObject, nullptr);
  }
  Lua("result = table.concat(DROP_ASKED, ',') getWeaponDrop = SavedGetWeaponDrop");
  EXPECT_EQ(gActiveLua.GetString("result", ""), "false,true");
}

TEST_F(RewardRecordTest, APodDrawsFromTheWeaponPoolAndTheStoreAlsoFromTheStorePool) {
  // Our scripts' pools: pods never hold a store-only weapon; the store's stock can. The script
  // runs again here, so that no other test's stand-in drop answers.
  ASSERT_TRUE(gActiveLua.LoadFile(GetWorkingDir() + "scripts/rewards.lua"));
  Lua("result = table.concat(Reward_StorePool, ',')");
  const std::string storeOnly = gActiveLua.GetString("result", "");
  ASSERT_FALSE(storeOnly.empty());
  const auto inStorePool = [&](const std::string& id) {
    Lua("result = 'no' for _, id in ipairs(Reward_StorePool) do if id == '" + id +
        "' then result = 'yes' end end");
    return gActiveLua.GetString("result", "") == "yes";
  };
  int storeOnlyInStore = 0;
  for (int i = 0; i < 200; ++i) {
    Effect pod;
    pod.weapon = "random";
    pod.ResolveRandomDrops(false);
    ASSERT_FALSE(pod.weapon.empty());
    EXPECT_FALSE(inStorePool(pod.weapon)) << "a pod drew the store's " << pod.weapon;
    Effect stock;
    stock.weapon = "random";
    stock.ResolveRandomDrops(true);
    ASSERT_FALSE(stock.weapon.empty());
    if (inStorePool(stock.weapon)) ++storeOnlyInStore;
  }
  // The store's pool holds one of four weapons: 200 draws without it would be a wrong pool.
  EXPECT_GT(storeOnlyInStore, 0) << storeOnly;
  EXPECT_EQ(gActiveLua.GetError(), "");
}

TEST_F(RewardRecordTest, ADrawnPilotKeepsItsRolledSkillsInTheRecord) {
  Effect rolled;
  rolled.pilot = "random";
  rolled.ResolveRandomDrops(false);
  ASSERT_NE(rolled.pilotObject, nullptr);
  EXPECT_EQ(rolled.pilot.rfind("Pilot_", 0), 0u) << rolled.pilot;
  const std::vector<PilotSkill> skills = rolled.pilotObject->GetSkills();
  ASSERT_GE(skills.size(), 2u);
  EXPECT_FALSE(rolled.skill1.empty());
  EXPECT_EQ(rolled.skill1, skills[0].id);
  EXPECT_EQ(rolled.skill2, skills[1].id);
  // A record that names its skills gives them to the pilot; resolving again keeps the pilot.
  Effect named;
  named.pilot = rolled.pilot;
  named.skill1 = rolled.skill2;
  named.skill2 = rolled.skill1;
  named.ResolveRandomDrops(false);
  ASSERT_NE(named.pilotObject, nullptr);
  EXPECT_EQ(named.pilotObject->GetSkills()[0].id, rolled.skill2);
  EXPECT_EQ(named.pilotObject->GetSkills()[1].id, rolled.skill1);
  const auto pilot = named.pilotObject;
  named.ResolveRandomDrops(false);
  EXPECT_EQ(named.pilotObject, pilot);
  EXPECT_EQ(gActiveLua.GetError(), "");
}

TEST_F(RewardRecordTest, TheHardestDifficultyDoublesThePowerShown) {
  FakeCampaign campaign;
  SetCampaignApplier(&campaign);
  Effect e;
  e.power = 2;
  for (const auto& [difficulty, asked] : {std::pair{1, 2}, std::pair{3, 4}}) {
    SetDifficulty(difficulty);
    campaign.asked = 0;
    ScopedDrawRecorder recorder;
    e.DrawItem(Point(10, 10), 2);
    EXPECT_EQ(campaign.asked, asked) << difficulty;
  }
  ResetSettings();
}

}  // namespace
