#include "board/map_data.h"

#include <algorithm>
#include <cstdio>

#include "app/file_helper.h"
#include "board/board.h"
#include "core/constants.h"
#include "core/lua_table_writer.h"
#include "script/lua_call.h"
#include "script/lua_table.h"
#include "script/save_text.h"

LuaEnv gMapLua;

namespace {

const char kMapFolder[] = "maps/";
const char kMapEnding[] = ".map";
// The table of the map environment that holds the maps by name, apart from its globals, so that
// no map name can stand for the support script's functions or Lua's own tables.
const char kMapTable[] = "MAPS";

// The folder the game's maps were last loaded from.
std::string gMapFolder;
// The folder of the player's maps when a test chose one; else the one in the user folder.
std::string gUserMapFolder;

std::string MapFolder() { return gMapFolder.empty() ? GetWorkingDir() + kMapFolder : gMapFolder; }

std::string UserMapFolder() {
  return gUserMapFolder.empty() ? GetUserFolder() + kMapFolder : gUserMapFolder;
}

// The most files of the player's maps read at a start, and the work they may take together: a
// few times the budget of one file, so that a folder of broken or looping maps costs the start
// a moment, not a wait.
constexpr int kMaxPlayerMapFiles = 200;
constexpr long long kPlayerMapInstructions = 20'000'000;
constexpr std::size_t kPlayerMapAllocation = std::size_t{512} << 20;

// What the player's maps read so far at this start have used; reset by LoadMapsFrom, and
// bounding only the maps it reads.
struct PlayerMapWork {
  bool atStart = false;
  int files = 0;
  long long instructions = 0;
  std::size_t allocated = 0;
  bool stopped = false;
};
PlayerMapWork gPlayerMapWork;

// The player's maps are read and written on the disk itself: the save cache holds only the
// save files. "null", the empty board every mission starts from, is never the player's.
bool HasUserMap(const std::string& name) {
  return name != "null" && PathExists(UserMapFolder() + name + kMapEnding, true);
}

// Runs a map file of the player's within what is left of the start's work for them.
bool RunPlayerMap(const std::string& path, LuaTable& globals) {
  PlayerMapWork& work = gPlayerMapWork;
  SaveTextBudget budget;
  // One map loaded or saved later takes the budget of one file.
  if (!work.atStart) return RunSaveTextFromDisk(gMapLua, path, globals, budget);
  const long long left = kPlayerMapInstructions - work.instructions;
  const std::size_t memoryLeft =
      work.allocated < kPlayerMapAllocation ? kPlayerMapAllocation - work.allocated : 0;
  if (work.files >= kMaxPlayerMapFiles || left <= 0 || memoryLeft == 0) {
    if (!work.stopped)
      printf(
          "Player maps: %d files read, the work they may take at a start is used up; %s and "
          "the player's maps after it are not read.\n",
          work.files, path.c_str());
    work.stopped = true;
    return false;
  }
  ++work.files;
  budget.instructions = static_cast<int>(std::min<long long>(budget.instructions, left));
  budget.allocated = std::min(budget.allocated, memoryLeft);
  SaveTextUse use;
  const bool ran = RunSaveTextFromDisk(gMapLua, path, globals, budget, &use);
  work.instructions += std::max<long long>(use.instructions, 1);
  work.allocated += use.allocated;
  return ran;
}

// "AddMap" takes a bare name from the loaders and the path without ".map" from the editor's save.
void RegisterMap(const std::string& nameOrPath) {
  CallLuaFunction<void>(gMapLua, "AddMap", nameOrPath);
}

// The name less its last four characters (the ".map" ending); a shorter name stays whole.
std::string WithoutEnding(const std::string& entry) {
  return entry.size() < 4 ? entry : entry.substr(0, entry.size() - 4);
}

bool EndsWith(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() &&
         text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The map's table, or no value when the map is not loaded.
LuaTable MapBlock(const std::string& name) {
  if (!gMapLua.L()) return LuaTable();
  const LuaTable block = LuaTable(gMapLua, kMapTable).GetRaw(name);
  return block.IsTable() ? block : LuaTable();
}

}  // namespace

bool IsValidMapName(const std::string& name) {
  if (name.empty()) return false;
  const auto letter = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  };
  if (!letter(name[0])) return false;
  for (char c : name)
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

bool IsMapLoaded(const std::string& name) { return MapBlock(name).IsTable(); }

std::string UserMapPath(const std::string& name) { return UserMapFolder() + name + kMapEnding; }

bool LoadMapScript(const std::string& name) {
  if (!gMapLua.L() || !IsValidMapName(name)) return false;
  // A map the player saved stands for the game's map of the same name; when it does not load,
  // the game's map is read instead.
  const std::string ours = MapFolder() + name + kMapEnding;
  LuaTable block;
  const auto run = [&](bool own) {
    const std::string path = own ? UserMapPath(name) : ours;
    LuaTable globals;
    if (!(own ? RunPlayerMap(path, globals) : RunSaveText(gMapLua, path, globals))) return false;
    block = globals.Exists(name) ? globals.GetTable(name) : LuaTable();
    if (block.IsTable()) return true;
    block = LuaTable();
    const std::string message = path + ": the file does not assign the table " + name;
    gMapLua.ReportLoadFailure(message);
    return false;
  };
  if (HasUserMap(name)) {
    if (!run(true) && PathExists(ours)) {
      printf("Map %s: the game's own map is used.\n", name.c_str());
      run(false);
    }
  } else {
    run(false);
  }
  if (!block.IsTable()) return false;
  LuaTable maps(gMapLua, kMapTable);
  if (!maps.IsTable()) maps = LuaTable::NewGlobalTable(gMapLua, kMapTable);
  maps.Set(name, block);
  return true;
}

void LoadAllMaps() { LoadMapsFrom(GetWorkingDir() + kMapFolder); }

void LoadMapsFrom(const std::string& folder, const std::string& userFolder) {
  // A second run starts from a fresh state: filling the old one again would register every
  // basic function twice, which luabind then finds ambiguous.
  if (gMapLua.L())
    gMapLua.Restart();
  else
    gMapLua.Init();
  gMapFolder = folder;
  gUserMapFolder = userFolder;
  gPlayerMapWork = PlayerMapWork();
  gPlayerMapWork.atStart = true;
  LuaTable::NewGlobalTable(gMapLua, kMapTable);
  gMapLua.LoadFile(folder + "maphelper.lua");
  for (const std::string& entry : ListFolder(folder)) {
    if (entry.find("maphelper") != std::string::npos || !EndsWith(entry, kMapEnding)) continue;
    const std::string name = WithoutEnding(entry);
    if (!IsValidMapName(name)) {
      ReportScriptError(LoadFileError(folder + entry + ": the name is not a map name"));
      continue;
    }
    if (LoadMapScript(name)) RegisterMap(name);
  }
  // Then the maps the player made that the game has none of.
  const std::string own = UserMapFolder();
  if (!FolderExists(own, true)) {
    gPlayerMapWork.atStart = false;
    return;
  }
  std::vector<std::string> entries = ListFolder(own, true);
  std::sort(entries.begin(), entries.end());
  for (const std::string& entry : entries) {
    if (!EndsWith(entry, kMapEnding)) continue;
    if (gPlayerMapWork.stopped) break;
    const std::string name = WithoutEnding(entry);
    if (name == "null") {
      printf("Map file %s%s is not read: \"null\" is the empty map.\n", own.c_str(), entry.c_str());
      continue;
    }
    if (!IsValidMapName(name)) {
      ReportScriptError(LoadFileError(own + entry + ": the name is not a map name"));
      continue;
    }
    if (!IsMapLoaded(name) && LoadMapScript(name)) RegisterMap(name);
  }
  gPlayerMapWork.atStart = false;
}

bool Board::MapExists(const std::string& name) {
  // A typed "../x" must not find a file outside the maps folder.
  return IsValidMapName(name) && (HasUserMap(name) || PathExists(MapFolder() + name + kMapEnding));
}

bool Board::LoadMap(const std::string& name) {
  ClearBoard();
  // No tiles until the map is read: every point is off the board.
  size = Point(0, 0);
  if (name != "null") printf("Loading map file: %s\n", name.c_str());
  mapName = name;
  // Only a map name can be a global the map environment defines; any other text is no map.
  if (IsValidMapName(name) && !IsMapLoaded(name) && LoadMapScript(name)) RegisterMap(name);
  const LuaTable block = IsValidMapName(name) ? MapBlock(name) : LuaTable();
  if (!block.IsTable()) {
    printf("Map %s not found!\n", name.c_str());
    return false;
  }
  if (!ReadState(block)) {
    ClearBoard();
    size = Point(0, 0);
    printf("Map %s could not be read!\n", name.c_str());
    return false;
  }
  RefreshNeighbourTerrain();
  RebuildBuildingList();
  return true;
}

bool Board::SaveMap(const std::string& name) {
  const std::string chosen = name.empty() ? mapName : name;
  if (!IsValidMapName(chosen)) {
    printf("Map name \"%s\" refused: use letters, digits and _, not starting with a digit\n",
           chosen.c_str());
    return false;
  }
  // "null" is the empty board every mission starts from.
  if (chosen == "null") {
    printf("Map name \"null\" refused: it is the empty map\n");
    return false;
  }
  const std::string previous = mapName;
  mapName = chosen;
  LuaTableWriter writer;
  writer.OpenTable(mapName);
  WriteState(writer, false);
  writer.CloseTable();
  const std::string text = writer.GetText();
  const std::string path = UserMapPath(mapName);
  if (!MakeDiskFolders(UserMapFolder()) || !WriteFileWhole(path, text.data(), text.size())) {
    printf("Map %s could not be written to %s\n", mapName.c_str(), path.c_str());
    mapName = previous;
    return false;
  }
  LoadMapScript(mapName);
  RegisterMap(WithoutEnding(path));
  return true;
}
