// A weapon's texts from the text tables or its script, its Lua lists, the measuring of its
// tooltip, and inventory entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/engine_link.h"
#include "render/resource_control.h"
#include "skill_fixture.h"
#include "skills/inventory_entry.h"
#include "skills/skill.h"
#include "skills/tip_preview.h"
#include "support/script_error_log.h"
#include "text/font_control.h"
#include "text/text_tables.h"
#include "units/pilot.h"

namespace {

// Adds the text tables and font styles that names and tooltips need. The weapons are defined again
// before each test, while texts and styles are loaded once for the suite.
class SkillTextTest : public SkillTest {
 protected:
  static void SetUpTestSuite() {
    SkillTest::SetUpTestSuite();
    InitLanguageTexts();
    g_FontControl.LoadStyleScript();
  }
  // Undone in the opposite order to the setup: the cached styles go before the base is taken down.
  static void TearDownTestSuite() {
    g_FontControl.ClearStyleCache();
    SkillTest::TearDownTestSuite();
  }
  void SetUp() override {
    SkillTest::SetUp();
    // Tip_AnyClass and Skill_Repair_Punch have the same fields, so any difference between their
    // tooltips comes from the repair id alone. Tip_Lua sets no class, and Tip_Science has a class
    // as well as a passive.
    Define(R"(
      Tip_Lua = SkillBase:new({ Name = "Plain Lua Name", Description = "Plain Lua text" })
      Tip_Unique = SkillBase:new({ Class = "Unique", Damage = 2 })
      Tip_Prime = SkillBase:new({ Class = "Prime", Damage = 2 })
      Tip_Passive = SkillBase:new({ Class = "Passive" })
      Tip_Science = SkillBase:new({ Class = "Science", Passive = "Tip_Power" })
      Tip_AnyClass = SkillBase:new({ Name = "Same", Description = "Same", Class = "Any" })
      Skill_Repair_Punch = SkillBase:new({ Name = "Same", Description = "Same", Class = "Any" })
      Tip_OnKill = SkillBase:new({ OnKill = "Damage_Kill", Damage = 1 })
    )");
  }
  // The preview mechs, the centring and the last script error are shared by the whole program, not
  // held by the fixture. Left set, they would change what the next test measures.
  void TearDown() override {
    ClearTipPreviewMechs();
    Skill::SetTooltipCentred(false);
    gActiveLua.ClearError();
    SkillTest::TearDown();
  }
  // The tooltip's lower bound is taken from the loaded box, so the tests do not depend on a fixed
  // height.
  static int BoxHeight() { return gResourceControl.GetBox("ui_box")->h; }
};

// The upgrade suffix is dropped before the lookup, so Prime_Punchmech_AB has the name of the plain
// weapon. Tip_Lua has no entry in the tables and falls back to the fields of its script object.
TEST_F(SkillTextTest, NamesComeFromTheTextTablesElseFromTheScript) {
  struct Row {
    const char* id;
    const char* name;
  };
  for (const Row& r : {Row{"Prime_Punchmech", "Titan Fist"},
                       Row{"Prime_Punchmech_AB", "Titan Fist"}, Row{"Tip_Lua", "Plain Lua Name"}})
    EXPECT_EQ(Skill::GetName(r.id), r.name) << r.id;
  EXPECT_EQ(Skill::GetDescription("Tip_Lua"), "Plain Lua text");
  EXPECT_EQ(Skill::GetDescription("Ranged_Lobber_B"),
            GetLocalizedText("Ranged_Lobber_Description"));
  // The field name is joined to the id with an underscore, which gives the key
  // Prime_Punchmech_Upgrade1.
  EXPECT_EQ(Skill::GetLocalizedField("Prime_Punchmech", "Upgrade1"), "+1 Damage");
}

// The result is a list of text keys, not the texts. The suffix has to go first, or the keys would
// start with Prime_Punchmech_AB and match no text.
TEST_F(SkillTextTest, UpgradeNamesAreMadeFromTheBaseId) {
  const std::vector<std::string> keys = {"Prime_Punchmech_Upgrade1", "Prime_Punchmech_Upgrade2"};
  EXPECT_EQ(Skill::GetUpgradeList("Prime_Punchmech_AB"), keys);
  EXPECT_EQ(Skill::GetUpgradeList("Prime_Punchmech"), keys);
  EXPECT_EQ(Skill::GetUpgradeListFor("Prime_Punchmech_B"), keys);
}

TEST_F(SkillTextTest, LuaListsAndTheirErrors) {
  struct Row {
    const char* object;
    const char* list;
    std::vector<int> values;
    const char* printed;
  };
  // A field that is no table, such as the string Name, gets the same message as a missing one. An
  // unknown object has its own message. All three failures return an empty list.
  const Row rows[] = {
      {"Prime_Punchmech", "UpgradeCost", {1, 3}, ""},
      {"Prime_Punchmech_A", "UpgradeCost", {1, 3}, ""},  // inherited
      {"Prime_Punchmech",
       "NoSuchList",
       {},
       "Error: Prime_Punchmech has no list called NoSuchList\n"},
      {"Tip_Lua", "Name", {}, "Error: Tip_Lua has no list called Name\n"},
      {"No_Such_Object",
       "UpgradeCost",
       {},
       "Error: No_Such_Object is not a valid Lua Object. Bailing now\n"},
  };
  scriptErrors.Expect();  // three rows ask for what is not there
  for (const Row& r : rows) {
    // The error count runs on for the whole program, so each row compares it with the value just
    // before its call.
    const int counted = ScriptErrorCount();
    testing::internal::CaptureStdout();
    const std::vector<int> values = Skill::GetLuaList(r.object, r.list);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, r.printed) << r.object;
    EXPECT_EQ(values, r.values) << r.object;
    // Every error line is a script error that a test's log check finds and the program counts.
    const bool error = *r.printed != '\0';
    EXPECT_EQ(ScriptErrorIn(printed).empty(), !error) << r.object;
    EXPECT_EQ(ScriptErrorCount(), counted + (error ? 1 : 0)) << r.object;
  }
}

