#include "platform/zud_galaxy.h"

namespace galaxy::api {

namespace {
bool gInitialized = false;
bool gSignedIn = false;

void RequireInit() {
  if (!gInitialized) throw Error("ZUD Galaxy client is not initialized");
}
}  // namespace

void Init(const std::string& clientId, const std::string& clientSecret) {
  if (clientId.empty() || clientSecret.empty())
    throw Error("ZUD Galaxy client id or secret missing");
  gInitialized = true;
}

bool IsInitialized() { return gInitialized; }

void SignIn() {
  RequireInit();
  gSignedIn = true;
}

bool IsSignedIn() { return gSignedIn; }

void ProcessData() {}

void StoreStatsAndAchievements() { RequireInit(); }

void ClearAchievement(const std::string& /*name*/) { RequireInit(); }

void Shutdown() {
  gInitialized = false;
  gSignedIn = false;
}

}  // namespace galaxy::api
