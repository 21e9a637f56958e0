// The program with its real subsystems shows the tutorial explanation window in a new run,
// through SDL events as a player gives them: a click on "New game", on the first island, on the
// corporation's Continue; there the combat tutorial is asked for (as the squad panel's offer
// does when it is accepted) and plays: its tips are closed with a click each, and closing the
// push tip opens the weapons page, which a click on its continue button closes. The test then
// wins the tutorial, as the developer's "win" command does; its results screen is left with a
// click on Continue,
// and back on the island the map opens the rewards page, which a click on its continue button
// closes. Until the tutorial starts the tips are switched off, as for a player who has seen the
// map's; afterwards they are on. The two pages are saved beside the test program
// (tutorial_flow_weapons.png, tutorial_flow_rewards.png) for a person to look at.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "battle_ui/tip_box.h"
#include "battle_ui/tutorial_anim.h"
#include "battle_ui/tutorial_switches.h"
#include "campaign/game_map.h"
#include "campaign/pilot_news.h"
#include "game/game.h"
#include "main/injected_input.h"
#include "main/screen_capture.h"
#include "menus/main_menu.h"
#include "mission/board_player.h"
#include "mission/victory_screen.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "support/child.h"
#include "support/map_clicks.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"

namespace {

constexpr int kGiveUpFrame = 4000;

enum Step { kNew, kTips, kWeapons, kStrike, kResults, kRewards, kDone };

// What the child saw; kept outside the game, which the frame deletes before the check.
struct Seen {
  int step = kNew;
  int frame = 0;
  bool tutorialStarted = false;
  std::vector<std::string> tipsClosed;
  int weaponsPage = -1;  // the page the push tip opened
  bool weaponsClosed = false;
  bool resultsLeft = false;
  int rewardsPage = -1;  // the page the map opened
  bool rewardsSeenMarked = false;
  bool rewardsClosed = false;
};
Seen gSeen;

struct PlayingGame : Game {
  int frame = 0;
  int stepFrame = 0;
  bool suppressed = true;
  std::string shoot;

  void ClickAt(Point ui) { RetryingClick(ui, frame - stepFrame); }
  void Next(int s) {
    gSeen.step = s;
    stepFrame = frame + 1;
  }
  int Into() const { return frame - stepFrame; }
  BoardPlayer* Mission() {
    GameMap* map = GetGameMap();
    return map ? map->GetMission() : nullptr;
  }

  // The title to the first island, its greeting closed; then the tutorial is asked for.
  void NewRun() {
    GameMap* map = GetGameMap();
    if (map == nullptr) {
      Point target;
      if (GetMode() == GameMode::kMainMenu && frame > 5 && NextNewRunClick(GetMainMenu(), target))
        ClickAt(target);
      return;
    }
    if (map->squad.IsCorpWindowOpen()) {
      if (map->squad.GetCorpWindow().IsContinueShown())
        ClickAt(CentreOf(map->squad.GetCorpWindow().GetContinueButton().GetRect()));
      return;
    }
    const std::optional<Point> at = NextMapClick(*map);
    if (!at) return;
    if (map->islandMap.IsWorldView()) return ClickAt(*at);
    // On the island with its regions shown: the accepted offer of the combat tutorial.
    map->RequestTutorial();
    Next(kTips);
  }

  // The tutorial's tips, each closed with a click on its box, until the push tip's closing
  // opens the weapons page.
  void Tips(BoardPlayer& mission) {
    if (!mission.IsTutorial()) return;
    gSeen.tutorialStarted = true;
    suppressed = false;
    TutorialAnim& window = mission.GetTutorialAnim();
    if (window.IsShowing()) {
      gSeen.weaponsPage = window.GetPage();
      return Next(kWeapons);
    }
    std::vector<TipBox>& tips = mission.GetTipQueue();
    if (tips.empty() || !tips.front().IsVisible() || tips.front().GetBox().w <= 0) return;
    if (gSeen.tipsClosed.empty() || gSeen.tipsClosed.back() != tips.front().GetText())
      gSeen.tipsClosed.push_back(tips.front().GetText());
    ClickAt(CentreOf(tips.front().GetBox()));
  }

  void Weapons(BoardPlayer& mission) {
    TutorialAnim& window = mission.GetTutorialAnim();
    if (!window.IsShowing()) {
      gSeen.weaponsClosed = true;
      return Next(kStrike);
    }
    if (Into() == 40) shoot = "tutorial_flow_weapons.png";
    if (Into() > 45) ClickAt(CentreOf(window.GetContinueButton().GetRect()));
  }

