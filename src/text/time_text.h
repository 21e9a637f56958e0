#pragma once
// The scripts' formatting of a play time, for GetTimeString (app/language_text.h), which sits
// below the scripts and reaches this through the application services.

#include <string>

// The scripts' "GetTimeString" with the language key, the hours, the unpadded minutes and the
// two-digit seconds; "" when the call fails.
std::string GetScriptTimeString(const std::string& language, const std::string& hours,
                                const std::string& minutes, const std::string& seconds);
