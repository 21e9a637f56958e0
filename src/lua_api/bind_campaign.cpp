// The run between missions as the scripts see it: the campaign map, the grid-power bar it hands
// out as a copy, reward records, objectives and the current corporation.
#include <luabind/class.hpp>
#include <luabind/luabind.hpp>
#include <luabind/object.hpp>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "battle_ui/rep_obj.h"
#include "campaign/choice_event.h"
#include "campaign/game_map.h"
#include "lua_api/binding_docs.h"
#include "lua_api/game_bindings.h"
#include "lua_api/lua_api.h"
#include "script/save_text.h"
#include "units/effect_applier.h"
#include "units/pawn.h"

namespace {

// A bar's events are not taken.
void IgnoreBarEvent(ValueBar&, const std::string&) {}

// The objective forms of the map: the missing fields are objective state 0, one reward offered
// and still to be had (reputation 1 of potential 1, so no icon shows as lost) and a reputation
// reward.
void AddObjective1(GameMap& map, const std::string& text) {
  // Script calls cannot use C++ default arguments, because a bound function pointer does not carry
  // them, so each shorter form needs a function of its own. The member takes text, two text
  // arguments, state, reputation earned, potential and category, in that order:
  // AddObjective("Key") becomes "Key", "", "", 0, 1, 1, REWARD_REP.
  map.AddObjective(text, "", "", 0, 1, 1, REWARD_REP);
}
// The GameMap& in front stands for the object of the call, which lets luabind register a free
// function as a method: a script writes game:AddObjective(text, p1, p2).
void AddObjective3(GameMap& map, const std::string& text, const std::string& p1,
                   const std::string& p2) {
  map.AddObjective(text, p1, p2, 0, 1, 1, REWARD_REP);
}
// Here type is the objective state, not the reward kind, which stays REWARD_REP. The number lands
// in the fourth argument of the member.
void AddObjectiveType(GameMap& map, const std::string& text, int type) {
  map.AddObjective(text, "", "", type, 1, 1, REWARD_REP);
}
// Shares its count of four script arguments with AddObjectiveReward. The second argument tells
// them apart: a string leads here, a number leads there.
void AddObjective3Type(GameMap& map, const std::string& text, const std::string& p1,
                       const std::string& p2, int type) {
  map.AddObjective(text, p1, p2, type, 1, 1, REWARD_REP);
}
// Here the script sets both sides of the reward: state 0, rep 1, potential 3 records one earned
// out of three offered. The three ints are easy to swap, since the compiler accepts them in any
// order.
void AddObjectiveReward(GameMap& map, const std::string& text, int type, int rep, int potential) {
  map.AddObjective(text, "", "", type, rep, potential, REWARD_REP);
}
void AddObjective3Reward(GameMap& map, const std::string& text, const std::string& p1,
                         const std::string& p2, int type, int rep, int potential) {
  map.AddObjective(text, p1, p2, type, rep, potential, REWARD_REP);
}
// The one short form that passes a category through. It has no text arguments; the form with both
// is GameMap::AddObjective itself, which BindGameMap registers directly.
void AddObjectiveCategory(GameMap& map, const std::string& text, int type, int rep, int potential,
                          int category) {
  map.AddObjective(text, "", "", type, rep, potential, category);
}

// Objective(text, rep, potential) in save text: the form GetLuaString writes.
void BuildObjective(lua_State* L, const double* values, const std::string_view* texts) {
  // Both arrays are indexed by argument position, as the "snn" entry in GameSaveTextConstructors
  // lays down: for Objective("Key",1,2) the text is texts[0] and the numbers are values[1] and
  // values[2], with values[0] unused. Changing that signature means changing these indices too.
  // The result is the one object left on the Lua stack.
  luabind::object(
      L, RepObj(std::string(texts[0]), static_cast<int>(values[1]), static_cast<int>(values[2])))
      .push(L);
}

// CreateEffect({...}) in save text: the data entries that Effect::ToLuaText writes. A value of
// the wrong type fails the load.
void BuildEffect(lua_State* L, int table) {
  // Starts as a default reward, so a key that the saved table leaves out keeps its constructed
  // value in each field read through the two lambdas below; purchase is the exception.
  Effect effect;
  // Reads one string entry into a field. It pops what it pushed on each way out, the throwing one
  // included, so the stack height is unchanged between reads and the table index goes on meaning
  // the same slot.
  const auto text = [&](const char* name, std::string& field) {
    lua_getfield(L, table, name);
    // The exact type is tested because lua_tolstring would also accept a number and turn it into
    // text. With this test a table holding weapon = 5 fails instead of loading as "5".
    if (lua_type(L, -1) == LUA_TSTRING) {
      // Taking the length keeps text with embedded zero bytes whole.
      std::size_t length = 0;
      const char* value = lua_tolstring(L, -1, &length);
      // Copied before the pop: once the value is off the stack, the pointer is only good for as
      // long as Lua keeps the string alive.
      field.assign(value, length);
    } else if (!lua_isnil(L, -1)) {
      // Popping first is fine for the message, since it is built from the key name and not from
      // the popped value.
      lua_pop(L, 1);
      throw std::runtime_error(std::string(name) + " is not a text");
    }
    lua_pop(L, 1);
  };
  // The counterpart of text for whole numbers, with the same stack rule: nil leaves the field
  // alone, and another type than number throws.
  const auto number = [&](const char* name, int& field) {
    lua_getfield(L, table, name);
    if (lua_type(L, -1) == LUA_TNUMBER) {
      const double value = lua_tonumber(L, -1);
      // Converting a double that does not fit an int is undefined behaviour, so the range is
      // tested before the cast. The condition is written as a negated "inside" test because NaN
      // fails both comparisons and is then rejected too. Both ends are allowed: 2147483647, the
      // value that people uses for "says nothing", passes, while 2147483648 throws.
      if (!(value >= -2147483648.0 && value <= 2147483647.0)) {
        lua_pop(L, 1);
        throw std::runtime_error(std::string(name) + " is out of range");
      }
      // A fraction is cut towards zero: 2.9 loads as 2 and -2.9 as -2.
      field = static_cast<int>(value);
    } else if (!lua_isnil(L, -1)) {
      lua_pop(L, 1);
      throw std::runtime_error(std::string(name) + " is not a number");
    }
    lua_pop(L, 1);
  };
  // A record from a file carries data only: its script parts ("method", "lua"; "function" is
  // never written) come from our scripts, never from the file, which anyone may have edited.
  std::string ignored;
  text("Text", effect.Text);
  // Read only to check the type, as "lua" is below: a string goes into ignored and is dropped, a
  // number still fails the load. effect.method and effect.lua keep their constructed values.
  text("method", ignored);
  text("skill1", effect.skill1);
  text("skill2", effect.skill2);
  text("lua", ignored);
  text("weapon", effect.weapon);
  text("pilot", effect.pilot);
  text("structure", effect.structure);
  number("money", effect.money);
  number("repair", effect.repair);
  number("power", effect.power);
  number("stock", effect.stock);
  number("grid", effect.grid);
  number("cores", effect.cores);
  number("people", effect.people);
  number("xp", effect.xp);
  // Read without a type check, and unlike the other entries a missing one is written to the field:
  // nil gives false. Lua counts everything but nil and false as true, so purchase = 0 gives true.
  lua_getfield(L, table, "purchase");
  effect.purchase = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);
  // Hands Lua its own copy of the local record and leaves it on the stack as the result.
  luabind::object(L, effect).push(L);
}

