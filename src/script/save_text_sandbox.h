#pragma once
// The sandbox that save text runs in. The text gets an environment table of its own that holds
// only value constructors, no library and no class table; strings lose their methods while it
// runs; and it runs on a budget of instructions, of memory (held, and allocated in all) and of
// work on long strings, after which it fails like any damaged file. Every budget counts work,
// never time: the same text gets the same answer on any machine, however busy. Its
// constructors make inert values that save text can only store; the game's own values take their
// place once the text has run.

#include <cstddef>
#include <lua.hpp>
#include <span>
#include <string>
#include <string_view>

// A constructor that save text may call, such as Point(x, y): it takes exactly `arguments`
// numbers (no other types) and, when `whole` is set, each must fit in an int (a fraction is cut
// off, as a script's conversion does). A constructor may also take strings at some places, as
// `texts` tells.
struct SaveTextConstructor {
  const char* name;
  int arguments;
  bool whole;
  // Pushes the game's value for the numbers the text gave. Runs after the text, outside the
  // sandbox; it may throw, which fails the load.
  void (*build)(lua_State* L, const double* values);
  // One letter per argument, 's' where a string (and only a string) is taken and 'n' for a
  // number; null when every argument is a number. Such a constructor builds with
  // `buildWithTexts`, which gets the strings at their places in `texts` (the numbers' places
  // there are empty, as are the strings' places in `values`).
  const char* texts;
  void (*buildWithTexts)(lua_State* L, const double* values, const std::string_view* texts);
  // Set for a constructor that takes one table (`arguments` 1, `texts` null) of string keys
  // whose values are strings, numbers or booleans, such as CreateEffect({money = -3,}). The
  // text's table is copied when the constructor is called; the builder gets the copy at
  // `table` on the stack and pushes the game's value.
  void (*buildWithTable)(lua_State* L, int table);
};

struct SaveTextBudget {
  // Virtual-machine instructions the text may execute.
  int instructions = 10'000'000;
  // Bytes the text may hold allocated beyond what the state held before it ran.
  std::size_t bytes = 64u << 20;
  // Bytes the text may allocate in all, freed or not. A step that copies a long string (a
  // concatenation) costs time in proportion to its length, which no instruction count sees.
  std::size_t allocated = 256u << 20;
  // Work on long strings, for the steps that take long without allocating: comparing two
  // strings, or reading a number from one, takes time in proportion to their length. A text
  // that can take such steps (it compares, counts or loops) is charged, for every instruction,
  // the length of the longest string it may hold then: its longest literal, or, when it joins
  // strings, the longest string its allocations show. Save text the game writes takes no such
  // step.
  long long work = 1ll << 33;
  // When not 0, the longest string (key or value) the text may leave in what it assigned: a
  // file holding a longer one is refused once it has run. A loader whose writer writes each
  // field out in full sets it, so that a string shared by many fields, held once in memory,
  // cannot make a file the writer could not write back.
  std::size_t longestString = 0;
};

// What a text used of its budget (the instructions in steps of a hundred).
struct SaveTextUse {
  long long instructions = 0;
  std::size_t allocated = 0;
};

// The most numbers one constructor takes.
constexpr int kMaxSaveTextArguments = 4;

// Compiles and runs `text` (refusing a precompiled chunk) in a new environment with the given
// constructors. On success pushes that environment, in which every constructed value is already
// the game's value, and returns true. On failure pushes nothing, puts Lua's message (or the
// reason) in `error`, and returns false. Either way the stack below is left as it was and the
// state's hooks, allocator and string methods are restored.
bool RunSandboxedSaveText(lua_State* L, const std::string& text, const std::string& chunkName,
                          std::span<const SaveTextConstructor> constructors,
                          const SaveTextBudget& budget, std::string& error,
                          SaveTextUse* use = nullptr);
