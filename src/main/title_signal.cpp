/*
 * Announces the title screen once through a descriptor taken from the environment. The constructor
 * checks and keeps the descriptor, FrameShown waits for an open main menu, and TitleLine builds
 * the text. The whole state is fd_, which is negative when the signal is off or already sent.
 */
#include "main/title_signal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "app/screen_metrics.h"
#include "game/game.h"
#include "menus/main_menu.h"

TitleSignal::TitleSignal() {
  const char* value = std::getenv("KORVANE_TITLE_FD");
  // The leading digit is required because strtol would also accept spaces and a sign, as in " 3"
  // or "-1".
  if (value == nullptr || *value < '0' || *value > '9') return;
  char* end = nullptr;
  errno = 0;
  const long fd = std::strtol(value, &end, 10);
  if (errno != 0 || *end != '\0' || fd > INT_MAX) return;
  const int flags = fcntl(static_cast<int>(fd), F_GETFL);
  if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) return;
  fd_ = static_cast<int>(fd);
  // The game starts no program of its own, but none should inherit the descriptor.
  fcntl(fd_, F_SETFD, FD_CLOEXEC);
}

std::string TitleSignal::TitleLine(Game& game) {
  std::string line = "title";
  MainMenu& menu = game.GetMainMenu();
  const int screenW = ScreenSizeX() > 0 ? ScreenSizeX() : 1;
  const int screenH = ScreenSizeY() > 0 ? ScreenSizeY() : 1;
  for (int i = 0; i < MainMenu::kEntryCount; ++i) {
    MenuButton& entry = menu.GetEntry(i);
    if (!entry.IsActive()) continue;
    const Rect2D r = entry.GetRect();
    // Multiplying before dividing keeps precision: centre 200 on a screen 1280 wide, in a window
    // 2560 wide, gives 400.
    const int x = (r.x + r.w / 2) * WindowSizeX() / screenW;
    const int y = (r.y + r.h / 2) * WindowSizeY() / screenH;
    line += " " + entry.GetText() + " " + std::to_string(x) + "," + std::to_string(y);
  }
  return line + "\n";
}

void TitleSignal::FrameShown(Game* game) {
  if (fd_ < 0 || game == nullptr) return;
  if (game->GetMode() != GameMode::kMainMenu || !game->GetMainMenu().IsOpen()) return;
  const std::string line = TitleLine(*game);
  // A reader that has gone away must not end the game: the write's SIGPIPE is held back and
  // taken away unseen.
  sigset_t pipeSignal;
  sigset_t before;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
  std::size_t written = 0;
  while (written < line.size()) {
    const ssize_t n = write(fd_, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The pending signal is drained only if the caller had not blocked it; otherwise restoring
      // the mask below would deliver it.
      if (n < 0 && errno == EPIPE && !sigismember(&before, SIGPIPE)) {
        const timespec now{0, 0};
        while (sigtimedwait(&pipeSignal, nullptr, &now) == SIGPIPE) {
        }
      }
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  // A failed write ends here too, so later frames do not retry.
  close(fd_);
  fd_ = -1;
}
