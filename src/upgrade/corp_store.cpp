#include "upgrade/corp_store.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>

#include "app/settings.h"
#include "core/lua_table_writer.h"
#include "progress/achievements.h"
#include "script/lua_table.h"
#include "script/save_read.h"
#include "skills/inventory_entry.h"
#include "skills/skill.h"
#include "sound/sound.h"
#include "units/effect_applier.h"
#include "units/pilot.h"
#include "upgrade/reputation_meter.h"
#include "upgrade/research_control.h"

namespace {

constexpr int kDifficultyUnfair = 3;
constexpr int kWeaponPrice = 2;
constexpr int kCorePrice = 3;
constexpr int kPowerPrice = 1;
constexpr int kUnlimited = -1;
// Places of the stock's weapon row.
constexpr int kWeaponPlaces = 4;
// A weapon always sells for this much.
constexpr int kWeaponValue = 1;

// The overflow points that a power gain would give on the campaign's grid bar.
int OverflowGain(int power) {
  if (power == 0) return 0;
  EffectApplier* applier = GetCampaignApplier();
  return applier ? applier->GetOverflowGain(power) : 0;
}

void ApplyThroughCampaign(const Effect& effect) {
  if (EffectApplier* applier = GetCampaignApplier()) applier->ApplyEffect(effect);
}

template <typename T>
bool Holds(const std::vector<T>& list, const T* item) {
  return !list.empty() && item >= list.data() && item < list.data() + list.size();
}

}  // namespace

StoreEntry StoreEntry::FromPilot(std::shared_ptr<Pilot> pilot) {
  StoreEntry entry;
  entry.ownedPilot = std::move(pilot);
  return entry;
}

StoreEntry StoreEntry::FromWeapon(std::shared_ptr<Skill> weapon) {
  StoreEntry entry;
  entry.ownedWeapon = std::move(weapon);
  return entry;
}

// ---- The stock ---------------------------------------------------------------------------------

void CorpStore::CreateStock(int securedIslands) {
  islandStoreCount = securedIslands;
  undoList.clear();
  stockList.clear();
  hoveredEntry = nullptr;
  const int m = std::clamp(securedIslands, 0, kWeaponPlaces - 2);
  for (int i = 0; i < m + 2; ++i) {
    Effect weapon;
    weapon.weapon = "random";
    weapon.ResolveRandomDrops(true);
    weapon.money = -kWeaponPrice;
    stockList.emplace_back(weapon);
  }
  for (int i = 0; i < 2 - m; ++i) {
    Effect empty;
    empty.stock = 0;
    stockList.emplace_back(empty);
  }
  Effect core;
  core.cores = 1;
  core.money = -kCorePrice;
  core.stock = kUnlimited;
  stockList.emplace_back(core);
  Effect power;
  power.power = 1;
  power.money = -kPowerPrice;
  power.stock = kUnlimited;
  stockList.emplace_back(power);
}

void CorpStore::Refresh() {
  if (Holds(sellPilots, hoveredEntry) || Holds(sellWeapons, hoveredEntry)) hoveredEntry = nullptr;
  sellPilots.clear();
  sellWeapons.clear();
  if (inventory) {
    for (const std::shared_ptr<Pilot>& pilot : inventory->GetPilots(0))
      if (pilot) sellPilots.push_back(StoreEntry::FromPilot(pilot));
    for (const std::shared_ptr<Skill>& weapon : inventory->GetWeapons())
      if (weapon) sellWeapons.push_back(StoreEntry::FromWeapon(weapon));
  }
  const auto keepInRange = [](int& page, size_t count) {
    if (page != 0 && page >= static_cast<int>(count)) page = std::max(0, page - kPageSize);
  };
  keepInRange(weaponPage, sellWeapons.size());
  keepInRange(pilotPage, sellPilots.size());
  SelectGamepadEntry(-1);
}

// ---- Trades ------------------------------------------------------------------------------------

bool CorpStore::CanBuy(const StoreEntry& entry) const {
  if (!entry.IsStock() || entry.effect.stock == 0) return false;
  const int reputation = meter ? meter->GetReputation() : 0;
  return reputation >= std::abs(entry.effect.money) && !entry.effect.IsPowerWasted();
}