  // The drill won at once in an idle turn of the player, as the developer's "win" command
  // does: the drill itself lasts four turns.
  void Strike(BoardPlayer& mission) {
    GameMap* map = GetGameMap();
    if (map->resultScreen != nullptr) return Next(kResults);
    if (mission.GetState() == BoardPlayer::kPlayerTurn && mission.IsPlayerTurnIdle())
      mission.ForceResult(BoardPlayer::kWon);
  }

  void Results() {
    GameMap* map = GetGameMap();
    if (map->GetMission() == nullptr) {
      gSeen.resultsLeft = true;
      return Next(kRewards);
    }
    VictoryScreen* screen = map->resultScreen;
    if (screen == nullptr || !screen->IsOpen()) return;
    if (screen->IsPodPage() && !screen->IsPodOpened()) return;
    if (screen->IsContinueActive()) ClickAt(CentreOf(screen->GetContinueRect()));
  }

  // Back on the island: the pilots' news closed with its button, then the rewards page.
  void Rewards() {
    GameMap* map = GetGameMap();
    TutorialAnim& window = map->tutorialAnim;
    if (window.IsOpen()) {
      if (gSeen.rewardsPage == -1) {
        gSeen.rewardsPage = window.GetPage();
        gSeen.rewardsSeenMarked = GetProfile("").IsTutorialSeen("Tutorial_Rewards");
        stepFrame = frame + 1;
      }
      if (Into() == 40) shoot = "tutorial_flow_rewards.png";
      if (Into() > 45) ClickAt(CentreOf(window.GetContinueButton().GetRect()));
      return;
    }
    if (gSeen.rewardsPage != -1) {
      gSeen.rewardsClosed = true;
      Next(kDone);
      PushQuit();
      return;
    }
    PilotNews& news = map->squad.GetPilotNews();
    if (news.IsOpen()) ClickAt(CentreOf(news.GetCloseButton().GetRect()));
  }

  void Update() override {
    SetTutorialsSuppressed(suppressed);
    Game::Update();
    gSeen.frame = ++frame;
    BoardPlayer* mission = Mission();
    switch (gSeen.step) {
      case kNew:
        NewRun();
        break;
      case kTips:
        if (mission) Tips(*mission);
        break;
      case kWeapons:
        if (mission) Weapons(*mission);
        break;
      case kStrike:
        if (mission) Strike(*mission);
        break;
      case kResults:
        Results();
        break;
      case kRewards:
        Rewards();
        break;
      default:
        break;
    }
    if (frame == kGiveUpFrame) PushQuit();
  }
};

using PlayingServices = ShootingServices<PlayingGame>;

TEST(TutorialFlow, ThePushTipOpensTheWeaponsPageAndTheMapTheRewardsPage) {
  const std::string dir = MakeTempDir("tutorial_flow");
  std::filesystem::create_directories(dir + "/Korvane");
  std::ofstream(dir + "/Korvane/settings.lua")
      << "Settings = {\n  speed = 1000,\n  no_confirm = 1,\n}\n";
  const int status = RunInChild([&] {
    gSeen = Seen();
    return RunProgramIn<PlayingServices>(dir, [](PlayingServices&) {
      std::string tips;
      for (const std::string& t : gSeen.tipsClosed) tips += t + " ";
      printf(
          "step %d at frame %d, tips closed: %s, weapons page %d closed %d, results left %d, "
          "rewards page %d seen %d closed %d\n",
          gSeen.step, gSeen.frame, tips.c_str(), gSeen.weaponsPage, gSeen.weaponsClosed ? 1 : 0,
          gSeen.resultsLeft ? 1 : 0, gSeen.rewardsPage, gSeen.rewardsSeenMarked ? 1 : 0,
          gSeen.rewardsClosed ? 1 : 0);
      if (!gSeen.tutorialStarted) return 220;
      if (gSeen.tipsClosed.empty() || gSeen.tipsClosed.back() != "Tutorial_CombatPush") return 221;
      if (gSeen.weaponsPage != TutorialAnim::kWeaponsPage) return 222;
      if (!gSeen.weaponsClosed) return 223;
      if (!gSeen.resultsLeft) return 224;
      if (gSeen.rewardsPage != TutorialAnim::kRewardsPage || !gSeen.rewardsSeenMarked) return 225;
      if (!gSeen.rewardsClosed) return 226;
      if (gSeen.step != kDone) return 230 + gSeen.step;
      return 0;
    });
  });
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log << ReadFile(dir + "/Korvane/error.txt");
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
  EXPECT_EQ(log.find(" not defined: "), std::string::npos) << log;
}

}  // namespace
