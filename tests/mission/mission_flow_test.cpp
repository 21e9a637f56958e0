// A mission's flow on our grass maps with our missions: the enemy phase (environment steps and
// queued shots), the enemy turn's planning and hold, the turn controls (end turn, undo, reset),
// the end-turn pulse, the banner's fade, the two alerts, the tip queue, deployment, the win test
// and the game over. Frames run the controller's update with a frame time of 1/32 s; voice lines
// and tips of the battle model go to recording links, sounds to the sound queue's log.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/file_helper.h"
#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/recording_services.h"
#include "app/settings.h"
#include "battle_ui/voice_popups.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_fixture.h"
#include "board/link_fakes.h"
#include "board/map_data.h"
#include "lua_api/lua_api.h"
#include "mission/board_player.h"
#include "mission/mission_fixture.h"
#include "mission/mission_internals.h"
#include "progress/profiles.h"
#include "progress/progress_state.h"
#include "progress/squad_record.h"
#include "progress/stat_tracker.h"
#include "script/lua_call.h"
#include "sound/sound_state.h"
#include "support/child.h"
#include "support/tests_dir.h"
#include "text/text_tables.h"
#include "ui/gamepad.h"
#include "ui/mouse.h"
#include "units/pawn.h"
#include "units/pilot.h"
#include "units/pilot_records.h"

namespace {

constexpr float kFrame = 1.0f / 32.0f;

class MissionFlowTest : public MissionControllerTest {
 protected:
  void SetUp() override {
    MissionControllerTest::SetUp();
    VoicePopupsSuppressed = false;
    // The environment's own tip would hold the enemy phase of the tests that do not ask for it.
    ResetProgressState();
    MarkTutorialSeen("Tutorial_Environment");
    // A mission of ours without enemies of its own on our fields map: the tests put the units.
    Lua("Mission_Quiet = MissionBase:new({ ID = 'Mission_Quiet', MapTags = {}, "
        "Map = 'grass_fields' })\nfunction Mission_Quiet:BaseStart() end");
  }
  void TearDown() override {
    player.reset();
    VoicePopupsSuppressed = false;
    ResetProgressState();
    if (PathExists(GetUserFolder() + "undoSave.lua")) RemoveFile(GetUserFolder() + "undoSave.lua");
    MissionControllerTest::TearDown();
  }

  void Start(const std::string& mission = "Mission_Quiet") {
    player->StartMission(mission, MissionKind::kOrdinary, 1, "grass_fields");
    player->StartBattle();
  }
  // A free road tile, cleared of items.
  Point Road(Point p) {
    B().ClearSpace(p);
    B().SetTerrain(p, TERRAIN_ROAD);
    return p;
  }
  Pawn* Put(const std::string& type, int team, Point at, int health = 3) {
    Pawn* unit = Make(type, team, health);
    unit->AddWeapon("Move");
    for (const std::string& id : CallLuaMethodList<std::string>(gActiveLua, type, "GetSkillList"))
      unit->AddWeapon(id);
    unit->PowerAllWeapons(true);
    if (team == TEAM_PLAYER) unit->SetMech();
    B().AddPawn(unit, Road(at));
    return unit;
  }
  // A squad mech with the unit id `id`, off the board.
  Pawn* SquadMech(int id) {
    Pawn* mech = Make("PunchMech", TEAM_PLAYER, 3);
    mech->SetMech();
    mech->SetId(id);
    mech->AddWeapon("Move");
    B().AdoptPawns({mech});
    return mech;
  }
  // An enemy that has queued its attack on `target`.
  Pawn* Shooter(Point at, Point target, int health = 3) {
    Pawn* enemy = Put("Scorpion1", TEAM_ENEMY, at, health);
    enemy->QueueShot(target, 1);
    EXPECT_TRUE(enemy->HasQueuedShot()) << at.GetString();
    return enemy;
  }
  // A quiet mission's deployment with the three squad mechs off the board; its zone, which holds
  // at least `tiles` tiles.
  std::vector<Point> StartDeployment(Pawn* (&mechs)[3], size_t tiles) {
    player->StartMission("Mission_Quiet", MissionKind::kOrdinary, 1, "grass_fields");
    for (int id = 0; id < 3; ++id) mechs[id] = SquadMech(id);
    player->StartBattle();
    Frame();
    EXPECT_EQ(player->GetState(), BoardPlayer::kDeployment);
    std::vector<Point> zone = player->GetDeployZone();
    EXPECT_GE(zone.size(), tiles);
    return zone;
  }
  // An empty road tile outside `zone`; (-1, -1) when there is none.
  Point FreeRoadOutside(const std::vector<Point>& zone) {
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y)
        if (std::find(zone.begin(), zone.end(), Point(x, y)) == zone.end() &&
            !B().IsPawnSpace(Point(x, y)) && B().GetTerrain(x, y) == TERRAIN_ROAD)
          return Point(x, y);
    return Point(-1, -1);
  }
  void HoverAt(Point tile) {
    const Point screen = B().TileToScreen(tile) + Point(0, 21);
    gMouse.SetPosition(screen.x, screen.y);
    player->UpdateHover(false);
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      player->Update();
      GameEventLog::EndFrame();
    }
  }
  void Idle() {
    for (int i = 0; i < 2000 && B().IsBusy(); ++i) Frame();
  }
  // The player's turn with its banner over.
  void ToPlayerTurn() {
    player->ChangeTurn(BoardPlayer::kPlayerTurn);
    player->OnBannerEnd();
  }
  // The enemy phase with its banner over, before its first frame.
  void ToEnemyPhase() {
    ToPlayerTurn();
    player->ChangeTurn(BoardPlayer::kEnemyPhase);
    ASSERT_EQ(player->GetState(), BoardPlayer::kEnemyPhase);
    player->OnBannerEnd();
  }
  static int Heard(const std::string& sound) {
    const auto it = Sound().requests.find("event:" + sound);
    return it == Sound().requests.end() ? 0 : static_cast<int>(it->second.size());
  }
  static void ClearHeard() { Sound().requests.clear(); }
  std::string AlertAt(Point p) {
    const AlertText& alert = B().GetSpace(p).alert;
    return alert.IsShowing() ? alert.GetText() : "";
  }
  // Answers the open confirm box and lets the mission take the answer.
  void Answer(bool yes) {
    player->GetConfirmBox().OnGamepadButton(1, yes ? 0 : 1);
    player->HandleConfirmResult();
  }
  // The end-turn button placed and hovered (or left).
  void HoverEndTurn(bool over) {
    KaijuButton& button = player->GetEndTurnButton();
    button.SetPosition(20, 58);
    button.SetSize(Point(210, 50));
    button.SetActive(true);
    button.OnMouseMove(over ? 40 : -1, over ? 70 : -1);
  }
};

// ---- Enemy phase -------------------------------------------------------------------------------

TEST_F(MissionFlowTest, WithoutEnvironmentOrQueuedAttacksTheEnemyTurnFollowsOnAnIdleBoard) {
  Start();
  Put("PunchMech", TEAM_PLAYER, Point(1, 1));
  ToEnemyPhase();
  // The first delay of the mission is exactly 0, and that counts as run out.
  EXPECT_EQ(player->GetEnemyPhaseDelay(), 0.0f);
  Frame();
  EXPECT_EQ(player->GetState(), BoardPlayer::kEnemyTurn);
}

TEST_F(MissionFlowTest, ADelayOfExactlyZeroEndsTheEnemyPhase) {
  Start();
  Put("PunchMech", TEAM_PLAYER, Point(1, 1));
  ToEnemyPhase();
  const struct {
    float delay;
    int frames;  // until the enemy turn
  } rows[] = {{0.0f, 1}, {-0.01f, 1}, {0.05f, 2}};
  for (const auto& row : rows) {
    SetPhase(*player, BoardPlayer::kEnemyPhase);
    player->SetEnemyPhaseDelay(row.delay);
    int n = 0;
    while (n < 10 && player->GetState() == BoardPlayer::kEnemyPhase) {
      Frame();
      ++n;
    }
    EXPECT_EQ(n, row.frames) << row.delay;
  }
}

TEST_F(MissionFlowTest, QueuedShotsFireInUnitListOrderEachShownForADelay) {
  Start();
  Put("PunchMech", TEAM_PLAYER, Point(2, 5));
  Put("PunchMech", TEAM_PLAYER, Point(5, 2), 3);
  Put("PunchMech", TEAM_PLAYER, Point(5, 5), 3);
  // Listed bottom right first, so that neither the place nor the id gives the order.
  std::vector<Pawn*> order = {Shooter(Point(5, 6), Point(5, 5)), Shooter(Point(2, 6), Point(2, 5)),
                              Shooter(Point(5, 1), Point(5, 2))};
  ToEnemyPhase();
  std::vector<Pawn*> selected;
  std::vector<int> selectedAt, firedAt(3, -1);
  Pawn* last = nullptr;
  // The unit box shows the shooter of the moment, and nobody between two shooters.
  int boxFrames = 0, boxOtherFrames = 0;
  for (int frame = 1; frame < 2000 && player->GetState() == BoardPlayer::kEnemyPhase; ++frame) {
    Frame();
    Pawn* now = player->GetCurrentShooter();
    if (player->GetState() == BoardPlayer::kEnemyPhase) {
      ++boxFrames;
      if (player->GetPawnBox().GetPawn() != now) ++boxOtherFrames;
    }
    if (now != nullptr && now != last) {
      selected.push_back(now);
      selectedAt.push_back(frame);
      EXPECT_TRUE(now->IsSelected());
    }
    for (std::size_t i = 0; i < 3; ++i)
      if (firedAt[i] < 0 && !order[i]->HasQueuedShot()) firedAt[i] = frame;
    last = now;
  }
  EXPECT_EQ(player->GetState(), BoardPlayer::kEnemyTurn);
  ASSERT_EQ(selected, order);
  EXPECT_EQ(boxOtherFrames, 0) << "of " << boxFrames << " frames";
  const int delay = static_cast<int>(std::lround(0.8f / kFrame));
  for (std::size_t i = 0; i < 3; ++i) {
    // Shown for one delay, then fired.
    EXPECT_NEAR(firedAt[i] - selectedAt[i], delay, 1) << i;
    // At least one delay (longer while the board is busy) before the next is shown.
    if (i + 1 < 3) {
      EXPECT_GE(selectedAt[i + 1] - firedAt[i], delay - 1) << i;
    }
    EXPECT_FALSE(order[i]->IsSelected()) << i;
  }
  EXPECT_EQ(Heard("/ui/battle/highlight_terrain_unit"), 3);
}