// A tooltip that fits stays where it was asked for. One that would pass the lower edge moves up
// until its bottom is 15 above it, whatever its height.
TEST_F(SkillTextTest, TooltipNearTheBottomMovesUp) {
  const SkillTooltip high =
      Skill::MeasureTooltip("Prime_Punchmech", 2, "Prime", false, true, Point(40, 50));
  EXPECT_EQ(high.pos, Point(40, 50));
  EXPECT_GE(high.h, 185);
  // Only 20 are left below this point, far less than the height of at least 185 just measured, so
  // the tooltip has to move.
  const SkillTooltip low = Skill::MeasureTooltip("Prime_Punchmech", 2, "Prime", false, true,
                                                 Point(40, BoxHeight() - 20));
  EXPECT_EQ(low.pos, Point(40, BoxHeight() - low.h - 15));
  // The setting is static and holds for every later measurement, until TearDown switches it off.
  Skill::SetTooltipCentred(true);
  const SkillTooltip centred =
      Skill::MeasureTooltip("Prime_Punchmech", 2, "Prime", false, true, Point(40, 300));
  // Centred, the requested y is the middle of the tooltip, so its top lies half its height above
  // 300.
  EXPECT_EQ(centred.pos, Point(40, 300 - centred.h / 2));
}

TEST_F(SkillTextTest, TooltipSize) {
  // The width grows by 10 for each step of the font style: style 0 gives 210 and style 1 gives
  // 220. The text wraps 25 before the full width.
  const int font = g_FontControl.GetFontStyle("TooltipText", 0);
  const SkillTooltip plain = Skill::MeasureTooltip("Tip_Prime", 0, "Prime", false, true, {0, 0});
  EXPECT_EQ(plain.w, 210 + 10 * font);
  EXPECT_EQ(plain.wrapWidth, plain.w - 25);
  // The power section: 50 for each upgrade and 30 once.
  const SkillTooltip powered =
      Skill::MeasureTooltip("Prime_Punchmech", 2, "Prime", false, true, {0, 0});
  const SkillTooltip unpowered =
      Skill::MeasureTooltip("Prime_Punchmech", 0, "Prime", false, true, {0, 0});
  // The same weapon is measured with two upgrades and with none, so all else cancels out and 130
  // is left for the power section.
  EXPECT_EQ(powered.h - unpowered.h, 2 * 50 + 30);
  EXPECT_EQ(powered.upgradeCosts, (std::vector<int>{1, 3}));
  // An on-kill text widens the drawn tooltip, not the shop's measure.
  EXPECT_EQ(Skill::MeasureTooltip("Tip_OnKill", 0, "", false, true, {0, 0}).w, plain.w + 40);
  // The fifth argument tells the drawn tooltip from the shop's measure. With false the extra 40 is
  // not added.
  EXPECT_EQ(Skill::MeasureTooltip("Tip_OnKill", 0, "", false, false, {0, 0}).w, plain.w);
  // A repair skill is 25 shorter and never shows the wrong-class notice.
  const SkillTooltip repair =
      Skill::MeasureTooltip("Skill_Repair_Punch", 0, "Prime", false, true, {0, 0});
  // The twin has the same name, description and class, so the 25 in height can come only from the
  // repair skill.
  const SkillTooltip twin = Skill::MeasureTooltip("Tip_AnyClass", 0, "Prime", false, true, {0, 0});
  EXPECT_TRUE(repair.repair);
  EXPECT_FALSE(twin.repair);
  EXPECT_EQ(twin.h - repair.h, 25);
  // Any class is available to a squad that is not all cyborgs, an empty table included.
  EXPECT_FALSE(Skill::MeasureTooltip("Tip_AnyClass", 0, "", false, true, {0, 0}).showNotice);
  // Now the only mech to preview is a cyborg. The class Any does not include cyborgs, so the
  // notice appears, though not for the repair skill.
  SetTipPreviewMech("TechnoXeno", "CyborgMech");
  EXPECT_TRUE(Skill::MeasureTooltip("Tip_AnyClass", 0, "", false, true, {0, 0}).showNotice);
  EXPECT_FALSE(Skill::MeasureTooltip("Skill_Repair_Punch", 0, "", false, true, {0, 0}).showNotice);
}

