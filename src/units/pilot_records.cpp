#include "units/pilot_records.h"

#include <cstdio>

#include "units/pilot.h"

std::shared_ptr<Pilot> PilotRecords::MakePilot(const std::string& type) {
  // The records come from files: an id that names no pilot type makes no pilot.
  if (!Pilot::IsPilotType(type)) {
    printf("Pilot \"%s\" names no pilot type; it is left out.\n", type.c_str());
    return nullptr;
  }
  return std::make_shared<Pilot>(type);
}

void PilotRecords::SavePilot(const Pilot& pilot, LuaTableWriter& writer) { pilot.Save(writer); }

void PilotRecords::LoadPilot(Pilot& pilot, const LuaTable& table) { pilot.Load(table); }

std::string PilotRecords::GetPilotId(const Pilot& pilot) { return pilot.GetId(); }

int PilotRecords::GetPilotTravel(const Pilot& pilot) { return pilot.GetTravel(); }
