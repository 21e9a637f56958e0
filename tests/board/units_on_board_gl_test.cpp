// Units standing on one of our maps, with the game's own pictures: three mechs and four enemies
// (one burning, one frozen, one shielded, one webbed, one boosted, one dead, the heavy mech
// wading), two dynamos (powered, unpowered), a building being hit, a fence line, a pod, smoke, and
// secret devices in a mountain and in rubble; then the same board in gamepad mode with a selected
// tile. The pictures are saved beside the test program (units_on_board.png,
// units_on_board_gamepad.png) for a person to look at.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_screen.h"
#include "board/map_data.h"
#include "board/placed_draws.h"
#include "core/constants.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_call.h"
#include "units/pawn.h"

namespace {

constexpr int kUnitsOnBoardW = 1280;
constexpr int kUnitsOnBoardH = 720;

class UnitsOnBoardTest : public BoardScreenBase {
 protected:
  void SetUp() override {
    OpenGame(kUnitsOnBoardW, kUnitsOnBoardH);
    GameEventLog::Reset();
    FrameTimer::UpdateAt(1000.0, 1000.0);
    BoardSpace::LoadTileset("tiles_grass");
  }
  void TearDown() override {
    SetMouseMode();
    board_.reset();
    units_.clear();
    BoardScreenBase::TearDown();
  }

  Pawn* Put(const std::string& type, int team, Point at) {
    units_.push_back(std::make_unique<Pawn>(type, team));
    Pawn* p = units_.back().get();
    if (type.find("Mech") != std::string::npos) p->SetMech();
    board_->AddPawn(p, at);
    return p;
  }

  // The lake map with the scene of the file comment.
  void Build() {
    board_ = std::make_unique<Board>();
    ASSERT_TRUE(board_->LoadMap("grass_lake"));
    Board& b = *board_;
    BoardSpace::LoadTileset("tiles_grass");

    burning_ = Put("PunchMech", TEAM_PLAYER, Point(2, 6));
    burning_->state.bOnFire = true;
    b.GetSpace(2, 6).state.fire = FireState::kBurning;
    wading_ = Put("BulwarkMech", TEAM_PLAYER, Point(3, 2));
    wading_->state.bForceField = true;
    Pawn* boosted = Put("LobberMech", TEAM_PLAYER, Point(1, 4));
    boosted->SetBoosted(true);
    boosted->SetSelected(true);

    frozen_ = Put("Scorpion1", TEAM_ENEMY, Point(6, 2));
    frozen_->state.bFrozen = true;
    Put("Scorpion1", TEAM_ENEMY, Point(6, 5));
    Pawn* webbed = Put("Hornet1", TEAM_ENEMY, Point(5, 5));
    webbed->state.bAcid = true;
    b.GetSpace(6, 5).grapple_targets = {DIR_LEFT};
    b.GetSpace(5, 5).grappled = 1;
    dead_ = Put("Beetle1", TEAM_ENEMY, Point(7, 3));
    dead_->SetHealth(0);
    // Two dynamos, one powered (its coils pulse), one dark.
    powered_ = Put("Dynamo1", TEAM_PLAYER, Point(7, 0));
    unpowered_ = Put("Dynamo1", TEAM_PLAYER, Point(0, 0));
    unpowered_->SetPowered(false);

    // A building about to be hit flashes its outline.
    BoardSpace& hit = b.GetSpace(6, 1);
    hit.flashing = true;
    hit.previewDamage = SpaceDamage(Point(6, 1), 1);
    // A fence along the down sides of the top row.
    for (int x = 2; x <= 4; ++x) b.GetSpace(x, 0).walls[DIR_DOWN] = true;
    b.GetSpace(0, 6).state.pod = PodState::kOnBoard;
    b.GetSpace(0, 2).state.terrain = TERRAIN_MOUNTAIN;
    b.GetSpace(0, 2).health = ValueBar(2);
    b.GetSpace(0, 2).state.secret = SecretState::kHidden;
    b.GetSpace(2, 7).state.terrain = TERRAIN_RUBBLE;
    b.GetSpace(2, 7).state.secret = SecretState::kRevealed;
    b.GetSpace(7, 7).state.smoke = true;
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) {
        BoardSpace& t = b.GetSpace(x, y);
        for (int d = 0; d < 4; ++d)
          if (t.neighbors[d]) t.neighbors[d]->neighborTerrain[(d + 2) % 4] = t.GetTerrain();
      }
  }

