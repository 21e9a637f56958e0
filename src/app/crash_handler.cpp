/*
 * Builds crash reports and ends the process with them, along two paths that meet in FinishReport.
 * The signal path works from static buffers filled in advance, since the heap may be broken when
 * it runs; the exception path runs in ordinary code and uses std::string. RecordThrow keeps a
 * per-thread record that the exception reports read later, because the throwing frames may be gone
 * by then. InstallCrashHandlers must run first, as it sets the report folder and registers the
 * handlers.
 */
#include "app/crash_handler.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <err.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <typeinfo>

#include "app/file_helper.h"

namespace {

constexpr int kMaxFrames = 256;
constexpr size_t kStackTextSize = 32768;
constexpr size_t kReportSize = 65536;
constexpr size_t kFolderSize = 4096;

// A fixed-size text that never allocates, so that the signal handler can build a report.
template <size_t N>
struct FixedText {
  // Holds no terminator until Clear or Append has run, except in static and thread-local objects,
  // which start zeroed. Afterwards size stays below N and data[size] is the terminator.
  char data[N];
  size_t size = 0;

  void Clear() {
    size = 0;
    data[0] = '\0';
  }
  // Text that does not fit is cut without notice: with N = 4, appending "abcdef" to an empty text
  // keeps "abc" and size 3.
  void Append(const char* s) {
    while (*s && size + 1 < N) data[size++] = *s++;
    data[size] = '\0';
  }
  void AppendHex(uintptr_t v) {
    char digits[2 * sizeof(v) + 1];
    int n = 0;
    // Digits come out lowest first and are appended backwards: 0x1f is stored as 'f', '1' and
    // printed as 0x1f. The do-while makes zero print as 0x0.
    do {
      digits[n++] = "0123456789abcdef"[v & 0xF];
      v >>= 4;
    } while (v);
    Append("0x");
    while (n > 0) {
      char c[2] = {digits[--n], '\0'};
      Append(c);
    }
  }
};

// The record of the latest throw on this thread. Each thread keeps its own, so a throw on the
// save-flush thread cannot tear the main thread's record.
struct ThrowRecord {
  FixedText<512> type;
  FixedText<kStackTextSize> stack;
  bool recorded = false;
  ThrowRecord() { type.Append("Unknown"); }
};
// A report describes the latest throw on the thread that reports it, which includes throws that
// were caught.
thread_local ThrowRecord tThrow;

alignas(16) char gAltStack[0x20000];
// Static because a report of this size would take half of the alternate stack the handler runs on.
FixedText<kReportSize> gReport;
FixedText<kFolderSize> gReportFolder;

// One line per frame in the form "\t<object>(<symbol>+<offset>) [<address>]", built with
// dladdr instead of backtrace_symbols so that nothing is allocated.
template <size_t N>
void AppendCallstack(FixedText<N>& out) {
  void* frames[kMaxFrames];
  int count = backtrace(frames, kMaxFrames);
  if (count <= 0) return;
  out.Append("Callstack:\n");
  for (int i = 0; i < count; ++i) {
    Dl_info info{};
    uintptr_t addr = reinterpret_cast<uintptr_t>(frames[i]);
    out.Append("\t");
    if (dladdr(frames[i], &info) && info.dli_fname) {
      out.Append(info.dli_fname);
      out.Append("(");
      if (info.dli_sname) {
        out.Append(info.dli_sname);
        out.Append("+");
        // The distance into the function: address 0x1050 in a symbol starting at 0x1000 gives
        // +0x50.
        out.AppendHex(addr - reinterpret_cast<uintptr_t>(info.dli_saddr));
      } else if (info.dli_fbase) {
        out.Append("+");
        // Without a symbol name the offset counts from where the object was loaded, so the place
        // can still be looked up in that binary.
        out.AppendHex(addr - reinterpret_cast<uintptr_t>(info.dli_fbase));
      }
      out.Append(")");
    }
    out.Append(" [");
    out.AppendHex(addr);
    out.Append("]\n");
  }
}

// write may take only part of the data, so the loop goes on from the first unwritten byte. It
// gives up on an error or a zero result rather than spin while the process is dying.
void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n <= 0) return;
    data += n;
    size -= static_cast<size_t>(n);
  }
}

