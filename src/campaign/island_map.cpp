/*
 * Runs a campaign from its islands down to the single battle, and writes and reads it as the run
 * save. EnterIsland picks an island's corporation, lays out its regions and offers the tower's
 * neighbours; after that OpenRegion, ChooseMission and TakeBattle lead a region's mission into
 * battle, and RecordMissionResult and NextTurn bring its outcome back. The methods share sector
 * (islands left behind), island (-1 in the world view), turn and iTower, and many of them must run
 * in a set order because later steps read what earlier ones stored. Update, called repeatedly,
 * drives the timers that hold back the reveal and the tower battle.
 */
#include "campaign/island_map.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "app/settings.h"
#include "battle_ui/tip_box.h"
#include "board/board_space.h"
#include "campaign/incident_region.h"
#include "campaign/quest_tracker.h"
#include "core/lua_table_writer.h"
#include "core/random.h"
#include "core/text_convert.h"
#include "mission/board_player.h"
#include "profiles/profile_store.h"
#include "progress/achievements.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "script/lua_table.h"
#include "script/save_read.h"
#include "script/script_records.h"
#include "sound/sound.h"
#include "text/text_tables.h"
#include "ui/mouse.h"
#include "units/effect.h"

namespace {

// The profile that unlocks islands and counts games: the current one.
Profile& CurrentProfile() { return GetProfile(""); }

// Cuts white space off both ends and keeps it inside: for "  Old Town " first is 2 and last is 9,
// so 8 characters are taken from position 2. A text of nothing but white space gives an empty
// string.
std::string Trim(const std::string& text) {
  const char* space = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return "";
  const std::size_t last = text.find_last_not_of(space);
  return text.substr(first, last - first + 1);
}

// A run save's table that is there (not nil) but no table: a damaged save.
void RefuseIfNoTable(const LuaTable& parent, const std::string& key) {
  if (parent.Exists(key) && !parent.GetTable(key).IsTable())
    RefuseSave("\"" + key + "\" is not a table");
}

// The sector once the run has left four islands (LeaveIsland counts no further).
constexpr int kLastSector = 4;

// "Mission0" to "Mission9": the names of the island's missions in the scripts' saved state.
bool IsMissionSlot(const std::string& id) {
  // The length is tested first, so id[7] is within the string; "Mission10" has nine characters and
  // does not match.
  return id.size() == 8 && id.compare(0, 7, "Mission") == 0 && id[7] >= '0' && id[7] <= '9';
}

// The scripts' saved state, "IslandMissionKinds", names the kind of each of the island's
// missions ("Mission3" = "Mission_Kill"); their LoadGame makes that global the mission's base. A
// kind naming a global that is no mission (a library, a unit class) would fail every call into
// the mission, so it is checked as a battle's mission is; a kind naming nothing takes the
// scripts' fallback. The state holds a few entries for each mission: a longer one is damaged.
void CheckMissionKinds() {
  const LuaTable kinds("IslandMissionKinds");
  if (kinds.GetKind() == LuaTable::Kind::kNil) return;
  if (kinds.GetKind() != LuaTable::Kind::kTable)
    RefuseSave("\"IslandMissionKinds\" is not a table");
  int entries = 0;
  kinds.ForEachEntry([&](const LuaTable& key, const LuaTable& value) {
    // The count includes entries that are skipped below, and a table of exactly kMaxSaveListLength
    // entries is still accepted.
    if (++entries > kMaxSaveListLength)
      RefuseSave("\"IslandMissionKinds\" has more than " + std::to_string(kMaxSaveListLength) +
                 " entries");
    const std::optional<std::string> id = key.As<std::string>();
    const std::optional<std::string> kind = value.As<std::string>();
    if (!id || !kind || !IsMissionSlot(*id)) return true;
    if (LuaTable(*kind).GetKind() != LuaTable::Kind::kNil && !BoardPlayer::IsMissionName(*kind))
      RefuseSave("\"IslandMissionKinds." + *id + "\" \"" + *kind + "\" is not a mission");
    return true;
  });
}

// The tower pick draws this many times before it settles for the first region that qualifies.
constexpr int kTowerDraws = 64;

bool IsTowerCandidate(std::size_t neighbours) { return neighbours == 2 || neighbours == 3; }

}  // namespace

// The regions are made here already, so regions holds kRegionCount objects before any island is
// entered.
IslandMap::IslandMap() {
  corporation_.sector = 0;
  ResetRegions();
  pulseTimer.Start(0.0f);
}

IslandMap::~IslandMap() = default;

// ---- Islands and corporations -------------------------------------------------------------------

void IslandMap::NewCampaign() {
  worldView = true;
  viewMode = kWorldFromIsland;
  zoomTimer.Stop(false);
  hoveredIsland = -1;
  preview = false;
  quest_.Reset();
  sector = 0;
  for (int i = 0; i < kIslandCount; ++i) {
    IslandRecord& record = islands[static_cast<std::size_t>(i)];
    // The id equals the slot in a new campaign; the information panel uses it as the number of
    // islands needed to unlock, and adds 1 to it when it asks the scripts for the enemy list.
    record.id = i;
    record.secured = false;
    LoadCorporation(record, kCorporationKeys[i]);
  }
}

