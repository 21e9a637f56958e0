#pragma once
// How a run ended: not yet (or never), won, or lost. The campaign reports it when the run is
// over, the run-end screen shows it, and a pilot who travels on to the next run remembers it.
// The numbers are the ones a saved pilot keeps under "last_end"; only the pilot's reader and
// writer turn an end into its number and back.

#include <optional>

enum class RunEnd {
  kNone = 0,
  kWon = 1,
  kLost = 2,
};

// The number a pilot record stores for the end.
constexpr int RunEndNumber(RunEnd end) { return static_cast<int>(end); }

// The end a stored number stands for; nothing for a number no end has.
constexpr std::optional<RunEnd> RunEndFromNumber(int number) {
  if (number < RunEndNumber(RunEnd::kNone) || number > RunEndNumber(RunEnd::kLost))
    return std::nullopt;
  return static_cast<RunEnd>(number);
}