TEST_F(MissionFlowTest, AnEnemyKilledByAnEarlierShotDoesNotFire) {
  Start();
  Pawn* mech = Put("PunchMech", TEAM_PLAYER, Point(4, 4));
  Shooter(Point(2, 4), Point(3, 4));
  // The second stands where the first strikes, with one health point left.
  Pawn* doomed = Shooter(Point(3, 4), Point(4, 4), 1);
  ToEnemyPhase();
  // (A death keeps the board busy until it has been drawn: the phase itself is not followed to
  // its end here.)
  std::set<Pawn*> shown;
  for (int i = 0; i < 600; ++i) {
    Frame();
    if (player->GetCurrentShooter() != nullptr) shown.insert(player->GetCurrentShooter());
  }
  EXPECT_TRUE(doomed->IsDead());
  EXPECT_EQ(shown.count(doomed), 0u);
  EXPECT_EQ(mech->GetHealth(), 3);
}

// A mech's kill reaches the current profile's statistics: the enemy type's deaths and the kill.
TEST_F(MissionFlowTest, AMechsKillIsCountedInTheProfilesStatistics) {
  Start();
  StatTracker& stats = GetCurrentStatistics();
  const int deathsBefore = stats.GetPilotStats("Scorpion1", 1).deaths;
  const int killsBefore = stats.GetCurrent().kills;
  Pawn* mech = Put("PunchMech", TEAM_PLAYER, Point(4, 4));
  const Point target = mech->GetSpace() + Point(0, -1);
  Pawn* enemy = Put("Scorpion1", TEAM_ENEMY, target, 1);
  ASSERT_EQ(enemy->GetSpace(), target);
  mech->FireWeapon(target, 1);
  for (int i = 0; i < 600 && !enemy->IsDead(); ++i) Frame();
  Frame(60);
  ASSERT_TRUE(enemy->IsDead());
  EXPECT_EQ(stats.GetPilotStats("Scorpion1", 1).deaths, deathsBefore + 1);
  EXPECT_EQ(stats.GetCurrent().kills, killsBefore + 1);
}

// An enemy that a mech pushes to its death (into the water, onto a mine) is that mech's kill:
// its pilot gets the experience and the statistics count the kill for the same pilot.
TEST_F(MissionFlowTest, APushThatKillsIsThePushingPilotsKillInTheStatistics) {
  const struct {
    const char* name;
    bool water;  // else a mine
  } rows[] = {{"drowned", true}, {"mined", false}};
  PilotRecords records;
  EngineLink<PilotLink>::Install(&records);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    player = std::make_unique<BoardPlayer>();
    Start();
    StatTracker& stats = GetCurrentStatistics();
    SquadRecord squad;
    squad.mechTypes = {"PunchMech", "PunchMech", "PunchMech"};
    squad.imageOffsets = {0, 0, 0};
    squad.weapons = {"Prime_Punchmech", "", "Prime_Punchmech", "", "Prime_Punchmech", ""};
    for (const char* id : {"Pilot_Original", "Pilot_Bastion", "Pilot_Ranger"})
      squad.pilots.push_back(std::make_shared<Pilot>(id));
    stats.StartGame(squad);
    // The second mech pushes an enemy that its punch alone does not kill.
    Pawn* mech = Put("PunchMech", TEAM_PLAYER, Point(4, 4));
    mech->SetId(1);
    mech->SetPilot(squad.pilots[1]);
    Pawn* enemy = Put("Scorpion1", TEAM_ENEMY, Point(4, 3), 3);
    const Point behind = Road(Point(4, 2));
    if (row.water)
      B().SetTerrain(behind, TERRAIN_WATER);
    else
      B().SetItem(behind, "Item_Mine");
    const int killsBefore = stats.GetPilotStats("Pilot_Bastion", 0).kills;
    const int xpBefore = squad.pilots[1]->GetXp();
    ASSERT_EQ(mech->FireWeapon(Point(4, 3), 1), 1);
    for (int i = 0; i < 600 && !enemy->IsDead(); ++i) Frame();
    Idle();
    Frame(60);
    ASSERT_TRUE(enemy->IsDead());
    EXPECT_EQ(squad.pilots[1]->GetXp(), xpBefore + 3) << "the enemy's health in experience";
    EXPECT_EQ(stats.GetPilotStats("Pilot_Bastion", 0).kills, killsBefore + 1);
    EXPECT_EQ(stats.GetPilotStats("Pilot_Original", 0).kills, 0);
    EXPECT_EQ(stats.GetPilotStats("Pilot_Ranger", 0).kills, 0);
  }
}

TEST_F(MissionFlowTest, TheGameSpeedSetsTheEnemyPhaseDelay) {
  const struct {
    int speed;
    float delay;
  } rows[] = {{1000, 0.3f}, {500, 0.8f}, {0, 1.3f}};
  for (const auto& row : rows) {
    player = std::make_unique<BoardPlayer>();
    Start();
    SetSetting("speed", row.speed);
    Put("PunchMech", TEAM_PLAYER, Point(4, 4));
    Shooter(Point(3, 4), Point(4, 4));
    ToEnemyPhase();
    for (int i = 0; i < 10 && player->GetCurrentShooter() == nullptr; ++i) Frame();
    ASSERT_NE(player->GetCurrentShooter(), nullptr) << row.speed;
    EXPECT_NEAR(player->GetEnemyPhaseDelay(), row.delay, 1e-4) << row.speed;
    // Fired after that delay.
    int frames = 0;
    while (frames < 200 && player->GetCurrentShooter()->HasQueuedShot()) {
      Frame();
      ++frames;
    }
    EXPECT_NEAR(frames, row.delay / kFrame, 1.01) << row.speed;
  }
}

TEST_F(MissionFlowTest, AnOpenTipFreezesTheCountdownAndKeepsTheShooterSelected) {
  Start();
  Put("PunchMech", TEAM_PLAYER, Point(4, 4));
  Pawn* enemy = Shooter(Point(3, 4), Point(4, 4));
  ToEnemyPhase();
  for (int i = 0; i < 10 && player->GetCurrentShooter() == nullptr; ++i) Frame();
  ASSERT_EQ(player->GetCurrentShooter(), enemy);
  Frame(5);
  const float delay = player->GetEnemyPhaseDelay();
  player->ShowTutorialTip("Tutorial_Boosted", Point(3, 4), 0, 0);
  Frame(100);
  EXPECT_EQ(player->GetEnemyPhaseDelay(), delay);
  EXPECT_EQ(player->GetCurrentShooter(), enemy);
  EXPECT_TRUE(enemy->IsSelected());
  EXPECT_TRUE(enemy->HasQueuedShot());
  // A press over the tip closes it, while the enemy acts; then the countdown goes on.
  const Rect2D box = player->GetTipQueue().front().GetBox();
  gMouse.SetPosition(box.x + box.w / 2, box.y + box.h / 2);
  player->UpdateHover(false);
  player->OnMouseButton(1, 1);
  player->OnMouseButton(0, 1);
  for (int i = 0; i < 200 && player->HasPendingTips(); ++i) Frame();
  EXPECT_FALSE(player->HasPendingTips());
  Frame(3);
  EXPECT_LT(player->GetEnemyPhaseDelay(), delay);
}

// The front tip takes input only while it is drawn: while the radio speaks over it, a press
// over its box and the pad's A leave it open (they are the board's), and the pointer over it
// leaves the board hovered.
TEST_F(MissionFlowTest, ATipTakesNoInputWhileItIsNotDrawn) {
  Start();
  Put("PunchMech", TEAM_PLAYER, Point(4, 4));
  ToPlayerTurn();
  player->ShowTutorialTip("Tutorial_Boosted", Point(3, 4), 0, 0);
  Frame(30);
  const TipBox& tip = player->GetTipQueue().front();
  const Rect2D box = tip.GetBox();
  ASSERT_GT(box.w, 0);
  Internals(*player).voice.ShowCeoText("Tutorial_Boosted");
  ASSERT_TRUE(player->IsVoicePopup());
  gMouse.SetPosition(box.x + box.w / 2, box.y + box.h / 2);
  player->UpdateHover(false);
  EXPECT_FALSE(tip.IsHovered());
  player->OnMouseButton(1, 1);
  player->OnMouseButton(2, 1);
  player->OnGamepadButton(1, 0);
  player->OnGamepadButton(2, 0);
  EXPECT_FALSE(tip.IsClosing());
  // Drawn again, it takes the same press.
  Internals(*player).voice.Clear();
  player->UpdateHover(false);
  player->OnMouseButton(1, 1);
  EXPECT_TRUE(tip.IsClosing());
}