  std::vector<unsigned char> Shoot(const std::string& file) { return ShootBoard(*board_, file); }

  // The colour a little above a tile's middle, where a unit's body stands.
  RGB Above(const std::vector<unsigned char>& image, Point tile, int up) const {
    const Point s = board_->TileToScreen(tile);
    const unsigned char* px = &image[((s.y - up) * kUnitsOnBoardW + s.x) * 3];
    return {px[0], px[1], px[2]};
  }

  std::unique_ptr<Board> board_;
  std::vector<std::unique_ptr<Pawn>> units_;
  Pawn* burning_ = nullptr;
  Pawn* wading_ = nullptr;
  Pawn* frozen_ = nullptr;
  Pawn* dead_ = nullptr;
  Pawn* powered_ = nullptr;
  Pawn* unpowered_ = nullptr;
};

TEST_F(UnitsOnBoardTest, MechsAndEnemiesOnTheLake) {
  Build();
  const auto image = Shoot("units_on_board.png");
  // Every living unit drew a body; the wading mech its waterline body, the dead beetle none.
  for (const auto& unit : units_) {
    SCOPED_TRACE(unit->GetType());
    if (unit.get() == dead_) continue;
    EXPECT_NE(unit->drawnAnimIndex, 9);
  }
  EXPECT_EQ(wading_->drawnAnimIndex, 4);
  EXPECT_EQ(powered_->drawnAnimIndex, 5);
  EXPECT_EQ(unpowered_->drawnAnimIndex, 7);
  // The frozen scorpion stands in pale ice.
  const RGB ice = Above(image, Point(6, 2), 20);
  EXPECT_GT(ice[2], 150);

  SetGamepadMode();
  board_->GetSpace(2, 5).selected = true;
  const auto gamepad = Shoot("units_on_board_gamepad.png");
  EXPECT_NE(gamepad, image);
}

// The attack-order numbers, hovered from the first entry of the list: one number for each unit
// that will attack, in a row without gaps; the unpowered dynamo and the mechs get none. Each
// stands at its unit's drawing position.
TEST_F(UnitsOnBoardTest, AttackOrderNumbersOnlyOverUnitsThatWillAttack) {
  Build();
  Pawn* wall = Put("Wall", TEAM_ENEMY, Point(4, 6));
  // Their skills as the factory gives them: the move, then the unit's own list.
  for (const auto& unit : units_) {
    unit->AddWeapon("Move");
    for (const std::string& id :
         CallLuaMethodList<std::string>(gActiveLua, unit->GetType(), "GetSkillList"))
      unit->AddWeapon(id);
  }
  Pawn* unpoweredEnemy = board_->GetPawn(Point(6, 5));
  ASSERT_NE(unpoweredEnemy, nullptr);
  unpoweredEnemy->SetPowered(false);
  // The number pictures share a texture: a draw is told by where its corner lies in it.
  std::vector<const Texture*> digits;
  for (int n = 0; n <= 9; ++n) {
    const ImageData* image =
        gResourceControl.GetImage("combat/icons/damage_" + std::to_string(n) + ".png");
    ASSERT_TRUE(image != nullptr && image->texture != nullptr) << n;
    digits.push_back(image->texture);
  }
  const auto digitOf = [&](const RecordedDraw& d) {
    // The middle of the quad's texture corners.
    float su = 0, sv = 0;
    for (const TexturedVertex& v : d.textured) su += v.s, sv += v.t;
    su /= static_cast<float>(d.textured.size());
    sv /= static_cast<float>(d.textured.size());
    for (size_t n = 0; n < digits.size(); ++n) {
      const Texture& t = *digits[n];
      if (d.texture != t.id) continue;
      const float u0 = t.subRect ? t.offsetU : 0.0f, v0 = t.subRect ? t.offsetV : 0.0f;
      const float u1 = u0 + (t.subRect ? t.scaleU : 1.0f), v1 = v0 + (t.subRect ? t.scaleV : 1.0f);
      if (su > u0 && su < u1 && sv > v0 && sv < v1) return static_cast<int>(n);
    }
    return -1;
  };
  board_->SetTurnOrderHover(1);
  for (const auto& unit : units_) unit->Update();  // each unit takes its drawing position
  Shoot("units_attack_order.png");
  std::vector<std::pair<int, Point>> numbers;  // the digit and where its corner stands
  {
    PlacedRecorder rec;
    board_->DrawForeground();
    for (const RecordedDraw& d : rec.draws) {
      if (d.textured.empty()) continue;
      const int n = digitOf(d);
      // The tiles' damage previews use the same pictures inside each tile's own frame.
      const Point unit(static_cast<int>(d.textured[0].x) + 9,
                       static_cast<int>(d.textured[0].y) - 9);
      bool atAUnit = false;
      for (const auto& u : units_) atAUnit |= board_->TileToPixel(u->GetSpace()) == unit;
      if (n >= 0 && atAUnit) numbers.emplace_back(n, unit);
    }
  }
  ASSERT_FALSE(numbers.empty());
  for (size_t i = 0; i < numbers.size(); ++i)
    EXPECT_EQ(numbers[i].first, static_cast<int>(i + 1)) << "the numbers run without gaps";
  const auto numbered = [&](Pawn* p) {
    const Point at = board_->TileToPixel(p->GetSpace());
    for (const auto& [n, where] : numbers)
      if (where == at) return true;
    return false;
  };
  EXPECT_FALSE(numbered(unpoweredEnemy)) << "an unpowered unit does not attack";
  EXPECT_FALSE(numbered(wall)) << "nor does a unit without a weapon";
  EXPECT_FALSE(numbered(burning_)) << "nor a mech";
  EXPECT_TRUE(numbered(frozen_));
}

}  // namespace

