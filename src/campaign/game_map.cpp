#include "campaign/game_map.h"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <optional>

#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/settings.h"
#include "battle_ui/tip_box.h"
#include "battle_ui/tutorial_switches.h"
#include "battle_ui/voice_box.h"
#include "battle_ui/voice_popups.h"
#include "board/board.h"
#include "board/board_space.h"
#include "board/tip_link.h"
#include "campaign/campaign_commands.h"
#include "campaign/choice_event.h"
#include "campaign/incident_region.h"
#include "campaign/island_map.h"
#include "core/lua_table_writer.h"
#include "core/random.h"
#include "mission/board_player.h"
#include "mission/victory_screen.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "progress/achievement_record.h"
#include "progress/achievements.h"
#include "progress/profiles.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "script/lua_lookups.h"
#include "script/lua_table.h"
#include "script/save_read.h"
#include "sound/sound.h"
#include "ui/gamepad.h"
#include "ui/mouse.h"
#include "units/pawn.h"
#include "units/pilot.h"

int GameMap::GetSector() const {
  const int sector = islandMap.GetSector();
  return sector <= 0 ? 1 : std::min(sector + 1, 4);
}

int GameMap::GetTeamTurn() const {
  return missionPlayer ? missionPlayer->GetTeamTurn() : TEAM_NONE;
}

bool GameMap::IsIslandUnlocked(int island) const { return GetProfile("").IsIslandUnlocked(island); }

std::string GameMap::GetSquad() const { return GetCurrentSquadName(GetProfile("")); }

int GameMap::GetTurnCount() const { return missionPlayer ? missionPlayer->GetTurnCount() : 0; }

ValueBar GameMap::GetPower() { return powerBar; }

Corporation GameMap::GetCorp() const { return islandMap.GetCorporation(); }

void GameMap::AddObjective(const std::string& text, const std::string& param1,
                           const std::string& param2, int type, int rep, int potential,
                           int category) {
  if (missionPlayer)
    missionPlayer->AddObjectiveLine(text, param1, param2, type, rep, potential, category);
}

void GameMap::AddNote(const std::string& text) {
  if (missionPlayer) missionPlayer->AddNote(text);
}

void GameMap::AddVoicePopup(const VoicePopup& popup) { QueueVoicePopup(popup); }

bool GameMap::IsVoicePopup() const {
  return missionPlayer ? missionPlayer->IsVoicePopup() : IsVoiceQueued();
}

void GameMap::AddTip(const std::string& key, Point at) {
  if (missionPlayer)
    missionPlayer->QueueTip(key, at);
  else
    tips.emplace_back(at, key, key == "Tutorial_Cores", Point(-1, -1));
}

bool GameMap::IsTip() const {
  if (IsMissionActive()) return missionPlayer->HasPendingTips();
  return !tips.empty();
}

void GameMap::ClearTips() {
  if (missionPlayer) {
    missionPlayer->CloseAllTips();
    return;
  }
  // Each tip closes with its sound.
  for (TipBox& tip : tips) tip.Close();
  tips.clear();
}

void GameMap::CloseTipsAt(Point at) {
  if (missionPlayer) missionPlayer->CloseTipsAt(at);
  for (auto tip = tips.begin(); tip != tips.end();) {
    if (tip->GetAnchor() == at) {
      tip->Close();
      tip = tips.erase(tip);
    } else {
      ++tip;
    }
  }
}

void GameMap::AddTutorial(const std::string& key, Point at) {
  EngineLink<TipLink>::Get().ShowTutorialTip(key, at, false);
}

void GameMap::AddPermaTip(const std::string& key, Point at) {
  if (missionPlayer) missionPlayer->QueuePermanentTip(key, at);
}

void GameMap::AddVerticalInterfaceTip(const std::string& key, Point at, bool flag) {
  if (missionPlayer)
    missionPlayer->ShowTutorialTip(key, at, 1, flag ? 1 : 0);
  else {
    tips.emplace_back(at, key, false, Point(-1, -1));
    tips.back().SetArrowMode(TipArrow::Vertical);
  }
}

void GameMap::AddInterfaceTip(const std::string& key, Point at, bool flag) {
  if (missionPlayer)
    missionPlayer->ShowTutorialTip(key, at, 2, flag ? 1 : 0);
  else
    tips.emplace_back(at, key, false, Point(-1, -1));
}