TEST_F(MissionFlowTest, TheEnvironmentStepsOnePerIdleBoardBeforeTheShots) {
  Start("Mission_Tremor");
  Put("PunchMech", TEAM_PLAYER, Point(1, 1));
  Lua("Mission_Tremor.Planned = { Point(3, 3), Point(4, 4) }");
  B().SetTerrain(Point(3, 3), TERRAIN_ROAD);
  B().SetTerrain(Point(4, 4), TERRAIN_ROAD);
  ToEnemyPhase();
  Frame();
  EXPECT_EQ(AlertAt(Point(3, 3)), "Env_Tremor_CombatName");
  EXPECT_EQ(AlertAt(Point(4, 4)), "");
  for (int i = 0; i < 200 && AlertAt(Point(4, 4)).empty(); ++i) Frame();
  EXPECT_EQ(AlertAt(Point(4, 4)), "Env_Tremor_CombatName");
  // The last step is followed by one delay before the enemy turn.
  int frames = 0;
  while (frames < 200 && player->GetState() == BoardPlayer::kEnemyPhase) {
    Frame();
    ++frames;
  }
  EXPECT_NEAR(frames, 0.8f / kFrame, 2);
}

// ---- Enemy turn --------------------------------------------------------------------------------

TEST_F(MissionFlowTest, PlanningTrueThreeTimesAsksFourTimesOneDelayApartBeforeTheRunner) {
  Start("Mission_Tremor");
  Put("PunchMech", TEAM_PLAYER, Point(1, 1));
  Lua("PlanCalls = 0\nSavedPlan = Mission_Tremor.PlanEnvironment\n"
      "function Mission_Tremor:PlanEnvironment() PlanCalls = PlanCalls + 1 "
      "return SavedPlan(self) end\nfunction GetPlanCalls() return PlanCalls end");
  Lua("Mission_Tremor.Planned = {}");
  player->ChangeTurn(BoardPlayer::kEnemyTurn);
  ASSERT_EQ(player->GetState(), BoardPlayer::kEnemyTurn);
  std::vector<int> callFrames;
  int seen = 0;
  for (int frame = 1; frame < 400 && callFrames.size() < 4; ++frame) {
    // The runner has moved nobody before the last call.
    EXPECT_EQ(player->GetRunner().GetActiveUnit(), nullptr) << frame;
    Frame();
    const int now = CallLuaFunction<int>(gActiveLua, "GetPlanCalls");
    if (now != seen) {
      callFrames.push_back(frame);
      seen = now;
    }
  }
  Frame(60);
  Lua("Mission_Tremor.PlanEnvironment = nil");
  EXPECT_EQ(CallLuaFunction<int>(gActiveLua, "GetPlanCalls"), 4);
  ASSERT_EQ(callFrames.size(), 4u);
  for (std::size_t i = 1; i < 4; ++i)
    EXPECT_NEAR(callFrames[i] - callFrames[i - 1], 0.8f / kFrame, 1.01) << i;
  EXPECT_EQ(player->GetEnvironmentPlanTimer(), 100.0f);
}

TEST_F(MissionFlowTest, BlockingTheNextTurnEveryFrameHoldsTheEnemyTurn) {
  Start();
  Put("PunchMech", TEAM_PLAYER, Point(1, 1));
  Put("Scorpion1", TEAM_ENEMY, Point(5, 5));
  player->ChangeTurn(BoardPlayer::kEnemyTurn);
  for (int i = 0; i < 800; ++i) {
    player->BlockNextTurn();
    Frame();
  }
  EXPECT_TRUE(player->GetRunner().IsDone());
  EXPECT_FALSE(player->IsSpawnNeeded());
  EXPECT_EQ(player->GetState(), BoardPlayer::kEnemyTurn);
  Frame(2);
  EXPECT_EQ(player->GetState(), BoardPlayer::kPlayerTurn);
}

// ---- Turn controls -----------------------------------------------------------------------------

TEST_F(MissionFlowTest, EndingTheTurnAsksWhileAMechCanMoveUnlessNoConfirm) {
  for (int noConfirm : {0, 1}) {
    player = std::make_unique<BoardPlayer>();
    Start();
    SetSetting("no_confirm", noConfirm);
    ClearHeard();
    Put("PunchMech", TEAM_PLAYER, Point(2, 2));
    ToPlayerTurn();
    ASSERT_TRUE(player->CanAnyUnitAct());
    player->EndTurn();
    if (noConfirm == 1) {
      EXPECT_FALSE(player->GetConfirmBox().IsOpen());
      EXPECT_EQ(player->GetState(), BoardPlayer::kEnemyPhase);
      continue;
    }
    EXPECT_TRUE(player->GetConfirmBox().IsOpen());
    EXPECT_EQ(player->GetConfirmBox().GetTitleKey(), "Skip_Units_Title");
    EXPECT_TRUE(player->GetConfirmBox().IsToggleShown());
    EXPECT_EQ(player->GetPendingConfirm(), 2);
    EXPECT_EQ(Heard("/ui/battle/end_turn_moves_remain"), 1);
    EXPECT_EQ(player->GetState(), BoardPlayer::kPlayerTurn);
    // No goes on with the turn; Yes ends it.
    Answer(false);
    EXPECT_EQ(player->GetState(), BoardPlayer::kPlayerTurn);
    player->EndTurn();
    Answer(true);
    EXPECT_EQ(player->GetState(), BoardPlayer::kEnemyPhase);
  }
}

TEST_F(MissionFlowTest, UndoTakesMovesBackInReverseOrderUntilAWeaponIsUsed) {
  Start();
  Pawn* first = Put("PunchMech", TEAM_PLAYER, Point(2, 2));
  Pawn* second = Put("PunchMech", TEAM_PLAYER, Point(2, 5));
  Road(Point(3, 2));
  Road(Point(3, 5));
  Put("Scorpion1", TEAM_ENEMY, Point(4, 5));
  ToPlayerTurn();
  // A move as the board click records it: the undo point, the unit on its new tile, its id
  // last in the list (the walk itself plays out only as the board is drawn).
  auto move = [&](Pawn* mech, Point to) {
    mech->SaveUndoState(to);
    mech->SetSpace(to);
    Internals(*player).undoPawns.push_back(mech->GetId());
  };
  move(first, Point(3, 2));
  move(second, Point(3, 5));
  EXPECT_EQ(Internals(*player).undoPawns, (std::vector<int>{first->GetId(), second->GetId()}));
  ASSERT_TRUE(player->CanUndoMove());
  ClearHeard();
  player->UndoMove();
  EXPECT_EQ(second->GetSpace(), Point(2, 5));
  EXPECT_EQ(first->GetSpace(), Point(3, 2));
  player->UndoMove();
  EXPECT_EQ(first->GetSpace(), Point(2, 2));
  EXPECT_EQ(Heard("/ui/battle/undo_move"), 2);
  EXPECT_FALSE(player->CanUndoMove());

  // Two moves, then a weapon: nothing to undo.
  move(first, Point(3, 2));
  move(second, Point(3, 5));
  ASSERT_TRUE(player->CanUndoMove());
  player->DeselectUnit();
  HoverAt(second->GetSpace());
  player->ClickBoard();
  ASSERT_EQ(player->GetSelected(), second);
  ASSERT_TRUE(second->ArmSkill(1));
  HoverAt(Point(4, 5));
  player->ClickBoard();
  EXPECT_EQ(Internals(*player).actions, 1);
  EXPECT_FALSE(player->CanUndoMove());
  player->UndoMove();
  EXPECT_EQ(second->GetSpace(), Point(3, 5));
}

TEST_F(MissionFlowTest, ATimeTravellerGivesASecondResetAndTheButtonCountsThem) {
  Lua("Pilot_Traveler = PilotBase:new({ Skill = 'TimeTravel' })");
  player->StartMission("Mission_Quiet", MissionKind::kOrdinary, 1, "grass_fields");
  Pawn* mech = Put("PunchMech", TEAM_PLAYER, Point(2, 2));
  mech->SetPilot(std::make_shared<Pilot>("Pilot_Traveler"));
  player->StartBattle();
  ASSERT_EQ(player->GetUndoTurns(), 2);
  SetUserSubfolder("");  // the user folder's file cache, built from the disk
  ASSERT_TRUE(WriteTextFile(GetUserFolder() + "undoSave.lua", "-- the turn's start"));
  ASSERT_TRUE(PathExists(GetUserFolder() + "undoSave.lua"));
  ToPlayerTurn();
  EXPECT_EQ(player->GetResetLabel(false), "Reset Turn (2)");
  EXPECT_EQ(player->GetResetLabel(true), "Reset\nTurn");
  // Nothing done yet: nothing to reset.
  EXPECT_FALSE(player->CanResetTurn());
  Internals(*player).actions = 1;
  const char* asked[] = {"Reset_TurnExtra_Title", "Reset_TurnFinal_Title"};
  for (const char* title : asked) {
    Internals(*player).actions = 1;
    ASSERT_TRUE(player->CanResetTurn()) << title;
    player->ResetTurn();
    EXPECT_EQ(player->GetConfirmBox().GetTitleKey(), title);
    EXPECT_FALSE(player->GetConfirmBox().IsToggleShown());
    ClearHeard();
    Answer(true);
    EXPECT_EQ(Heard("/ui/battle/restart_turn"), 1);
    EXPECT_TRUE(player->IsWaitingForIdle());
    EXPECT_EQ(Internals(*player).actions, 0);
    Idle();
    Frame();
    EXPECT_FALSE(player->IsWaitingForIdle());
    // The game loads the turn's start, then the mission takes one reset off.
    player->AfterTurnReset();
  }
  EXPECT_EQ(player->GetUndoTurns(), 0);
  Internals(*player).actions = 1;
  EXPECT_FALSE(player->CanResetTurn());
  EXPECT_EQ(player->GetResetLabel(false), "Reset Used (0)");
}

