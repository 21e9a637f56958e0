// The board as the scripts see it: class "Board", handed to the scripts, never made or owned by
// them. The methods are registered in the scripts' documented order; the virtual ones reach a
// derived board's override. A unit argument given as nil is a script error unless nil means
// something there (RemovePawn, IsDeadly).
#include <luabind/class.hpp>
#include <luabind/luabind.hpp>
#include <stdexcept>
#include <string>

#include "board/board.h"
#include "lua_api/binding_docs.h"
#include "lua_api/game_bindings.h"
#include "units/pawn.h"

namespace {

// The unit a script passed; nil raises a Lua error naming the method.
Pawn* Unit(Pawn* pawn, const char* method) {
  // luabind catches the exception at the call boundary and raises it as a Lua error, so it doesn't
  // unwind through the script's own frames. For AddPawn the text reads "Board:AddPawn: the unit is
  // nil". It is thrown while the wrapper's arguments are being worked out, before the board is
  // called, so the board is unchanged.
  if (!pawn) throw std::invalid_argument(std::string("Board:") + method + ": the unit is nil");
  // Handing the pointer back lets the wrappers put the check inside the argument list of the board
  // call.
  return pawn;
}

// A free function whose first parameter is the Board is bound like a method: luabind passes the
// object before the colon as that parameter. The profile packs two values, the path type plus 16
// times the team, so type 2 for team 1 is 18.
int GetDistance(Board& board, Point from, Point to, int profile) {
  return board.GetDistance(from, to, profile);
}
// Serves the Point form of IsValid; the form with two numbers is bound straight to the member
// through isValidXY.
bool IsValidPoint(const Board& board, Point p) { return board.IsValid(p); }
// Splits the point so that both script forms of GetTerrain end in the same two-number member and
// can't give different answers for one tile.
int GetTerrainAt(const Board& board, Point p) { return board.GetTerrain(p.x, p.y); }
// The opposite of GetTerrainAt: here the two numbers are packed into a Point, since the member
// that does the work takes one. Both script forms of IsPawnTeam therefore share one
// implementation.
bool IsPawnTeamAt(const Board& board, int x, int y, int team) {
  return board.IsPawnTeam(Point(x, y), team);
}
// Passes the unit on without the Unit check, because a nil unit is a valid question here: luabind
// turns nil into a null pointer, and the answer is then for the step alone. Adding the check would
// break scripts that ask this way.
bool IsDeadly(const Board& board, const SpaceDamage& damage, Pawn* pawn) {
  return board.IsDeadly(damage, pawn);
}
// Copies the board's points into a PointList, the list type the scripts work with. The script gets
// its own list, so changing it leaves the board's zone as it was.
PointList GetZone(const Board& board, const std::string& name) {
  PointList list;
  // Keeps the board's order. When the board gives no points the loop doesn't run, and the script
  // receives an empty list and not nil.
  for (const Point& p : board.GetZonePoints(name)) list.push_back(p);
  return list;
}
// Hands out ids and not units. An id stays harmless in a script's variable after its unit has
// gone, and GetPawn with an id turns it back into the unit, or nil when there is none.
IntList GetPawns(const Board& board, int team) {
  IntList list;
  // The ids are copied one by one into the list type that scripts know; a team without units gives
  // an empty list.
  for (int id : board.GetPawns(team)) list.push_back(id);
  return list;
}

// AddPawn has six forms under one Lua name: a unit or a type name first, then nothing, a Point or
// a zone name. These wrappers give each form an exact signature for luabind to match. A nil first
// argument fits a unit pointer but not a string, so it lands in a unit form, where Unit reports
// it.
Point AddPawnAt(Board& board, Pawn* pawn, Point p) {
  return board.AddPawn(Unit(pawn, "AddPawn"), p);
}
// Leaves the tile to the board. The returned Point is how the script learns where the unit went,
// and it is (-1, -1) when no tile was free.
Point AddPawnAnywhere(Board& board, Pawn* pawn) { return board.AddPawn(Unit(pawn, "AddPawn")); }
// The string here is a zone name, not a type: the unit in first place is what tells this form from
// AddTypeInZone.
Point AddPawnInZone(Board& board, Pawn* pawn, const std::string& zone) {
  return board.AddPawn(Unit(pawn, "AddPawn"), zone);
}
// Uses the point (-1, -1), which lies off the board, to say that no tile was asked for. A script
// that passes Point(-1, -1) with a type name itself therefore makes exactly the same board call as
// one that passes the type name alone.
Point AddTypeAnywhere(Board& board, const std::string& type) {
  return board.AddPawn(type, Point(-1, -1));
}
// A type name needs no Unit check: nil doesn't convert to a string, so it can't reach this form.
Point AddTypeAt(Board& board, const std::string& type, Point p) { return board.AddPawn(type, p); }
// Both arguments are strings, so luabind can't notice when they are swapped; the type comes first
// and the zone second.
Point AddTypeInZone(Board& board, const std::string& type, const std::string& zone) {
  return board.AddPawn(type, zone);
}
// The unit forms of SpawnPawn return nothing to the script, which already holds the unit. The type
// forms, bound directly to the members in BindBoard, return the new unit's id instead.
void SpawnAt(Board& board, Pawn* pawn, Point p) { board.SpawnPawn(Unit(pawn, "SpawnPawn"), p); }
// Resolves the same way as AddPawnInZone, but the error names SpawnPawn, so a script's author sees
// the method that was really called.
void SpawnInZone(Board& board, Pawn* pawn, const std::string& zone) {
  board.SpawnPawn(Unit(pawn, "SpawnPawn"), zone);
}
// With a nil unit the Unit check throws before SpawnPawn runs, so nothing is left half spawned.
void SpawnAnywhere(Board& board, Pawn* pawn) { board.SpawnPawn(Unit(pawn, "SpawnPawn")); }

// Fixes the script's form at one argument; the step itself carries the tile to mark.
void MarkSpaceDamage(Board& board, const SpaceDamage& damage) { board.MarkSpaceDamage(damage); }
// The script passes the duration alone, and a plain Lua number converts to the float.
void StartShake(Board& board, float seconds) { board.StartShake(seconds); }
// Non-zero slides the board in, 0 slides it away.
void Slide(Board& board, int in) { board.Slide(in != 0); }

// One line per method that BindBoard registers. Every tile operation takes a Point; a point off
// the board reads a blank road tile and changes nothing, unless the line says otherwise.
constexpr LuaDoc kBoardDocs[] = {
    {"IsBlocked", "(Point p, int pathType) -> bool",
     "A unit of the PATH_ type cannot stand on p (terrain or a unit); true off the board."},
    {"GetDeployLocScore", "(Point p) -> int",
     "-10 on a unit; else the scripts' positioning score of a wall placed there."},
    {"GetInfectedCount", "() -> int", "The infected mechs; 3 when there is no mech."},
    {"IsBusy", "() -> bool", "Something is still playing (an effect, a unit, a spawn)."},
    {"IsCracked", "(Point p) -> bool", "The tile is cracked."},
    {"IsCrackable", "(Point p) -> bool", "The tile can crack."},
    {"SetCracked", "(Point p, bool on)", "Cracks the tile or mends it."},
    {"GetItem", "(Point p) -> string", "The item on the tile; empty for none."},
    {"IsDeadly", "(SpaceDamage step, BoardPawn unit) -> bool",
     "The step would kill the unit; a nil unit answers for the step alone."},
    {"GetBusyState", "() -> int",
     "Why the board is busy: 0 idle, 8 a shot in flight, 2 a tile, 1 a unit, 6 the effect queue, "
     "and so on."},
    {"GetSize", "() -> Point", "The board's width and height in tiles."},
    {"IsValid", "(Point p), (int x, int y) -> bool", "The point is on the board."},
    {"IsPawnSpace", "(Point p), (Point p, bool living) -> bool",
     "A unit stands on the tile; with living false, a corpse counts too."},
    {"IsPod", "(Point p) -> bool", "A time pod lies on the tile."},
    {"IsItem", "(Point p) -> bool", "An item lies on the tile."},
    {"IsEnvironmentDanger", "(Point p) -> bool", "The mission's environment will strike the tile."},
    {"IsDangerousItem", "(Point p) -> bool", "The tile's item does damage; false off the board."},
    {"IsDangerous", "(Point p) -> bool",
     "The tile has spikes, is marked dangerous or is a teleporter pad."},
    {"SetDangerous", "(Point p)",
     "Marks the tile dangerous (for the enemies' choices); repeats are kept."},
    {"SetItem", "(Point p, string item)",
     "Puts an item (scripts/items.lua) on the tile; \"\" removes it."},
    {"GetSimpleReachable", "(Point p, int range, bool sideBranches) -> PointList",
     "The tiles within range of p, ignoring units and terrain."},
    {"GetSimplePath", "(Point from, Point to) -> PointList",
     "The path of a projectile between the tiles."},
    {"GetReachable", "(Point p, int range, int profile) -> PointList",
     "The tiles a unit with the path profile (PATH_ type + team x 16) can end on within range."},
    {"GetDistance", "(Point from, Point to, int profile) -> int",
     "Moves needed with the path profile; INT_MAX when unreachable."},
    {"Bounce", "(Point p, int amount)", "The tile bounces (strongly for the amounts 0 and 100)."},
    {"RemoveShield", "(Point p)", "Takes the shield off the tile's building or unit."},
    {"GetPath", "(Point from, Point to, int profile) -> PointList",
     "The path a unit with the profile takes; empty when none."},
    {"StartMechTravel", "()", "The mechs leave the board (the end of a mission)."},
    {"AddTeleport", "(Point a, Point b)", "A teleporter pad pair between the tiles."},
    {"Ping", "(Point p, GL_Color c)", "Flashes the tile in the colour."},
    {"AddBurst", "(Point p, string anim, int dir)",
     "Plays a burst animation on the tile facing the DIR_; nothing off the board."},
    {"SetLava", "(Point p, bool on)", "Turns the tile's water to lava or back."},
    {"IsTerrain", "(Point p, int terrain) -> bool", "The tile is of the TERRAIN_ kind."},
    {"GetTerrain", "(Point p), (int x, int y) -> int", "The tile's TERRAIN_ constant."},
    {"IsPowered", "(Point p) -> bool", "The tile's building has power."},
    {"IsBuilding", "(Point p), (int x, int y) -> bool", "The tile is a building."},
    {"GetPawnTeam", "(Point p), (int x, int y) -> int",
     "The TEAM_ of the unit on the tile; TEAM_NONE without one."},
    {"IsPawnTeam", "(Point p, int team), (int x, int y, int team) -> bool",
     "A unit of the TEAM_ stands on the tile."},
    {"GetPawn", "(Point p), (Point p, bool living), (int id) -> BoardPawn",
     "The unit on the tile (with living false, a corpse too), or with that id; nil for none."},
    {"AddPawn",
     "(BoardPawn unit), (BoardPawn unit, Point p), (BoardPawn unit, string zone), (string type), "
     "(string type, Point p), (string type, string zone) -> Point",
     "Puts a unit (or a new unit of the type) on the board at once: at p, in a random tile of the "
     "zone, or at a spawn site. Answers where; (-1, -1) when no tile was free. A nil unit raises a "
     "Lua error."},
    {"SpawnPawn",
     "(BoardPawn unit), (BoardPawn unit, Point p), (BoardPawn unit, string zone), (string type), "
     "(string type, Point p), (string type, string zone) -> int",
     "Brings a unit up from the ground (enemies emerge next turn, player units land at once). The "
     "type forms answer the new unit's id, -1 for an unknown type. A nil unit raises a Lua error."},
    {"SpawnQueued", "()", "The units queued to emerge come up now."},
    {"IsPawnAlive", "(int id) -> bool", "The unit with the id is on the board and alive."},
    {"GetPawnSpace", "(int id) -> Point", "The tile of the unit with the id."},
    {"MarkFlashing", "(Point p, bool on)", "Starts or stops the tile flashing."},
    {"MarkSpaceDamage", "(SpaceDamage step)",
     "Previews the step on its tile (the weapons' GetTargetArea marks)."},
    {"MarkSpaceImage", "(Point p, string image, GL_Color c)",
     "Draws a picture on the tile in the colour for this frame."},
    {"MarkSpaceColor", "(Point p, GL_Color c)", "Tints the tile for this frame."},
    {"MarkSpaceSimpleColor", "(Point p, GL_Color c)", "Sets the tile's base colour."},
    {"MarkSpaceDesc", "(Point p, string desc), (Point p, string desc, bool kill)",
     "The tile's tooltip shows the description (kill: marked deadly)."},
    {"GetPawnCount", "(string type), (int team) -> int",
     "Units whose type is the name without its last character (the tier), or the units of the "
     "TEAM_."},
    {"SetPopulated", "(bool on, Point p)",
     "The building has people (on) or is empty; a point off the board picks a random powered "
     "building."},
    {"GetRandomBuilding", "(bool powered) -> Point",
     "A random building (not unique) whose power is as asked; (-1, -1) for none."},
    {"GetBuildingCount", "(int kind) -> int",
     "Buildings: kind 2 all, 1 powered and not unique, 0 unpowered; other kinds count 0."},
    {"SetSmoke", "(Point p, bool on, bool quiet)",
     "Puts smoke on the tile or clears it; quiet plays no animation."},
    {"SetTerrain", "(Point p, int terrain)", "Changes the tile to the TERRAIN_."},
    {"GetZone", "(string name) -> PointList",
     "The tiles of the map's named zone; \"enemy\" without one gives the right-most columns."},
    {"IsTargeted", "(Point p) -> bool", "Some unit's queued shot hits or pushes into the tile."},
    {"GetTurn", "() -> int", "The mission's turn number; 0 while deploying."},
    {"GetEnemyCount", "() -> int", "The living enemies."},
    {"AddUniqueBuilding", "(string id) -> Point",
     "Makes a random plain building the unique building id; (-1, -1) when there is none."},
    {"IsUniqueBuilding", "(Point p) -> bool", "The tile is a unique (objective) building."},
    {"IsDamaged", "(Point p) -> bool", "The tile's building is damaged."},
    {"RemovePawn", "(Point p), (BoardPawn unit)",
     "Takes the units on the tile, or the unit, off the board; a nil unit does nothing."},
    {"RandomizeTerrain", "(int terrain, int chance)",
     "Roads (water for TERRAIN_ICE) become the terrain with a chance in percent."},
    {"LockBomb", "()", "Stops the final bomb's beeping."},
    {"GetAnotherPlayerPawn", "(int id1, int id2) -> int",
     "A random living mech other than the two ids; -1 for none."},
    {"GetMechDamage", "() -> int", "The health the mechs have lost together."},
    {"AddEffect", "(SkillEffect effect), (SpaceDamage step)",
     "Queues a copy of the effect (or of the one step) to play."},
    {"DamageSpace", "(SpaceDamage step), (Point p, int amount)",
     "Plays the step on its tile at once, or a plain hit of the amount (negative heals)."},
    {"SetCustomTile", "(Point p, string image)", "Draws the picture instead of the tile's own."},
    {"SetTerrainIcon", "(Point p, string icon)", "The tile's tooltip icon."},
    {"GetCustomTile", "(Point p) -> string", "The tile's own picture; empty for none."},
    {"AddAnimation", "(Point p, string anim, int flags)",
     "Plays an animation on the tile; flags are ANIM_ bits."},
    {"AddAlert", "(Point p, string text)", "A floating alert text over the tile."},
    {"IsFire", "(Point p) -> bool", "The tile is on fire."},
    {"IsSmoke", "(Point p) -> bool", "The tile has smoke."},
    {"IsVines", "(Point p) -> bool", "The tile has vines."},
    {"IsSafe", "(Point p) -> bool",
     "Nothing threatens the tile (no pod, acid, fire, shot, water, smoke, spawn or block)."},
    {"StartShake", "(float seconds)", "Shakes the board."},
    {"StartPopEvent", "(string key)", "Shows the key's population texts over random buildings."},
    {"GetDistanceToPawn", "(Point p, int team) -> int",
     "Moves to the nearest unit of the TEAM_ (searched up to 6); INT_MAX for none."},
    {"GetDistanceToBuilding", "(Point p) -> int",
     "Manhattan distance to the nearest building; INT_MAX for none."},
    {"BlockSpawn", "(Point p, int value)",
     "Keeps spawns off the tile: BLOCKED_TEMP for a turn, BLOCKED_PERM for good, BLOCKED_NONE "
     "frees it."},
    {"ClearBlockSpawns", "()", "Frees every blocked spawn tile."},
    {"ClearSpace", "(Point p)", "Removes the tile's units and clears it; its walls fall."},
    {"IsSpawning", "(Point p) -> bool", "A unit will emerge from the tile."},
    {"IsFrozen", "(Point p) -> bool", "The tile, or the unit on it, is frozen."},
    {"SetFrozen", "(Point p, bool on)", "Freezes or thaws the tile."},
    {"SetAcid", "(Point p, bool on)", "Puts acid on the tile or clears it."},
    {"AddShield", "(Point p)", "Shields the tile's building or unit."},
    {"GetBuildings", "() -> PointList", "The tiles of every building."},
    {"GetPawns", "(int team) -> IntList", "The ids of the units of the TEAM_ (TEAM_ANY: all)."},
    {"IsAcid", "(Point p) -> bool", "The tile has acid."},
    {"IsEdge", "(Point p) -> bool", "The tile lies on the board's border."},
    {"SetWall", "(bool on, Point p, int dir)",
     "A wall on the DIR_ side of the tile (and its neighbour's matching side); another dir does "
     "nothing."},
    {"IsWall", "(Point p, int dir, int pathType) -> bool",
     "A wall on the DIR_ side stops the PATH_ type."},
    {"SetWeather", "(int amount, int kind, Point areaMin, Point areaSize, float duration)",
     "Rain of the RAIN_ kind over the area for the seconds."},
    {"StopWeather", "()", "Ends the rain."},
    {"Fade", "(int mode)", "Fades the board: FADE_IN, FADE_OUT or FADE_EXPLODE."},
    {"Slide", "(int in)", "Non-zero slides the board in from below; 0 slides it away."},
    {"Crack", "(int mode)",
     "CRACK_LAVA cracks a background piece, CRACK_TENTACLE raises a tentacle from one."},
    {"GetHealth", "(Point p) -> int", "The tile's building (or mountain) health."},
    {"SetHealth", "(Point p, int current, int max)", "Sets the tile's building health."},
    {"AddDelay", "(float seconds)", "Holds the effect queue back for the seconds."},
    {"AddTag", "(string tag)", "Adds a tag that the scripts read back from the board."},
};
// Holds a single entry, yet it is an array so that it can be handed out as a span. The name in it
// has to stay equal to the one given to class_ in BindBoard, or the documentation would describe a
// class that scripts can't find.
constexpr LuaClassDoc kBoardClass[] = {
    {"Board",
     "The battle board, handed to scripts (GetBoard(), Board in missions), never made by them. "
     "A point off the board reads a blank tile and changes nothing; a nil unit where a unit is "
     "needed raises a Lua error naming the method.",
     kBoardDocs}};

}  // namespace

