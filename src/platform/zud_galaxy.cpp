/*
 * Answers the client calls locally: Init opens the client, User and Stats hand out two shared
 * objects whose requests are only noted, and listeners wait in one registrar, grouped by type.
 * Callbacks reach them through ProcessData, which empties the queue that tests fill and passes
 * each entry to Deliver. The state is global and has no lock, so the calls belong on one thread.
 */
#include "platform/zud_galaxy.h"

#include <algorithm>
#include <deque>
#include <map>

namespace galaxy::api {

namespace {

bool gTestMode = false;
bool gInitialized = false;
bool gThrowOnce = false;
// The call log lives as long as the process: objects destroyed at exit still write to it.
std::vector<std::string>& gCalls = *new std::vector<std::string>;
std::deque<testing::Callback> gQueue;

void Record(const std::string& line) {
  if (gTestMode) gCalls.push_back(line);
}

const char* TypeName(ListenerType type) {
  return type == ListenerType::kAuth ? "auth" : "retrieve";
}

class Registrar : public IListenerRegistrar {
 public:
  void Register(ListenerType type, IGalaxyListener* listener) override {
    Record(std::string("Register ") + TypeName(type));
    listeners_[type].push_back(listener);
  }
  void Unregister(ListenerType type, IGalaxyListener* listener) override {
    Record(std::string("Unregister ") + TypeName(type));
    auto& list = listeners_[type];
    // Erases every entry equal to the pointer, so a listener registered twice goes in one call and
    // an unknown one changes nothing.
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
  }
  // A copy: a callback may unregister a listener.
  std::vector<IGalaxyListener*> Of(ListenerType type) { return listeners_[type]; }
  void Clear() { listeners_.clear(); }

 private:
  std::map<ListenerType, std::vector<IGalaxyListener*>> listeners_;
};

// Never destroyed: listeners owned by objects destroyed at exit unregister through it.
Registrar& TheRegistrar() {
  static auto* registrar = new Registrar;
  return *registrar;
}

void RequireInit() {
  if (!gInitialized) throw IError("ZUD Galaxy client is not initialized");
}

class UserStandIn : public IUser {
 public:
  // No server answers: the request is noted and the outcome never comes.
  void SignInGalaxy(bool, IAuthListener*) override {
    RequireInit();
    Record("SignInGalaxy");
  }
};

class StatsStandIn : public IStats {
 public:
  void RequestUserStatsAndAchievements(GalaxyID userID) override {
    RequireInit();
    Record("RequestUserStatsAndAchievements " + std::to_string(userID));
  }
  void SetAchievement(const std::string& name) override {
    RequireInit();
    Record("SetAchievement " + name);
  }
  void ClearAchievement(const std::string& name) override {
    RequireInit();
    Record("ClearAchievement " + name);
  }
  void StoreStatsAndAchievements() override {
    RequireInit();
    Record("StoreStatsAndAchievements");
  }
};

UserStandIn gUser;
StatsStandIn gStats;

void Deliver(testing::Callback callback) {
  using testing::Callback;
  // Values not named here are treated as retrieval results, so a new auth callback must be added
  // to this test.
  const bool auth = callback == Callback::kAuthSuccess || callback == Callback::kAuthFailure ||
                    callback == Callback::kAuthLost;
  if (auth) {
    for (IGalaxyListener* l : TheRegistrar().Of(ListenerType::kAuth)) {
      // The cast is unchecked. It holds because SelfRegisteringListener registers under its own
      // Interface::kType; a direct Register call must match type and class in the same way.
      auto* listener = static_cast<IAuthListener*>(l);
      if (callback == Callback::kAuthSuccess) listener->OnAuthSuccess();
      if (callback == Callback::kAuthFailure) listener->OnAuthFailure(FailureReason::kUndefined);
      if (callback == Callback::kAuthLost) listener->OnAuthLost();
    }
    return;
  }
  for (IGalaxyListener* l : TheRegistrar().Of(ListenerType::kUserStatsAndAchievementsRetrieve)) {
    auto* listener = static_cast<IUserStatsAndAchievementsRetrieveListener*>(l);
    if (callback == Callback::kRetrieveSuccess)
      listener->OnUserStatsAndAchievementsRetrieveSuccess(0);
    else
      listener->OnUserStatsAndAchievementsRetrieveFailure(0, FailureReason::kUndefined);
  }
}

}  // namespace

IListenerRegistrar* ListenerRegistrar() { return gInitialized ? &TheRegistrar() : nullptr; }

void Init(const InitOptions& options) {
  Record("Init");
  // The check comes before gInitialized is set, so a refused Init leaves the client's state as it
  // was.
  if (!gTestMode && (options.clientID.empty() || options.clientSecret.empty()))
    throw IError("ZUD Galaxy client id or secret missing");
  gInitialized = true;
}

IUser* User() {
  RequireInit();
  return &gUser;
}

IStats* Stats() {
  RequireInit();
  return &gStats;
}

void ProcessData() {
  Record("ProcessData");
  if (gThrowOnce) {
    // Cleared before the throw so that it happens once; the queued callbacks stay for the
    // following call.
    gThrowOnce = false;
    throw IError("ZUD Galaxy failed to process data");
  }
  while (!gQueue.empty()) {
    // Taken off the queue before delivery, so a callback that queues another one has it served in
    // this same loop.
    const testing::Callback next = gQueue.front();
    gQueue.pop_front();
    Deliver(next);
  }
}

void Shutdown() {
  if (!gInitialized) return;
  Record("Shutdown");
  // Listeners still alive are dropped here. Once gInitialized is false, their destructors get a
  // null registrar and skip Unregister.
  TheRegistrar().Clear();
  gInitialized = false;
}

namespace testing {

void SetTestMode(bool on) {
  // Switching either way leaves gInitialized and the registered listeners alone; only Shutdown
  // resets those.
  gTestMode = on;
  gCalls.clear();
  gQueue.clear();
  gThrowOnce = false;
}

const std::vector<std::string>& Calls() { return gCalls; }
void ClearCalls() { gCalls.clear(); }
void QueueCallback(Callback callback) { gQueue.push_back(callback); }
void ThrowOnNextProcessData() { gThrowOnce = true; }

}  // namespace testing

}  // namespace galaxy::api
