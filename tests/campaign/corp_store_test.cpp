// The island store held by the squad of a live campaign map, with the game's scripts: the stock
// an island gets, the purchase rules, sales, the undo of every kind of trade, the store's lines
// in the squad's save block, and the dialog acting on the entry it was opened for.

#include "upgrade/corp_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/settings.h"
#include "campaign/game_map.h"
#include "mission/mission_fixture.h"
#include "progress/achievements.h"
#include "script/lua_table.h"
#include "skills/skill.h"
#include "units/effect_applier.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

// Gives each test a live campaign map and drives its squad's store through buying, selling,
// undoing and reloading. A trade goes through BuyOrSell, which changes reputation and the squad's
// goods and appends a record to the undo list; Undo then plays the records back until the list is
// empty. Saving turns stock and records into Lua text that a new map reads from the SquadData
// global. The map is also registered as the campaign applier, so it is unregistered before it is
// replaced or destroyed.
class CorpStoreTest : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    SetDifficulty(1);
    NewMap();
  }
  // A campaign map with the squad of the first squad entry on its first island.
  void NewMap() {
    // The applier is cleared first because the assignment below destroys the previous map, and the
    // global pointer must not outlast it.
    SetCampaignApplier(nullptr);
    map = std::make_unique<GameMap>();
    SetCampaignApplier(map.get());
    // Five of seven leaves room for two points, so bought power first fills the bar before any
    // turns into overflow.
    map->powerBar = PowerBar(5, 7);
    std::vector<std::shared_ptr<Pilot>> pilots = {std::make_shared<Pilot>("Pilot_Bastion"),
                                                  std::make_shared<Pilot>("Pilot_Courier"),
                                                  std::make_shared<Pilot>("Pilot_Farmhand")};
    squad().SetupSquad(
        Squad({"TipTitle_Archive_A", "PunchMech", "BulwarkMech", "LobberMech"}, pilots));
    squad().ResetForIsland(0);
    squad().GetCorpWindow().Close();
    // Drops whatever sounds the setup made, so that tests count from zero.
    ClearHeard();
  }
  // The applier goes before the map it points to. SquadData and the difficulty outlive the map, so
  // both are reset for the next test, and this happens before the base fixture is torn down.
  void TearDown() override {
    SetCampaignApplier(nullptr);
    map.reset();
    Lua("SquadData = nil");
    SetDifficulty(1);
    MissionTest::TearDown();
  }
  SquadControl& squad() { return map->squad; }
  CorpStore& store() { return squad().GetStore(); }
  // Places 0 to 3 are for weapons, 4 sells cores and 5 sells power. The reference points into the
  // store's list, so fetch it again after a restock or reload.
  StoreEntry& Stock(int i) { return store().GetStock()[static_cast<size_t>(i)]; }
  void SetReputation(int r) { squad().GetMeter().SetReputation(r); }
  // Counts by id over all the squad's items, pilots as well as weapons, including those on mechs.
  // Tests therefore compare with a count taken beforehand where a mech may already carry the same
  // kind.
  int Count(const std::string& id) {
    const std::vector<std::string> items = squad().GetItems();
    return static_cast<int>(std::count(items.begin(), items.end(), id));
  }
  // The squad block saved, run, and read back into a new campaign map.
  void SaveAndReload() {
    // The text must be taken while the old map exists. SquadData is emptied before the text runs,
    // so nothing from an earlier block can slip into the load. Raw pointers and references into
    // the old map are dead afterwards, and the power bar is set by hand, not read from the text.
    const std::string text = squad().Save(false);
    SetCampaignApplier(nullptr);
    map = std::make_unique<GameMap>();
    SetCampaignApplier(map.get());
    map->powerBar = PowerBar(5, 7);
    Lua("SquadData = nil");
    Lua(text);
    squad().Load();
  }

  // Replaced by NewMap and SaveAndReload; the helpers above go through it on each call and so
  // follow the change.
  std::unique_ptr<GameMap> map;
};

// ---- The stock ---------------------------------------------------------------------------------

