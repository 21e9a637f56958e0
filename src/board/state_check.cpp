/*
 * Decides whether a Lua table has the shape of a board block or of a single unit record, and puts
 * the first fault it meets into words. The two functions at the end clear the error text, refuse a
 * value that is not a table and hand the rest to a Checker, which descends from the block to its
 * tiles and units and on to their undo copies. At each level the kinds of the keys are tested
 * first and the values after that (class names, state numbers, ranges), because the value readers
 * replace anything unreadable with a harmless default. An absent key normally passes, while a
 * failed test ends the whole check, so the message of the first fault survives.
 */
#include "board/state_check.h"

#include <initializer_list>
#include <optional>
#include <vector>

#include "board/fire_state.h"
#include "board/pod_state.h"
#include "board/secret_state.h"
#include "core/point.h"
#include "script/lua_env.h"
#include "script/lua_table.h"
#include "units/pawn.h"

namespace {

// What a key may hold, finer than Lua's own types: Int is a number with a range, Point is whatever
// converts to a Point, and the list kinds also test the entries of the table. LuaKind below is the
// plain type of a value.
enum class Kind { Int, Bool, String, Point, Table, IntList, StringList, PointList };

// One expected key with its kind. The key is only a pointer, so text built at run time must
// outlive the Keys call that uses it.
struct KeyKind {
  const char* key;
  Kind kind;
};

// The words complete the sentence that Keys builds, as in: "loc" is not a Point. The 4096 is plain
// text here, while IsKind applies kMaxBoardTiles, so a change to that constant has to be repeated
// in these three strings.
const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Int:
      return "a number in the int range";
    case Kind::Bool:
      return "a boolean";
    case Kind::String:
      return "a string";
    case Kind::Point:
      return "a Point";
    case Kind::Table:
      return "a table";
    case Kind::IntList:
      return "a list of numbers in the int range (at most 4096)";
    case Kind::StringList:
      return "a list of strings (at most 4096)";
    case Kind::PointList:
      return "a list of Points (at most 4096)";
  }
  // Reached only by a value outside the enum; leaving out a default case lets the compiler warn
  // when a new Kind has no text.
  return "";
}

using LuaKind = LuaTable::Kind;

// The conversion itself is the test, so what passes here is exactly what PointOf can read later.
bool IsPoint(const LuaTable& v) { return v.As<Point>().has_value(); }

// A number that the readers' cast to int keeps (a fraction is cut off).
bool IsInt(const LuaTable& v) {
  // The bounds lie one outside the int range and are exclusive, because the cast drops the
  // fraction: 2147483647.9 becomes 2147483647 and passes, 2147483648 does not fit and fails. NaN
  // fails as well, since both comparisons with it are false.
  const std::optional<double> value = v.As<double>();
  return value && *value > -2147483649.0 && *value < 2147483648.0;
}

// Tests one value against a kind. For a list it calls itself once per entry with a simple kind, so
// the recursion is never more than one level deep.
bool IsKind(const LuaTable& v, Kind kind) {
  const LuaKind type = v.GetKind();
  switch (kind) {
    case Kind::Int:
      return IsInt(v);
    case Kind::Bool:
      return type == LuaKind::kBoolean;
    case Kind::String:
      return type == LuaKind::kString;
    case Kind::Point:
      return IsPoint(v);
    case Kind::Table:
      return type == LuaKind::kTable;
    case Kind::IntList:
    case Kind::StringList:
    case Kind::PointList: {
      // Needed before the walk: with no entries to visit, the result would stay true for a value
      // that is no list at all.
      if (type != LuaKind::kTable) return false;
      const Kind entry = kind == Kind::IntList      ? Kind::Int
                         : kind == Kind::StringList ? Kind::String
                                                    : Kind::Point;
      // No list is longer than the board writes back (it holds no more tiles or units).
      int count = 0;
      // An empty table keeps this true and so passes as a list. The keys of the entries are not
      // looked at, only their number and their values.
      bool all = true;
      v.ForEachEntry([&](const LuaTable& /*key*/, const LuaTable& value) {
        // The count is raised before it is compared, so exactly kMaxBoardTiles entries pass and
        // the next one fails without its value being tested. The walk has to end at the first
        // failure, because each further entry would overwrite the result.
        all = ++count <= kMaxBoardTiles && IsKind(value, entry);
        return all;
      });
      return all;
    }
  }
  return false;
}

