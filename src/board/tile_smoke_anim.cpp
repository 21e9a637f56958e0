// The tile's smoke animations, rebuilt when the squad's electric smoke comes or goes.
#include "board/board_space.h"

Animation& BoardSpace::GetSmokeAnimation(int layer) {
  const std::string suffix = IsElectricSmoke() ? "_Electric" : "";
  if (smokeAnims[1].GetName() != "SmokeFront" + suffix) {
    smokeAnims[0] = Animation("SmokeBack" + suffix);
    smokeAnims[1] = Animation("SmokeFront" + suffix);
    smokeAnims[0].Start(true);
    smokeAnims[1].Start(true);
  }
  return layer == 2 ? smokeAnims[0] : smokeAnims[1];
}

bool BoardSpace::HasAnimation(const std::string& name) const {
  for (const Animation& a : animations)
    if (a.GetName() == name) return true;
  return false;
}
