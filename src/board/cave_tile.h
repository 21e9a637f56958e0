#pragma once
// One of the sixteen background pieces that frame the two upper edges of a lava board. It can
// crack, and a tentacle can rise from it; the battle state keeps which.

#include <string>

class LuaTableWriter;
class LuaTable;

struct CaveTile {
  std::string id;  // "top_L", "1", "2", "3", "end", "top_R"
  bool cracked = false;
  bool tentacleOut = false;

  void SetId(const std::string& newId) { id = newId; }
  // Least forms until the background pieces are drawn: the flags only.
  bool CanShowTentacle() const;
  void Crack();
  void ShowTentacle();
  // "id", "cracked", "tentacle".
  void Save(LuaTableWriter& writer) const;
  void Load(const LuaTable& table);
};