// The value under the key, without metamethods; nil for a value that is not a table.
LuaTable Member(const LuaTable& table, const std::string& key) { return table.GetRaw(key); }

// Lua does not tell a missing key from one set to nil, so both count as absent.
bool IsAbsent(const LuaTable& v) { return v.GetKind() == LuaKind::kNil; }

// The entries of a list, counted as far as one past the most a board writes back.
int EntryCount(const LuaTable& list) { return list.CountEntries(kMaxBoardTiles + 1); }

// The checked text, number or Point of a value.
std::string TextOf(const LuaTable& v) { return v.As<std::string>().value_or(""); }
// The default of 0 can hide a wrong value, so the kind must have been tested before this is
// called.
int IntOf(const LuaTable& v) { return v.As<int>().value_or(0); }
// Compared as a double, a number can be held against an upper limit without a cast to int first.
double NumberOf(const LuaTable& v) { return v.As<double>().value_or(0.0); }
Point PointOf(const LuaTable& v) { return v.As<Point>().value_or(Point(0, 0)); }

// The name is a class of the game's scripts (a unit or a weapon type): a global table with a
// metatable. A library, a function, the board, a data table or an unset name is not. (A map
// file runs in an environment of its own; the types live in the game's.)
bool IsScriptClass(const std::string& name) {
  // The lookup uses the active script state, so class names are judged by the scripts loaded at
  // the time of the check.
  lua_State* L = gActiveLua.L();
  // Without a script state no name can be confirmed, and a record that names a type is then
  // refused. An empty name is never a class; callers that accept one test for it beforehand.
  if (!L || name.empty()) return false;
  // The height is remembered because the number of values left on the stack varies: one when there
  // is no metatable, two when there is.
  const int top = lua_gettop(L);
  lua_pushlstring(L, name.data(), name.size());
  // The raw read keeps a metatable on the globals from running script code or supplying a value
  // for a name that is not set.
  lua_rawget(L, LUA_GLOBALSINDEX);
  // The type test comes first because strings have a metatable in Lua too, and a global string
  // would otherwise pass as a class.
  const bool isClass = lua_type(L, -1) == LUA_TTABLE && lua_getmetatable(L, -1) != 0;
  lua_settop(L, top);
  return isClass;
}

// Where a unit that is not placed yet stands.
const Point kNowhere(-1, -1);

// Walks the tables and stops at the first fault. A method returns true when its part passed; on
// false the message is already set, so callers return at once and do not write over it. The
// argument named where is the path put in front of a message, such as "pawn1: undo_state: ", and
// it grows with each level.
class Checker {
 public:
  explicit Checker(std::string& error) : error_(error) {}

  // Absent keys pass; a present key must hold its kind.
  bool Keys(const LuaTable& table, const std::string& where, std::initializer_list<KeyKind> keys) {
    // Only the listed keys are looked at, so a table with additional keys still passes. The kinds
    // are tested in the order of the list, and the first mismatch is the one reported.
    for (const KeyKind& k : keys) {
      const LuaTable v = Member(table, k.key);
      if (IsAbsent(v) || IsKind(v, k.kind)) continue;
      return Fail(where + "\"" + k.key + "\" is not " + KindName(k.kind));
    }
    return true;
  }

  // A present string under the key names a class of the scripts.
  bool ClassName(const LuaTable& table, const std::string& where, const std::string& key,
                 bool emptyAllowed) {
    const LuaTable v = Member(table, key);
    if (IsAbsent(v)) return true;
    // The kind must already be known to be a string: TextOf turns an unreadable value into an
    // empty name, which would pass wherever emptyAllowed is set.
    const std::string name = TextOf(v);
    if (name.empty() && emptyAllowed) return true;
    if (IsScriptClass(name)) return true;
    return Fail(where + "\"" + key + "\" \"" + name + "\" is not a type of the scripts");
  }

