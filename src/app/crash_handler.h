#pragma once
// What ends the process when it dies: fatal signals, an exception escaping main's guard and
// std::terminate. Each writes a report (the signal or exception, then the call stack) to
// standard output and to a "CrashReportOSX_..." file in the user folder, then ends the process
// with status 1. Every throw records its type and call stack first, so that a report can say
// where an escaping exception came from.

#include <ctime>
#include <string>
#include <typeinfo>

// Signal handlers on an alternate stack, then the terminate handler.
void InstallCrashHandlers();
void InstallSignalHandlers();

[[noreturn]] void ReportUncaughtException(const std::string& reason);
[[noreturn]] void ReportMainException(const std::string& reason);
[[noreturn]] void WriteCrashReport(const std::string& text);

// "CrashReportOSX_<year>_<month>_<day>_<hour>_<minute>_<second>.txt", without leading zeros.
std::string CrashReportFileName(const std::tm& localTime);

// The folder reports are written to; kept current by the file layer when the user folder
// changes, since a signal handler must not build it.
void SetCrashReportFolder(const std::string& folder);

// Records the type and call stack of a throw on this thread (called for every throw).
void RecordThrow(const std::type_info* type);

// The line that opens a signal report, for a signal and its si_code.
const char* CrashSignalLine(int signal, int code);
