#pragma once
// The line that tells a program which started the game that its title is on screen and takes
// input. When the environment variable KORVANE_TITLE_FD names a descriptor open for writing, the
// first swapped frame that shows the title writes one line to it and closes it:
//
//   title <entry key> <x>,<y> ...
//
// with each entry the title offers and the centre of its bar in window pixels, where the entry
// rests once it has slid in. A start-up that fails before the title closes nothing early: the
// descriptor closes with the process.

#include <string>

class Game;

class TitleSignal {
 public:
  // Reads the variable; a value that is not a descriptor number, or names no open descriptor,
  // leaves the signal off.
  TitleSignal();
  // After a frame was swapped: writes the line at the first that shows the title.
  void FrameShown(Game* game);
  bool IsWaiting() const { return fd_ >= 0; }

  // The line for the title as it stands.
  static std::string TitleLine(Game& game);

 private:
  int fd_ = -1;
};
