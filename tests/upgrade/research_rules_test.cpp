// The upgrade screen's rules without a window: reactor cores installed and taken back, weapons
// and pilots moved between the shown mech and the armory, reactor power given and refunded, the
// class hint, the armory's lists and its storage lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/game_event_log.h"
#include "core/lua_table_writer.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "progress/profiles.h"
#include "progress/progress_state.h"
#include "script/lua_table.h"
#include "skills/skill.h"
#include "sound/sound_state.h"
#include "text/print.h"
#include "text/text_label.h"
#include "ui/gamepad.h"
#include "units/pilot.h"
#include "upgrade/keyboard_fixture.h"
#include "upgrade/reputation_meter.h"
#include "upgrade/research_control.h"

namespace {

using keyboard_test::KeyboardTest;

// These paths are compared whole with what Sounds() returns. kInvalid stands for a refusal; an
// empty list means that nothing was requested at all, and the tests keep the two apart.
constexpr const char* kInvalid = "event:/ui/general/button_invalid";
constexpr const char* kCoreAdd = "event:/ui/map/mech_core_add";
constexpr const char* kCoreRemove = "event:/ui/map/mech_core_remove";
constexpr const char* kEquip = "event:/ui/map/mech_equip_weapon";
constexpr const char* kUnequip = "event:/ui/map/mech_unequip_weapon";
constexpr const char* kModify = "event:/ui/map/mech_modify_weapon";
constexpr const char* kUnmodify = "event:/ui/map/mech_unmodify_weapon";

using Strings = std::vector<std::string>;

// Holds three mechs, a reputation meter and one screen. The tests address the screen's items by
// index: 0 and 1 are the shown mech's weapon slots, 2 is its pilot slot, and the armory starts at
// 3. An empty armory therefore gives an item count of 3, and the first weapon added is item 3.
class ResearchRulesTest : public KeyboardTest {
 protected:
  void SetUp() override {
    KeyboardTest::SetUp();
    ResetProgressState();
    GameEventLog::Reset();
    // Voice events and the texts asked for are recorded; a text shows its key and arguments.
    Lua(R"(HEARD = { barks = {} }
           function TriggerVoiceEvent(event)
             HEARD.barks[#HEARD.barks + 1] = type(event) == "string" and event or event.id
           end
           function GetText(key, a, b)
             if a == nil or a == "" then return key end
             if b == nil or b == "" then return key .. ":" .. a end
             return key .. ":" .. a .. "/" .. b
           end)");
    // Created after the Lua functions above are defined, so a voice event or text it asks for from
    // here on reaches the recording versions.
    screen = std::make_unique<ResearchControl>();
    // The order matters: a mech's place in this list is the tab number that Show() takes.
    for (const char* type : {"PunchMech", "BulwarkMech", "LobberMech"}) {
      Pawn* mech = gPawnFactory.CreatePawn(type);
      // All three pilots share one id but are separate objects, so tests that care which pilot
      // they got compare pointers, not ids.
      mech->SetPilot(std::make_shared<Pilot>("Pilot_Original"));
      mechs.push_back(mech);
    }
    screen->SetMechs(mechs);
    screen->SetReputationMeter(&meter);
    // Drops what the set-up itself may have requested, so a test's first TakeRumbleRequests()
    // returns its own requests.
    gGamepad.TakeRumbleRequests();
  }
  void TearDown() override {
    // The screen was given the address of meter and pointers to the mechs, so it goes first, while
    // everything it refers to still exists.
    screen.reset();
    GameEventLog::Reset();
    ResetProgressState();
    KeyboardTest::TearDown();
  }

  // Shows the mech with an empty reactor: its weapons unpowered, nothing installed.
  Pawn* Show(int tab, int normalCores = 0) {
    Pawn* mech = mechs[static_cast<size_t>(tab)];
    for (const auto& skill : mech->GetSkills(false)) skill->ResetPower();
    mech->ClearHealthPower();
    mech->ClearMovePower();
    // Replaced together with the clearing above so that both sides agree: no weapon, health or
    // move power is held, and the reactor counts nothing as used. Resetting one side alone would
    // skew every later check of GetFree().
    mech->GetReactor() = ReactorPower{};
    // These cores go in as iNormalPower, not into iUndoPower, the pool that InstallCore() adds to.
    mech->GetReactor().iNormalPower = normalCores;
    screen->SelectMech(tab);
    // Throws away any sounds that selecting the mech caused, so the caller starts from an empty
    // list.
    Sounds();
    return mech;
  }
  // The sounds requested since the last call, by event path.
  static Strings Sounds() {
    Strings out;
    // Gives one entry per request, so a path asked for twice appears twice. Entries are grouped by
    // path and say nothing of the order in time.
    for (const auto& [path, requests] : Sound().requests)
      for (size_t i = 0; i < requests.size(); ++i) out.push_back(path);
    // Reading empties the record. Tests also call Sounds() without using the result, just to
    // discard what their preparation caused.
    Sound().requests.clear();
    return out;
  }
  // Unlike Sounds(), reading does not clear the list: it grows through the whole test, so later
  // checks must name the earlier barks too.
  static Strings Barks() { return LuaTable("HEARD").GetStringList("barks"); }
  static std::shared_ptr<Skill> Weapon(const std::string& id) {
    return Skill::Create(nullptr, id, 1);
  }
  // A running count, so tests compare it with a value read just before the action instead of with
  // a fixed number.
  int Challenge() { return GetCurrentAchievements().GetTracker("Global_Challenge_New"); }

  ReputationMeter meter;
  std::vector<Pawn*> mechs;
  std::unique_ptr<ResearchControl> screen;
};

// ---- Cores -------------------------------------------------------------------------------------

TEST_F(ResearchRulesTest, InstallCoreCountsInstalledCoresAndSpareOnes) {
  // The limit of ten counts normal, used and undo power: 5 + 2 + 2 = 9 still takes a core, 4 + 3 +
  // 3 = 10 does not. Bonus power stays out, so 9 with 3 bonus installs. The limit is checked
  // before the spare cores: at ten with none spare the refusal is silent, while below ten it plays
  // kInvalid.
  struct Case {
    const char* what;
    int normal, used, undo, bonus, spare;
    bool installed;
    Strings sounds;
  };
  const Case cases[] = {
      {"nine cores take one more", 5, 2, 2, 0, 1, true, {kCoreAdd}},
      {"ten refuse silently", 4, 3, 3, 0, 5, false, {}},
      {"ten refuse silently without spares too", 10, 0, 0, 0, 0, false, {}},
      {"bonus power is not counted", 9, 0, 0, 3, 2, true, {kCoreAdd}},
      {"no spare core", 0, 0, 0, 0, 0, false, {kInvalid}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // On a fresh profile the first core brings up this tip, which has its own test below. Marking
    // it seen keeps the cases to the core count alone.
    MarkTutorialSeen("Tutorial_Cores3");
    Pawn* mech = Show(0);
    ReactorPower& reactor = mech->GetReactor();
    // Set after Show(), which replaces the reactor and would wipe these numbers.
    reactor.iNormalPower = c.normal;
    reactor.iUsedPower = c.used;
    reactor.iUndoPower = c.undo;
    reactor.iBonusPower = c.bonus;
    meter.SetCores(c.spare);
    EXPECT_EQ(screen->InstallCore(), c.installed);
    EXPECT_EQ(Sounds(), c.sounds);
    EXPECT_EQ(reactor.iUndoPower, c.undo + (c.installed ? 1 : 0)) << "a core enters the undo pool";
    EXPECT_EQ(meter.GetCores(), c.spare - (c.installed ? 1 : 0));
    const Strings rumble = gGamepad.TakeRumbleRequests();
    EXPECT_EQ(rumble, c.installed ? Strings{"install_core"} : Strings{});
  }
}

TEST_F(ResearchRulesTest, UndoTakesBackEveryUncommittedCoreAtOnce) {
  MarkTutorialSeen("Tutorial_Cores3");
  Pawn* mech = Show(0);
  meter.SetCores(5);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(screen->InstallCore());
  // Three of the five spare cores are now in the reactor's undo pool.
  ASSERT_EQ(meter.GetCores(), 2);
  Sounds();
  // One call empties the whole pool: the meter goes from 2 straight back to 5, with a single sound
  // for all three cores.
  EXPECT_TRUE(screen->RemoveCore());
  EXPECT_EQ(Sounds(), Strings{kCoreRemove});
  EXPECT_EQ(meter.GetCores(), 5);
  EXPECT_EQ(mech->GetReactor().GetTotal(), 0);
  // With the pool empty the call is refused, and the meter must not rise past the five cores there
  // were.
  EXPECT_FALSE(screen->RemoveCore());
  EXPECT_EQ(Sounds(), Strings{kInvalid});
  EXPECT_EQ(meter.GetCores(), 5);

  // A core that powers a weapon is taken back and the weapon goes dark.
  const std::shared_ptr<Skill> weapon = screen->GetItem(0).GetWeapon();
  ASSERT_TRUE(weapon);
  ASSERT_TRUE(screen->InstallCore());
  // The weapon costs 1, so it uses the only core. Taking that core back has to unpower the weapon
  // as well.
  ASSERT_TRUE(screen->SetWeaponPower(weapon, true));
  ASSERT_TRUE(weapon->IsUsable());
  EXPECT_TRUE(screen->RemoveCore());
  EXPECT_FALSE(weapon->IsUsable());
  // One core went in and one came out, so 0 is left. A result of 1 would mean the weapon's refund
  // outlived the core it came from, and -1 that the refund was lost.
  EXPECT_EQ(mech->GetReactor().GetFree(), 0);

  // Committed cores stay.
  ASSERT_TRUE(screen->InstallCore());
  // Committing takes the core out of the undo pool but leaves it in the total, which is why
  // RemoveCore() now fails while GetTotal() stays 1.
  mech->CommitPower();
  EXPECT_FALSE(screen->RemoveCore());
  EXPECT_EQ(mech->GetReactor().GetTotal(), 1);
}

TEST_F(ResearchRulesTest, RemoveCoresTakesFromTheMechsInTabOrderAndGivesNothingBack) {
  // Removing 4 takes the first mech's 1, then 3 of the second's 5, leaving 2. Nothing is left to
  // take from the third, which keeps its 4.
  const int undo[] = {1, 5, 4};
  for (int i = 0; i < 3; ++i) {
    mechs[static_cast<size_t>(i)]->GetReactor() = ReactorPower{};
    mechs[static_cast<size_t>(i)]->GetReactor().iUndoPower = undo[i];
  }
  meter.SetCores(2);
  screen->RemoveCores(4);
  EXPECT_EQ(mechs[0]->GetReactor().iUndoPower, 0);
  EXPECT_EQ(mechs[1]->GetReactor().iUndoPower, 2);
  EXPECT_EQ(mechs[2]->GetReactor().iUndoPower, 4) << "the third is not touched";
  // This is the difference from RemoveCore(): the cores are gone, not returned to the meter, and
  // no sound is played.
  EXPECT_EQ(meter.GetCores(), 2);
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(ResearchRulesTest, TheListsAskOnlyTheMechsThatExist) {
  // A run being loaded or the store may ask before the squad has set its mechs.
  for (size_t count : {0u, 1u, 2u}) {
    SCOPED_TRACE(count);
    // A separate screen with no meter set and fewer than three mechs. Each call below must stay
    // within the list it was given.
    ResearchControl fresh;
    fresh.SetMechs(std::vector<Pawn*>(mechs.begin(), mechs.begin() + static_cast<long>(count)));
    // Filled anew on each pass, because the pass before may have drained it. With no mechs the 2
    // must survive, as this mech is not on the list.
    mechs[0]->GetReactor().iUndoPower = 2;
    // Asks for more cores than the mechs hold; the pool must stop at 0 and not go negative.
    fresh.RemoveCores(5);
    EXPECT_EQ(mechs[0]->GetReactor().iUndoPower, count == 0 ? 2 : 0);
    size_t weapons = 0;
    // The 1 taken off is the move skill, which GetSkills(false) includes and GetWeapons() leaves
    // out.
    for (size_t i = 0; i < count; ++i) weapons += mechs[i]->GetSkills(false).size() - 1;
    EXPECT_EQ(fresh.GetWeapons().size(), weapons);
    EXPECT_EQ(fresh.GetPilots(1).size(), count);
    // The armory is empty here, so the ids are the mechs' weapons plus one pilot for each mech.
    EXPECT_EQ(fresh.GetItemIds().size(), weapons + count);
    // No one holds this id. The search runs through the armory and the mechs to the end, and the
    // test asks no more than that it returns.
    fresh.RemoveItem("Pilot_Nobody");
  }
}

TEST_F(ResearchRulesTest, TheFirstCoreLeadsToTheHealthToggle) {
  struct Case {
    const char* what;
    const char* pilot;
    bool tip;
  };
  const Case cases[] = {{"a fresh profile", "Pilot_Original", true},
                        {"a pilot with the Pelmar skill", "Pilot_Pelmar", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the tutorials seen in the first case would still be seen in the second, and its
    // missing tip would prove nothing about the pilot.
    ResetProgressState();
    // Set before Show(), so the mech already has this pilot when the screen selects it.
    mechs[0]->SetPilot(std::make_shared<Pilot>(c.pilot));
    Show(0);
    // Two cores: one to bring up the tip, one to show that a further core does not repeat it.
    meter.SetCores(2);
    ASSERT_TRUE(screen->InstallCore());
    EXPECT_TRUE(IsTutorialSeen("Tutorial_Cores"));
    EXPECT_TRUE(IsTutorialSeen("Tutorial_Cores2"));
    EXPECT_EQ(IsTutorialSeen("Tutorial_Cores3"), c.tip);
    EXPECT_EQ(screen->GetTips().size(), c.tip ? 1u : 0u);
    if (!c.tip) continue;
    EXPECT_EQ(screen->GetTips().front().GetText(), "Tutorial_Cores3");
    // The tip also moves the gamepad focus to the health toggle and locks the screen to powering.
    // Both belong to the tip, so the case without one stops above.
    EXPECT_EQ(screen->GetGamepadFocus(), ResearchControl::kFocusHealth);
    EXPECT_EQ(screen->GetTutorialLock(), UPGRADE_TUTORIAL_POWER);
    // The second core adds no tip.
    ASSERT_TRUE(screen->InstallCore());
    EXPECT_EQ(screen->GetTips().size(), 1u);
    // Powering health removes it.
    screen->GetHealthToggle().SetSelected(true);
    // The call acts on whatever is selected at that moment. The tests set the selection by hand
    // and clear it afterwards, or the next call would find two things selected.
    screen->ToggleWeaponPower();
    screen->GetHealthToggle().SetSelected(false);
    EXPECT_TRUE(mechs[0]->IsHealthPowered());
    EXPECT_TRUE(screen->GetTips().empty());
    EXPECT_EQ(screen->GetTutorialLock(), UPGRADE_TUTORIAL_NONE);
  }
}

// ---- Equipping ---------------------------------------------------------------------------------

TEST_F(ResearchRulesTest, SlotMovesKeepPowerAndArmoryMovesRefundIt) {
  Pawn* mech = Show(0, 5);
  const std::shared_ptr<Skill> punch = screen->GetItem(0).GetWeapon();
  ASSERT_TRUE(punch);
  ASSERT_FALSE(screen->GetItem(1).HasWeapon());
  ASSERT_TRUE(screen->SetWeaponPower(punch, true));
  // TakeSlots() takes the power from the reactor and the weapon stores what it returns. Both
  // halves are needed: with only one, the refund checked below would not add up to the 5 cores.
  punch->SetUpgradePower(0, mech->GetReactor().TakeSlots(punch->GetUpgradeCost(0)));
  const int freeBefore = mech->GetReactor().GetFree();
  Sounds();

  // Slot 0 to slot 1: the only weapon packs back to slot 0 and keeps its power.
  screen->EquipItem(0, 1);
  EXPECT_EQ(screen->GetItem(0).GetWeapon(), punch);
  EXPECT_FALSE(screen->GetItem(1).HasWeapon());
  EXPECT_TRUE(punch->IsUsable());
  EXPECT_EQ(mech->GetReactor().GetFree(), freeBefore);
  EXPECT_TRUE(Sounds().empty()) << "no sound between two mech slots";

  // Into the armory: its own and its upgrade's power come back; the mech has no weapon.
  screen->EquipItem(0, UPGRADE_TO_ARMORY);
  // All 5 cores are free again, so both the weapon's own power and the upgrade's were refunded.
  EXPECT_EQ(mech->GetReactor().GetFree(), 5);
  EXPECT_FALSE(punch->IsUpgradePowered(0));
  EXPECT_FALSE(screen->GetItem(0).HasWeapon());
  EXPECT_FALSE(screen->GetItem(1).HasWeapon());
  // The three mech slots remain, though empty, and the weapon becomes a new item at index 3.
  ASSERT_EQ(screen->GetItemCount(), 4);
  EXPECT_EQ(screen->GetItem(3).GetWeapon(), punch);
  EXPECT_EQ(mech->GetSkills(false).size(), 1u) << "only the move skill";
  // The bark comes because both weapon slots are now empty. The next test sends a weapon away
  // while another remains, and hears nothing.
  EXPECT_EQ(Barks(), Strings{"Upgrade_NoWeapon"});
  Strings sounds = Sounds();
  // Searched for instead of comparing the whole list, so other sounds from the same move do not
  // matter.
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), kUnequip), sounds.end());

  // Back from the armory: the equip sound and rumble; the armory compacts.
  screen->EquipItem(3, 0);
  EXPECT_EQ(screen->GetItem(0).GetWeapon(), punch);
  EXPECT_EQ(screen->GetItemCount(), 3);
  // The weapon comes last because the move skill stands first in the mech's list.
  EXPECT_EQ(mech->GetSkills(false).back(), punch);
  sounds = Sounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), kEquip), sounds.end());
  EXPECT_EQ(gGamepad.TakeRumbleRequests(), Strings{"install_weapon"});
}