namespace {

// In the colour-blind mode the purple tier mark is for the units whose type says so: the mechs
// and the ordinary enemies carry none. The tougher scorpion keeps its boss mark, which stands
// over it and not over the mech in front of it.
TEST_F(UnitsOnBoardTest, NoTierMarkOverMechsOrOrdinaryEnemies) {
  board_ = std::make_unique<Board>();
  ASSERT_TRUE(board_->LoadMap("grass_lake"));
  SetSetting("colorblind", 1);
  const std::vector<std::pair<std::string, Point>> behind = {{"Scorpion2", Point(2, 3)},
                                                             {"Scorpion1", Point(5, 2)}};
  std::vector<Pawn*> mechs;
  for (const auto& [type, at] : behind) {
    ASSERT_EQ(board_->GetPawn(at), nullptr);
    Put(type, TEAM_ENEMY, at);
    mechs.push_back(Put("PunchMech", TEAM_PLAYER, at + Point(1, 1)));
  }
  for (const auto& unit : units_) unit->Update();
  const auto image = Shoot("units_tier_marks.png");
  SetSetting("colorblind", 0);
  const auto near = [&](size_t i, int r, int g, int b) {
    return std::abs(image[i] - r) < 12 && std::abs(image[i + 1] - g) < 12 &&
           std::abs(image[i + 2] - b) < 12;
  };
  int purple = 0, boss = 0;
  for (size_t i = 0; i + 2 < image.size(); i += 3) {
    purple += near(i, 0xb2, 0x5a, 0xff);
    boss += near(i, 0xff, 0x3b, 0x6a);
  }
  EXPECT_EQ(purple, 0);
  EXPECT_GT(boss, 10) << "the tougher scorpion's mark";
  for (Pawn* mech : mechs) {
    const Point centre = board_->TileToScreen(mech->GetSpace());
    int marked = 0;
    for (int y = centre.y - 56; y < centre.y - 4; ++y)
      for (int x = centre.x - 24; x < centre.x + 24; ++x) {
        const size_t i = (static_cast<size_t>(y) * kUnitsOnBoardW + x) * 3;
        marked +=
            near(i, 0xff, 0xe3, 0x5a) || near(i, 0xb2, 0x5a, 0xff) || near(i, 0xff, 0x3b, 0x6a);
      }
    EXPECT_EQ(marked, 0) << "the mech at " << mech->GetSpace().x << "," << mech->GetSpace().y;
  }
}

}  // namespace
