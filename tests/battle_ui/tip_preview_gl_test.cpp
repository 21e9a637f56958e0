// Weapon tip previews, pop-event banners and the tutorial's demonstrations drawn with the game's
// pictures, fonts and scripts. Saved beside the test program for a person to look at:
// tip_preview_tooltip.png (a weapon tooltip with its preview in mid-shot), tip_preview_emerging.png
// (a preview with an enemy about to emerge), pop_event.png (a pop event over our buildings) and
// tip_demos.png (the three demonstrations).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/languages.h"
#include "battle_ui/tip_animation.h"
#include "battle_ui/tip_preview.h"
#include "battle_ui/tutorial_switches.h"
#include "battle_ui/voice_box.h"
#include "battle_ui/voice_popups.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_screen.h"
#include "board/link_fakes.h"
#include "board/power_bar.h"
#include "lua_api/lua_api.h"
#include "progress/achievements.h"
#include "progress/profiles.h"
#include "progress/statistics.h"
#include "render/gl_stacks.h"
#include "skills/passive_skills.h"
#include "skills/skill.h"
#include "skills/tip_preview.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "ui/gamepad.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"

namespace {

constexpr int kTipPreviewW = 1280;
constexpr int kTipPreviewH = 720;

// The tooltips' way to the previews, as the program installs it.
class PreviewHost : public TipPreviewHost {
 public:
  void DrawTipPreview(const std::string& weapon, Point at) override {
    ::DrawTipPreview(GetTipPreview(weapon), at);
  }
};

class TipPreviewScreens : public BoardScreenBase {
 protected:
  void SetUp() override {
    OpenGameWithFontStyles(kTipPreviewW, kTipPreviewH);
    SetLanguageIndex(1);
    ClearTipPreviews();
    FrameTimer::Reset();
    FrameTimer::UpdateAt(10.0, 10.0);  // every frame 0.01 s
  }
  void TearDown() override {
    ClearTipPreviews();
    SetLanguageIndex(0);
    BoardScreenBase::TearDown();
  }
  // Pixels of the saved picture inside the rectangle brighter than a dark background.
  static int Lit(const std::vector<unsigned char>& image, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const size_t i = (static_cast<size_t>(y) * kTipPreviewW + x) * 3;
        if (image[i] + image[i + 1] + image[i + 2] > 90) ++count;
      }
    return count;
  }
  // Pixels of the saved picture inside the rectangle in a strong red, as the alerts' text.
  static int Red(const std::vector<unsigned char>& image, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const size_t i = (static_cast<size_t>(y) * kTipPreviewW + x) * 3;
        if (image[i] > 200 && image[i + 1] < 100 && image[i + 2] < 100) ++count;
      }
    return count;
  }
};

// An unequipped weapon of a class the squad has: no wrong-class notice, and the preview drawn
// in the tooltip, here at the moment of the shot.
TEST_F(TipPreviewScreens, AWeaponTooltipShowsItsPreviewMidShot) {
  BoardSpace::LoadTileset("tiles_grass");
  PreviewHost host;
  EngineLink<TipPreviewHost>::Install(&host);
  SetTipPreviewMech("Prime", "PunchMech");
  SetTipPreviewMech("Ranged", "LobberMech");
  Board board;
  board.SetSize(Point(8, 8));
  auto punch = Skill::Create(&board, "Prime_Punchmech", 1);
  auto lobber = Skill::Create(&board, "Ranged_Lobber", 1);
  const SkillTooltip measured =
      Skill::MeasureTooltip("Prime_Punchmech", 0, "", false, true, Point(0, 0));
  EXPECT_FALSE(measured.wrongClass);
  EXPECT_FALSE(measured.showNotice);

  Rect2D first, second;
  // 1.55 s: the punch lands at half of its 3 s; the lobber's 4 s cycle is in its marks.
  for (int frame = 0; frame < 155; ++frame) {
    BeginFrame(kTipPreviewW, kTipPreviewH);
    first = punch->BuildTooltip(Point(80, 60), 0, Point(-1, -1));
    second = lobber->BuildTooltip(Point(560, 60), 0, Point(-1, -1));
  }
  const std::vector<unsigned char> image = Save("tip_preview_tooltip.png");
  TipPreview& shown = GetTipPreview("Prime_Punchmech");
  EXPECT_EQ(shown.step, 2) << "the shot";
  EXPECT_EQ(GetTipPreview("Ranged_Lobber").step, 1) << "the marks";
  // Each tooltip's preview window shows its board.
  for (const Rect2D& r : {first, second})
    EXPECT_GT(Lit(image, r.x, r.y, r.x + r.w, r.y + r.h), 3000);

  // The other weapons' scenes: a two-click weapon, a passive with a second unit's shot, and an
  // enemy's attack on the squad's mech, each at 1.6 s of its cycle.
  SetTipPreviewMech("Brute", "BulwarkMech");
  auto bash = Skill::Create(&board, "Brute_Shieldbash", 1);
  auto passive = Skill::Create(&board, "Passive_FriendlyFire", 1);
  auto sting = Skill::Create(&board, "ScorpionAtk1", 1);
  for (int frame = 0; frame < 160; ++frame) {
    BeginFrame(kTipPreviewW, kTipPreviewH);
    bash->BuildTooltip(Point(20, 60), 0, Point(-1, -1));
    passive->BuildTooltip(Point(440, 60), 0, Point(-1, -1));
    sting->BuildTooltip(Point(860, 60), 0, Point(-1, -1));
  }
  Save("tip_preview_tooltips_more.png");
  EXPECT_TRUE(GetTipPreview("ScorpionAtk1").userIsEnemy);
  EXPECT_EQ(GetTipPreview("ScorpionAtk1").units[1].unit->GetType(), "PunchMech");

  // An undrawn preview stands still.
  const float time = shown.timer.time;
  FrameTimer::UpdateAt(20.0, 20.0);
  FrameTimer::UpdateAt(30.0, 30.0);
  EXPECT_EQ(shown.timer.time, time);
  EXPECT_EQ(shown.step, 2);
}

