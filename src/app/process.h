#pragma once
// The program's entry: prepares the process (user folder check, save cache, settings, log
// files, command line), runs the application object and drains the save flush.

class AppServices;

// Runs the whole program with the given subsystems; the result is the exit status.
int AppMain(int argc, char** argv, AppServices& services);

// The steps before the application object exists: write check, save cache, settings, the
// redirection of standard output and error to the log folder, and the command line.
void PrepareProcess(int argc, char** argv, AppServices& services);
