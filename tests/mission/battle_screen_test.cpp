// The battle screen's choices: which gamepad hints show in which situation, when the enemy
// activity warning shows, and that the display mode draws nothing of the interface; and the
// mission's console commands acting on the running mission.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/languages.h"
#include "core/console_commands.h"
#include "mission/mission_console.h"
#include "mission/mission_fixture.h"
#include "mission/mission_internals.h"
#include "render/draw_recorder.h"
#include "render/resource_control.h"

namespace {

class BattleScreen : public MissionTest {
 protected:
  void TearDown() override {
    SetMouseMode();
    SetLanguageIndex(GetLanguageIndex("english"));
    MissionTest::TearDown();
  }
  // The hints' texts, each after its button.
  std::vector<std::string> Hints() {
    std::vector<std::string> out;
    for (const GlyphTextLine& line : player->CollectGamepadHints())
      out.push_back(std::to_string(line.glyph) + " " + line.text);
    return out;
  }
  static std::string Hint(int button, const std::string& key) {
    return std::to_string(button) + " " + GetText(key, "", "", "");
  }
  // Our first mission's player turn, idle, with two mechs; the cursor over the second.
  std::pair<Pawn*, Pawn*> PlayerTurnWithTwoMechs() {
    StartKill();
    Pawn* first = PutMech(FreeRoad());
    Pawn* second = PutMech(FreeRoad(), "LobberMech");
    player->ChangeTurn(BoardPlayer::kPlayerTurn);
    // The turn's banner runs out; then the mechs can act.
    while (player->GetBannerTimer().active) player->UpdatePhase();
    return {first, second};
  }
  void Hover(Point tile) {
    player->SetCursorTile(tile);
    player->UpdateHover(false);
  }
};

TEST_F(BattleScreen, GamepadHintsFollowTheSituation) {
  SetGamepadMode();
  auto [first, second] = PlayerTurnWithTwoMechs();
  while (B().IsBusy()) B().Update();

  // Pointing at another mech with nothing armed: select it.
  Hover(second->GetSpace());
  EXPECT_EQ(Hints(), (std::vector<std::string>{Hint(0, "Gamepad_SelectUnit")}));

  // The selected mech's first weapon armed and aimed at a tile of its area: fire and cancel.
  Hover(first->GetSpace());
  player->SelectHoveredUnit();
  ASSERT_EQ(player->GetSelected(), first);
  first->ArmSkill(1);
  const std::vector<Point> area = first->GetTargetArea(1, first->GetSpace());
  ASSERT_FALSE(area.empty());
  first->AimFromSpace(area.front());
  ASSERT_TRUE(first->HasSkillEffect(1));
  Hover(area.front());
  EXPECT_EQ(Hints(), (std::vector<std::string>{Hint(22, "Gamepad_FireWeapon"),
                                               Hint(1, "Gamepad_Cancel_Shot")}));

  // The repair armed: "Gamepad_Repair" on X; by a pilot with "Vortiq_Skill": "Gamepad_Slice".
  first->ArmSkill(50);
  first->AimFromSpace(first->GetSpace());
  ASSERT_TRUE(first->HasSkillEffect(50));
  std::vector<std::string> hints = Hints();
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.front(), Hint(2, "Gamepad_Repair"));
  // Such a pilot's repair is its own weapon; here the plain repair under that name.
  Lua("Pilot_TestSlicer = PilotBase:new({ Skill = \"Vortiq_Skill\" }) ; "
      "Skill_Repair_Punch = Skill_Repair");
  first->SetPilot(std::make_shared<Pilot>("Pilot_TestSlicer"));
  first->ArmSkill(1);
  first->ArmSkill(50);
  first->AimFromSpace(first->GetSpace());
  hints = Hints();
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.front(), Hint(2, "Gamepad_Slice"));
  Lua("Pilot_TestSlicer, Skill_Repair_Punch = nil, nil");
}

