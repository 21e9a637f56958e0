// A background piece's picture, crack, tentacle and drawing.
#include "board/cave_tile.h"
#include "core/colors.h"
#include "core/random.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "render/texture.h"

namespace {

const std::string kFolder = "combat/tiles_lava/bg_tile_";

}  // namespace

void CaveTile::SetId(const std::string& newId) {
  // The picture path is built from this id, as are the cracked one and the tentacle animation
  // names, so it is set before Crack or ShowTentacle runs.
  id = newId;
  image = gResourceControl.GetImage(kFolder + id + ".png");
}

void CaveTile::Crack() {
  cracked = true;
  image = gResourceControl.GetImage(kFolder + id + "_c.png");
}

bool CaveTile::CanShowTentacle() const {
  return !cracked && (id == "1" || id == "2" || id == "3" || id == "end");
}

void CaveTile::ShowTentacle() {
  // A repeated call must not restart the rise or draw new frame times.
  if (tentacleOut) return;
  tentacleOut = true;
  loopAnim = Animation("Cave_Tentacle_" + id);
  riseAnim = Animation("Cave_Tentacle_" + id + "_e");
  loopAnim.Start(true);
  loopAnim.Update();
  riseAnim.Start(true);
  // Tiles get slightly different speeds; a draw of 10 gives 0.11 here, and 0.06 in the fast slot
  // below.
  frameTimes[1] = static_cast<float>(random_int(20)) / 1000.0f + 0.1f;
  frameTimes[0] = static_cast<float>(random_int(20)) / 1000.0f + 0.05f;
}

void CaveTile::SetTentacleFast(bool fast) {
  if (!tentacleOut) return;
  loopAnim.SetTrackerDuration(fast ? frameTimes[0] : frameTimes[1]);
}

int CaveTile::GetImageWidth() const { return image && image->texture ? image->texture->width : 0; }

void CaveTile::Draw(Point pos, bool flip) {
  if (!image) return;
  image->Render(pos, flip, COLOR_WHITE);
  if (!tentacleOut) return;
  // The rise plays once, then the loop takes over.
  Animation& shown = riseAnim.tracker.active && !riseAnim.IsDone() ? riseAnim : loopAnim;
  shown.flip = flip;
  shown.SetPosition(PointF(static_cast<float>(pos.x), static_cast<float>(pos.y)));
  shown.Draw(COLOR_WHITE);
  // Drawing also advances the animation, and only the one shown.
  shown.Update();
}
