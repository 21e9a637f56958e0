// The environment warning box and the attack-order panel over our "kill" mission on a grass
// map, and reward items at both scales with a tooltip. The pictures are saved for a person to
// look at:
//   battle_order_panel.png   the mission with a burning enemy, a conveyor environment and three
//                            enemies; the attack-order view held, so its list is open
//   reward_items.png         a pilot, a weapon with a passive, cores, power and a repair kit as
//                            item boxes (scale 2) and as small items (scale 1), with the
//                            cores' tooltip, and a power counter bottom right
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_screen.h"
#include "lua_api/lua_api.h"
#include "mission/board_player.h"
#include "mission/mission_internals.h"
#include "render/gl_primitives.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_lookups.h"
#include "squad_screen.h"
#include "text/font_control.h"
#include "units/effect_applier.h"
#include "units/pawn.h"

namespace {

constexpr int kBattlePanelsW = 1280;
constexpr int kBattlePanelsH = 720;

// A campaign whose grid is one below full.
class HalfFullCampaign : public EffectApplier {
 public:
  ValueBar GetPower() override { return ValueBar(6, 7); }
  int GetOverflowGain(int) override { return 0; }
};

class BattlePanelsScreen : public BoardScreenBase {
 protected:
  void SetUp() override {
    // The font styles: tooltips and the order list ask "TooltipText".
    OpenGameWithFontStyles(kBattlePanelsW, kBattlePanelsH);
    // The small face of the passive label (id 5), which the game window loads with the rest.
    ResourceArchiveFile archive(DataDir() + "resource.dat");
    for (const ArchiveIndexEntry& entry : archive.Entries()) {
      if (entry.name != "fonts/c&c.ttf") continue;
      fontFiles_.push_back(archive.ReadData(entry));
      g_FontControl.AddFontFile(fontFiles_.back().data(),
                                static_cast<int>(fontFiles_.back().size()), entry.name);
    }
    Pawn::ResetIdCounter();
    GameEventLog::Reset();
    ResetSettings();
    FrameTimer::UpdateAt(1000.0 / 32.0, 1000.0 / 32.0);
    BoardSpace::ResetTileset();
    BoardSpace::LoadTileset("tiles_grass");
    EngineLink<ActiveLuaLinks>::Install(&links_);
    srand(5);
  }
  void TearDown() override {
    player_.reset();
    SetCampaignApplier(nullptr);
    links_.SetBoard(gActiveLua, nullptr);
    links_.SetPawn(gActiveLua, nullptr);
    units_.clear();
    BoardSpace::ResetTileset();
    ResetSettings();
    BoardScreenBase::TearDown();
  }
  // Pixels of roughly that colour inside the rectangle.
  static int Count(const std::vector<unsigned char>& image, const Rect2D& r, int red, int green,
                   int blue) {
    int n = 0;
    for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, kBattlePanelsH); ++y)
      for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, kBattlePanelsW); ++x) {
        const unsigned char* px = &image[(static_cast<std::size_t>(y) * kBattlePanelsW + x) * 3];
        if (std::abs(px[0] - red) < 10 && std::abs(px[1] - green) < 10 &&
            std::abs(px[2] - blue) < 10)
          ++n;
      }
    return n;
  }

  std::unique_ptr<BoardPlayer> player_;
  std::vector<std::unique_ptr<Pawn>> units_;
  GameLuaLinks links_;
};

