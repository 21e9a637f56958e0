#pragma once
// The one road of a script failure to the log. Every failure of the scripts, whatever its shape,
// is formatted by one of the functions below, printed as one line (the cause, when there is one,
// on the lines after it) and counted, here:
//   Something went wrong in function <name>          a call of a global function
//   Something went wrong in void function <name>     the same, without a result
//   Something went wrong in <object>::<method>       a method of a script object
//   Something went wrong retrieving <table>[<key>]   a string entry of a global table
//   Could not retrieve <list>                        a list of strings
//   LoadFile Error: <file>:<line>: <message>         a script file that does not load or run
//   Error: <name> is not a valid Lua Object. Bailing now    a list that is not there
//   Error: <object> has no list called <list>        a list an object of the scripts lacks
//   Script error: <table> key <key>: expected <type>, got <type>    a value of the wrong type
// A value of the wrong type reads as the default, and its line is printed once: a table read
// every frame does not flood the log. Its line ends with the script's file and line, those of the
// innermost running script function, when a script is running.

#include <string>

struct lua_State;

// The first line of each shape.
std::string FunctionCallError(const std::string& function, bool returnsVoid);
std::string MethodCallError(const std::string& object, const std::string& method);
std::string TableEntryError(const std::string& table, const std::string& key);
std::string NotRetrievedError(const std::string& list);
std::string LoadFileError(const std::string& message);
std::string NotAListError(const std::string& name);
std::string MissingListError(const std::string& object, const std::string& list);
std::string WrongTypeError(const std::string& table, const std::string& key,
                           const std::string& expected, const std::string& got);

// Prints `line` and, on the lines after it, `cause` (when not empty), and counts the failure.
// With `once`, a line printed before is counted but not printed again.
void ReportScriptError(const std::string& line, const std::string& cause = "", bool once = false);

// The first line of a log text that reports a script error, or "" when there is none.
std::string FindScriptError(const std::string& log);

// Says that the value under `key` of `table` (its name; "" for a table without one) is a `got`
// where an `expected` belongs. A read of a save's block (`saveData`) is counted too. Gives the
// line it reported.
std::string ReportWrongRead(lua_State* L, const std::string& table, const std::string& key,
                            const std::string& expected, const std::string& got, bool saveData);

// The wrong-typed reads of save blocks so far, and the line of the last one.
int WrongSaveReadCount();
std::string LastWrongSaveRead();

// Every script error reported so far, a repeated line too, and the first line of the last one;
// the tests compare the count.
int ScriptErrorCount();
std::string LastScriptError();
