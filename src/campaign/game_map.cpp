#include "campaign/game_map.h"

#include <algorithm>

#include "app/game_event_log.h"
#include "battle_ui/voice_box.h"
#include "board/board.h"
#include "board/tip_link.h"
#include "campaign/island_map.h"
#include "core/lua_table_writer.h"
#include "core/random.h"
#include "mission/board_player.h"
#include "mission/victory_screen.h"
#include "profiles/profile_store.h"
#include "progress/profiles.h"
#include "script/lua_env.h"
#include "script/lua_object.h"
#include "script/lua_table.h"
#include "script/save_read.h"
#include "sound/sound.h"
#include "units/pawn.h"

int GameMap::GetSector() const { return sector <= 0 ? 1 : std::min(sector + 1, 4); }

int GameMap::GetTeamTurn() const {
  return missionPlayer ? missionPlayer->GetTeamTurn() : TEAM_NONE;
}

bool GameMap::IsIslandUnlocked(int island) const {
  return island >= 0 && island < static_cast<int>(unlockedIslands.size()) &&
         unlockedIslands[static_cast<std::size_t>(island)];
}

int GameMap::GetTurnCount() const { return missionPlayer ? missionPlayer->GetTurnCount() : 0; }

ValueBar GameMap::GetPower() { return power; }

Corporation GameMap::GetCorp() const { return GetCurrentCorporation(); }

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
    tips.push_back({key, at, false, false});
}

bool GameMap::IsTip() const {
  return !tips.empty() || (missionPlayer && missionPlayer->HasPendingTips());
}

void GameMap::ClearTips() {
  if (missionPlayer) missionPlayer->CloseAllTips();
  tips.clear();
}

void GameMap::CloseTipsAt(Point at) {
  if (missionPlayer) missionPlayer->CloseTipsAt(at);
  tips.erase(
      std::remove_if(tips.begin(), tips.end(), [&](const MapTip& tip) { return tip.at == at; }),
      tips.end());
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
  else
    tips.push_back({key, at, true, true});
}

void GameMap::AddInterfaceTip(const std::string& key, Point at, bool flag) {
  if (missionPlayer)
    missionPlayer->ShowTutorialTip(key, at, 2, flag ? 1 : 0);
  else
    tips.push_back({key, at, false, true});
}

void GameMap::BlockNextTurn() {
  if (missionPlayer) missionPlayer->BlockNextTurn();
}

Pawn* GameMap::GetRandomVoice() const {
  if (squad.pawns.empty()) return nullptr;
  return squad.pawns[static_cast<std::size_t>(random_int(static_cast<int>(squad.pawns.size())))];
}

int GameMap::GetAnotherVoice(int first, int second) const {
  std::vector<int> others;
  for (const Pawn* pawn : squad.pawns)
    if (pawn->GetId() != first && pawn->GetId() != second) others.push_back(pawn->GetId());
  if (others.empty()) return -1;
  return others[static_cast<std::size_t>(random_int(static_cast<int>(others.size())))];
}

void GameMap::ModifyPowerGrid(int amount) {
  if (MissionTakesPowerChanges()) power.ChangePower(amount, false);
}

Pawn* GameMap::GetPawn(int id) const {
  for (Pawn* pawn : squad.pawns)
    if (pawn->GetId() == id) return pawn;
  return nullptr;
}

bool GameMap::IsEvent(int id) const { return GameEventLog::IsEvent(id); }

int GameMap::GetEventCount(int id) const { return GameEventLog::GetEventCount(id); }

bool GameMap::IsMechClass(const std::string& className) const {
  return std::any_of(squad.pawns.begin(), squad.pawns.end(), [&](const Pawn* pawn) {
    return pawn->IsMech() && pawn->GetClass() == className;
  });
}

void GameMap::TriggerSound(const std::string& event) { PlaySound(event, "", 0); }

void GameMap::RemoveItem(const std::string& id) {
  auto it = std::find(inventory.begin(), inventory.end(), id);
  if (it != inventory.end()) inventory.erase(it);
}

std::string GameMap::GetItems() const {
  std::string text;
  for (const std::string& id : inventory)
    if (!id.empty()) text += id + ",";
  return text;
}