void GameMap::BlockNextTurn() {
  if (missionPlayer) missionPlayer->BlockNextTurn();
}

namespace {

// The living player units of a battle's board.
std::vector<Pawn*> LivingMechs(const BoardPlayer& mission) {
  std::vector<Pawn*> living;
  if (const Board* board = mission.GetBoard())
    for (Pawn* pawn : board->GetTeamPawns(TEAM_MECH))
      if (!pawn->IsDead()) living.push_back(pawn);
  return living;
}

}  // namespace

Pawn* GameMap::GetRandomVoice() const {
  if (!IsMissionActive()) return squad.GetRandomVoicePawn();
  const std::vector<Pawn*> living = LivingMechs(*missionPlayer);
  if (living.empty()) return nullptr;
  return living[static_cast<std::size_t>(random_int(static_cast<int>(living.size())))];
}

int GameMap::GetAnotherVoice(int first, int second) const {
  if (!IsMissionActive()) return squad.GetAnotherVoicePawn(first, second);
  std::vector<int> others;
  for (const Pawn* pawn : LivingMechs(*missionPlayer))
    if (pawn->GetId() != first && pawn->GetId() != second) others.push_back(pawn->GetId());
  if (others.empty()) return -1;
  return others[static_cast<std::size_t>(random_int(static_cast<int>(others.size())))];
}

void GameMap::ModifyPowerGrid(int amount) {
  if (MissionTakesPowerChanges()) powerBar.ChangePower(amount, false);
}

Pawn* GameMap::GetPawn(int id) const {
  if (IsMissionActive()) {
    const Board* board = missionPlayer->GetBoard();
    return board ? board->GetPawn(id) : nullptr;
  }
  return squad.GetPawn(id);
}

bool GameMap::IsEvent(int id) const { return GameEventLog::IsEvent(id); }

int GameMap::GetEventCount(int id) const { return GameEventLog::GetEventCount(id); }

bool GameMap::IsMechClass(const std::string& className) const {
  return squad.HasMechClass(className);
}

void GameMap::TriggerSound(const std::string& event) { PlaySound(event, "", 0); }

std::string GameMap::GetItems() const {
  std::string text;
  for (const std::string& id : squad.GetItems())
    if (!id.empty()) text += id + ",";
  return text;
}

// ---- Lifetime and a new run ---------------------------------------------------------------------

GameMap::GameMap() {
  EngineLink<ActiveLuaLinks>::Get().SetGame(gActiveLua, this);
  voiceBox.SetFlag(true);
  voiceBox.SetPawnHolder(&squad);
  squad.SetQuest(&islandMap.GetQuest());
  squad.SetCorporation(&islandMap.GetCorporation());
  language = GetLanguage();
  for (Screen* screen : std::initializer_list<Screen*>{
           &mapScreen_, &squadButtonsScreen_, &islandScreen_, &tipScreen_, &squadScreen_,
           &missionScreen_, &resultsScreen_, &topBarScreen_, &explanationScreen_, &confirmScreen_})
    frontWindows_.Push(*screen);
}

GameMap::~GameMap() {
  // A run quit or abandoned during a test drive ends the drive too: the tips it held back
  // show again in the next run.
  if (missionPlayer != nullptr && missionPlayer->IsTestDrive()) SetTutorialsSuppressed(false);
  ReleaseConsoleCommands();
  FreeBackgroundBatches();
  missionPlayer = nullptr;
  resultScreen = nullptr;
  // Nothing may reach the map once it is gone.
  if (GetCampaignApplier() == this) SetCampaignApplier(nullptr);
  ActiveLuaLinks& links = EngineLink<ActiveLuaLinks>::Get();
  if (links.GetGame(gActiveLua) == this) links.SetGame(gActiveLua, nullptr);
}

