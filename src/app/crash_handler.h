#pragma once
// What ends the process when it dies: fatal signals, an exception escaping main's guard,
// std::terminate. A report always ends the process with status 1.

#include <string>

void InstallCrashHandlers();
[[noreturn]] void ReportMainException(const std::string& reason);
