// The script data records as the scripts see them: constructors and read/write properties.
// Fields the scripts do not see keep their defaults.
#include <luabind/class.hpp>

#include "campaign/choice_event.h"
#include "lua_api/basic_bindings.h"
#include "lua_api/binding_docs.h"
#include "lua_api/game_bindings.h"
#include "script/lua_conversion.h"
#include "script/script_records.h"
#include "text/font_control.h"

namespace {

// One line per name that the registrations below give scripts.
constexpr LuaDoc kChoiceDocs[] = {
    {"__init", "()", "An empty option of an event dialog."},
    {"choiceEvent", "ChoiceEvent",
     "The page shown when the option is taken (or its chance test passes)."},
    {"failEvent", "ChoiceEvent", "The page shown when the option's chance test fails."},
    {"text", "string", "The option's label (text key or words)."},
    {"req", "Requirement", "What the option asks of the squad; level 1 of no stat by default."},
    {"bHidden", "bool", "Set: the option is not offered."},
};
// SetEffect replaces the text as well, so order matters: ChoiceEvent("A") followed by SetEffect(e)
// shows the Text of e, not "A". The page has no property rows because its fields are reached only
// through methods.
constexpr LuaDoc kChoiceEventDocs[] = {
    {"__init", "(), (string text)",
     "An event dialog page. () has no text and pays out through the campaign; with a text it is "
     "a plain page that pays out nothing."},
    {"AddChoice", "(Choice choice)", "Adds an option (copied) after the others."},
    {"SetEffect", "(Effect effect)",
     "Replaces what the page pays out, its Text (the page's text) included."},
    {"GetText", "() -> string", "The page's text: its effect's Text."},
    {"SetHiddenEffects", "(bool hidden)", "True hides the list of what the page pays out."},
    {"SetUniqueMech", "(bool unique)", "True marks an event that gives a mech of its own."},
    {"SetStartText", "(string text)", "The text shown before the page's own."},
};
// A key with only its type filled in fails IsValid, as both fields must be set.
constexpr LuaDoc kTipDataDocs[] = {
    {"__init", "(), (string type, string value)", "A tooltip key: its kind and its value."},
    {"type", "string", "The kind of tooltip."},
    {"value", "string", "What it names."},
    {"IsValid", "() -> bool", "Both fields are set."},
};
// The constructor is the only row because BindStyleInfo registers no properties.
constexpr LuaDoc kStyleInfoDocs[] = {
    {"__init", "(), (string family, int size)",
     "A font style for scripts/fonts.lua; () is family \"classic\" at size 12. Scripts build it "
     "and cannot read it back."},
};
// Both strings are text keys, not the words shown to the player.
constexpr LuaDoc kPilotSkillDocs[] = {
    {"__init", "(), (string name, string desc)", "A pilot ability's shown name and description."},
    {"name", "string", "Text key of the ability's name."},
    {"desc", "string", "Text key of its description."},
};
// The flag required changes what level means. With a stat of 1 and level 4, required true hides
// the option, while required false offers it with a chance of 1/4.
constexpr LuaDoc kRequirementDocs[] = {
    {"__init", "()", "Level 1 of no stat, a chance test."},
    {"skill", "string", "The squad stat tested."},
    {"level", "int", "The level asked for; 0 or below is always met."},
    {"required", "bool",
     "True: the option is hidden unless the stat reaches the level; false: a chance test, stat / "
     "level."},
    {"Text", "string", "The text shown with the requirement."},
};
// Cost(3) asks for money 3 and bones 0; Cost(3, 1) adds one of the second currency.
constexpr LuaDoc kCostDocs[] = {
    {"__init", "(), (int money), (int money, int bones)", "A price; left-out parts are 0."},
    {"money", "int", "Reputation or coins asked."},
    {"bones", "int", "The second currency asked."},
};
// The __init row has a single form because only the constructor with five arguments is registered.
constexpr LuaDoc kPilotInfoDocs[] = {
    {"__init", "(string type, string name, int xp, int skill1, int skill2)",
     "A pilot as a save records it; every argument is required."},
    {"type", "string", "The pilot's script name (\"Pilot_...\")."},
    {"name", "string", "The shown name."},
    {"xp", "int", "Experience points."},
    {"skill1", "int", "The first level-up skill's index."},
    {"skill2", "int", "The second level-up skill's index."},
};
// RegionInfo(p) therefore equals RegionInfo(p, Point(0, 0), 1000).
constexpr LuaDoc kRegionInfoDocs[] = {
    {"__init", "(Point first), (Point first, Point second, int value)",
     "Where an island region's picture lies (scripts/region_data.lua, made by the build); the "
     "one-point form has second (0, 0) and value 1000. Scripts build it and cannot read it back."},
};
// Unit ids use -1 for "no unit", so a script must test for it before looking a unit up.
constexpr LuaDoc kVoiceEventDocs[] = {
    {"__init", "(string id, int pawn1, int pawn2)",
     "A radio event as the program hands it to TriggerVoiceEvent: its id and the two unit ids "
     "(-1 for none)."},
    {"id", "string", "The event's name."},
    {"pawn1", "int", "The unit that caused it; -1 for none."},
    {"pawn2", "int", "The other unit; -1 for none."},
};
// The same line is held twice, once in the speaker's language and once in the player's;
// nativeLanguage tells which language nativeText is in.
constexpr LuaDoc kVoicePopupDocs[] = {
    {"__init", "()", "An empty radio line; fill it and hand it to GameMap:AddVoicePopup."},
    {"nativeText", "string", "The line in the speaker's own language."},
    {"text", "string", "The line in the player's language."},
    {"pawn", "int", "The speaking unit's id; -1 for none."},
    {"timetravel", "bool", "True for a time traveller's line."},
    {"nativeLanguage", "int", "The index of the speaker's language."},
};
constexpr LuaDoc kJoyRumbleDocs[] = {
    {"__init", "(), (float mag, int length)",
     "A gamepad rumble: its strength and how long; () is none."},
    {"mag", "float", "Strength, 0 to 1."},
    {"length", "int", "How long it lasts."},
};
// One row for each Bind function below, in the same order. A new record needs its own LuaDoc
// table, a row here and a Bind function, and the name here must equal the string given to class_.
constexpr LuaClassDoc kRecordDocs[] = {
    {"Choice", "One option of an event dialog.", kChoiceDocs},
    {"ChoiceEvent", "A page of an event dialog between missions, with its options.",
     kChoiceEventDocs},
    {"TipData", "A tooltip's key.", kTipDataDocs},
    {"StyleInfo", "A font style; built by scripts/fonts.lua only.", kStyleInfoDocs},
    {"PilotSkill", "A pilot ability as the scripts describe it.", kPilotSkillDocs},
    {"Requirement", "What an event option asks of the squad.", kRequirementDocs},
    {"Cost", "A price in the store.", kCostDocs},
    {"PilotInfo", "A saved pilot.", kPilotInfoDocs},
    {"RegionInfo", "The layout of an island region; built at load only.", kRegionInfoDocs},
    {"VoiceEvent", "A radio event handed to the scripts.", kVoiceEventDocs},
    {"VoicePopup", "A radio line a script queues.", kVoicePopupDocs},
    {"JoyRumble", "A gamepad rumble; the answer of a script's GetRumble.", kJoyRumbleDocs},
};

}  // namespace

