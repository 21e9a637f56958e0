#include "progress/overlay_helper.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/zud_galaxy.h"

namespace {
bool gLinkUp = false;

std::string FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}
}  // namespace

void OverlayHelper::Init() {
  printf("Initializing ZUD API\n");
  try {
    galaxy::api::Init(FromEnvironment("KORVANE_ZUD_CLIENT_ID"),
                      FromEnvironment("KORVANE_ZUD_CLIENT_SECRET"));
    galaxy::api::SignIn();
    gLinkUp = true;
  } catch (const galaxy::api::Error&) {
    galaxy::api::Shutdown();
    gLinkUp = false;
  }
}

void OverlayHelper::ProcessData() {
  try {
    galaxy::api::ProcessData();
  } catch (const std::exception&) {
    printf("Galaxy failed to initialize\n");
  }
}

void OverlayHelper::StoreStatsAndAchievements() {
  if (gLinkUp) galaxy::api::StoreStatsAndAchievements();
}

void OverlayHelper::ClearAllAchievements() {}

void OverlayHelper::ClearAchievement(const std::string& id) {
  if (!gLinkUp) return;
  galaxy::api::ClearAchievement("Ach_" + id);
  galaxy::api::StoreStatsAndAchievements();
}

void OverlayHelper::Shutdown() {
  if (!gLinkUp) return;
  galaxy::api::Shutdown();
  gLinkUp = false;
}

bool OverlayHelper::IsInitialized() { return gLinkUp; }

int OverlayHelper::GetControllerType() { return -1; }
