#pragma once
// One of the sixteen background pieces that frame the two upper edges of a lava board. It can
// crack, and a tentacle can rise from it; the battle state keeps which. A piece never both
// cracks and grows a tentacle, and the two top corners never grow one.

#include <array>
#include <string>

#include "core/point.h"
#include "render/animation.h"

class ImageData;
class LuaTableWriter;
class LuaTable;

struct CaveTile {
  std::string id;  // "top_L", "top_R", "end", or a variant "1", "2", "3"
  bool cracked = false;
  bool tentacleOut = false;
  ImageData* image = nullptr;  // the background picture; not owned
  Animation riseAnim;          // "Cave_Tentacle_" + id + "_e", played once as the tentacle rises
  Animation loopAnim{"Cave_Tentacle_1"};  // "Cave_Tentacle_" + id, the tentacle's lasting motion
  std::array<float, 2> frameTimes{};      // the fast and the slow pace of loopAnim's frames

  // The id and its picture "combat/tiles_lava/bg_tile_" + id + ".png".
  void SetId(const std::string& newId);
  // The cracked picture ("_c.png") from now on.
  void Crack();
  // Not cracked, and a piece that can hold a tentacle ("1", "2", "3", "end").
  bool CanShowTentacle() const;
  // The tentacle rises (nothing when it is already out), at a pace of its own.
  void ShowTentacle();
  bool IsCracked() const { return cracked; }
  bool IsTentacleOut() const { return tentacleOut; }
  // Only with the tentacle out: its frames take the fast or the slow pace.
  void SetTentacleFast(bool fast);
  int GetImageWidth() const;
  // The picture at `pos` (mirrored with `flip`), then the tentacle: rising while its rise runs,
  // else its lasting motion, advanced one frame.
  void Draw(Point pos, bool flip);
  // "id", "cracked", "tentacle".
  void Save(LuaTableWriter& writer) const;
  // A piece saved cracked loads cracked only; a loaded tentacle shows its lasting motion at once.
  void Load(const LuaTable& table);
};