// An enemy about to emerge in a preview shows its mark without the battle's warning: no alert
// on any tile (in the window or beyond it), no warning sound and no radio line; a battle's board
// still warns.
TEST_F(TipPreviewScreens, AnEmergingEnemyInAPreviewRaisesNoWarning) {
  std::vector<std::string> calls;
  RecordingVoice voice(calls);
  EngineLink<VoiceLink>::Install(&voice);
  ResetSoundState();
  Sound().initialised = true;
  BoardSpace::LoadTileset("tiles_grass");
  SetTipPreviewMech("Ranged", "LobberMech");
  const auto warned = [&] {
    return std::count(calls.begin(), calls.end(), "voice Emerge_Detected -1") > 0 ||
           std::count(Sound().debugLog.begin(), Sound().debugLog.end(),
                      "/ui/battle/emerge_warning") > 0;
  };
  const auto alerted = [](Board& board) {
    for (int x = 0; x < board.GetSize().x; ++x)
      for (int y = 0; y < board.GetSize().y; ++y)
        if (board.GetSpace(x, y).alert.IsShowing()) return true;
    return false;
  };

  // The lobber's scene queues a scorpion to emerge at (1, 2); 1.5 s of frames show its mark.
  TipPreview& preview = GetTipPreview("Ranged_Lobber");
  const Point at(200, 200);
  bool marked = false;
  bool alerts = false;
  for (int frame = 0; frame < 150; ++frame) {
    BeginFrame(kTipPreviewW, kTipPreviewH);
    DrawTipPreview(preview, at);
    marked = marked || preview.board->GetSpace(Point(1, 2)).IsEmerging();
    alerts = alerts || alerted(*preview.board);
  }
  const std::vector<unsigned char> image = Save("tip_preview_emerging.png");
  ASSERT_FALSE(preview.invalid);
  EXPECT_TRUE(marked) << "the emerge mark was shown";
  EXPECT_FALSE(alerts) << "no alert on the preview's tiles";
  EXPECT_FALSE(warned()) << "no warning sound or radio line";
  EXPECT_GT(Lit(image, at.x, at.y, at.x + 160, at.y + 135), 3000) << "the preview is drawn";
  EXPECT_EQ(Lit(image, 0, 0, kTipPreviewW, kTipPreviewH),
            Lit(image, at.x - 2, at.y - 2, at.x + 162, at.y + 137))
      << "nothing is drawn beyond the preview's window";
  // The warning's banner would stand over the top right of the window, its text in red.
  EXPECT_EQ(Red(image, at.x + 90, at.y + 2, at.x + 160, at.y + 22), 0) << "no banner";

  // A battle's board warns as its enemy's mark appears.
  Board battle;
  battle.SetSize(Point(8, 8));
  battle.PlaceQueuedSpawn(gPawnFactory.CreatePawn("Scorpion1"), Point(4, 4));
  for (int frame = 0; frame < 10 && !battle.GetSpace(Point(4, 4)).IsEmerging(); ++frame)
    battle.Update();
  EXPECT_TRUE(battle.GetSpace(Point(4, 4)).IsEmerging());
  EXPECT_EQ(battle.GetSpace(Point(4, 4)).alert.GetText(), "Alert_Warning");
  EXPECT_TRUE(alerted(battle));
  EXPECT_TRUE(warned());
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "voice Emerge_Detected -1"), 1);

  battle.ClearEmergeQueue();
  ResetSoundState();
}

