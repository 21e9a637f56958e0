#pragma once
// One mission objective with its reward (the scripts' "Objective"): what it offers (potential),
// what it earned (rep), which kind of reward it gives, and its text. The drawing of a record as
// a row of reward icons comes with the results screen.

#include <string>
#include <utility>

// Kinds of reward (the scripts' REWARD_ constants); 4 is grid power on the hardest difficulty.
constexpr int REWARD_REP = 0;
constexpr int REWARD_POWER = 1;
constexpr int REWARD_TECH = 2;
constexpr int REWARD_POD = 3;

class RepObj {
 public:
  RepObj(std::string text, int value) : RepObj(std::move(text), "", "", value, value) {}
  RepObj(std::string text, std::string param1, std::string param2, int value)
      : RepObj(std::move(text), std::move(param1), std::move(param2), value, value) {}
  RepObj(std::string text, int rep, int potential)
      : RepObj(std::move(text), "", "", rep, potential) {}
  RepObj(std::string text, std::string param1, std::string param2, int rep, int potential);
  // A reactor-core objective worth one, carrying a second text.
  RepObj(std::string text, std::string extra) : RepObj(std::move(text), "", "", std::move(extra)) {}
  RepObj(std::string text, std::string param1, std::string param2, std::string extra);

  // A copy that failed: nothing earned, the same potential, kind and second text.
  RepObj Failed() const;
  // The text to show: the text key filled with its two arguments (a text that is not a key is
  // shown as it is), with the failed suffix for a failed objective.
  std::string GetDisplayText() const;
  // The objective as Lua source: Objective(<display text>,<rep>,<potential>), the text as a
  // quoted Lua string, so that it runs back into an objective with that text and those values.
  std::string GetLuaString() const;
  bool IsFailed() const { return failed; }
  const std::string& GetExtra() const { return extra; }

  bool operator==(const RepObj&) const = default;

  std::string text;
  std::string param1;
  std::string param2;
  int category = REWARD_REP;
  int rep = 0;
  int potential = 0;

 private:
  bool failed = false;
  std::string extra;
};
