#include "battle_ui/env_warning.h"

#include "app/settings.h"
#include "render/gl_primitives.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "render/texture.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "sound/sound.h"
#include "text/text_tables.h"

void EnvWarning::SetEnvironment(const std::string& id) {
  environment = id;
  key = id == "Env_BeltRandom" ? "Env_BeltLine" : id;
  combatIcon.clear();
  inQueue = false;
  name.clear();
  text.clear();
  stratText.clear();
  combatName.clear();
  icon = nullptr;
  iconHighlight = nullptr;
  boxSize = Point(0, 0);
  if (id.empty()) return;
  combatIcon = CallLuaMethod<std::string>(gActiveLua, id, "GetCombatIcon");
  inQueue = CallLuaMethod<bool>(gActiveLua, id, "GetInQueue");
  if (IsText(key + "_Name")) {
    name = key + "_Name";
    text = key + "_Text";
    stratText = key + "_StratText";
    combatName = key + "_CombatName";
  } else {
    name = CallLuaMethod<std::string>(gActiveLua, id, "GetName");
    text = CallLuaMethod<std::string>(gActiveLua, id, "GetText");
    stratText = CallLuaMethod<std::string>(gActiveLua, id, "GetStratText");
    combatName = CallLuaMethod<std::string>(gActiveLua, id, "GetCombatName");
  }
  if (combatIcon.empty()) return;
  icon = gResourceControl.GetImage(combatIcon);
  iconHighlight = icon;
  boxSize = Point(icon->texture->width, icon->texture->height + 20);
}

void EnvWarning::UpdateHover(int x, int y) {
  if (IsGamepad()) return;
  const bool now = rect.Contains(x, y, false);
  if (now && !hovered) PlaySound("/ui/general/highlight_button", "", -1);
  hovered = now;
}

void EnvWarning::Draw() const {
  if (!visible || environment.empty()) return;
  DrawRectOutline(rect, 2, hovered ? GL_Color(217, 235, 200, 1) : GL_Color(73, 92, 121, 1),
                  GL_Color(13, 15, 23, 1));
}