StoreEntry CorpStore::MakePurchaseRecord(const StoreEntry& entry) const {
  StoreEntry record = entry;
  Effect& e = record.effect;
  e.money = -e.money;
  e.cores = -e.cores;
  int p = e.power;
  if (GetDifficulty() == kDifficultyUnfair) p *= 2;
  const int gain = OverflowGain(p);
  e.grid = -gain;
  e.power_gained = -p;
  e.power = gain != 0 ? 0 : -p;
  return record;
}

void CorpStore::BuyOrSell(StoreEntry* entry) {
  if (entry == nullptr) return;
  if (CanBuy(*entry)) {
    undoList.push_back(MakePurchaseRecord(*entry));
    Buy(*entry);
  } else if (entry->ownedWeapon) {
    Sell(*entry, kWeaponValue);
  } else if (entry->ownedPilot) {
    Sell(*entry, entry->ownedPilot->GetPopularFactor());
  }
}

void CorpStore::Buy(StoreEntry& entry) {
  // The stock entry and the armory share the weapon object.
  ApplyThroughCampaign(entry.effect);
  if (entry.effect.stock > 0) --entry.effect.stock;
  PlaySound(kBuySound, "", 0);
  AddAchievementProgress("Global_Meta_Reputation", std::abs(entry.effect.money), false);
  AddAchievementProgress("Random_2", 1, false);
  Refresh();
}

void CorpStore::Sell(const StoreEntry& entry, int value) {
  // The entry may stand in a sale list that the refresh below rebuilds.
  StoreEntry record = entry;
  record.effect.money = -value;
  if (inventory) {
    const InventoryEntry item = record.ownedWeapon ? InventoryEntry::FromWeapon(record.ownedWeapon)
                                                   : InventoryEntry::FromPilot(record.ownedPilot);
    // The undo puts an item taken off a mech back where it was.
    std::tie(record.fromMech, record.fromPlace) = inventory->FindOnMech(item);
    undoList.push_back(record);
    inventory->RemoveEntry(item);
  } else {
    undoList.push_back(record);
  }
  if (meter) meter->AddReputation(value);
  Refresh();
  PlaySound(kSellSound, "", 0);
}

// ---- Undo --------------------------------------------------------------------------------------

void CorpStore::RemoveOneById(const std::string& id, bool pilot) {
  if (id.empty() || !inventory) return;
  // Storage first: both lists hold the armory's items before the mechs'.
  if (pilot) {
    for (const std::shared_ptr<Pilot>& held : inventory->GetPilots(0))
      if (held && held->GetId() == id) {
        inventory->RemoveEntry(InventoryEntry::FromPilot(held));
        return;
      }
  } else {
    for (const std::shared_ptr<Skill>& held : inventory->GetWeapons())
      if (held && held->GetId() == id) {
        inventory->RemoveEntry(InventoryEntry::FromWeapon(held));
        return;
      }
  }
}

void CorpStore::UndoItemPurchase(const StoreEntry& record) {
  // Back into the first sold-out or empty place, as it stood before the purchase.
  for (StoreEntry& place : stockList) {
    if (place.effect.stock != 0) continue;
    place = record;
    place.effect.money = -place.effect.money;
    break;
  }
  // The bought object itself; a record read from a save knows only the ids, and then one
  // matching item goes, never every copy the squad owned before.
  const Effect& e = record.effect;
  if (inventory) {
    if (e.weaponObject)
      inventory->RemoveEntry(InventoryEntry::FromWeapon(e.weaponObject));
    else
      RemoveOneById(e.weapon, false);
    if (e.pilotObject)
      inventory->RemoveEntry(InventoryEntry::FromPilot(e.pilotObject));
    else
      RemoveOneById(e.pilot, true);
  }
  if (meter) meter->AddReputation(e.money);
  if (e.weaponObject) e.weaponObject->ResetPower();
  if (e.pilotObject) e.pilotObject->ClearPower();
}

