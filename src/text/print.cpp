#include "text/print.h"

float PrintStringWrapped(const std::string& /*text*/, int /*x*/, int y, int /*width*/, int /*font*/) {
  return static_cast<float>(y);
}

void PrintStringCentered(const std::string& /*text*/, int /*x*/, int /*y*/, int /*font*/) {}