TEST_F(SkillTextTest, ClassLineAndWrongClass) {
  // With an empty holder the weapon is judged against these previewed mechs, so Prime suits the
  // squad and Science does not.
  SetTipPreviewMech("Prime", "PunchMech");
  SetTipPreviewMech("Brute", "TankMech");
  struct Row {
    const char* weapon;
    const char* holder;
    bool marker;
    const char* shownClass;
    bool wrong, notice;
    const char* classKey;  // the text shown on the class line
  };
  // A named holder is compared directly, and a wrong class then brings no notice. The notice needs
  // an empty holder and no fitting mech in the squad, as for Tip_Science. The marker hides the
  // notice there but leaves the class wrong. A weapon without a class, such as Tip_Lua, is treated
  // as Any.
  const Row rows[] = {
      {"Tip_Prime", "Prime", false, "Prime", false, false, "Class: Prime"},
      {"Tip_Prime", "Brute", false, "Prime", true, false, "Class: Prime"},
      {"Tip_Prime", "", false, "Prime", false, false, "Class: Prime"},
      {"Tip_Prime", "TechnoXeno", false, "Prime", true, false, "Cyborg units only"},
      {"Tip_Passive", "", false, "Passive", false, false, "Passive: affects every mech"},
      {"Tip_Science", "", false, "Science", true, true, "Passive: affects every mech"},
      {"Tip_Science", "", true, "Science", true, false, "Passive: affects every mech"},
      {"Tip_Lua", "", false, "Any", false, false, "Class: Any Class"},
      {"Tip_Lua", "Brute", false, "Any", false, false, "Class: Any Class"},
  };
  for (const Row& r : rows) {
    // Names the row in each failure, since many rows share the same checks.
    SCOPED_TRACE(std::string(r.weapon) + " held by '" + r.holder + "'");
    const SkillTooltip t = Skill::MeasureTooltip(r.weapon, 0, r.holder, r.marker, true, {0, 0});
    EXPECT_EQ(t.mechClass, r.shownClass);
    EXPECT_EQ(t.wrongClass, r.wrong);
    EXPECT_EQ(t.showNotice, r.notice);
    EXPECT_EQ(t.classText, r.classKey);
  }
  // With only cyborg mechs to preview, a weapon they cannot use says so.
  ClearTipPreviewMechs();
  // The earlier previews are cleared first, because the Prime mech among them would suit Tip_Prime
  // and the class would not be wrong.
  SetTipPreviewMech("TechnoXeno", "CyborgMech");
  const SkillTooltip cyborg = Skill::MeasureTooltip("Tip_Prime", 0, "", false, true, {0, 0});
  EXPECT_TRUE(cyborg.wrongClass);
  EXPECT_EQ(cyborg.classText, "Cyborg units only");
}

