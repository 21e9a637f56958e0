#pragma once
// The game's one link to ZUD Galaxy: it starts the client and asks for the user's sign-in;
// once the user's statistics and achievements have arrived it is ready, reports each first
// unlock as "Ach_" + id, stores on request, pumps the client's callbacks every frame and shuts
// the client down at exit. While not ready every report is skipped silently. The client id and
// secret come from the environment (KORVANE_ZUD_CLIENT_ID, KORVANE_ZUD_CLIENT_SECRET).
//
// The program uses the one global link through the static calls; a test may make a link of its
// own.

#include <memory>
#include <string>
#include <vector>

#include "platform/zud_galaxy.h"

class OverlayHelper {
 public:
  OverlayHelper() = default;
  // Deletes the listeners still held, last first.
  ~OverlayHelper();
  OverlayHelper(const OverlayHelper&) = delete;
  OverlayHelper& operator=(const OverlayHelper&) = delete;

  // Sets `ready` once the user's statistics and achievements have arrived.
  class UserStatsAndAchievementsRetrieveListener
      : public galaxy::api::SelfRegisteringListener<
            galaxy::api::IUserStatsAndAchievementsRetrieveListener> {
   public:
    explicit UserStatsAndAchievementsRetrieveListener(OverlayHelper* owner) : owner_(owner) {}
    void OnUserStatsAndAchievementsRetrieveSuccess(galaxy::api::GalaxyID userID) override;
    void OnUserStatsAndAchievementsRetrieveFailure(galaxy::api::GalaxyID userID,
                                                   galaxy::api::FailureReason reason) override;

   private:
    OverlayHelper* owner_;
  };

  // Asks for the statistics once signed in; clears `ready` when the sign-in fails or is lost.
  class AuthListener : public galaxy::api::SelfRegisteringListener<galaxy::api::IAuthListener> {
   public:
    explicit AuthListener(OverlayHelper* owner) : owner_(owner) {}
    void OnAuthSuccess() override;
    void OnAuthFailure(galaxy::api::FailureReason reason) override;
    void OnAuthLost() override;

   private:
    OverlayHelper* owner_;
  };

  // ---- This link -----------------------------------------------------------------------------
  // Prints "Initializing ZUD API", clears `ready`, starts the client, makes the two listeners
  // and asks for the sign-in. A client error is caught silently and keeps the listeners made.
  void Start();
  // The client's callbacks; a client error prints "Galaxy failed to initialize".
  void Pump();
  // When ready: the achievement "Ach_" + id is set (squad victory records are never sent).
  void Report(const std::string& id);
  void Store();
  void Clear(const std::string& id);
  // When ready: the listeners deleted last first, then the client shut down.
  void Stop();
  bool IsReady() const { return ready_; }

  // ---- The global link -----------------------------------------------------------------------
  static OverlayHelper& Global();
  static void Init() { Global().Start(); }
  // Lets the client run its pending callbacks; once per update and during loading.
  static void ProcessData() { Global().Pump(); }
  static void SetAchievement(const std::string& id) { Global().Report(id); }
  static void StoreStatsAndAchievements() { Global().Store(); }
  // Does nothing.
  static void ClearAllAchievements() {}
  // Clears the achievement "Ach_" + id and stores.
  static void ClearAchievement(const std::string& id) { Global().Clear(id); }
  static void Shutdown() { Global().Stop(); }
  static bool IsInitialized() { return Global().IsReady(); }
  // The detected gamepad type; the link cannot tell, so -1 (none).
  static int GetGamepadType();

 private:
  void DeleteListeners();

  bool ready_ = false;
  std::vector<std::unique_ptr<galaxy::api::IGalaxyListener>> listeners_;
};