template <size_t N>
void AppendNumber(FixedText<N>& out, int v) {
  char digits[16];
  int n = 0;
  // A negative value is written as 0.
  unsigned u = v < 0 ? 0u : static_cast<unsigned>(v);
  do {
    digits[n++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u);
  while (n > 0) {
    char c[2] = {digits[--n], '\0'};
    out.Append(c);
  }
}

template <size_t N>
void AppendReportName(FixedText<N>& out, const std::tm& t) {
  out.Append("CrashReportOSX_");
  // tm counts years from 1900 and months from 0, so tm_mon 0 is written as 1.
  const int parts[] = {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
  for (int i = 0; i < 6; ++i) {
    if (i) out.Append("_");
    AppendNumber(out, parts[i]);
  }
  out.Append(".txt");
}

// Prints the report, writes it beside the user's saves (straight to the disk: the save cache
// would only write it on a later flush) and ends the process. Safe to run in a signal handler.
[[noreturn]] void FinishReport(const char* text, size_t size) {
  // Standard output comes first, so the report is still seen when the file cannot be opened.
  WriteAll(STDOUT_FILENO, text, size);

  time_t now = time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  FixedText<kFolderSize + 64> path;
  // The file name is joined on directly, so the folder text must already end with its separator.
  path.Append(gReportFolder.data);
  AppendReportName(path, local);
  int fd = open(path.data, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    WriteAll(fd, text, size);
    close(fd);
  }
  // _Exit skips atexit handlers, static destructors and stdio flushing, none of which can be
  // relied on after a crash.
  _Exit(1);
}

void OnCrashSignal(int signal, siginfo_t* info, void* /*context*/) {
  gReport.Clear();
  gReport.Append(CrashSignalLine(signal, info ? info->si_code : 0));
  AppendCallstack(gReport);
  FinishReport(gReport.data, gReport.size);
}

[[noreturn]] void OnTerminate() { ReportUncaughtException("None"); }

}  // namespace

// Returns only string literals, so the signal handler can call it without allocating. The code
// matters for SIGFPE and SIGILL alone; one not listed, such as that of a signal sent by kill, gets
// the general line. Any other signal gives an empty string, and the report then starts with the
// call stack.
const char* CrashSignalLine(int signal, int code) {
  switch (signal) {
    case SIGINT:
      return "Caught SIGINT: Interactive attention signal, (usually ctrl+c)\n";
    case SIGABRT:
      return "Caught SIGABRT: usually caused by an abort() or assert()\n";
    case SIGSEGV:
      return "Caught SIGSEGV: Segmentation Fault\n";
    case SIGTERM:
      return "Caught SIGTERM: a termination request was sent to the program\n";
    case SIGFPE:
      switch (code) {
        case FPE_FLTDIV:
          return "Caught SIGFPE: (floating-point divide by zero)\n";
        case FPE_FLTOVF:
          return "Caught SIGFPE: (floating-point overflow)\n";
        case FPE_FLTUND:
          return "Caught SIGFPE: (floating-point underflow)\n";
        case FPE_FLTRES:
          return "Caught SIGFPE: (floating-point inexact result)\n";
        case FPE_FLTINV:
          return "Caught SIGFPE: (floating-point invalid operation)\n";
        case FPE_FLTSUB:
          return "Caught SIGFPE: (subscript out of range)\n";
        case FPE_INTDIV:
          return "Caught SIGFPE: (integer divide by zero)\n";
        case FPE_INTOVF:
          return "Caught SIGFPE: (integer overflow)\n";
        default:
          return "Caught SIGFPE: Arithmetic Exception\n";
      }
    case SIGILL:
      switch (code) {
        case ILL_ILLOPC:
          return "Caught SIGILL: (illegal opcode)\n";
        case ILL_ILLTRP:
          return "Caught SIGILL: (illegal trap)\n";
        case ILL_PRVOPC:
          return "Caught SIGILL: (privileged opcode)\n";
        case ILL_ILLOPN:
          return "Caught SIGILL: (illegal operand)\n";
        case ILL_ILLADR:
          return "Caught SIGILL: (illegal addressing mode)\n";
        case ILL_PRVREG:
          return "Caught SIGILL: (privileged register)\n";
        case ILL_COPROC:
          return "Caught SIGILL: (coprocessor error)\n";
        case ILL_BADSTK:
          return "Caught SIGILL: (internal stack error)\n";
        default:
          return "Caught SIGILL: Illegal Instruction\n";
      }
    default:
      return "";
  }
}

std::string CrashReportFileName(const std::tm& t) {
  FixedText<255> name;
  AppendReportName(name, t);
  return name.data;
}

void SetCrashReportFolder(const std::string& folder) {
  gReportFolder.Clear();
  // Copied into the static buffer so that the handler never touches a std::string; a path longer
  // than 4095 characters is cut.
  gReportFolder.Append(folder.c_str());
}

void InstallSignalHandlers() {
  stack_t ss{};
  ss.ss_sp = gAltStack;
  ss.ss_size = sizeof(gAltStack);
  ss.ss_flags = 0;
  // The alternate stack belongs to the calling thread only. It lets a stack overflow be reported,
  // when the normal stack has no room left for a handler.
  if (sigaltstack(&ss, nullptr) != 0) err(1, "sigaltstack");

  // The first backtrace loads the unwinder; do it now rather than inside a handler.
  void* frames[1];
  backtrace(frames, 1);

  for (int signal : {SIGSEGV, SIGFPE, SIGINT, SIGILL, SIGTERM, SIGABRT}) {
    struct sigaction action {};
    action.sa_sigaction = OnCrashSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    if (sigaction(signal, &action, nullptr) != 0) err(1, "sigaction");
  }
}

void LinkThrowHook();  // throw_hook.cpp

void InstallCrashHandlers() {
  LinkThrowHook();
  // Set before the handlers go in, so that a signal arriving straight afterwards already has a
  // folder to write to.
  SetCrashReportFolder(GetUserFolder());
  InstallSignalHandlers();
  std::set_terminate(OnTerminate);
}

void ReportUncaughtException(const std::string& reason) {
  std::string text = "Uncaught c++ exception!\n";
  text += "Exception: " + std::string(tThrow.type.data) + "\n";
  text += "Msg: " + reason + "\n";
  text += tThrow.stack.data;
  WriteCrashReport(text);
}

void ReportMainException(const std::string& reason) {
  // Does not return, so the plain report below is reached only when this thread has no recorded
  // throw.
  if (tThrow.recorded) ReportUncaughtException(reason);
  WriteCrashReport("Uncaught c++ exception!\nReason: " + reason + "\n");
}

void WriteCrashReport(const std::string& text) {
  // FinishReport bypasses stdio and ends with _Exit, so buffered output would be lost without this
  // flush; it also keeps earlier output ahead of the report.
  fflush(stdout);
  // Outside a signal handler the user folder may be rebuilt: it may have changed since.
  SetCrashReportFolder(GetUserFolder());
  FinishReport(text.c_str(), text.size());
}

void RecordThrow(const std::type_info* type) {
  int status = 0;
  const char* mangled = type ? type->name() : "Unknown";
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  tThrow.stack.Clear();
  AppendCallstack(tThrow.stack);
  tThrow.recorded = true;
  tThrow.type.Clear();
  // The raw name stands in when demangling fails; otherwise "St13runtime_error", for example,
  // becomes "std::runtime_error". The text is copied, so the demangler's malloc'd buffer can be
  // freed next, and freeing null is harmless.
  tThrow.type.Append(status == 0 && demangled ? demangled : mangled);
  free(demangled);
}
