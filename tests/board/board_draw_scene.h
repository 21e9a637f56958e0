#pragma once
// The board the board's drawing tests lay out: a test map with water, acid, lava, a hole, ice,
// forest, sand, mountains, buildings of health 1 to 3 and a pod, and the pictures it is drawn
// with on the grass and the sand tilesets.

#include <string>
#include <vector>

// The test map, in the letters of board_rows.h.
inline const char* const kBoardDrawMap[8] = {
    "..m.1.l.",  //
    ".ff..2..",  //
    ".ff.....",  //
    "...p..3.",  //
    "~~..ss..",  //
    "~o..ss.i",  //
    "aa....ci",  //
    "aa..m...",  //
};

inline std::vector<std::string> BoardDrawPictures() {
  std::vector<std::string> names = {"combat/water.png",
                                    "combat/waterfall.png",
                                    "effects/acid_tile.png",
                                    "combat/square.png",
                                    "combat/square_hole.png",
                                    "combat/square_small.png",
                                    "combat/square_line.png",
                                    "combat/square_line_u.png",
                                    "combat/square_line_l.png",
                                    "combat/map_shadow.png",
                                    "combat/pod/crashed_pod.png",
                                    "combat/pod/crashed_pod_empty.png",
                                    "combat/pod/crashed_pod_kyv.png",
                                    "combat/push_box.png",
                                    "combat/queued_shot.png"};
  for (const char* p : {"0", "1"}) {
    for (const char* f : {"square_sand_", "square_hole_sand_", "square_line_sand_"})
      names.push_back(std::string("combat/") + f + p + ".png");
    for (const char* side : {"_u", "_l"})
      names.push_back(std::string("combat/square_line_sand_") + p + side + ".png");
  }
  for (int n = 1; n <= 8; ++n) names.push_back("ui/overlay/overlay_" + std::to_string(n) + ".png");
  for (char c = 'A'; c <= 'H'; ++c)
    names.push_back(std::string("ui/overlay/overlay_") + c + ".png");
  for (const char* f :
       {"ground_0",        "ground_1",    "water_anim", "lava_0",          "water_0",
        "water_1",         "water_2",     "water_3",    "building_1_tile", "building_2_tile",
        "building_3_tile", "acid_0",      "acid_1",     "acid_2",          "acid_3",
        "ice_1",           "ice_1_crack", "ice_2",      "ice_2_crack",     "forest_0",
        "forest_0_front",  "sand_0",      "sand_1",     "mountain_0",      "mountain_explode"})
    names.push_back(std::string("combat/tiles_grass/") + f + ".png");
  for (const char* f : {"ground_0", "water", "ice", "mountain"})
    names.push_back(std::string("combat/tiles_sand/") + f + ".png");
  return names;
}
