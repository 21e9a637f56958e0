#pragma once
// The weapon tests run with the game's scripts loaded like the board tests (our weapons among
// them) and the weapons' records registered, on a small stand-in board that records what the
// weapons ask of it.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/settings.h"
#include "board/board_fixture.h"
#include "board/weapon_target.h"
#include "lua_api/lua_api.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "skills/passive_skills.h"
#include "skills/skill.h"

// One mark the board was asked for: which operation, where, a code or mode, a level, and the
// colour of an arc.
struct BoardMark {
  std::string kind;  // "icon", "arrow", "arc", "jump", "path"
  Point at;
  Point to;
  int code = 0;
  int level = 0;
  GL_Color colour;
  bool operator==(const BoardMark& o) const {
    return kind == o.kind && at == o.at && code == o.code && level == o.level;
  }
};

inline std::ostream& operator<<(std::ostream& os, const BoardMark& m) {
  return os << m.kind << " (" << m.at.x << ", " << m.at.y << ") code " << m.code << " level "
            << m.level;
}

// An 8 x 8 battlefield: units by tile (team, type) and by id (team, boosted), buildings, water
// tiles, the hovered tile and the busy state; it records the colours and marks asked for, the
// threats, alerts and the effects handed over for playing.
class FakeTarget : public WeaponTarget {
 public:
  bool IsValid(Point p) const override { return p.x >= 0 && p.y >= 0 && p.x < 8 && p.y < 8; }
  bool IsPawnTeam(Point p, int team) const override {
    auto it = teamAt.find({p.x, p.y});
    return it != teamAt.end() && it->second == team;
  }
  bool IsPawnSpace(Point p, bool) const override { return teamAt.count({p.x, p.y}) != 0; }
  bool HasPawnOrBuilding(Point p) const override {
    return teamAt.count({p.x, p.y}) != 0 || buildings.count({p.x, p.y}) != 0;
  }
  std::string GetPawnType(Point p) const override {
    auto it = typeAt.find({p.x, p.y});
    return it == typeAt.end() ? "" : it->second;
  }
  bool IsHighlighted(Point p) const override { return p == hovered; }
  bool IsBusy() const override { return busy; }
  void ShowThreat(Point p) override { threats.push_back(p); }
  void AddAlert(Point p, const std::string& text) override { alerts.emplace_back(p, text); }
  void PlayWeaponEffect(const SkillEffect& e, int) override { played.push_back(e); }
  void MarkSpaceDamage(const SpaceDamage& d) override { damageMarks.push_back(d); }
  void AddSpaceIcon(Point p, int code, int level) override {
    boardMarks.push_back({"icon", p, p, code, level, GL_Color()});
  }
  void AddSpaceIconAlt(Point p, int code, int level) override {
    boardMarks.push_back({"arrow", p, p, code, level, GL_Color()});
  }
  void AddArtilleryPreview(Point from, Point to, int level, GL_Color c) override {
    boardMarks.push_back({"arc", from, to, 0, level, c});
  }
  void AddMoveRecord(Point from, Point to) override {
    boardMarks.push_back({"jump", from, to, 0, 0, GL_Color()});
  }
  void MarkPath(const PointList& path, bool simple, int team) override {
    boardMarks.push_back({"path", path.front(), path.back(), team, simple ? 1 : 0, GL_Color()});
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
  std::map<std::pair<int, int>, std::string> typeAt;
  std::set<std::pair<int, int>> buildings;
  Point hovered{-1, -1};
  bool busy = false;
  std::vector<Point> threats;
  std::vector<std::pair<Point, std::string>> alerts;
  std::vector<SkillEffect> played;
  std::vector<SpaceDamage> damageMarks;
  std::vector<BoardMark> boardMarks;
  std::map<int, int> teamOfId;
  std::set<int> boosted;
  std::set<std::pair<int, int>> water;
  std::vector<std::pair<Point, GL_Color>> marks;
};

class SkillTest : public GameBoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    gActiveLua.ClearError();
    SetSetting("colorblind", 0);
    // The weapons here fire on a recording board the scripts do not know: no script board, so
    // the move only marks its target instead of walking a unit of another board.
    CallLuaFunction<void>(gActiveLua, "SetBoard", lua_call_detail::LuaNil());
  }
  void TearDown() override {
    ResetBattleModelState();
    BoardTest::TearDown();
  }

  static void Define(const std::string& lua) { ASSERT_EQ(gActiveLua.RunString(lua), ""); }
  static int LuaInt(const std::string& name) { return gActiveLua.GetInt(name, -999); }

  FakeTarget board;
};