void GameMap::StartNewGame(const Squad& chosen) {
  VoicePopupsSuppressed = false;
  ActiveLuaLinks& links = EngineLink<ActiveLuaLinks>::Get();
  links.SetBoard(gActiveLua, nullptr);
  links.SetPawn(gActiveLua, nullptr);
  islandMap.PlayedMaps().clear();
  GameEventLog::ResetNamedCount("");
  SetCampaignApplier(this);
  loadedFromSave = false;
  CallLuaFunction<void>(gActiveLua, "startNewGame");
  squad.SetupSquad(chosen);
  for (Pawn* pawn : squad.GetPawns())
    if (pawn->HasPilot()) pawn->GetPilot()->SetPortraitState(0);
  voiceBox.Clear();
  ToggleSoundSuppression();
  // A failed script call (reported by the environment) keeps the bar's maximum: a maximum of
  // 0 would lose the run at once.
  if (const std::optional<int> cityPower = TryCallLuaFunction<int>(gActiveLua, "getCityPower", 0))
    powerBar.SetMax(*cityPower);
  powerBar.SetValue(5);
  islandMap.NewCampaign();
  ToggleSoundSuppression();
  StartMenuMusic();
  resultScreen = nullptr;
  gameOver_ = false;
  gameStartVoiceDone = false;
  GetProfile("").StartGame();
  // The run slides in on the world view (the player picks an island and a region), then the top
  // bar fades in.
  introTransition.SetDuration(0.75f);
  introTransition.SetEase(0.1f, 0.2f);
  introTransition.Start(0.0f);
  secondTransition.SetDuration(0.75f);
}

// ---- The campaign's effect applier ------------------------------------------------------------

bool GameMap::ApplyEffect(Effect effect) {
  squad.AddMoney(effect.money);
  squad.AddRepairs(effect.repair);
  squad.AddXpToAll(effect.xp);
  squad.AddCores(effect.cores);
  if (effect.pilot == "random")
    effect.pilot = CallLuaFunction<std::string>(gActiveLua, "getPilotDrop");
  if (!effect.pilot.empty() && !effect.pilotObject) {
    effect.pilotObject = std::make_shared<Pilot>(effect.pilot);
    effect.pilotObject->AddSectorXp();
    effect.pilot.clear();
  }
  if (effect.weaponObject)
    squad.AddWeaponItem(effect.weaponObject);
  else if (!effect.weapon.empty())
    squad.AddWeapon(effect.weapon);
  squad.AddPilotItem(effect.pilotObject);
  if (effect.people != INT_MAX) GetProfile("").AddScore(effect.people);
  powerBar.ChangePower(effect.power, true);
  powerBar.AddOverflow(effect.grid);
  return true;
}

bool GameMap::CanApplyEffect(Effect& effect) {
  const int held = squad.GetReputation();
  if (effect.money < 0 && held < -effect.money) {
    if (effect.purchase) return false;
    effect.money = -held;
  }
  // The reward list is folded into the money once: a record is checked again and again (each
  // choice's text, each store check), and must not grow each time it is looked at.
  for (const auto& reward : effect.rewards) effect.money += reward.second;
  effect.rewards.clear();
  return true;
}

void GameMap::AnnotateChoice(Choice& choice) {
  const Effect& success = choice.choiceEvent.GetEffect();
  if (success.money < 0 && squad.GetReputation() < -success.money)
    choice.annotation = "[Not enough credits]";
  if (success.cores < 0 && squad.GetCores() < -success.cores)
    choice.annotation = squad.GetCores() == 0 ? "[No reactor cores]" : "[Not enough cores]";
}

int GameMap::GetStat(const std::string& name) {
  return name == "Morale" ? powerBar.GetValue() : -1;
}

Point GameMap::GetCounterPosition(int kind) {
  // The counters stand in the top bar, at their layout points from its origin.
  const char* name = nullptr;
  switch (kind) {
    case REWARD_REP:
      name = "bank_rep_meter";
      break;
    case REWARD_TECH:
      name = "cores";
      break;
    case REWARD_POWER:
      name = "morale_bar";
      break;
    default:
      return Point(-1, -1);
  }
  Point at = GetImageLoc(name);
  // Grid power flies to the bar's middle, right of its point.
  if (kind == REWARD_POWER) at.x += 75;
  return Point(at.x + topBarPos.x, at.y + topBarPos.y);
}

// ---- The running mission ----------------------------------------------------------------------

bool GameMap::MissionTakesPowerChanges() const {
  return HasRunningMission() && resultScreen == nullptr && !missionPlayer->IsTestDrive() &&
         !missionPlayer->IsTutorial() && !TipPreviewSimulating;
}

