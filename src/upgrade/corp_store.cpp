#include "upgrade/corp_store.h"

#include "core/lua_table_writer.h"
#include "script/lua_table.h"

void CorpStore::Save(LuaTableWriter& writer) const {
  writer.OpenTable("CorpStore");
  writer.CloseTable();
}

void CorpStore::Load(const LuaTable& /*table*/) {}
