#pragma once
// The program's entry: prepares the process (user folder check, save cache, settings, log
// files, command line), runs the application object and drains the save flush.

class AppServices;

// Runs the whole program with the given subsystems; the result is the exit status.
int AppMain(int argc, char** argv, AppServices& services);

// SDL asks the D-Bus session bus for the input method and the screen saver. Without a session
// bus (no address set and none in the runtime folder) the D-Bus library would start one for the
// game: a copy of the whole process made at start-up, and a bus left running after the game,
// on which neither service would be. The address is then set to one that refuses at once.
// Sets an environment variable: called before any thread starts.
void KeepDBusFromStartingABus();

// The steps before the application object exists: the session bus above, write check, save
// cache, settings, the redirection of standard output and error to the log folder, and the
// command line.
void PrepareProcess(int argc, char** argv, AppServices& services);
