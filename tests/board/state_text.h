#pragma once
// Save text in and out of the board tests: a block written into a table "T", and text run as
// save text in the game's Lua state.

#include <gtest/gtest.h>

#include <string>

#include "board/board.h"
#include "core/lua_table_writer.h"
#include "script/lua_env.h"
#include "script/lua_object.h"
#include "script/save_text.h"

// The board's block, as the table "T".
inline std::string WriteBlock(Board& board, bool withUnits) {
  LuaTableWriter writer;
  writer.OpenTable("T");
  board.WriteState(writer, withUnits);
  writer.CloseTable();
  return writer.GetText();
}

// Runs the text as save text and gives the global `name` that it assigned (no value on failure).
inline LuaTable RunText(const std::string& text, const std::string& name = "T") {
  lua_State* L = gActiveLua.L();
  std::string error;
  const bool ok =
      RunSandboxedSaveText(L, text, "=test", SaveTextConstructors(), SaveTextBudget(), error);
  EXPECT_TRUE(ok) << error << "\n" << text;
  if (!ok) return LuaTable();
  const LuaTable env = LuaTableOf(luabind::object(luabind::from_stack(L, -1)));
  lua_pop(L, 1);
  return env.GetTable(name);
}

// How often `part` occurs in `text`.
inline int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}
