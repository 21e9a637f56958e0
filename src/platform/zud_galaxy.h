#pragma once
// Our stand-in for the ZUD Galaxy client library, which is not available on this platform:
// it keeps the link's state (started, signed in) and has no callbacks to run.

#include <stdexcept>
#include <string>

namespace galaxy::api {

// What the client throws when a call cannot be served.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Starts the client; throws Error when the client id or secret is empty.
void Init(const std::string& clientId, const std::string& clientSecret);
bool IsInitialized();
// Asks the user object to sign in; throws Error before Init.
void SignIn();
bool IsSignedIn();
// Runs the pending callbacks; there are none.
void ProcessData();
// Throw Error before Init.
void StoreStatsAndAchievements();
void ClearAchievement(const std::string& name);
// Stops the client; nothing when it is not running.
void Shutdown();

}  // namespace galaxy::api
