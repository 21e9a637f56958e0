#pragma once
// What units need from subsystems above them in the dependency order: the campaign (the
// current corporation), the battle interface (tutorial tips and voice events), the current
// profile (achievement progress) and the gamepad's rumble for named events. The executable
// installs a host that forwards to them (EngineLink<UnitHost>); until then, and in tests that
// install none, the defaults do nothing: no tip, no voice line, no progress, no rumble, and an
// empty corporation.

#include <string>
#include <vector>

#include "core/engine_link.h"
#include "core/point.h"

// The current corporation's record: its CEO pilot id (seated in units whose type is
// "Corporate"), the campaign sector its island was entered in, and its music lists.
struct Corporation {
  std::string ceoPilot;
  int sector = 0;
  std::vector<std::string> mapMusic;
  std::vector<std::string> music;
};

class UnitHost {
 public:
  virtual ~UnitHost() = default;
  virtual Corporation GetCurrentCorporation() { return {}; }
  // A tutorial tip at a board point, once per profile unless forced.
  virtual void ShowTutorialTip(const std::string& /*key*/, Point /*location*/, bool /*force*/) {}
  // A voice event of that id and units (-1: no unit); `extra` -1 passes no second argument.
  virtual void TriggerVoiceEvent(const std::string& /*event*/, int /*unitId*/, int /*secondId*/,
                                 int /*extra*/) {}
  // Progress of an achievement of the current profile.
  virtual void AddAchievementProgress(const std::string& /*id*/, int /*amount*/, bool /*extra*/) {}
  // The gamepad's rumble pattern of a named event ("shield_down").
  virtual void RumbleForEvent(const std::string& /*event*/) {}
};
