#include "board/map_data.h"

#include <cstdio>

#include "app/file_helper.h"
#include "board/board.h"
#include "core/constants.h"
#include "core/lua_table_writer.h"
#include "script/lua_call.h"
#include "script/lua_table.h"

LuaEnv gMapLua;

namespace {

const char kMapFolder[] = "maps/";
const char kMapEnding[] = ".map";

// "AddMap" takes a bare name from the loaders and the path without ".map" from the editor's save.
void RegisterMap(const std::string& nameOrPath) {
  CallLuaFunction<void>(gMapLua, "AddMap", nameOrPath);
}

// The name less its last four characters (the ".map" ending); a shorter name stays whole.
std::string WithoutEnding(const std::string& entry) {
  return entry.size() < 4 ? entry : entry.substr(0, entry.size() - 4);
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

bool LoadMapScript(const std::string& path) { return gMapLua.LoadFile(path); }

void LoadAllMaps() {
  // A second run starts from a fresh state: filling the old one again would register every
  // basic function twice, which luabind then finds ambiguous.
  if (gMapLua.L())
    gMapLua.Restart();
  else
    gMapLua.Init();
  LoadMapScript(GetWorkingDir() + kMapFolder + "maphelper.lua");
  for (const std::string& entry : ListFolder(GetWorkingDir() + "maps")) {
    if (entry.find("maphelper") != std::string::npos) continue;
    LoadMapScript(GetWorkingDir() + kMapFolder + entry);
    RegisterMap(WithoutEnding(entry));
  }
}

bool Board::MapExists(const std::string& name) {
  return PathExists(GetWorkingDir() + kMapFolder + name + kMapEnding);
}

bool Board::LoadMap(const std::string& name) {
  ClearBoard();
  // No tiles until the map is read: every point is off the board.
  size = Point(0, 0);
  if (name != "null") printf("Loading map file: %s\n", name.c_str());
  mapName = name;
  // Only a map name can be a global the map environment defines; any other text is no map.
  if (IsValidMapName(name) && !gMapLua.Exists(name)) {
    LoadMapScript(GetWorkingDir() + kMapFolder + name + kMapEnding);
    RegisterMap(name);
  }
  if (!IsValidMapName(name) || !gMapLua.Exists(name)) {
    printf("Map %s not found!\n", name.c_str());
    return false;
  }
  if (!ReadState(LuaTable(gMapLua, name))) {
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
  mapName = chosen;
  LuaTableWriter writer;
  writer.OpenTable(mapName);
  WriteState(writer, false);
  writer.CloseTable();
  const std::string path = GetWorkingDir() + kMapFolder + mapName + kMapEnding;
  WriteTextFile(path, writer.GetText());
  LoadMapScript(path);
  RegisterMap(WithoutEnding(path));
  return true;
}
