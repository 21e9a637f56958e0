#pragma once
// The lines the units write on the developer console. Reached through EngineLink<ConsoleLink>;
// the default writes nothing.

#include <string>

#include "core/engine_link.h"

class ConsoleLink {
 public:
  virtual ~ConsoleLink() = default;
  virtual void ConsoleLog(const std::string& /*text*/) {}
};
