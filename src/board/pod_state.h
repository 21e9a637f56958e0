#pragma once
// Where a mission's pod stands: none on the board, lying on its tile, destroyed, or secured by a
// mech. The numbers are the ones a board save and a map keep under "pod"; only their readers and
// writers turn a state into its number and back.

#include <optional>

enum class PodState {
  kNone = 0,
  kOnBoard = 1,
  kDestroyed = 2,
  kSecured = 3,
};

// The number a tile record stores for the state.
constexpr int PodStateNumber(PodState state) { return static_cast<int>(state); }

// The state a stored number stands for; nothing for a number no state has.
constexpr std::optional<PodState> PodStateFromNumber(int number) {
  if (number < PodStateNumber(PodState::kNone) || number > PodStateNumber(PodState::kSecured))
    return std::nullopt;
  return static_cast<PodState>(number);
}