// The rows hold views of the tables above. Those are static too, so what this returns stays valid
// for the whole run.
std::span<const LuaClassDoc> RecordClassDocs() { return kRecordDocs; }

using luabind::class_;
using luabind::constructor;
using luabind::module;

// The properties choiceEvent, failEvent and req hold other bound records, so scripts can use them
// only where BindChoiceEvent and BindRequirement have run for the same state.
void BindChoice(lua_State* L) {
  // For a member of class type luabind's getter returns a reference, not a copy. A script can thus
  // write choice.req.level = 3 and change the option itself.
  module(L)[class_<Choice>("Choice")
                .def(constructor<>())
                .def_readwrite("choiceEvent", &Choice::choiceEvent)
                .def_readwrite("failEvent", &Choice::failEvent)
                .def_readwrite("text", &Choice::text)
                .def_readwrite("req", &Choice::req)
                .def_readwrite("bHidden", &Choice::bHidden)];
}

// AddChoice copies the option, so a script must fill a Choice before adding it; later changes to
// the script's own object do not reach the page.
void BindChoiceEvent(lua_State* L) {
  // The two constructors start from different defaults for the payout, so ChoiceEvent("") is not a
  // substitute for ChoiceEvent().
  module(L)[class_<ChoiceEvent>("ChoiceEvent")
                .def(constructor<>())
                .def(constructor<std::string>())
                .def("AddChoice", &ChoiceEvent::AddChoice)
                .def("SetEffect", &ChoiceEvent::SetEffect)
                .def("GetText", &ChoiceEvent::GetText)
                .def("SetHiddenEffects", &ChoiceEvent::SetHiddenEffects)
                .def("SetUniqueMech", &ChoiceEvent::SetUniqueMech)
                .def("SetStartText", &ChoiceEvent::SetStartText)];
}

// Both constructor arguments are strings, so a script that swaps type and value gets no error,
// only a key of the wrong kind.
void BindTipData(lua_State* L) {
  module(L)[class_<TipData>("TipData")
                .def(constructor<>())
                .def(constructor<std::string, std::string>())
                .def_readwrite("type", &TipData::type)
                .def_readwrite("value", &TipData::value)
                .def("IsValid", &TipData::IsValid)];
}

