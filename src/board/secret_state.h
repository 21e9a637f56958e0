#pragma once
// Where a tile's secret device stands: none on the tile, hidden in a mountain or under ice,
// revealed once the tile was broken open, lost in a hole, or used by a mech (the secret pod
// then lands on it). The numbers are the ones a board save and a map keep under "secret"; only
// their readers and writers turn a state into its number and back.

#include <optional>

enum class SecretState {
  kNone = 0,
  kHidden = 1,
  kRevealed = 2,
  kLost = 3,
  kUsed = 4,
};

// The number a tile record stores for the state.
constexpr int SecretStateNumber(SecretState state) { return static_cast<int>(state); }

// The state a stored number stands for; nothing for a number no state has.
constexpr std::optional<SecretState> SecretStateFromNumber(int number) {
  if (number < SecretStateNumber(SecretState::kNone) ||
      number > SecretStateNumber(SecretState::kUsed))
    return std::nullopt;
  return static_cast<SecretState>(number);
}
