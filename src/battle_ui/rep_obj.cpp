#include "battle_ui/rep_obj.h"

#include <utility>

#include "core/lua_table_writer.h"
#include "text/text_tables.h"

RepObj::RepObj(std::string text_, std::string param1_, std::string param2_, int rep_,
               int potential_)
    : text(std::move(text_)),
      param1(std::move(param1_)),
      param2(std::move(param2_)),
      rep(rep_),
      potential(potential_) {}

RepObj::RepObj(std::string text_, std::string param1_, std::string param2_, std::string extra_)
    : RepObj(std::move(text_), std::move(param1_), std::move(param2_), 1, 1) {
  category = REWARD_TECH;
  extra = std::move(extra_);
}

RepObj RepObj::Failed() const {
  RepObj copy(text, param1, param2, 0, potential);
  copy.category = category;
  copy.extra = extra;
  copy.failed = true;
  return copy;
}

std::string RepObj::GetDisplayText() const {
  std::string shown = text;
  if (IsText(text))
    shown = GetText(text, GetText(param1, "", "", ""), GetText(param2, "", "", ""), "");
  if (failed) shown += GetText("Mission_Obj_Failed", "", "", "");
  return shown;
}

std::string RepObj::GetLuaString() const {
  return "Objective(" + QuoteLuaString(GetDisplayText()) + "," + std::to_string(rep) + "," +
         std::to_string(potential) + ")";
}
