#pragma once
// What a read of script data does with a value of the wrong type: it reads as the default, and
// the log says so once, in one line:
//   Script error: <table> key <key>: expected <type>, got <type> (<file>:<line>)
// The script's file and line are those of the innermost running script function, when a script
// is running. The same line is not repeated, so a table read every frame does not flood the log.

#include <string>

struct lua_State;

// Says that the value under `key` of `table` (its name; "" for a table without one) is a `got`
// where an `expected` belongs. A read of a save's block (`saveData`) is counted too.
void ReportWrongRead(lua_State* L, const std::string& table, const std::string& key,
                     const std::string& expected, const std::string& got, bool saveData);

// The wrong-typed reads of save blocks so far, and the line of the last one.
int WrongSaveReadCount();
std::string LastWrongSaveRead();

// Every script error that the log is given counts once here, whatever its shape (a failed call,
// a file that does not load or run, a list that is not there or that an object lacks, a value of
// the wrong type), and a repeated line too; the test fixtures' tear-down compares the count.
// `line` is the error's first line.
void CountScriptError(const std::string& line);
int ScriptErrorCount();
std::string LastScriptError();