// Fills the record from the Lua table named by key, with a fallback for each field the table
// lacks. Where the text tables know the corporation, the names are then replaced by text keys, so
// that they are looked up when shown and follow the language.
void IslandMap::LoadCorporation(IslandRecord& record, const std::string& key) {
  record.corporation = key;
  const LuaTable table(key);
  Corporation& corp = record.corp;
  // Starts from a fresh Corporation so that nothing of the one held before survives in a field.
  corp = Corporation();
  corp.sector = 0;
  corp.name = table.Get<std::string>("Name", "Generic Corp");
  corp.bark_name = table.Get<std::string>("Bark_Name", "Generic");
  // This is part of a path: the panel puts "portraits/" before it and ".png" after it, so the
  // fallback ends up as "portraits/ceo/ceo_portrait.png".
  corp.ceoImage = "ceo/" + table.Get<std::string>("CEO_Image", "ceo_portrait");
  corp.ceo_personality = table.Get<std::string>("CEO_Personality", "Personality_CEO");
  corp.office = table.Get<std::string>("Office", "");
  // Asks for the welcome line by personality, so ceo_personality has to be set before this call.
  corp.welcome = CallLuaFunction<std::string>(gActiveLua, "GetPilotDialog", corp.ceo_personality,
                                              std::string("Welcome_Message"));
  corp.ceo_name = table.Get<std::string>("CEO_Name", "John Doe");
  corp.description = key + "_Description";
  corp.ceoPilot = table.Get<std::string>("Pilot", "npcs/grass1.png");
  corp.tileset = table.Get<std::string>("Tileset", "grass");
  corp.music = table.GetStringList("Music");
  corp.mapMusic = table.GetStringList("Map");
  corp.color = table.Get<GL_Color>("Color", GL_Color(50, 255, 50, 1));
  corp.environment = table.Get<std::string>("Environment", "");
  // The presence of the name key decides for all four fields together; the other three keys are
  // not tested one by one.
  if (IsText(key + "_Name")) {
    corp.name = key + "_Name";
    corp.environment = key + "_Environment";
    corp.ceo_name = key + "_CEO_Name";
    corp.bark_name = key + "_Bark";
  }
}

// Copies an island's corporation into corporation_, so changes made to the copy do not reach the
// island's record. The volcano has no corporation of its own here: it borrows slot 1's, loses the
// names and returns before any music is chosen, so its callers set the tileset and the final music
// themselves.
void IslandMap::SetCurrentCorporation(int slot) {
  // Any other slot out of range is pulled to the nearest island, for example -1 to 0.
  const int from = slot == kVolcano ? 1 : std::clamp(slot, 0, kIslandCount - 1);
  Corporation& current = corporation_;
  current = islands[static_cast<std::size_t>(from)].corp;
  current.sector = sector;
  SetBoardTileset(current.tileset);
  if (slot == kVolcano) {
    current.name.clear();
    current.bark_name.clear();
    return;
  }
  // The last entry of the map music is played first, and an empty list gives an empty first track.
  PlayMusic(current.mapMusic.empty() ? std::string() : current.mapMusic.back(), current.music);
}

// Records the name in any case, but loads the tileset only when reading_ is not set; ShowRun can
// load the recorded one later. PlayMusic treats the playlist in the same way.
void IslandMap::SetBoardTileset(const std::string& name) {
  boardTileset_ = name;
  if (!reading_) BoardSpace::LoadTileset("tiles_" + name);
}

void IslandMap::PlayMusic(const std::string& first, const std::vector<std::string>& playlist) {
  hasMusic_ = true;
  musicFirst_ = first;
  musicList_ = playlist;
  if (!reading_) SetPlaylist(first, playlist);
}

// Brings the recorded tileset and playlist into effect, for a run that was read while reading_
// held them back. What was never recorded is left alone.
void IslandMap::ShowRun() {
  if (!boardTileset_.empty()) BoardSpace::LoadTileset("tiles_" + boardTileset_);
  if (hasMusic_) SetPlaylist(musicFirst_, musicList_);
}

void IslandMap::OpenIsland(int slot) {
  if (slot < 0 || slot >= kIslandCount) return;
  // Has to be set before EnterIsland, because LoadRegionLayout and GetRegionNeighbours build their
  // table keys from island and not from slot.
  island = slot;
  worldView = false;
  viewMode = kIslandView;
  zoomTimer.Stop(false);
  islandEntered = true;
  EnterIsland(slot);
}

// The order matters: the region names come from the current corporation, OfferMissions reads turn,
// and CreateIncidents needs the tower that LoadRegionLayout picks. The pod rewards are drawn up
// for the present sector and last for this island.
void IslandMap::EnterIsland(int slot) {
  podRewards = CallLuaFunctionList<Effect>(gActiveLua, "getPodList", sector);
  SetCurrentCorporation(slot);
  turn = 0;
  LoadRegionLayout();
  CreateIncidents(slot);
  quest_.New();
}

