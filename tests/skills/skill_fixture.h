#pragma once
// The weapon tests run with the game's scripts loaded like the board tests (our weapons among
// them) and the weapons' records registered, on a small stand-in board that records what the
// weapons ask of it.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/settings.h"
#include "board/board_fixture.h"
#include "board/weapon_target.h"
#include "lua_api/lua_api.h"
#include "script/lua_env.h"
#include "skills/passive_skills.h"
#include "skills/skill.h"

// An 8 x 8 battlefield: units by tile (team) and by id (team, boosted), water tiles, and the
// colours marked this frame.
class FakeTarget : public WeaponTarget {
 public:
  bool IsValid(Point p) const override { return p.x >= 0 && p.y >= 0 && p.x < 8 && p.y < 8; }
  bool IsPawnTeam(Point p, int team) const override {
    auto it = teamAt.find({p.x, p.y});
    return it != teamAt.end() && it->second == team;
  }
  bool IsPawnIdTeam(int id, int team) const override {
    auto it = teamOfId.find(id);
    return it != teamOfId.end() && it->second == team;
  }
  bool IsPawnIdBoosted(int id) const override { return boosted.count(id) != 0; }
  bool IsTerrain(Point p, int kind) const override {
    return kind == 3 && water.count({p.x, p.y}) != 0;
  }
  void MarkSpaceColor(Point p, GL_Color c) override { marks.emplace_back(p, c); }

  std::map<std::pair<int, int>, int> teamAt;
  std::map<int, int> teamOfId;
  std::set<int> boosted;
  std::set<std::pair<int, int>> water;
  std::vector<std::pair<Point, GL_Color>> marks;
};

class SkillTest : public BoardTest {
 protected:
  static void SetUpTestSuite() {
    InstallLuaBindings();
    BoardTest::SetUpTestSuite();
  }
  static void TearDownTestSuite() { RemoveLuaBindings(); }

  void SetUp() override {
    BoardTest::SetUp();
    gActiveLua.ClearError();
    SetSetting("colorblind", 0);
  }
  void TearDown() override {
    SetPassiveSquad({});
    BoardTest::TearDown();
  }

  static void Define(const std::string& lua) { ASSERT_EQ(gActiveLua.RunString(lua), ""); }
  static int LuaInt(const std::string& name) { return gActiveLua.GetInt(name, -999); }

  FakeTarget board;
};