  // The tile's pod, secret and fire states, on a tile record and in its undo copy: a present
  // number is one of the states the board writes.
  bool TileStates(const LuaTable& table, const std::string& where) {
    // An absent state counts as none and passes. The caller has to test the keys as Int first,
    // since IntOf reads an unreadable value as 0, and for "secret" that is the valid state none.
    // As an example, "secret" 4 passes and 5 is refused.
    const int pod = Number(table, "pod", PodStateNumber(PodState::kNone));
    if (!PodStateFromNumber(pod)) return NotAState(where, "pod", pod, "pod state");
    const int secret = Number(table, "secret", SecretStateNumber(SecretState::kNone));
    if (!SecretStateFromNumber(secret)) return NotAState(where, "secret", secret, "secret state");
    const int fire = Number(table, "fire", FireStateNumber(FireState::kNone));
    if (!FireStateFromNumber(fire)) return NotAState(where, "fire", fire, "fire state");
    return true;
  }

  // The checked number under the key; the fallback when it is absent.
  static int Number(const LuaTable& table, const char* key, int fallback) {
    const LuaTable v = Member(table, key);
    return IsAbsent(v) ? fallback : IntOf(v);
  }

  // Like Fail it returns false, so a caller can return its result directly. A secret of 5 on a
  // tile reads: map entry: "secret" 5 is not a secret state.
  bool NotAState(const std::string& where, const char* key, int number, const char* kind) {
    return Fail(where + "\"" + key + "\" " + std::to_string(number) + " is not a " + kind);
  }

  // The one place in the class that writes the error text. The constant false result lets a test
  // report and give up in a single return statement.
  bool Fail(const std::string& message) {
    error_ = message;
    return false;
  }

  // The condition flags and health that a unit record, its undo copy and the neighbours in a
  // tile's undo copy have in common. A new key of this group belongs here, so that all three are
  // tested for it.
  bool PawnState(const LuaTable& table, const std::string& where) {
    return Keys(table, where,
                {{"bGuard", Kind::Bool},
                 {"bForceField", Kind::Bool},
                 {"bFrozen", Kind::Bool},
                 {"bOnFire", Kind::Bool},
                 {"bAcid", Kind::Bool},
                 {"bInfected", Kind::Bool},
                 {"bInjured", Kind::Bool},
                 {"bBoosted", Kind::Bool},
                 {"iStateBonus", Kind::Int},
                 {"health", Kind::Int},
                 {"max_health", Kind::Int}});
  }

  // The undo copy of a tile. Its keys differ from those of the tile record: "acid" is a boolean
  // here, for instance, while the tile has the number "acid_pool".
  bool SpaceState(const LuaTable& table, const std::string& where) {
    if (!Keys(table, where,
              {{"fire", Kind::Int},
               {"pod", Kind::Int},
               {"acid", Kind::Bool},
               {"terrain", Kind::Int},
               {"item", Kind::String},
               {"used", Kind::String},
               {"active", Kind::Bool},
               {"secret", Kind::Int},
               {"spikes", Kind::Bool},
               {"cracked", Kind::Bool}}))
      return false;
    if (!TileStates(table, where)) return false;
    // Up to four unit states are kept beside the tile, under "neighbor0" to "neighbor3"; gaps are
    // allowed.
    for (int i = 0; i < 4; ++i) {
      const std::string key = "neighbor" + std::to_string(i);
      const LuaTable v = Member(table, key);
      if (IsAbsent(v)) continue;
      // Must precede PawnState: reading keys from a value that is not a table gives nil, so a
      // plain number here would look like a state with everything absent and pass.
      if (!IsKind(v, Kind::Table)) return Fail(where + "\"" + key + "\" is not a table");
      if (!PawnState(v, where + key + ": ")) return false;
    }
    return true;
  }

