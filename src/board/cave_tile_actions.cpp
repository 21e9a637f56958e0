// Least forms of a background piece's crack and tentacle, until the pieces are drawn: they set
// the flags the battle state keeps.
#include "board/cave_tile.h"

bool CaveTile::CanShowTentacle() const { return !cracked; }

void CaveTile::Crack() { cracked = true; }

void CaveTile::ShowTentacle() { tentacleOut = true; }
