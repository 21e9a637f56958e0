// The types that the typed calls (script/lua_call.h) pass to the scripts and read back, beyond
// numbers, booleans and texts: each is converted by luabind as its bound class.
#include "battle_ui/rep_obj.h"
#include "board/board.h"
#include "campaign/game_map.h"
#include "core/colors.h"
#include "core/geometry.h"
#include "core/point.h"
#include "lua_api/basic_bindings.h"
#include "lua_api/game_bindings.h"
#include "script/lua_conversion.h"
#include "script/script_records.h"
#include "skills/skill_effect.h"
#include "skills/space_damage.h"
#include "text/font_control.h"
#include "text/text_data.h"
#include "ui/button_desc.h"
#include "units/effect.h"
#include "units/pawn.h"

void AddBasicConversions(lua_State* L) {
  RegisterLuaConversion<Point>(L);
  RegisterLuaConversion<Rect2D>(L);
  RegisterLuaConversion<ButtonDesc>(L);
  RegisterLuaConversion<GL_Color>(L);
  RegisterLuaConversion<TextData>(L);
  RegisterLuaConversion<RegionInfo>(L);
}

void AddGameConversions(lua_State* L) {
  RegisterLuaConversion<PointList>(L);
  RegisterLuaConversion<StyleInfo>(L);
  RegisterLuaConversion<PilotSkill>(L);
  RegisterLuaConversion<VoiceEvent>(L);
  RegisterLuaConversion<SkillEffect>(L);
  RegisterLuaConversion<SpaceDamage>(L);
  RegisterLuaConversion<RepObj>(L);
  RegisterLuaConversion<Effect>(L);
  RegisterLuaConversion<Board*>(L);
  RegisterLuaConversion<Pawn*>(L);
  RegisterLuaConversion<GameMap*>(L);
}