Point IslandMap::VolcanoCorner() const {
  // Region positions are kept without the layout nudge.
  const Rect2D rect = GetIslandRect(kVolcano);
  const Point nudge = GetLayoutNudge(kVolcano);
  return Point(rect.x - nudge.x, rect.y - nudge.y);
}

// Hands the new region the addresses of playedMaps_ and boardTileset_, so the island's regions and
// the final one all work with the same two members of this map.
std::unique_ptr<IncidentRegion> IslandMap::NewRegion() {
  auto region = std::make_unique<IncidentRegion>();
  region->SetPlayedMaps(&playedMaps_);
  region->SetBoardTileset(&boardTileset_);
  return region;
}

void IslandMap::ResetRegions() {
  // hoveredRegion and openRegion point into regions without owning anything, so both are cleared
  // when the old regions are destroyed; otherwise they would dangle. The final region is kept.
  hoveredRegion = nullptr;
  regions.clear();
  for (int i = 0; i < kRegionCount; ++i) regions.push_back(NewRegion());
  iBattleRegion = -1;
  openRegion = nullptr;
  revealTimer.Stop(false);
  offeredRegions.clear();
  offerSource = -1;
}

// Reads the links from a global table for each island: region 5 of island 2 is the entry "5" of
// Network_Island_2. The key is a string, not a number.
std::vector<int> IslandMap::GetRegionNeighbours(int region) const {
  const LuaTable network("Network_Island_" + std::to_string(island));
  return network.GetIntList(std::to_string(region));
}

// Builds the island's regions afresh: picks the tower, reads each region's place and images, then
// draws the names. The tower must be known before the names, since it gets none from the list.
void IslandMap::LoadRegionLayout() {
  ResetRegions();
  // A network without a region of two or three neighbours would keep the draw going for ever:
  // after a bounded number of draws the first such region (else region 0) becomes the tower.
  bool found = false;
  for (int draw = 0; draw < kTowerDraws && !found; ++draw) {
    iTower = random_int(kRegionCount);
    found = IsTowerCandidate(GetRegionNeighbours(iTower).size());
  }
  if (!found) {
    // Region 0 stands unless the search below finds a candidate, so iTower is a valid index either
    // way.
    iTower = 0;
    for (int i = 0; i < kRegionCount; ++i) {
      if (IsTowerCandidate(GetRegionNeighbours(i).size())) {
        iTower = i;
        found = true;
        break;
      }
    }
    std::printf("Network_Island_%d: %s; region %d is the tower\n", island,
                found ? "no tower drawn" : "no region has two or three neighbours", iTower);
  }

  const LuaTable regionData("Region_Data");
  const std::vector<Point> locations = GetGlobalList<Point>(gActiveLua, "Island_Locations");
  // The offset of the island, added to each region's own position below. It stays at zero when the
  // list has no entry for the island.
  Point location(0, 0);
  if (island >= 0 && island < static_cast<int>(locations.size()))
    location = locations[static_cast<std::size_t>(island)];
  else
    std::printf("Island_Locations has no entry for island %d\n", island);

  const std::string defaultName = GetText("Default_Region_Name", "", "", "");
  for (int i = 0; i < kRegionCount; ++i) {
    // For region 5 of island 2 the key is "island_2_5"; it names both the entry in Region_Data and
    // the images.
    const std::string key = "island_" + std::to_string(island) + "_" + std::to_string(i);
    RegionInfo info(Point(0, 0));
    const std::optional<RegionInfo> read = regionData.Read<RegionInfo>(key);
    if (read) {
      info = *read;
    } else {
      info = RegionInfo(Point(0, 0));
      std::printf("Region_Data has no region \"%s\"; a default one takes its place\n", key.c_str());
    }
    regions[static_cast<std::size_t>(i)]->LoadImages(key, defaultName, info.first + location,
                                                     info.second, info.value);
  }
  LoadRegionNames();
}