TEST_F(BattleScreen, DeploymentWithASelectedMechOffersTheSwap) {
  SetGamepadMode();
  StartKill();
  Pawn* first = PutMech(FreeRoad());
  Pawn* second = PutMech(FreeRoad(), "LobberMech");
  while (player->GetState() != BoardPlayer::kDeployment) player->Update();
  while (B().IsBusy()) B().Update();
  Hover(first->GetSpace());
  player->SelectHoveredUnit();
  ASSERT_EQ(player->GetSelected(), first);
  Hover(second->GetSpace());
  const std::vector<std::string> hints = Hints();
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.front(), Hint(0, "Gamepad_SwapUnit"));
  EXPECT_NE(std::find(hints.begin(), hints.end(), Hint(9, "Gamepad_Info")), hints.end());
}

TEST_F(BattleScreen, NoHintsWithoutAGamepadOrWhileTheBoardIsBusy) {
  auto [first, second] = PlayerTurnWithTwoMechs();
  while (B().IsBusy()) B().Update();
  SetGamepadMode();
  Hover(second->GetSpace());
  ASSERT_FALSE(Hints().empty());
  B().AddDelay(2.0f);
  ASSERT_TRUE(B().IsBusy());
  EXPECT_TRUE(Hints().empty());
  B().ClearBusy();
  SetMouseMode();
  EXPECT_TRUE(Hints().empty());
}

TEST_F(BattleScreen, TheEnemyWarningShowsWithAGamepadOnlyInSomeLanguages) {
  struct Row {
    const char* language;
    bool gamepad;
    bool shown;
  };
  for (const Row row : {Row{"german", true, false}, Row{"english", true, true},
                        Row{"italian", true, true}, Row{"german", false, true}}) {
    SetLanguageIndex(GetLanguageIndex(row.language));
    if (row.gamepad)
      SetGamepadMode();
    else
      SetMouseMode();
    EXPECT_EQ(BoardPlayer::IsEnemyWarningShown(), row.shown) << row.language << row.gamepad;
  }
}

TEST_F(BattleScreen, TheDisplayModeDrawsNoInterface) {
  PlayerTurnWithTwoMechs();
  player->ChangeTurn(BoardPlayer::kEnemyPhase);
  {
    ScopedDrawRecorder recorder;
    player->Draw();
    EXPECT_FALSE(recorder.draws.empty()) << "the interface is drawn";
  }
  player->SetDisplayMode(true);
  ScopedDrawRecorder recorder;
  ClearHeard();
  player->Draw();
  EXPECT_TRUE(recorder.draws.empty());
  EXPECT_EQ(Heard("/ui/battle/enemy_activity_warning"), 0);
}

TEST_F(BattleScreen, TheEnemyWarningSoundsOnceWhenItStartsToFadeIn) {
  PlayerTurnWithTwoMechs();
  player->ChangeTurn(BoardPlayer::kEnemyPhase);
  while (player->GetBannerTimer().active) player->UpdatePhase();
  ClearHeard();
  ScopedDrawRecorder recorder;
  for (int frame = 0; frame < 30; ++frame) player->Draw();
  EXPECT_EQ(Heard("/ui/battle/enemy_activity_warning"), 1);
  EXPECT_FLOAT_EQ(player->GetEnemyActivityFade(), 1.0f) << "1.5 per second: full within 0.67 s";
}