// Points into static data, so the result stays valid for the whole run. The rows are written by
// hand beside the registrations: a method added to BindBoard needs its row in kBoardDocs, with one
// row covering all the forms of a name.
std::span<const LuaClassDoc> BoardClassDocs() { return kBoardClass; }

// Registers the class without a constructor, so Board() in a script fails; a script can use a
// board only after C++ has handed it one. The typed member pointers come first because the name of
// an overloaded member alone doesn't say which overload is meant.
void BindBoard(lua_State* L) {
  using namespace luabind;
  // The variable's type selects the overload, including the const. If the member's signature
  // changes, this line stops compiling, which shows that the script form has to be looked at too.
  bool (Board::*isValidXY)(int, int) const = &Board::IsValid;
  // The two IsPawnSpace forms differ in the number of arguments. The longer one lets a script pass
  // false for living, so that a corpse counts as well.
  bool (Board::*isPawnSpace)(Point) const = &Board::IsPawnSpace;
  bool (Board::*isPawnSpaceLiving)(Point, bool) const = &Board::IsPawnSpace;
  // Only the two-number form is taken from the member; the Point form goes through GetTerrainAt.
  int (Board::*getTerrainXY)(int, int) const = &Board::GetTerrain;
  // Both forms come straight from Board, one taking a Point and one two numbers, so a script can
  // use whichever it has at hand.
  bool (Board::*isBuilding)(Point) const = &Board::IsBuilding;
  bool (Board::*isBuildingXY)(int, int) const = &Board::IsBuilding;
  // The number of arguments separates these forms: one Point, or x and y.
  int (Board::*pawnTeam)(Point) const = &Board::GetPawnTeam;
  int (Board::*pawnTeamXY)(int, int) const = &Board::GetPawnTeam;
  // The three GetPawn forms are told apart by their arguments: a Point, a Point with a bool, or a
  // number taken as an id. They return a plain pointer, which luabind passes on without taking
  // ownership, so Lua's garbage collector doesn't delete the unit; a null pointer arrives in the
  // script as nil.
  Pawn* (Board::*pawnAt)(Point) const = &Board::GetPawn;
  Pawn* (Board::*pawnAtLiving)(Point, bool) const = &Board::GetPawn;
  // Two loose numbers don't match any form: a tile has to be given as a Point here, unlike with
  // GetTerrain or IsBuilding.
  Pawn* (Board::*pawnById)(int) const = &Board::GetPawn;
  // The type forms need no wrapper, as there is no unit pointer to check. They return the new
  // unit's id, or -1 for an unknown type, whereas AddPawn returns a tile, so the two results can't
  // be used in place of each other.
  int (Board::*spawnTypeAt)(const std::string&, Point) = &Board::SpawnPawn;
  // As in AddTypeInZone, the type comes before the zone.
  int (Board::*spawnTypeInZone)(const std::string&, const std::string&) = &Board::SpawnPawn;
  int (Board::*spawnType)(const std::string&) = &Board::SpawnPawn;
  // The two-argument form makes no statement about killing; a script that wants the tile marked
  // deadly has to use the longer form with true.
  void (Board::*markDesc)(Point, const std::string&) = &Board::MarkSpaceDesc;
  void (Board::*markDescKill)(Point, const std::string&, bool) = &Board::MarkSpaceDesc;
  // The kind of the argument decides what is counted: a string counts units by type, a number
  // counts by team. luabind goes by the Lua type, so a team number held as a string, such as "1",
  // is taken for a type name.
  int (Board::*countType)(const std::string&) const = &Board::GetPawnCount;
  int (Board::*countTeam)(int) const = &Board::GetPawnCount;
  // The Point form clears whatever units stand on the tile, while the pointer form takes off one
  // particular unit.
  void (Board::*removeAt)(Point) = &Board::RemovePawn;
  // Bound without the Unit check, since a nil unit is allowed here and does nothing. nil can't be
  // a Point, so luabind sends it to this form as a null pointer.
  void (Board::*removeUnit)(Pawn*) = &Board::RemovePawn;
  // AddEffect accepts a whole effect or a single step; the class of the argument decides. Either
  // is queued as a copy, so the script may go on changing its own object without altering what
  // will play.
  void (Board::*addEffect)(const SkillEffect&) = &Board::AddEffect;
  void (Board::*addDamage)(const SpaceDamage&) = &Board::AddEffect;
  // DamageSpace acts at once, in contrast to AddEffect, which puts the same kind of step in the
  // queue to play in its turn.
  void (Board::*damageStep)(const SpaceDamage&) = &Board::DamageSpace;
  // A short form for a plain hit, where the amount's sign matters: 2 damages the tile and -2 heals
  // it.
  void (Board::*damageAmount)(Point, int) = &Board::DamageSpace;
  // Registers everything in one expression, under the global name Board. Several def calls with
  // one name add overloads and don't replace each other, and luabind chooses among them by the
  // arguments of each call. The entries are either Board members or the wrappers above, whose
  // first parameter takes the object; a script can't tell which. A wrapper stands where an
  // argument needs checking or converting, so binding the member directly in its place would lose
  // that step.
  module(L)[class_<Board>("Board")
                .def("IsBlocked", &Board::IsBlocked)
                .def("GetDeployLocScore", &Board::GetDeployLocScore)
                .def("GetInfectedCount", &Board::GetInfectedCount)
                .def("IsBusy", &Board::IsBusy)
                .def("IsCracked", &Board::IsCracked)
                .def("IsCrackable", &Board::IsCrackable)
                .def("SetCracked", &Board::SetCracked)
                .def("GetItem", &Board::GetItem)
                .def("IsDeadly", &IsDeadly)
                .def("GetBusyState", &Board::GetBusyState)
                .def("GetSize", &Board::GetSize)
                .def("IsValid", &IsValidPoint)
                .def("IsValid", isValidXY)
                .def("IsPawnSpace", isPawnSpace)
                .def("IsPawnSpace", isPawnSpaceLiving)
                .def("IsPod", &Board::IsPod)
                .def("IsItem", &Board::IsItem)
                .def("IsEnvironmentDanger", &Board::IsEnvironmentDanger)
                .def("IsDangerousItem", &Board::IsDangerousItem)
                .def("IsDangerous", &Board::IsDangerous)
                .def("SetDangerous", &Board::SetDangerous)
                .def("SetItem", &Board::SetItem)
                .def("GetSimpleReachable", &Board::GetSimpleReachable)
                .def("GetSimplePath", &Board::GetSimplePath)
                .def("GetReachable", &Board::GetReachable)
                .def("GetDistance", &GetDistance)
                .def("Bounce", &Board::Bounce)
                .def("RemoveShield", &Board::RemoveShield)
                .def("GetPath", &Board::GetPath)
                .def("StartMechTravel", &Board::StartMechTravel)
                .def("AddTeleport", &Board::AddTeleport)
                .def("Ping", &Board::Ping)
                .def("AddBurst", &Board::AddBurst)
                .def("SetLava", &Board::SetLava)
                .def("IsTerrain", &Board::IsTerrain)
                .def("GetTerrain", &GetTerrainAt)
                .def("GetTerrain", getTerrainXY)
                .def("IsPowered", &Board::IsPowered)
                .def("IsBuilding", isBuilding)
                .def("IsBuilding", isBuildingXY)
                .def("GetPawnTeam", pawnTeam)
                .def("GetPawnTeam", pawnTeamXY)
                .def("IsPawnTeam", &Board::IsPawnTeam)
                .def("IsPawnTeam", &IsPawnTeamAt)
                .def("GetPawn", pawnAt)
                .def("GetPawn", pawnAtLiving)
                .def("GetPawn", pawnById)
                .def("AddPawn", &AddPawnAt)
                .def("AddPawn", &AddPawnAnywhere)
                .def("AddPawn", &AddPawnInZone)
                .def("AddPawn", &AddTypeAnywhere)
                .def("AddPawn", &AddTypeAt)
                .def("AddPawn", &AddTypeInZone)
                .def("SpawnPawn", &SpawnAt)
                .def("SpawnPawn", &SpawnInZone)
                .def("SpawnPawn", &SpawnAnywhere)
                .def("SpawnPawn", spawnTypeAt)
                .def("SpawnPawn", spawnTypeInZone)
                .def("SpawnPawn", spawnType)
                .def("SpawnQueued", &Board::SpawnQueued)
                .def("IsPawnAlive", &Board::IsPawnAlive)
                .def("GetPawnSpace", &Board::GetPawnSpace)
                .def("MarkFlashing", &Board::MarkFlashing)
                .def("MarkSpaceDamage", &MarkSpaceDamage)
                .def("MarkSpaceImage", &Board::MarkSpaceImage)
                .def("MarkSpaceColor", &Board::MarkSpaceColor)
                .def("MarkSpaceSimpleColor", &Board::MarkSpaceSimpleColor)
                .def("MarkSpaceDesc", markDesc)
                .def("MarkSpaceDesc", markDescKill)
                .def("GetPawnCount", countType)
                .def("GetPawnCount", countTeam)
                .def("SetPopulated", &Board::SetPopulated)
                .def("GetRandomBuilding", &Board::GetRandomBuilding)
                .def("GetBuildingCount", &Board::GetBuildingCount)
                .def("SetSmoke", &Board::SetSmoke)
                .def("SetTerrain", &Board::SetTerrain)
                .def("GetZone", &GetZone)
                .def("IsTargeted", &Board::IsTargeted)
                .def("GetTurn", &Board::GetTurn)
                .def("GetEnemyCount", &Board::GetEnemyCount)
                .def("AddUniqueBuilding", &Board::AddUniqueBuilding)
                .def("IsUniqueBuilding", &Board::IsUniqueBuilding)
                .def("IsDamaged", &Board::IsDamaged)
                .def("RemovePawn", removeAt)
                .def("RemovePawn", removeUnit)
                .def("RandomizeTerrain", &Board::RandomizeTerrain)
                .def("LockBomb", &Board::LockBomb)
                .def("GetAnotherPlayerPawn", &Board::GetAnotherPlayerPawn)
                .def("GetMechDamage", &Board::GetMechDamage)
                .def("AddEffect", addEffect)
                .def("AddEffect", addDamage)
                .def("DamageSpace", damageStep)
                .def("DamageSpace", damageAmount)
                .def("SetCustomTile", &Board::SetCustomTile)
                .def("SetTerrainIcon", &Board::SetTerrainIcon)
                .def("GetCustomTile", &Board::GetCustomTile)
                .def("AddAnimation", &Board::AddAnimation)
                .def("AddAlert", &Board::AddAlert)
                .def("IsFire", &Board::IsFire)
                .def("IsSmoke", &Board::IsSmoke)
                .def("IsVines", &Board::IsVines)
                .def("IsSafe", &Board::IsSafe)
                .def("StartShake", &StartShake)
                .def("StartPopEvent", &Board::StartPopEvent)
                .def("GetDistanceToPawn", &Board::GetDistanceToPawn)
                .def("GetDistanceToBuilding", &Board::GetDistanceToBuilding)
                .def("BlockSpawn", &Board::BlockSpawn)
                .def("ClearBlockSpawns", &Board::ClearBlockSpawns)
                .def("ClearSpace", &Board::ClearSpace)
                .def("IsSpawning", &Board::IsSpawning)
                .def("IsFrozen", &Board::IsFrozen)
                .def("SetFrozen", &Board::SetFrozen)
                .def("SetAcid", &Board::SetAcid)
                .def("AddShield", &Board::AddShield)
                .def("GetBuildings", &Board::GetBuildings)
                .def("GetPawns", &GetPawns)
                .def("IsAcid", &Board::IsAcid)
                .def("IsEdge", &Board::IsEdge)
                .def("SetWall", &Board::SetWall)
                .def("IsWall", &Board::IsWall)
                .def("SetWeather", &Board::SetWeather)
                .def("StopWeather", &Board::StopWeather)
                .def("Fade", &Board::Fade)
                .def("Slide", &Slide)
                .def("Crack", &Board::Crack)
                .def("GetHealth", &Board::GetHealth)
                .def("SetHealth", &Board::SetHealth)
                // A pause between effects a script plays one after another.
                .def("AddDelay", &Board::AddDelay)
                // The missions tag their boards (missions.lua, MissionBase:AddTags).
                .def("AddTag", &Board::AddTag)];
}