void GameMap::StartNewGame(const Squad& chosen) {
  squad = chosen;
  // The squad's units are its mechs, numbered 0 to 2 in squad order (the deployment picks them
  // by these numbers). Stand-in: the squad panel, when it exists, makes the squad's mechs.
  for (std::size_t i = 0; i < squad.pawns.size(); ++i) {
    squad.pawns[i]->SetMech();
    squad.pawns[i]->SetId(static_cast<int>(i));
  }
  // A new run may play every map again.
  BoardPlayer::UsedMaps().clear();
  GetProfile("").StartGame();
}

// ---- The least region and its mission ----------------------------------------------------------

GameMap::GameMap() = default;

GameMap::~GameMap() {
  missionPlayer = nullptr;
  region.mission.reset();
}

bool GameMap::HasRunningMission() const {
  return missionPlayer != nullptr && missionPlayer->GetState() != BoardPlayer::kOver &&
         missionPlayer->GetState() != BoardPlayer::kClosed;
}

bool GameMap::StartTutorialMission() {
  if (missionPlayer != nullptr) return false;
  // Stand-in: the tutorial and the test drive are asked for by the squad panel, which does
  // not exist yet; the least map offers its region's mission only.
  if (region.state != Region::kWaiting) return false;
  region.mission = std::make_unique<BoardPlayer>();
  missionPlayer = region.mission.get();
  EngineLink<ActiveLuaLinks>::Get().SetGame(gActiveLua, this);
  missionPlayer->StartMission(region.missionId, 0, 1, "");
  missionPlayer->SetGameMap(this);
  missionPlayer->SetPowerBar(&power);
  missionPlayer->SetSquad(squad.pawns);
  missionPlayer->ResetFade();
  region.state = Region::kRunning;
  ClearTips();
  missionPlayer->Start();
  StopMenuMusic();
  return true;
}

void GameMap::EndMission(VictoryScreen* screen) {
  BoardPlayer* finished = missionPlayer;
  missionPlayer = nullptr;
  if (screen != nullptr)
    region.state = screen->GetResult() == BoardPlayer::kWon ? Region::kSecured : Region::kLost;
  // The people saved and the kills of a mission that counts go to the current profile.
  if (finished != nullptr && !finished->IsTestDrive() && !finished->IsTutorial()) {
    Profile& profile = GetProfile("");
    const int saved = finished->GetRescuedScore();
    profile.AddScore(saved);
    profile.AddStatTotals(saved, finished->GetEnemyKillCount());
  }
  GameEventLog::ResetNamedCount("total_damage");
  EngineLink<ActiveLuaLinks>::Get().SetBoard(gActiveLua, nullptr);
}

void GameMap::Update() {
  GetProfile("").AddPlayTime();
  if (missionPlayer == nullptr || resultScreen != nullptr) {
    SetAmbience("/ambience/amb_map");
    if (resultScreen != nullptr) {
      if (!resultScreen->IsShown()) {
        EndMission(resultScreen);
        resultScreen = nullptr;
      }
      return;
    }
    StartTutorialMission();
    return;
  }
  missionPlayer->Update();
  if (missionPlayer->IsClosed()) {
    if (!IsGridDown()) {
      if (missionPlayer->IsTestDrive())
        EndMission(nullptr);
      else
        resultScreen = &missionPlayer->GetResultsScreen();
    }
    StartMenuMusic();
  }
  if (GameEventLog::IsEvent(GameEvent::OpenMenu)) menuRequested = true;
}

bool GameMap::TakeMenuRequest() {
  const bool requested = menuRequested;
  menuRequested = false;
  return requested;
}

int GameMap::CheckGameOver() {
  if (gameOver_) return 2;
  if (IsGridDown() && (missionPlayer == nullptr || missionPlayer->IsClosed())) return 2;
  // The least map's one region is the whole run.
  if (region.state == Region::kSecured) return 1;
  if (region.state == Region::kLost) return 2;
  return 0;
}

bool GameMap::IsSaveable() {
  if (missionPlayer != nullptr) return missionPlayer->IsPlayerTurnIdle();
  return region.state == Region::kWaiting;
}

void GameMap::Draw() {
  if (missionPlayer != nullptr) missionPlayer->DrawBoard();
}

void GameMap::OnMouseClick(int state, int button) {
  if (missionPlayer != nullptr && resultScreen == nullptr)
    missionPlayer->OnMouseButton(state, button);
}

void GameMap::OnMouseMove(int, int) {
  if (missionPlayer != nullptr && resultScreen == nullptr) missionPlayer->UpdateCursor(false);
}

void GameMap::OnKey(int state, int key) {
  if (missionPlayer != nullptr && resultScreen == nullptr) missionPlayer->OnKey(state, key);
}