TEST_F(ResearchRulesTest, WeaponsPackToTheFrontAndArmoryDropsSwap) {
  Pawn* mech = Show(0, 5);
  const std::shared_ptr<Skill> punch = screen->GetItem(0).GetWeapon();
  const std::shared_ptr<Skill> lobber = Weapon("Ranged_Lobber");
  const std::shared_ptr<Skill> bash = Weapon("Brute_Shieldbash");
  // The armory now holds the lobber at 3 and the bash at 4. The indices used below shift as items
  // leave and the armory closes up.
  screen->AddToInventory(InventoryEntry::FromWeapon(lobber));
  screen->AddToInventory(InventoryEntry::FromWeapon(bash));
  ASSERT_EQ(screen->GetItemCount(), 5);

  screen->EquipItem(3, 1);  // lobber into the empty slot 1
  EXPECT_EQ(screen->GetItem(1).GetWeapon(), lobber);
  ASSERT_EQ(screen->GetItemCount(), 4) << "the emptied armory item went";
  // The bash was item 4 and moved down to 3 when the lobber left.
  EXPECT_EQ(screen->GetItem(3).GetWeapon(), bash);

  // The punch goes behind the bash to index 4, and the lobber packs from slot 1 to slot 0.
  screen->EquipItem(0, UPGRADE_TO_ARMORY);  // slot 1's weapon moves up
  EXPECT_EQ(screen->GetItem(0).GetWeapon(), lobber);
  EXPECT_FALSE(screen->GetItem(1).HasWeapon());
  EXPECT_TRUE(Barks().empty());

  screen->EquipItem(3, 0);  // an armory item on an occupied slot swaps with it
  EXPECT_EQ(screen->GetItem(0).GetWeapon(), bash);
  // The displaced lobber takes the very place the bash left, so the punch behind it stays at 4.
  EXPECT_EQ(screen->GetItem(3).GetWeapon(), lobber);
  EXPECT_EQ(screen->GetItem(4).GetWeapon(), punch);
  const std::vector<std::shared_ptr<Skill>> skills = mech->GetSkills(false);
  // The move skill and one weapon.
  ASSERT_EQ(skills.size(), 2u);
  EXPECT_EQ(skills[1], bash) << "the mech's weapons follow the slots";
  // The swap has to release the old weapon as well as move it; -1 means that no mech owns it.
  EXPECT_TRUE(lobber->GetOwnerId() == -1);

  // Onto itself, or an armory item into the armory: nothing.
  screen->EquipItem(0, 0);
  // The armory target does not reorder the armory: the lobber stays at 3 instead of going behind
  // the punch.
  screen->EquipItem(3, UPGRADE_TO_ARMORY);
  EXPECT_EQ(screen->GetItem(0).GetWeapon(), bash);
  EXPECT_EQ(screen->GetItem(3).GetWeapon(), lobber);
}

