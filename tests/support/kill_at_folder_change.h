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
// with 0 when the body returns (a body may _exit with its own code). `ready` returns once the
// parent has taken the folder's state, so that no change of the child's is missed or counted
// early. The parent kills the child after `changes` changes of `dir` (counted from its state at
// `ready`), or leaves it to end. `ready` is for one call only.
inline KilledChild RunKilledAtFolderChanges(
    const std::string& dir, int changes,
    const std::function<void(const std::function<void()>& ready)>& body) {
  KilledChild out;
  int readyEnds[2];
  int goEnds[2];
  if (pipe(readyEnds) != 0) return out;
  if (pipe(goEnds) != 0) return out;
  const pid_t pid = fork();
  if (pid == 0) {
    close(readyEnds[0]);
    close(goEnds[1]);
    body([&] {
      char c = 1;
      if (write(readyEnds[1], &c, 1) != 1) _exit(20);
      if (read(goEnds[0], &c, 1) != 1) _exit(21);
    });
    _exit(0);
  }
  close(readyEnds[1]);
  close(goEnds[0]);
  char c = 0;
  out.started = read(readyEnds[0], &c, 1) == 1;
  close(readyEnds[0]);
  std::set<std::string> last = FolderState(dir);
  if (out.started && write(goEnds[1], &c, 1) != 1) out.started = false;
  close(goEnds[1]);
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
