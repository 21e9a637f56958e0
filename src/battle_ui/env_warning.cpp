/*
 * Turns an environment's id into text keys, a queued flag and an icon, then draws the icon with a
 * header. SetEnvironment comes first: without the icon and box size it leaves behind, Draw shows
 * nothing. Draw also moves the box to its layout point, so UpdateHover tests the place of the
 * latest drawing, and the flag it sets picks the colours of the next one.
 */
#include "battle_ui/env_warning.h"

#include <cmath>

#include "app/languages.h"
#include "app/settings.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "render/texture.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "script/lua_lookups.h"
#include "sound/sound.h"
#include "text/print.h"
#include "text/text_tables.h"

namespace {

constexpr int kEnglish = 1;

}  // namespace

void EnvWarning::SetEnvironment(const std::string& id) {
  environmentId = id == "Env_BeltRandom" ? "Env_BeltLine" : id;
  combatIcon.clear();
  inQueue = false;
  nameKey.clear();
  textKey.clear();
  stratTextKey.clear();
  combatNameKey.clear();
  icon = nullptr;
  icon2 = nullptr;
  box.w = 0;
  box.h = 0;
  // Leaving only after the reset keeps an empty id from showing anything of the previous
  // environment.
  if (id.empty()) return;
  // The scripts are asked under the id itself.
  combatIcon = CallLuaMethod<std::string>(gActiveLua, id, "GetCombatIcon");
  inQueue = CallLuaMethod<bool>(gActiveLua, id, "GetInQueue");
  if (IsText(environmentId + "_Name")) {
    nameKey = environmentId + "_Name";
    textKey = environmentId + "_Text";
    stratTextKey = environmentId + "_StratText";
    combatNameKey = environmentId + "_CombatName";
  } else {
    nameKey = CallLuaMethod<std::string>(gActiveLua, id, "GetName");
    textKey = CallLuaMethod<std::string>(gActiveLua, id, "GetText");
    stratTextKey = CallLuaMethod<std::string>(gActiveLua, id, "GetStratText");
    combatNameKey = CallLuaMethod<std::string>(gActiveLua, id, "GetCombatName");
  }
  if (combatIcon.empty()) return;
  icon = gResourceControl.GetImage(combatIcon);
  icon2 = icon;
  box.w = icon->texture->width;
  // Draw puts the picture 20 below the box's top, hence the added height.
  box.h = icon->texture->height + 20;
}

void EnvWarning::UpdateHover(int x, int y) {
  if (IsGamepad()) return;
  const bool now = box.Contains(x, y, false);
  // Plays only on the step from outside to inside, so a resting pointer stays silent.
  if (now && !highlighted) PlaySound("/ui/general/highlight_button", "", -1);
  highlighted = now;
}

std::string EnvWarning::GetHeader() const {
  const bool ownName = GetLanguage() == kEnglish || IsNonLatinLanguage();
  return GetText(ownName ? combatNameKey : "Warn_Header", "", "", "");
}

void EnvWarning::Draw() {
  if (icon == nullptr || IsGamepad() || IsTouchMode()) return;
  const Point anchor = GetImageLoc("environment_info");
  const int x = anchor.x - box.w / 2;
  // Centres the picture, not the box, on the anchor: a 60 high icon gives a box of 80 and y =
  // anchor - 50, so the picture starts at anchor - 30.
  const int y = anchor.y - (box.h / 2 + 10);
  box.x = x;
  box.y = y;
  const GL_Color text = highlighted ? COLOR_YELLOW : COLOR_WHITE;
  const GL_Color tint = highlighted ? COLOR_YELLOW : GL_Color(255, 255, 125, 1);

  GL_PushMatrix();
  GL_Translate(Point(x, y + 20));
  gResourceControl.GetImage("combat/square.png")->Render(0, 0, false, GL_Color(35, 42, 59, 1));
  icon->Render(0, 0, false, tint);
  GL_PopMatrix();

  const std::string header = GetHeader();
  const Point at(x + static_cast<int>(std::lround(box.w * 0.5)),
                 y + static_cast<int>(std::lround(box.h * 0.5)) - 13);
  PrintStringCenteredOutlined(12, at, header, text, COLOR_BLACK);
}