TEST_F(ResearchRulesTest, ThePilotFollowsItsSlotAndNewEquipmentCountsForTheChallenge) {
  Pawn* mech = Show(0, 3);
  const std::shared_ptr<Pilot> original = mech->GetPilot();
  screen->AddPilot("Pilot_Bastion");
  ASSERT_EQ(screen->GetItemCount(), 4);
  // Kept as a pointer, since the swap below puts another pilot at index 3.
  const std::shared_ptr<Pilot> bastion = screen->GetItem(3).GetPilot();
  gGamepad.TakeRumbleRequests();
  const int before = Challenge();

  // Item 2 is occupied, so this swaps: the new pilot goes to the mech and the original takes its
  // place in the armory.
  screen->EquipItem(3, 2);
  EXPECT_EQ(mech->GetPilot(), bastion);
  EXPECT_EQ(screen->GetItem(3).GetPilot(), original);
  EXPECT_EQ(gGamepad.TakeRumbleRequests(), Strings{"install_pilot"});
  EXPECT_EQ(Challenge(), before + 1) << "a pilot the squad did not start with";

  screen->EquipItem(2, UPGRADE_TO_ARMORY);
  EXPECT_FALSE(mech->HasPilot());
  // Three slots plus both pilots, now in the armory.
  EXPECT_EQ(screen->GetItemCount(), 5);

  // The starting weapon and no pilot: nothing counts.
  const int now = Challenge();
  // With the pilot gone, the weapon in slot 0 is the one thing left that could count, and this
  // flag takes it out.
  screen->GetItem(0).GetWeapon()->SetStarting(true);
  // Slot 0 to slot 1 packs back at once, so the equipment stays as it was while the challenge
  // check runs again.
  screen->EquipItem(0, 1);
  EXPECT_EQ(Challenge(), now);
  // The same weapon and the same move as before; the flag alone now makes the count rise.
  screen->GetItem(0).GetWeapon()->SetStarting(false);
  screen->EquipItem(0, 1);
  EXPECT_EQ(Challenge(), now + 1) << "a weapon the squad did not start with";
}