bool GameMap::HasRunningMission() const {
  return missionPlayer != nullptr && missionPlayer->GetState() != BoardPlayer::kOver &&
         missionPlayer->GetState() != BoardPlayer::kClosed;
}

void GameMap::AttachMission(BoardPlayer* mission) {
  missionPlayer = mission;
  missionPlayer->SetGameMap(this);
  missionPlayer->SetPowerBar(&powerBar);
  LinkScripts();
}

void GameMap::LinkScripts() {
  EngineLink<ActiveLuaLinks>::Get().SetGame(gActiveLua, this);
  EngineLink<ActiveLuaLinks>::Get().SetBoard(gActiveLua, missionPlayer->GetBoard());
}

void GameMap::StartPracticeMission() {
  // A practice mission plays on its own grid bar (the mission's), and neither its map nor the
  // run's bar are handed to it: its building hits and its grid defence stay on the practice
  // board.
  LinkScripts();
}

std::vector<Pawn*> GameMap::MakePracticeSquad() {
  // Mechs of the squad's types with copies of its pilots: what happens to them (falls, kills,
  // experience) stays in the practice mission.
  for (const Pawn* mech : squad.GetPawns()) {
    Pawn* copy = gPawnFactory.CreatePawn(mech->GetType());
    if (copy == nullptr) continue;
    copy->SetMech();
    copy->SetId(mech->GetId());
    if (mech->HasPilot()) copy->SetPilot(std::make_shared<Pilot>(*mech->GetPilot()));
    practiceSquad_.push_back(copy);
  }
  return practiceSquad_;
}

void GameMap::EndPracticeMission() {
  if (testDriveMech_ != nullptr && testDrivePilot_ && testDriveMech_->HasPilot())
    *testDriveMech_->GetPilot() = *testDrivePilot_;
  testDriveMech_ = nullptr;
  testDrivePilot_.reset();
}

bool GameMap::StartTutorialMission() {
  if (missionPlayer != nullptr) return false;
  Pawn* testMech = squad.TakeTestMech();
  const bool tutorialAsked = squad.TakeStartTutorial();
  const bool tutorialCommand = tutorialRequested_;
  tutorialRequested_ = false;
  if (tutorialAsked || tutorialCommand) {
    // The combat tutorial wins over a test drive asked for in the same frame; that request is
    // dropped.
    ownedMissions.push_back(std::make_unique<BoardPlayer>());
    ownedMissions.back()->SetPlayedMaps(&islandMap.PlayedMaps());
    missionPlayer = ownedMissions.back().get();
    CallLuaFunction<void>(gActiveLua, "CreateTutorial");
    missionPlayer->StartMission("Mission_ActiveTutorial", MissionKind::kTutorial, 1, "");
    missionPlayer->SetTutorial(true);
    StartPracticeMission();
    missionPlayer->SetSquad(MakePracticeSquad());
    missionPlayer->ResetFade();
  } else if (testMech != nullptr) {
    ownedMissions.push_back(std::make_unique<BoardPlayer>());
    ownedMissions.back()->SetPlayedMaps(&islandMap.PlayedMaps());
    missionPlayer = ownedMissions.back().get();
    missionPlayer->StartMission("Mission_Test", MissionKind::kTestDrive, 1, "");
    if (Board* board = missionPlayer->GetBoard()) board->StartEmerging(500);
    StartPracticeMission();
    // The drive tries the squad's own mech; its pilot is given back as it was when it ends.
    testDriveMech_ = testMech;
    if (testMech->HasPilot()) testDrivePilot_ = std::make_unique<Pilot>(*testMech->GetPilot());
    missionPlayer->SetSquad({testMech});
    missionPlayer->SetTestDrive(true);
    missionPlayer->ResetFade();
    SetTutorialsSuppressed(true);
  } else {
    BoardPlayer* chosen = islandMap.TakeBattle();
    if (chosen == nullptr) return false;
    AttachMission(chosen);
    missionPlayer->SetSquad(squad.GetPawns());
    missionPlayer->ResetFade();
    squad.CommitSquadPower();
    GetProfile("").FlushBufferedSaves();
  }
  if (!missionPlayer->IsTutorial()) ClearTips();
  missionPlayer->Start();
  StopMenuMusic();
  return true;
}