// The scripts only build it; the font control reads it.
void BindStyleInfo(lua_State* L) {
  // Only constructors are registered, so a style cannot be altered from a script once built; a
  // different size takes a new StyleInfo.
  module(
      L)[class_<StyleInfo>("StyleInfo").def(constructor<>()).def(constructor<std::string, int>())];
}

// The two-string constructor takes the name first and then the description; swapping them raises
// no error.
void BindPilotSkill(lua_State* L) {
  module(L)[class_<PilotSkill>("PilotSkill")
                .def(constructor<>())
                .def(constructor<std::string, std::string>())
                .def_readwrite("name", &PilotSkill::name)
                .def_readwrite("desc", &PilotSkill::desc)];
}

// There is no constructor with arguments, so a script builds Requirement() and then sets what
// differs from the defaults.
void BindRequirement(lua_State* L) {
  // Lua names are case-sensitive: this record's property is Text with a capital, while Choice and
  // VoicePopup have text.
  module(L)[class_<Requirement>("Requirement")
                .def(constructor<>())
                .def_readwrite("skill", &Requirement::skill)
                .def_readwrite("level", &Requirement::level)
                .def_readwrite("required", &Requirement::required)
                .def_readwrite("Text", &Requirement::Text)];
}

// The three constructors differ in argument count, so the count picks one. A lone number is money,
// and a price in bones only has to be written Cost(0, n).
void BindCost(lua_State* L) {
  module(L)[class_<Cost>("Cost")
                .def(constructor<>())
                .def(constructor<int>())
                .def(constructor<int, int>())
                .def_readwrite("money", &Cost::money)
                .def_readwrite("bones", &Cost::bones)];
}

// With no empty constructor, PilotInfo() raises a Lua error, so a script cannot make a half-filled
// pilot by leaving arguments out.
void BindPilotInfo(lua_State* L) {
  // The last three arguments are all integers, in the order xp, skill1, skill2. A wrong order
  // passes the type check and gives the pilot other skills or experience.
  module(L)[class_<PilotInfo>("PilotInfo")
                .def(constructor<std::string, std::string, int, int, int>())
                .def_readwrite("type", &PilotInfo::type)
                .def_readwrite("name", &PilotInfo::name)
                .def_readwrite("xp", &PilotInfo::xp)
                .def_readwrite("skill1", &PilotInfo::skill1)
                .def_readwrite("skill2", &PilotInfo::skill2)];
}

// The campaign map reads it; the scripts only build it, at load (scripts/region_data.lua), so
// it is one of the basic types every environment has.
void BindRegionInfo(lua_State* L) {
  // The overloads take three arguments or one. Two Points without the value match neither and
  // raise a Lua error.
  module(L)[class_<RegionInfo>("RegionInfo")
                .def(constructor<Point, Point, int>())
                .def(constructor<Point>())];
}

// All three arguments are required, so an event without a second unit must pass -1 for pawn2
// rather than leave it out.
void BindVoiceEvent(lua_State* L) {
  // The properties are writable, so a script that changes one changes the object it was handed,
  // and other holders of that object see the change.
  module(L)[class_<VoiceEvent>("VoiceEvent")
                .def(constructor<std::string, int, int>())
                .def_readwrite("id", &VoiceEvent::id)
                .def_readwrite("pawn1", &VoiceEvent::pawn1)
                .def_readwrite("pawn2", &VoiceEvent::pawn2)];
}

// Only the empty constructor exists, so a script sets the fields one by one and hands the popup to
// AddVoicePopup once they are filled.
void BindVoicePopup(lua_State* L) {
  module(L)[class_<VoicePopup>("VoicePopup")
                .def(constructor<>())
                .def_readwrite("nativeText", &VoicePopup::nativeText)
                .def_readwrite("text", &VoicePopup::text)
                .def_readwrite("pawn", &VoicePopup::pawn)
                .def_readwrite("timetravel", &VoicePopup::timetravel)
                .def_readwrite("nativeLanguage", &VoicePopup::nativeLanguage)];
}

// Does two jobs for the same Lua state: it registers the class, so that scripts can build a
// JoyRumble, and then the conversion by which C++ reads one back from a script's result.
void BindJoyRumble(lua_State* L) {
  // The strength is a float and comes first, the length is an integer: JoyRumble(0.5, 10) has mag
  // 0.5 and length 10.
  module(L)[class_<JoyRumble>("JoyRumble")
                .def(constructor<>())
                .def(constructor<float, int>())
                .def_readwrite("mag", &JoyRumble::mag)
                .def_readwrite("length", &JoyRumble::length)];
  // The gamepad reads the scripts' answer to "GetRumble" as one.
  RegisterLuaConversion<JoyRumble>(L);
}