TEST_F(BattlePanelsScreen, TheWarningBoxAndTheOrderListOverAMission) {
  player_ = std::make_unique<BoardPlayer>();
  player_->StartMission("Mission_Kill", MissionKind::kOrdinary, 1, "grass_fields");
  Board& board = *player_->GetBoard();
  const Point places[] = {Point(1, 2), Point(2, 4), Point(1, 5)};
  for (int id = 0; id < 3; ++id) board.AddPawn(MakeSquadMech(units_, id, false), places[id]);
  player_->StartBattle();
  // Exactly three acting enemies, one of them burning.
  std::vector<Pawn*> enemies;
  for (Pawn* unit : board.GetPawnList())
    if (unit->IsEnemy()) enemies.push_back(unit);
  const Point spots[] = {Point(5, 2), Point(6, 4), Point(5, 6)};
  for (std::size_t i = enemies.size(); i < 3; ++i) {
    units_.push_back(std::make_unique<Pawn>("Scorpion1", TEAM_ENEMY));
    Pawn* enemy = units_.back().get();
    enemy->AddWeapon("Move");
    enemy->AddWeapon("ScorpionAtk1");
    board.AddPawn(enemy, spots[i]);
    enemies.push_back(enemy);
  }
  ASSERT_GE(enemies.size(), 3u);
  enemies[0]->SetFire(true);
  // The mission's environment acts this turn.
  EnvWarning& warning = player_->GetEnvWarning();
  warning.icon = gResourceControl.GetImage("combat/icons/icon_fire_glow.png");
  warning.combatNameKey = "Order_Env";
  warning.inQueue = true;
  warning.box = Rect2D(-1, -1, warning.icon->texture->width, warning.icon->texture->height + 20);
  SetPhase(*player_, BoardPlayer::kPlayerTurn);
  player_->SetOverlayKeyHeld(true);
  for (int i = 0; i < 40; ++i) {
    player_->Update();
    GameEventLog::EndFrame();
  }
  OrderOverlay& overlay = player_->GetOrderOverlay();
  EXPECT_TRUE(overlay.anyOnFire);
  EXPECT_TRUE(overlay.environmentQueued);
  EXPECT_GE(overlay.enemyActions, 3);
  EXPECT_EQ(overlay.GetFirstEnemyNumber(), 3);

  BeginFrame(width_, height_);
  player_->DrawBoard();
  player_->Draw();
  const auto image = Save("battle_order_panel.png");
  // The list's dark fill and its white outline, and the warning box at its layout point.
  const Rect2D list = *gResourceControl.GetBox("order_info");
  EXPECT_GT(Count(image, Rect2D(list.x, list.y, list.w, overlay.GetPanelHeight()), 13, 15, 23),
            list.w * 60);
  EXPECT_GT(Count(image, Rect2D(list.x, list.y, list.w, 3), 255, 255, 255), list.w * 2);
  const Point at = GetImageLoc("environment_info");
  EXPECT_GT(Count(image, Rect2D(at.x - 30, at.y - 20, 60, 60), 35, 42, 59), 100);
  // Each row's icon follows its text, also on the enemies' row whose range moves the text.
  ASSERT_EQ(overlay.drawnRows.size(), overlay.GetRows().size());
  for (const auto& [text, icon] : overlay.drawnRows) {
    if (icon.w == 0) continue;
    EXPECT_GE(icon.x, text.x + text.w + 3) << "text from " << text.x << ", " << text.w << " wide";
  }
}

TEST_F(BattlePanelsScreen, RewardItemsAtBothScalesWithATooltip) {
  HalfFullCampaign campaign;
  SetCampaignApplier(&campaign);
  Effect pilot;
  pilot.pilot = "Pilot_Bastion";
  Effect weapon;
  weapon.weapon = "Passive_FriendlyFire";
  Effect cores;
  cores.cores = 2;
  Effect power;
  power.power = 2;
  Effect repair;
  repair.repair = 1;
  for (Effect* e : {&pilot, &weapon}) e->ResolveRandomDrops(false);
  ASSERT_NE(pilot.pilotObject, nullptr);
  ASSERT_NE(weapon.weaponObject, nullptr);

  BeginFrame(width_, height_);
  DrawRect(0, 0, kBattlePanelsW, kBattlePanelsH, GL_Color(24, 28, 41, 1));
  const Effect* items[] = {&pilot, &weapon, &cores, &power, &repair};
  std::vector<Rect2D> boxes;
  for (int i = 0; i < 5; ++i) {
    boxes.push_back(items[i]->DrawItemBox(COLOR_WHITE, Point(60 + i * 170, 120)));
    items[i]->DrawItem(Point(60 + i * 170, 330), 1);
  }
  cores.DrawTooltip(Point(400, 420));
  // A counter as the top bar shows one: the icon and its count centred together.
  const Point corner =
      DrawIconCount(COLOR_WHITE, Point(1000, 500), "combat/icons/icon_power.png", 7);
  const auto image = Save("reward_items.png");
  ImageData* icon = gResourceControl.GetImage("combat/icons/icon_power.png");
  EXPECT_EQ(corner.y, 500 - icon->texture->height / 2);
  EXPECT_LT(corner.x, 1000 - icon->texture->width / 2);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // Every box has its white outline and something drawn inside it.
    EXPECT_GT(Count(image, Rect2D(boxes[i].x, boxes[i].y, boxes[i].w, 2), 255, 255, 255),
              boxes[i].w / 2)
        << i;
  }
  EXPECT_EQ(cores.GetTooltipKey(), "BuyCore");
  EXPECT_EQ(power.GetTooltipKey(), "BuyPower");
  EXPECT_FALSE(power.IsPowerWasted());
  EXPECT_EQ(gActiveLua.GetError(), "");
}

}  // namespace