TEST_F(CorpStoreTest, TheStockGrowsWithTheIslandsSecured) {
  // Our store pool: the reward weapons and the store's own.
  Lua("STORE_POOL = {} for _, id in ipairs(Reward_WeaponPool) do STORE_POOL[id] = true end "
      "for _, id in ipairs(Reward_StorePool) do STORE_POOL[id] = true end");
  // Two weapons plus one for each island, up to the four places: 1 island gives 3, while 4 islands
  // still give 4.
  const struct {
    int islands;
    int weapons;
  } cases[] = {{0, 2}, {1, 3}, {2, 4}, {4, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.islands);
    // The same store is restocked for each case, so a size of six also shows that the old stock is
    // replaced, not added to.
    store().CreateStock(c.islands);
    ASSERT_EQ(store().GetStock().size(), 6u);
    EXPECT_EQ(store().GetIslandStoreCount(), c.islands);
    for (int i = 0; i < 4; ++i) {
      const Effect& e = Stock(i).effect;
      if (i < c.weapons) {
        // Prices are negative money: -2 means the buyer pays 2 reputation.
        EXPECT_EQ(e.money, -2);
        EXPECT_EQ(e.stock, 1);
        ASSERT_NE(e.weaponObject, nullptr);
        // The pool is keyed by id, and the lookup becomes 1 or 0 because the result is read back
        // as an integer.
        Lua("IN_POOL = STORE_POOL['" + e.weapon + "'] and 1 or 0");
        EXPECT_EQ(gActiveLua.GetInt("IN_POOL", 0), 1) << e.weapon;
      } else {
        // Empty places keep their index, which is what holds cores at 4 and power at 5.
        EXPECT_EQ(e.stock, 0) << "an empty place";
        EXPECT_TRUE(e.weapon.empty());
      }
    }
    EXPECT_EQ(Stock(4).effect.cores, 1);
    EXPECT_EQ(Stock(4).effect.money, -3);
    // A stock of -1 is not counted down by purchases, so this place never sells out.
    EXPECT_EQ(Stock(4).effect.stock, -1);
    EXPECT_EQ(Stock(5).effect.power, 1);
    EXPECT_EQ(Stock(5).effect.money, -1);
    EXPECT_EQ(Stock(5).effect.stock, -1);
  }
}

TEST_F(CorpStoreTest, PricesAreMetExactlyAndSoldOutPlacesStayClosed) {
  store().CreateStock(0);
  const struct { int place, price; } prices[] = {{0, 2}, {4, 3}, {5, 1}};
  for (const auto& p : prices) {
    SCOPED_TRACE(p.place);
    // One below the price must fail and the price itself must pass: a weapon at 2 is refused at 1
    // and sold at 2.
    SetReputation(p.price - 1);
    EXPECT_FALSE(store().CanBuy(Stock(p.place)));
    SetReputation(p.price);
    EXPECT_TRUE(store().CanBuy(Stock(p.place))) << "reputation equal to the price is enough";
  }
  // Ample reputation, so a refusal from here on cannot come from the price.
  SetReputation(30);
  EXPECT_FALSE(store().CanBuy(Stock(2))) << "an empty place";
  store().BuyOrSell(&Stock(0));
  EXPECT_EQ(Stock(0).effect.stock, 0);
  // The number of undo records serves as the measure of whether a trade took place.
  const size_t records = store().GetUndoList().size();
  store().BuyOrSell(&Stock(0));
  EXPECT_EQ(store().GetUndoList().size(), records) << "a sold-out weapon is not bought again";
  // The bar starts at 5 of 7, so the third power point goes to overflow and must still be recorded
  // like the others.
  for (int i = 0; i < 3; ++i) {
    store().BuyOrSell(&Stock(4));
    store().BuyOrSell(&Stock(5));
  }
  EXPECT_EQ(store().GetUndoList().size(), records + 6) << "each purchase has its own record";
  EXPECT_EQ(Stock(4).effect.stock, -1);
  EXPECT_EQ(squad().GetCores(), 3);
  // 30 less 2 for the weapon, 9 for three cores and 3 for three power points leaves 16.
  EXPECT_EQ(squad().GetReputation(), 30 - 2 - 3 * 3 - 3 * 1);
  // One weapon and six repeatable purchases; the refused second weapon purchase makes no buy
  // sound.
  EXPECT_EQ(Heard("/ui/map/buy"), 7);

  // A full bar whose overflow is at its cap takes no more power.
  map->powerBar = PowerBar(7, 7);
  map->powerBar.AddOverflow(25);
  EXPECT_FALSE(store().CanBuy(Stock(5)));
  // BuyOrSell is called directly to show that it checks the rule itself and does not rely on the
  // caller having asked CanBuy.
  store().BuyOrSell(&Stock(5));
  EXPECT_EQ(store().GetUndoList().size(), records + 6);
}

