#pragma once
// Our stand-in for the ZUD Galaxy client library, which is not available on this platform. It
// offers the operations the game relies on: start-up with the client's options, the user's
// sign-in, the statistics request, set, clear and store achievement, listeners that register
// themselves for their callbacks, the callback pump and shut-down. It never reaches a server:
// a sign-in request is accepted and never answered, so in the game no listener is ever called
// and nothing is sent.
//
// A test mode (galaxy::api::testing) starts without credentials, records every call as one line
// and delivers the callbacks a test queues (sign-in success and failure, authorisation lost,
// retrieval success and failure) at the next ProcessData, which it can also make throw.

#include <stdexcept>
#include <string>
#include <vector>

namespace galaxy::api {

// What the client throws when a call cannot be served.
class IError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using GalaxyID = unsigned long long;

// The options of Init: the client's identifier and secret, the configuration folder and two
// fields the game leaves null.
struct InitOptions {
  std::string clientID;
  std::string clientSecret;
  std::string configFilePath;
  void* galaxyAllocator = nullptr;
  void* galaxyThreadFactory = nullptr;
};

enum class ListenerType { kAuth, kUserStatsAndAchievementsRetrieve };

enum class FailureReason { kUndefined, kServiceUnavailable, kConnectionFailure };

class IGalaxyListener {
 public:
  virtual ~IGalaxyListener() = default;
};

// The outcome of a sign-in request.
class IAuthListener : public IGalaxyListener {
 public:
  static constexpr ListenerType kType = ListenerType::kAuth;
  virtual void OnAuthSuccess() = 0;
  virtual void OnAuthFailure(FailureReason reason) = 0;
  virtual void OnAuthLost() = 0;
};

// The outcome of a request for a user's statistics and achievements.
class IUserStatsAndAchievementsRetrieveListener : public IGalaxyListener {
 public:
  static constexpr ListenerType kType = ListenerType::kUserStatsAndAchievementsRetrieve;
  virtual void OnUserStatsAndAchievementsRetrieveSuccess(GalaxyID userID) = 0;
  virtual void OnUserStatsAndAchievementsRetrieveFailure(GalaxyID userID, FailureReason reason) = 0;
};

// Where listeners register for the callbacks of their type. Exists while the client runs
// (null before Init and after Shutdown).
class IListenerRegistrar {
 public:
  virtual ~IListenerRegistrar() = default;
  virtual void Register(ListenerType type, IGalaxyListener* listener) = 0;
  virtual void Unregister(ListenerType type, IGalaxyListener* listener) = 0;
};
IListenerRegistrar* ListenerRegistrar();

// A listener that registers itself when made, if the registrar exists, and unregisters itself
// when destroyed.
template <class Interface>
class SelfRegisteringListener : public Interface {
 public:
  SelfRegisteringListener() {
    if (auto* registrar = galaxy::api::ListenerRegistrar())
      registrar->Register(Interface::kType, this);
  }
  ~SelfRegisteringListener() override {
    if (auto* registrar = galaxy::api::ListenerRegistrar())
      registrar->Unregister(Interface::kType, this);
  }
  SelfRegisteringListener(const SelfRegisteringListener&) = delete;
  SelfRegisteringListener& operator=(const SelfRegisteringListener&) = delete;
};

class IUser {
 public:
  virtual ~IUser() = default;
  // Asks for the user's sign-in; the outcome reaches the registered auth listeners.
  virtual void SignInGalaxy(bool requireOnline, IAuthListener* listener) = 0;
};

class IStats {
 public:
  virtual ~IStats() = default;
  // The outcome reaches the registered retrieve listeners. User 0 is the signed-in user.
  virtual void RequestUserStatsAndAchievements(GalaxyID userID) = 0;
  virtual void SetAchievement(const std::string& name) = 0;
  virtual void ClearAchievement(const std::string& name) = 0;
  virtual void StoreStatsAndAchievements() = 0;
};

// Starts the client. Throws IError when the identifier or the secret is empty (outside the test
// mode).
void Init(const InitOptions& options);
// The interfaces of the running client; they throw IError before Init.
IUser* User();
IStats* Stats();
// Runs the pending callbacks.
void ProcessData();
// Stops the client; nothing when it is not running.
void Shutdown();

namespace testing {
// Turns the test mode on (a fresh call log, no queued callbacks) or off.
void SetTestMode(bool on);
// Every call made since the mode was turned on, one line each: "Init", "SignInGalaxy",
// "RequestUserStatsAndAchievements 0", "SetAchievement Ach_x", "ClearAchievement Ach_x",
// "StoreStatsAndAchievements", "ProcessData", "Register auth", "Unregister retrieve",
// "Shutdown".
const std::vector<std::string>& Calls();
void ClearCalls();
enum class Callback { kAuthSuccess, kAuthFailure, kAuthLost, kRetrieveSuccess, kRetrieveFailure };
// Delivered, in order, to the registered listeners of its type by the next ProcessData.
void QueueCallback(Callback callback);
// The next ProcessData throws IError (once).
void ThrowOnNextProcessData();
}  // namespace testing

}  // namespace galaxy::api