TEST_F(MissionFlowTest, TheEndTurnButtonPulsesOnceEveryUnitHasActed) {
  Start();
  Put("PunchMech", TEAM_PLAYER, Point(2, 2));
  ToPlayerTurn();
  HoverEndTurn(false);
  player->UpdateEndTurnPulse();
  EXPECT_FALSE(player->IsEndTurnPulsing());
  Internals(*player).actions = 1;
  player->DeactivateUnits();
  ClearHeard();
  for (int i = 0; i < 5; ++i) player->UpdateEndTurnPulse();
  EXPECT_TRUE(player->IsEndTurnPulsing());
  EXPECT_TRUE(player->GetEndTurnTimer().active);
  // Hovered, the pulse goes on.
  HoverEndTurn(true);
  for (int i = 0; i < 5; ++i) player->UpdateEndTurnPulse();
  EXPECT_TRUE(player->IsEndTurnPulsing());
  EXPECT_EQ(Heard("/ui/battle/end_turn_notification"), 1);
}

// ---- Banner, alerts and tips -------------------------------------------------------------------

TEST_F(MissionFlowTest, ABannerFadesInOverAFifthAndOutOverTheLastTenth) {
  Start();
  ASSERT_EQ(player->GetBannerTimer().duration, 1.7f);
  player->StartBanner();
  std::vector<float> alpha;
  while (alpha.size() < 80 && player->GetBannerTimer().active) {
    player->UpdatePhase();
    if (player->GetBannerTimer().active) alpha.push_back(player->GetBannerAlpha());
  }
  // 1.7 s at 1/32 s: 54 frames, the banner ends on the frame that completes its lap.
  ASSERT_EQ(alpha.size(), 54u);
  for (std::size_t i = 0; i < alpha.size(); ++i) {
    const float t = static_cast<float>(i + 1) * kFrame;
    if (t < 0.34f)
      EXPECT_LT(alpha[i], 1.0f) << t;
    else if (t <= 1.53f)
      EXPECT_EQ(alpha[i], 1.0f) << t;
    else
      EXPECT_LT(alpha[i], 1.0f) << t;
  }
  EXPECT_NEAR(alpha[4], 5 * kFrame / 0.34f, 1e-4);
  EXPECT_NEAR(alpha[52], (1.7f - 53 * kFrame) / 0.17f, 1e-3);
  EXPECT_EQ(Heard("/ui/battle/mission_start"), 1);
}

TEST_F(MissionFlowTest, TheBannerSoundFollowsItsKeyAndThePhase) {
  const struct {
    MissionPhase state;
    MissionResult result;
    BattleType battleType;
    const char* key;
    std::vector<const char*> sounds;
  } rows[] = {
      {BoardPlayer::kEnemyPhase,
       BoardPlayer::kRunning,
       BattleType::kOrdinary,
       "State_Enemy",
       {"/ui/battle/enemy_turn"}},
      {BoardPlayer::kPlayerTurn,
       BoardPlayer::kRunning,
       BattleType::kOrdinary,
       "State_Player",
       {"/ui/battle/mission_start"}},
      {BoardPlayer::kOver,
       BoardPlayer::kWon,
       BattleType::kOrdinary,
       "State_Complete",
       {"/ui/battle/mission_complete", "/music/general/victory"}},
      {BoardPlayer::kOver,
       BoardPlayer::kWon,
       BattleType::kFinalFirstStage,
       "State_Complete",
       {"/ui/battle/mission_complete"}},
      {BoardPlayer::kOver,
       BoardPlayer::kLost,
       BattleType::kOrdinary,
       "State_Gameover",
       {"/ui/battle/mission_complete"}},
  };
  for (const auto& row : rows) {
    player = std::make_unique<BoardPlayer>();
    Start();
    player->StartBanner();
    player->SetBannerKey(row.key);
    SetPhase(*player, row.state);
    Internals(*player).result = row.result;
    player->SetBattleType(row.battleType);
    ClearHeard();
    player->UpdatePhase();
    player->UpdatePhase();
    int total = 0;
    for (const auto& entry : Sound().requests) total += static_cast<int>(entry.second.size());
    EXPECT_EQ(total, static_cast<int>(row.sounds.size())) << row.key;
    for (const char* sound : row.sounds) EXPECT_EQ(Heard(sound), 1) << row.key << " " << sound;
  }
}

TEST_F(MissionFlowTest, AnArmedWeaponWithoutTargetsShowsNoTargetEveryFrame) {
  Lua("Test_NoTarget = SkillBase:new({ Name = 'Test_NoTarget' })\n"
      "function Test_NoTarget:GetTargetArea(origin) return PointList() end");
  Start();
  Pawn* mech = Put("PunchMech", TEAM_PLAYER, Point(2, 2));
  mech->AddWeapon("Test_NoTarget");
  mech->PowerAllWeapons(true);
  ToPlayerTurn();
  HoverAt(Point(2, 2));
  player->ClickBoard();
  ASSERT_EQ(player->GetSelected(), mech);
  // Armed through the unit box, as the player arms it (its second weapon).
  player->GetPawnBox().SelectWeapon(1);
  Frame();
  ASSERT_EQ(mech->GetArmedSkill(), 2);
  for (int i = 0; i < 3; ++i) {
    B().GetSpace(Point(2, 2)).alert.Clear();
    Frame();
    EXPECT_EQ(AlertAt(Point(2, 2)), "Alert_NoTarget") << i;
  }
  player->GetPawnBox().CancelArm();
  Frame();
  ASSERT_NE(mech->GetArmedSkill(), 2);
  B().GetSpace(Point(2, 2)).alert.Clear();
  Frame();
  EXPECT_EQ(AlertAt(Point(2, 2)), "");
}

TEST_F(MissionFlowTest, HoveringEndTurnMarksTheUnitsThatCanActAndSoundsOncePerHover) {
  Start();
  Pawn* ready1 = Put("PunchMech", TEAM_PLAYER, Point(2, 2));
  Pawn* ready2 = Put("PunchMech", TEAM_PLAYER, Point(2, 5));
  Pawn* spent = Put("PunchMech", TEAM_PLAYER, Point(5, 5));
  ToPlayerTurn();
  spent->SetActive(false);
  HoverEndTurn(true);
  Frame();
  Frame();
  EXPECT_EQ(AlertAt(ready1->GetSpace()), "Alert_Action");
  EXPECT_EQ(AlertAt(ready2->GetSpace()), "Alert_Action");
  EXPECT_EQ(AlertAt(spent->GetSpace()), "");
  EXPECT_EQ(Heard("/ui/battle/actions_available"), 1);
  HoverEndTurn(false);
  Frame();
  HoverEndTurn(true);
  Frame();
  EXPECT_EQ(Heard("/ui/battle/actions_available"), 2);
}

TEST_F(MissionFlowTest, ClosingThePushTipOpensThePushSlideshow) {
  Start();
  player->ShowTutorialTip("Tutorial_CombatAiming", Point(3, 3), 0, 0);
  player->ShowTutorialTip("Tutorial_CombatPush", Point(2, 2), 1, 0);
  EXPECT_TRUE(player->HasPendingTips());
  EXPECT_EQ(player->GetTipQueue()[1].GetArrowMode(), TipArrow::Vertical);
  // A shown tip leaves the queue once its closing has played, through the queue's service.
  player->GetTipQueue()[0].Close();
  player->ServiceTipQueue();
  ASSERT_EQ(player->GetTipQueue().size(), 1u);
  EXPECT_FALSE(player->GetTutorialAnim().IsShowing());
  player->CloseAllTips();
  EXPECT_TRUE(player->GetTutorialAnim().IsShowing());
  EXPECT_EQ(player->GetTutorialAnim().GetPage(), TutorialAnim::kWeaponsPage);
  EXPECT_FALSE(player->HasPendingTips());
}

