/*
 * Runs the ZUD Galaxy connection as a chain of callbacks: Start requests the sign-in, its success
 * requests the statistics, and their arrival sets ready_, which opens Report, Store and Clear. The
 * callbacks arrive through Pump, so it has to be called regularly, also before the link is ready.
 * Client errors are caught here and do not reach the game.
 */
#include "progress/overlay_helper.h"

#include <cstdio>
#include <cstdlib>

namespace {
std::string FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable gives a null pointer, from which a std::string must not be built.
  return value ? value : "";
}
}  // namespace

OverlayHelper::~OverlayHelper() { DeleteListeners(); }

// Popping from the back fixes the order as last made, first deleted, which clearing the vector
// would not promise.
void OverlayHelper::DeleteListeners() {
  while (!listeners_.empty()) listeners_.pop_back();
}

void OverlayHelper::UserStatsAndAchievementsRetrieveListener::
    OnUserStatsAndAchievementsRetrieveSuccess(galaxy::api::GalaxyID) {
  owner_->ready_ = true;
}

void OverlayHelper::UserStatsAndAchievementsRetrieveListener::
    OnUserStatsAndAchievementsRetrieveFailure(galaxy::api::GalaxyID, galaxy::api::FailureReason) {
  printf("Failed to obtain ZUD Galaxy Achievement Data\n");
}

void OverlayHelper::AuthListener::OnAuthSuccess() {
  try {
    // Being signed in does not make the link ready; if this request throws, ready_ stays as it
    // was.
    galaxy::api::Stats()->RequestUserStatsAndAchievements(0);
  } catch (const galaxy::api::IError&) {
  }
}

void OverlayHelper::AuthListener::OnAuthFailure(galaxy::api::FailureReason) {
  owner_->ready_ = false;
  printf("Failed to sign into ZUD Galaxy\n");
}

void OverlayHelper::AuthListener::OnAuthLost() {
  owner_->ready_ = false;
  printf("Lost authorization to ZUD Galaxy\n");
}

void OverlayHelper::Start() {
  printf("Initializing ZUD API\n");
  ready_ = false;
  try {
    galaxy::api::InitOptions options;
    options.clientID = FromEnvironment("KORVANE_ZUD_CLIENT_ID");
    options.clientSecret = FromEnvironment("KORVANE_ZUD_CLIENT_SECRET");
    options.configFilePath = ".";
    galaxy::api::Init(options);
    // The listeners are made after Init and before the sign-in request, so they are in place when
    // its result is delivered.
    listeners_.push_back(std::make_unique<UserStatsAndAchievementsRetrieveListener>(this));
    listeners_.push_back(std::make_unique<AuthListener>(this));
    galaxy::api::User()->SignInGalaxy(false, nullptr);
  } catch (const galaxy::api::IError&) {
    ready_ = false;
  }
}

void OverlayHelper::Pump() {
  try {
    galaxy::api::ProcessData();
  } catch (const galaxy::api::IError&) {
    printf("Galaxy failed to initialize\n");
  }
}

void OverlayHelper::Report(const std::string& id) {
  if (!ready_) return;
  // "Rust_A_Victory_3" is held back, while "Global_Victory_Any" goes out as
  // "Ach_Global_Victory_Any".
  const bool victoryRecord =
      id.find("_Victory") != std::string::npos && id.find("Global_Victory") == std::string::npos;
  if (victoryRecord) return;
  try {
    galaxy::api::Stats()->SetAchievement("Ach_" + id);
  } catch (const galaxy::api::IError&) {
  }
}

void OverlayHelper::Store() {
  if (!ready_) return;
  try {
    galaxy::api::Stats()->StoreStatsAndAchievements();
  } catch (const galaxy::api::IError&) {
  }
}

void OverlayHelper::Clear(const std::string& id) {
  if (!ready_) return;
  try {
    galaxy::api::Stats()->ClearAchievement("Ach_" + id);
    galaxy::api::Stats()->StoreStatsAndAchievements();
  } catch (const galaxy::api::IError&) {
  }
}

void OverlayHelper::Stop() {
  if (!ready_) return;
  // The listeners go first, while the client they are registered with is still running.
  DeleteListeners();
  galaxy::api::Shutdown();
  ready_ = false;
}

OverlayHelper& OverlayHelper::Global() {
  static OverlayHelper global;
  return global;
}

int OverlayHelper::GetGamepadType() { return -1; }
