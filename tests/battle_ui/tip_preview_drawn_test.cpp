// A weapon's tip preview drawn while a mission runs, with the game's pictures, fonts and scripts
// and no window (it draws into a recorder): it changes none of the mission's side channels, and
// hands the scripts' board and unit back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/languages.h"
#include "battle_ui/tip_preview.h"
#include "battle_ui/tutorial_switches.h"
#include "battle_ui/voice_box.h"
#include "battle_ui/voice_popups.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/power_bar.h"
#include "board/recorded_screen.h"
#include "lua_api/lua_api.h"
#include "progress/achievements.h"
#include "progress/profiles.h"
#include "progress/statistics.h"
#include "skills/passive_skills.h"
#include "skills/tip_preview.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "support/script_error_log.h"
#include "text/font_control.h"
#include "ui/gamepad.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"

namespace {

// The game's context links, noting the side switches when a preview hands the scripts its board.
class WatchingLinks : public GameLuaLinks {
 public:
  void SetBoard(LuaEnv& env, Board* board) override {
    if (board && TipPreviewSimulating) {
      ++previewBoards;
      achievementsSuspended = achievementsSuspended && AreAchievementsSuspended();
      statisticsOff = statisticsOff && TipPreviewActive;
      everythingOff = everythingOff && AreTutorialsSuppressed() && VoicePopupsSuppressed &&
                      GameEventLog::IsPaused();
    }
    GameLuaLinks::SetBoard(env, board);
  }
  // The set-up hands the scripts its acting unit after sounds and rumble went off.
  void SetPawn(LuaEnv& env, Pawn* pawn) override {
    if (TipPreviewSimulating && IsSoundSuppressed() && !gGamepad.IsRumbleEnabled()) ++silentSetUps;
    GameLuaLinks::SetPawn(env, pawn);
  }
  int silentSetUps = 0;
  int previewBoards = 0;
  bool achievementsSuspended = true;
  bool statisticsOff = true;
  bool everythingOff = true;
};

class TipPreviewScreens : public RecordedScreenBase {
 protected:
  // Any script error the test did not break a script for fails it (support/script_error_log.h).
  ScriptErrorWatch scriptErrors;
  static constexpr int kW = 1280;
  static constexpr int kH = 720;