// ---- Power -------------------------------------------------------------------------------------

TEST_F(ResearchRulesTest, UnpoweringAWeaponRefundsItsUpgrades) {
  Pawn* mech = Show(0, 6);
  const std::shared_ptr<Skill> punch = screen->GetItem(0).GetWeapon();
  InventoryItem& slot = screen->GetItem(0);
  // Selecting the slot means the weapon itself; SelectToggle() picks one of its upgrades, and -1
  // picks none. One is cleared before the other is set, so that each click has a single target.
  slot.SetSelected(true);
  screen->ToggleWeaponPower();
  EXPECT_TRUE(punch->IsUsable());
  EXPECT_EQ(Sounds(), Strings{kModify});
  EXPECT_EQ(Barks(), Strings{"Upgrade_PowerWeapon"});
  EXPECT_EQ(gGamepad.TakeRumbleRequests(), Strings{"power_something"});
  slot.SetSelected(false);
  slot.SelectToggle(1);
  screen->ToggleWeaponPower();
  ASSERT_TRUE(punch->IsUpgradePowered(1));
  // The weapon takes 1 and this upgrade 3, which leaves 2 of the 6.
  EXPECT_EQ(mech->GetReactor().GetFree(), 6 - 1 - punch->GetUpgradeCost(1));
  slot.SelectToggle(-1);
  slot.SetSelected(true);
  screen->ToggleWeaponPower();
  EXPECT_FALSE(punch->IsUsable());
  // The upgrade was not clicked, yet it goes dark with its weapon; only then can all 6 cores be
  // free again.
  EXPECT_FALSE(punch->IsUpgradePowered(1));
  EXPECT_EQ(mech->GetReactor().GetFree(), 6);

  // A weapon that costs nothing loses its upgrades' power when clicked.
  Lua(R"(Test_FreePunch = Prime_Punchmech:new({ PowerCost = 0, Class = "" })
         for _, v in ipairs({ "_A", "_B", "_AB" }) do _G["Test_FreePunch" .. v] = Test_FreePunch:new({}) end)");
  const std::shared_ptr<Skill> free = Weapon("Test_FreePunch");
  ASSERT_EQ(free->GetPowerCost(), 0);
  screen->AddToInventory(InventoryEntry::FromWeapon(free));
  // Slot 0 is occupied, so the punch goes to the armory in exchange.
  screen->EquipItem(3, 0);
  ASSERT_EQ(screen->GetItem(0).GetWeapon(), free);
  // At a cost of 0 it is usable without any power, so a click cannot turn it off as it did the
  // punch. The upgrades are all that is left to refund.
  ASSERT_TRUE(free->IsUsable());
  free->SetUpgradePower(0, mech->GetReactor().TakeSlots(free->GetUpgradeCost(0)));
  // Makes sure that some power was really taken; otherwise the return to 6 below would prove
  // nothing.
  ASSERT_LT(mech->GetReactor().GetFree(), 6);
  screen->GetItem(0).SetSelected(true);
  screen->ToggleWeaponPower();
  EXPECT_FALSE(free->IsUpgradePowered(0));
  EXPECT_EQ(mech->GetReactor().GetFree(), 6);
}

