#pragma once
// A child killed in the middle of writing a folder: the child runs a piece of a test and says
// when the parent should start watching; the parent then kills it once the folder has changed a
// given number of times (as far as its polling sees), unless the child ends first.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

// Names, sizes and file identities of a folder's entries.
inline std::set<std::string> FolderState(const std::string& dir) {
  std::set<std::string> state;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    struct stat st;
    if (lstat(entry.path().c_str(), &st) != 0) continue;
    state.insert(entry.path().filename().string() + " " + std::to_string(st.st_size) + " " +
                 std::to_string(st.st_ino));
  }
  return state;
}

struct KilledChild {
  bool started = false;  // the child said it was ready
  bool ended = false;    // the child ended by itself (`status` is its wait status)
  int status = 0;
};

// Forks; the child runs `body` with a `ready` call to make once the watch should begin, and exits
// with 0 when the body returns (a body may _exit with its own code). The parent kills the child
// after `changes` changes of `dir` (counted from its state at the fork), or leaves it to end.
inline KilledChild RunKilledAtFolderChanges(
    const std::string& dir, int changes,
    const std::function<void(const std::function<void()>& ready)>& body) {
  KilledChild out;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return out;
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeEnds[0]);
    body([&] {
      const char c = 1;
      if (write(pipeEnds[1], &c, 1) != 1) _exit(20);
    });
    _exit(0);
  }
  close(pipeEnds[1]);
  std::set<std::string> last = FolderState(dir);
  char c = 0;
  out.started = read(pipeEnds[0], &c, 1) == 1;
  close(pipeEnds[0]);
  for (int seen = 0; out.started && seen < changes && !out.ended;) {
    const std::set<std::string> now = FolderState(dir);
    if (now != last) {
      ++seen;
      last = now;
    }
    out.ended = waitpid(pid, &out.status, WNOHANG) == pid;
  }
  if (!out.ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &out.status, 0);
  }
  return out;
}
