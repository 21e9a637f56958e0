// Our data against what a tile builds: every animation and emitter a tile names has a
// definition in the scripts, and the picture of each definition is packed in resource.dat.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/board_fixture.h"
#include "board/board_space.h"
#include "data/data_dir.h"
#include "render/resource_control.h"
#include "script/lua_env.h"
#include "script/lua_table.h"

namespace {

using TileData = BoardTest;

std::vector<const Animation*> Built(const BoardSpace& t) {
  std::vector<const Animation*> all = {
      &t.selectedBack, &t.selectedFront,   &t.queuedShot,   &t.destroyedAnim,
      &t.waterAnim,    &t.acidAnim,        &t.splashAnim,   &t.mountainCollapse,
      &t.emergeAnim,   &t.emergeStartAnim, &t.tentacleGrab, &t.tentacleGrabFront,
      &t.smokeAppear};
  for (const auto* group : {&t.selectedDirs, &t.waterfalls})
    for (const Animation& a : *group) all.push_back(&a);
  for (const Animation& a : t.fireAnims) all.push_back(&a);
  for (const Animation& a : t.smokeAnims) all.push_back(&a);
  for (const Animation& a : t.terrainEffects) all.push_back(&a);
  return all;
}

TEST_F(TileData, EveryAnimationATileBuildsIsDefinedAndPacked) {
  BoardSpace tile;
  const std::vector<const Animation*> built = Built(tile);
  EXPECT_EQ(built.size(), 35u);
  std::set<std::string> names;
  for (const Animation* a : built) {
    SCOPED_TRACE(a->GetName());
    names.insert(a->GetName());
    EXPECT_TRUE(a->IsValid());
    EXPECT_TRUE(Packed(a->def.imageName)) << a->def.imageName;
    EXPECT_GT(a->def.frameCount, 0);
  }
  EXPECT_EQ(names.size(), built.size());
}

// Drawing switches to these by name; they must exist as well.
TEST_F(TileData, ElectricSmokeVariantsAreDefined) {
  for (const char* name : {"SmokeBack_Electric", "SmokeFront_Electric", "SmokeOutline_Electric"}) {
    Animation a(name);
    EXPECT_TRUE(a.IsValid()) << name;
    EXPECT_TRUE(Packed(a.def.imageName)) << name;
  }
}

// A new tile starts the acid on a random frame 0..11.
TEST_F(TileData, AcidHasTwelveFramesAndTheTentacleMoreThanFifteen) {
  EXPECT_GE(Animation("AcidTile").def.frameCount, 12);
  EXPECT_GT(Animation("Tentacle_Grab").def.frameCount, 15);
  EXPECT_EQ(Animation("Tentacle_Grab").def.frameCount,
            Animation("Tentacle_Grab_Front").def.frameCount);
}

TEST_F(TileData, RepairEmitterIsDefinedWithItsPicture) {
  ASSERT_TRUE(gActiveLua.Exists("Emitter_Repair"));
  LuaTable repair("Emitter_Repair");
  const std::string image = repair.GetString("image", "");
  EXPECT_TRUE(Packed(image)) << image;
}

}  // namespace
