#pragma once
// The current corporation's record: its CEO pilot id (seated in units of type "Corporate"),
// the CEO's portrait, the campaign sector its island was entered in (0 to 3, 4 final; -1 none), its
// music, and the names the scripts read (the corporation, its CEO, the CEO's voice personality and
// the name its radio lines go by), with what the map shows of it (office, welcome line, tileset,
// colour, description and environment texts). Copied whole. The campaign keeps the current one
// (CampaignLink).

#include <string>
#include <vector>

#include "core/colors.h"

struct Corporation {
  std::string name;
  std::string ceo_personality;
  std::string ceo_name;
  std::string bark_name;
  std::string ceoPilot;
  // The CEO's portrait, below "portraits/" ("ceo/ceo_portrait", say); empty for none.
  std::string ceoImage;
  int sector = -1;
  std::vector<std::string> mapMusic;
  std::vector<std::string> music;
  std::string office;
  std::string welcome;
  std::string tileset;
  GL_Color color{1, 1, 1, 1};
  std::string description;
  std::string environment;

  // The first track of the island map's playlist: the last entry of `mapMusic`, "" for none.
  std::string GetMapMusic() const { return mapMusic.empty() ? std::string() : mapMusic.back(); }
};
