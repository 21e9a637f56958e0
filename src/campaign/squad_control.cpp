#include "campaign/squad_control.h"

#include <algorithm>

#include "core/lua_table_writer.h"
#include "core/random.h"
#include "script/lua_table.h"
#include "skills/skill.h"
#include "skills/tip_preview.h"
#include "sound/sound.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

// A saved squad always comes back with this many mechs.
constexpr int kSquadSize = 3;

}  // namespace

void SquadControl::SetupSquad(const Squad& chosen) {
  squad = chosen;
  for (std::size_t i = 0; i < squad.pawns.size(); ++i) {
    squad.pawns[i]->SetMech();
    squad.pawns[i]->SetId(static_cast<int>(i));
  }
}

void SquadControl::AddRepairs(int amount) {
  if (amount > 0) PlaySound("/ui/map/gain_repairs", "", 0);
  meter.SetRepairs(std::max(meter.GetRepairs() + amount, 0));
}

void SquadControl::AddXpToAll(int amount) {
  for (Pawn* pawn : squad.pawns)
    if (pawn->HasPilot()) pawn->GetPilot()->AddXp(amount);
}

void SquadControl::AddWeapon(const std::string& id) {
  if (!id.empty()) armory.push_back({id, nullptr, nullptr});
}

void SquadControl::AddPilot(const std::string& id) {
  if (!id.empty()) armory.push_back({id, nullptr, nullptr});
}

void SquadControl::AddWeaponItem(const std::shared_ptr<Skill>& weapon) {
  if (weapon) armory.push_back({weapon->GetId(), weapon, nullptr});
}

void SquadControl::AddPilotItem(const std::shared_ptr<Pilot>& pilot) {
  if (pilot) armory.push_back({pilot->GetId(), nullptr, pilot});
}

void SquadControl::RemoveItem(const std::string& id) {
  auto it =
      std::find_if(armory.begin(), armory.end(), [&](const Item& item) { return item.id == id; });
  if (it != armory.end()) armory.erase(it);
}

std::vector<std::string> SquadControl::GetItems() const {
  std::vector<std::string> ids;
  for (const Item& item : armory) ids.push_back(item.id);
  return ids;
}

void SquadControl::SetSquadPawns(const std::vector<Pawn*>& pawns) { squad.pawns = pawns; }

Pawn* SquadControl::GetPawn(int id) const {
  for (Pawn* pawn : squad.pawns)
    if (pawn->GetId() == id) return pawn;
  return nullptr;
}

Pawn* SquadControl::GetRandomVoice() const {
  if (squad.pawns.empty()) return nullptr;
  return squad.pawns[static_cast<std::size_t>(random_int(static_cast<int>(squad.pawns.size())))];
}

int SquadControl::GetAnotherVoice(int first, int second) const {
  std::vector<int> others;
  for (const Pawn* pawn : squad.pawns)
    if (pawn->GetId() != first && pawn->GetId() != second) others.push_back(pawn->GetId());
  if (others.empty()) return -1;
  return others[static_cast<std::size_t>(random_int(static_cast<int>(others.size())))];
}

bool SquadControl::HasMechClass(const std::string& className) const {
  return std::any_of(squad.pawns.begin(), squad.pawns.end(), [&](const Pawn* pawn) {
    return pawn->IsMech() && pawn->GetClass() == className;
  });
}

void SquadControl::RefreshNames(int oldLanguage, int newLanguage) {
  squad.RefreshNames(oldLanguage, newLanguage);
}

std::vector<std::shared_ptr<Pilot>> SquadControl::GetPilots(bool all) const {
  std::vector<std::shared_ptr<Pilot>> pilots;
  for (const Pawn* pawn : squad.pawns)
    if (pawn->HasPilot()) pilots.push_back(pawn->GetPilot());
  if (all)
    for (const Item& item : armory)
      if (item.pilot) pilots.push_back(item.pilot);
  return pilots;
}

std::string SquadControl::Save(bool skipPawns) const {
  LuaTableWriter writer;
  writer.OpenTable("SquadData");
  writer.NewLine();
  writer.WriteInt("money", meter.GetReputation());
  writer.WriteInt("cores", meter.GetCores());
  writer.WriteInt("repairs", meter.GetRepairs());
  writer.NewLine();
  if (skipPawns) {
    writer.WriteBool("skip_pawns", true);
  } else {
    for (std::size_t i = 0; i < squad.pawns.size(); ++i) {
      writer.NewLine();
      writer.NewLine();
      writer.OpenTable("pawn" + std::to_string(i));
      squad.pawns[i]->Save(writer);
      writer.CloseTable();
    }
  }
  writer.NewLine();
  writer.CloseTable();
  return writer.GetText();
}

void SquadControl::Load() {
  const LuaTable data("SquadData");
  meter = ReputationMeter();
  meter.SetReputation(data.GetInt("money", 0));
  meter.SetCores(data.GetInt("cores", 0));
  meter.SetRepairs(data.GetInt("repairs", 0));
  if (data.GetBool("skip_pawns", false)) return;
  ClearTipPreviewMechs();
  std::vector<Pawn*> pawns;
  for (int i = 0; i < kSquadSize; ++i) {
    const LuaTable record = data.GetTable("pawn" + std::to_string(i));
    Pawn* pawn = gPawnFactory.NewPawn(record.GetString("type", std::string("PunchMech")), 1);
    pawn->Load(record);
    pawn->SetMech();
    SetTipPreviewMech(pawn->GetClass(), pawn->GetType());
    pawns.push_back(pawn);
  }
  SetSquadPawns(pawns);
}
