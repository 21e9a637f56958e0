#pragma once
// Reading a save's tables once the file has run. The file is outside input: a value of the
// wrong type under a save block (LuaTable::SaveBlock; the read gives the default and says so in
// the log), a value the game cannot hold, a list longer than the game writes or a block the
// board refuses makes the whole save damaged.
// The loader then drops what it read and takes the next file of its recovery chain, instead of
// running on with a half-read run or ending the program.

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "script/script_read_errors.h"

// Thrown by a loader that found a value it cannot hold; the text names the key.
class DamagedSave : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] inline void RefuseSave(const std::string& why) { throw DamagedSave(why); }

// The most entries a list of a save may hold: more than the game ever writes back (the board's
// lists are capped at its tiles), and few enough that the save the game writes back still
// compiles.
constexpr int kMaxSaveListLength = 4096;

// The longest string a profile keeps: many times any id or name the game writes.
constexpr int kMaxSaveStringLength = 256;
// The longest string a run save may hold; a longer one makes it damaged. Its writer writes a
// string once for every field that holds it: with every string this short, what the reader
// took the writer can write back.
constexpr int kMaxRunSaveStringLength = 4096;

// The reason the last damaged save was refused, as its log line gives it.
inline std::string& LastSaveRefusal() {
  static std::string why;
  return why;
}

// Runs `read`, which reads the tables of the file `file`. Answers false, with a line naming the
// file and the reason, when the save is damaged.
template <typename Read>
bool ReadSaveData(const std::string& file, Read&& read) {
  std::string why;
  const int wrongBefore = WrongSaveReadCount();
  try {
    read();
    if (WrongSaveReadCount() == wrongBefore) return true;
    why = "a value of the wrong type (" + LastWrongSaveRead() + ")";
  } catch (const DamagedSave& e) {
    why = e.what();
  } catch (const std::exception& e) {
    why = e.what();
  }
  printf("Damaged save %s: %s\n", file.c_str(), why.c_str());
  fflush(stdout);
  LastSaveRefusal() = why;
  return false;
}