void GameMap::OnControllerButton(int state, int button) {
  if (missionPlayer != nullptr && resultScreen == nullptr)
    missionPlayer->OnGamepadButton(state, button);
}

std::string GameMap::GetSaveText() {
  LuaTableWriter writer;
  writer.OpenTable("GameData");
  writer.WriteInt("sector", sector);
  writer.WriteInt("power", power.GetValue());
  writer.WriteInt("power_max", power.GetMax());
  // Stand-in: the least run save also carries the tutorial tips seen (which the profile keeps
  // too), until the campaign map's own save block replaces this one.
  writer.WriteStringList("tutorials", EngineLink<ProfileLink>::Get().SeenTutorials());
  GetProfile("").WriteRunData(writer);
  writer.CloseTable();
  writer.NewLine();
  writer.NewLine();
  writer.OpenTable("RegionData");
  writer.OpenTable("region0");
  writer.WriteString("mission", region.missionId);
  writer.WriteInt("state", region.state);
  if (region.state == Region::kRunning && missionPlayer != nullptr) {
    writer.OpenTable("player");
    missionPlayer->SaveBattle(writer);
    writer.CloseTable();
  }
  writer.CloseTable();
  writer.CloseTable();
  writer.NewLine();
  return writer.GetText();
}

namespace {

// The value is there (not nil) but is no table.
bool IsPresentButNoTable(const LuaTable& value) {
  const luabind::object& v = LuaObjectOf(value);
  return v.is_valid() && luabind::type(v) != LUA_TNIL && luabind::type(v) != LUA_TTABLE;
}

}  // namespace

const std::vector<std::string>& GameMap::SaveGlobalNames() {
  // Stand-in: the scripts' own run state (the globals their SaveGame text assigns) joins this
  // list when the island map writes it.
  static const std::vector<std::string> names = {"GameData", "RegionData", "SquadData"};
  return names;
}

void GameMap::LoadSave() {
  const LuaTable game("GameData");
  if (!game.IsTable()) RefuseSave("\"GameData\" is missing or not a table");
  if (IsPresentButNoTable(game.GetTable("tutorials"))) RefuseSave("\"tutorials\" is not a table");
  for (const std::string& key : game.GetStringList("tutorials")) MarkTutorialSeen(key);
  sector = game.GetInt("sector", 0);
  if (sector < 0 || sector > 4)
    RefuseSave("\"sector\" " + std::to_string(sector) + " is not a sector");
  power.SetMax(game.GetInt("power_max", power.GetMax()));
  power.SetValue(game.GetInt("power", power.GetValue()));
  const LuaTable regions("RegionData");
  // Absent blocks take their defaults; a block of another type is a damaged save.
  if (IsPresentButNoTable(regions)) RefuseSave("\"RegionData\" is not a table");
  const LuaTable saved = regions.GetTable("region0");
  if (IsPresentButNoTable(saved)) RefuseSave("\"region0\" is not a table");
  region.missionId = saved.GetString("mission", region.missionId);
  if (!BoardPlayer::IsMissionName(region.missionId))
    RefuseSave("\"mission\" \"" + region.missionId + "\" is not a mission");
  region.state = saved.GetInt("state", Region::kWaiting);
  if (region.state < Region::kWaiting || region.state > Region::kLost)
    RefuseSave("\"state\" " + std::to_string(region.state) + " is not a region state");
  // The profile's part of the run, once the map's own entries are known to be sound.
  GetProfile("").ReadRunData(game);
  if (region.state != Region::kRunning) return;
  if (!saved.GetTable("player").IsTable()) RefuseSave("\"player\" is missing or not a table");
  region.mission = std::make_unique<BoardPlayer>();
  missionPlayer = region.mission.get();
  EngineLink<ActiveLuaLinks>::Get().SetGame(gActiveLua, this);
  missionPlayer->SetGameMap(this);
  missionPlayer->SetPowerBar(&power);
  missionPlayer->LoadBattle(saved.GetTable("player"));
  // The undo save of a turn reset is loaded in the frame after the reset asked for it; the
  // battle's music plays on then. A continued run starts it again.
  if (GameEventLog::IsEvent(GameEvent::ResetTurn))
    missionPlayer->AfterTurnReset();
  else
    missionPlayer->ResumeMusic();
  for (Pawn* mech : missionPlayer->GetBoard()->GetTeamPawns(TEAM_MECH)) squad.AddPawn(mech);
}