// Our passives work on any mech: in the store, the armory or a pod, whatever the squad's
// classes, none shows the wrong-class notice, and their class line says so.
TEST_F(SkillTextTest, OurPassivesNeverShowTheWrongClassNotice) {
  // Neither previewed mech is a Ranged one, so the holder "Ranged" below matches nothing in the
  // squad and still must not bring up the notice.
  SetTipPreviewMech("Prime", "PunchMech");
  SetTipPreviewMech("Brute", "TankMech");
  for (const char* weapon : {"Passive_FriendlyFire", "Passive_Medical", "Passive_Plating"})
    for (const char* holder : {"", "Prime", "Ranged"}) {
      const SkillTooltip t = Skill::MeasureTooltip(weapon, 0, holder, false, true, {0, 0});
      EXPECT_FALSE(t.wrongClass) << weapon << " held by '" << holder << "'";
      EXPECT_FALSE(t.showNotice) << weapon << " held by '" << holder << "'";
      EXPECT_EQ(t.classText, "Passive: affects every mech") << weapon;
    }
}

// Shield Bash strikes a tile one or two ahead, and its description says as much.
TEST_F(SkillTextTest, ShieldBashSaysHowFarItReaches) {
  Skill s(&board, "Brute_Shieldbash", 1);
  const std::vector<Point> area = s.GetTargetArea(Point(3, 4));
  int farthest = 0;
  // The distance is counted in steps along rows and columns from (3, 4), the same origin that was
  // given to GetTargetArea. The two have to be changed together.
  for (const Point& p : area) farthest = std::max(farthest, std::abs(p.x - 3) + std::abs(p.y - 4));
  // This ties the text to the weapon: if the reach changes, the test stops here before the
  // description is compared.
  ASSERT_EQ(farthest, 2);
  const std::string text = Skill::GetLocalizedField("Brute_Shieldbash", "Description");
  EXPECT_NE(text.find("one or two"), std::string::npos) << text;
}

TEST_F(SkillTextTest, UniqueEnemyAndDeathWeaponsShowNoClassAndNeverTheNotice) {
  Define(R"(
    Tip_Enemy = SkillBase:new({ Class = "Enemy" })
    Tip_Death = SkillBase:new({ Class = "Death" })
  )");
  // These classes belong to no kind of mech, so the shown class is blank and no holder can be
  // wrong for them, not even a cyborg.
  for (const char* weapon : {"Tip_Unique", "Tip_Enemy", "Tip_Death"})
    for (const char* holder : {"", "Prime", "TechnoXeno"}) {
      const SkillTooltip t = Skill::MeasureTooltip(weapon, 2, holder, false, true, {0, 0});
      EXPECT_EQ(t.mechClass, "") << weapon << " " << holder;
      EXPECT_FALSE(t.wrongClass) << weapon << " " << holder;
      EXPECT_FALSE(t.showNotice) << weapon << " " << holder;
    }
}

