#pragma once
// What the statistics keep of a squad: its index and, per mech, its type, colour scheme (the
// image offset), two weapons (empty for a missing one) and pilot.

#include <memory>
#include <string>
#include <vector>

class Pilot;

struct SquadRecord {
  int id = 0;
  std::vector<std::string> mechTypes;
  std::vector<int> imageOffsets;
  std::vector<std::string> weapons;
  std::vector<std::shared_ptr<Pilot>> pilots;
};
