// The results screen drawn as the game draws it: our kill mission's board with three squad mechs
// flies into its frame, the objective rows are revealed one by one beside the pilot rows and the
// civilians, the CEO speaks; then the pod page, its door opened by a click and its contents.
// Frames take 1/32 s. Pictures at 1280 x 720, 1920 x 1080 and 1024 x 768 are saved beside the test
// program:
//   victory_flying_<w>.png    the board flying in from the whole screen
//   victory_rows_<w>.png      every row revealed, pilot rows (one promoted, one killed, one
//                             artificial), the civilians, the CEO's line and Continue
//   victory_pod_closed_<w>.png the pod page with its door shut and pulsing, "OPEN" beside it
//   victory_pod_items_<w>.png the door slid away and the two items (a weapon, its cores), each
//                             picture inside its card's frame
//   victory_pod_open_<w>.png  the door slid away and the two items (a weapon, its cores), one
//                             hovered with its tooltip

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/settings.h"
#include "battle_ui/objective_list.h"
#include "battle_ui/objective_reward_row.h"
#include "board/board.h"
#include "board/board_screen.h"
#include "board/campaign_link.h"
#include "core/random.h"
#include "lua_api/lua_api.h"
#include "mission/board_player.h"
#include "mission/victory_screen.h"
#include "render/image_data.h"
#include "render/placed_quads.h"
#include "script/lua_call.h"
#include "script/lua_lookups.h"
#include "squad_screen.h"
#include "support/corporation_link.h"
#include "support/unseen_frame.h"
#include "text/text_label.h"
#include "text/text_tables.h"
#include "units/effect_applier.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

using CurrentCorporationLink = TestCorporationLink;

struct Counters : EffectApplier {
  Point GetCounterPosition(int) override { return counter; }
  bool ApplyEffect(Effect effect) override {
    applied.push_back(effect);
    return true;
  }
  std::vector<Effect> applied;
  Point counter{60, 30};
};

RepObj Objective(const std::string& text, int category, int rep, int potential) {
  RepObj objective(text, rep, potential);
  objective.category = category;
  return objective;
}

struct SizeCase {
  int w, h;
};

class VictoryScreenWindow : public BoardScreenBase, public testing::WithParamInterface<SizeCase> {
 protected:
  void SetUp() override {
    const SizeCase c = GetParam();
    width = c.w;
    height = c.h;
    OpenGameWithFontStyles(width, height);
    Pawn::ResetIdCounter();
    GameEventLog::Reset();
    ResetSettings();
    FrameTimer::UpdateAt(1000.0 / 32.0, 1000.0 / 32.0);
    BoardSpace::ResetTileset();
    BoardSpace::LoadTileset("tiles_grass");
    EngineLink<ActiveLuaLinks>::Install(&links);
    EngineLink<CampaignLink>::Install(&corporationLink);
    SetCampaignApplier(&counters);
    srand(8);
    corporationLink.corporation.ceo_personality = "CEO_Meadow";
    corporationLink.corporation.ceoImage = "ceo/ceo_meadow";
    player = std::make_unique<BoardPlayer>();
    player->StartMission("Mission_Kill", MissionKind::kOrdinary, 1, "grass_fields");
    for (int id = 0; id < 3; ++id) player->GetBoard()->AdoptPawns({MakeSquadMech(units, id, true)});
    player->StartBattle();
  }
  void TearDown() override {
    player.reset();
    SetCampaignApplier(nullptr);
    links.SetBoard(gActiveLua, nullptr);
    links.SetPawn(gActiveLua, nullptr);
    units.clear();
    BoardSpace::ResetTileset();
    ResetSettings();
    BoardScreenBase::TearDown();
  }
  // The screen filled as the mission fills it at a won end.
  VictoryScreen& Fill(bool pod) {
    VictoryScreen& screen = player->GetResultsScreen();
    std::vector<Pawn*> mechs = player->GetBoard()->GetTeamPawns(TEAM_MECH);
    // Two pilots, one of them promoted this mission, and a mech flown by its artificial pilot;
    // the second mech was destroyed.
    if (mechs.size() >= 3) {
      for (int i = 0; i < 2; ++i) mechs[i]->SetPilot(std::make_shared<Pilot>("Pilot_Original"));
      mechs[0]->GetPilot()->AddXp(mechs[0]->GetPilot()->GetXpMax());
      mechs[1]->Kill(true);
    }
    screen.SetPawns(mechs);
    screen.SetBoard(player->GetBoard());
    screen.SetObjectives({Objective("Obj_KillAll", REWARD_REP, 1, 1),
                          Objective("Obj_GridDamage", REWARD_POWER, 0, 1),
                          Objective("Pod_Objective", REWARD_POD, 1, 1)});
    screen.SetResult(BoardPlayer::kWon);
    Effect reward;
    reward.weapon = "Prime_Punchmech";
    reward.cores = 2;
    reward.ResolveRandomDrops(false);
    screen.SetPod(pod ? PodState::kOnBoard : PodState::kNone, reward, false);
    screen.SetCeoText(CallLuaMethod<std::string>(gActiveLua, "Mission_Kill", "GetCeoClosing",
                                                 std::string("CEO_Meadow")));
    return screen;
  }
  // Nobody reads these frames' pixels: a picture is drawn afresh (Shoot).
  void Frame(VictoryScreen& screen, int n = 1) {
    const UnseenFrame unseen;
    for (int i = 0; i < n; ++i) DrawnFrame(screen);
  }
  // A frame whose pixels the test reads.
  void DrawnFrame(VictoryScreen& screen) {
    screen.Update();
    BeginFrame(width, height);
    player->DrawBoard();
    screen.DrawOverlay();
    GameEventLog::EndFrame();
  }
  std::vector<unsigned char> Shoot(VictoryScreen& screen, const std::string& file) {
    screen.Update();
    BeginFrame(width, height);
    player->DrawBoard();
    screen.DrawOverlay();
    return Save(file + "_" + std::to_string(width) + ".png");
  }
  void ClickAt(VictoryScreen& screen, Point p) {
    screen.OnMouseMove(p.x, p.y);
    screen.OnClick();
  }
  template <typename Condition>
  bool FramesUntil(VictoryScreen& screen, Condition condition, int limit = 600) {
    for (int i = 0; i < limit && !condition(); ++i) Frame(screen);
    return condition();
  }

