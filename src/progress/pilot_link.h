#pragma once
// What the statistics need of a pilot, which the units own: a pilot of a type made from the
// scripts' table, its record saved and read, its type id and how often it travelled in time.
// The units answer it; the defaults make no pilot and read nothing.

#include <memory>
#include <string>

class LuaTable;
class LuaTableWriter;
class Pilot;

class PilotLink {
 public:
  virtual ~PilotLink() = default;
  virtual std::shared_ptr<Pilot> MakePilot(const std::string& /*type*/) { return nullptr; }
  virtual void SavePilot(const Pilot& /*pilot*/, LuaTableWriter& /*writer*/) {}
  virtual void LoadPilot(Pilot& /*pilot*/, const LuaTable& /*table*/) {}
  virtual std::string GetPilotId(const Pilot& /*pilot*/) { return ""; }
  virtual int GetPilotTravel(const Pilot& /*pilot*/) { return 0; }
};
