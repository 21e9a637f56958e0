// The game's free functions as the scripts call them, in registration order.
#include <luabind/function.hpp>
#include <luabind/scope.hpp>

#include "app/settings.h"
#include "lua_api/game_bindings.h"
#include "render/resource_control.h"
#include "skills/passive_skills.h"
#include "text/text_tables.h"

namespace {

// The scripts name the key first; a missing key gives the key itself.
std::string LanguageText(const std::string& key, const std::string& language) {
  return GetLanguageText(language, key);
}
bool LanguageHasText(const std::string& key, const std::string& language) {
  return IsLanguageText(language, key);
}

}  // namespace

void BindSettingFunctions(lua_State* L) {
  using luabind::def;
  luabind::module(L)[(def("GetDifficulty", &GetDifficulty), def("IsNewEnemies", &IsNewEnemies),
                      def("IsNewEquipment", &IsNewEquipment), def("IsNewMissions", &IsNewMissions),
                      def("IsMutation", &IsMutation))];
}

void BindDisplayAndTextFunctions(lua_State* L) {
  using luabind::def;
  luabind::module(
      L)[(def("IsPassiveSkill", &IsPassiveSkill), def("GetBoardScale", &GetBoardScale),
          def("GetDefaultScale", &GetDefaultScale), def("IsLargeFont", &IsLargeFont),
          def("IsGamepad", &IsGamepad), def("IsTouch", &IsTouch), def("IsPhoneUI", &IsPhoneUI),
          def("GetLocalizedText", &GetLocalizedText), def("GetNativeText", &GetNativeText),
          def("IsLocalizedText", &IsLocalizedText), def("GetLanguageText", &LanguageText),
          def("IsLanguageText", &LanguageHasText),
          def("GetMechColorsInTexture", &GetMechColorsInTexture))];
}