void GameMap::EndMission(VictoryScreen* screen) {
  mapAlpha = 1.0f;
  BoardPlayer* finished = missionPlayer;
  missionPlayer = nullptr;
  if (finished != nullptr) ReleaseMissionConsole(*finished);
  if (screen != nullptr)
    islandMap.RecordMissionResult(screen->GetResult(), screen->GetObjectives());
  const bool testDrive = finished != nullptr && finished->IsTestDrive();
  const bool tutorial = finished != nullptr && finished->IsTutorial();
  EndPracticeMission();
  squad.AfterMission(testDrive);
  if (testDrive) SetTutorialsSuppressed(false);
  if (tutorial) GetProfile("").MarkTutorialSeen("Tutorial_Combat");
  if (finished != nullptr && !testDrive && !tutorial) {
    // The people saved and the kills of a mission that counts go to the current profile.
    Profile& profile = GetProfile("");
    const int saved = finished->GetRescuedScore();
    profile.AddScore(saved);
    profile.AddStatTotals(saved, finished->GetEnemyKillCount());
    islandMap.NextTurn();
    squad.CommitSquadPower();
  }
  ownedMissions.clear();
  // The practice squad goes once its board has let go of it.
  for (Pawn* pawn : practiceSquad_) gPawnFactory.RemovePawn(pawn);
  practiceSquad_.clear();
  GameEventLog::ResetNamedCount("total_damage");
  if (squad.GetCores() > 0) squad.GetMeter().ShowCoresAlert();
  EngineLink<ActiveLuaLinks>::Get().SetBoard(gActiveLua, nullptr);
}

namespace {

// The voice line that greets a new run: the first mech whose pilot is no recruit speaks it.
void RaiseGameStartLine(const Squad& squad) {
  for (Pawn* pawn : squad.pawns) {
    if (pawn == nullptr || !pawn->HasPilot()) continue;
    const std::shared_ptr<Pilot> pilot = pawn->GetPilot();
    if (pilot->IsRecruit()) continue;
    std::string event = pilot->GetLastEnd() == RunEnd::kWon ? "Gamestart_PostVictory" : "Gamestart";
    if (pilot->IsSpecialSpecies()) event = "Gamestart_Alien";
    TriggerVoiceEvent(event, pawn->GetId(), -1, -1);
    return;
  }
}

}  // namespace

void GameMap::Update() {
  // The names follow a change of language.
  const int currentLanguage = GetLanguage();
  if (language != currentLanguage) {
    squad.RefreshNames(language, currentLanguage);
    islandMap.RefreshRegionNames();
    language = currentLanguage;
  }
  if (!IsGamepad() || islandMap.IsBusy() || squad.IsWindowOpen() || gGamepad.IsStickDeflected())
    topBarFocus = -1;
  GetProfile("").AddPlayTime();
  const bool onMap = missionPlayer == nullptr || resultScreen != nullptr;
  if (onMap) powerBar.SetPreview(0);
  powerBar.SetPilotBonus(squad.GetGridBonus());
  SetAchievementsSuspended(!onMap && (missionPlayer->IsTestDrive() || missionPlayer->IsTutorial()));
  // The map's music rises to its boss level as the island's tower battle nears.
  islandMap.SetOverlayFlag(resultScreen != nullptr);
  if (onMap) {
    TakeConsoleCommands();
    gMouse.SetPointerMode(0);
    SetAmbience("/ambience/amb_map");
    if (resultScreen != nullptr) {
      resultScreen->Update();
      if (!resultScreen->IsShown()) {
        VictoryScreen* closed = resultScreen;
        resultScreen = nullptr;
        EndMission(closed);
      }
    } else {
      UpdateMap();
    }
  } else {
    UpdateMission();
  }
  ReportPilotAchievements();
}