  void SetUp() override {
    OpenGame(kW, kH);
    testing::internal::CaptureStdout();
    g_FontControl.LoadStyleScript();
    DiscardCapturedStdout();
    SetLanguageIndex(1);
    ClearTipPreviews();
    FrameTimer::Reset();
    FrameTimer::UpdateAt(10.0, 10.0);  // every frame 0.01 s
  }
  void TearDown() override {
    ClearTipPreviews();
    SetLanguageIndex(0);
    RecordedScreenBase::TearDown();
  }
};

// Drawn while a mission runs, a preview changes none of the mission's side channels, and hands
// the scripts' board and unit back.
TEST_F(TipPreviewScreens, APreviewLeavesTheMissionAlone) {
  WatchingLinks links;
  EngineLink<ActiveLuaLinks>::Install(&links);
  // The mission: its board, unit and grid bar, a voice queue, tutorials seen, a sound system.
  Board mission;
  mission.SetSize(Point(8, 8));
  Pawn* mech = gPawnFactory.CreatePawn("PunchMech");
  mission.AddPawn(mech, Point(3, 3));
  links.SetBoard(gActiveLua, &mission);
  links.SetPawn(gActiveLua, mech);
  PowerBar bar(5, 7);
  mission.SetGridBar(&bar);
  ResetSoundState();
  Sound().initialised = true;
  gGamepad.SetControllerPresent(true);
  ClearVoiceQueue();
  const std::vector<std::string> seen = GetSessionProgress().SeenTutorials();
  GameEventLog::Reset();
  // The mission's last action: a death it is still playing out is credited to its unit.
  LastAction missionAction;
  missionAction.pawn = mech->GetId();
  missionAction.team = TEAM_PLAYER;
  missionAction.action = "Prime_Punchmech";
  missionAction.origin = Point(3, 3);
  missionAction.target = Point(3, 2);
  GameEventLog::SetLastAction(missionAction);
  GetCurrentAchievements() = AchievementRecord();
  GetCurrentStatistics() = StatTracker();
  // A tracker that every weapon's launch resets, counted before the preview.
  UpdateTracker("Archive_B_3", 5, true);
  gGamepad.TakeRumbleRequests();

  // A weapon that knocks down a building of the preview and kills its enemy.
  BoardSpace::LoadTileset("tiles_grass");
  ASSERT_EQ(gActiveLua.RunString(R"(
    Tip_Wrecker = SkillBase:new({ Class = 'Prime', Damage = 4, LaunchSound = '/weapons/punch',
      TipImage = { {'Unit', Point(2,3)}, {'Enemy', Point(2,2)}, {'Building', Point(3,3)},
                   {'Target', Point(3,3)} } })
    function Tip_Wrecker:GetSkillEffect(origin, target)
      local effect = SkillEffect()
      effect:AddDamage(SpaceDamage(target, self.Damage))
      effect:AddDamage(SpaceDamage(Point(2, 2), self.Damage))
      effect:AddVoice('Mission_Building_Destroyed', -1)
      return effect
    end
  )"),
            "");
  TipPreview& preview = GetTipPreview("Tip_Wrecker");
  bool buildingHit = false;
  bool enemyKilled = false;
  for (int frame = 0; frame < 320; ++frame) {
    BeginFrame(kW, kH);
    DrawTipPreview(preview, Point(200, 200));
    GameEventLog::EndFrame();
    const BoardSpace& building = preview.board->GetSpace(Point(3, 3));
    buildingHit = buildingHit || building.GetTerrain() != TERRAIN_BUILDING ||
                  building.health.GetValue() < building.health.GetMax();
    enemyKilled = enemyKilled || preview.units[1].unit->IsDead();
  }
  ASSERT_FALSE(preview.invalid);
  EXPECT_GT(links.previewBoards, 0);
  EXPECT_GT(links.silentSetUps, 0);
  EXPECT_TRUE(buildingHit) << "the preview's building was hit";
  EXPECT_TRUE(enemyKilled);

  EXPECT_EQ(bar.GetValue(), 5) << "the mission's grid power";
  EXPECT_EQ(bar.GetPreview(), 0);
  EXPECT_TRUE(Sound().requests.empty()) << "no sound queued";
  EXPECT_FALSE(IsVoiceQueued());
  EXPECT_EQ(GetSessionProgress().SeenTutorials(), seen);
  int events = 0;
  for (int id = 0; id < 80; ++id) events += GameEventLog::GetEventCount(id);
  EXPECT_EQ(events, 0) << "no game event";
  EXPECT_TRUE(gGamepad.TakeRumbleRequests().empty());
  for (const auto& entry : GetTrackers()) {
    if (entry.first != "Archive_B_3") {
      EXPECT_EQ(entry.second, 0) << entry.first;
    }
  }
  EXPECT_EQ(GetTracker("Archive_B_3"), 5) << "a preview neither counts nor resets progress";
  EXPECT_EQ(GameEventLog::GetLastAction(), missionAction) << "the mission's last action";
  StatTracker& stats = GetCurrentStatistics();
  EXPECT_EQ(stats.GetCurrent().kills, 0) << "no death counted";
  EXPECT_EQ(stats.GetDeadliestEnemy(1).second, 0);
  EXPECT_EQ(stats.GetDeadliestEnemy(2).second, 0) << "no grid damage counted";

  // Set while the preview ran, clear after it.
  EXPECT_TRUE(links.achievementsSuspended);
  EXPECT_TRUE(links.statisticsOff);
  EXPECT_TRUE(links.everythingOff);
  EXPECT_FALSE(AreAchievementsSuspended());
  EXPECT_FALSE(TipPreviewActive);
  EXPECT_FALSE(TipPreviewSimulating);
  EXPECT_FALSE(AreTutorialsSuppressed());
  EXPECT_FALSE(VoicePopupsSuppressed);
  EXPECT_FALSE(GameEventLog::IsPaused());
  EXPECT_FALSE(IsSoundSuppressed());
  EXPECT_TRUE(gGamepad.IsRumbleEnabled());
  EXPECT_TRUE(IsPassiveSkill(""));
  EXPECT_FALSE(IsPassiveSkill("Tip"));
  // The scripts' board and unit are the mission's again.
  EXPECT_EQ(links.GetBoard(gActiveLua), &mission);
  EXPECT_EQ(links.GetPawn(gActiveLua), mech);

  // A switch the game had set stays set.
  SetTutorialsSuppressed(true);
  DrawTipPreview(preview, Point(200, 200));
  EXPECT_TRUE(AreTutorialsSuppressedBySwitch());
  SetTutorialsSuppressed(false);

  mission.SetGridBar(nullptr);
  gGamepad.SetControllerPresent(false);
  ResetSoundState();
  mission.DetachPawns();
}

}  // namespace
