#pragma once
// Tiles of a small board whose changes are heard and seen: sounds go to the sound queue's
// debug log, tips, voice events, achievement progress and rumbles to a recording link, and
// the grid's defence roll is answered by the test.

#include <algorithm>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "board/board_links.h"
#include "board/board_rows.h"
#include "board/power_bar.h"
#include "lua_api/lua_api.h"
#include "skills/passive_skills.h"
#include "sound/sound_state.h"

class TileRecordingLinks : public BoardLinks {
 public:
  void ShowTutorialTip(const std::string& key, Point p, bool) override {
    calls.push_back("tip " + key + " " + p.GetString());
  }
  void CloseTipsAt(Point p) override { calls.push_back("close " + p.GetString()); }
  void TriggerVoiceEvent(const std::string& event, int a, int, int) override {
    calls.push_back("voice " + event + " " + std::to_string(a));
  }
  void AddAchievementProgress(const std::string& id, int amount, int) override {
    calls.push_back("achievement " + id + " " + std::to_string(amount));
  }
  void RumbleForEvent(const std::string& event) override { calls.push_back("rumble " + event); }
  void RecordUnitDeath(int kind, const std::string& type, int killer,
                       const std::string& side) override {
    calls.push_back("death " + std::to_string(kind) + " " + type + " " + std::to_string(killer) +
                    " " + side);
  }

  bool Has(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
  bool HasPrefix(const std::string& prefix) const {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
  }
  std::vector<std::string> calls;
};

class ScriptedPowerBar : public PowerBar {
 public:
  bool RollResist(int damage) override {
    rolls.push_back(damage);
    return take;
  }
  bool take = true;
  std::vector<int> rolls;
};

// The effect records are registered: item tables hold their steps.
class TileTestBase : public GameBoardTest {
 protected:
  static void TearDownTestSuite() { RemoveLuaBindings(); }

  void SetUp() override {
    GameBoardTest::SetUp();
    ResetSoundState();
    Sound().initialised = true;
    EngineLink<BoardLinks>::Install(&links);
    BoardSpace::SetPowerBar(nullptr);
    BoardSpace::SetTileset("");
    GameEventLog::ResetLastAction();
    board.SetSize(Point(8, 8));
  }
  void TearDown() override {
    EngineLink<BoardLinks>::Reset();
    BoardSpace::SetPowerBar(nullptr);
    SetPassiveSquad({});
    ResetSoundState();
    GameBoardTest::TearDown();
  }

  BoardSpace& At(int x, int y) { return board.GetSpace(x, y); }
  // A unit placed on the board.
  Pawn* Place(Pawn* unit, Point p) {
    board.AddPawn(unit, p);
    return unit;
  }
  // The sound was queued under exactly that name (with or without an impact index).
  static bool Played(const std::string& name) {
    for (const std::string& line : Sound().debugLog)
      if (line == name || line.rfind(name + ", Impact Index", 0) == 0) return true;
    return false;
  }
  static const std::vector<std::string>& SoundLog() { return Sound().debugLog; }
  // Events added in this frame, made readable.
  static int EventCount(int id) {
    GameEventLog::EndFrame();
    return GameEventLog::GetEventCount(id);
  }
  static void SetAction(const std::string& text) {
    LastAction a;
    a.pawn = 5;
    a.team = TEAM_PLAYER;
    a.action = text;
    GameEventLog::SetLastAction(a);
  }

  TileRecordingLinks links;
  Board board;
};