TEST_F(ResearchRulesTest, RefusedPowerShowsWhyOnTheSlotOrToggle) {
  struct Case {
    const char* what;
    const char* weapon;
    int cores;
    bool powerWeapon;  // before the click
    int toggle;        // -1: the weapon itself
    const char* message;
    bool flash;
  };
  // Flashing goes with too few cores. In the last case the weapon uses 1 of 2 cores, so 1 is free
  // for an upgrade that costs 3, and the message carries that 3. With an unpowered weapon 5 cores
  // are at hand and nothing flashes: the weapon is what is missing. A passive gets a different
  // text there, without a number.
  const Case cases[] = {
      {"weapon without power", "Prime_Punchmech", 0, false, -1, "Upgrade_NoPower:1", true},
      {"upgrade of an unpowered weapon", "Prime_Punchmech", 5, false, 0, "Upgrade_PowerWeapon",
       false},
      {"upgrade of an unpowered passive", "Passive_FriendlyFire", 5, false, 0, "Upgrade_NoPower",
       false},
      {"upgrade without power", "Prime_Punchmech", 2, true, 1, "Upgrade_NoPower:3", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pawn* mech = Show(0, c.cores);
    screen->AddWeapon(c.weapon);
    // A weapon just added is the last item. Moving it onto the occupied slot 0 sends the weapon of
    // the case before to the armory.
    screen->EquipItem(screen->GetItemCount() - 1, 0);
    screen->CompactArmory();
    const std::shared_ptr<Skill> weapon = screen->GetItem(0).GetWeapon();
    ASSERT_EQ(weapon->GetId(), c.weapon);
    if (c.powerWeapon) {
      ASSERT_TRUE(screen->SetWeaponPower(weapon, true));
    }
    const int freeBefore = mech->GetReactor().GetFree();
    // Clears the sound of equipping and powering, and the next line clears the flash, so what is
    // checked comes from the refused click.
    Sounds();
    screen->SetFlash(-1);
    InventoryItem& slot = screen->GetItem(0);
    // Either the slot or one toggle is selected, depending on the case, and the message is then
    // read from that same place.
    slot.SetSelected(c.toggle == -1);
    slot.SelectToggle(c.toggle);
    screen->ToggleWeaponPower();
    slot.SetSelected(false);
    const std::string shown = c.toggle == -1
                                  ? slot.GetMessage()
                                  : slot.GetToggles()[static_cast<size_t>(c.toggle)].GetMessage();
    slot.SelectToggle(-1);
    EXPECT_EQ(shown, c.message);
    EXPECT_EQ(Sounds(), Strings{kInvalid});
    EXPECT_EQ(screen->GetFlashKind(), c.flash ? ResearchControl::kFlashNoPower : -1);
    EXPECT_EQ(mech->GetReactor().GetFree(), freeBefore) << "no power taken";
    EXPECT_FALSE(weapon->IsUpgradePowered(-1));
  }
}

TEST_F(ResearchRulesTest, PowerBarksComeAtMostOnceInFiveSeconds) {
  screen->SelectTab(0);  // the bark timer runs while the screen is open
  // Ten cores, so that no click in this test is refused for want of power and a missing bark can
  // be blamed on the timer.
  Pawn* mech = Show(0, 10);
  InventoryItem& slot = screen->GetItem(0);
  slot.SetSelected(true);
  screen->ToggleWeaponPower();  // the weapon: "Upgrade_PowerWeapon"
  slot.SetSelected(false);
  slot.SelectToggle(0);
  screen->ToggleWeaponPower();  // an upgrade: too soon
  slot.SelectToggle(-1);
  screen->GetMoveToggle().SetSelected(true);
  screen->ToggleWeaponPower();  // move: too soon
  screen->GetMoveToggle().SetSelected(false);
  // The click worked even though its bark was held back.
  EXPECT_TRUE(mech->IsMovePowered());
  EXPECT_EQ(Barks(), Strings{"Upgrade_PowerWeapon"});
  // 510 steps of 10 milliseconds make 5.1 seconds, just past the pause between barks. Update()
  // runs after each step so that the screen sees the time pass.
  for (int i = 0; i < 510; ++i) {
    Step(10.0);
    screen->Update();
  }
  screen->GetHealthToggle().SetSelected(true);
  screen->ToggleWeaponPower();
  screen->GetHealthToggle().SetSelected(false);
  // The first bark is still in the list. The new one differs because health is not a weapon.
  EXPECT_EQ(Barks(), (Strings{"Upgrade_PowerWeapon", "Upgrade_PowerGeneric"}));
  // Toggling off gives the power back.
  Sounds();
  // Move has been powered since before the wait, so this click turns it off.
  screen->GetMoveToggle().SetSelected(true);
  screen->ToggleWeaponPower();
  EXPECT_FALSE(mech->IsMovePowered());
  EXPECT_EQ(Sounds(), Strings{kUnmodify});
}

TEST_F(ResearchRulesTest, MoveWithoutFreePowerShowsTheMessage) {
  Pawn* mech = Show(0, 0);
  screen->SetFlash(-1);
  screen->GetMoveToggle().SetSelected(true);
  screen->ToggleWeaponPower();
  EXPECT_FALSE(mech->IsMovePowered());
  // The number is the power that move needs, added after the key by the GetText defined in
  // SetUp().
  EXPECT_EQ(screen->GetMoveToggle().GetMessage(), "Upgrade_NoPower:1");
  EXPECT_EQ(Sounds(), Strings{kInvalid});
  EXPECT_EQ(screen->GetFlashKind(), ResearchControl::kFlashNoPower);
}

// ---- Class hint --------------------------------------------------------------------------------

TEST_F(ResearchRulesTest, TheClassHintTreatsAnyAndPassiveApart) {
  struct Case {
    const char *mech, *weapon;
    bool mismatch;
  };
  // For a mech of an ordinary class, a weapon marked "Any", "Passive" or left empty fits, and
  // another class does not. A mech without a class matches the weapon it is shown with.
  // "TechnoXeno" is strict in both directions: such a mech fits nothing but its own class, not
  // even "Any", and its weapons do not fit others.
  const Case cases[] = {
      {"Prime", "Prime", false},     {"Prime", "Brute", true},
      {"Prime", "Any", false},       {"Prime", "Passive", false},
      {"Prime", "", false},          {"", "Brute", false},
      {"TechnoXeno", "Any", true},   {"TechnoXeno", "Passive", true},
      {"TechnoXeno", "", true},      {"TechnoXeno", "TechnoXeno", false},
      {"Brute", "TechnoXeno", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ResearchControl::IsClassMismatch(c.mech, c.weapon), c.mismatch)
        << c.mech << " / " << c.weapon;
  // Our weapons of both classes.
  EXPECT_EQ(Weapon("Support_Shove")->GetClass(), "Any");
  EXPECT_EQ(Weapon("Passive_Plating")->GetClass(), "Passive");
}

// ---- The armory --------------------------------------------------------------------------------

TEST_F(ResearchRulesTest, AddingPagesToTheNewItem) {
  screen->AddWeapon("Ranged_Lobber");
  ASSERT_EQ(screen->GetItemCount(), 4);
  EXPECT_EQ(screen->GetItem(3).GetEntryId(), "Ranged_Lobber");
  screen->AddWeapon("Brute_Shieldbash");
  screen->AddPilot("Pilot_Bastion");
  // The armory shows three items at a time. Items 3, 4 and 5 fill the first page, so the view
  // still begins at 3.
  EXPECT_EQ(screen->GetArmoryFirst(), 3);
  screen->AddWeapon("Prime_Punchmech");
  // The fourth item has index 6 and starts the second page, to which the view turns by itself.
  EXPECT_EQ(screen->GetArmoryFirst(), 6);
  EXPECT_TRUE(GetProfile("").HasPilot("Pilot_Bastion")) << "a pilot found is unlocked";

  // An artificial pilot is nothing to store.
  const auto artificial = std::make_shared<Pilot>("Pilot_Artificial");
  artificial->SetArtificial(true);
  screen->AddToInventory(InventoryEntry::FromPilot(artificial));
  // Three slots and four weapons and pilots, as before the call.
  EXPECT_EQ(screen->GetItemCount(), 7);

  // "random" and "" take the scripts' drop.
  Lua("function getWeaponDrop() return 'Brute_Shieldbash' end");
  screen->AddWeapon("random");
  screen->AddWeapon("");
  EXPECT_EQ(screen->GetItem(7).GetEntryId(), "Brute_Shieldbash");
  EXPECT_EQ(screen->GetItem(8).GetEntryId(), "Brute_Shieldbash");
}

TEST_F(ResearchRulesTest, RemoveItemTakesEveryCopyAndLeavesTheItemEmpty) {
  // This mech is not the one shown, so the removal has to reach the squad's other mechs too.
  mechs[1]->SetWeapons(Weapon("Ranged_Lobber"), nullptr);
  screen->AddWeapon("Ranged_Lobber");
  screen->AddWeapon("Brute_Shieldbash");
  screen->AddWeapon("Ranged_Lobber");
  screen->RemoveItem("Ranged_Lobber");
  // The item is emptied but keeps its place, so the indices of the items behind it do not shift
  // until CompactArmory() runs.
  EXPECT_TRUE(screen->GetItem(3).IsEmpty());
  EXPECT_TRUE(screen->GetItem(5).IsEmpty());
  // The move skill is left.
  EXPECT_EQ(mechs[1]->GetSkills(false).size(), 1u);
  // The armory's ids come first, with an empty string for an empty item, and the mechs' equipment
  // follows.
  const Strings ids = screen->GetItemIds();
  ASSERT_GE(ids.size(), 3u);
  EXPECT_EQ((Strings{ids[0], ids[1], ids[2]}), (Strings{"", "Brute_Shieldbash", ""}))
      << "empty until the next compaction";
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "Ranged_Lobber"), 0);
  EXPECT_EQ(ids.back(), "Pilot_Original") << "each mech's weapons, then its pilot";
  screen->CompactArmory();
  // Both emptied items are gone; the three slots and the shieldbash remain.
  EXPECT_EQ(screen->GetItemCount(), 4);

  // RemoveEntry takes that very object, not its namesakes.
  const std::shared_ptr<Skill> mine = Weapon("Brute_Shieldbash");
  mechs[2]->SetWeapons(mine, nullptr);
  // This weapon has the same id as armory item 3, so a search by id would take both.
  screen->RemoveEntry(InventoryEntry::FromWeapon(mine));
  EXPECT_EQ(mechs[2]->GetSkills(false).size(), 1u);
  EXPECT_EQ(screen->GetItem(3).GetEntryId(), "Brute_Shieldbash");
}

