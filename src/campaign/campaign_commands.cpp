/*
 * Registers the campaign's console commands and decides when they may run. Each command is stored
 * once under its name and looks up the current GameMap when it is called, so registration needs no
 * map and a later map is picked up by itself. Map commands run only between missions; island
 * commands also need the squad window closed, and those that change the open island check for one
 * through OnAnIsland. A GameMap announces itself with TakeConsoleCommands and must withdraw with
 * ReleaseConsoleCommands before it goes away, since only a plain pointer to it is kept.
 */
#include "campaign/campaign_commands.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/languages.h"
#include "battle_ui/voice_box.h"
#include "board/board.h"
#include "board/map_data.h"
#include "campaign/game_map.h"
#include "campaign/island_map.h"
#include "core/console_commands.h"
#include "core/text_convert.h"
#include "mission/ai_planner.h"
#include "mission/board_player.h"
#include "profiles/profile_store.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "text/print.h"
#include "text/text_tables.h"

namespace {

// Not owned; null while no map has taken the commands.
GameMap* gConsoleMap = nullptr;

// The map between missions: no mission attached, no results screen.
GameMap* MapBetweenMissions() {
  // Null stands for every refusal alike: no map, a mission attached, or a results screen up. The
  // callers then pass the call on instead of running the command.
  GameMap* map = GameMap::GetConsoleMap();
  if (map == nullptr || map->missionPlayer != nullptr || map->resultScreen != nullptr)
    return nullptr;
  return map;
}

using MapCommand = void (*)(GameMap&, const ConsoleCall&);
using IslandCommand = void (*)(IslandMap&, const ConsoleCall&);

// The command is a plain function pointer, so a lambda given here must capture nothing; whatever
// it needs has to come from the map or the call.
void AddMap(ConsoleCommands& commands, const std::string& name, MapCommand command) {
  commands.Add(name, [command](const ConsoleCall& call) {
    if (GameMap* map = MapBetweenMissions())
      command(*map, call);
    else
      call.Pass();
  });
}

// The island's commands run with the island map's update: also no squad window open.
void AddIsland(ConsoleCommands& commands, const std::string& name, IslandCommand command) {
  // Shares the map's conditions through MapBetweenMissions, so a change to those affects both
  // groups of commands.
  commands.Add(name, [command](const ConsoleCall& call) {
    GameMap* map = MapBetweenMissions();
    if (map != nullptr && !map->IsSquadWindowOpen())
      command(map->islandMap, call);
    else
      call.Pass();
  });
}

// The commands that change the open island refuse the world view, where no island is open.
bool OnAnIsland(const IslandMap& islands, const ConsoleCall& call) {
  // Logs the refusal itself; a caller only has to return on false, before it has changed anything.
  if (islands.GetIsland() >= 0 && islands.GetIsland() < IslandMap::kIslandCount) return true;
  call.Log("No island is open.");
  return false;
}

// A unit id of the "text" command: -1 when missing, 2000 for the CEO.
int VoiceUnit(const std::vector<std::string>& args, std::size_t i) {
  // The index counts the event name as argument 0, so the units are arguments 1 and 2.
  if (args.size() <= i) return -1;
  if (args[i] == "PAWN_ID_CEO") return 2000;
  return StringToInt(args[i]);
}

// Prints the weapon names too wide for the item boxes in the current language.
void PrintLongWeaponNames() {
  // The widths depend on the font, so Japanese and Korean are measured in their own fonts against
  // the same limit of 110.
  const int font = IsJapanese() ? 201 : IsKorean() ? 301 : 10;
  for (const std::string& id : CallLuaFunctionList<std::string>(gActiveLua, "getWeaponList")) {
    const std::string key = id + "_Name";
    const int width = static_cast<int>(GetTextSize(font, 0, GetText(key, "", "", "")).x);
    if (width > 110) std::printf("Weapon => %s    Length => %d\n", key.c_str(), width);
  }
  // Standard output may be buffered; flushing makes the list appear when the command ends.
  std::fflush(stdout);
}

// ---- The map's ----

void RandomMapCommand(GameMap&, const ConsoleCall& call) {
  // Missing arguments take defaults: no argument gives "generic" on "grass", one argument replaces
  // only the name. A failed script call replies with an empty text.
  const std::vector<std::string> args = call.ArgList();
  const std::string name = args.empty() ? "generic" : args[0];
  const std::string tileset = args.size() >= 2 ? args[1] : "grass";
  call.Reply(TryCallLuaFunction<std::string>(gMapLua, "RandomMap", name, tileset).value_or(""));
}

// With arguments "X PAWN_ID_CEO" the event X is raised for units 2000 and -1; with none, a fixed
// "MissionStart" for unit 0 is raised instead.
void TextCommand(GameMap&, const ConsoleCall& call) {
  const std::vector<std::string> args = call.ArgList();
  if (args.empty()) {
    TriggerVoiceEvent("MissionStart", 0, -1, -1);
    return;
  }
  TriggerVoiceEvent(args[0], VoiceUnit(args, 1), VoiceUnit(args, 2), -1);
}

// The whole argument text is taken as one id. Without one, the script picks the weapon; an id the
// script does not know is refused before the map is touched.
void WeaponCommand(GameMap& map, const ConsoleCall& call) {
  const std::string id = call.Args();
  if (id.empty()) {
    map.AddWeapon(TryCallLuaFunction<std::string>(gActiveLua, "getWeaponDrop").value_or(""));
    call.Reply("Random weapon added!");
    return;
  }
  if (!gActiveLua.Exists(id)) {
    call.Log("Nothing with that name found. Try again?");
    return;
  }
  map.AddWeapon(id);
  call.Reply("Weapon added!");
}

void PeopleCommand(GameMap&, const ConsoleCall& call) {
  // Without a current profile there is no score to add to, so the command ends with no reply.
  if (!HasCurrentProfile()) return;
  GetProfile("").AddScore(StringToInt(call.Args()));
  call.Reply("Modify saved people!");
}

// ---- The island's ----

void MissionCommand(IslandMap& islands, const ConsoleCall& call) {
  // The id and the open island are both checked before the script is called, so a refused command
  // leaves script and regions unchanged.
  const std::vector<std::string> args = call.ArgList();
  const std::string id = args.empty() ? "" : args[0];
  if (id.empty() || !gActiveLua.Exists(id)) {
    call.Log("Incident '" + id + "' doesn't exist!");
    return;
  }
  if (!OnAnIsland(islands, call)) return;
  std::string mapName;
  // An unknown map name is not fatal: it is logged, mapName stays empty, and the mission is still
  // added.
  if (args.size() >= 2 && !args[1].empty()) {
    if (Board::MapExists(args[1]))
      mapName = args[1];
    else
      call.Log("Map " + args[1] + " doesn't exist! Ignoring map request.");
  }
  CallLuaFunction<void>(gActiveLua, "addCustomMission", id);
  islands.SetMissionOnRegion(0, "Mission0", mapName);
  call.Reply("Mission added!");
}

void CorpCommand(IslandMap&, const ConsoleCall& call) {
  if (!gActiveLua.Exists(call.Args())) call.Log("That corporation does not exist");
}

// Shared by "explore" and "newisland", which offers the regions only after it has dealt them new
// incidents.
void OfferEveryRegion(IslandMap& islands) {
  for (int r = 0; r < IslandMap::kRegionCount; ++r) islands.OfferMissions(r);
}

void NewIslandCommand(IslandMap& islands, const ConsoleCall& call) {
  if (!OnAnIsland(islands, call)) return;
  islands.LoadRegionLayout();
  // The new layout's regions hold nothing yet: they take the island's incidents as entering it
  // deals them, so that every region offered has a mission of its own.
  islands.CreateIncidents(islands.GetIsland());
  OfferEveryRegion(islands);
}

void LeaveCommand(IslandMap& islands, const ConsoleCall& call) {
  if (!OnAnIsland(islands, call)) return;
  // The island is left even without a current profile; only the record of it is skipped.
  islands.LeaveIsland();
  if (HasCurrentProfile()) GetProfile("").RecordIslandSecured();
}

// The turns run on to the fourth, which starts the end of the island; a turn already past it
// is left as it is.
void BossCommand(IslandMap& islands, const ConsoleCall& call) {
  // The loop ends only when NextTurn has brought the turn to 4: from turn 1, in single steps, that
  // is three calls, and each turn's own work runs on the way.
  if (!OnAnIsland(islands, call)) return;
  while (islands.GetTurn() < 4) islands.NextTurn();
}

}  // namespace

