// The game's free functions as the scripts call them, in registration order.
#include <luabind/function.hpp>
#include <luabind/scope.hpp>

#include "app/settings.h"
#include "lua_api/binding_docs.h"
#include "lua_api/game_bindings.h"
#include "render/resource_control.h"
#include "skills/passive_skills.h"
#include "text/text_tables.h"

namespace {

// The scripts name the key first; a missing key gives the key itself.
std::string LanguageText(const std::string& key, const std::string& language) {
  // Scripts pass (key, language) but GetLanguageText takes (language, key). Both are strings, so
  // the compiler would not notice a wrong order.
  return GetLanguageText(language, key);
}
// Makes the same swap for the yes-or-no lookup, so that scripts give the key first in both.
bool LanguageHasText(const std::string& key, const std::string& language) {
  return IsLanguageText(language, key);
}

// One line per free function that the registrations below give scripts.
constexpr LuaDoc kGameFunctionDocs[] = {
    {"GetDifficulty", "() -> int", "The run's DIFF_ setting."},
    {"IsNewEnemies", "() -> bool", "The run adds the newer enemies."},
    {"IsNewEquipment", "() -> bool", "The run adds the newer weapons and pilots."},
    {"IsNewMissions", "() -> bool", "The run adds the newer missions."},
    {"IsMutation", "(int leader) -> bool", "The run's setup adds the LEADER_ kind."},
    {"IsPassiveSkill", "(string id) -> bool", "The weapon id is a passive."},
    {"GetBoardScale", "() -> int", "The board's zoom, at least 1."},
    {"GetDefaultScale", "() -> int", "The zoom the screen size gives."},
    {"IsLargeFont", "() -> bool", "The large-text option is on."},
    {"IsGamepad", "() -> bool", "A gamepad is in use."},
    {"IsTouch", "() -> bool", "A touch screen is in use."},
    {"IsPhoneUI", "() -> bool", "The small-screen layout is in use."},
    {"GetLocalizedText", "(string key) -> string",
     "The key's text in the current language; the key itself when missing."},
    {"GetNativeText", "(string key, int language) -> string",
     "The key's text in the language of the index (0: the current one)."},
    {"IsLocalizedText", "(string key) -> bool", "The current language has a text for the key."},
    {"GetLanguageText", "(string key, string language) -> string",
     "The key's text in the named language; the key itself when missing."},
    {"IsLanguageText", "(string key, string language) -> bool",
     "The named language (or English) has a text for the key."},
    {"GetMechColorsInTexture", "() -> int", "The number of palette bands in a mech palette sheet."},
};

}  // namespace

// The span views an array with static storage, so it stays valid after the call, and its length
// follows the number of rows.
std::span<const LuaDoc> GameFunctionDocs() { return kGameFunctionDocs; }

// Registers the first five rows of kGameFunctionDocs; BindDisplayAndTextFunctions registers the
// other thirteen. Rows and defs are written separately, so a function added to either needs its
// row added by hand.
void BindSettingFunctions(lua_State* L) {
  using luabind::def;
  // Without a name, module(L) registers into the global table. The inner parentheses keep the
  // commas as luabind's operator that joins defs into one scope; a bare comma list inside [] is
  // deprecated in C++20 and means several subscripts in C++23.
  luabind::module(L)[(def("GetDifficulty", &GetDifficulty), def("IsNewEnemies", &IsNewEnemies),
                      def("IsNewEquipment", &IsNewEquipment), def("IsNewMissions", &IsNewMissions),
                      def("IsMutation", &IsMutation))];
}

void BindDisplayAndTextFunctions(lua_State* L) {
  using luabind::def;
  // GetLanguageText and IsLanguageText go through the wrappers above for their argument order; the
  // other names are bound straight to the C++ function of the same name.
  luabind::module(
      L)[(def("IsPassiveSkill", &IsPassiveSkill), def("GetBoardScale", &GetBoardScale),
          def("GetDefaultScale", &GetDefaultScale), def("IsLargeFont", &IsLargeFont),
          def("IsGamepad", &IsGamepad), def("IsTouch", &IsTouch), def("IsPhoneUI", &IsPhoneUI),
          def("GetLocalizedText", &GetLocalizedText), def("GetNativeText", &GetNativeText),
          def("IsLocalizedText", &IsLocalizedText), def("GetLanguageText", &LanguageText),
          def("IsLanguageText", &LanguageHasText),
          def("GetMechColorsInTexture", &GetMechColorsInTexture))];
}