// While the push slideshow shows it takes the left press and the gamepad buttons, and the turn
// cannot be ended; A closes it, and the battle takes the buttons again.
TEST_F(MissionFlowTest, TheSlideshowTakesTheBattlesInputWhileItShows) {
  Start();
  Pawn* mech = Put("PunchMech", TEAM_PLAYER, Point(2, 2));
  ToPlayerTurn();
  player->ShowTutorialTip("Tutorial_CombatPush", Point(2, 2), 0, 0);
  player->CloseAllTips();
  TutorialAnim& slideshow = player->GetTutorialAnim();
  ASSERT_TRUE(slideshow.IsShowing());
  HoverAt(mech->GetSpace());  // the slideshow takes the pointer
  EXPECT_EQ(player->GetHovered(), nullptr);
  slideshow.Close();
  HoverAt(mech->GetSpace());
  player->SelectHoveredUnit();
  ASSERT_EQ(player->GetSelected(), mech);
  slideshow.OpenPage(TutorialAnim::kWeaponsPage);
  player->OnMouseButton(1, 3);  // a right press would let the unit go
  EXPECT_EQ(player->GetSelected(), mech);
  player->OnGamepadButton(1, 3);  // Y would end the turn
  player->OnGamepadButton(1, 1);  // B would let the unit go
  EXPECT_EQ(player->GetState(), BoardPlayer::kPlayerTurn);
  EXPECT_EQ(player->GetSelected(), mech);
  EXPECT_TRUE(slideshow.IsShowing());
  player->OnMouseButton(1, 1);  // not on its continue button
  EXPECT_TRUE(slideshow.IsShowing());
  player->OnGamepadButton(1, 0);
  EXPECT_FALSE(slideshow.IsShowing());
  player->OnGamepadButton(1, 1);
  EXPECT_EQ(player->GetSelected(), nullptr) << "B reaches the battle again";
}

// A modal window of the mission takes every kind of input while it shows: no key, press, wheel,
// middle or side button (bound to the board's hotkeys) or pad button reaches the board under the
// tutorial slideshow or the confirm box, nor changes the selection, the phase, the tile panel or
// the held views; Escape closes the window in front.
TEST_F(MissionFlowTest, AModalWindowOfTheMissionTakesEveryInputKind) {
  Start();
  Pawn* first = Put("PunchMech", TEAM_PLAYER, Point(2, 2));
  Pawn* second = Put("PunchMech", TEAM_PLAYER, Point(5, 5));
  ToPlayerTurn();
  struct Input {
    const char* name;
    std::function<void()> send;
    bool answersTheBox = false;  // the confirm box's own key: it answers No and closes
  };
  auto key = [&](int k) {
    player->OnKey(1, k);
    player->OnKey(2, k);
  };
  auto press = [&](int button) {
    player->OnMouseButton(1, button);
    player->OnMouseButton(2, button);
  };
  auto pad = [&](int button) {
    player->OnGamepadButton(1, button);
    player->OnGamepadButton(2, button);
  };
  const Input inputs[] = {
      {"key T", [&] { key('t'); }},
      {"key Info", [&] { key(GetHotkey(HotkeyIndex::Info).primary); }},
      {"key Deselect", [&] { key(GetHotkey(HotkeyIndex::Deselect).primary); }, true},
      {"key Cycle", [&] { key(GetHotkey(HotkeyIndex::Cycle).primary); }},
      {"keys of the mechs",
       [&] {
         key(GetHotkey(HotkeyIndex::SelectMech1).primary);
         key(GetHotkey(HotkeyIndex::SelectMech2).primary);
       }},
      {"key End Turn", [&] { key(GetHotkey(HotkeyIndex::EndTurn).primary); }},
      {"key Overlay held", [&] { player->OnKey(1, GetHotkey(HotkeyIndex::Overlay).primary); }},
      {"right press", [&] { press(3); }},
      {"left press on the other mech",
       [&] {
         HoverAt(second->GetSpace());
         press(1);
       }},
      {"wheel",
       [&] {
         player->OnWheel(1);
         player->OnWheel(-1);
       }},
      {"middle button as End Turn", [&] { press(2); }},
      {"side button as Cycle", [&] { press(4); }},
      {"side button as Info held", [&] { player->OnMouseButton(1, 5); }},
      {"pad B", [&] { pad(1); }},
      {"pad Y", [&] { pad(3); }},
      {"pad undo", [&] { pad(23); }},
  };
  SetHotkey(HotkeyIndex::EndTurn, HotkeyInput::MouseButton(2), 1);
  SetHotkey(HotkeyIndex::Cycle, HotkeyInput::MouseButton(4), 1);
  SetHotkey(HotkeyIndex::Info, HotkeyInput::MouseButton(5), 1);
  TutorialAnim& slideshow = player->GetTutorialAnim();
  ConfirmBox& confirm = player->GetConfirmBox();
  struct Window {
    const char* name;
    std::function<void()> open;
    std::function<bool()> shown;
  };
  const Window windows[] = {
      {"slideshow", [&] { slideshow.OpenPage(TutorialAnim::kWeaponsPage); },
       [&] { return slideshow.IsShowing(); }},
      {"confirm box",
       [&] {
         player->EndTurn();  // a mech can still act: the end of the turn is asked
       },
       [&] { return confirm.IsOpen(); }},
  };
  for (const Window& w : windows) {
    for (const Input& in : inputs) {
      SCOPED_TRACE(std::string(in.name) + " over the " + w.name);
      HoverAt(first->GetSpace());
      player->SelectHoveredUnit();
      ASSERT_EQ(player->GetSelected(), first);
      w.open();
      ASSERT_TRUE(w.shown());
      const bool expanded = player->GetSpaceInfo().IsExpanded();
      in.send();
      EXPECT_EQ(w.shown(), !(in.answersTheBox && &w == &windows[1]));
      EXPECT_EQ(player->GetState(), BoardPlayer::kPlayerTurn);
      EXPECT_EQ(player->GetSelected(), first);
      EXPECT_EQ(player->GetSpaceInfo().IsExpanded(), expanded);
      EXPECT_FALSE(player->IsOverlayHeld());
      EXPECT_FALSE(player->IsInfoHeld());
      // Escape closes the window in front and goes no further.
      player->OnKey(1, 27);
      player->OnKey(2, 27);
      Frame();
      EXPECT_FALSE(w.shown());
      EXPECT_EQ(player->GetState(), BoardPlayer::kPlayerTurn);
      player->SetOverlayKeyHeld(false);
      player->SetInfoKey(false);
    }
  }
  // With no window in front, the same buttons are the board's hotkeys.
  HoverAt(first->GetSpace());
  player->SelectHoveredUnit();
  press(4);
  EXPECT_EQ(player->GetSelected(), second) << "Cycle";
  player->OnMouseButton(1, 5);
  EXPECT_TRUE(player->IsInfoHeld());
  player->OnMouseButton(2, 5);
  EXPECT_FALSE(player->IsInfoHeld());
  ResetHotkeys();
}

// The frame's script-error screen takes the key that closes it: the battle under it sees
// neither its press nor its release, so Space does not end the turn; once closed, Space acts.
TEST_F(MissionFlowTest, TheKeyThatClosesTheScriptErrorScreenNeverReachesTheBattle) {
  // The battle as the frame's game: it gets the keys the frame passes on.
  struct BattleRoot : GameRoot {
    BattleRoot(BoardPlayer& p, std::vector<std::string>& k) : player(p), keys(k) {}
    void OnKey(int state, int key) override {
      keys.push_back(std::to_string(state) + " " + std::to_string(key));
      player.OnKey(state, key);
    }
    BoardPlayer& player;
    std::vector<std::string>& keys;
  };
  struct BattleServices : RecordingServices {
    BoardPlayer* player = nullptr;
    std::vector<std::string> keys;
    GameRoot* CreateGame() override { return new BattleRoot(*player, keys); }
  };
  Start();
  Pawn* mech = Put("PunchMech", TEAM_PLAYER, Point(2, 2));
  ToPlayerTurn();
  mech->Deactivate();  // it has acted
  ASSERT_FALSE(player->CanAnyUnitAct()) << "Space ends this turn without a question";
  BattleServices services;
  services.player = player.get();
  CApp app{services};
  app.OnLoop();  // the frame makes its game
  services.scriptError = "Lua Error: boom";
  app.OnKeyDown(SDLK_SPACE);
  app.OnKeyUp(SDLK_SPACE);
  EXPECT_TRUE(services.scriptError.empty()) << "the release closes the screen";
  EXPECT_EQ(player->GetState(), BoardPlayer::kPlayerTurn);
  EXPECT_TRUE(services.keys.empty()) << services.keys.front();
  app.OnKeyDown(SDLK_SPACE);
  app.OnKeyUp(SDLK_SPACE);
  EXPECT_EQ(player->GetState(), BoardPlayer::kEnemyPhase);
  app.OnCleanup();
}

// ---- Deployment --------------------------------------------------------------------------------