  // One entry of the block's "map". The kinds come first because the class name and state tests
  // below rely on them.
  bool Tile(const LuaTable& tile, const std::string& where) {
    if (!Keys(tile, where,
              {{"loc", Kind::Point},
               {"pawn", Kind::String},
               {"team", Kind::Int},
               {"terrain", Kind::Int},
               {"populated", Kind::Int},
               {"fire", Kind::Int},
               {"vines", Kind::Int},
               {"smoke", Kind::Int},
               {"lava", Kind::Bool},
               {"item", Kind::String},
               {"used_item", Kind::String},
               {"spikes", Kind::Bool},
               {"cracked", Kind::Bool},
               {"pod", Kind::Int},
               {"secret", Kind::Int},
               {"unique", Kind::String},
               {"poison", Kind::Int},
               {"custom", Kind::String},
               {"looper", Kind::Int},
               {"frozen", Kind::Bool},
               {"grappled", Kind::Int},
               {"people1", Kind::Int},
               {"people2", Kind::Int},
               {"health_max", Kind::Int},
               {"health_min", Kind::Int},
               {"grapple_targets", Kind::IntList},
               {"animations", Kind::StringList},
               {"rubble_type", Kind::Int},
               {"acid_pool", Kind::Int},
               {"walls", Kind::IntList},
               {"shield", Kind::Bool},
               {"undo_state", Kind::Table}}))
      return false;
    // An empty "pawn" is accepted, whereas any other text has to name a script class.
    if (!ClassName(tile, where, "pawn", true)) return false;
    if (!TileStates(tile, where)) return false;
    const LuaTable undo = Member(tile, "undo_state");
    // Keys has already made sure that a present undo copy is a table. A fault inside it carries
    // the full path, for example: map entry: undo_state: neighbor2: "health" is not a number in
    // the int range.
    return IsAbsent(undo) || SpaceState(undo, where + "undo_state: ");
  }

  // Tests one weapon slot of a unit. The slot's name p is itself the key of the weapon type and
  // the prefix of the others, so "primary" leads to "primary_power", "primary_mod1" and so on.
  bool Weapon(const LuaTable& record, const std::string& where, const std::string& p) {
    // The built names are kept in variables because KeyKind stores only their character pointers.
    const std::string power = p + "_power", powerClass = p + "_power_class", mod1 = p + "_mod1",
                      mod2 = p + "_mod2", damaged = p + "_damaged", starting = p + "_starting",
                      uses = p + "_uses";
    // The type's kind is settled on its own before the class lookup; otherwise a value that is not
    // text could be read as an empty name and pass as an empty slot.
    if (!Keys(record, where, {{p.c_str(), Kind::String}})) return false;
    if (!ClassName(record, where, p, true)) return false;
    return Keys(record, where,
                {{p.c_str(), Kind::String},
                 {power.c_str(), Kind::IntList},
                 {powerClass.c_str(), Kind::Bool},
                 {mod1.c_str(), Kind::IntList},
                 {mod2.c_str(), Kind::IntList},
                 {damaged.c_str(), Kind::Bool},
                 {starting.c_str(), Kind::Bool},
                 {uses.c_str(), Kind::Int}});
  }