TEST_F(TipPreviewScreens, APopEventOverOurBuildings) {
  BoardSpace::LoadTileset("tiles_grass");
  Board board;
  ASSERT_TRUE(board.LoadMap("grass_lake"));
  BoardSpace::LoadTileset("tiles_grass");
  // As in a mission: the board follows the board-scale option, which the banners undo.
  board.SetUseBoardScale(true);
  board.StartPopEvent("Smoked");
  // 1.2 s of frames: the first banner is rising, the second has just appeared.
  std::vector<unsigned char> image;
  for (int frame = 0; frame < 120; ++frame) {
    board.Update();
    if (frame < 119) {
      BeginFrame(kTipPreviewW, kTipPreviewH);
      GL_PushMatrix();
      GL_Translate(board.GetOrigin(-1));
      board.Draw(0);
      GL_PopMatrix();
    }
  }
  image = ShootBoard(board, "pop_event.png");
  int showing = 0;
  for (const Point& p : board.GetBuildings()) {
    const PopEventBanner& banner = board.GetSpace(p).tileText;
    if (!banner.GetText().empty() && banner.GetDelay() <= 0.0f && banner.GetTimer().active)
      ++showing;
  }
  EXPECT_EQ(showing, 2);
}

TEST_F(TipPreviewScreens, TheThreeDemonstrations) {
  BoardSpace::LoadTileset("tiles_grass");
  PushAnim damaging;
  damaging.SetDamage(1);
  PushAnim airPush;
  DamageAnim burst;
  Pawn* pushed = damaging.GetUnit();
  Pawn* blown = airPush.GetUnit();
  ASSERT_NE(pushed, nullptr);
  ASSERT_NE(blown, nullptr);
  const int health = pushed->GetHealth();

  // The first drawn frame shows the situation before the push, with the step still unset.
  BeginFrame(kTipPreviewW, kTipPreviewH);
  damaging.Draw(Point(200, 250));
  EXPECT_EQ(damaging.GetStep(), 0) << "the update of the first frame";
  EXPECT_EQ(pushed->GetSpace(), Point(0, 1));

  // Steps switch at 1.5 s and at 3.0 s.
  std::vector<std::pair<int, int>> changes;
  int last = damaging.GetStep();
  for (int frame = 1; frame < 320; ++frame) {
    BeginFrame(kTipPreviewW, kTipPreviewH);
    damaging.Draw(Point(200, 250));
    airPush.Draw(Point(560, 250));
    burst.Draw(Point(920, 250));
    if (damaging.GetStep() != last) changes.emplace_back(frame, damaging.GetStep());
    last = damaging.GetStep();
    if (frame == 160) {
      EXPECT_EQ(pushed->GetSpace(), Point(0, 0)) << "pushed one tile up";
      EXPECT_EQ(pushed->GetHealth(), health - 1);
      EXPECT_EQ(blown->GetHealth(), blown->state.health.GetMax()) << "a push without damage";
      EXPECT_TRUE(damaging.GetTile(Point(0, 1)).HasAnimation("explopush1_0"));
      EXPECT_TRUE(airPush.GetTile(Point(0, 1)).HasAnimation("airpush_0"));
      EXPECT_TRUE(burst.GetTile(Point(0, 0)).HasAnimation("ExploAir2"));
    }
  }
  ASSERT_GE(changes.size(), 2u);
  EXPECT_NEAR(changes[0].first, 150, 2);
  EXPECT_EQ(changes[0].second, 1);
  EXPECT_NEAR(changes[1].first, 300, 2);
  EXPECT_EQ(changes[1].second, 0);
  EXPECT_EQ(pushed->GetHealth(), health) << "given back in step 0";

  // Shown mid-push: the damaging push and the air push just after the hit, the burst likewise.
  for (int frame = 0; frame < 158; ++frame) {
    BeginFrame(kTipPreviewW, kTipPreviewH);
    damaging.Draw(Point(200, 250));
    airPush.Draw(Point(560, 250));
    burst.Draw(Point(920, 250));
  }
  const std::vector<unsigned char> image = Save("tip_demos.png");
  EXPECT_GT(Lit(image, 100, 150, 400, 450), 2000);
  EXPECT_GT(Lit(image, 820, 150, 1120, 450), 1000);

  // A point off the mini board answers the empty tile.
  EXPECT_EQ(&damaging.GetTile(Point(5, 5)), &damaging.GetTile(Point(-1, 0)));
  EXPECT_NE(&damaging.GetTile(Point(5, 5)), &damaging.GetTile(Point(0, 0)));

  // A demonstration that is not drawn keeps its timer and step.
  const float time = burst.GetTimer().time;
  FrameTimer::UpdateAt(20.0, 20.0);
  EXPECT_EQ(burst.GetTimer().time, time);
}

}  // namespace
