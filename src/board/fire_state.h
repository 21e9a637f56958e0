#pragma once
// How a tile burns: not at all, an ordinary fire, or a forest fire (a forest set alight, which
// burns on as road). The numbers are the ones a board save and a map keep under "fire"; only
// their readers and writers turn a state into its number and back.

#include <optional>

enum class FireState {
  kNone = 0,
  kBurning = 1,
  kForest = 2,
};

// The number a tile record stores for the state.
constexpr int FireStateNumber(FireState state) { return static_cast<int>(state); }

// The state a stored number stands for; nothing for a number no state has.
constexpr std::optional<FireState> FireStateFromNumber(int number) {
  if (number < FireStateNumber(FireState::kNone) || number > FireStateNumber(FireState::kForest))
    return std::nullopt;
  return static_cast<FireState>(number);
}