// TipDamage replaces Damage, and TipDamageCustom names a text to show instead of a number.
// MinDamage makes a range whose upper end is MaxDamage or, without one, Damage, so 1 and 2 give
// 1-2. A damage of 1000 is shown as Kill, even where TipDamage is set.
TEST_F(SkillTextTest, DamageNumber) {
  struct Row {
    const char* fields;
    const char* shown;
  };
  const Row rows[] = {{"Damage = 2", "2"},
                      {"Damage = 2, TipDamage = 5", "5"},
                      {"Damage = 2, TipDamageCustom = 'Skill_Damage'", "Damage:"},
                      {"Damage = 2, MinDamage = 1, MaxDamage = 3", "1-3"},
                      {"Damage = 2, MinDamage = 1", "1-2"},
                      {"Damage = 1000", "Kill"},
                      {"Damage = 1000, TipDamage = 4", "Kill"}};
  for (const Row& r : rows) {
    // Each row makes the object anew, so no field of the row before is carried over.
    Define(std::string("Tip_Damage = SkillBase:new({ ") + r.fields + " })");
    EXPECT_EQ(Skill::GetDamageText("Tip_Damage"), r.shown) << r.fields;
  }
}

// ---- Inventory entries ------------------------------------------------------------------------

class InventoryEntryTest : public SkillTextTest {};

// Kind 0 is nothing, 1 a weapon and 2 a pilot. A null weapon becomes kind 0. An artificial pilot
// keeps kind 2 but counts as empty and has no name, so the kind alone does not say whether an
// entry holds something to show.
TEST_F(InventoryEntryTest, KindsNamesAndEmptiness) {
  auto weapon = Skill::Create(&board, "Prime_Punchmech", 1);
  auto artificial = std::make_shared<Pilot>("Pilot_Artificial");
  artificial->SetArtificial(true);
  auto pilot = std::make_shared<Pilot>("Pilot_Original");
  struct Row {
    InventoryEntry entry;
    int kind;
    bool empty;
    std::string name;
  };
  const Row rows[] = {
      {InventoryEntry(), 0, true, ""},
      {InventoryEntry::FromWeapon(nullptr), 0, true, ""},
      {InventoryEntry::FromWeapon(weapon), 1, false, "Titan Fist"},
      {InventoryEntry::FromPilot(artificial), 2, true, ""},
      {InventoryEntry::FromPilot(pilot), 2, false, pilot->GetDisplayName()},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(rows[i].entry.GetKind(), rows[i].kind) << i;
    EXPECT_EQ(rows[i].entry.IsEmpty(), rows[i].empty) << i;
    EXPECT_EQ(rows[i].entry.GetName(), rows[i].name) << i;
  }
  // Makes sure the pilot's row above compared a real name and not two empty strings.
  EXPECT_FALSE(pilot->GetDisplayName().empty());
}

// Two entries are equal only when they hold the same object. Two weapons made from the same id
// differ, a copied entry equals its source, and two entries holding nothing are equal.
TEST_F(InventoryEntryTest, EqualityIsIdentity) {
  const InventoryEntry a = InventoryEntry::FromWeapon(Skill::Create(&board, "Prime_Punchmech", 1));
  const InventoryEntry b = InventoryEntry::FromWeapon(Skill::Create(&board, "Prime_Punchmech", 1));
  EXPECT_FALSE(a == b);
  const InventoryEntry copy = a;
  EXPECT_TRUE(copy == a);
  EXPECT_TRUE(InventoryEntry() == InventoryEntry());
  InventoryEntry reset = a;
  reset.Reset();
  EXPECT_EQ(reset.GetKind(), 0);
  EXPECT_TRUE(reset == InventoryEntry());
  EXPECT_EQ(a.GetKind(), 1);  // the copy's reset leaves the original
}

}  // namespace