TEST_F(MissionFlowTest, AMechBeingPlacedFollowsThePointerAndSwapsInsideTheZone) {
  Pawn* mechs[3];
  std::vector<Point> zone = StartDeployment(mechs, 4);
  ASSERT_GE(zone.size(), 4u);
  // With two unplaced besides the first, the remaining box shows those two.
  Frame();
  ASSERT_EQ(B().GetPawn(0), mechs[0]);
  EXPECT_EQ(player->GetDeployPick(), 0);
  EXPECT_EQ(player->GetRemainingMechs(), (std::vector<Pawn*>{mechs[1], mechs[2]}));
  // The mech follows the pointer: inside the zone it is being placed, outside it is invalid.
  const Point outside = FreeRoadOutside(zone);
  ASSERT_NE(outside, Point(-1, -1));
  HoverAt(outside);
  Frame();
  EXPECT_EQ(mechs[0]->GetSpace(), outside);
  EXPECT_EQ(mechs[0]->GetHighlightMode(), 3);
  EXPECT_FALSE(player->DeploymentClick());
  EXPECT_EQ(player->GetDeployPick(), 0);
  // Over a chasm outside the zone it stays where it was, alive.
  Point chasm(-1, -1);
  for (int x = 0; x < 8 && chasm.x < 0; ++x)
    for (int y = 0; y < 8 && chasm.x < 0; ++y)
      if (std::find(zone.begin(), zone.end(), Point(x, y)) == zone.end() &&
          !B().IsPawnSpace(Point(x, y)) && Point(x, y) != outside &&
          B().GetTerrain(x, y) == TERRAIN_ROAD)
        chasm = Point(x, y);
  ASSERT_NE(chasm, Point(-1, -1));
  B().SetTerrain(chasm, TERRAIN_HOLE);
  HoverAt(chasm);
  Frame();
  Frame();
  EXPECT_EQ(mechs[0]->GetSpace(), outside);
  EXPECT_FALSE(mechs[0]->IsDead());
  for (int id = 0; id < 3; ++id) {
    HoverAt(zone[id]);
    Frame();
    EXPECT_EQ(mechs[id]->GetSpace(), zone[id]) << id;
    EXPECT_EQ(mechs[id]->GetHighlightMode(), 1) << id;
    ASSERT_TRUE(player->DeploymentClick()) << id;
    Frame();
  }
  // All down: no pick, nothing remaining.
  EXPECT_EQ(player->GetDeployPick(), BoardPlayer::kNoPick);
  EXPECT_TRUE(player->GetRemainingMechs().empty());
  // A placed mech, selected, follows the pointer again and swaps with another in the zone.
  HoverAt(zone[0]);
  player->OnMouseButton(1, 1);
  ASSERT_EQ(player->GetSelected(), mechs[0]);
  HoverAt(zone[3]);
  Frame();
  EXPECT_EQ(player->GetDeployPick(), 0);
  EXPECT_EQ(mechs[0]->GetSpace(), zone[3]);
  HoverAt(zone[1]);
  Frame();
  EXPECT_EQ(mechs[0]->GetSpace(), zone[1]);
  EXPECT_EQ(mechs[1]->GetSpace(), zone[3]);
  EXPECT_EQ(mechs[1]->GetHighlightMode(), 4);
  // A free zone tile turned to water stays in the zone only for a mech that does not sink.
  const Point last = zone.back();
  ASSERT_FALSE(B().IsPawnSpace(last));
  B().SetTerrain(last, TERRAIN_WATER);
  player->UpdateDeployZone();
  const std::vector<Point>& now = player->GetDeployZone();
  EXPECT_EQ(std::find(now.begin(), now.end(), last) != now.end(), mechs[0]->IsMassiveBody());
}

// With the pointer off the board the mech being placed is drawn on no tile the pointer crossed:
// one not yet put down leaves the board, a placed one picked up again goes back to its tile.
TEST_F(MissionFlowTest, AMechBeingPlacedGoesBackWhenThePointerLeavesTheBoard) {
  Pawn* mechs[3];
  const std::vector<Point> zone = StartDeployment(mechs, 4);
  ASSERT_GE(zone.size(), 4u);
  const auto offBoard = [&] {
    gMouse.SetPosition(2, 2);
    player->UpdateHover(false);
    ASSERT_FALSE(B().IsValid(player->GetHoverTile()));
  };

  // The first mech, not yet put down, follows the pointer over two tiles of the zone.
  HoverAt(zone[0]);
  Frame();
  HoverAt(zone[1]);
  Frame();
  ASSERT_EQ(mechs[0]->GetSpace(), zone[1]);
  offBoard();
  Frame();
  EXPECT_FALSE(B().IsValid(mechs[0]->GetSpace()));
  EXPECT_FALSE(B().IsPawnSpace(zone[1]));
  // Back over the board it follows again, and a click puts it down there.
  HoverAt(zone[2]);
  Frame();
  EXPECT_EQ(mechs[0]->GetSpace(), zone[2]);
  ASSERT_TRUE(player->DeploymentClick());
  Frame();
  // The next one, picked by itself, leaves the placed one where the click put it.
  ASSERT_EQ(player->GetDeployPick(), 1);
  HoverAt(zone[3]);
  Frame();
  ASSERT_EQ(mechs[1]->GetSpace(), zone[3]);
  offBoard();
  Frame();
  EXPECT_FALSE(B().IsValid(mechs[1]->GetSpace()));
  EXPECT_EQ(mechs[0]->GetSpace(), zone[2]);

  // With all three down, a placed mech picked up again goes back to its tile.
  for (const Point tile : {zone[3], zone[1]}) {
    HoverAt(tile);
    Frame();
    ASSERT_TRUE(player->DeploymentClick());
    Frame();
  }
  ASSERT_EQ(player->GetDeployPick(), BoardPlayer::kNoPick);
  HoverAt(zone[2]);
  player->OnMouseButton(1, 1);
  ASSERT_EQ(player->GetSelected(), mechs[0]);
  HoverAt(zone[0]);
  Frame();
  ASSERT_EQ(mechs[0]->GetSpace(), zone[0]);
  offBoard();
  Frame();
  EXPECT_EQ(mechs[0]->GetSpace(), zone[2]);
  EXPECT_FALSE(B().IsPawnSpace(zone[0]));
}

// The last mech following the pointer stands on the board before a click puts it down: the
// deployment is not over yet, neither outside the zone nor inside it, by the End Turn key or
// pad Y. Once the click puts it down, the key ends the deployment.
TEST_F(MissionFlowTest, TheLastMechOnlyFollowingThePointerIsNotYetDeployed) {
  Pawn* mechs[3];
  const std::vector<Point> zone = StartDeployment(mechs, 3);
  ASSERT_GE(zone.size(), 3u);
  for (int id = 0; id < 2; ++id) {
    HoverAt(zone[id]);
    Frame();
    ASSERT_TRUE(player->DeploymentClick()) << id;
    Frame();
  }
  ASSERT_EQ(player->GetDeployPick(), 2);
  const Point outside = FreeRoadOutside(zone);
  ASSERT_NE(outside, Point(-1, -1));
  const int endTurn = GetHotkey(HotkeyIndex::EndTurn).primary;
  for (const Point tile : {outside, zone[2]}) {
    SCOPED_TRACE(tile.GetString());
    HoverAt(tile);
    Frame();
    ASSERT_EQ(mechs[2]->GetSpace(), tile);
    ASSERT_TRUE(B().AreMechsPlaced()) << "it stands on the board";
    EXPECT_FALSE(player->AreMechsDeployed());
    player->OnKey(1, endTurn);
    player->OnKey(2, endTurn);
    EXPECT_EQ(player->GetState(), BoardPlayer::kDeployment) << "End Turn key";
    player->OnGamepadButton(1, 3);
    player->OnGamepadButton(2, 3);
    EXPECT_EQ(player->GetState(), BoardPlayer::kDeployment) << "pad Y";
  }
  ASSERT_TRUE(player->DeploymentClick());
  Frame();
  EXPECT_TRUE(player->AreMechsDeployed());
  EXPECT_EQ(mechs[2]->GetSpace(), zone[2]);
  player->OnKey(1, endTurn);
  player->OnKey(2, endTurn);
  EXPECT_EQ(player->GetState(), BoardPlayer::kEnemyPhase);
}

TEST_F(MissionFlowTest, TheLastMechBeingPlacedShowsNoRemainingBox) {
  Pawn* mechs[3];
  const std::vector<Point> zone = StartDeployment(mechs, 3);
  mechs[0]->SetSpace(Road(zone[0]));
  mechs[1]->SetSpace(Road(zone[1]));
  player->SetDeployPick(BoardPlayer::kNoPick);
  Frame();
  EXPECT_EQ(player->GetDeployPick(), 2);
  EXPECT_TRUE(player->GetRemainingMechs().empty());
}

TEST_F(MissionFlowTest, ALandAnywherePilotGetsABiggerZoneAndPreviewsItsLanding) {
  Lua("Pilot_Dropper = PilotBase:new({ Skill = 'Deploy_Anywhere' })");
  player->StartMission("Mission_Quiet", MissionKind::kOrdinary, 1, "grass_fields");
  Pawn* dropper = SquadMech(0);
  dropper->SetPilot(std::make_shared<Pilot>("Pilot_Dropper"));
  Pawn* other = SquadMech(1);
  player->StartBattle();
  Frame();
  ASSERT_EQ(player->GetState(), BoardPlayer::kDeployment);
  const std::size_t ordinary = B().GetDeploymentSpaces(false).size();
  EXPECT_GT(player->GetDeployZone().size(), ordinary);
  // Land at (5, 4): a player unit to the left, a building below, free road above and right.
  const Point landing = Road(Point(5, 4));
  Road(Point(5, 3));
  Road(Point(6, 4));
  other->SetSpace(Road(Point(4, 4)));
  B().SetTerrain(Point(5, 5), TERRAIN_BUILDING);
  HoverAt(landing);
  Frame();
  ASSERT_EQ(dropper->GetSpace(), landing);
  EXPECT_EQ(B().GetSpace(Point(5, 3)).previewDamage.iDamage, 1);
  EXPECT_EQ(B().GetSpace(Point(6, 4)).previewDamage.iDamage, 1);
  EXPECT_FALSE(B().GetSpace(Point(4, 4)).previewDamage.HasLocation());
  EXPECT_FALSE(B().GetSpace(Point(5, 5)).previewDamage.HasLocation());
}

