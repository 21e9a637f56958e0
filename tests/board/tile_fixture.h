#pragma once
// Tiles of a small board whose changes are heard and seen: sounds go to the sound queue's
// debug log, tips and voice events to recording links, achievement progress and deaths to
// the progress records, rumbles to the gamepad, and the grid's defence roll is answered by the
// test.

#include <algorithm>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "board/board_rows.h"
#include "board/link_fakes.h"
#include "board/power_bar.h"
#include "lua_api/lua_api.h"
#include "progress/achievements.h"
#include "progress/profiles.h"
#include "progress/statistics.h"
#include "skills/passive_skills.h"
#include "sound/sound_state.h"
#include "ui/gamepad.h"

// The tips and voice lines of the tiles, as lines in `calls`.
class TileRecordingLinks {
 public:
  void Install() {
    EngineLink<TipLink>::Install(&tips);
    EngineLink<VoiceLink>::Install(&voice);
  }
  bool Has(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
  bool HasPrefix(const std::string& prefix) const {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
  }
  std::vector<std::string> calls;

 private:
  RecordingTips tips{calls};
  RecordingVoice voice{calls};
};

// The current profile's statistics, which the units' deaths and the grid damage reach.
inline StatTracker& Stats() { return GetCurrentStatistics(); }

class ScriptedPowerBar : public PowerBar {
 public:
  ScriptedPowerBar() : PowerBar(7, 7) {}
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
    links.Install();
    GameEventLog::ResetLastAction();
    board.SetSize(Point(8, 8));
  }
  void TearDown() override {
    ResetEngineLinks();
    board.ClearBoard();
    ResetBattleModelState();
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