// ---- Trades and their undo ---------------------------------------------------------------------

TEST_F(CorpStoreTest, SalesPayByWhatIsSoldAndTheirUndoReturnsEachWhereItWas) {
  const struct {
    const char* what;
    std::string pilot;  // empty: a weapon
    bool onMech;
    int value;
  } cases[] = {
      {"a stored weapon", "", false, 1},
      {"a weapon on a mech", "", true, 1},
      {"a pilot", "Pilot_Medic", false, 1},
      {"a popular pilot", "Pilot_Herald", false, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetReputation(0);
    // Exactly one of these two is set in each case, and the lambdas below choose what to compare
    // by whether the pilot is set.
    std::shared_ptr<Skill> weapon;
    std::shared_ptr<Pilot> pilot;
    if (!c.pilot.empty()) {
      pilot = std::make_shared<Pilot>(c.pilot);
      squad().AddPilotItem(pilot);
    } else if (c.onMech) {
      // Index 1 is the first weapon place; index 0 holds a skill that is not one of the two weapon
      // places.
      weapon = squad().GetPawns()[0]->GetSkills(false)[1];
      ASSERT_TRUE(weapon->IsEquipped());
    } else {
      weapon = Skill::Create(nullptr, "Ranged_Lobber", 1);
      squad().AddWeaponItem(weapon);
    }
    // The item was added behind the store's back, so the sell lists have to be rebuilt before it
    // can be found in them.
    store().Refresh();
    std::vector<StoreEntry>& list = pilot ? store().GetSellPilots() : store().GetSellWeapons();
    // Compared by object and not by id, because the squad may own another weapon of the same kind.
    auto it = std::find_if(list.begin(), list.end(), [&](const StoreEntry& e) {
      return pilot ? e.ownedPilot == pilot : e.ownedWeapon == weapon;
    });
    ASSERT_NE(it, list.end());
    ClearHeard();
    store().BuyOrSell(&*it);
    EXPECT_EQ(squad().GetReputation(), c.value);
    ASSERT_EQ(store().GetUndoList().size(), 1u);
    // A record holds the change that undoes the trade: a sale that paid 4 stores -4, which brings
    // reputation back to 0.
    EXPECT_EQ(store().GetUndoList()[0].effect.money, -c.value);
    EXPECT_EQ(Heard("/ui/map/sell"), 1);
    // Looks for the very same object, so an undo that made a fresh copy with the same id would
    // fail.
    const auto owned = [&] {
      if (pilot) {
        const auto pilots = squad().GetPilots(0);
        return std::find(pilots.begin(), pilots.end(), pilot) != pilots.end();
      }
      const auto weapons = squad().GetUpgradeScreen().GetWeapons();
      return std::find(weapons.begin(), weapons.end(), weapon) != weapons.end();
    };
    EXPECT_FALSE(owned()) << "sold, it leaves the armory and the mechs";
    if (c.onMech) {
      EXPECT_FALSE(weapon->IsEquipped());
    }

    store().Undo();
    EXPECT_TRUE(owned());
    EXPECT_EQ(squad().GetReputation(), 0);
    EXPECT_TRUE(store().GetUndoList().empty());
    if (c.onMech) {
      EXPECT_TRUE(weapon->IsEquipped()) << "it comes back onto its mech";
      EXPECT_EQ(squad().GetPawns()[0]->GetSkills(false)[1], weapon) << "in its slot";
    }
  }
}

// A weapon or pilot sold off a mech comes back onto that mech, in the place it left, also when
// the run was saved and loaded between; a mech whose two weapon places were filled since sends
// it to the storage instead.
// (Once the weapon always went to the storage, and the mech went on unarmed.)
TEST_F(CorpStoreTest, AnUndoneSaleFromAMechPutsTheItemBackInItsPlace) {
  const struct {
    const char* what;
    bool pilot;
    bool reload;
    bool filled;  // both weapon places taken before the undo
  } cases[] = {
      {"the first mech's weapon", false, false, false},
      {"its weapon after a reload", false, true, false},
      {"its weapon, the place filled since", false, false, true},
      {"the second mech's pilot", true, false, false},
      {"its pilot after a reload", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new map for each case, since the sale and the filled places would otherwise carry over to
    // the next one.
    NewMap();
    Pawn* mech = squad().GetPawns()[c.pilot ? 1 : 0];
    // The id is copied before the sale because the mech no longer has the item afterwards, and a
    // reload creates new objects that can be compared by id but not by pointer.
    const std::string id = c.pilot ? mech->GetPilot()->GetId() : mech->GetSkills(false)[1]->GetId();
    const std::size_t weapons = mech->GetSkills(false).size();
    store().Refresh();
    std::vector<StoreEntry>& list = c.pilot ? store().GetSellPilots() : store().GetSellWeapons();
    auto it = std::find_if(list.begin(), list.end(), [&](const StoreEntry& e) {
      return c.pilot ? e.ownedPilot == mech->GetPilot()
                     : e.ownedWeapon == mech->GetSkills(false)[1];
    });
    ASSERT_NE(it, list.end());
    store().BuyOrSell(&*it);
    if (c.pilot) {
      ASSERT_FALSE(mech->HasPilot());
    } else {
      ASSERT_EQ(mech->GetSkills(false).size(), weapons - 1);
    }
    // Both weapon places are taken, the lobber landing at index 1 where the sold weapon was, so
    // the undo finds no room on the mech.
    if (c.filled) {
      mech->AddWeapon("Ranged_Lobber");
      mech->AddWeapon("Brute_Shieldbash");
    }
    if (c.reload) {
      SaveAndReload();
      // The reload destroyed the old map along with its pawns, so the pointer must be fetched
      // again before use.
      mech = squad().GetPawns()[c.pilot ? 1 : 0];
    }
    store().Undo();
    if (c.filled) {
      // The three are the skill at index 0 and the two weapons added since; the returned one must
      // push neither out.
      ASSERT_EQ(mech->GetSkills(false).size(), 3u);
      EXPECT_EQ(mech->GetSkills(false)[1]->GetId(), "Ranged_Lobber");
      EXPECT_EQ(Count(id), 1) << "in the storage";
    } else if (c.pilot) {
      ASSERT_TRUE(mech->HasPilot());
      EXPECT_EQ(mech->GetPilot()->GetId(), id);
      EXPECT_EQ(Count(id), 1) << "seated, not stored as well";
    } else {
      ASSERT_EQ(mech->GetSkills(false).size(), weapons);
      EXPECT_EQ(mech->GetSkills(false)[1]->GetId(), id);
      EXPECT_TRUE(mech->GetSkills(false)[1]->IsEquipped());
      EXPECT_EQ(Count(id), 1) << "carried, not stored as well";
    }
  }
}

// The record keeps what the purchase really changed, with the sign turned round, so that undo need
// not work out difficulty or overflow again. At difficulty 3 one purchase takes the bar from 4 to
// 6 and records -2. With a full bar the value stays at 7, overflow rises to 2, and the record
// holds power 0 and grid -2.
TEST_F(CorpStoreTest, PowerRecordsAtEachDifficultyAndWithOverflow) {
  const struct {
    const char* what;
    int difficulty, value, max;
    int power, grid, gained;
  } cases[] = {
      {"normal", 1, 5, 7, -1, 0, -1},
      {"difficulty 3 doubles", 3, 4, 7, -2, 0, -2},
      {"a full bar turns the point into overflow", 1, 7, 7, 0, -2, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetDifficulty(c.difficulty);
    map->powerBar = PowerBar(c.value, c.max);
    store().CreateStock(0);
    SetReputation(5);
    // Read before the purchase, so the last check shows that the undone power does not remain in
    // the island's count.
    const int islandPower = GetTracker("Global_Island_Power");
    store().BuyOrSell(&Stock(5));
    ASSERT_EQ(store().GetUndoList().size(), 1u);
    const Effect& record = store().GetUndoList()[0].effect;
    EXPECT_EQ(record.money, 1);
    EXPECT_EQ(record.power, c.power);
    EXPECT_EQ(record.grid, c.grid);
    EXPECT_EQ(record.power_gained, c.gained);
    // Taken between purchase and undo, so the checks can tell that undo applies exactly the
    // recorded amounts, besides ending at the starting values.
    const int powerAfterBuy = map->powerBar.GetValue();
    const int overflowAfterBuy = map->powerBar.GetOverflow();
    store().Undo();
    EXPECT_EQ(squad().GetReputation(), 5);
    EXPECT_EQ(map->powerBar.GetValue(), powerAfterBuy + c.power);
    EXPECT_EQ(map->powerBar.GetOverflow(), overflowAfterBuy + c.grid);
    EXPECT_EQ(map->powerBar.GetValue(), c.value) << "the bar is back where it was";
    EXPECT_EQ(map->powerBar.GetOverflow(), 0);
    EXPECT_LE(GetTracker("Global_Island_Power"), islandPower);
  }
}

TEST_F(CorpStoreTest, UndoRestoresTheStockInPlaceOrderAndCountsBackReputationOnly) {
  store().CreateStock(2);
  SetReputation(10);
  // Shared pointers keep the two weapons alive and comparable after their places are sold out.
  const std::shared_ptr<Skill> first = Stock(0).effect.weaponObject;
  const std::shared_ptr<Skill> second = Stock(1).effect.weaponObject;
  const int meta = GetTracker("Global_Meta_Reputation");
  const int random2 = GetTracker("Random_2");
  const int owned = Count(first->GetId());  // a mech may carry one of the same kind
  store().BuyOrSell(&Stock(0));
  store().BuyOrSell(&Stock(1));
  store().BuyOrSell(&Stock(4));
  // Two weapons at 2 and a core at 3 add 7 reputation spent.
  EXPECT_EQ(GetTracker("Global_Meta_Reputation"), meta + 7);
  // Goes up by one for each purchase, whatever its price.
  EXPECT_EQ(GetTracker("Random_2"), random2 + 3);
  ClearHeard();
  store().Undo();
  // One call takes back all three purchases but is heard once.
  EXPECT_EQ(Heard("/ui/map/sell"), 1);
  EXPECT_EQ(squad().GetReputation(), 10);
  EXPECT_EQ(squad().GetCores(), 0);
  // Newest first, each into the first sold-out place from the start.
  EXPECT_EQ(Stock(0).effect.weaponObject, second);
  // The two weapons end up swapped: the second is undone first and takes place 0, which leaves
  // place 1 for the first. The core goes back without needing a place.
  EXPECT_EQ(Stock(1).effect.weaponObject, first);
  EXPECT_EQ(Stock(0).effect.money, -2);
  EXPECT_EQ(Stock(0).effect.stock, 1);
  EXPECT_EQ(Count(first->GetId()), owned);
  EXPECT_EQ(GetTracker("Global_Meta_Reputation"), meta);
  EXPECT_EQ(GetTracker("Random_2"), random2 + 3) << "never taken back";
  ClearHeard();
  store().Undo();
  EXPECT_EQ(Heard("/ui/map/sell"), 0) << "nothing to undo, nothing heard";
}

// Undoing a purchase removes the bought weapon itself, not every copy of its id.
TEST_F(CorpStoreTest, UndoingAPurchaseLeavesCopiesOwnedBefore) {
  store().CreateStock(0);
  SetReputation(10);
  // A copy of the string, because the purchase changes the stock entry it comes from.
  const std::string id = Stock(0).effect.weapon;
  const int owned = Count(id);  // a mech may carry one of the same kind
  squad().AddWeapon(id);        // a copy owned before
  ASSERT_EQ(Count(id), owned + 1);
  store().BuyOrSell(&Stock(0));
  EXPECT_EQ(Count(id), owned + 2);
  store().Undo();
  EXPECT_EQ(Count(id), owned + 1) << "the copy owned before stays";
}

// After a reload the record knows only the id: one matching item goes, the armory's first.
TEST_F(CorpStoreTest, AReloadedPurchaseUndoRemovesOneItemOfItsId) {
  store().CreateStock(0);
  SetReputation(10);
  const std::string id = Stock(0).effect.weapon;
  const int owned = Count(id);
  squad().AddWeapon(id);
  store().BuyOrSell(&Stock(0));
  ASSERT_EQ(Count(id), owned + 2);
  // The reload drops the link between the record and the bought object, so both copies now look
  // the same to the undo.
  SaveAndReload();
  ASSERT_EQ(Count(id), owned + 2);
  ASSERT_EQ(store().GetUndoList().size(), 1u);
  EXPECT_EQ(store().GetUndoList()[0].effect.weaponObject, nullptr) << "records are not resolved";
  store().Undo();
  EXPECT_EQ(Count(id), owned + 1);
  EXPECT_EQ(Stock(0).effect.weapon, id) << "back in its place by id";
  EXPECT_EQ(squad().GetReputation(), 10);
}

// ---- The save lines ----------------------------------------------------------------------------

TEST_F(CorpStoreTest, TheStoreLinesRoundTripWithTheirRecords) {
  store().CreateStock(1);
  SetReputation(20);
  // Counted before one is added, as a mech may already carry this kind.
  const int lobbers = Count("Ranged_Lobber");
  squad().AddPilotItem(std::make_shared<Pilot>("Pilot_Herald"));
  squad().AddWeapon("Ranged_Lobber");
  // One refresh after both additions puts the pilot and the weapon on the sell lists.
  store().Refresh();
  store().BuyOrSell(&Stock(0));
  store().BuyOrSell(&Stock(5));
  StoreEntry* pilot = nullptr;
  for (StoreEntry& e : store().GetSellPilots())
    if (e.ownedPilot->GetId() == "Pilot_Herald") pilot = &e;
  ASSERT_NE(pilot, nullptr);
  store().BuyOrSell(pilot);
  StoreEntry* weapon = nullptr;
  // Searched after the pilot's sale and not before it, so the pointer does not depend on the lists
  // staying put through a trade. With several matches the last one is sold.
  for (StoreEntry& e : store().GetSellWeapons())
    if (e.ownedWeapon->GetId() == "Ranged_Lobber") weapon = &e;
  ASSERT_NE(weapon, nullptr);
  store().BuyOrSell(weapon);
  const std::string text = squad().Save(false);
  // Four records: two purchases and two sales, written in the order they were made.
  EXPECT_NE(text.find("[\"island_store_count\"] = 1, [\"store_undo_size\"] = 4,"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("[\"Weapon\"] = \"Ranged_Lobber\""), std::string::npos);
  EXPECT_NE(text.find("[\"Pilot\"] = {"), std::string::npos);
  EXPECT_EQ(text.find("power_gained"), std::string::npos);

  SaveAndReload();
  // Saving what was just loaded must give the same text, which covers every saved field without
  // naming it.
  EXPECT_EQ(squad().Save(false), text);
  ASSERT_EQ(store().GetUndoList().size(), 4u);
  // Records 0 and 1 are the bought weapon and power, 2 is the pilot and 3 the sold weapon.
  EXPECT_EQ(store().GetUndoList()[2].ownedPilot->GetId(), "Pilot_Herald");
  EXPECT_EQ(store().GetUndoList()[2].effect.money, -4);
  EXPECT_EQ(store().GetUndoList()[3].ownedWeapon->GetId(), "Ranged_Lobber");
  EXPECT_EQ(Stock(0).effect.stock, 0) << "a saved list of six keeps its sold-out places";
  EXPECT_EQ(store().GetUndoList()[1].effect.power_gained, 0) << "not part of the text";

  // After the reload the power purchase's undo takes back the power, not the island's count.
  const int islandPower = GetTracker("Global_Island_Power");
  const int reputation = squad().GetReputation();
  store().Undo();
  // The gained amount is not saved and loads as 0, so there is nothing to subtract from the count
  // here.
  EXPECT_EQ(GetTracker("Global_Island_Power"), islandPower);
  // The sales give back 4 and 1 and the purchases return 1 and 2, so reputation goes from 22 to
  // the original 20.
  EXPECT_EQ(squad().GetReputation(), reputation - 4 - 1 + 1 + 2);
  EXPECT_EQ(Count("Pilot_Herald"), 1);
  EXPECT_EQ(Count("Ranged_Lobber"), lobbers + 1);
}

TEST_F(CorpStoreTest, AShortSavedStockLoadsAsAFreshOne) {
  // Two entries are fewer than the six places, so they are thrown away and a new stock is made for
  // the saved count of 2 islands. The sold-out first entry would show up below if it were kept.
  Lua("SquadData = { CorpStore = { CreateEffect({ stock = 0 }), CreateEffect({ cores = 1 }) }, "
      "island_store_count = 2 }");
  squad().Load();
  ASSERT_EQ(store().GetStock().size(), 6u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Stock(i).effect.stock, 1) << "four weapons for 2 islands";
  EXPECT_TRUE(store().GetUndoList().empty());
}

// ---- The dialog --------------------------------------------------------------------------------

// A sale asked with the mouse and answered with the gamepad's A trades the entry it was asked
// for, not the gamepad's selection.
TEST_F(CorpStoreTest, TheDialogTradesTheEntryItWasOpenedFor) {
  squad().AddWeapon("Ranged_Lobber");
  store().Open();
  store().Update();
  ASSERT_GE(store().GetSellWeapons().size(), 2u);
  StoreEntry& asked = store().GetSellWeapons()[0];
  // Keeps the weapon itself for the final check, since the entry may be gone once the sale goes
  // through.
  const std::shared_ptr<Skill> askedWeapon = asked.ownedWeapon;
  // Placed by hand after Update, so that the pointer at 120, 120 lies inside its span of 100 to
  // 160.
  asked.rect = Rect2D(100, 100, 60, 60);
  store().OnMouseMove(120, 120);
  ASSERT_EQ(store().GetHoveredEntry(), &asked);
  store().ConfirmAction();
  ASSERT_TRUE(store().GetConfirm().IsOpen());
  EXPECT_EQ(store().GetConfirm().GetShownText(), "SellWeapon_Confirm");
  SetGamepadMode();
  store().OnGamepadButton(1, 0);
  store().Update();
  // Mouse mode is restored ahead of the checks, because a failing ASSERT leaves the test at once
  // and would keep gamepad mode on for later tests.
  SetMouseMode();
  EXPECT_FALSE(store().GetConfirm().IsOpen());
  ASSERT_EQ(store().GetUndoList().size(), 1u);
  EXPECT_EQ(store().GetUndoList()[0].ownedWeapon, askedWeapon);
}

// Escape on the map over the "Donate Weapon" question answers No and closes it, trading
// nothing; the store stays, and the next Escape closes the store.
TEST_F(CorpStoreTest, EscapeClosesTheDonateQuestionThenTheStore) {
  squad().AddWeapon("Ranged_Lobber");
  store().Open();
  store().Update();
  ASSERT_FALSE(store().GetSellWeapons().empty());
  StoreEntry& asked = store().GetSellWeapons()[0];
  asked.rect = Rect2D(100, 100, 60, 60);
  store().OnMouseMove(120, 120);
  store().ConfirmAction();
  ASSERT_TRUE(store().GetConfirm().IsOpen());
  ASSERT_EQ(store().GetConfirm().GetShownText(), "SellWeapon_Confirm");
  // Counted while the question is open, so the answer No must leave this number unchanged.
  const int owned = Count("Ranged_Lobber");
  // Key 27 is Escape. It goes to the map and not to the store, so this also covers the map passing
  // it on to the open question.
  EXPECT_TRUE(map->OnKey(1, 27));
  map->OnKey(2, 27);
  store().Update();
  EXPECT_FALSE(store().GetConfirm().IsOpen());
  EXPECT_TRUE(store().IsOpen());
  EXPECT_EQ(Count("Ranged_Lobber"), owned);
  EXPECT_TRUE(store().GetUndoList().empty());
  EXPECT_TRUE(map->OnKey(1, 27));
  // Closing is animated, so the test looks for the running animation instead of expecting the
  // store to be closed at once.
  EXPECT_TRUE(store().IsAnimating()) << "the store closes";
}

}  // namespace