  // Tests a unit record by itself, without knowing the board it stands on; Board compares the
  // location with the board's size afterwards.
  bool Pawn(const LuaTable& record, const std::string& where) {
    if (!Keys(record, where, {{"type", Kind::String},
                              {"name", Kind::String},
                              {"id", Kind::Int},
                              {"mech", Kind::Bool},
                              {"offset", Kind::Int},
                              {"not_attacking", Kind::Bool},
                              {"owner", Kind::Int},
                              {"death_seed", Kind::Int},
                              {"reactor", Kind::Table},
                              {"movePower", Kind::IntList},
                              {"healthPower", Kind::IntList},
                              {"pilot", Kind::Table},
                              {"iTeamId", Kind::Int},
                              {"timebonus", Kind::Bool},
                              {"iFaction", Kind::Int},
                              {"iKills", Kind::Int},
                              {"is_corpse", Kind::Bool},
                              {"undo_state", Kind::Table},
                              {"undo_ready", Kind::Bool},
                              {"undo_point", Kind::Point},
                              {"iMissionDamage", Kind::Int},
                              {"location", Kind::Point},
                              {"last_location", Kind::Point},
                              {"temp_move", Kind::Int},
                              {"bActive", Kind::Bool},
                              {"bStopped", Kind::Bool},
                              {"bMinor", Kind::Bool},
                              {"iCurrentWeapon", Kind::Int},
                              {"iTurnCount", Kind::Int},
                              {"iTurnsRemaining", Kind::Int},
                              {"bPowered", Kind::Bool},
                              {"bMoved", Kind::Bool},
                              {"bMissionCritical", Kind::Bool},
                              {"undoPosition", Kind::Point},
                              {"undoReady", Kind::Bool},
                              {"iKillCount", Kind::Int},
                              {"iBonusShift", Kind::Int},
                              {"bBonusShot", Kind::Bool},
                              {"sCustomAnim", Kind::String},
                              {"bNeutral", Kind::Bool},
                              {"iMutation", Kind::Int},
                              {"iOwner", Kind::Int},
                              {"piTarget", Kind::Point},
                              {"piOrigin", Kind::Point},
                              {"piQueuedShot", Kind::Point},
                              {"iQueuedSkill", Kind::Int},
                              {"priorityTarget", Kind::Point},
                              {"targetHistory", Kind::Point}}))
      return false;
    // Unlike a weapon slot or a tile's "pawn", a unit's type may not be empty. A record without
    // the key still passes here.
    if (!ClassName(record, where, "type", false)) return false;
    if (!Weapon(record, where, "primary") || !Weapon(record, where, "secondary")) return false;
    // The condition keys lie directly in the unit record, beside the others, and the undo copy
    // below holds the same set in a table of its own.
    if (!PawnState(record, where)) return false;
    const LuaTable undo = Member(record, "undo_state");
    if (!IsAbsent(undo) && !PawnState(undo, where + "undo_state: ")) return false;
    const LuaTable reactor = Member(record, "reactor");
    if (!IsAbsent(reactor) && !Keys(reactor, where + "reactor: ",
                                    {{"iNormalPower", Kind::Int},
                                     {"iUsedPower", Kind::Int},
                                     {"iBonusPower", Kind::Int},
                                     {"iUsedBonus", Kind::Int},
                                     {"iUndoPower", Kind::Int},
                                     {"iUsedUndo", Kind::Int}}))
      return false;
    const LuaTable id = Member(record, "id");
    // The limit is inclusive: an id equal to kMaxPawnId passes.
    if (!IsAbsent(id) && NumberOf(id) > kMaxPawnId)
      return Fail(where + "\"id\" is above " + std::to_string(kMaxPawnId));
    const LuaTable pilot = Member(record, "pilot");
    return IsAbsent(pilot) || Keys(pilot, where + "pilot: ",
                                   {{"id", Kind::String},
                                    {"name", Kind::String},
                                    {"name_id", Kind::String},
                                    {"renamed", Kind::Bool},
                                    {"skill1", Kind::Int},
                                    {"skill2", Kind::Int},
                                    {"exp", Kind::Int},
                                    {"level", Kind::Int},
                                    {"travel", Kind::Int},
                                    {"final", Kind::Int},
                                    {"starting", Kind::Bool},
                                    {"power", Kind::IntList},
                                    {"last_end", Kind::Int}});
  }