// One line per name that the registrations below give scripts.
constexpr LuaDoc kValueBarDocs[] = {
    {"GetValue", "() -> int", "The bar's current value."},
    {"GetMax", "() -> int", "The bar's maximum."},
    {"AddEvent", "(string event)", "Accepted and ignored: the copy has no events."},
};
// These entries have to follow BindEffect by hand; nothing here ties the two lists together, so a
// field added to one must be added to the other.
constexpr LuaDoc kEffectRecordDocs[] = {
    {"__init", "()", "An empty reward: nothing given, stock 1."},
    {"AddReward", "(string name, int amount)",
     "A named amount that the campaign adds to the money change."},
    {"repair", "int", "Mech health repaired."},
    {"power", "int", "Grid power gained (negative lost)."},
    {"grid", "int", "Grid defence gained."},
    {"Text", "string", "The text shown with the reward (an event page's text)."},
    {"lua", "string", "Lua text run when it is applied; never read from a save."},
    {"money", "int", "Reputation gained (negative spent)."},
    {"method", "string", "A script method called when it is applied; never read from a save."},
    {"function", "string", "A script function called when it is applied; never read from a save."},
    {"manual", "string", "A text shown instead of the list of what it gives."},
    {"weapon", "string", "A weapon id given (\"random\" draws one)."},
    {"structure", "string", "A structure given."},
    {"structure_passive", "string", "A structure's passive given."},
    {"stock", "int", "How many the store holds."},
    {"purchase", "bool", "A store purchase: refused when the reputation cannot pay."},
    {"cores", "int", "Reactor cores gained."},
    {"pilot", "string", "A pilot id given (\"random\" draws one)."},
    {"people", "int", "People saved or lost; INT_MAX when it says nothing of people."},
    {"xp", "int", "Experience for the pilots."},
    {"skill1", "string", "A pilot's first skill."},
    {"skill2", "string", "A pilot's second skill."},
};
// The six constructor signatures share the one "__init" entry, in the order in which BindObjective
// registers them.
constexpr LuaDoc kObjectiveDocs[] = {
    {"__init",
     "(string text, int value), (string text, string p1, string p2, int value), (string text, int "
     "rep, int potential), (string text, string p1, string p2, int rep, int potential), (string "
     "text, string extra), (string text, string p1, string p2, string extra)",
     "A mission objective: its text key (with up to two arguments), the reward earned and the "
     "reward offered (value sets both); the extra-text forms are a reactor-core objective worth "
     "one."},
    {"Failed", "() -> Objective", "A copy that failed: nothing earned, the same offer."},
    {"GetLuaString", "() -> string",
     "The objective as Lua text, Objective(\"text\",rep,potential), for a save."},
    {"rep", "int", "The reward earned."},
    {"potential", "int", "The reward offered."},
    {"text", "string", "The text key."},
    {"param1", "string", "The text's first argument."},
    {"param2", "string", "The text's second argument."},
    {"category", "int", "The REWARD_ kind."},
};
// Overloads share one entry, with their signatures listed in one string: AddObjective stands for
// eight registrations in BindGameMap, AddEvent for two.
constexpr LuaDoc kGameMapDocs[] = {
    {"GetSector", "() -> int", "The campaign's sector: 1 for the first, never above 4."},
    {"GetTeamTurn", "() -> int", "The TEAM_ whose turn it is; TEAM_NONE outside a mission."},
    {"IsIslandUnlocked", "(int island) -> bool", "The profile has unlocked the island."},
    {"GetTurnCount", "() -> int", "The mission's turn counter; 0 outside one."},
    {"GetPower", "() -> ValueBar", "A copy of the grid-power bar."},
    {"AddObjective",
     "(string text), (string text, int state), (string text, string p1, string p2), (string text, "
     "string p1, string p2, int state), (string text, int state, int rep, int potential), (string "
     "text, string p1, string p2, int state, int rep, int potential), (string text, int state, int "
     "rep, int potential, int category), (string text, string p1, string p2, int state, int rep, "
     "int potential, int category)",
     "An objective line of the mission: its text key and arguments, OBJ_ state, reward earned and "
     "offered (1 and 1 when left out) and REWARD_ kind (REWARD_REP). Nothing outside a mission."},
    {"AddNote", "(string text)", "A note line of the mission; nothing outside one."},
    {"AddEvent", "(ChoiceEvent event), (string name)",
     "Accepted and not taken: campaign events come from scripts/events.lua."},
    {"AddVoicePopup", "(VoicePopup line)", "Queues a radio line."},
    {"IsVoicePopup", "() -> bool", "A radio line waits (outside missions)."},
    {"AddTip", "(string key, Point at)", "A tip at the screen point."},
    {"AddTutorial", "(string key, Point at)", "A tutorial tip, unless the profile has seen it."},
    {"GetSquad", "() -> string", "The current profile's name of its squad."},
    {"GetSavedCorp", "() -> string",
     "A random secured island's corporation; empty when none is secured."},
    {"AddPermaTip", "(string key, Point at)",
     "A tip that stays for the mission; nothing outside one."},
    {"AddVerticalInterfaceTip", "(string key, Point at, bool flag)",
     "An interface tip pointing down at the point."},
    {"AddInterfaceTip", "(string key, Point at, bool flag)", "An interface tip at the point."},
    {"IsTip", "() -> bool", "A tip is pending."},
    {"ClearTips", "()", "Closes the tips."},
    {"BlockNextTurn", "()", "The mission holds its next turn; nothing outside one."},
    {"GetRandomVoice", "() -> BoardPawn", "A random living mech to speak a line; nil for none."},
    {"GetAnotherVoice", "(int id1, int id2) -> int",
     "Another unit's id than the two; -1 for none."},
    {"ModifyPowerGrid", "(int amount)", "Changes the grid power, in a running mission only."},
    {"GetPawn", "(int id) -> BoardPawn",
     "The unit with the id (the board's in a mission, else the squad's); nil for none."},
    {"IsEvent", "(int id) -> bool", "The game event has happened this mission."},
    {"GetEventCount", "(int id) -> int", "How often the game event has happened."},
    {"IsMechClass", "(string class) -> bool", "A squad mech is of the class."},
    {"GetCorp", "() -> Corporation", "A copy of the current corporation."},
    {"TriggerSound", "(string event)", "Plays a sound event."},
    {"RemoveItem", "(string id)", "Takes a weapon or pilot out of the squad's armory."},
    {"AddPilot", "(string id)", "Puts a pilot in the squad's armory."},
    {"AddWeapon", "(string id)",
     "Puts a weapon in the squad's armory (it shows in the upgrade screen)."},
    {"GetItems", "() -> string", "The armory's ids, each followed by a comma."},
};
constexpr LuaDoc kCorporationDocs[] = {
    {"ceo_personality", "string", "The CEO's radio personality."},
    {"name", "string", "The corporation's name key."},
    {"bark_name", "string", "The name the radio lines use."},
    {"ceo_name", "string", "The CEO's name key."},
};
// Joins the tables above, one entry for each class registered below. A new class needs its own
// table and a line here, or CampaignClassDocs will not report it.
constexpr LuaClassDoc kCampaignDocs[] = {
    {"ValueBar", "A copy of a bar's value and maximum (the grid power).", kValueBarDocs},
    {"Effect",
     "A reward or cost: what a pod, an event page or a store item gives. Also made by CreateEffect "
     "in scripts/rewards.lua.",
     kEffectRecordDocs},
    {"Objective", "A mission objective and its reward.", kObjectiveDocs},
    {"GameMap",
     "The campaign, handed to scripts (GetGame(), Game in missions), never made by them.",
     kGameMapDocs},
    {"Corporation", "The current island's corporation, as GameMap:GetCorp copies it.",
     kCorporationDocs},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const LuaClassDoc> CampaignClassDocs() { return kCampaignDocs; }

// The constructors that save text may call: the basic set first, then the two campaign records
// built above.
std::span<const SaveTextConstructor> GameSaveTextConstructors() {
  // Built once, on the first call, and kept for the rest of the run. The returned span points into
  // this vector, so it must not be changed afterwards: growth could move the entries under a
  // caller that still holds the span.
  static const std::vector<SaveTextConstructor> constructors = [] {
    std::span<const SaveTextConstructor> basic = SaveTextConstructors();
    std::vector<SaveTextConstructor> all(basic.begin(), basic.end());
    // Three arguments, a string and two numbers. The signature matches the text, rep and potential
    // that BuildObjective picks out by position.
    all.push_back({"Objective", 3, true, nullptr, "snn", &BuildObjective, nullptr});
    // One argument, a table, so there is no signature string and the table builder in the last
    // place is used instead of the argument builder.
    all.push_back({"CreateEffect", 1, false, nullptr, nullptr, nullptr, &BuildEffect});
    return all;
  }();
  return constructors;
}

// No constructor is registered, so scripts get a bar only from GameMap:GetPower. AddEvent is bound
// to the empty function so that a script calling it carries on instead of stopping on a missing
// method.
void BindValueBar(lua_State* L) {
  using namespace luabind;
  module(L)[class_<ValueBar>("ValueBar")
                .def("GetValue", &ValueBar::GetValue)
                .def("GetMax", &ValueBar::GetMax)
                .def("AddEvent", &IgnoreBarEvent)];
}

// Scripts can set lua, method and function freely here; only BuildEffect leaves them out, when a
// record comes from save text.
void BindEffect(lua_State* L) {
  using namespace luabind;
  module(L)[class_<Effect>("Effect")
                .def(constructor<>())
                .def("AddReward", &Effect::AddReward)
                .def_readwrite("repair", &Effect::repair)
                .def_readwrite("power", &Effect::power)
                .def_readwrite("grid", &Effect::grid)
                .def_readwrite("Text", &Effect::Text)
                .def_readwrite("lua", &Effect::lua)
                .def_readwrite("money", &Effect::money)
                .def_readwrite("method", &Effect::method)
                .def_readwrite("function", &Effect::function)
                .def_readwrite("manual", &Effect::manual)
                .def_readwrite("weapon", &Effect::weapon)
                .def_readwrite("structure", &Effect::structure)
                .def_readwrite("structure_passive", &Effect::structure_passive)
                .def_readwrite("stock", &Effect::stock)
                .def_readwrite("purchase", &Effect::purchase)
                .def_readwrite("cores", &Effect::cores)
                .def_readwrite("pilot", &Effect::pilot)
                .def_readwrite("people", &Effect::people)
                .def_readwrite("xp", &Effect::xp)
                .def_readwrite("skill1", &Effect::skill1)
                .def_readwrite("skill2", &Effect::skill2)];
}

// Two arguments or four fit two constructors each, and the type of the last one decides:
// Objective("Key", 2) takes the value form, Objective("Key", "x") the extra-text form. Three
// arguments fit only text, rep and potential, the form that GetLuaString writes.
void BindObjective(lua_State* L) {
  using namespace luabind;
  using S = std::string;
  module(L)[class_<RepObj>("Objective")
                .def(constructor<S, int>())
                .def(constructor<S, S, S, int>())
                .def(constructor<S, int, int>())
                .def(constructor<S, S, S, int, int>())
                .def(constructor<S, S>())
                .def(constructor<S, S, S, S>())
                .def("Failed", &RepObj::Failed)
                .def("GetLuaString", &RepObj::GetLuaString)
                .def_readwrite("rep", &RepObj::rep)
                .def_readwrite("potential", &RepObj::potential)
                .def_readwrite("text", &RepObj::text)
                .def_readwrite("param1", &RepObj::param1)
                .def_readwrite("param2", &RepObj::param2)
                .def_readwrite("category", &RepObj::category)];
}

// No constructor is registered, so scripts cannot make a map. The classes that these methods take
// or return, such as ValueBar and Corporation, must be registered in the same Lua state before a
// script makes the call, or luabind cannot convert them.
void BindGameMap(lua_State* L) {
  using namespace luabind;
  // AddEvent is a template, so its address needs a chosen instantiation. The two pointers go under
  // one script name, and the argument's type picks between them.
  void (GameMap::*addChoiceEvent)(const ChoiceEvent&) = &GameMap::AddEvent<ChoiceEvent>;
  void (GameMap::*addTextEvent)(const std::string&) = &GameMap::AddEvent<std::string>;
  module(L)[class_<GameMap>("GameMap")
                .def("GetSector", &GameMap::GetSector)
                .def("GetTeamTurn", &GameMap::GetTeamTurn)
                .def("IsIslandUnlocked", &GameMap::IsIslandUnlocked)
                .def("GetTurnCount", &GameMap::GetTurnCount)
                .def("GetPower", &GameMap::GetPower)
                .def("AddObjective", &AddObjective1)
                .def("AddObjective", &AddObjective3)
                .def("AddObjective", &AddObjectiveType)
                .def("AddObjective", &AddObjective3Type)
                .def("AddObjective", &AddObjectiveReward)
                .def("AddObjective", &AddObjective3Reward)
                .def("AddObjective", &AddObjectiveCategory)
                .def("AddObjective", &GameMap::AddObjective)
                .def("AddNote", &GameMap::AddNote)
                .def("AddEvent", addChoiceEvent)
                .def("AddEvent", addTextEvent)
                .def("AddVoicePopup", &GameMap::AddVoicePopup)
                .def("IsVoicePopup", &GameMap::IsVoicePopup)
                .def("AddTip", &GameMap::AddTip)
                .def("AddTutorial", &GameMap::AddTutorial)
                .def("GetSquad", &GameMap::GetSquad)
                .def("GetSavedCorp", &GameMap::GetSavedCorp)
                .def("AddPermaTip", &GameMap::AddPermaTip)
                .def("AddVerticalInterfaceTip", &GameMap::AddVerticalInterfaceTip)
                .def("AddInterfaceTip", &GameMap::AddInterfaceTip)
                .def("IsTip", &GameMap::IsTip)
                .def("ClearTips", &GameMap::ClearTips)
                .def("BlockNextTurn", &GameMap::BlockNextTurn)
                .def("GetRandomVoice", &GameMap::GetRandomVoice)
                .def("GetAnotherVoice", &GameMap::GetAnotherVoice)
                .def("ModifyPowerGrid", &GameMap::ModifyPowerGrid)
                .def("GetPawn", &GameMap::GetPawn)
                .def("IsEvent", &GameMap::IsEvent)
                .def("GetEventCount", &GameMap::GetEventCount)
                .def("IsMechClass", &GameMap::IsMechClass)
                .def("GetCorp", &GameMap::GetCorp)
                .def("TriggerSound", &GameMap::TriggerSound)
                .def("RemoveItem", &GameMap::RemoveItem)
                .def("AddPilot", &GameMap::AddPilot)
                .def("AddWeapon", &GameMap::AddWeapon)
                .def("GetItems", &GameMap::GetItems)];
}

// The fields can be written, but GetCorp hands out a copy, so a script that sets one changes its
// own copy and not the campaign's corporation.
void BindCorporation(lua_State* L) {
  using namespace luabind;
  module(L)[class_<Corporation>("Corporation")
                .def_readwrite("ceo_personality", &Corporation::ceo_personality)
                .def_readwrite("name", &Corporation::name)
                .def_readwrite("bark_name", &Corporation::bark_name)
                .def_readwrite("ceo_name", &Corporation::ceo_name)];
}
