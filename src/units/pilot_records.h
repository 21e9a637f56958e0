#pragma once
// The units' answer to what the statistics need of a pilot (progress/pilot_link.h).

#include "progress/pilot_link.h"

class PilotRecords : public PilotLink {
 public:
  std::shared_ptr<Pilot> MakePilot(const std::string& type) override;
  void SavePilot(const Pilot& pilot, LuaTableWriter& writer) override;
  void LoadPilot(Pilot& pilot, const LuaTable& table) override;
  std::string GetPilotId(const Pilot& pilot) override;
  int GetPilotTravel(const Pilot& pilot) override;
};