// The board's markers (the unit and tile icons of its foreground) lie under the screen's panels:
// the Reset Turn button and the enemy activity warning are drawn after them.
class BoardMarkers : public BattleScreen {
 protected:
  // Where the board's foreground ends among the draws of one frame of the screen; the draws
  // stay in `frame`.
  size_t DrawFrame() {
    frame.draws.clear();
    player->Draw();
    std::vector<RecordedDraw> markers;
    {
      ScopedDrawRecorder foreground;
      B().DrawForeground();
      markers = foreground.draws;
    }
    EXPECT_FALSE(markers.empty());
    markers_ = markers.size();
    auto same = [](const RecordedDraw& a, const RecordedDraw& b) {
      return a.texture == b.texture && a.colored.size() == b.colored.size() &&
             a.textured.size() == b.textured.size();
    };
    for (size_t i = 0; i + markers.size() <= frame.draws.size(); ++i) {
      size_t k = 0;
      while (k < markers.size() && same(frame.draws[i + k], markers[k])) ++k;
      if (k == markers.size()) return i + k;
    }
    ADD_FAILURE() << "the frame draws the board's foreground";
    return frame.draws.size();
  }
  // The first coloured draw whose bounds are w x h (and, when given, start at `at`).
  size_t FirstOfSize(float w, float h, Point at = Point(-1, -1)) const {
    for (size_t i = 0; i < frame.draws.size(); ++i) {
      const std::vector<ColoredVertex>& v = frame.draws[i].colored;
      if (v.empty()) continue;
      float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
      for (const ColoredVertex& p : v) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      }
      if (std::abs(x1 - x0 - w) > 1.0f || std::abs(y1 - y0 - h) > 1.0f) continue;
      if (at.x >= 0 && (std::abs(x0 - at.x) > 1.0f || std::abs(y0 - at.y) > 1.0f)) continue;
      return i;
    }
    return frame.draws.size();
  }

  ScopedDrawRecorder frame;
  size_t markers_ = 0;  // the foreground's draws in the last frame
};

TEST_F(BoardMarkers, TheEnemyWarningAndTheResetButtonStandOverThem) {
  PlayerTurnWithTwoMechs();
  for (int i = 0; i < 30; ++i) player->Draw();  // the turn's controls fade in
  size_t end = DrawFrame();
  const Rect2D reset = player->GetResetButton().GetRect();
  const size_t button = FirstOfSize(static_cast<float>(reset.w), static_cast<float>(reset.h),
                                    Point(reset.x, reset.y));
  ASSERT_LT(button, frame.draws.size()) << "the Reset Turn button is drawn";
  EXPECT_GE(button, end);

  // While the enemy acts, its activity warning fades in; it is drawn, and nothing of the screen
  // is drawn before the board's foreground, so no marker covers it.
  gResourceControl.AddImage("img/combat/icons/warn_enemy_activity.png", 77, 200, 60);
  player->ChangeTurn(BoardPlayer::kEnemyPhase);
  while (player->GetBannerTimer().active) player->UpdatePhase();
  for (int i = 0; i < 30; ++i) player->Draw();
  ASSERT_FLOAT_EQ(player->GetEnemyActivityFade(), 1.0f);
  end = DrawFrame();
  EXPECT_EQ(end, markers_);
  // The warning's red rule under "ENEMY ACTIVITY": 156 x 2, after the markers.
  const size_t rule = FirstOfSize(156.0f, 2.0f);
  ASSERT_LT(rule, frame.draws.size()) << "the warning is drawn";
  EXPECT_GE(rule, end);
}

// ---- The console's mission commands ----------------------------------------------------------

class Replies : public ConsoleReplies {
 public:
  void Reply(const std::string& text) override { lines.push_back("reply " + text); }
  void Log(const std::string& text) override { lines.push_back("log " + text); }
  std::vector<std::string> lines;
};

class MissionConsole : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    RegisterMissionCommands(commands);
    StartKill();
    PutMech(FreeRoad());
    player->TakeConsoleCommands();
  }
  std::vector<std::string> Run(const std::string& line) {
    Replies replies;
    commands.Answer(line, replies);
    return replies.lines;
  }
  ConsoleCommands commands;
};

TEST_F(MissionConsole, CommandsActOnTheRunningMission) {
  player->ChangeTurn(BoardPlayer::kPlayerTurn);
  struct Row {
    const char* line;
    std::vector<std::string> replies;
  };
  for (const Row& row :
       {Row{"turn 5", {"log Changed turn!"}}, Row{"turn", {"log Need a turn number!"}},
        Row{"rain", {"reply set rain to 3"}}, Row{"snow 2 4", {"reply set snow to 2"}}})
    EXPECT_EQ(Run(row.line), row.replies) << row.line;
  EXPECT_EQ(player->GetCurrentTurn(), 5);
  EXPECT_EQ(B().GetRainType(), RAIN_SNOW) << "the last weather command holds";

  Run("rain");
  EXPECT_EQ(B().GetRainType(), RAIN_NORMAL);
  Run("hide");
  EXPECT_TRUE(player->IsHidden());
  Run("display");
  EXPECT_TRUE(player->IsDisplayMode());
  Run("display");
  EXPECT_FALSE(player->IsDisplayMode());
}

