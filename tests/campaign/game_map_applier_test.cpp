// The campaign map as the campaign's receiver of rewards: what each record changes (reputation,
// repair kits, cores, the armory, people saved, grid), the purchase test, the choice warnings
// and the one stat it answers.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "campaign/choice_event.h"
#include "campaign/game_map.h"
#include "mission/mission_fixture.h"
#include "profiles/profile_store.h"
#include "units/effect.h"
#include "units/pilot.h"

namespace {

class GameMapApplier : public MissionTest {
 protected:
  // The map is destroyed while the scripts and the base fixture are still up, and the real
  // getPilotDrop is put back before the base tears down.
  void TearDown() override {
    map.reset();
    Lua("getPilotDrop = SavedPilotDrop");
    MissionTest::TearDown();
  }
  void SetUp() override {
    MissionTest::SetUp();
    // The stub counts its calls in DROPS and returns a fixed id, so a test can tell both how often
    // a pilot was drawn and which one must arrive.
    Lua("SavedPilotDrop = getPilotDrop DROPS = 0\n"
        "function getPilotDrop() DROPS = DROPS + 1 return 'Pilot_Courier' end");
    map = std::make_unique<GameMap>();
    map->powerBar = PowerBar(5, 7);
  }
  std::unique_ptr<GameMap> map;
};

TEST_F(GameMapApplier, EachRecordReachesItsCounter) {
  struct Case {
    const char* what;
    Effect effect;
    // Expected totals after the record is applied, except people, which is the gain in the
    // profile's score. Power starts at 5, so a row that leaves the grid alone expects 5, not 0.
    int reputation, cores, repairs, power, overflow, people;
    std::vector<std::string> items;
  };
  const auto make = [](auto set) {
    Effect e;
    set(e);
    return e;
  };
  const Case cases[] = {
      {"money", make([](Effect& e) { e.money = 3; }), 3, 0, 0, 5, 0, 0, {}},
      {"a loss of money stops at 0", make([](Effect& e) { e.money = -3; }), 0, 0, 0, 5, 0, 0, {}},
      {"cores and repairs",
       make([](Effect& e) {
         e.cores = 2;
         e.repair = 1;
       }),
       0,
       2,
       1,
       5,
       0,
       0,
       {}},
      {"a weapon by id",
       make([](Effect& e) { e.weapon = "Prime_Punchmech"; }),
       0,
       0,
       0,
       5,
       0,
       0,
       {"Prime_Punchmech"}},
      {"a pilot by id",
       make([](Effect& e) { e.pilot = "Pilot_Bastion"; }),
       0,
       0,
       0,
       5,
       0,
       0,
       {"Pilot_Bastion"}},
      {"people", make([](Effect& e) { e.people = 4; }), 0, 0, 0, 5, 0, 4, {}},
      {"people 0 adds 0", make([](Effect& e) { e.people = 0; }), 0, 0, 0, 5, 0, 0, {}},
      {"people left alone", make([](Effect& e) { e.people = INT_MAX; }), 0, 0, 0, 5, 0, 0, {}},
      {"grid power and uncapped overflow",
       make([](Effect& e) {
         // The two fields land apart: power 1 lifts the bar from 5 to 6, while grid 40 goes to the
         // overflow and is kept in full.
         e.power = 1;
         e.grid = 40;
       }),
       0,
       0,
       0,
       6,
       40,
       0,
       {}},
      {"a quiet loss of grid power", make([](Effect& e) { e.power = -2; }), 0, 0, 0, 3, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    map = std::make_unique<GameMap>();
    map->powerBar = PowerBar(5, 7);
    // The score belongs to the profile, which outlives each row's fresh map, so only the
    // difference is compared: people 4 adds 4, and INT_MAX means no change.
    const int score = GetProfile("").GetGameScore();
    map->ApplyEffect(c.effect);
    EXPECT_EQ(map->GetReputation(), c.reputation);
    EXPECT_EQ(map->squad.GetCores(), c.cores);
    EXPECT_EQ(map->squad.GetRepairs(), c.repairs);
    EXPECT_EQ(map->powerBar.GetValue(), c.power);
    EXPECT_EQ(map->powerBar.GetOverflow(), c.overflow);
    EXPECT_EQ(GetProfile("").GetGameScore() - score, c.people);
    EXPECT_EQ(map->squad.GetItems(), c.items);
  }
  // Counted over the whole loop: a single row carries a repair, so any other row making this sound
  // would push the count past 1.
  EXPECT_EQ(Heard("/ui/map/gain_repairs"), 1) << "only the gain of repairs sounds";
}

TEST_F(GameMapApplier, APilotIsMadeOnceOrTakenFromTheRecord) {
  Effect random;
  random.pilot = "random";
  map->ApplyEffect(random);
  EXPECT_EQ(gActiveLua.GetInt("DROPS", -1), 1);
  ASSERT_EQ(map->squad.GetPilots(0).size(), 1u);
  EXPECT_EQ(map->squad.GetItems(), std::vector<std::string>{"Pilot_Courier"});
  EXPECT_NE(map->squad.GetPilots(0)[0], nullptr) << "the pilot object joins the armory";

  Effect held;
  // The id and the object name different pilots on purpose: finding this very object in the armory
  // shows that it wins over the id.
  held.pilot = "Pilot_Farmhand";
  held.pilotObject = std::make_shared<Pilot>("Pilot_Bastion");
  map->ApplyEffect(held);
  ASSERT_EQ(map->squad.GetPilots(0).size(), 2u);
  EXPECT_EQ(map->squad.GetPilots(0)[1], held.pilotObject) << "no second pilot is made";
  EXPECT_EQ(gActiveLua.GetInt("DROPS", -1), 1);
  EXPECT_EQ(map->GetSquadPilots().size(), 2u);
}

TEST_F(GameMapApplier, APurchaseIsRefusedAndAnyOtherLossClamped) {
  map->squad.AddMoney(3);
  Effect purchase;
  purchase.money = -5;
  purchase.purchase = true;
  // The check may rewrite the record it is given. With 3 held, a purchase at -5 is refused
  // untouched, while an ordinary loss of 5 is accepted and cut to -3.
  EXPECT_FALSE(map->CanApplyEffect(purchase));
  EXPECT_EQ(purchase.money, -5) << "a refused record is left alone";
  Effect loss;
  loss.money = -5;
  EXPECT_TRUE(map->CanApplyEffect(loss));
  EXPECT_EQ(loss.money, -3);
  Effect affordable;
  // The boundary: a price equal to the 3 held is still affordable.
  affordable.money = -3;
  affordable.purchase = true;
  EXPECT_TRUE(map->CanApplyEffect(affordable));
  EXPECT_EQ(affordable.money, -3);
}

// A record is checked again and again (each choice text, each store check): its reward list is
// folded into the money once, and looking again adds nothing.
TEST_F(GameMapApplier, TheRewardListIsFoldedIntoTheMoneyOnce) {
  Effect e;
  e.money = 1;
  e.AddReward("Reward_A", 1);
  e.AddReward("Reward_B", 1);
  for (int look = 0; look < 3; ++look) {
    EXPECT_TRUE(map->CanApplyEffect(e));
    // 1 of its own plus two rewards of 1 gives 3. Were the list not emptied by the first look, the
    // second would give 5.
    EXPECT_EQ(e.money, 3) << "look " << look;
  }
  EXPECT_TRUE(e.rewards.empty());
}

TEST_F(GameMapApplier, AChoiceTooDearIsMarked) {
  struct Case {
    int money, cores;        // the success page's costs
    int heldRep, heldCores;  // what the squad holds
    const char* annotation;
  };
  const Case cases[] = {
      {-2, 0, 2, 0, ""},
      {-3, 0, 2, 0, "[Not enough credits]"},
      {0, -1, 0, 0, "[No reactor cores]"},
      {0, -2, 0, 1, "[Not enough cores]"},
      {0, -1, 0, 1, ""},
      {-3, -2, 2, 1, "[Not enough cores]"},
  };
  // Cores have two warnings: one for holding none, one for holding fewer than the cost. When
  // credits and cores both fall short, as in the last row, the cores warning is the one shown.
  for (const Case& c : cases) {
    map = std::make_unique<GameMap>();
    map->squad.AddMoney(c.heldRep);
    map->squad.GetMeter().SetCores(c.heldCores);
    Effect cost;
    cost.money = c.money;
    cost.cores = c.cores;
    Choice choice;
    choice.choiceEvent.SetEffect(cost);
    map->AnnotateChoice(choice);
    EXPECT_EQ(choice.annotation, c.annotation) << c.money << " " << c.cores;
  }
}

TEST_F(GameMapApplier, OnlyMoraleIsAStat) {
  EXPECT_EQ(map->GetStat("Morale"), 5);
  map->powerBar.SetValue(2);
  // The stat follows the power bar's current value, and its name is case-sensitive: "morale" gets
  // the same -1 as an unknown name.
  EXPECT_EQ(map->GetStat("Morale"), 2);
  EXPECT_EQ(map->GetStat("morale"), -1);
  EXPECT_EQ(map->GetStat(""), -1);
  EXPECT_EQ(map->GetOverflowGain(3), map->powerBar.GetOverflowGain(3));
}

}  // namespace
