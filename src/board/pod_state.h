#pragma once
// Where a mission's pod stands: none on the board, lying on its tile, destroyed, or secured by a
// mech. The numbers are the ones a board save keeps under "pod".

enum class PodState {
  kNone = 0,
  kOnBoard = 1,
  kDestroyed = 2,
  kSecured = 3,
};