TEST_F(MissionFlowTest, TheDeploymentZoneFadesInToHalf) {
  player->StartMission("Mission_Quiet", MissionKind::kOrdinary, 1, "grass_fields");
  SquadMech(0);
  player->StartBattle();
  Frame();
  ASSERT_EQ(player->GetState(), BoardPlayer::kDeployment);
  Frame(40);
  EXPECT_EQ(player->GetZoneFade(), 0.5f);
  const GL_Color c = B().GetSpace(player->GetDeployZone()[0]).tileColor;
  EXPECT_NEAR(c.r, 217.0f, 0.01f);
  EXPECT_NEAR(c.a, 0.5f, 0.01f);
}

// ---- Environment, mission end and game over ----------------------------------------------------

TEST_F(MissionFlowTest, TheEnvironmentTipOpensOnceWhenItsWarningFirstShows) {
  ResetProgressState();  // never seen
  Start("Mission_Tremor");
  Put("PunchMech", TEAM_PLAYER, Point(1, 1));
  ToPlayerTurn();
  ASSERT_TRUE(player->GetEnvWarning().IsShown());
  Frame();
  ASSERT_EQ(player->GetTipQueue().size(), 1u);
  EXPECT_EQ(player->GetTipQueue().front().GetText(), "Tutorial_Environment");
  EXPECT_TRUE(IsTutorialSeen("Tutorial_Environment"));
  player->CloseAllTips();
  Frame(60);
  EXPECT_FALSE(player->HasPendingTips()) << "seen once, never again";
}

TEST_F(MissionFlowTest, TheUnitListMarksItsFramesOnlyInThePlayersPhases) {
  Start();
  Pawn* mech = Put("PunchMech", TEAM_PLAYER, Point(4, 4));
  ToPlayerTurn();
  HoverAt(Point(4, 4));
  player->ClickBoard();
  ASSERT_EQ(player->GetSelected(), mech);
  Frame();
  PawnList& list = player->GetPawnList();
  ASSERT_FALSE(list.rows.empty());
  EXPECT_EQ(player->GetPawnBox().GetMode(), BoardPlayer::kPlayerTurn);
  const GL_Color lit = list.GetRowColour(0);
  EXPECT_EQ(lit.b, 103) << "the selected mech's frame is yellow";
  player->ChangeTurn(BoardPlayer::kEnemyPhase);
  Frame();
  EXPECT_EQ(player->GetPawnBox().GetMode(), BoardPlayer::kEnemyPhase);
  mech->SetSelected(true);  // as the enemy's shooter is
  const GL_Color plain = list.GetRowColour(0);
  EXPECT_EQ(plain.r, 73);
  EXPECT_EQ(plain.b, 121);
}

TEST_F(MissionFlowTest, TheRandomBeltReadsTheTextsOfTheBeltLineAndKeepsItsOwnIcon) {
  std::istringstream csv(
      "Key,English\nEnv_BeltLine_Name,Conveyor Belts\nEnv_BeltLine_Text,Belts move units.\n");
  LoadTextCsv(csv, "belt.csv", {"English"});
  Lua("Env_BeltRandom = { GetCombatIcon = function(self) return 'combat/icons/env_tremor.png' "
      "end, GetInQueue = function(self) return true end, GetName = function(self) return "
      "'random' end, GetText = function(self) return 'random' end, GetStratText = "
      "function(self) return 'random' end, GetCombatName = function(self) return 'random' end }\n"
      "Env_BeltLine = { GetCombatIcon = function(self) return '' end, GetInQueue = "
      "function(self) return false end }");
  EnvWarning warning;
  warning.SetEnvironment("Env_BeltRandom");
  EXPECT_EQ(warning.GetEnvironment(), "Env_BeltLine");
  EXPECT_EQ(warning.nameKey, "Env_BeltLine_Name");
  EXPECT_EQ(warning.textKey, "Env_BeltLine_Text");
  EXPECT_EQ(warning.stratTextKey, "Env_BeltLine_StratText");
  EXPECT_EQ(warning.combatNameKey, "Env_BeltLine_CombatName");
  EXPECT_EQ(warning.combatIcon, "combat/icons/env_tremor.png");
  EXPECT_TRUE(warning.inQueue);
  // Without texts of its own the environment's methods give them.
  warning.SetEnvironment("Env_Tremor");
  EXPECT_EQ(warning.nameKey, "Env_Tremor_Name");
  Lua("Env_Plain = { GetCombatIcon = function(self) return '' end, GetInQueue = function(self) "
      "return false end, GetName = function(self) return 'Plain' end, GetText = function(self) "
      "return 'Plain text' end, GetStratText = function(self) return '' end, GetCombatName = "
      "function(self) return 'PLAIN' end }");
  warning.SetEnvironment("Env_Plain");
  EXPECT_EQ(warning.nameKey, "Plain");
  EXPECT_EQ(warning.combatNameKey, "PLAIN");
  EXPECT_EQ(warning.icon, nullptr);
}

TEST_F(MissionFlowTest, TheWinTestFollowsTheTurnLimitTheBoardAndTheScript) {
  Lua("Mission_Limit = MissionBase:new({ ID = 'Mission_Limit', MapTags = {}, "
      "Map = 'grass_fields', TurnLimit = 4, Blocked = false, Pending = false })\n"
      "function Mission_Limit:BaseStart() end\n"
      "function Mission_Limit:IsEndBlocked() return self.Blocked end\n"
      "function Mission_Limit:IsEnvironmentEffect() return self.Pending end");
  const struct {
    int limit;
    int turn;
    MissionPhase state;
    bool enemy;
    bool blocked;
    bool pending;
    bool tutorial;
    bool won;
  } rows[] = {
      // Limit 4: every enemy dead on turn 2 goes on; on turn 4 it ends in the player turn.
      {4, 2, BoardPlayer::kPlayerTurn, false, false, false, false, false},
      {4, 4, BoardPlayer::kPlayerTurn, false, false, false, false, true},
      {4, 4, BoardPlayer::kPlayerTurn, false, true, false, false, false},
      {4, 4, BoardPlayer::kPlayerTurn, false, false, true, false, false},
      {4, 4, BoardPlayer::kPlayerTurn, true, false, false, false, false},
      // The last turn's enemy turn ends it whatever is left.
      {4, 4, BoardPlayer::kEnemyTurn, true, false, false, false, true},
      // No limit: as soon as the last enemy is gone.
      {-1, 7, BoardPlayer::kPlayerTurn, true, false, false, false, false},
      {-1, 7, BoardPlayer::kPlayerTurn, false, false, false, false, true},
      // The tutorial: nothing before turn 4.
      {-1, 3, BoardPlayer::kPlayerTurn, false, false, false, true, false},
      {-1, 4, BoardPlayer::kPlayerTurn, false, false, false, true, true},
  };
  for (const auto& row : rows) {
    player = std::make_unique<BoardPlayer>();
    player->StartMission("Mission_Limit", MissionKind::kOrdinary, 1, "grass_fields");
    player->StartBattle();
    Lua("Mission_Limit.TurnLimit = " + std::to_string(row.limit) +
        " Mission_Limit.Blocked = " + (row.blocked ? "true" : "false") +
        " Mission_Limit.Pending = " + (row.pending ? "true" : "false"));
    if (row.tutorial) player->SetTutorial(true);
    if (row.enemy) Put("Scorpion1", TEAM_ENEMY, Point(5, 5));
    player->SetCurrentTurn(row.turn);
    SetPhase(*player, row.state);
    EXPECT_EQ(player->IsMissionWon(), row.won)
        << "limit " << row.limit << " turn " << row.turn << " state " << row.state
        << (row.enemy ? " enemy" : "") << (row.blocked ? " blocked" : "")
        << (row.pending ? " pending" : "") << (row.tutorial ? " tutorial" : "");
  }
  // A queued spawn or a queued attack keeps the board from being clear.
  player = std::make_unique<BoardPlayer>();
  player->StartMission("Mission_Limit", MissionKind::kOrdinary, 1, "grass_fields");
  player->StartBattle();
  Lua("Mission_Limit.TurnLimit = -1 Mission_Limit.Blocked = false Mission_Limit.Pending = false");
  EXPECT_TRUE(player->IsBoardClear());
  Pawn* mech = Put("PunchMech", TEAM_PLAYER, Point(2, 2));
  mech->QueueShot(Point(2, 3), 1);
  ASSERT_TRUE(mech->HasQueuedShot());
  EXPECT_FALSE(player->IsBoardClear());
  mech->ClearQueued();
  Lua("Board:SpawnPawn('Scorpion1')");
  EXPECT_FALSE(player->IsBoardClear());
}

