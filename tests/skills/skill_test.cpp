// The weapon object: its script object name, costs, class penalty, upgrades and uses, with our
// weapon scripts where the rule comes from the data and small script weapons where it is the
// program's own.
#include "core/lua_table_writer.h"
#include "script/lua_table.h"
#include "skills/skill_fixture.h"
#include "skills/skill_manager.h"
#include "support/passive_squad.h"

namespace {

using SkillObject = SkillTest;

// One filled slot is enough to power an upgrade, since SetUpgradePower takes the given slots as
// they are. Upgrade 1 of Prime_Punchmech has three slots by definition, yet these switch it on
// too.
const PowerSlots kOn(std::vector<int>{1});

// Upgrade 0 adds A and upgrade 1 adds B. The letters stand in index order, not in the order of
// powering: B is powered first here and the name still ends in _AB.
TEST_F(SkillObject, ScriptObjectNameFollowsThePoweredUpgrades) {
  Skill s(&board, "Prime_Punchmech", 1);
  EXPECT_EQ(s.GetLuaName(), "Prime_Punchmech");
  s.SetUpgradePower(1, kOn);
  EXPECT_EQ(s.GetLuaName(), "Prime_Punchmech_B");
  s.SetUpgradePower(0, kOn);
  EXPECT_EQ(s.GetLuaName(), "Prime_Punchmech_AB");
  // The index -1 names no upgrade and counts as powered.
  EXPECT_TRUE(s.IsUpgradePowered(-1));
  s.ClearUpgradePower(1);
  EXPECT_EQ(s.GetLuaName(), "Prime_Punchmech_A");
  s.ResetPower();
  EXPECT_EQ(s.GetLuaName(), "Prime_Punchmech");
  EXPECT_FALSE(s.IsAnyUpgradePowered());
}

TEST_F(SkillObject, ConstructionReadsTheDefinition) {
  Skill s(&board, "Prime_Punchmech", 1);
  EXPECT_EQ(s.GetUpgradeCount(), 2);
  EXPECT_EQ(s.GetPowerSlots().Size(), 2);  // cost 1, plus the penalty of no mech class
  EXPECT_EQ(s.GetUpgradeSlots(0).Size(), 1);
  // The slot counts follow the weapon's upgrade costs, 1 and 3.
  EXPECT_EQ(s.GetUpgradeSlots(1).Size(), 3);
  EXPECT_FALSE(s.IsLimited());
  // A weapon without a limit still holds one use.
  EXPECT_EQ(s.GetUses(), 1);
  EXPECT_FALSE(s.IsUpgradeDamaged(-1));
  EXPECT_TRUE(s.HasTag("Push"));
  // A tag must match as a whole; the beginning of one is not enough.
  EXPECT_FALSE(s.HasTag("Pus"));

  scriptErrors.Expect();  // a weapon the scripts do not have
  // An unknown id still gives a working object with cost 0 and no upgrades, and it counts as
  // usable.
  Skill unknown(&board, "NoSuchWeapon", 6);
  EXPECT_EQ(unknown.GetPowerCost(), 0);
  EXPECT_EQ(unknown.GetUpgradeCount(), 0);
  EXPECT_TRUE(unknown.IsUsable());
}

// Only an underscore followed by the capital upgrade letters is a suffix. "_AB" is all suffix and
// leaves nothing, while "ab" and "B" have no underscore and stay whole.
TEST_F(SkillObject, BaseIdDropsOneUpgradeSuffix) {
  struct Row {
    const char* name;
    const char* base;
  };
  for (const Row& r :
       {Row{"Prime_Punchmech_AB", "Prime_Punchmech"}, Row{"Prime_Punchmech_A", "Prime_Punchmech"},
        Row{"Prime_Punchmech_B", "Prime_Punchmech"}, Row{"_AB", ""}, Row{"ab", "ab"}, Row{"B", "B"},
        Row{"Prime_Punchmech", "Prime_Punchmech"}})
    EXPECT_EQ(Skill::GetBaseId(r.name), r.base) << r.name;
}

// The penalty is one extra power when the weapon's class differs from the mech's, so a cost of 1
// becomes 2. Unique, Enemy and classless weapons are free of it, a mech with no class pays it, and
// Move stays at 0 whatever the classes are.
TEST_F(SkillObject, ClassPenalty) {
  Define(R"(
    ClassTest = SkillBase:new({ PowerCost = 1 })
  )");
  struct Row {
    const char* id;
    const char* weaponClass;
    const char* mechClass;
    int cost;
  };
  for (const Row& r :
       {Row{"ClassTest", "Science", "Prime", 2}, Row{"ClassTest", "Science", "Science", 1},
        Row{"ClassTest", "Science", "TechnoXeno", 2},
        Row{"ClassTest", "TechnoXeno", "TechnoXeno", 1}, Row{"ClassTest", "Unique", "Prime", 1},
        Row{"ClassTest", "Enemy", "Brute", 1}, Row{"ClassTest", "", "Brute", 1},
        Row{"ClassTest", "Brute", "", 2}, Row{"Move", "Prime", "Science", 0}}) {
    // The class is written into the script object before the Skill is made, so each row starts
    // from its own class.
    Define(std::string(r.id) + ".Class = '" + r.weaponClass + "'");
    Skill s(&board, r.id, 1);
    s.SetMechClass(r.mechClass);
    EXPECT_EQ(s.GetPowerCost(), r.cost) << r.weaponClass << " on " << r.mechClass;
    // A new class gives fresh slots, flagged when they carry the penalty.
    if (*r.mechClass) {
      // The base costs here are 1 and 0, so a cost of 2 can only come from the penalty.
      EXPECT_EQ(s.GetPowerSlots().classPenalty, r.cost == 2) << r.weaponClass;
    }
  }
}

TEST_F(SkillObject, PowerCostIsAskedOnceEvenAfterTheNameChanges) {
  Define(R"(
    CostAsked = 0
    CostOnce = SkillBase:new({ Upgrades = 1, UpgradeCost = { 1 } })
    function CostOnce:GetPowerCost() CostAsked = CostAsked + 1 return 2 end
    CostOnce_A = CostOnce:new({})
    function CostOnce_A:GetPowerCost() CostAsked = CostAsked + 1 return 5 end
    CostFails = SkillBase:new({})
    function CostFails:GetPowerCost() CostAsked = CostAsked + 1 error("no cost") end
  )");
  Skill s(&board, "CostOnce", 1);
  // From here the script object is CostOnce_A, whose GetPowerCost would say 5. The answer stays 2
  // with a single call, so the cost was asked under the plain id and kept.
  s.SetUpgradePower(0, kOn);
  EXPECT_EQ(s.GetPowerCost(), 2);
  EXPECT_EQ(LuaInt("CostAsked"), 1);

  scriptErrors.Expect();
  testing::internal::CaptureStdout();
  Skill failing(&board, "CostFails", 1);
  // A failed answer is kept as well. The second call gives 0 without running the script again, so
  // the message is printed once.
  EXPECT_EQ(failing.GetPowerCost(), 0);
  EXPECT_EQ(failing.GetPowerCost(), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  // One failure: the fixed text once, then Lua's message.
  EXPECT_EQ(out.substr(0, out.find('\n') + 1), "Something went wrong in CostFails::GetPowerCost\n");
  // The search starts at 1 to skip the message at position 0, so any hit would be a second
  // failure.
  EXPECT_EQ(out.find("Something went wrong", 1), std::string::npos) << out;
  EXPECT_NE(out.find(": no cost\n"), std::string::npos) << out;
  // One call for CostOnce and one for CostFails.
  EXPECT_EQ(LuaInt("CostAsked"), 2);
}

// The discount takes off one and stops at zero: 3 becomes 2, 1 becomes 0, and 0 and -2 both give
// 0. Without it the script's number comes back unchanged, even -2.
TEST_F(SkillObject, UpgradeCostWithDiscountNeverGoesBelowZero) {
  Define(R"(
    DiscountedCost = 0
    Discounted = SkillBase:new({ Upgrades = 1 })
    function Discounted:GetUpgradeCost(i) return DiscountedCost end
    Discounted_A = Discounted:new({})
    function Discounted_A:GetUpgradeCost(i) return 99 end
  )");
  Skill s(&board, "Discounted", 1);
  s.SetUpgradePower(0, kOn);  // the plain id is asked, not the variant
  for (auto [cost, discounted] : {std::pair{3, 2}, {1, 0}, {0, 0}, {-2, 0}}) {
    Define("DiscountedCost = " + std::to_string(cost));
    s.SetDiscount(false);
    EXPECT_EQ(s.GetUpgradeCost(0), cost);
    s.SetDiscount(true);
    EXPECT_EQ(s.GetUpgradeCost(0), discounted) << cost;
  }
  s.SetOwnerId(-1);  // leaving the unit drops the discount
  // The script still answers -2 from the last row. With the discount in force this would be 0.
  EXPECT_EQ(s.GetUpgradeCost(0), -2);
}

TEST_F(SkillObject, ResetUsesCountsAmmoPassiveAndConservativePilots) {
  Define(R"(Ammo = SkillBase:new({ Passive = "Passive_Ammo" }))");
  // This mech carries the passive but is in no squad yet, so the first ResetUses below does not
  // count it.
  SkillManager mech(1);
  mech.AddWeapon("Ammo");

  Skill lobber(&board, "Ranged_Lobber", 1);
  lobber.SetUses(0);
  lobber.ResetUses();
  EXPECT_EQ(lobber.GetUses(), 1);
  PutPassiveSquad({&mech});
  lobber.ResetUses();
  // The limit of 1 gains one use from the passive and, further down, one more from the
  // conservative pilot: 1, 2, 3.
  EXPECT_EQ(lobber.GetUses(), 2);
  lobber.SetConservative(true);
  lobber.ResetUses();
  EXPECT_EQ(lobber.GetUses(), 3);

  Skill punch(&board, "Prime_Punchmech", 1);
  // A weapon without a limit is left alone by ResetUses, so 7 stays 7 even with the passive in the
  // squad.
  punch.SetUses(7);
  punch.ResetUses();
  EXPECT_EQ(punch.GetUses(), 7);
}

// The limit is read from the script object now in force, so it rises to 2 with Ranged_Lobber_A.
// The uses left are a stored count and stay at 1.
TEST_F(SkillObject, AnUpgradeChangesTheLimitButNotTheUses) {
  Skill lobber(&board, "Ranged_Lobber", 1);
  EXPECT_EQ(lobber.GetLimited(), 1);
  lobber.SetUpgradePower(0, kOn);
  EXPECT_EQ(lobber.GetLuaName(), "Ranged_Lobber_A");
  EXPECT_EQ(lobber.GetLimited(), 2);
  EXPECT_EQ(lobber.GetUses(), 1);
}

// The upgraded variant is another script object and may have another area and effect. Nothing
// aimed under the old name may survive, neither the first click nor the target and effect.
TEST_F(SkillObject, PoweringAnUpgradeClearsTheAim) {
  Skill s(&board, "Brute_Shieldbash", 1);
  ASSERT_TRUE(s.SetTarget(Point(3, 3), Point(3, 1)));
  ASSERT_TRUE(s.NeedsSecondClick());
  s.TranslateFirstClick();
  ASSERT_TRUE(s.HasFirstClick());
  s.SetUpgradePower(0, kOn);
  EXPECT_EQ(s.GetLuaName(), "Brute_Shieldbash_A");
  EXPECT_FALSE(s.HasFirstClick());
  EXPECT_EQ(s.GetFirstClick(), Point(-1, -1));
  EXPECT_EQ(s.GetTarget(), Point(-1, -1));
  EXPECT_FALSE(s.HasEffect());
}

TEST_F(SkillObject, ChangingTheMechClassTurnsTheSlotsOff) {
  Skill s(&board, "Prime_Punchmech", 1);
  s.SetMechClass("Prime");
  s.SetPowerSlots(PowerSlots(std::vector<int>{1}));
  ASSERT_TRUE(s.IsUsable());
  // Setting the class it already has changes nothing, so the power put in stays.
  s.SetMechClass("Prime");
  EXPECT_EQ(s.GetPowerSlots().slots, (std::vector<int>{1}));
  s.SetMechClass("Brute");
  // Another class makes fresh slots: cost 1 plus the penalty gives two, both empty, and the weapon
  // is off until they are filled.
  EXPECT_EQ(s.GetPowerSlots().slots, (std::vector<int>{0, 0}));
  EXPECT_FALSE(s.IsUsable());
}

TEST_F(SkillObject, AllPowerSlotsListOwnThenUpgrades) {
  Skill s(&board, "Prime_Punchmech", 1);
  s.SetMechClass("Prime");
  s.SetUpgradePower(1, PowerSlots(std::vector<int>{3, 2, 1}));
  // The first 0 is the weapon's own slot and the second is the one slot of upgrade 0. Then come
  // the three of upgrade 1.
  EXPECT_EQ(s.GetAllPowerSlots().slots, (std::vector<int>{0, 0, 3, 2, 1}));
  s.CommitTemporaryPower();
  // Committing turns the 3 into 1 and leaves 2 and 1 as they were.
  EXPECT_EQ(s.GetUpgradeSlots(1).slots, (std::vector<int>{1, 2, 1}));
}

// The holder is on team 6, but its repair skill is still made for team 1 and without a board.
TEST_F(SkillObject, RepairSkillOfEveryHolder) {
  SkillManager holder(6);
  const auto& repair = holder.GetRepairSkill();
  ASSERT_TRUE(repair);
  EXPECT_EQ(repair->GetId(), "Skill_Repair");
  EXPECT_EQ(repair->GetTeam(), 1);
  EXPECT_EQ(repair->GetBoard(), nullptr);
}

// The scripts give the gap between two cores, and the spacing is one more than that.
TEST_F(SkillObject, CoreSpacingComesFromTheScripts) {
  EXPECT_EQ(ReactorPower::CoreSpacing(), LuaInt("upgrade_reactor_gap") + 1);
}

}  // namespace

namespace {

// The six counts all differ and add up to 21, so a lost count shows in the sum. Two swapped counts
// would not, which is why the last one is also checked by itself.
TEST_F(SkillObject, ReactorSavesItsSixCountsAndLoadsMissingOnesAsZero) {
  ReactorPower r;
  r.iNormalPower = 1;
  r.iUsedPower = 2;
  r.iBonusPower = 3;
  r.iUsedBonus = 4;
  r.iUndoPower = 5;
  r.iUsedUndo = 6;
  LuaTableWriter writer;
  writer.OpenTable("SavedReactor");
  r.Save(writer);
  writer.CloseTable();
  // The writer's text is itself Lua, so running it creates the table that Load reads.
  Define(writer.GetText());
  ReactorPower loaded;
  loaded.Load(LuaTable("SavedReactor"));
  EXPECT_EQ(loaded.GetSum(), 21);
  EXPECT_EQ(loaded.iUsedUndo, 6);
  EXPECT_LT(writer.GetText().find("iNormalPower"), writer.GetText().find("iUsedUndo"));

  // The object still holds all six counts from the first load. A sum of 2 shows that Load sets
  // missing fields to zero and does not leave the old values.
  Define("PartReactor = { iUsedPower = 2 }");
  loaded.Load(LuaTable("PartReactor"));
  EXPECT_EQ(loaded.iUsedPower, 2);
  EXPECT_EQ(loaded.GetSum(), 2);
}

}  // namespace
