// The reputation and core meter's operations, each from a fresh meter: what the values become,
// which sounds are requested, which pops start and what reaches the quest tracker; and the
// pointer over its two counters.

#include "upgrade/reputation_meter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/campaign_link.h"
#include "keyboard_fixture.h"
#include "script/lua_lookups.h"

namespace {

using keyboard_test::KeyboardTest;
using keyboard_test::kHighlight;

class RecordingQuests : public CampaignLink {
 public:
  void SetQuestProgress(int quest, int value) override {
    calls.push_back(std::to_string(quest) + "=" + std::to_string(value));
  }
  void AddQuestProgress(int quest, int amount) override {
    calls.push_back(std::to_string(quest) + "+" + std::to_string(amount));
  }
  std::vector<std::string> calls;
};

// The sounds requested since the last call, by event path, in path order.
std::vector<std::string> TakeSounds() {
  std::vector<std::string> out;
  for (const auto& [path, requests] : Sound().requests)
    for (size_t i = 0; i < requests.size(); ++i) out.push_back(path);
  Sound().requests.clear();
  return out;
}

class ReputationMeterTest : public KeyboardTest {
 protected:
  void SetUp() override {
    KeyboardTest::SetUp();
    EngineLink<CampaignLink>::Install(&quests);
    // The top bar's anchors, a little apart from the game's own.
    Lua("local at = { bank_rep_meter = { 100, 30 }, cores = { 240, 32 },\n"
        "             bankline1 = { 40, 18 }, bankline2 = { 300, 18 } }\n"
        "function GetImageLoc(name)\n"
        "  local p = at[name] or { 0, 0 }\n"
        "  return Point(p[1], p[2])\n"
        "end\n"
        "function IsText(key) return true end");
  }
  RecordingQuests quests;
};

struct Op {
  char kind;  // 'r' AddReputation, 'c' AddCores, 'a' ShowCoresAlert
  int amount;
};

struct MeterCase {
  const char* name;
  std::vector<Op> ops;
  int reputation, cores;
  std::vector<std::string> sounds;  // the last operation's, in path order
  std::vector<std::string> quests;  // every operation's
  bool repPop, corePop, alert;
};

TEST_F(ReputationMeterTest, OperationsChangeTheValuesSoundsPopsAndQuest) {
  const std::string rep = "event:/ui/map/gain_reputation";
  const std::string core = "event:/ui/map/gain_core";
  const std::vector<MeterCase> cases = {
      {"nothing gained", {{'r', 0}}, 0, 0, {}, {}, false, false, false},
      {"a gain", {{'r', 3}}, 3, 0, {rep}, {"3=3"}, true, false, false},
      {"a loss beyond what is held",
       {{'r', 2}, {'r', -5}},
       0,
       0,
       {},
       {"3=2", "3=0"},
       true,
       false,
       false},
      {"a loss within it", {{'r', 4}, {'r', -1}}, 3, 0, {}, {"3=4", "3=3"}, true, false, false},
      {"no core to lose", {{'c', -1}}, 0, 0, {}, {}, false, false, false},
      {"two cores", {{'c', 2}}, 0, 2, {core}, {}, false, true, false},
      {"cores lost beyond the spare", {{'c', 1}, {'c', -3}}, 0, 0, {}, {}, false, true, false},
      {"no core gained", {{'c', 0}}, 0, 0, {}, {}, false, false, false},
      {"the alert without cores", {{'a', 0}}, 0, 0, {}, {}, false, false, false},
      {"the alert with a core", {{'c', 1}, {'a', 0}}, 0, 1, {}, {}, false, true, true},
  };
  for (const MeterCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReputationMeter meter;
    quests.calls.clear();
    for (const Op& op : c.ops) {
      TakeSounds();
      if (op.kind == 'r') meter.AddReputation(op.amount);
      if (op.kind == 'c') meter.AddCores(op.amount);
      if (op.kind == 'a') meter.ShowCoresAlert();
    }
    EXPECT_EQ(meter.GetReputation(), c.reputation);
    EXPECT_EQ(meter.GetCores(), c.cores);
    EXPECT_EQ(TakeSounds(), c.sounds);
    EXPECT_EQ(quests.calls, c.quests);
    EXPECT_EQ(meter.GetRepGain().active, c.repPop);
    EXPECT_EQ(meter.GetCoreGain().active, c.corePop);
    EXPECT_EQ(meter.GetAlert().IsShowing(), c.alert);
  }
}

TEST_F(ReputationMeterTest, TheCoresAlertStandsUnderTheCounterForThreeSeconds) {
  ReputationMeter meter;
  EXPECT_FLOAT_EQ(meter.GetAlert().duration, 4.0f);
  meter.AddCores(1);
  meter.ShowCoresAlert();
  EXPECT_EQ(meter.GetAlert().GetText(), "Alert_Cores");
  EXPECT_EQ(meter.GetAlert().GetOffset(), Point(240, 107));
  EXPECT_FALSE(meter.GetAlert().IsFlipped());
  EXPECT_FLOAT_EQ(meter.GetAlert().duration, 3.0f);
}

TEST_F(ReputationMeterTest, PriceOperationsWorkOnBothValues) {
  ReputationMeter meter;
  meter.SetReputation(5);
  meter.SetCores(1);
  EXPECT_TRUE(meter.CanAfford({5, 1}));
  EXPECT_FALSE(meter.CanAfford({6, 0}));
  EXPECT_FALSE(meter.CanAfford({0, 2}));
  meter.Spend({3, 1});
  EXPECT_EQ(meter.GetReputation(), 2);
  EXPECT_EQ(meter.GetCores(), 0);
  meter.Refund({3, 1});
  EXPECT_EQ(meter.GetReputation(), 5);
  EXPECT_EQ(meter.GetCores(), 1);
  EXPECT_TRUE(TakeSounds().empty());
  EXPECT_TRUE(quests.calls.empty());
}

// Both hover rectangles in top-bar coordinates, from the scripts' anchors.
TEST_F(ReputationMeterTest, EnteringACounterPlaysOneHighlight) {
  const Point rep = GetImageLoc("bank_rep_meter");
  const Point cores = GetImageLoc("cores");
  ASSERT_EQ(rep, Point(100, 30));
  ASSERT_EQ(cores, Point(240, 32));
  ReputationMeter meter;
  TakeSounds();

  meter.OnMouseMove(rep.x, rep.y);
  EXPECT_TRUE(meter.IsRepHovered());
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{std::string(kHighlight)});
  meter.OnMouseMove(rep.x + 5, rep.y + 5);  // still inside: no new sound
  EXPECT_TRUE(TakeSounds().empty());