void GameMap::UpdateMap() {
  const bool squadWindow = squad.IsWindowOpen();
  if (!squadWindow && !islandMap.IsBusy()) {
    voiceBox.SetMaxLineTime(4.5f);
    voiceBox.Update();
  } else {
    voiceBox.Clear();
  }
  if (!islandMap.IsBusy() && !gameStartVoiceDone && !introTransition.active) {
    RaiseGameStartLine(squad.GetSquadCopy());
    gameStartVoiceDone = true;
  }
  if (squad.TakeLeaveRequest()) LeaveIsland();
  if (islandMap.TakeIslandEntered()) {
    // The grid of the new sector; a failed script call keeps the bar's maximum.
    if (const std::optional<int> cityPower =
            TryCallLuaFunction<int>(gActiveLua, "getCityPower", islandMap.GetSector()))
      powerBar.SetMax(*cityPower);
    squad.ResetForIsland(islandMap.CountSecuredIslands());
    squad.AddMoney(-1000);
  }
  squad.SetMayLeave(islandMap.GetTurn() == 5 && !islandMap.IsWorldView());
  if (!tips.empty() && !tips.front().IsVisible()) tips.erase(tips.begin());
  // The reactor cores' tip asks for the upgrade screen and takes no click: it closes once a
  // squad window opens or no spare core is left, so that it never outlives its reason.
  if (!tips.empty() && tips.front().IsPermanent() &&
      (squad.IsWindowOpen() || squad.GetCores() == 0))
    tips.front().Close();
  if (!squad.IsWindowOpen()) {
    if (IsGamepad()) islandMap.UpdateGamepadCursor();
    islandMap.Update();
  }
  squad.Update();
  if (islandMap.GetTurn() > 0 && squad.GetReputation() > 1)
    ShowTutorialTip("Tutorial_Money", Point(-1, -1), false);
  StartTutorialMission();
  // Tips and explanations wait for the island's greeting, which opens once the fly-in's zoom
  // ends and would otherwise come up under them.
  if (squad.IsWindowOpen() || islandMap.IsWindowOpen() || islandMap.IsArrivalPending() ||
      IsMissionActive())
    return;
  Profile& profile = GetProfile("");
  if (squad.GetCores() != 0 && !profile.IsTutorialSeen("Tutorial_Cores")) {
    squadTipsShown = true;
    ShowTutorialTip("Tutorial_Cores", Point(-1, -1), false);
  }
  if (squad.HasArmoryItemOfKind(1) && !profile.IsTutorialSeen("Tutorial_Weapon")) {
    squadTipsShown = true;
    ShowTutorialTip("Tutorial_Weapon", Point(-1, -1), false);
  }
  if (squad.HasArmoryItemOfKind(2) && !profile.IsTutorialSeen("Tutorial_Pilot")) {
    squadTipsShown = true;
    ShowTutorialTip("Tutorial_Pilot", Point(-1, -1), false);
  }
  // The explanation pages of the map, each once per profile and only while no tip waits; like
  // the tips, they stay away while tutorials are switched off.
  if (IsTip() || AreTutorialsSuppressed()) return;
  if (!profile.IsTutorialSeen("Tutorial_Rewards") && !islandMap.IsWorldView()) {
    profile.MarkTutorialSeen("Tutorial_Rewards");
    tutorialAnim.OpenPage(TutorialAnim::kRewardsPage);
  }
  if (!profile.IsTutorialSeen("Tutorial_Final") && islandMap.IsVolcanoOpen() &&
      !islandMap.IsUnlockNoticeOpen()) {
    profile.MarkTutorialSeen("Tutorial_Final");
    tutorialAnim.OpenPage(TutorialAnim::kFinalPage);
  }
}

void GameMap::LeaveIsland() {
  ClearTips();
  islandMap.LeaveIsland();
  squad.AddMoney(-1000);
}

void GameMap::UpdateMission() {
  missionPlayer->Update();
  const bool finalMission = islandMap.IsVolcanoOpen() && !missionPlayer->IsTestDrive();
  if (missionPlayer->IsClosed() && !finalMission) {
    if (!IsGridDown()) {
      if (missionPlayer->IsTestDrive())
        EndMission(nullptr);
      else
        OpenResults();
    }
    StartMenuMusic();
  }
  if (GameEventLog::IsEvent(GameEvent::OpenMenu)) menuRequested = true;
}