// The latest map to call this wins; an earlier holder is replaced without being told.
void GameMap::TakeConsoleCommands() { gConsoleMap = this; }

void GameMap::ReleaseConsoleCommands() {
  // Only the present holder is cleared. If map B took over from map A, a late release by A must
  // not take the commands away from B.
  if (gConsoleMap == this) gConsoleMap = nullptr;
}

GameMap* GameMap::GetConsoleMap() { return gConsoleMap; }

// Withdraws the mission, its board and its planner together, so that no console command is left
// with one of them. A mission may have no board, so that step is guarded.
void ReleaseMissionConsole(BoardPlayer& mission) {
  mission.ReleaseConsoleCommands();
  if (Board* board = mission.GetBoard()) board->ReleaseConsoleCommands();
  mission.GetRunner().GetPlanner().ReleaseConsoleCommands();
}

// The wrapper chosen here sets a command's conditions: AddMap for those that work on the map,
// AddIsland for those handed its islandMap.
void RegisterCampaignCommands(ConsoleCommands& commands) {
  AddMap(commands, "lengthtest", [](GameMap&, const ConsoleCall&) { PrintLongWeaponNames(); });
  AddMap(commands, "test",
         [](GameMap& map, const ConsoleCall&) { map.squad.GetMeter().ShowCoresAlert(); });
  AddMap(commands, "map", RandomMapCommand);
  AddMap(commands, "morale",
         [](GameMap& map, const ConsoleCall& call) { map.ChangePower(StringToInt(call.Args())); });
  AddMap(commands, "text", TextCommand);
  AddMap(commands, "weapon", WeaponCommand);
  AddMap(commands, "people", PeopleCommand);
  // The combat tutorial starts with the map's next update, as when the squad accepts it.
  AddMap(commands, "tutorial", [](GameMap& map, const ConsoleCall&) { map.RequestTutorial(); });

  AddIsland(commands, "mission", MissionCommand);
  AddIsland(commands, "corp", CorpCommand);
  AddIsland(commands, "timeline", [](IslandMap&, const ConsoleCall&) {});
  AddIsland(commands, "zoom", [](IslandMap& islands, const ConsoleCall& call) {
    islands.SetScaleOverride(StringToFloat(call.Args()));
  });
  AddIsland(commands, "explore",
            [](IslandMap& islands, const ConsoleCall&) { OfferEveryRegion(islands); });
  // The unlocked flag is set before the final mission is created; keep this order.
  AddIsland(commands, "final", [](IslandMap& islands, const ConsoleCall&) {
    islands.SetFinalUnlocked(true);
    islands.CreateFinalMission();
  });
  AddIsland(commands, "secure",
            [](IslandMap& islands, const ConsoleCall&) { islands.SecureNextIsland(); });
  AddIsland(commands, "newisland", NewIslandCommand);
  AddIsland(commands, "leave", LeaveCommand);
  AddIsland(commands, "boss", BossCommand);
}
