// The script data records as the scripts see them: constructors and read/write properties.
// Fields the scripts do not see keep their defaults.
#include <luabind/class.hpp>

#include "campaign/choice_event.h"
#include "lua_api/basic_bindings.h"
#include "lua_api/game_bindings.h"
#include "script/lua_conversion.h"
#include "script/script_records.h"
#include "text/font_control.h"

using luabind::class_;
using luabind::constructor;
using luabind::module;

void BindChoice(lua_State* L) {
  module(L)[class_<Choice>("Choice")
                .def(constructor<>())
                .def_readwrite("choiceEvent", &Choice::choiceEvent)
                .def_readwrite("failEvent", &Choice::failEvent)
                .def_readwrite("text", &Choice::text)
                .def_readwrite("req", &Choice::req)
                .def_readwrite("bHidden", &Choice::bHidden)];
}

void BindChoiceEvent(lua_State* L) {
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
  module(
      L)[class_<StyleInfo>("StyleInfo").def(constructor<>()).def(constructor<std::string, int>())];
}

void BindPilotSkill(lua_State* L) {
  module(L)[class_<PilotSkill>("PilotSkill")
                .def(constructor<>())
                .def(constructor<std::string, std::string>())
                .def_readwrite("name", &PilotSkill::name)
                .def_readwrite("desc", &PilotSkill::desc)];
}

void BindRequirement(lua_State* L) {
  module(L)[class_<Requirement>("Requirement")
                .def(constructor<>())
                .def_readwrite("skill", &Requirement::skill)
                .def_readwrite("level", &Requirement::level)
                .def_readwrite("required", &Requirement::required)
                .def_readwrite("Text", &Requirement::Text)];
}

void BindCost(lua_State* L) {
  module(L)[class_<Cost>("Cost")
                .def(constructor<>())
                .def(constructor<int>())
                .def(constructor<int, int>())
                .def_readwrite("money", &Cost::money)
                .def_readwrite("bones", &Cost::bones)];
}

void BindPilotInfo(lua_State* L) {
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
  module(L)[class_<RegionInfo>("RegionInfo")
                .def(constructor<Point, Point, int>())
                .def(constructor<Point>())];
}

void BindVoiceEvent(lua_State* L) {
  module(L)[class_<VoiceEvent>("VoiceEvent")
                .def(constructor<std::string, int, int>())
                .def_readwrite("id", &VoiceEvent::id)
                .def_readwrite("pawn1", &VoiceEvent::pawn1)
                .def_readwrite("pawn2", &VoiceEvent::pawn2)];
}

void BindVoicePopup(lua_State* L) {
  module(L)[class_<VoicePopup>("VoicePopup")
                .def(constructor<>())
                .def_readwrite("nativeText", &VoicePopup::nativeText)
                .def_readwrite("text", &VoicePopup::text)
                .def_readwrite("pawn", &VoicePopup::pawn)
                .def_readwrite("timetravel", &VoicePopup::timetravel)
                .def_readwrite("nativeLanguage", &VoicePopup::nativeLanguage)];
}

void BindJoyRumble(lua_State* L) {
  module(L)[class_<JoyRumble>("JoyRumble")
                .def(constructor<>())
                .def(constructor<float, int>())
                .def_readwrite("mag", &JoyRumble::mag)
                .def_readwrite("length", &JoyRumble::length)];
  // The gamepad reads the scripts' answer to "GetRumble" as one.
  RegisterLuaConversion<JoyRumble>(L);
}
