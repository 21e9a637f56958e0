#pragma once
// The squad's panel on a new run's campaign map with the whole game loaded, for the tests that
// draw it into a recorder and those that draw it on a window (the screen base): a profile of
// its own in a fresh user folder, the mouse, no sounds heard yet, the frame clock at 32 frames a
// second, and the squad of three original pilots; the map's tips link records the keys offered.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/game_event_log.h"
#include "app/save_flush.h"
#include "app/settings.h"
#include "app/user_folder_fixture.h"
#include "battle_ui/tip_box.h"
#include "battle_ui/tutorial_switches.h"
#include "campaign/game_map.h"
#include "campaign/quest_tracker.h"
#include "campaign/squad_control.h"
#include "lua_api/lua_api.h"
#include "profiles/profile_store.h"
#include "progress/profiles.h"
#include "script/lua_call.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "support/fresh_game_state.h"
#include "support/temp_home.h"
#include "ui/focus_window.h"
#include "ui/mouse.h"
#include "units/pilot.h"

template <class ScreenBase>
class SquadPanelFixture : public ScreenBase {
 protected:
  // The map's tips as the running game's link gives them: the keys offered, none open.
  class OfferedTips : public TutorialMap {
   public:
    bool HasMap() override { return true; }
    bool IsTip() override { return false; }
    void AddTip(const std::string& key, Point /*at*/) override { offered.push_back(key); }
    std::vector<std::string> offered;
  };

  void SetUp() override {
    this->OpenGameWithFontStyles(1280, 720);
    StartFreshGameState();
    GameEventLog::Reset();
    FrameTimer::UpdateAt(1000.0 / 32.0, 1000.0 / 32.0);
    EngineLink<ActiveLuaLinks>::Install(&links_);
    EngineLink<TutorialMap>::Install(&tips);
    EngineLink<ProfileLink>::Install(&profileLink_);
    ASSERT_TRUE(CreateProfile("Tester", true));
    srand(5);
    map = std::make_unique<GameMap>();
    map->islandMap.NewCampaign();
    map->TakeConsoleCommands();
    squad().SetupSquad(
        Squad({"TipTitle_Archive_A", "PunchMech", "BulwarkMech", "LobberMech"},
              {std::make_shared<Pilot>("Pilot_Original"), std::make_shared<Pilot>("Pilot_Original"),
               std::make_shared<Pilot>("Pilot_Original")}));
  }
  void TearDown() override {
    map.reset();
    links_.SetGame(gActiveLua, nullptr);
    links_.SetBoard(gActiveLua, nullptr);
    EndFreshGameState();
    SetTutorialsSuppressed(false);
    gMouse.SetPosition(0, 0);
    GameEventLog::Reset();
    ScreenBase::TearDown();
  }
  SquadControl& squad() { return map->squad; }
  void Frame() {
    this->BeginFrame(this->width_, this->height_);
    squad().Draw(false, 1.0f);
    squad().DrawWindow(false);
    squad().DrawOverlay(false);
    GameEventLog::EndFrame();
  }
  // The squad's update and a drawn frame, n times.
  void Run(int n = 1) {
    for (int i = 0; i < n; ++i) {
      squad().Update();
      Frame();
    }
  }
  // The island's quest met: the objectives quest with its goal held on a finished island.
  void MeetQuest() {
    QuestTracker& quest = map->islandMap.GetQuest();
    quest.New();
    quest.SetProgress(quest.GetId(),
                      CallLuaFunction<int>(gActiveLua, "getQuestGoal", quest.GetId()));
    squad().SetMayLeave(true);
  }
  // Every squad window closed at once, without the closing animations.
  void CloseWindows() {
    for (FocusWindow* window : squad().GetWindows()) window->FocusWindow::Close();
  }

  std::unique_ptr<GameMap> map;
  GameLuaLinks links_;
  OfferedTips tips;
  StoreProfileLink profileLink_;
};