namespace {

// The current corporation's region names in the current language, split at every separator
// the scripts name; adjacent separators give empty names.
std::vector<std::wstring> RegionNameList(const std::string& personality) {
  const std::string listText = GetDialogText(CallLuaFunction<std::string>(
      gActiveLua, "GetPilotDialog", personality, std::string("Region_Names")));
  // Each character of this string is a separator by itself. Both texts are compared as wide
  // characters, so that a separator beyond ASCII is not split into bytes.
  const std::wstring separators =
      Utf8ToWide(CallLuaFunction<std::string>(gActiveLua, "GetRegionNamesSeparators"));
  std::vector<std::wstring> names;
  std::wstring current;
  for (const wchar_t c : Utf8ToWide(listText)) {
    if (separators.find(c) != std::wstring::npos) {
      names.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  // Adds what follows the last separator, even when it is empty: with "," as separator "A,,B"
  // gives "A", "" and "B", and an empty text gives one empty name.
  names.push_back(current);
  return names;
}

}  // namespace

// Deals each region an index into the name list rather than the name itself, so that
// RefreshRegionNames can give the matching name in another language without a new draw.
void IslandMap::LoadRegionNames() {
  if (regions.empty()) return;
  std::vector<int> pool;
  for (int i = 0; i < static_cast<int>(RegionNameList(corporation_.ceo_personality).size()); ++i)
    pool.push_back(i);
  for (int i = 0; i < kRegionCount && i < static_cast<int>(regions.size()); ++i) {
    int drawn = -1;
    // The tower, and any region left once the pool has run out, keeps -1 and so gets the default
    // name.
    if (i != iTower && !pool.empty()) {
      const int pick = random_int(static_cast<int>(pool.size()));
      drawn = pool[static_cast<std::size_t>(pick)];
      // Taking the index out of the pool keeps two regions from drawing the same one.
      pool.erase(pool.begin() + pick);
    }
    regions[static_cast<std::size_t>(i)]->SetNameIndex(drawn);
  }
  RefreshRegionNames();
}

void IslandMap::RefreshRegionNames() {
  if (regions.empty()) return;
  for (const auto& region : regions) {
    if (region->GetNameIndex() == IncidentRegion::kUnknownNameIndex) {
      // One region without a known index leads to a new draw for all of them. LoadRegionNames ends
      // by calling this method again, so nothing is left to do here.
      LoadRegionNames();
      return;
    }
  }
  const std::vector<std::wstring> names = RegionNameList(corporation_.ceo_personality);
  const std::string defaultName = GetText("Default_Region_Name", "", "", "");
  for (const auto& region : regions) {
    std::string name = defaultName;
    const int index = region->GetNameIndex();
    // Covers both -1 and an index past the end, which can occur when the list in the current
    // language is shorter than the one the index was drawn from.
    if (index >= 0 && index < static_cast<int>(names.size()))
      name = WideToUtf8(names[static_cast<std::size_t>(index)]);
    region->SetName(Trim(name));
  }
}

// The volcano depends on the state of the run, the other islands on the profile.
bool IslandMap::IsIslandUnlocked(int slot) const {
  if (slot == kVolcano) return IsVolcanoOpen();
  return CurrentProfile().IsIslandUnlocked(slot);
}

// sector grows by one with each island left, up to 4, so the volcano opens after the second
// island, or earlier with finalUnlocked. It counts as closed whenever an island is being shown.
bool IslandMap::IsVolcanoOpen() const { return worldView && (sector > 1 || finalUnlocked); }

// Picks one secured island at random, so repeated calls can give different names; with none
// secured the result is empty. The name is read from the Lua table because corp.name may hold a
// text key instead.
std::string IslandMap::GetSavedCorp() const {
  std::vector<int> secured;
  for (int i = 0; i < kIslandCount; ++i)
    if (islands[static_cast<std::size_t>(i)].secured) secured.push_back(i);
  if (secured.empty()) return "";
  const int slot = secured[static_cast<std::size_t>(random_int(static_cast<int>(secured.size())))];
  return LuaTable(islands[static_cast<std::size_t>(slot)].corporation).Get<std::string>("Name", "");
}

std::array<bool, IslandMap::kIslandCount> IslandMap::GetSecuredFlags() const {
  std::array<bool, kIslandCount> flags{};
  for (int i = 0; i < kIslandCount; ++i)
    flags[static_cast<std::size_t>(i)] = islands[static_cast<std::size_t>(i)].secured;
  return flags;
}

int IslandMap::CountSecuredIslands() const {
  const auto flags = GetSecuredFlags();
  return static_cast<int>(std::count(flags.begin(), flags.end(), true));
}

// Reports an entry once and clears the flag. During the zoom it returns false and leaves the flag
// set, so the entry is reported after the zoom has ended.
bool IslandMap::TakeIslandEntered() {
  if (zoomTimer.active) return false;
  const bool entered = islandEntered;
  islandEntered = false;
  return entered;
}

bool IslandMap::IsAnimating() const { return revealTimer.active || seismicTimer.active; }

bool IslandMap::IsModalOpen() const { return openRegion != nullptr; }

bool IslandMap::IsMissionBoxShowing() const {
  return openRegion != nullptr && openRegion->IsBoxActive();
}

bool IslandMap::IsBusy() const {
  // towerBattlePending is -1 when no tower battle waits; NextTurn sets it to 0 and
  // StartTowerBattle sets it back.
  return openRegion != nullptr || battlePlayer != nullptr || towerBattlePending != -1;
}

IncidentRegion* IslandMap::GetRegion(int index) const {
  if (index < 0 || index >= static_cast<int>(regions.size())) return nullptr;
  return regions[static_cast<std::size_t>(index)].get();
}

// Also accepts kFinalRegion, which lies outside the regions list. The result is null for an
// unknown index and while no final region exists.
IncidentRegion* IslandMap::RegionAt(int index) const {
  if (index == kFinalRegion) return finalRegion.get();
  return GetRegion(index);
}

int IslandMap::IndexOf(const IncidentRegion* region) const {
  // Without this test a null region would equal an empty finalRegion and be reported as
  // kFinalRegion.
  if (region == nullptr) return -1;
  if (region == finalRegion.get()) return kFinalRegion;
  for (std::size_t i = 0; i < regions.size(); ++i)
    if (regions[i].get() == region) return static_cast<int>(i);
  return -1;
}

// ---- The island's course
// -------------------------------------------------------------------------

void IslandMap::CreateIncidents(int slot) {
  const std::size_t index = static_cast<std::size_t>(std::clamp(slot, 0, kIslandCount - 1));
  std::printf("Creating incidents for island %s\n", islands[index].corporation.c_str());
  CallLuaFunction<void>(gActiveLua, "createIncidents", islands[index].corporation,
                        islands[index].id);
  // Each region but the tower takes one of these numbers, and none is used twice. The pool must
  // hold at least kRegionCount - 1 of them, or it would be empty before the loop ends. 0 and 8 are
  // absent because the final and the tower mission use them.
  std::vector<int> pool = {1, 2, 3, 4, 5, 6, 7};
  for (int j = 0; j < kRegionCount; ++j) {
    if (j == iTower) continue;
    const int pick = random_int(static_cast<int>(pool.size()));
    const int number = pool[static_cast<std::size_t>(pick)];
    pool.erase(pool.begin() + pick);
    regions[static_cast<std::size_t>(j)]->SetMissionId("Mission" + std::to_string(number));
  }
  // The tower counts as secured from the start, which makes its neighbours the first regions on
  // offer.
  regions[static_cast<std::size_t>(iTower)]->SetState(IncidentRegion::REGION_SECURED, true);
  OfferMissions(iTower);
  // OfferMissions has just started this timer, so stopping it has to come afterwards; the first
  // offers then appear without a reveal.
  revealTimer.Stop(false);
}

// Offers missions in those neighbours of the given region that are still empty; regions already
// offered, won or lost keep their state. The list of offered regions is replaced, not extended.
void IslandMap::OfferMissions(int region) {
  offeredRegions.clear();
  offerSource = region;
  if (turn <= 6) revealTimer.Start(0.0f);
  for (const int r : GetRegionNeighbours(region)) {
    IncidentRegion* neighbour = GetRegion(r);
    if (neighbour == nullptr || !neighbour->IsEmpty()) continue;
    SetMissionOnRegion(r, "", "");
    offeredRegions.push_back(r);
  }
}

void IslandMap::SetMissionOnRegion(int region, const std::string& missionId,
                                   const std::string& mapName) {
  IncidentRegion* target = RegionAt(region);
  if (target == nullptr) return;
  target->SetMission(missionId, mapName, sector);
}

int IslandMap::CountOfferedRegions() const {
  return static_cast<int>(std::count_if(regions.begin(), regions.end(),
                                        [](const auto& region) { return region->HasMission(); }));
}

void IslandMap::OpenRegion(int index) {
  IncidentRegion* region = RegionAt(index);
  if (region == nullptr || !region->HasMission()) return;
  if (region == finalRegion.get()) {
    // This call loads the borrowed corporation's tileset, so the volcano's own has to be set after
    // it.
    SetCurrentCorporation(kVolcano);
    SetBoardTileset("volcano");
  }
  region->OpenMissionBox();
  // The region counts as open only if its box really came up; IsBusy and TakeBattle both depend on
  // this pointer.
  if (region->IsBoxActive()) openRegion = region;
}

// Hands over the chosen battle once: the pointer is cleared, so a second call returns null. As
// long as a region's box is open nothing is handed over.
BoardPlayer* IslandMap::TakeBattle() {
  if (openRegion != nullptr) return nullptr;
  BoardPlayer* player = battlePlayer;
  battlePlayer = nullptr;
  return player;
}

// Decides whether this mission carries a pod. The chance is the number of rewards left over the
// turns left: with one reward it is 1 in 4 on turn 0, 1 in 3 on turn 1, 1 in 2 on turn 2, and
// certain on turn 3. A turn past 3 is turned away first, which also keeps the argument of
// random_int at 1 or more.
void IslandMap::PlacePod(BoardPlayer* player) {
  if (podRewards.empty() || turn > 3) return;
  const int d = random_int(4 - turn);
  if (d >= static_cast<int>(podRewards.size())) return;
  const Profile& profile = CurrentProfile();
  // A profile with fewer than two games gets no pod in an island's first mission, even if the draw
  // above succeeded; the reward stays in the list for later turns.
  if (turn == 0 && profile.GetGamesPlayed() < 2) return;
  const int pick = random_int(static_cast<int>(podRewards.size()));
  const Effect reward = podRewards[static_cast<std::size_t>(pick)];
  // The reward is removed before the secret pod is considered, so a secret pod uses up a reward as
  // well.
  podRewards.erase(podRewards.begin() + pick);
  // The draw passes for 0 to 14, 15 values out of 100, and is made only if the pod can be secret
  // and none has been placed yet. The flag secret is stored in the run save.
  if (player->CanRevealSecret() && !secret && random_int(100) <= 14 &&
      profile.GetGamesPlayed() >= 3 && sector > 0) {
    player->MakeSecretPod();
    secret = true;
    return;
  }
  player->SetPodReward(reward);
}

// Turns a confirmed mission box into a battle. The region's index has to be taken before
// openRegion is cleared, since RecordMissionResult later finds the region through iBattleRegion.
void IslandMap::ChooseMission() {
  if (openRegion == nullptr || !openRegion->IsStartReady()) return;
  battlePlayer = openRegion->GetMission();
  if (battlePlayer != nullptr) PlacePod(battlePlayer);
  iBattleRegion = IndexOf(openRegion);
  if (iBattleRegion == kFinalRegion) PlayFinalMusic();
  openRegion->ResetMissionBox();
  openRegion = nullptr;
}

void IslandMap::RecordMissionResult(MissionResult result, const std::vector<RepObj>& objectives) {
  // With no battle under way the index is -1, RegionAt gives null and nothing is recorded. The
  // final region is not part of an island's network, so it leads to no new offers.
  if (IncidentRegion* region = RegionAt(iBattleRegion)) {
    region->RecordMissionResult(result, objectives);
    if (iBattleRegion != kFinalRegion) OfferMissions(iBattleRegion);
  }
  iBattleRegion = -1;
}

// Works on the value before the increment. Calls with 0, 1 and 2 keep missions on offer, the call
// with 3 announces the tower battle, and any later one secures the island, so turn is 5 once the
// tower is done.
void IslandMap::NextTurn() {
  const int t = turn++;
  if (t <= 2) {
    // If no region is left on offer, one empty region is chosen at random, so that the island can
    // go on although no neighbour could be offered.
    if (CountOfferedRegions() > 0) return;
    std::vector<int> empty;
    for (int i = 0; i < static_cast<int>(regions.size()); ++i)
      if (regions[static_cast<std::size_t>(i)]->IsEmpty()) empty.push_back(i);
    if (empty.empty()) return;
    SetMissionOnRegion(empty[static_cast<std::size_t>(random_int(static_cast<int>(empty.size())))],
                       "", "");
  } else if (t == 3) {
    seismicTimer.Start(0.0f);
    towerBattlePending = 0;
    pulseTimer.Start(0.0f);
  } else {
    CurrentProfile().RecordIslandSecured();
    if (island >= 0 && island < kIslandCount)
      islands[static_cast<std::size_t>(island)].secured = true;
  }
}

// Secures the first island in slot order that is not yet secured; if all are, nothing changes.
void IslandMap::SecureNextIsland() {
  for (IslandRecord& record : islands) {
    if (record.secured) continue;
    record.secured = true;
    return;
  }
}

void IslandMap::DebugSecureRegion(IncidentRegion* region) {
  if (region == nullptr) return;
  region->MissionSecured();
  const int index = IndexOf(region);
  // The final region is excluded because its index does not belong to the island's network.
  if (region != finalRegion.get() && index >= 0 && index < kRegionCount) OfferMissions(index);
  NextTurn();
}

void IslandMap::StartTowerBattle() {
  // Update calls this again as long as the seismic timer is past its mark; the test makes the
  // later calls do nothing.
  if (towerBattlePending == -1) return;
  for (int i = 0; i < static_cast<int>(regions.size()); ++i) {
    IncidentRegion& region = *regions[static_cast<std::size_t>(i)];
    // Regions that were not played by now are lost, whether a mission was on offer there or not.
    // The tower is left out because it receives its mission next.
    if (i != iTower && (region.IsEmpty() || region.HasMission())) region.MissionLost();
  }
  SetMissionOnRegion(iTower, "Mission8", "");
  IncidentRegion& tower = *regions[static_cast<std::size_t>(iTower)];
  if (BoardPlayer* player = tower.GetMission()) player->SetBattleType(BattleType::kTower);
  tower.Ping();
  towerBattlePending = -1;
}

void IslandMap::LeaveIsland() {
  // Counts up but stops at 4: 0 becomes 1, 3 becomes 4, and 4 stays 4.
  sector = std::min(sector, 3) + 1;
  PlayMusic("", {""});
  Profile& profile = CurrentProfile();
  // Compares with the profile before SetUnlockedIsland changes it below; afterwards the notice
  // could no longer tell a new island from an old one.
  if (profile.GetUnlockedIsland() < sector && sector <= 3) unlockNotice.Show(sector);
  profile.SetUnlockedIsland(sector);
  // Must be set before IsVolcanoOpen is asked further down, since that is false outside the world
  // view.
  worldView = true;
  quest_.Reset();
  if (island >= 0 && island < kIslandCount)
    islands[static_cast<std::size_t>(island)].secured = true;
  lastIsland = island;
  island = -1;
  SetViewMode(kWorldFromIsland);
  PlaySound("/ui/map/map_flyout", "", 0);
  if (IsVolcanoOpen()) CreateFinalMission();
  if (sector == 4) AddAchievementProgress("Detritus_B_2", 0, 0);
  if (sector == 2) AddAchievementProgress("Squad_Bomber_1", 2000000, 0);
  if (sector == 3) {
    for (const char* id :
         {"Global_Challenge_New", "Global_Challenge_Perfect", "Global_Challenge_Power",
          "Global_Challenge_Mods", "Global_Challenge_Pods"})
      AddAchievementProgress(id, 0, 0);
  }
  for (const char* id :
       {"Global_Island_Building", "Global_Island_Mechs", "Global_Island_Power", "Global_Island_Rep",
        "Global_Island_Perfect", "Squad_Spiders_1", "Squad_Mist_1", "Squad_Cataclysm_2"})
    ResetTracker(id);
}

// Replaces the final region with a new one each time an island is left with the volcano open, so
// it is rebuilt after the second island and each one after it.
void IslandMap::CreateFinalMission() {
  CallLuaFunction<void>(gActiveLua, "createFinalMission");
  SetBoardTileset("volcano");
  // The hovered region is not owned, so it is cleared before the final region it may point to is
  // destroyed.
  if (hoveredRegion == finalRegion.get()) hoveredRegion = nullptr;
  finalRegion = NewRegion();
  finalRegion->SetupFinalRegion(VolcanoCorner());
  finalRegion->SetMission("Mission0", "", 0);
  if (BoardPlayer* player = finalRegion->GetMission())
    player->SetBattleType(BattleType::kFinalFirstStage);
}

void IslandMap::PlayFinalMusic() { PlayMusic("/music/general/ending", {"/music/final/boss"}); }

// The flag matters on turn 4 alone, the turn of the tower battle: before it the boss mode is 0,
// after it 2, whatever the flag says.
void IslandMap::SetOverlayFlag(bool flag) {
  overlayFlag = flag;
  if (turn < 4)
    SetBossMode(0);
  else if (turn == 4)
    SetBossMode(flag ? 2 : 1);
  else
    SetBossMode(2);
}

void IslandMap::Update() {
  // A touch preview ends once the input is no longer touch.
  if (preview && !IsTouch()) {
    hoveredIsland = -1;
    preview = false;
    gMouse.ResetTouchPointer();
    SetViewMode(kWorldView);
  }
  shake.Update();
  // The regions' ping rings, alerts and shakes.
  for (auto& region : regions) region->UpdateAnimation();
  if (finalRegion) finalRegion->UpdateAnimation();
  if (IsIslandUnlocked(1) && sector == 0) {
    const Rect2D rect = GetIslandScreenRect(1);
    ShowTutorialTip("Tutorial_IslandNewGame", Point(rect.x + rect.w, rect.y + rect.h / 2), false);
  }
  // The reveal of newly offered regions waits for the camera's zoom.
  if (!zoomTimer.active) revealTimer.Update();
  // Compared with the value from the previous call to find the moment the reveal starts or ends,
  // so each sound is played once and not on every update.
  const bool revealRunning = revealTimer.active;
  if (revealWasRunning && !revealRunning && seismicTimer.active)
    PlaySound("/ui/map/seismic_activity", "", 0);
  if (!revealWasRunning && revealRunning) PlaySound("/ui/map/map_ping_big", "", 0);
  revealWasRunning = revealRunning;
  // The seismic timer stands still during a reveal, so the tower battle begins after the last
  // offers have been shown and 0.7 of the seismic timer has passed.
  if (!revealRunning) {
    seismicTimer.Update();
    if (seismicTimer.GetProgress(-1.0f) > 0.7f) StartTowerBattle();
  }
  // Lets go of a region whose box has closed by itself. This comes before ChooseMission, which
  // would otherwise look at a box that is gone.
  if (openRegion != nullptr && !openRegion->IsBoxActive()) {
    openRegion->ResetMissionBox();
    openRegion = nullptr;
  }
  if (!revealTimer.active && !seismicTimer.active) offeredRegions.clear();
  ChooseMission();
  // Whole minutes, rounded down: 1859 seconds still count as 30, and 1860 give 31.
  const int minutes = static_cast<int>(CurrentProfile().GetGameTime() / 60);
  if (!worldView && sector == 1 && turn == 5 && minutes <= 30)
    AddAchievementProgress("Detritus_A_2", 0, 0);
  else if (minutes > 30)
    AddAchievementProgress("Detritus_A_2", 1, 0);
}

// ---- The run save -----------------------------------------------------------------------------

std::string IslandMap::Save() {
  // Writes the map's state as one RegionData table and appends the text the scripts return for
  // their own state. Load reads the same keys, so a name changed here has to change there too.
  LuaTableWriter writer;
  writer.OpenTable("RegionData");
  writer.NewLine();
  writer.WriteInt("sector", sector);
  writer.WriteInt("island", island);
  writer.WriteBool("secret", secret);
  writer.NewLine();
  for (int i = 0; i < kIslandCount; ++i) {
    const IslandRecord& record = islands[static_cast<std::size_t>(i)];
    writer.OpenTable("island" + std::to_string(i));
    writer.WriteString("corporation", record.corporation);
    writer.WriteInt("id", record.id);
    writer.WriteBool("secured", record.secured);
    writer.CloseTable();
  }
  // Turn, tower, quest, pod rewards and regions belong to an island and are left out in the world
  // view.
  if (island != -1) {
    writer.NewLine();
    writer.WriteInt("turn", turn);
    writer.WriteInt("iTower", iTower);
    quest_.Save(writer);
    writer.OpenTable("podRewards");
    for (const Effect& reward : podRewards) writer.WriteValue("", reward.ToLuaText());
    writer.CloseTable();
    writer.NewLine();
    for (int j = 0; j < static_cast<int>(regions.size()); ++j) {
      writer.NewLine();
      writer.OpenTable("region" + std::to_string(j));
      regions[static_cast<std::size_t>(j)]->Save(writer);
      writer.CloseTable();
    }
  }
  // Left out when there is no battle; Load then falls back to -1.
  if (iBattleRegion != -1) writer.WriteInt("iBattleRegion", iBattleRegion);
  if (IsVolcanoOpen() && finalRegion) {
    writer.NewLine();
    writer.OpenTable("final_region");
    finalRegion->Save(writer);
    writer.CloseTable();
  }
  writer.CloseTable();
  writer.NewLine();
  return writer.GetText() + CallLuaFunction<std::string>(gActiveLua, "SaveGame");
}

// Restores what Save wrote. Mission kinds, sector and island are checked before the map is
// changed, and the scripts' LoadGame runs before any region reads its mission.
void IslandMap::Load() {
  const LuaTable data = LuaTable::SaveBlock("RegionData");
  CheckMissionKinds();
  // The world view is island -1. An island out of range, or a sector before the first, is a
  // damaged save, not a world view that would drop the island's regions at the next save; a
  // sector past the volcano's is the volcano's.
  const int savedSector = std::min(data.GetInt("sector", 0), kLastSector);
  if (savedSector < 0) RefuseSave("\"sector\" " + std::to_string(savedSector) + " is not a sector");
  const int savedIsland = data.GetInt("island", 0);
  if (savedIsland < -1 || savedIsland >= kIslandCount)
    RefuseSave("\"island\" " + std::to_string(savedIsland) + " is not an island");
  ResetRegions();
  sector = savedSector;
  island = savedIsland;
  secret = data.GetBool("secret", false);
  for (int i = 0; i < kIslandCount; ++i) {
    IslandRecord& record = islands[static_cast<std::size_t>(i)];
    RefuseIfNoTable(data, "island" + std::to_string(i));
    const LuaTable saved = data.GetTable("island" + std::to_string(i));
    record.id = saved.GetInt("id", 0);
    record.secured = saved.GetBool("secured", false);
    LoadCorporation(record, saved.GetString("corporation", std::string("Corp_Grass")));
  }
  worldView = island == -1;
  viewMode = worldView ? kWorldFromIsland : kIslandView;
  zoomTimer.Stop(false);
  if (worldView) {
    LoadScriptState();
  } else {
    // The regions are named from the island's corporation.
    SetCurrentCorporation(island);
    // Draws a tower and names at random, as for a new island; the saved tower and the regions'
    // saved data are read over them below.
    LoadRegionLayout();
    LoadScriptState();
    turn = data.GetInt("turn", 0);
    iTower = data.GetInt("iTower", 0);
    // iTower is used as an index into regions without another test, so a value out of range
    // becomes 0.
    if (iTower < 0 || iTower >= kRegionCount) iTower = 0;
    quest_.Load(data);
    for (int j = 0; j < kRegionCount; ++j) {
      RefuseIfNoTable(data, "region" + std::to_string(j));
      regions[static_cast<std::size_t>(j)]->Load(data.GetTable("region" + std::to_string(j)));
    }
    // The missions are read in a second pass, after each region has its own saved state back.
    for (int j = 0; j < kRegionCount; ++j)
      regions[static_cast<std::size_t>(j)]->LoadMission(
          data.GetTable("region" + std::to_string(j)));
  }
  iBattleRegion = data.GetInt("iBattleRegion", -1);
  // The final region's index is kept as it is. An ordinary one must lie in range and needs an
  // island, since the world view has no regions in play.
  if (iBattleRegion != kFinalRegion &&
      (iBattleRegion < 0 || iBattleRegion >= kRegionCount || worldView))
    iBattleRegion = -1;
  // A pod reward that is no reward record is skipped.
  podRewards = ReadEffectList(data, "podRewards");
  revealTimer.Stop(false);
  if ((worldView && sector > 1) || iBattleRegion == kFinalRegion) {
    // The final mission is fought on the volcano's tileset.
    SetCurrentCorporation(kVolcano);
    SetBoardTileset("volcano");
    finalRegion = NewRegion();
    RefuseIfNoTable(data, "final_region");
    const LuaTable saved = data.GetTable("final_region");
    finalRegion->Load(saved);
    finalRegion->LoadMission(saved);
    finalRegion->SetupFinalRegion(VolcanoCorner());
    PlayFinalMusic();
  }
  // The world view gets an empty playlist, except when the final battle is to be resumed: its
  // music was set just above and would be replaced.
  if (worldView && iBattleRegion != kFinalRegion) PlayMusic("", {""});
  // The battle under way is not stored by itself but found again as its region's mission; for -1
  // there is no region and battlePlayer becomes null.
  IncidentRegion* battle = RegionAt(iBattleRegion);
  battlePlayer = battle != nullptr ? battle->GetMission() : nullptr;
}

// The scripts' LoadGame turns the saved mission kinds into mission bases, so Load runs
// CheckMissionKinds before it comes here.
void IslandMap::LoadScriptState() { CallLuaFunction<void>(gActiveLua, "LoadGame"); }
