/*
 * Saves a background piece as its id and two flags, and loads it by replaying the crack or the
 * tentacle's rise, so pictures and animations follow the flags.
 */
#include "board/cave_tile.h"

#include "core/lua_table_writer.h"
#include "script/lua_table.h"

void CaveTile::Save(LuaTableWriter& writer) const {
  writer.WriteString("id", id);
  writer.WriteBool("cracked", cracked);
  writer.WriteBool("tentacle", tentacleOut);
}

void CaveTile::Load(const LuaTable& table) {
  SetId(table.GetString("id", "1"));
  if (table.GetBool("cracked", false)) {
    Crack();
    return;
  }
  if (!table.GetBool("tentacle", false)) return;
  ShowTentacle();
  // Already risen before the save: no second rise.
  riseAnim.tracker.Stop(false);
}
