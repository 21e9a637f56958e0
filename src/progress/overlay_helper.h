#pragma once
// The ZUD Galaxy link: statistics, achievements and the signed-in user. The client id and
// secret come from the environment (KORVANE_ZUD_CLIENT_ID, KORVANE_ZUD_CLIENT_SECRET); without
// them the link stays down and every call that needs it does nothing.

#include <string>

class OverlayHelper {
 public:
  // Prints "Initializing ZUD API", starts the client and asks the user to sign in. A client
  // error leaves the link uninitialised.
  static void Init();
  // Lets the client run its pending callbacks; once per update and during loading.
  static void ProcessData();
  static void StoreStatsAndAchievements();
  static void ClearAllAchievements();
  // Clears the achievement "Ach_" + id and stores.
  static void ClearAchievement(const std::string& id);
  static void Shutdown();
  static bool IsInitialized();
  // The detected gamepad type; the link cannot tell, so -1 (none).
  static int GetControllerType();
};
