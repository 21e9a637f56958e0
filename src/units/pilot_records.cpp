#include "units/pilot_records.h"

#include "units/pilot.h"

std::shared_ptr<Pilot> PilotRecords::MakePilot(const std::string& type) {
  return std::make_shared<Pilot>(type);
}

void PilotRecords::SavePilot(const Pilot& pilot, LuaTableWriter& writer) { pilot.Save(writer); }

void PilotRecords::LoadPilot(Pilot& pilot, const LuaTable& table) { pilot.Load(table); }

std::string PilotRecords::GetPilotId(const Pilot& pilot) { return pilot.GetId(); }

int PilotRecords::GetPilotTravel(const Pilot& pilot) { return pilot.GetTravel(); }
