// The marks a tile collects in a frame (the merged damage preview and the unit it lands on), its
// icon state keys and tooltip, its alerts and bursts, and hits on mountain and ice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/board_constants.h"
#include "board/tile_fixture.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "skills/tip_preview.h"
#include "text/text_tables.h"

namespace {

using TileMarks = TileTestBase;

SpaceDamage Full(Point p, int damage) { return SpaceDamage(p, damage); }
// A step flagged as a simple mark, the weaker of the two kinds: it updates the tile's preview but
// neither replaces a full one nor queues the tile. Full leaves the flag at its default.
SpaceDamage Simple(Point p, int damage, int push = DIR_NONE) {
  SpaceDamage d(p, damage, push);
  d.bSimpleMark = true;
  return d;
}

// The kind of mark is compared before the damage. A full 1 therefore beats a simple 5 in either
// order, and only between two marks of the same kind does the higher damage win. A heal of -2 is
// lower than 0 but still replaces it, because 0 previews nothing.
TEST_F(TileMarks, MergingTwoStepsKeepsTheHigherDamageAndLetsAHealReplaceZero) {
  struct Case {
    const char* name;
    SpaceDamage first;
    SpaceDamage second;
    int damage;  // previewDamage.iDamage afterwards
    bool simple;
  };
  const Point p(3, 3);
  const std::vector<Case> cases = {
      {"higher first stays", Full(p, 3), Full(p, 1), 3, false},
      {"higher second wins", Full(p, 1), Full(p, 3), 3, false},
      {"heal replaces a zero preview", Full(p, 0), Full(p, -2), -2, false},
      {"simple never replaces full", Full(p, 1), Simple(p, 5), 1, false},
      {"full replaces simple", Simple(p, 5), Full(p, 1), 1, false},
      {"no location is ignored", Full(p, 1), Full(Point(-1, -1), 4), 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardSpace& tile = At(3, 3);
    // Update drops the marks of the previous frame. All rows use this one tile, so without it a
    // row would merge with the result of the row before.
    tile.Update();
    tile.MarkSpaceDamage(c.first);
    tile.MarkSpaceDamage(c.second);
    EXPECT_EQ(tile.previewDamage.iDamage, c.damage);
    EXPECT_EQ(tile.previewDamage.bSimpleMark, c.simple);
  }
}

// Damage and push are merged separately. The second mark raises the damage from 2 to 3 but has no
// direction of its own, so the DIR_LEFT of the first one survives.
TEST_F(TileMarks, SimpleMarksKeepTheirPushDirection) {
  BoardSpace& tile = At(2, 2);
  EXPECT_TRUE(tile.MarkSpaceDamage(Simple(Point(2, 2), 2, DIR_LEFT)));
  EXPECT_TRUE(tile.MarkSpaceDamage(Simple(Point(2, 2), 3)));
  EXPECT_EQ(tile.previewDamage.iDamage, 3);
  EXPECT_EQ(tile.previewDamage.iPush, DIR_LEFT);
  EXPECT_FALSE(tile.queued) << "a simple mark does not queue the tile";
  EXPECT_TRUE(tile.MarkSpaceDamage(Full(Point(2, 2), 1)));
  EXPECT_TRUE(tile.queued);
}

// The push sends the unit from (0,3) into the one at (1,3). The hit of 2 and the bump of 1 make 3
// for the pushed unit, and the blocker gets the bump's 1 although its own tile was never marked.
TEST_F(TileMarks, AFullMarkPreviewsTheUnitAndABlockedPushBumpsBoth) {
  Pawn* unit = Place(Make("Scorpion1", TEAM_ENEMY, 5), Point(0, 3));
  Pawn* blocker = Place(Make("Scorpion1", TEAM_ENEMY, 5), Point(1, 3));
  EXPECT_TRUE(At(0, 3).MarkSpaceDamage(SpaceDamage(Point(0, 3), 2, DIR_RIGHT)));
  EXPECT_EQ(unit->previewDamage, 3) << "2 of the hit and 1 of the bump";
  EXPECT_EQ(blocker->previewDamage, 1);

  // The blocker is pushed away by the same preview: no bump.
  At(0, 3).Update();
  At(1, 3).Update();
  // Updating the tiles clears their marks; the numbers kept on the units are zeroed by hand so
  // that the second half starts from nothing.
  unit->previewDamage = 0;
  blocker->previewDamage = 0;
  // The order matters: the blocker's tile is marked first, so its push is already known when the
  // other tile looks for a bump. With nothing in the way only the hit's 2 remains.
  At(1, 3).MarkSpaceDamage(SpaceDamage(Point(1, 3), 0, DIR_RIGHT));
  At(0, 3).MarkSpaceDamage(SpaceDamage(Point(0, 3), 2, DIR_RIGHT));
  EXPECT_EQ(unit->previewDamage, 2);
}

// With no unit on the tile, the preview's 1 damage goes to the building's own counter.
TEST_F(TileMarks, AnEmptyBuildingTakesTheBuildingPreview) {
  At(4, 4).SetTerrain(TERRAIN_BUILDING);
  At(4, 4).SetHealth(ValueBar(2));
  At(4, 4).MarkSpaceDamage(Full(Point(4, 4), 1));
  EXPECT_EQ(At(4, 4).buildingDamagePreview, 1);
}

// There is room for two keys, filled by rank: a danger or kill mark, then the crack, then the
// forest. With danger and crack present the forest does not appear at index 2; it moves up only
// once the mark is gone.
TEST_F(TileMarks, StateKeysFollowTheirOrder) {
  BoardSpace& tile = At(1, 1);
  tile.SetTerrain(TERRAIN_FOREST);
  tile.state.cracked = true;
  tile.MarkSpaceImage("combat/icons/icon_danger_glow.png", COLOR_RED);
  EXPECT_EQ(tile.GetStateKey(0), "danger");
  EXPECT_EQ(tile.GetStateKey(1), "crack");
  EXPECT_EQ(tile.GetStateKey(2), "");
  // The true flag turns the mark from danger into kill in the same slot, so the crack is not
  // pushed out.
  tile.MarkSpaceDesc("trap", true);
  EXPECT_EQ(tile.GetStateKey(0), "kill");
  // An empty image removes the mark completely. The kill flag set above does not show without an
  // image, so crack and forest move up to 0 and 1.
  tile.MarkSpaceImage("", COLOR_RED);
  EXPECT_EQ(tile.GetStateKey(0), "crack");
  EXPECT_EQ(tile.GetStateKey(1), "forest");
  // A full preview that changes the tile hides the keys.
  tile.MarkSpaceDamage(Full(Point(1, 1), 2));
  EXPECT_EQ(tile.GetStateKey(0), "");
}

// Replaces the script function behind the tooltips with a recorder, so the tests see which keys
// the tile asks for and not the game's texts. The real function is kept in a Lua global that is
// filled only once, so a second SetUp can't save something else over it.
class TileTooltip : public TileTestBase {
 protected:
  void SetUp() override {
    TileTestBase::SetUp();
    // Records each key asked for and answers "T:" + key, "X:" + key.
    gActiveLua.RunString(
        "TooltipAsked = {} "
        "SavedGetTileTooltip = SavedGetTileTooltip or GetTileTooltip "
        "function GetTileTooltip(key) TooltipAsked[#TooltipAsked + 1] = key "
        "  if key == 'short' then return { 'only' } end "
        "  return { 'T:' .. key, 'X:' .. key } end");
  }
  // The real function has to come back, because the Lua state is shared and other tests, such as
  // the one that checks the script's own answers, call it.
  void TearDown() override {
    gActiveLua.RunString("GetTileTooltip = SavedGetTileTooltip");
    TileTestBase::TearDown();
  }
  // Turns the tile's tooltip back into keys by cutting the two-character prefix: "T:fire" with
  // "X:fire" becomes "fire". Comparing both halves also shows that title and text of an entry came
  // from the same key.
  std::vector<std::string> Titles(BoardSpace& tile) {
    std::vector<std::string> titles;
    for (const auto& [title, text] : tile.GetTooltip()) {
      EXPECT_EQ(text.substr(2), title.substr(2));
      titles.push_back(title.substr(2));
    }
    return titles;
  }
  // Holds the keys in the order of the calls, repeats included, so comparing it with the expected
  // list also proves that no key was asked for twice.
  std::vector<std::string> Asked() { return gActiveLua.GetGlobalStringList("TooltipAsked"); }
  using Keys = std::vector<std::string>;
};

// "ground" is only the fallback for a tile with nothing else to tell: emerging, fire or an item
// each replace it. A description set on the tile takes the place of the terrain's own key, as
// "dam_desc" does for "powered".
TEST_F(TileTooltip, KeysOfTheTileInOrderEachAskedOnce) {
  struct Case {
    const char* name;
    void (*setup)(BoardSpace&);
    Keys keys;
  };
  const std::vector<Case> cases = {
      {"plain road", [](BoardSpace&) {}, {"ground"}},
      {"emerging road", [](BoardSpace& t) { t.SetEmergingQuiet(true); }, {"spawning"}},
      {"fire, cracked, spikes",
       [](BoardSpace& t) {
         t.state.fire = FireState::kBurning;
         t.state.cracked = true;
         t.state.spikes = true;
       },
       {"fire", "cracked", "spikes"}},
      {"building with a description",
       [](BoardSpace& t) {
         t.SetTerrain(TERRAIN_BUILDING);
         t.MarkSpaceDesc("dam_desc");
       },
       {"dam_desc"}},
      {"powered building", [](BoardSpace& t) { t.SetTerrain(TERRAIN_BUILDING); }, {"powered"}},
      {"item only", [](BoardSpace& t) { t.state.item = "Item_Mine"; }, {"Item_Mine_Text"}},
      {"item with a danger mark",
       [](BoardSpace& t) {
         t.state.item = "Item_Mine";
         // The danger mark must not add an entry or change the item's: the expected key is the
         // same as in the row without it.
         t.MarkSpaceImage("combat/icons/icon_danger_glow.png", COLOR_RED);
       },
       {"Item_Mine_Text"}},
      {"damaged mountain",
       [](BoardSpace& t) {
         t.SetTerrain(TERRAIN_MOUNTAIN);
         // The bar is made full at 2 first and then lowered, since the mountain counts as damaged
         // by being below its maximum.
         t.health = ValueBar(2);
         t.health.SetValue(1);
       },
       {"damaged_mountain"}},
      {"supervolcano",
       [](BoardSpace& t) {
         t.SetTerrain(TERRAIN_MOUNTAIN);
         t.MarkSpaceDesc("supervolcano");
       },
       {"supervolcano"}},
      {"pod on sand",
       [](BoardSpace& t) {
         t.SetTerrain(TERRAIN_SAND);
         // The terrain's key comes before that of the pod lying on it.
         t.state.pod = PodState::kOnBoard;
       },
       {"sand", "pod"}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // Each row gets a tile of its own, so no state carries over. The first eight fill y = 1 and
    // the rest go on in the next line: index 9 is (1, 2).
    BoardSpace& tile = At(static_cast<int>(i % 8), static_cast<int>(i / 8) + 1);
    c.setup(tile);
    gActiveLua.RunString("TooltipAsked = {}");
    EXPECT_EQ(Titles(tile), c.keys);
    // Compared with what was shown, this also rules out a key that is asked for and then thrown
    // away.
    EXPECT_EQ(Asked(), c.keys);
  }
}

TEST_F(TileTooltip, AShortAnswerLeavesTheMissingTextEmpty) {
  BoardSpace& tile = At(5, 5);
  // The replaced function answers this key with a list of one text instead of two. The entry must
  // still appear, with an empty second half.
  tile.MarkSpaceDesc("short");
  tile.SetTerrain(TERRAIN_BUILDING);
  const auto entries = tile.GetTooltip();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].first, "only");
  EXPECT_EQ(entries[0].second, "");
}

// Built on the plain fixture, so the real GetTileTooltip runs. The texts have to be loaded first,
// as the answers are looked up in the language tables.
TEST_F(TileMarks, OurScriptsAnswerEveryTileKey) {
  InitLanguageTexts();
  for (const char* key : {"frozen_powered",
                          "pylon",
                          "powered",
                          "evacuated",
                          "forest_fire",
                          "fire",
                          "electric_smoke",
                          "smoke",
                          "acid_water",
                          "frozen_acid",
                          "acid",
                          "ground",
                          "mnt_rubble",
                          "building_rubble",
                          "water",
                          "lava",
                          "mountain",
                          "damaged_mountain",
                          "lava_ice",
                          "ice",
                          "damaged_ice",
                          "forest",
                          "sand",
                          "chasm",
                          "cracked",
                          "spikes",
                          "tele",
                          "critical",
                          "kyv_button_destroyed",
                          "kyv_button",
                          "kyv_pod",
                          "pod",
                          "spawning",
                          "Item_Mine_Text",
                          "Freeze_Mine_Text",
                          "Item_Repair_Mine_Text"}) {
    SCOPED_TRACE(key);
    // The pair is stored in a global because the list is read back by a global's name. A nil in
    // either place would leave fewer than two entries, which the size check catches.
    const std::string call =
        std::string("local r = GetTileTooltip('") + key + "') TooltipCheck = { r[1], r[2] }";
    ASSERT_EQ(gActiveLua.RunString(call), "");
    const auto texts = gActiveLua.GetGlobalStringList("TooltipCheck");
    ASSERT_EQ(texts.size(), 2u);
    // Both are texts of our tables, not their keys.
    EXPECT_NE(texts[0], "");
    EXPECT_NE(texts[1], "");
    EXPECT_EQ(texts[0].find("_Title"), std::string::npos) << texts[0];
    EXPECT_EQ(texts[1].find("_Text"), std::string::npos) << texts[1];
  }
}

// DAMAGE_DEATH means different things to the two terrains. It brings a mountain down at once from
// any health, whereas ice loses a single point, from 2 to 1, and stays ice. An ordinary 1 leaves
// the mountain standing at half health with the crack sound.
TEST_F(TileMarks, MountainAndIceHealth) {
  At(0, 0).SetTerrain(TERRAIN_MOUNTAIN);
  At(0, 0).health = ValueBar(2);
  At(0, 0).DamageTerrainHealth(DAMAGE_DEATH);
  EXPECT_EQ(At(0, 0).GetTerrain(), TERRAIN_RUBBLE) << "collapses at once";

  At(1, 0).SetTerrain(TERRAIN_MOUNTAIN);
  At(1, 0).health = ValueBar(2);
  At(1, 0).DamageTerrainHealth(1);
  EXPECT_EQ(At(1, 0).GetTerrain(), TERRAIN_MOUNTAIN);
  EXPECT_TRUE(Played("/props/mountain_crack"));

  At(2, 0).SetTerrain(TERRAIN_ICE);
  At(2, 0).health = ValueBar(2);
  At(2, 0).DamageTerrainHealth(DAMAGE_DEATH);
  EXPECT_EQ(At(2, 0).GetTerrain(), TERRAIN_ICE);
  EXPECT_EQ(At(2, 0).health.GetValue(), 1) << "ice loses one point";
}

// The warning belongs to the change from not emerging to emerging. The second call finds the tile
// already emerging, so sound and voice stay at one each. A true second argument sets the state
// without any of it.
TEST_F(TileMarks, EmergingWarnsOnceAndNotInAPreview) {
  BoardSpace& tile = At(6, 6);
  tile.SetEmerging(true, false);
  tile.SetEmerging(true, false);
  EXPECT_EQ(std::count(SoundLog().begin(), SoundLog().end(), "/ui/battle/emerge_warning"), 1);
  EXPECT_EQ(tile.alert.GetText(), "Alert_Warning");
  EXPECT_EQ(std::count(links.calls.begin(), links.calls.end(), "voice Emerge_Detected -1"), 1);
  EXPECT_TRUE(tile.IsEmerging());
  EXPECT_FALSE(tile.alert.IsBlocking()) << "a warning is not a blocking alert";

  BoardSpace& quiet = At(5, 6);
  quiet.SetEmerging(true, true);
  EXPECT_TRUE(quiet.IsEmerging());
  EXPECT_EQ(quiet.alert.GetText(), "");

  // A weapon tip preview's board shows the mark without the battle's warning.
  BoardSpace& shown = At(4, 6);
  // A global switch, so it is turned off again right after the call; left on, it would silence the
  // warnings of later tests.
  TipPreviewSimulating = true;
  shown.SetEmerging(true, false);
  TipPreviewSimulating = false;
  EXPECT_TRUE(shown.IsEmerging());
  EXPECT_EQ(shown.alert.GetText(), "");
  // The logs run through the whole test, so this 1 is still the first tile's warning: neither the
  // quiet tile nor the preview added one.
  EXPECT_EQ(std::count(SoundLog().begin(), SoundLog().end(), "/ui/battle/emerge_warning"), 1);
  EXPECT_EQ(std::count(links.calls.begin(), links.calls.end(), "voice Emerge_Detected -1"), 1);
}

// A threat alert is for what the player has to protect: a building or a player's unit. An enemy
// unit on the tile gets none.
TEST_F(TileMarks, ThreatAlertsBuildingsAndPlayerUnits) {
  At(0, 0).SetTerrain(TERRAIN_BUILDING);
  At(0, 0).ShowThreat();
  EXPECT_EQ(At(0, 0).alert.GetText(), "Alert_Threat");
  Place(Mech(), Point(1, 0));
  At(1, 0).ShowThreat();
  EXPECT_EQ(At(1, 0).alert.GetText(), "Alert_Threat");
  Place(Make("Scorpion1", TEAM_ENEMY), Point(2, 0));
  At(2, 0).ShowThreat();
  EXPECT_EQ(At(2, 0).alert.GetText(), "");
  // The switch is the board's, so the calls below go through the board and not the tile. The mech
  // is what makes the second one count: without the switch it would raise an alert, as the mech at
  // (1,0) did.
  board.suppressThreatMarks = true;
  board.ShowThreat(Point(3, 3));
  Place(Mech(), Point(3, 3));
  board.ShowThreat(Point(3, 3));
  EXPECT_EQ(At(3, 3).alert.GetText(), "");
}

TEST_F(TileMarks, TeleportersStayOffHolesAndOpenWater) {
  At(0, 0).SetTerrain(TERRAIN_HOLE);
  At(1, 0).SetTerrain(TERRAIN_WATER);
  At(2, 0).SetTerrain(TERRAIN_WATER);
  // The tentacles make this water tile differ from the one at (1,0), which is open water and
  // refuses the teleporter.
  At(2, 0).AddAnimation("tentacles", 0);
  for (int x = 0; x < 4; ++x) At(x, 0).SetTeleporter(1);
  EXPECT_EQ(At(0, 0).teleporter, 0);
  EXPECT_EQ(At(1, 0).teleporter, 0);
  EXPECT_EQ(At(2, 0).teleporter, 1);
  EXPECT_EQ(At(3, 0).teleporter, 1);
}

// The dead unit is put in first, so returning simply the first of the list would fail. Once both
// are dead the last one is returned, and only an empty tile gives a null pointer.
TEST_F(TileMarks, TheLivingUnitIsTheFirstAliveOrTheLastDead) {
  EXPECT_EQ(At(4, 4).GetLivingPawn(false), nullptr);
  Pawn* dead = Make("Scorpion1", TEAM_ENEMY, 2);
  Pawn* alive = Make("Scorpion1", TEAM_ENEMY, 2);
  At(4, 4).AddPawn(dead);
  At(4, 4).AddPawn(alive);
  dead->state.health.SetValue(0);
  EXPECT_EQ(At(4, 4).GetLivingPawn(false), alive);
  alive->state.health.SetValue(0);
  EXPECT_EQ(At(4, 4).GetLivingPawn(false), alive);
  // The units were added to the tile alone, not through the board, so the test takes them off
  // again itself before TearDown clears the board.
  At(4, 4).pawns.clear();
}

// Defines the emitters as Lua globals, where AddBurst finds them by name. One has no burst count,
// and one ends in a tileset's name to be reached through the $tile placeholder.
class TileBurst : public TileTestBase {
 protected:
  void SetUp() override {
    TileTestBase::SetUp();
    gActiveLua.RunString(
        "Emitter_TestBurst = { image = 'combat/artillery_dot.png', burst_count = 4, "
        "  max_particles = 8, lifespan = 1.0 } "
        "Emitter_TestNone = { image = 'combat/artillery_dot.png', max_particles = 8 } "
        "Emitter_Test_tiles_grass = { image = 'combat/artillery_dot.png', burst_count = 2, "
        "  max_particles = 8 }");
  }
  // Counts living particles instead of taking the list's size, since the list may hold slots that
  // are not in use.
  static int Alive(const Emitter& e) {
    int n = 0;
    for (const Particle& p : e.particles) n += p.alive ? 1 : 0;
    return n;
  }
};

// Water refuses a burst without adding even an empty emitter. While the grab of the tentacles is
// holding, the same call on the same tile goes through; ice has no such exception.
TEST_F(TileBurst, IceNeverBurstsAndWaterOnlyDuringAnEarlyGrab) {
  At(0, 0).SetTerrain(TERRAIN_ICE);
  At(0, 0).AddBurst("Emitter_TestBurst", DIR_NONE);
  EXPECT_TRUE(At(0, 0).emitters.empty());

  At(1, 0).SetTerrain(TERRAIN_WATER);
  At(1, 0).AddBurst("Emitter_TestBurst", DIR_NONE);
  EXPECT_TRUE(At(1, 0).emitters.empty());
  At(1, 0).AddAnimation("tentacles", 0);
  // The next burst depends on this state, so the test stops here if the grab is not in its early
  // part.
  ASSERT_TRUE(At(1, 0).IsGrabHolding());
  At(1, 0).AddBurst("Emitter_TestBurst", DIR_NONE);
  EXPECT_EQ(At(1, 0).emitters.size(), 1u);
}

TEST_F(TileBurst, ParticlesSpreadAlongTheSideAndTheTilesetIsNamed) {
  BoardSpace& tile = At(3, 3);
  tile.AddBurst("Emitter_TestBurst", DIR_RIGHT);
  ASSERT_EQ(tile.emitters.size(), 1u);
  const Emitter& e = *tile.emitters.back();
  // The emitter is not left running: the four living particles all come from the burst itself.
  EXPECT_FALSE(e.emitting);
  EXPECT_EQ(Alive(e), 4);
  // s = -1: starts at x -20 and steps by (10, 5) four times.
  EXPECT_FLOAT_EQ(e.x, -20.0f + 4 * 10.0f);
  EXPECT_FLOAT_EQ(e.y, 4 * 5.0f);

  // The tileset is set for the class, not for this tile. In the next call $tile becomes
  // "tiles_grass", which names Emitter_Test_tiles_grass with its burst of 2.
  BoardSpace::SetTileset("tiles_grass");
  tile.AddBurst("Emitter_Test_$tile", DIR_NONE);
  ASSERT_EQ(tile.emitters.size(), 2u);
  EXPECT_EQ(Alive(*tile.emitters.back()), 2);
}

// An emitter without a burst count is still added to the tile, but spawns nothing and is not moved
// along the side. For an unknown name the test leaves open whether an empty emitter is added; it
// must only do no more than that.
TEST_F(TileBurst, ABurstlessOrMissingEmitterSpawnsNothing) {
  BoardSpace& tile = At(3, 3);
  tile.AddBurst("Emitter_TestNone", DIR_UP);
  ASSERT_EQ(tile.emitters.size(), 1u);
  EXPECT_EQ(Alive(*tile.emitters.back()), 0);
  EXPECT_FLOAT_EQ(tile.emitters.back()->y, 0.0f) << "no spread without a burst count";
  tile.AddBurst("Emitter_DoesNotExist", DIR_LEFT);
  EXPECT_LE(tile.emitters.size(), 2u);
}

// The scripts' Board:AddBurst plays on the tile: an effect's burst step is seen.
TEST_F(TileBurst, TheBoardsBurstPlaysOnItsTile) {
  // The effect stores the burst as a step whose script calls the global Board, so the Lua side has
  // to be given this board before the step is run.
  SkillEffect effect;
  effect.AddBurst(Point(3, 3), "Emitter_TestBurst", DIR_RIGHT);
  CallLuaFunction<void>(gActiveLua, "SetBoard", &board);
  board.DamageSpace(effect.effect[0]);
  // Taken back before the checks, because a failing ASSERT leaves the test at once and Lua would
  // keep pointing at a board that is destroyed with the fixture.
  CallLuaFunction<void>(gActiveLua, "SetBoard", lua_call_detail::LuaNil());
  ASSERT_EQ(At(3, 3).emitters.size(), 1u);
  EXPECT_EQ(Alive(*At(3, 3).emitters.back()), 4);
  board.AddBurst(Point(9, 9), "Emitter_TestBurst", DIR_NONE);  // off the board: nothing
}

}  // namespace
