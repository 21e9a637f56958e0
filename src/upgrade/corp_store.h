#pragma once
// The island store: the corporation's shelf of weapons, pilots and cores that the squad buys
// with the reputation earned on the island. The squad owns one store for the run, links it to
// its upgrade screen (where bought items go) and its meter (what pays), builds the stock on
// entering an island and saves it in its own save block.
//
// Stand-in: the store's shelves, prices, purchases and drawing are not built; this keeps the
// links, never opens, and saves an empty "CorpStore" table.

#include "ui/focus_window.h"

class LuaTable;
class LuaTableWriter;
class ReputationMeter;
class ResearchControl;

class CorpStore : public FocusWindow {
 public:
  CorpStore() = default;

  // Bought items go to the screen's armory; the meter pays.
  void SetInventory(ResearchControl* screen, ReputationMeter* meter) {
    inventory = screen;
    reputationMeter = meter;
  }
  // The stock for an island entered with that many islands secured.
  void CreateStock(int securedIslands) { stockIslands = securedIslands; }
  // Stand-in: stays closed until the store's shelves exist.
  void Open() override {}
  // Inside the squad block's open table: the table "CorpStore".
  void Save(LuaTableWriter& writer) const;
  // From the squad block's table.
  void Load(const LuaTable& table);

  ResearchControl* GetInventory() const { return inventory; }
  ReputationMeter* GetReputationMeter() const { return reputationMeter; }
  int GetStockIslands() const { return stockIslands; }

 private:
  ResearchControl* inventory = nullptr;
  ReputationMeter* reputationMeter = nullptr;
  int stockIslands = 0;
};
