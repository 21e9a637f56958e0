// The class-wide tileset image slots: every tile draws its terrain from them, so the drawing
// loop never looks terrain pictures up by name. Files a tileset folder lacks come from the
// grass folder.

#include <string>

#include "board/board_space.h"
#include "render/resource_control.h"

namespace {

// The pictures of the tileset the boards draw (a cache of images, not the run's state: the run's
// tileset is the island map's).
std::string gLoadedTileset;
BoardSpace::TilesetSlots gSlots;

ImageData* Fixed(const std::string& name) { return gResourceControl.GetImage(name); }

// The single picture "combat/<name>/<file>" of a tileset, without the grass fallback; null
// when the folder does not have it.
ImageData* SingleImage(const std::string& name, const std::string& file) {
  ImageData* image = gResourceControl.GetImage("combat/" + name + "/" + file);
  return image == gResourceControl.GetNullImage() ? nullptr : image;
}

}  // namespace

bool BoardSpace::showGrid = false;

ImageData* BoardSpace::GetTileImage(const std::string& tileset, const std::string& file) {
  ImageData* image = gResourceControl.GetImage("combat/" + tileset + "/" + file);
  if (image == gResourceControl.GetNullImage())
    image = gResourceControl.GetImage("combat/tiles_grass/" + file);
  return image;
}

void BoardSpace::LoadTileset(const std::string& name) {
  if (name == gLoadedTileset) return;
  gLoadedTileset = name;
  SetTileset(name);
  auto tile = [&name](const std::string& file) { return GetTileImage(name, file); };
  TilesetSlots& s = gSlots;

  s.pod = Fixed("combat/pod/crashed_pod.png");
  s.podEmpty = Fixed("combat/pod/crashed_pod_empty.png");
  s.podSecret = Fixed("combat/pod/crashed_pod_kyv.png");
  const char* shields[3] = {"shield", "shield2", "shieldhq"};
  for (int k = 0; k < 3; ++k) {
    s.shieldBack[k] = Fixed(std::string("combat/") + shields[k] + "_back.png");
    s.shieldFront[k] = Fixed(std::string("combat/") + shields[k] + "_front.png");
  }
  s.squares[0] = {Fixed("combat/square.png"), Fixed("combat/square_hole.png"),
                  Fixed("combat/square_small.png")};
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i);
    s.squares[1 + i] = {Fixed("combat/square_sand_" + n + ".png"),
                        Fixed("combat/square_hole_sand_" + n + ".png"),
                        Fixed("combat/square_small.png")};
  }

  s.ground[0] = tile("ground_0.png");
  s.ground[1] = tile("ground_1.png");
  if (s.ground[1]->missing) s.ground[1] = s.ground[0];
  s.waterAnim = tile("water_anim.png");
  s.lava = tile("lava_0.png");
  if (ImageData* water = SingleImage(name, "water.png")) {
    s.water.fill(water);
  } else {
    for (int i = 0; i < 4; ++i) s.water[i] = tile("water_" + std::to_string(i) + ".png");
  }
  for (int k = 0; k < 3; ++k)
    s.buildingTile[k] = tile("building_" + std::to_string(k + 1) + "_tile.png");
  for (int i = 0; i < 4; ++i) s.acid[i] = tile("acid_" + std::to_string(i) + ".png");
  if (ImageData* ice = SingleImage(name, "ice.png")) {
    s.ice.fill(ice);
  } else {
    s.ice = {tile("ice_1.png"), tile("ice_1_crack.png"), tile("ice_2.png"),
             tile("ice_2_crack.png")};
  }
  s.forest = tile("forest_0.png");
  s.forestFront = tile("forest_0_front.png");
  s.sand = {tile("sand_0.png"), tile("sand_1.png")};
  s.sandFront = {tile("sand_0_front.png"), tile("sand_1_front.png")};
  // With the single mountain picture the broken slots keep what they held.
  if (ImageData* mountain = SingleImage(name, "mountain.png")) {
    s.mountain.fill(mountain);
  } else {
    s.mountain = {tile("mountain_0.png"), tile("mountain_1.png"), tile("mountain_2.png")};
    s.mountainBroken = {tile("mountain_0_broken.png"), tile("mountain_1_brokenpng.png"),
                        tile("mountain_2_brokenpng.png")};
  }
  s.mountainExplode = tile("mountain_explode.png");
}

const BoardSpace::TilesetSlots& BoardSpace::GetTilesetSlots() { return gSlots; }

const std::string& BoardSpace::GetLoadedTileset() { return gLoadedTileset; }

void BoardSpace::ResetTileset() {
  gLoadedTileset.clear();
  gSlots = TilesetSlots();
  SetTileset("");
}