  int width = 0;
  int height = 0;
  GameLuaLinks links;
  CurrentCorporationLink corporationLink;
  Counters counters;
  std::vector<std::unique_ptr<Pawn>> units;
  std::unique_ptr<BoardPlayer> player;
};

TEST_P(VictoryScreenWindow, TheBoardFliesInAndTheRowsRevealThenContinueLeadsToThePod) {
  VictoryScreen& screen = Fill(true);
  player->ChangeTurn(BoardPlayer::kClosed);
  screen.Open();
  ASSERT_TRUE(screen.IsShown());
  Frame(screen, 3);
  Shoot(screen, "victory_flying");
  EXPECT_TRUE(screen.GetMapZoom().active);
  EXPECT_TRUE(screen.GetShownRows().empty()) << "no row while the board flies";

  ASSERT_TRUE(FramesUntil(screen, [&] { return screen.IsContinueActive(); }));
  EXPECT_EQ(screen.GetShownRows().size(), 3u);
  EXPECT_TRUE(screen.IsCeoSpeaking());
  Frame(screen, 10);
  const std::vector<unsigned char> rows = Shoot(screen, "victory_rows");
  // The board's frame is edged on all four sides: its right edge too.
  const Rect2D map = BoxRef("victory_map").GetRect();
  for (int y : {map.y + 20, map.y + map.h / 2, map.y + map.h - 20}) {
    const size_t at = (static_cast<size_t>(y) * width + map.x + map.w - 1) * 3;
    EXPECT_NEAR(rows[at], 73, 2) << y;
    EXPECT_NEAR(rows[at + 1], 92, 2) << y;
    EXPECT_NEAR(rows[at + 2], 121, 2) << y;
  }
  // The Continue button: at least 200 wide, 49 high, its right edge on the panel's.
  const Rect2D button = screen.GetContinueRect();
  const Rect2D stats = BoxRef("victory_stats").GetRect();
  // The panel and the board's frame keep the screen's sides at bay, by the same margin on each,
  // and the board (with its units) lies whole inside the frame: nothing drawn on the frame's
  // inner columns along its left and right edges.
  EXPECT_GE(stats.x, 20) << "left of the panel";
  EXPECT_EQ(width - (map.x + map.w), stats.x) << "right of the board's frame";
  {
    int covered = 0;
    for (int y = map.y + 4; y < map.y + map.h - 4; ++y)
      for (int x : {map.x + 3, map.x + map.w - 4}) {
        const unsigned char* p = &rows[(static_cast<size_t>(y) * width + x) * 3];
        if (std::abs(p[0] - 13) > 6 || std::abs(p[1] - 15) > 6 || std::abs(p[2] - 23) > 6)
          ++covered;
      }
    EXPECT_EQ(covered, 0) << "the board reaches the frame's side";
  }
  EXPECT_GE(button.w, 200);
  EXPECT_EQ(button.h, 49);
  EXPECT_EQ(button.x + button.w, stats.x + stats.w);
  EXPECT_EQ(button.y, stats.y + stats.h + screen.GetPanelOffset().y - 1);
  // The civilians' label and count keep clear of the panel's right edge: no letter within 12
  // pixels of it, and they are centred right of the pilots' dividing line.
  {
    const Rect2D panel = screen.GetPanelRect();
    const Point offset = screen.GetPanelOffset();
    const int right = panel.x + panel.w + offset.x;
    const int top = TextLabel("victory_civilians").GetPos().y + offset.y;
    const int bottom = GetImageLoc("victory_civilians").y + 25 + offset.y;
    int near = 0, lit = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = right - 80; x < right - 2; ++x) {
        const unsigned char* p = &rows[(static_cast<size_t>(y) * width + x) * 3];
        if (p[0] < 235 || p[1] < 235 || p[2] < 235) continue;
        ++lit;
        if (x >= right - 14) ++near;
      }
    EXPECT_GT(lit, 20) << "the label and the count are drawn";
    EXPECT_EQ(near, 0);
    EXPECT_GT(screen.GetCiviliansCentre(), BoxRef("victory_stats").GetRect().x + 290);
  }

  ClickAt(screen, Point(button.x + button.w / 2, button.y + button.h / 2));
  ASSERT_TRUE(screen.IsPodPage());
  EXPECT_FALSE(screen.IsContinueActive());
  Frame(screen, 20);
  Shoot(screen, "victory_pod_closed");
  EXPECT_TRUE(screen.GetItemRects().empty());

  const Rect2D door = BoxRef("pod_door").GetRect();
  ClickAt(screen, Point(door.x + door.w / 2, door.y + door.h / 2 - VictoryScreen::kPodLift));
  ASSERT_TRUE(screen.IsPodOpened());
  ASSERT_TRUE(FramesUntil(screen, [&] { return screen.IsContinueActive(); }));
  Frame(screen);
  ASSERT_EQ(screen.GetItemRects().size(), 2u) << "the weapon, then its cores";
  // Each item's picture, with its own rounded frame, stays inside the item's frame: no pixel of
  // the picture's frame colour in a band 3 to 12 pixels outside it.
  const auto items = Shoot(screen, "victory_pod_items");
  for (const Rect2D& r : screen.GetItemRects()) {
    const Rect2D shown(r.x, r.y - VictoryScreen::kPodLift, r.w, r.h);
    int outside = 0;
    for (int y = shown.y - 12; y < shown.y + shown.h + 12; ++y)
      for (int x = shown.x - 12; x < shown.x + shown.w + 12; ++x) {
        if (x >= shown.x - 3 && x < shown.x + shown.w + 3 && y >= shown.y - 3 &&
            y < shown.y + shown.h + 3)
          continue;
        const unsigned char* px = &items[(static_cast<size_t>(y) * width + x) * 3];
        outside +=
            std::abs(px[0] - 0x49) < 8 && std::abs(px[1] - 0x5c) < 8 && std::abs(px[2] - 0x79) < 8;
      }
    EXPECT_EQ(outside, 0) << "the item at " << r.x << "," << r.y;
  }
  const Rect2D first = screen.GetItemRects()[0];
  screen.OnMouseMove(first.x + first.w / 2, first.y + first.h / 2 - VictoryScreen::kPodLift);
  EXPECT_EQ(screen.GetHoveredItem(), 0);
  Frame(screen, 2);
  Shoot(screen, "victory_pod_open");

  counters.applied.clear();
  const Rect2D podButton = screen.GetContinueRect();
  ClickAt(screen, Point(podButton.x + podButton.w / 2, podButton.y + podButton.h / 2));
  ASSERT_EQ(counters.applied.size(), 2u);
  EXPECT_EQ(counters.applied[0].cores, 2);
  EXPECT_TRUE(counters.applied[1].IsEmpty());
  ASSERT_TRUE(FramesUntil(
      screen, [&] { return !screen.IsShown(); }, 40));
}