void CorpStore::Undo() {
  if (undoList.empty()) return;
  for (auto it = undoList.rbegin(); it != undoList.rend(); ++it) {
    const StoreEntry& record = *it;
    const Effect& e = record.effect;
    if (e.money < 0) {
      // Back onto the mech and into the place it was sold from, while that place is free;
      // otherwise, and for a stored item, into the storage.
      const auto giveBack = [&](const InventoryEntry& item) {
        if (!inventory->ReturnToMech(item, record.fromMech, record.fromPlace))
          inventory->AddToInventory(item);
      };
      if (inventory) {
        if (record.ownedPilot) giveBack(InventoryEntry::FromPilot(record.ownedPilot));
        if (record.ownedWeapon) giveBack(InventoryEntry::FromWeapon(record.ownedWeapon));
      }
      if (meter) meter->AddReputation(e.money);
      continue;
    }
    if (!e.weapon.empty() || !e.pilot.empty()) {
      UndoItemPurchase(record);
    } else {
      if (e.power_gained < 0) AddAchievementProgress("Global_Island_Power", e.power_gained, false);
      ApplyThroughCampaign(e);
    }
    AddAchievementProgress("Global_Meta_Reputation", -e.money, false);
  }
  undoList.clear();
  Refresh();
  PlaySound(kSellSound, "", 0);
}

// ---- The save lines ----------------------------------------------------------------------------

void CorpStore::Save(LuaTableWriter& writer) const {
  writer.OpenTable("CorpStore");
  for (const StoreEntry& entry : stockList) writer.WriteValue("", entry.effect.ToLuaText());
  writer.CloseTable();
  writer.WriteInt("island_store_count", islandStoreCount);
  writer.WriteInt("store_undo_size", static_cast<int>(undoList.size()));
  for (size_t i = 0; i < undoList.size(); ++i) {
    const StoreEntry& record = undoList[i];
    writer.OpenTable("store_undo_" + std::to_string(i));
    if (record.ownedPilot) {
      writer.OpenTable("Pilot");
      record.ownedPilot->Save(writer);
      writer.CloseTable();
    } else if (record.ownedWeapon) {
      writer.WriteString("Weapon", record.ownedWeapon->GetId());
    }
    writer.WriteValue("Effect", record.effect.ToLuaText());
    if (record.fromMech >= 0) {
      writer.WriteInt("Mech", record.fromMech);
      writer.WriteInt("Place", record.fromPlace);
    }
    writer.CloseTable();
  }
}

void CorpStore::Load(const LuaTable& table) {
  // A store read into again starts from nothing: no records of an earlier state survive.
  undoList.clear();
  hoveredEntry = nullptr;
  stockList.clear();
  for (Effect& effect : ReadEffectList(table, "CorpStore")) {
    effect.ResolveRandomDrops(true);
    stockList.emplace_back(effect);
  }
  islandStoreCount = table.GetInt("island_store_count", 0);
  // A short list (an older or damaged save) gives a fresh stock for the saved island count.
  if (stockList.size() <= 5) CreateStock(islandStoreCount);
  const int count = table.GetInt("store_undo_size", 0);
  if (count > kMaxSaveListLength)
    RefuseSave("\"store_undo_size\" is above " + std::to_string(kMaxSaveListLength));
  for (int i = 0; i < count; ++i) {
    const LuaTable t = table.GetTable("store_undo_" + std::to_string(i));
    // The records keep their ids only: an undone item purchase finds its item by id.
    StoreEntry record(ReadEffect(t, "Effect", Effect()));
    if (t.Exists("Weapon")) {
      record.ownedWeapon = Skill::Create(nullptr, t.GetString("Weapon", std::string()), 1);
    } else if (t.Exists("Pilot")) {
      const LuaTable p = t.GetTable("Pilot");
      auto pilot = std::make_shared<Pilot>(p.GetString("id", std::string("Pilot_Soldier")));
      pilot->Load(p);
      record.ownedPilot = pilot;
    }
    record.fromMech = t.GetInt("Mech", -1);
    record.fromPlace = t.GetInt("Place", -1);
    undoList.push_back(record);
  }
}