TEST_F(MissionFlowTest, ARewardsScriptPartsRunInOrderAndASecretPodHoldsACore) {
  Start();
  Lua("EffectOrder = ''\nfunction Test_EffectFunction() EffectOrder = EffectOrder .. 'f' end\n"
      "function Mission_Quiet:Test_EffectMethod() EffectOrder = EffectOrder .. 'm' end\n"
      "function GetEffectOrder() return EffectOrder end");
  Effect effect;
  effect.function = "Test_EffectFunction";
  effect.method = "Test_EffectMethod";
  effect.lua = "EffectOrder = EffectOrder .. 'l'";
  player->ApplyEffect(effect);
  EXPECT_EQ(CallLuaFunction<std::string>(gActiveLua, "GetEffectOrder"), "fml");
  // A failing chunk leaves no error behind.
  effect = Effect();
  effect.lua = "error('boom')";
  player->ApplyEffect(effect);
  EXPECT_EQ(gActiveLua.GetError(), "");

  Lua("Mission_Quiet.BlockSecret = true");
  EXPECT_FALSE(player->CanRevealSecret());
  Lua("Mission_Quiet.BlockSecret = false");
  ASSERT_EQ(player->CanRevealSecret(), B().HasSecretSite());
  player->MakeSecretPod();
  EXPECT_EQ(Internals(*player).secret, 1);
  EXPECT_EQ(player->GetPodReward().cores, 1);
  // The profile picks one of the scripts' time travellers for the pod.
  const std::vector<std::string> travellers = gActiveLua.GetStringList("GetKYVPilots");
  EXPECT_NE(std::find(travellers.begin(), travellers.end(), player->GetPodReward().pilot),
            travellers.end())
      << player->GetPodReward().pilot;
}

// Every mech destroyed in the player's own turn, then the turn ended: the enemies act, and the
// next player turn ends the mission as lost; its end banner runs out and the mission closes.
TEST_F(MissionFlowTest, EndingTheTurnWithEveryMechDestroyedClosesTheMissionAsLost) {
  player->StartMission("Mission_Kill", MissionKind::kOrdinary, 1, "grass_fields");
  player->StartBattle();
  for (const Point at : {Point(1, 1), Point(1, 3), Point(1, 5)}) Put("PunchMech", TEAM_PLAYER, at);
  ToPlayerTurn();
  B().KillPawns(TEAM_MECH);
  player->EndTurn();
  EXPECT_FALSE(player->GetConfirmBox().IsOpen()) << "no mech left to ask about";
  int frames = 0;
  for (; frames < 20000 && !player->IsClosed(); ++frames) Frame();
  EXPECT_TRUE(player->IsClosed()) << "stuck in phase " << player->GetState() << ", board busy "
                                  << B().IsBusy();
  EXPECT_EQ(player->GetResult(), BoardPlayer::kLost);
  EXPECT_EQ(player->GetResultsScreen().GetTitle(), "Victory_RegionLost");
}

TEST_F(MissionFlowTest, GameOverSwarmsTheFreeRoadsOfAFullBoard) {
  Start();
  ToPlayerTurn();
  gGamepad.TakeRumbleRequests();
  // Units on every free road tile but five.
  std::vector<Point> free;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      if (B().GetTerrain(x, y) == TERRAIN_ROAD && !B().IsPawnSpace(Point(x, y)))
        free.emplace_back(x, y);
  ASSERT_GT(free.size(), 20u);
  for (std::size_t i = 5; i < free.size(); ++i) B().AddPawn(Make("Scorpion1", TEAM_ENEMY), free[i]);
  const std::size_t before = B().GetPawnList().size();
  calls.clear();
  player->GameOver();
  EXPECT_EQ(player->GetState(), BoardPlayer::kOver);
  EXPECT_EQ(player->GetBannerKey(), "State_Gameover");
  EXPECT_TRUE(player->GetBannerTimer().active);
  EXPECT_TRUE(VoicePopupsSuppressed);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "voice Gameover -1"), calls.end());
  const std::vector<std::string> rumbles = gGamepad.TakeRumbleRequests();
  EXPECT_NE(std::find(rumbles.begin(), rumbles.end(), "gameover"), rumbles.end());
  std::vector<int> spawnedAt;
  for (int frame = 1; frame < 2000 && B().IsBusy(); ++frame) {
    const std::size_t count = B().GetPawnList().size();
    B().Update();
    for (std::size_t n = count; n < B().GetPawnList().size(); ++n) spawnedAt.push_back(frame);
  }
  ASSERT_EQ(B().GetPawnList().size(), before + 5);
  const std::set<std::string> swarm = {"Scorpion1", "Hornet1", "Beetle1"};
  for (std::size_t i = before; i < B().GetPawnList().size(); ++i) {
    const Pawn* unit = B().GetPawnList()[i];
    EXPECT_EQ(swarm.count(unit->GetType()), 1u) << unit->GetType();
    EXPECT_NE(std::find(free.begin(), free.begin() + 5, unit->GetSpace()), free.begin() + 5);
  }
  ASSERT_EQ(spawnedAt.size(), 5u);
  for (std::size_t i = 1; i < spawnedAt.size(); ++i)
    EXPECT_NEAR(spawnedAt[i] - spawnedAt[i - 1], 0.3f / kFrame, 1.5f) << i;
}

}  // namespace

namespace {

// A click on the selected mech's reachable tile walks it there along the board's path.
TEST_F(MissionFlowTest, AClickOnAReachableTileMovesTheSelectedMech) {
  player->StartMission("Mission_Quiet", MissionKind::kOrdinary, 1, "grass_fields");
  Pawn* mech = SquadMech(0);
  B().PlaceMechs(PointList());
  ToPlayerTurn();
  Idle();
  // The pointer onto a tile, wherever the board lies on the screen this frame.
  auto pointAt = [&](Point tile) {
    for (int dx = -2; dx <= 2; ++dx)
      for (int dy = -2; dy <= 2; ++dy) {
        HoverAt(tile + Point(dx, dy));
        if (player->GetHoverTile() == tile) return;
      }
    FAIL() << "no pointer position hovers " << tile.GetString();
  };
  const Point from = mech->GetSpace();
  pointAt(from);
  player->ClickBoard();
  ASSERT_EQ(player->GetSelected(), mech);
  Frame();  // the unit box arms the move
  ASSERT_EQ(mech->GetArmedSkill(), 0);
  Point to(-1, -1);
  for (Point step : {Point(1, 0), Point(-1, 0), Point(0, 1), Point(0, -1)})
    if (B().IsValid(from + step) && !B().IsBlocked(from + step, mech->GetPathProf()))
      to = from + step;
  ASSERT_NE(to, Point(-1, -1));
  pointAt(to);
  player->ClickBoard();
  EXPECT_EQ(Internals(*player).undoPawns, std::vector<int>{mech->GetId()});
  Frame();
  Idle();
  EXPECT_EQ(mech->GetSpace(), to);
  player->UndoMove();
  EXPECT_EQ(mech->GetSpace(), from);
}

// The scripting guide's examples work as written: its weapon of a file of its own and its enemy
// load into the game's scripts, and in a practice battle the weapon fires at that enemy and the
// enemy queues its attack. Runs in a child: the examples replace some of our own definitions.
TEST_F(MissionFlowTest, TheGuidesExampleWeaponAndEnemyFightInAPracticeBattle) {
  std::ifstream guide(TestsPath("/../doc/lua_guide.md"));
  std::stringstream text;
  text << guide.rdbuf();
  // The guide's Lua examples, each the text between a "```lua" line and the next "```" line.
  std::vector<std::string> blocks;
  std::istringstream lines(text.str());
  bool inBlock = false;
  for (std::string line; std::getline(lines, line);) {
    if (!inBlock && line == "```lua") {
      inBlock = true;
      blocks.emplace_back();
    } else if (inBlock && line == "```") {
      inBlock = false;
    } else if (inBlock) {
      blocks.back() += line + "\n";
    }
  }
  const auto block = [&](const std::string& start) {
    for (const std::string& b : blocks)
      if (b.rfind(start, 0) == 0) return b;
    return std::string();
  };
  const std::string weapon = block("Prime_Hammer = SkillBase:new(");
  const std::string enemy = block("Scorpion1 = PawnBase:new(");
  const std::string attack = block("function ScorpionAtk1:GetSkillEffect(");
  ASSERT_NE(weapon, "");
  ASSERT_NE(enemy, "");
  ASSERT_NE(attack, "");

  const int code = RunInChild([&] {
    // As the guide says: the weapon's file loads after weapons.lua, and the punch mech carries it
    // first.
    if (!gActiveLua.LoadString(weapon) || !gActiveLua.LoadString(enemy) ||
        !gActiveLua.LoadString(attack) ||
        !gActiveLua.LoadString("PunchMech.SkillList = { \"Prime_Hammer\", \"Prime_Punchmech\" }"))
      return 1;
    player->StartMission("Mission_Test", MissionKind::kTestDrive, 1, "");
    player->StartBattle();
    player->SetTestDrive(true);
    Pawn* scorpion = Put("Scorpion1", TEAM_ENEMY, Point(3, 3), 3);
    Pawn* mech = Put("PunchMech", TEAM_PLAYER, Point(3, 4));
    ToPlayerTurn();
    const auto skills = mech->GetSkills(false);
    if (skills.size() < 2 || skills[1]->GetId() != "Prime_Hammer") return 2;
    if (mech->FireWeapon(Point(3, 3), 1) != 1) return 3;
    for (int i = 0; i < 600 && !scorpion->IsDead(); ++i) Frame();
    if (!scorpion->IsDead()) return 4;  // three damage on a scorpion of three health
    Pawn* second = Put("Scorpion1", TEAM_ENEMY, Point(2, 4), 3);
    second->QueueShot(Point(3, 4), 1);
    if (!second->HasQueuedShot()) return 5;
    if (!gActiveLua.GetError().empty()) return 6;
    return 0;
  });
  EXPECT_EQ(code, 0);
}

}  // namespace