// The reward stars fly to their counters behind the title: with the counter on the title's
// letters, where each star ends its way, every frame keeps the letters white.
TEST_P(VictoryScreenWindow, TheFlyingStarsPassBehindTheTitle) {
  const Point title = TextLabel("victory_title").GetPos();
  counters.counter = title - Point(110, 8);
  VictoryScreen& screen = Fill(false);
  player->ChangeTurn(BoardPlayer::kClosed);
  screen.Open();
  const Rect2D box(title.x - 170, title.y - 14, 340, 28);
  const auto titleBox = [&] {
    std::vector<unsigned char> rgb(static_cast<size_t>(box.w) * box.h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(box.x, height - box.y - box.h, box.w, box.h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
  };
  std::vector<std::vector<unsigned char>> frames;
  for (int frame = 0; frame < 600 && !screen.IsContinueActive(); ++frame) {
    DrawnFrame(screen);
    frames.push_back(titleBox());
  }
  ASSERT_TRUE(screen.IsContinueActive());
  ASSERT_FALSE(counters.applied.empty()) << "a star reached its counter";
  // The letters as the finished screen shows them: from the first frame that shows them all,
  // every frame keeps them white.
  const std::vector<unsigned char>& last = frames.back();
  std::vector<size_t> letters;
  for (size_t i = 0; i + 2 < last.size(); i += 3)
    if (last[i] >= 250 && last[i + 1] >= 250 && last[i + 2] >= 250) letters.push_back(i);
  ASSERT_GT(letters.size(), 100u) << "the white title is in the box";
  const auto changed = [&](const std::vector<unsigned char>& now) {
    int n = 0;
    for (size_t i : letters) n += now[i] < 240 || now[i + 1] < 240 || now[i + 2] < 240;
    return n;
  };
  size_t shown = 0;
  while (shown < frames.size() && changed(frames[shown]) > 0) ++shown;
  int covered = 0;
  for (size_t f = shown; f < frames.size(); ++f) covered += changed(frames[f]);
  ASSERT_LT(shown + 10, frames.size()) << "the title shows before the stars fly";
  EXPECT_EQ(covered, 0);
}

// Each row shows what its objective earned from the first frame it is drawn: the earned icons
// lit and the others unlit while the row fades in, while its icons fly and after (an earned
// objective once showed the unlit icon of a failed one until its icon flew, then turned gold).
TEST_P(VictoryScreenWindow, EachRowShowsWhatItEarnedFromItsFirstFrame) {
  VictoryScreen& screen = Fill(false);
  player->ChangeTurn(BoardPlayer::kClosed);
  screen.Open();
  // Whether the icon was drawn with its top-left corner at `at`.
  const auto drawnAt = [](const PlacedQuadRecorder& recorder, const ImageData* icon, Point at) {
    for (const PlacedQuad& q : recorder.Of(TexturesOf(icon)))
      if (std::abs(q.left - static_cast<float>(at.x)) < 0.5f &&
          std::abs(q.top - static_cast<float>(at.y)) < 0.5f)
        return true;
    return false;
  };
  size_t rowsSeen = 0;
  int framesChecked = 0;
  for (int frame = 0; frame < 600 && !screen.IsContinueActive(); ++frame) {
    PlacedQuadRecorder recorder;
    Frame(screen);
    const std::vector<ObjectiveRewardRow>& rows = screen.GetShownRows();
    rowsSeen = rows.size();
    for (size_t r = 0; r < rows.size(); ++r) {
      const RepObj& objective = rows[r].GetObjective();
      const std::vector<Point>& icons = objective.GetIconPositions();
      ASSERT_EQ(icons.size(), static_cast<size_t>(objective.potential)) << objective.text;
      for (int i = 0; i < objective.potential; ++i) {
        const bool earned = i >= objective.potential - objective.rep;
        const Point at = icons[static_cast<size_t>(i)];
        for (const bool lit : {true, false}) {
          EXPECT_EQ(drawnAt(recorder, GetObjectiveIcon(objective.category, lit, false), at),
                    lit == earned)
              << objective.text << " icon " << i << (lit ? " lit" : " unlit") << ", frame "
              << frame;
        }
      }
      ++framesChecked;
    }
  }
  ASSERT_TRUE(screen.IsContinueActive());
  EXPECT_EQ(rowsSeen, 3u);
  EXPECT_GT(framesChecked, 20);
}

// The "OPEN" label beside the shut door is a button of its own: a press on its text opens the
// pod, and the pointer on it lights the door; a press beside it does nothing.
TEST_P(VictoryScreenWindow, TheOpenLabelOpensThePod) {
  VictoryScreen& screen = Fill(true);
  player->ChangeTurn(BoardPlayer::kClosed);
  screen.Open();
  ASSERT_TRUE(FramesUntil(screen, [&] { return screen.IsContinueActive(); }));
  screen.OnGamepadButton(FocusWindow::kPress, 0);
  ASSERT_TRUE(screen.IsPodPage());
  Frame(screen, 5);
  const Rect2D door = BoxRef("pod_door").GetRect();
  // The label's text begins 13 right of its anchor and stands 31 above it (the page 50 higher).
  const Point anchor = GetImageLoc("pod_image") + Point(150, 55 - VictoryScreen::kPodLift);
  const Point onLabel = anchor + Point(25, -20);
  ASSERT_FALSE(door.Contains(onLabel.x, onLabel.y + VictoryScreen::kPodLift, true))
      << "the label stands beside the door";
  ClickAt(screen, anchor + Point(25, 40));
  EXPECT_FALSE(screen.IsPodOpened()) << "below the label";
  ClickAt(screen, onLabel);
  EXPECT_TRUE(screen.IsPodOpened());
}

TEST_P(VictoryScreenWindow, ASingleItemPodHasAShorterFrame) {
  VictoryScreen& screen = Fill(true);
  Effect cores;
  cores.cores = 1;
  screen.SetPod(PodState::kSecured, cores, true);
  player->ChangeTurn(BoardPlayer::kClosed);
  screen.Reopen();
  ASSERT_TRUE(FramesUntil(screen, [&] { return screen.IsContinueActive(); }));
  screen.OnGamepadButton(FocusWindow::kPress, 0);
  ASSERT_TRUE(screen.IsPodPage());
  screen.OpenPod();
  ASSERT_TRUE(FramesUntil(screen, [&] { return screen.IsContinueActive(); }));
  Frame(screen);
  ASSERT_EQ(screen.GetItemRects().size(), 1u);
  Shoot(screen, "victory_pod_rare");
}

// Every reward the island's pods may hold shows in the opened pod: each item box has its picture
// (bright pixels inside its frame) and a tooltip of real texts, never the bare key prefixes.
// Saved as victory_pod_<n>_<width>.png with the pointer on the last item.
TEST_P(VictoryScreenWindow, EveryPodRewardShowsItsItemsWithTheirTooltips) {
  const std::vector<Effect> rewards = CallLuaFunctionList<Effect>(gActiveLua, "getPodList", 1);
  ASSERT_GE(rewards.size(), 4u);
  for (std::size_t n = 0; n < rewards.size(); ++n) {
    const std::string what = rewards[n].ToLuaText();
    VictoryScreen& screen = Fill(true);
    screen.SetPod(PodState::kSecured, rewards[n], false);
    player->ChangeTurn(BoardPlayer::kClosed);
    screen.Reopen();
    ASSERT_TRUE(FramesUntil(screen, [&] { return screen.IsContinueActive(); })) << what;
    screen.OnGamepadButton(FocusWindow::kPress, 0);
    ASSERT_TRUE(screen.IsPodPage()) << what;
    screen.OpenPod();
    ASSERT_TRUE(FramesUntil(screen, [&] { return screen.IsContinueActive(); })) << what;
    Frame(screen);
    const std::vector<Effect> items = screen.GetPodItems();
    const std::vector<Rect2D> boxes = screen.GetItemRects();
    ASSERT_EQ(boxes.size(), items.size()) << what;
    const Rect2D last = boxes.back();
    screen.OnMouseMove(last.x + last.w / 2, last.y + last.h / 2 - VictoryScreen::kPodLift);
    const std::vector<unsigned char> rgb = Shoot(screen, "victory_pod_" + std::to_string(n));
    for (std::size_t i = 0; i < items.size(); ++i) {
      const std::string key = items[i].GetTooltipKey();
      EXPECT_FALSE(key.empty()) << what << " item " << i;
      EXPECT_TRUE(IsText("TipTitle_" + key)) << what << " item " << i << " " << key;
      EXPECT_TRUE(IsText("TipText_" + key)) << what << " item " << i << " " << key;
      const Rect2D box = boxes[i];
      int bright = 0;
      for (int y = box.y + 6; y < box.y + box.h - 6; ++y)
        for (int x = box.x + 6; x < box.x + box.w - 6; ++x) {
          const int sy = y - VictoryScreen::kPodLift;
          if (sy < 0 || sy >= height || x < 0 || x >= width) continue;
          const unsigned char* p = &rgb[(static_cast<size_t>(sy) * width + x) * 3];
          if (p[0] > 150 || p[1] > 150 || p[2] > 150) ++bright;
        }
      EXPECT_GT(bright, 100) << what << " item " << i << " shows nothing";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, VictoryScreenWindow,
                         testing::Values(SizeCase{1280, 720}, SizeCase{1920, 1080},
                                         SizeCase{1024, 768}),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
