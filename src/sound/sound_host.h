#pragma once
// What sound needs from subsystems that sit above it in the dependency order: the developer
// console (the "sounds" command) and the campaign (the current corporation's music). The
// executable installs a host that forwards to them; until then, and in tests that install none,
// the defaults answer: no console command is pending, console lines go nowhere, and the
// corporation has no music.

#include <string>
#include <vector>

#include "core/colors.h"

// The part of the current corporation's record that the music reads: its "Map" music list
// (the last entry is its map music) and its "Music" list (its battle playlist).
struct SoundCorporation {
  std::vector<std::string> mapMusic;
  std::vector<std::string> music;
};

class SoundHost {
 public:
  virtual ~SoundHost() = default;
  virtual bool ConsoleCommandIs(const std::string& /*name*/) { return false; }
  virtual void ConsoleLog(const std::string& /*text*/) {}
  virtual void ConsolePrintColour(const std::string& /*text*/, const GL_Color& /*colour*/) {}
  virtual SoundCorporation GetCurrentCorporation() { return {}; }
};

// The host stays owned by the caller; nullptr brings back the defaults.
void SetSoundHost(SoundHost* host);
SoundHost& GetSoundHost();
