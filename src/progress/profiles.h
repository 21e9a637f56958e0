#pragma once
// Player profiles: each "profile_" folder of the user folder holds one player's profile and
// run. Profiles are read and written once their files exist; until then none is loaded.

#include <string>
#include <utility>

class Profile {
 public:
  explicit Profile(std::string name) : name_(std::move(name)) {}
  const std::string& GetName() const { return name_; }

  // Writes the profile's buffered saves and asks for a save flush. The flag is not read.
  // A null profile (a quit before any profile was loaded) only asks for the flush, so that
  // the settings saved on quitting still reach the disk.
  static void FlushBufferedSaves(Profile* profile, int flag);

 private:
  std::string name_;
};

// Finds and loads the profiles of the user folder; a start-up step.
void LoadAllProfiles();
// The profile of that name, the current one for the empty name; null when there is none.
Profile* GetProfile(const std::string& name);