  // Straight from one counter onto the other: one sound, for the core counter.
  meter.OnMouseMove(cores.x, cores.y);
  EXPECT_FALSE(meter.IsRepHovered());
  EXPECT_TRUE(meter.IsCoresHovered());
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{std::string(kHighlight)});

  meter.OnMouseMove(-100, -100);
  EXPECT_FALSE(meter.IsRepHovered());
  EXPECT_FALSE(meter.IsCoresHovered());
  EXPECT_TRUE(TakeSounds().empty());

  // The rectangles anchor + (-40, -28), 90 x 61 and anchor + (-60, -30), 105 x 61, their edges
  // left out as the other hover areas of the map's top bar do.
  struct Edge {
    Point at;
    bool repIn, coresIn;
  };
  for (const Edge& e : std::vector<Edge>{{rep + Point(-39, -27), true, false},
                                         {rep + Point(49, 32), true, false},
                                         {rep + Point(-40, 0), false, false},
                                         {rep + Point(0, 33), false, false},
                                         {cores + Point(-59, -29), false, true},
                                         {cores + Point(44, 30), false, true},
                                         {cores + Point(45, 0), false, false},
                                         {cores + Point(0, -30), false, false}}) {
    meter.OnMouseMove(e.at.x, e.at.y);
    EXPECT_EQ(meter.IsRepHovered(), e.repIn) << e.at.x << "," << e.at.y;
    EXPECT_EQ(meter.IsCoresHovered(), e.coresIn) << e.at.x << "," << e.at.y;
  }
}

}  // namespace