TEST_F(ResearchRulesTest, GetPilotsAndGetWeapons) {
  Pawn* xeno = gPawnFactory.CreatePawn("GraftMech");
  ASSERT_TRUE(xeno->IsTechnoXeno());
  mechs[2] = xeno;
  // The mech then answers with a default pilot, which GetPilots(0) leaves out and GetPilots(1)
  // includes.
  mechs[1]->SetPilot(nullptr);
  screen->SetMechs(mechs);
  screen->AddPilot("Pilot_Bastion");
  const std::vector<std::shared_ptr<Pilot>> some = screen->GetPilots(0);
  // One from the armory, then the first mech's. The default pilot and the pilot of the TechnoXeno
  // mech are missing here and appear in the longer list below.
  ASSERT_EQ(some.size(), 2u);
  EXPECT_EQ(some[0]->GetId(), "Pilot_Bastion");
  EXPECT_EQ(some[1], mechs[0]->GetPilot());
  const std::vector<std::shared_ptr<Pilot>> all = screen->GetPilots(1);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[2], mechs[1]->GetPilot()) << "the default pilot";
  EXPECT_EQ(all[3], xeno->GetPilot());

  mechs[0]->SetHealth(0);
  ASSERT_TRUE(mechs[0]->IsDead());
  // What remains is the pilot in the armory.
  EXPECT_EQ(screen->GetPilots(0).size(), 1u) << "a dead mech's pilot is lost";

  screen->AddWeapon("Ranged_Lobber");
  const std::vector<std::shared_ptr<Skill>> weapons = screen->GetWeapons();
  ASSERT_FALSE(weapons.empty());
  // As with the pilots, the armory comes before the mechs.
  EXPECT_EQ(weapons[0]->GetId(), "Ranged_Lobber");
  for (const auto& w : weapons) EXPECT_FALSE(w->IsMoveSkill());
}

