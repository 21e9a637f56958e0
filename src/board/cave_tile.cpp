#include "board/cave_tile.h"

#include "core/lua_table_writer.h"
#include "script/lua_table.h"

void CaveTile::Save(LuaTableWriter& writer) const {
  writer.WriteString("id", id);
  writer.WriteBool("cracked", cracked);
  writer.WriteBool("tentacle", tentacleOut);
}

void CaveTile::Load(const LuaTable& table) {
  SetId(table.GetString("id", id));
  cracked = table.GetBool("cracked", false);
  tentacleOut = table.GetBool("tentacle", false);
}
