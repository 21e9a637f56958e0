#pragma once
// Linked GL programs kept on the disk between runs, so that a start loads the driver's own
// form of a program instead of compiling its sources again: compiling the title's programs is
// a good part of the start on a software driver. Each program is one file, named by a key made
// of the driver's names and the program's whole sources. A file that is damaged, or that the
// driver refuses (another driver or version), is passed over and written again after the
// compile. A driver that takes a bad binary may crash on it rather than refuse it: a start that
// loads cached programs leaves a mark beside the folder until it has shown a frame, and the
// next start that finds the mark compiles every program (writing the files again), so such a
// crash costs one start. Off until a folder is set. Main thread only, with a current context.

#include <cstdint>
#include <string>

// The folder for the files (made when the first is written); empty turns the cache off. Reads
// the mark of the last start: when it is there, no program of this start comes from the files.
void SetProgramCacheFolder(const std::string& folder);

// Called once a frame has been shown: the programs loaded so far have drawn, and the mark goes.
void ProgramCacheFrameShown();

// The key of a program built from these two complete sources on the current context's driver.
uint64_t ProgramCacheKey(const std::string& vertexSource, const std::string& pixelSource);

// A new linked program from the file of `key`; 0 when the cache is off, there is no usable
// file, or the driver takes no programs in binary form.
unsigned LoadCachedProgram(uint64_t key);

// Asks the driver to keep a program's binary form: called before linking a program that is
// to be saved.
void AllowProgramSaving(unsigned program);

// Writes the linked program's binary form to the file of `key`; false when the cache is off or
// any step failed (nothing changes then).
bool SaveCachedProgram(uint64_t key, unsigned program);