TEST_F(ResearchRulesTest, ResetEmptiesEverySlotAndClosesWithoutTheSlide) {
  screen->SelectTab(0);
  screen->AddWeapon("Ranged_Lobber");
  ASSERT_TRUE(screen->IsOpen());
  screen->Reset();
  // Checked without an Update() in between, so the screen must be closed as soon as Reset()
  // returns.
  EXPECT_FALSE(screen->IsOpen());
  EXPECT_EQ(screen->GetItemCount(), 4) << "the items stay";
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(screen->GetItem(i).IsEmpty());
}

TEST_F(ResearchRulesTest, TheArmoryPanelWidensForItsTitleAndMovesRightForTheGamepad) {
  // The panel's size and place before widening, which every case is measured against.
  const Rect2D box = BoxRef("upgrade_armory").GetRect();
  struct Case {
    const char* what;
    bool gamepad;
    const char* title;
    int dx;
  };
  const Case cases[] = {
      {"mouse, a short title", false, "Armory", 0},
      {"gamepad, a short title", true, "Armory", 30},
      {"mouse, a long title", false, "An Armory Title Far Too Long For The Panel", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaces the GetText from SetUp(), so the panel's title is exactly the text whose width is
    // measured below.
    Lua(std::string("function GetText(key) if key == 'Upgrade_Armory' then return '") + c.title +
        "' end return key end");
    if (c.gamepad)
      SetGamepadMode();
    else
      SetMouseMode();
    // The drawing works out the rectangle, so it has to come before GetArmoryRect().
    screen->DrawArmory();
    const Rect2D r = screen->GetArmoryRect();
    // The title's width rounded up, plus 40 in all. Below the box's own width it has no effect,
    // and the panel never gets narrower than the box.
    const int wanted = static_cast<int>(std::ceil(GetTextSize(12, INT_MAX, c.title).x)) + 30 + 10;
    EXPECT_EQ(r.w, std::max(box.w, wanted));
    // Extra width is shared between left and right. The gamepad's 30 moves the whole panel and
    // does not count as width.
    EXPECT_EQ(r.x + r.w / 2, box.x + c.dx + box.w / 2) << "the centre stays";
    EXPECT_EQ(r.y, box.y);
  }
  SetMouseMode();
}

// ---- Storage lines -----------------------------------------------------------------------------

TEST_F(ResearchRulesTest, StorageLinesGoldenText) {
  screen->AddWeapon("Ranged_Lobber");
  // Adds an empty item at index 4, which is still written, as an empty table, so that the
  // numbering stays complete.
  screen->AddArmorySlot();
  LuaTableWriter writer;
  writer.OpenTable("SquadData");
  // Writes into a table that is already open; the caller opens and closes it. The size counts the
  // three mech slots as well, so 5 means two armory items, and their keys start at storage_3.
  screen->SaveStorage(writer);
  writer.CloseTable();
  EXPECT_EQ(writer.GetText(),
            "SquadData = {\n"
            "[\"storage_size\"] = 5, [\"storage_3\"] = {[\"weapon\"] = \"Ranged_Lobber\", },\n"
            "[\"storage_4\"] = {},\n"
            "}\n");
}

TEST_F(ResearchRulesTest, LoadStorageReadsTheArmoryTables) {
  struct Case {
    const char* what;
    const char* table;
    Strings ids;
  };
  // The size is one past the last index: 5 reads storage_3 and storage_4 and ignores storage_5,
  // and 3 leaves nothing to read. In an entry with both, the pilot wins over the weapon.
  const Case cases[] = {
      {"size 5 reads 3 and 4",
       R"({ storage_size = 5, storage_3 = { weapon = "Ranged_Lobber" },
            storage_4 = { pilot = true, id = "Pilot_Bastion" }, storage_5 = { weapon = "X" } })",
       {"Ranged_Lobber", "Pilot_Bastion"}},
      {"weapon and pilot load as the pilot",
       R"({ storage_size = 4, storage_3 = { weapon = "Ranged_Lobber", pilot = true, id = "Pilot_Bastion" } })",
       {"Pilot_Bastion"}},
      {"a pilot without id",
       R"({ storage_size = 4, storage_3 = { pilot = true } })",
       {"Pilot_Soldier"}},
      {"a missing table leaves the item empty",
       R"({ storage_size = 5, storage_4 = { weapon = "Ranged_Lobber" } })",
       {"", "Ranged_Lobber"}},
      {"fewer than 4 reads nothing",
       R"({ storage_size = 3, storage_3 = { weapon = "Ranged_Lobber" } })",
       {}},
      {"no size reads nothing", R"({ storage_3 = { weapon = "Ranged_Lobber" } })", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Has no mechs, so GetItemIds() lists the armory and nothing else.
    ResearchControl fresh;
    Lua(std::string("SQUAD = ") + c.table);
    fresh.LoadStorage(LuaTable("SQUAD"));
    EXPECT_EQ(fresh.GetItemIds(), c.ids);
  }
}

TEST_F(ResearchRulesTest, TheArmorySurvivesSavingAndLoading) {
  screen->AddWeapon("Ranged_Lobber");
  screen->AddPilot("Pilot_Bastion");
  // A name given by hand cannot be derived from the pilot's id, so it returns below only if it was
  // really saved.
  screen->GetItem(4).GetPilot()->SetName("Kestrel");
  screen->AddWeapon("Brute_Shieldbash");
  LuaTableWriter writer;
  writer.OpenTable("SquadData");
  screen->SaveStorage(writer);
  writer.CloseTable();
  // The written text is itself Lua: running it defines the global SquadData that LoadStorage()
  // reads.
  Lua(writer.GetText());

  ResearchControl loaded;
  loaded.Reset();
  loaded.LoadStorage(LuaTable("SquadData"));
  EXPECT_EQ(loaded.GetItemIds(), (Strings{"Ranged_Lobber", "Pilot_Bastion", "Brute_Shieldbash"}));
  EXPECT_EQ(loaded.GetItem(4).GetPilot()->GetDisplayName(), "Kestrel");
}

}  // namespace