void GameMap::ReportPilotAchievements() {
  int topLevel = 0;
  for (const std::shared_ptr<Pilot>& pilot : squad.GetPilots(0)) {
    if (pilot == nullptr) continue;
    if (pilot->IsMaxLevel()) ++topLevel;
    if (pilot->GetFinal() > 0)
      AddAchievementProgress("Global_Pilot_Final", pilot->GetFinal(), true);
  }
  AddAchievementProgress("Global_Pilot_Three", topLevel, true);
}

std::vector<std::shared_ptr<Pilot>> GameMap::GetSquadPilots() {
  std::vector<std::shared_ptr<Pilot>> pilots = squad.GetPilots(1);
  // A unit without a pilot lists none: the cards and names have nobody to show.
  std::erase(pilots, nullptr);
  return pilots;
}

bool GameMap::TakeMenuRequest() {
  const bool requested = menuRequested;
  menuRequested = false;
  return requested;
}

RunEnd GameMap::CheckGameOver() {
  if (gameOver_) return RunEnd::kLost;
  if (IsGridDown() && (missionPlayer == nullptr || missionPlayer->IsClosed())) return RunEnd::kLost;
  if (IsFinalMissionRunning() && missionPlayer->IsClosed())
    return missionPlayer->GetResult() == BoardPlayer::kLost ? RunEnd::kLost : RunEnd::kWon;
  return RunEnd::kNone;
}

bool GameMap::IsFinalMissionOver() {
  return missionPlayer != nullptr && resultScreen == nullptr && missionPlayer->IsFinalMissionOver();
}

bool GameMap::IsFinalMissionRunning() const {
  // The map's own practice missions (a test drive, the combat tutorial) are never the final
  // battle, even when they are fought with the volcano open.
  return islandMap.IsVolcanoOpen() && missionPlayer != nullptr && !missionPlayer->IsTestDrive() &&
         !missionPlayer->IsTutorial();
}

bool GameMap::IsSaveable() {
  if (missionPlayer != nullptr) return missionPlayer->IsPlayerTurnIdle();
  return !islandMap.IsWindowOpen() && !islandMap.HasOpenMissionBox() && !squad.IsBusy();
}

void GameMap::OpenResults() {
  // The closed mission stays attached and draws its results screen over the dimmed map; the
  // run goes on once the screen has closed.
  resultScreen = &missionPlayer->GetResultsScreen();
  resultScreen->Open();
  ReleaseMissionConsole(*missionPlayer);
}

// ---- The run save ---------------------------------------------------------------------------

namespace {

constexpr const char* kBlockEnd = " \n\n";

// The value is there (not nil) but is no table.
bool IsPresentButNoTable(const LuaTable& value) {
  const LuaTable::Kind kind = value.GetKind();
  return kind != LuaTable::Kind::kNil && kind != LuaTable::Kind::kTable;
}

// The run's options a run save holds, set as the settings when the load is accepted.
constexpr const char* kRunOptions[] = {"difficulty", "new_enemies", "new_missions", "new_equip",
                                       "new_abilities"};

}  // namespace

bool GameMap::SquadInLiveBattle() const {
  return IsMissionActive() && !missionPlayer->IsTestDrive() && !missionPlayer->IsTutorial();
}

std::string GameMap::GetScriptSaveText() {
  return CallLuaFunction<std::string>(gActiveLua, "SaveGame");
}

void GameMap::LoadScriptState() { islandMap.LoadScriptState(); }

std::string GameMap::GetSaveText() {
  LuaTableWriter writer;
  writer.OpenTable("GameData");
  writer.WriteInt("save_version", 1);
  writer.WriteInt("language", language);
  powerBar.Save(writer);
  // A loaded run not yet accepted writes back the options it read; the live run's are the
  // settings.
  const auto option = [this](const std::string& key, int def) {
    if (const std::optional<int> loaded = GetLoadedSetting(key)) return *loaded;
    return GetSetting(key, def);
  };
  // 1 when the option is 1, else 0.
  const auto flag = [&option](const std::string& key) { return option(key, 0) == 1 ? 1 : 0; };
  writer.WriteInt("new_enemies", flag("new_enemies"));
  writer.WriteInt("new_missions", flag("new_missions"));
  writer.WriteInt("new_equip", flag("new_equip"));
  writer.WriteInt("difficulty", option("difficulty", 1));
  writer.WriteInt("new_abilities", flag("new_abilities"));
  // A loaded run not yet accepted writes back the record it read.
  if (loadedRunData_)
    GetProfile("").WriteRunData(writer, *loadedRunData_);
  else
    GetProfile("").WriteRunData(writer);
  if (GameEventLog::IsEvent(GameEvent::TurnStarted)) writer.WriteBool("undosave", true);
  writer.CloseTable();
  return writer.GetText() + kBlockEnd + islandMap.Save() + kBlockEnd +
         squad.Save(SquadInLiveBattle()) + kBlockEnd;
}

