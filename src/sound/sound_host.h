#pragma once
// What sound needs from the campaign, which sits above it in the dependency order: the current
// corporation's music. Installed through EngineLink<SoundHost>; the default corporation has no
// music.

#include <string>
#include <vector>

// The part of the current corporation's record that the music reads: its "Map" music list
// (the last entry is its map music) and its "Music" list (its battle playlist).
struct SoundCorporation {
  std::vector<std::string> mapMusic;
  std::vector<std::string> music;
};

class SoundHost {
 public:
  virtual ~SoundHost() = default;
  virtual SoundCorporation GetCurrentCorporation() { return {}; }
};