  // Tests a whole block from the cheap tests to the deep ones: kinds, size and list lengths come
  // before the walks over tiles and units. The board's size has to be settled early because the
  // unit locations at the end are measured against it.
  bool Board(const LuaTable& block) {
    if (!Keys(block, "",
              {{"dimensions", Kind::Point},
               {"name", Kind::String},
               {"enemy_kills", Kind::Int},
               {"map", Kind::Table},
               {"cave_tiles", Kind::Table},
               {"pod", Kind::Point},
               {"secret", Kind::Point},
               {"rain", Kind::Int},
               {"rain_type", Kind::Int},
               {"teleports", Kind::PointList},
               {"tele_history", Kind::IntList},
               {"spawns", Kind::StringList},
               {"spawn_ids", Kind::IntList},
               {"spawn_points", Kind::PointList},
               {"zones", Kind::Table},
               {"tags", Kind::StringList},
               {"pawn_count", Kind::Int},
               {"blocked_points", Kind::PointList},
               {"blocked_type", Kind::IntList}}))
      return false;
    const LuaTable dims = Member(block, "dimensions");
    // A block without dimensions is judged as an 8 by 8 board, which also sets the range for unit
    // locations below.
    const Point size = IsAbsent(dims) ? Point(8, 8) : PointOf(dims);
    // Both sides must be from 1 to kMaxBoardSide, so a board with a side of 0 is refused.
    if (size.x < 1 || size.y < 1 || size.x > kMaxBoardSide || size.y > kMaxBoardSide)
      return Fail("\"dimensions\" out of range: " + size.GetString());
    const LuaTable map = Member(block, "map");
    // Keys tests "map" only as a plain table, which says nothing about its length, so the length
    // is limited here before each entry is examined in depth.
    if (EntryCount(map) > kMaxBoardTiles)
      return Fail("\"map\" has more than " + std::to_string(kMaxBoardTiles) + " entries");
    if (EntryCount(Member(block, "spawns")) > kMaxBoardTiles)
      return Fail("\"spawns\" has more than " + std::to_string(kMaxBoardTiles) + " entries");
    // Every other list a block holds: no longer than the board could write back.
    for (const char* list : {"teleports", "tele_history", "spawn_ids", "spawn_points", "tags",
                             "blocked_points", "blocked_type"}) {
      if (EntryCount(Member(block, list)) > kMaxBoardTiles)
        return Fail("\"" + std::string(list) + "\" has more than " +
                    std::to_string(kMaxBoardTiles) + " entries");
    }
    // A return inside the callbacks leaves only the callback, so this variable carries a failure
    // out of the walks. It must be tested after each of them, or a later success could overwrite
    // the failure.
    bool passed = true;
    Member(block, "spawns").ForEachEntry([&](const LuaTable& /*key*/, const LuaTable& spawn) {
      const std::string type = TextOf(spawn);
      // Returning true goes on to the next entry. An empty type is no class and is refused here.
      if (IsScriptClass(type)) return true;
      passed = Fail("a \"spawns\" entry \"" + type + "\" is not a type of the scripts");
      return false;
    });
    if (!passed) return false;
    // The result is assigned anew for each tile, so the walk must stop at the first bad one;
    // returning it does that.
    map.ForEachEntry([&](const LuaTable& /*key*/, const LuaTable& tile) {
      if (!IsKind(tile, Kind::Table))
        passed = Fail("a \"map\" entry is not a table");
      else
        passed = Tile(tile, "map entry: ");
      return passed;
    });
    if (!passed) return false;
    const LuaTable zones = Member(block, "zones");
    // Like "map", "zones" has so far been tested only as a table. This limits the number of zones,
    // and the PointList test below limits the points within each.
    if (EntryCount(zones) > kMaxBoardTiles)
      return Fail("\"zones\" has more than " + std::to_string(kMaxBoardTiles) + " entries");
    zones.ForEachEntry([&](const LuaTable& name, const LuaTable& points) {
      // Both halves count: the key must be a string, and the value a list of Points, which may be
      // empty.
      if (name.GetKind() == LuaKind::kString && IsKind(points, Kind::PointList)) return true;
      passed = Fail("a \"zones\" entry is not a name with a list of Points");
      return false;
    });
    if (!passed) return false;
    const LuaTable caves = Member(block, "cave_tiles");
    if (!IsAbsent(caves)) {
      // Cave tiles are stored under the text keys "0" to "15", not under numbers. Gaps are
      // allowed, and other keys are not looked at.
      for (int i = 0; i < 16; ++i) {
        const LuaTable cave = Member(caves, std::to_string(i));
        if (IsAbsent(cave)) continue;
        // When the entry is not a table, Keys does not run and the error is still empty, so the
        // general text is used; when Keys fails, its more exact message is kept. This relies on
        // the error having been cleared before the check began.
        if (!IsKind(cave, Kind::Table) ||
            !Keys(cave, "cave tile: ",
                  {{"id", Kind::String}, {"cracked", Kind::Bool}, {"tentacle", Kind::Bool}}))
          return Fail(error_.empty() ? "a cave tile is not a table" : error_);
      }
    }
    // The same upper limit as for the id in a unit record. That the entries are numbers is already
    // known from the IntList test.
    Member(block, "spawn_ids").ForEachEntry([&](const LuaTable& /*key*/, const LuaTable& id) {
      if (NumberOf(id) <= kMaxPawnId) return true;
      passed = Fail("a \"spawn_ids\" entry is above " + std::to_string(kMaxPawnId));
      return false;
    });
    if (!passed) return false;
    const LuaTable count = Member(block, "pawn_count");
    // With no count the block is taken to have no units, and the loop below does nothing.
    const int pawns = IsAbsent(count) ? 0 : IntOf(count);
    // Limits the loop before it starts, since the count is a bare number that no table length
    // backs up.
    if (pawns > kMaxBoardTiles)
      return Fail("\"pawn_count\" is above " + std::to_string(kMaxBoardTiles));
    // Units are numbered from 1: a count of 2 reads "pawn1" and "pawn2".
    for (int i = 1; i <= pawns; ++i) {
      const std::string key = "pawn" + std::to_string(i);
      const LuaTable record = Member(block, key);
      // Here an absent key is a fault, because the count promised the record. The message repeats
      // the count, as either of the two may be the wrong one.
      if (!IsKind(record, Kind::Table))
        return Fail("\"" + key + "\" is missing or not a table (\"pawn_count\" is " +
                    std::to_string(pawns) + ")");
      if (!Pawn(record, key + ": ")) return false;
      // A unit stands on a tile of this board, or nowhere yet (deployment places it later).
      const LuaTable location = Member(record, "location");
      // Pawn has already accepted a present location as a Point, so the default inside PointOf
      // cannot turn a bad value into the valid corner (0, 0).
      const Point at = IsAbsent(location) ? kNowhere : PointOf(location);
      // Coordinates start at 0, so on an 8 by 8 board (7, 7) is the last tile and (8, 0) is
      // outside.
      const bool onBoard = at.x >= 0 && at.y >= 0 && at.x < size.x && at.y < size.y;
      // Only the exact point (-1, -1) means not placed yet; (-1, 3) is neither that nor a tile and
      // is refused.
      if (!onBoard && at != kNowhere)
        return Fail(key + ": \"location\" " + at.GetString() + " is not on the board");
    }
    return true;
  }

 private:
  // The caller's string, not a copy, so a Checker must not outlive it. Both functions below use a
  // temporary one for a single call.
  std::string& error_;
};

}  // namespace

// Returns true with an empty error when the block passes, and false with the first fault
// otherwise.
bool CheckBoardState(const LuaTable& block, std::string& error) {
  error.clear();
  // Without this test a value that is no table would have all its keys read as absent, and absent
  // keys pass.
  if (!block.IsTable()) {
    error = "the block is not a table";
    return false;
  }
  return Checker(error).Board(block);
}

// Tests a unit record that comes without a block. Its location is tested only for being a Point,
// as there is no board size to compare it with.
bool CheckPawnRecord(const LuaTable& record, std::string& error) {
  error.clear();
  if (!record.IsTable()) {
    error = "the unit record is not a table";
    return false;
  }
  // The empty path makes messages start with the key itself, where a unit inside a block has
  // "pawn1: " in front.
  return Checker(error).Pawn(record, "");
}