TEST_F(MissionConsole, TextRaisesTheVoiceEventWithItsUnits) {
  Lua("ConsoleVoice = {} ; SavedTriggerVoiceEvent = TriggerVoiceEvent ; "
      "function TriggerVoiceEvent(event, extra) "
      "ConsoleVoice[#ConsoleVoice + 1] = event.id .. ' ' .. event.pawn1 .. ' ' .. event.pawn2 "
      ".. ' ' .. tostring(extra) end");
  Run("text Mission_Repair_Start PAWN_ID_CEO");
  Run("text");
  Run("text Gamestart 1 x");
  Lua("TriggerVoiceEvent = SavedTriggerVoiceEvent ; "
      "function ConsoleVoiceText() return table.concat(ConsoleVoice, '|') end");
  EXPECT_EQ(CallLuaFunction<std::string>(gActiveLua, "ConsoleVoiceText"),
            "Mission_Repair_Start 2000 -1 100|Gameover -1 -1 nil|Gamestart 1 0 100");
  Lua("ConsoleVoice, ConsoleVoiceText = nil, nil");
}

TEST_F(MissionConsole, WinInDeploymentPlacesTheMechsAndEndsTheMissionAtTheNextTest) {
  while (player->GetState() != BoardPlayer::kDeployment) player->Update();
  Run("win");
  EXPECT_TRUE(B().AreMechsPlaced());
  EXPECT_EQ(Internals(*player).forcedResult, BoardPlayer::kWon);
  player->Update();
  EXPECT_EQ(player->GetResult(), BoardPlayer::kWon);
  EXPECT_EQ(player->GetState(), BoardPlayer::kOver);
}

TEST_F(MissionConsole, SecretRevealsTheSecretPodUnlessTheMissionBlocksIt) {
  // A mountain beside open ground is a secret site.
  B().SetTerrain(Point(3, 3), TERRAIN_MOUNTAIN);
  B().SetTerrain(Point(3, 4), TERRAIN_ROAD);
  ASSERT_TRUE(B().HasSecretSite());
  Lua("SavedBlockSecret = Mission_Kill.GetBlockSecret ; "
      "function Mission_Kill:GetBlockSecret() return true end");
  Run("secret");
  EXPECT_EQ(Internals(*player).secret, 0) << "the mission blocks it";
  EXPECT_TRUE(Internals(*player).podRewardEmpty);
  Lua("Mission_Kill.GetBlockSecret = SavedBlockSecret");
  Run("secret");
  EXPECT_EQ(Internals(*player).secret, 1);
  EXPECT_FALSE(Internals(*player).podRewardEmpty);
  EXPECT_EQ(player->GetPodReward().cores, 1);
}

TEST_F(MissionConsole, PodSendsAPodWithAPilotAndACore) {
  player->ChangeTurn(BoardPlayer::kPlayerTurn);
  Run("pod");
  const Effect& reward = player->GetPodReward();
  EXPECT_FALSE(Internals(*player).podRewardEmpty);
  EXPECT_EQ(reward.pilot, "Pilot_Arrogant");
  EXPECT_EQ(reward.cores, 1);
  ASSERT_NE(reward.pilotObject, nullptr) << "the pilot is made";
  EXPECT_EQ(gActiveLua.GetError(), "");
}

TEST_F(MissionConsole, NothingHappensWithoutARunningMission) {
  player.reset();
  EXPECT_TRUE(Run("turn 3").empty());
  EXPECT_TRUE(Run("rain").empty());
}

}  // namespace
