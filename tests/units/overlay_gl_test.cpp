// The marks over units and the pilot boxes with the game's own pictures and fonts: a row of
// units with health bars (one losing a point, one with a previewed hit), status and tier marks,
// turn marks, deployment marks and a rising experience popup; beside them three pilot boxes
// (a trained pilot with the portrait, one with a powered special ability, the autopilot) and a
// damaged portrait glitching. The picture is saved beside the test program (unit_overlay.png)
// for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/screen_metrics.h"
#include "board/battle_model_state.h"
#include "board/board.h"
#include "core/engine_link.h"
#include "data/data_dir.h"
#include "formats/resource_archive.h"
#include "lua_api/lua_api.h"
#include "render/animation.h"
#include "render/gl_primitives.h"
#include "render/gl_window.h"
#include "render/resource_control.h"
#include "render/screen_shot.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"
#include "text/font_control.h"
#include "text/text_tables.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

constexpr int kOverlayW = 1280;
constexpr int kOverlayH = 720;

// The font files of the archive go to the font control, as in the game.
class FontFiles : public ResourceHost {
 public:
  void AddFontFile(const std::uint8_t* data, int size, const std::string& name) override {
    g_FontControl.AddFontFile(data, size, name);
  }
};

class UnitOverlayTest : public GLWindowTest {
 protected:
  void SetUp() override {
    OpenWindow(kOverlayW, kOverlayH);
    StoreWindowSize(Point(kOverlayW, kOverlayH));
    StoreRenderSize(Point(kOverlayW, kOverlayH));
    ASSERT_TRUE(InitLayer(false)) << initOutput_;
    InstallLuaBindings();
    testing::internal::CaptureStdout();
    const bool failed = StartFreshLua();
    InitLanguageTexts();
    gResourceControl.Init();
    ResourceArchiveFile archive(DataDir() + "resource.dat");
    for (const ArchiveIndexEntry& entry : archive.Entries()) {
      if (entry.name.rfind("img/", 0) != 0 || entry.name.rfind("img/mouse", 0) == 0) continue;
      const std::vector<std::uint8_t> data = archive.ReadData(entry);
      gResourceControl.RouteImage(entry.name, data.data(), static_cast<int>(data.size()));
    }
    EngineLink<ResourceHost>::Install(&fonts_);
    gResourceControl.SetArchivePath(DataDir() + "resource.dat");
    gResourceControl.LoadFontResources("fonts/");
    g_FontControl.LoadStyleScript();
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(failed) << log << gActiveLua.GetError();
    ASSERT_EQ(ScriptErrorIn(log), "") << log;
    ClearAnimDefCache();
    ResetBattleModelState();
    GameEventLog::Reset();
    FrameTimer::Reset();
    FrameTimer::UpdateAt(1000.0, 1000.0);
  }
  void TearDown() override {
    board_.reset();
    units_.clear();
    ResetBattleModelState();
    g_FontControl.FreeAllFonts();
    g_FontControl.ClearStyleCache();
    gResourceControl.FreeImages();
    FrameTimer::Reset();
    GameEventLog::Reset();
    ResetScreenMetrics();
    ResetEngineLinks();
    GLWindowTest::TearDown();
  }

  Pawn* Put(const std::string& type, int team, Point tile, int health) {
    units_.push_back(std::make_unique<Pawn>(type, team));
    Pawn* p = units_.back().get();
    if (type.find("Mech") != std::string::npos) p->SetMech();
    p->state.health = ValueBar(health);
    board_->AddPawn(p, tile);
    return p;
  }

  FontFiles fonts_;
  std::unique_ptr<Board> board_;
  std::vector<std::unique_ptr<Pawn>> units_;
};

TEST_F(UnitOverlayTest, RowOfUnitsAndPilotBoxes) {
  board_ = std::make_unique<Board>();
  board_->SetSize(Point(8, 8));
  board_->showAllHealth = true;

  ASSERT_EQ(gActiveLua.RunString("Hornet1.Tier = 2"), "");
  Pawn* mech = Put("PunchMech", TEAM_PLAYER, Point(0, 0), 3);
  mech->AddWeapon("Prime_Punchmech");
  mech->SetActive(true);
  Pawn* boosted = Put("Scorpion1", TEAM_ENEMY, Point(1, 0), 3);
  boosted->state.bBoosted = true;
  Pawn* boss = Put("Hornet1", TEAM_ENEMY, Point(2, 0), 4);
  boss->MarkDamagePreview(2, 0, false);
  Pawn* hurt = Put("Beetle1", TEAM_ENEMY, Point(3, 0), 3);
  hurt->state.health.ChangeAnimated(-1);
  Pawn* blocked = Put("BulwarkMech", TEAM_PLAYER, Point(4, 0), 3);
  blocked->SetHighlightMode(3);
  Pawn* landing = Put("LobberMech", TEAM_PLAYER, Point(5, 0), 3);
  landing->SetHighlightMode(1);
  landing->SetSelected(true);
  Pawn* killed = Put("Scorpion1", TEAM_ENEMY, Point(6, 0), 2);
  killed->xpPopups.emplace_back(2);
  killed->xpPopups.back().tracker.time = 0.3f;

  // Game event 5: the player's turn ran in the last frame.
  GameEventLog::AddEvent(5, 0);
  GameEventLog::EndFrame();

  Pilot trained("Pilot_Original");
  trained.ForceFirstSkill("Health");
  trained.AddXp(7);
  Pilot powered("Pilot_Bastion");
  powered.SetPower(PowerSlots(std::vector<int>{PowerSlots::kOn}));
  Pilot machine("Pilot_Artificial");
  machine.SetArtificial(true);
  Pilot damaged("Pilot_Courier");
  damaged.SetPortraitState(1);
  for (int i = 0; i < 400 && damaged.glitchSlices.empty(); ++i) damaged.UpdatePortraitAnimation();
  ASSERT_FALSE(damaged.glitchSlices.empty());

  BeginFrame(kOverlayW, kOverlayH);
  DrawRect(0, 0, kOverlayW, kOverlayH, GL_Color(40, 50, 68, 1));
  const int tints = GL_GetTintDepth();
  for (size_t i = 0; i < units_.size(); ++i) {
    Pawn* unit = units_[i].get();
    GL_PushMatrix();
    GL_Translate(Point(70 + static_cast<int>(i) * 80, 200));
    GL_Scale(1.0f);
    unit->Draw(false, 0);
    unit->DrawOverlay(false, unit->GetSpace());
    GL_PopMatrix();
  }
  EXPECT_EQ(GL_GetTintDepth(), tints);
  EXPECT_EQ(killed->xpPopups.size(), 1u) << "the popup still rises";

  Rect2D box;
  trained.DrawInfoBox(box, Point(40, 330), false, true);
  EXPECT_EQ(box.x, 40);
  powered.DrawInfoBox(box, Point(330, 330), false, false);
  machine.DrawInfoBox(box, Point(620, 330), false, false);
  EXPECT_EQ(box.h, 110);
  damaged.DrawPortraitAnimated(Point(900, 330), 2, false);
  EXPECT_EQ(GL_GetTintDepth(), tints);
  const auto image = SaveScreen(kOverlayW, kOverlayH, "unit_overlay.png");

  // The autopilot's box is filled with the box colour (13, 15, 23) near its bottom.
  const unsigned char* px = &image[((box.y + box.h - 10) * kOverlayW + box.x + 20) * 3];
  EXPECT_NEAR(px[0], 13, 3);
  EXPECT_NEAR(px[2], 23, 3);
}

}  // namespace