const std::vector<std::string>& GameMap::SaveGlobalNames() {
  // The scripts' SaveGame text assigns "IslandMissionKinds", which their LoadGame reads.
  static const std::vector<std::string> names = {"GameData", "RegionData", "SquadData",
                                                 "IslandMissionKinds"};
  return names;
}

void GameMap::AcceptLoad() {
  islandMap.SetReading(false);
  islandMap.ShowRun();
  squad.SetReading(false);
  squad.HandOverSquad();
  SetCampaignApplier(this);
  for (const auto& [key, value] : loadedSettings_) SetSetting(key, value);
  loadedSettings_.clear();
  if (loadedRunData_) GetProfile("").ApplyRunData(*loadedRunData_);
  loadedRunData_.reset();
}

void GameMap::LoadSave() {
  islandMap.SetReading(true);
  squad.SetReading(true);
  islandMap.PlayedMaps().clear();
  const bool soundWasSuppressed = IsSoundSuppressed();
  SetSoundSuppressed(true);
  VoicePopupsSuppressed = true;
  loadedFromSave = true;
  // Every step below may refuse the save; the suppression ends whatever happens.
  struct Unsuppress {
    bool sound;
    ~Unsuppress() {
      SetSoundSuppressed(sound);
      VoicePopupsSuppressed = false;
    }
  } unsuppress{soundWasSuppressed};

  const LuaTable game = LuaTable::SaveBlock("GameData");
  if (!game.IsTable()) RefuseSave("\"GameData\" is missing or not a table");
  const int version = game.GetInt("save_version", 0);
  loadedSettings_["save_version"] = version;
  if (version == 0) confirmBox.ShowMessage("Warning_OldSave");
  // Absent blocks take their defaults; a block of another type is a damaged save.
  if (IsPresentButNoTable(LuaTable("RegionData"))) RefuseSave("\"RegionData\" is not a table");
  if (IsPresentButNoTable(LuaTable("SquadData"))) RefuseSave("\"SquadData\" is not a table");
  const bool undoSave = game.GetBool("undosave", false);
  powerBar.Load(game);
  // The run's options take the settings' ranges, as a settings file does.
  for (const char* key : kRunOptions)
    loadedSettings_[key] = SettingInRange(key, game.GetInt(key, 0));
  const int savedLanguage = game.GetInt("language", 0);
  squad.Load();
  islandMap.Load();
  if (savedLanguage != language) {
    squad.RefreshNames(savedLanguage, language);
    islandMap.RefreshRegionNames();
  }
  const bool inBattle = [&] {
    BoardPlayer* battle = islandMap.TakeBattle();
    if (battle == nullptr) return false;
    AttachMission(battle);
    // A battle whose result would end the run in its first frame (the final battle, won or
    // lost) is no run to continue: it would be counted and its saves deleted.
    if (CheckGameOver() != RunEnd::kNone)
      RefuseSave("the run is over (its final battle has a result)");
    squad.SetSquadPawns(battle->GetBoard()->GetTeamPawns(TEAM_MECH));
    if (undoSave)
      battle->AfterTurnReset();
    else
      battle->ResumeMusic();
    return true;
  }();
  gameOver_ = false;
  SetSoundSuppressed(soundWasSuppressed);
  if (inBattle) PlaySound("/ui/battle/continue_game", "", 0);
  PlaySound("/ui/general/continue_game", "", 0);
  // The profile takes its part of the run once the whole save is accepted.
  loadedRunData_ = GetProfile("").ParseRunData(game);
  VoicePopupsSuppressed = false;
  if (undoSave) TriggerVoiceEvent("Mission_ResetTurn", -1, -1, -1);
}
