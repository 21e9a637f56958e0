// The statistics window with the game's scripts over a profile of its own: the best games and
// the squad filter, a game's details and the way back, what survives closing, the gamepad's way
// through the list, the capped numbers, and where the panels and rows are drawn.
#include "menus/stats_window.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/file_helper.h"
#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "app/user_folder_fixture.h"
#include "lua_api/lua_api.h"
#include "menus/menu_script_fixture.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "progress/squad_record.h"
#include "progress/stat_tracker.h"
#include "render/animation.h"
#include "render/draw_recorder.h"
#include "render/gl_layer.h"
#include "render/resource_control.h"
#include "sound/sound_state.h"
#include "support/basic_lua.h"
#include "text/char_sets.h"
#include "text/font_control.h"
#include "text/synthetic_font.h"
#include "text/text_layout.h"
#include "ui/gamepad.h"
#include "ui/mouse.h"
#include "ui/widget_fixture.h"

namespace {

constexpr int kA = 0, kB = 1, kX = 2, kY = 3, kUp = 25, kDown = 26;
constexpr const char* kHighlight = "event:/ui/general/highlight_button";
constexpr const char* kConfirm = "event:/ui/general/button_confirm";
constexpr GL_Color kPanelFill(24, 28, 41, 1);

class StatScreenTest : public MenuScriptTest {
 protected:
  void SetUp() override {
    MenuScriptTest::SetUp();
    ResetProfileStore();
    CreateProfile("Alpha", true);
    window = std::make_unique<StatScreen>();
  }
  void TearDown() override {
    window.reset();
    ResetEngineLinks();
    MenuScriptTest::TearDown();
  }

  static std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (const auto& [path, requests] : Sound().requests)
      for (size_t i = 0; i < requests.size(); ++i) out.push_back(path);
    return out;
  }
  static StatTracker& Tracker() { return GetProfile("").GetStatTracker(); }
  // A finished game of the squad, filed into the current profile's records.
  static void AddGame(int squad, int score, bool victory = true, int islands = 2, int kills = 0) {
    SquadRecord record;
    record.id = squad;
    record.mechTypes = {"PunchMech", "BulwarkMech", "LobberMech"};
    record.imageOffsets = {0, 1, 2};
    record.weapons = {"Prime_Punchmech", "", "Brute_Shieldbash", "", "Ranged_Lobber", ""};
    Tracker().StartGame(record);
    Tracker().GetCurrent().score = score;
    Tracker().GetCurrent().kills = kills;
    Tracker().EndGame(islands, victory, 1);
  }
  // Five games of squad 3 and one of squad 5; the two 700s are told apart by their kills.
  static void AddFixtureGames() {
    AddGame(3, 900);
    AddGame(3, 700, true, 2, 1);
    AddGame(5, 800);
    AddGame(3, 700, false, 1, 2);
    AddGame(3, 500);
    AddGame(3, 100);
  }
  void OpenAndDraw() {
    window->Open();
    Frame();
  }
  void Frame() {
    rec.draws.clear();
    window->Draw();
  }
  void Click(Point p) {
    gMouse.SetPosition(p.x, p.y);
    window->OnMouseMove(p.x, p.y);
    window->OnMouseButton(1, 1);
    window->OnMouseButton(2, 1);
  }
  void Pad(int button) {
    window->OnGamepadButton(1, button);
    window->OnGamepadButton(2, button);
  }
  static Point Centre(const Rect2D& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }
  // Chooses the squad in the open squad chooser.
  void ChooseSquad(int squad) {
    SquadList& chooser = window->GetSquadChooser();
    ASSERT_TRUE(chooser.IsOpen());
    int position = -1;
    for (int page = 0; page < SquadList::kPages && position < 0; ++page) {
      for (int p = 0; p < SquadList::kShownPositions; ++p)
        if (chooser.GetSquadAt(p) == squad) position = p;
      if (position < 0) chooser.ChangePage(1);
    }
    ASSERT_GE(position, 0) << squad;
    Frame();  // the page's cards laid out
    Click(Centre(chooser.GetSquadButton(position).GetRect()));
    Frame();
  }
  // The panels' places for the window's box.
  struct Layout {
    Rect2D r, left, squad, pilot, totals;
  };
  Layout Panels() const {
    Layout l;
    l.r = window->GetWindowRect();
    const int cw = (l.r.w - 80) / 3;
    const Point o(l.r.x + 20, l.r.y + 30);
    l.left = Rect2D(o.x, o.y, cw, l.r.h - 50);
    l.squad = Rect2D(o.x + cw + 20, o.y, cw, 295);
    l.pilot = Rect2D(o.x + cw + 20, o.y + 325, cw, 205);
    l.totals = Rect2D(o.x + 2 * cw + 40, o.y, cw, l.r.h - 50);
    return l;
  }
  // Coloured draws whose bounds are the rectangle (within a pixel).
  std::vector<GL_Color> ColoursAt(const Rect2D& r) const {
    std::vector<GL_Color> out;
    for (const RecordedDraw& d : rec.draws) {
      if (d.colored.empty()) continue;
      const Bounds b = BoundsOf(d);
      if (std::abs(b.x0 - r.x) <= 1 && std::abs(b.y0 - r.y) <= 1 &&
          std::abs(b.x1 - (r.x + r.w)) <= 1 && std::abs(b.y1 - (r.y + r.h)) <= 1)
        out.push_back(ColourOf(d));
    }
    return out;
  }
  static bool Has(const std::vector<GL_Color>& colours, GL_Color c) {
    for (const GL_Color& x : colours)
      if (std::abs(x.r - c.r) < 1 && std::abs(x.g - c.g) < 1 && std::abs(x.b - c.b) < 1 &&
          std::abs(x.a - c.a) < 0.01f)
        return true;
    return false;
  }
  // Glyph draws of the font inside the rectangle.
  int GlyphsIn(int font, const Rect2D& r) const {
    int n = 0;
    for (const RecordedDraw& d : rec.draws) {
      if (d.textured.empty() || d.texture != static_cast<unsigned>(font)) continue;
      const Bounds b = BoundsOf(d);
      if (b.x0 >= r.x && b.x1 <= r.x + r.w && b.y0 >= r.y && b.y1 <= r.y + r.h) ++n;
    }
    return n;
  }

  std::unique_ptr<StatScreen> window;
};

// The rows in the tracker's order (equal scores in play order), the squad filter, and what
// the filter leaves of the list.
TEST_F(StatScreenTest, ListsTheBestGamesAndNarrowsThemToTheChosenSquad) {
  AddFixtureGames();
  GetProfile("").UnlockSquad(5);
  OpenAndDraw();
  EXPECT_EQ(window->GetListedCount(), 5);
  std::vector<int> scores, kills;
  for (const GameRecord& g : Tracker().GetTopGames(window->GetFilter())) {
    scores.push_back(g.score);
    kills.push_back(g.kills);
  }
  EXPECT_EQ(scores, (std::vector<int>{900, 800, 700, 700, 500}));
  EXPECT_EQ(kills, (std::vector<int>{0, 0, 1, 2, 0}));
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(window->GetRowButton(i).IsActive()) << i;

  // The filter alone narrows to squad 0, which has no game.
  window->GetFilterToggle().SetChecked(true);
  Frame();
  EXPECT_EQ(window->GetFilter(), 0);
  EXPECT_EQ(window->GetListedCount(), 0);

  Click(Centre(window->GetSquadButton().GetRect()));
  ChooseSquad(5);
  EXPECT_EQ(window->GetFilterSquad(), 5);
  Frame();
  EXPECT_EQ(window->GetListedCount(), 1);
  EXPECT_TRUE(window->GetRowButton(0).IsActive());
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(window->GetRowButton(i).IsActive()) << i;
  // The toggle off shows every squad again.
  window->GetFilterToggle().SetChecked(false);
  Frame();
  EXPECT_EQ(window->GetListedCount(), 5);
}

// A row shows its game; the list button returns; a squad choice keeps the details only when it
// is the squad already shown.
TEST_F(StatScreenTest, ARowShowsItsDetailsUntilTheListButtonOrAnotherSquad) {
  AddFixtureGames();
  GetProfile("").UnlockSquad(5);
  OpenAndDraw();
  ResetSoundState();
  Sound().initialised = true;
  Click(Centre(window->GetRowButton(2).GetRect()));
  EXPECT_EQ(window->GetSelectedGame(), 2);
  const std::vector<std::string> played = Played();
  EXPECT_EQ(std::count(played.begin(), played.end(), kConfirm), 1);
  Frame();
  EXPECT_TRUE(window->GetListButton().IsActive());
  Click(Centre(window->GetListButton().GetRect()));
  EXPECT_EQ(window->GetSelectedGame(), -1);
  Frame();
  EXPECT_FALSE(window->GetListButton().IsActive());

  Click(Centre(window->GetRowButton(1).GetRect()));
  Frame();
  Click(Centre(window->GetSquadButton().GetRect()));
  ChooseSquad(0);
  EXPECT_EQ(window->GetSelectedGame(), 1) << "the squad already shown";
  Click(Centre(window->GetSquadButton().GetRect()));
  ChooseSquad(5);
  EXPECT_EQ(window->GetSelectedGame(), -1);
  EXPECT_EQ(window->GetFilterSquad(), 5);
}

// Closing and opening keeps the squad, the pilot and the filter, and shows the list afresh.
TEST_F(StatScreenTest, TheFilterSquadAndPilotSurviveReopening) {
  AddFixtureGames();
  GetProfile("").UnlockSquad(5);
  OpenAndDraw();
  EXPECT_EQ(window->GetEmblemCount(), 3);
  EXPECT_EQ(window->GetPilotIndex(), 1);
  Click(Centre(window->GetSquadButton().GetRect()));
  ChooseSquad(5);
  window->GetFilterToggle().SetChecked(true);
  Click(Centre(window->GetPilotButton().GetRect()));
  ASSERT_TRUE(window->GetPilotChooser().IsOpen());
  EXPECT_EQ(window->GetPilotChooser().GetOpener(), PilotScreen::kStatistics);
  window->GetPilotChooser().Close();
  Frame();
  Click(Centre(window->GetRowButton(0).GetRect()));
  ASSERT_EQ(window->GetSelectedGame(), 0);
  window->Close();

  window->Open();
  EXPECT_EQ(window->GetSelectedGame(), -1);
  EXPECT_EQ(window->GetGamepadSelection(), -1);
  EXPECT_EQ(window->GetFilterSquad(), 5);
  EXPECT_TRUE(window->GetFilterToggle().IsChecked());
  EXPECT_EQ(window->GetPilotIndex(), 1);
  EXPECT_EQ(window->GetEmblemCount(), 3) << "filled once";
  EXPECT_EQ(window->GetTracker(), &Tracker());
}

// Outside the frame and on Done (which hangs below the frame) a click closes; Escape too, but
// not while a chooser is open: the chooser gets every input then.
TEST_F(StatScreenTest, ClosesOnOutsideClicksDoneAndEscapeUnlessAChooserIsOpen) {
  OpenAndDraw();
  const Layout l = Panels();
  const Rect2D done = window->GetDoneButton().GetRect();
  EXPECT_EQ(done.x + done.w, l.r.x + l.r.w);
  EXPECT_EQ(done.y, l.r.y + l.r.h - 1);
  Click(Point(done.x + done.w / 2, done.y + done.h - 5));
  EXPECT_FALSE(window->IsOpen());

  OpenAndDraw();
  Click(Point(l.r.x - 5, l.r.y + 10));
  EXPECT_FALSE(window->IsOpen());

  OpenAndDraw();
  Click(Centre(l.r));
  EXPECT_TRUE(window->IsOpen());
  Click(Centre(window->GetSquadButton().GetRect()));
  ASSERT_TRUE(window->GetSquadChooser().IsOpen());
  window->OnKey(1, SDLK_ESCAPE);
  EXPECT_FALSE(window->GetSquadChooser().IsOpen());
  EXPECT_TRUE(window->IsOpen());
  window->OnKey(1, SDLK_ESCAPE);
  EXPECT_FALSE(window->IsOpen());
}

// The d-pad runs through the listed games and a place of no highlight between the last and the
// first; without games it does nothing and plays nothing.
TEST_F(StatScreenTest, TheDpadRunsThroughTheListedGames) {
  SetGamepadMode();
  OpenAndDraw();
  ResetSoundState();
  Sound().initialised = true;
  Pad(kDown);
  Pad(kUp);
  EXPECT_EQ(window->GetGamepadSelection(), -1);
  EXPECT_TRUE(Played().empty());

  AddGame(3, 300);
  AddGame(3, 200);
  AddGame(3, 100);
  OpenAndDraw();
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    Pad(kDown);
    seen.push_back(window->GetGamepadSelection());
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, -1}));
  Pad(kUp);
  EXPECT_EQ(window->GetGamepadSelection(), 2);
  ResetSoundState();
  Sound().initialised = true;
  Pad(kUp);
  EXPECT_EQ(Played(), std::vector<std::string>{kHighlight});
  SetMouseMode();
}

// X flips the filter and clears the highlight; A, Y and B act only without a highlight and
// otherwise clear it; a chooser once open takes the buttons.
TEST_F(StatScreenTest, GamepadButtonsClearTheHighlightBeforeActing) {
  SetGamepadMode();
  AddGame(3, 300);
  AddGame(3, 200);
  OpenAndDraw();
  Pad(kDown);
  Pad(kX);
  EXPECT_TRUE(window->GetFilterToggle().IsChecked());
  EXPECT_EQ(window->GetGamepadSelection(), -1);
  Pad(kX);
  EXPECT_FALSE(window->GetFilterToggle().IsChecked());

  for (int button : {kA, kY, kB}) {
    Pad(kDown);
    ASSERT_EQ(window->GetGamepadSelection(), 0);
    Pad(button);
    EXPECT_EQ(window->GetGamepadSelection(), -1) << button;
    EXPECT_TRUE(window->IsOpen());
    EXPECT_FALSE(window->GetSquadChooser().IsOpen());
    EXPECT_FALSE(window->GetPilotChooser().IsOpen());
  }
  Pad(kA);
  EXPECT_TRUE(window->GetSquadChooser().IsOpen());
  Pad(kB);  // the chooser's
  EXPECT_FALSE(window->GetSquadChooser().IsOpen());
  EXPECT_TRUE(window->IsOpen());
  Pad(kY);
  EXPECT_TRUE(window->GetPilotChooser().IsOpen());
  window->GetPilotChooser().Close();
  Pad(kB);
  EXPECT_FALSE(window->IsOpen());
  SetMouseMode();
}

TEST(FormatStatNumber, CapsAtFiveDigits) {
  const std::pair<int, const char*> cases[] = {
      {0, "0"}, {99999, "99999"}, {100000, "99999+"}, {123456, "99999+"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatStatNumber(value), text) << value;
}

// The saved total in the smaller font once above five digits; capped at seven.
TEST_F(StatScreenTest, TheSavedTotalTakesASmallerFontAboveFiveDigits) {
  const int textFont = g_FontControl.GetFontStyle("StatsText", 0);
  for (const auto& [total, smaller] :
       {std::pair<int, bool>{99999, false}, {250000, true}, {10000000, true}}) {
    Tracker().AddTotals(total - Tracker().GetTotal(), 0);
    OpenAndDraw();
    EXPECT_EQ(GlyphsIn(textFont - 1, Panels().totals) > 0, smaller) << total;
    window->Close();
  }
}

// The enemy rows name an enemy only by a record: a profile with none names no enemy, and a row
// whose count is 0 names none beside one that has a count.
TEST_F(StatScreenTest, TheEnemyRowsNameAnEnemyOnlyByARecord) {
  const int titleFont = g_FontControl.GetFontStyle("StatsTitle", 0);
  OpenAndDraw();
  EXPECT_EQ(GlyphsIn(titleFont, Panels().totals), 0);
  window->Close();
  Tracker().RecordDeath(6, "Scorpion1", -1, "");
  OpenAndDraw();
  const int named = GlyphsIn(titleFont, Panels().totals);
  EXPECT_GT(named, 0);
  window->Close();
  Tracker().AddEnemyDamage(7, 0, "Hornet1");
  OpenAndDraw();
  EXPECT_GT(GlyphsIn(titleFont, Panels().totals), named);
}

// Panels, rows, the dimmed defeat, the coin row's place for squads with and without mechs, and
// the gamepad's middle column.
TEST_F(StatScreenTest, DrawsThePanelsAndRowsInTheirPlaces) {
  AddGame(3, 900, true, 3);
  AddGame(3, 500, false, 1);
  OpenAndDraw();
  const Layout l = Panels();
  for (const Rect2D& panel : {l.left, l.squad, l.pilot, l.totals})
    EXPECT_TRUE(Has(ColoursAt(panel), kPanelFill)) << panel.x << "," << panel.y;
  for (int i = 0; i < 5; ++i) {
    const Rect2D row = window->GetRowButton(i).GetRect();
    EXPECT_EQ(row.x, l.left.x + 40);
    EXPECT_EQ(row.y, l.left.y + 10 + 93 * i);
    EXPECT_EQ(row.w, l.left.w - 50);
    EXPECT_EQ(row.h, 88);
  }
  const Rect2D defeat = window->GetRowButton(1).GetRect();
  EXPECT_TRUE(Has(ColoursAt(Rect2D(defeat.x + 4, defeat.y + 4, defeat.w - 8, 80)),
                  GL_Color(0, 0, 0, 0.25f)));
  EXPECT_FALSE(Has(ColoursAt(Rect2D(l.left.x + 44, l.left.y + 14, defeat.w - 8, 80)),
                   GL_Color(0, 0, 0, 0.25f)));

  // The coin row under the mechs and the squad's name, 45 higher for the random and the custom
  // squad.
  const Rect2D coins(l.squad.x + l.squad.w / 2 - 80, l.squad.y + 160, 160, 11);
  EXPECT_FALSE(ColoursAt(coins).empty());
  GetProfile("").UnlockSquad(1);
  Click(Centre(window->GetSquadButton().GetRect()));
  ChooseSquad(8);
  Frame();
  EXPECT_TRUE(ColoursAt(coins).empty());
  EXPECT_FALSE(ColoursAt(Rect2D(coins.x, coins.y - 45, 160, 11)).empty());

  SetGamepadMode();
  Pad(kDown);
  Frame();
  EXPECT_TRUE(Has(ColoursAt(Rect2D(l.squad.x, l.squad.y, l.squad.w, l.r.h - 50)),
                  GL_Color(217, 199, 136, 1)));
  SetMouseMode();
  Frame();
  EXPECT_EQ(window->GetGamepadSelection(), -1) << "the mouse's list clears the highlight";
}

// The pilot index kept from an earlier list is held to the list the chooser has now, and
// without a list the pilot panel stays empty.
TEST_F(StatScreenTest, APilotIndexBeyondTheListIsHeldToIt) {
  GetProfile("").UnlockAllPilots();
  OpenAndDraw();
  PilotScreen& chooser = window->GetPilotChooser();
  const int last = chooser.GetEntryCount() - 1;
  ASSERT_GT(last, 5);
  Click(Centre(window->GetPilotButton().GetRect()));
  ASSERT_TRUE(chooser.IsOpen());
  Frame();  // the chooser's buttons take their places
  Click(Centre(chooser.GetEntryButton(last).GetRect()));
  Frame();
  ASSERT_EQ(window->GetPilotIndex(), last);

  // The scripts' list shrinks: the next opening builds the shorter one.
  ASSERT_EQ(gActiveLua.RunString("PilotList = { 'Pilot_Original' }"), "");
  chooser.ClearList();
  window->Close();
  OpenAndDraw();
  ASSERT_LT(chooser.GetEntryCount(), last);
  EXPECT_EQ(window->GetPilotIndex(), chooser.GetEntryCount() - 1);

  chooser.ClearList();
  Frame();  // nothing to show: the panel has its button only
  EXPECT_EQ(chooser.GetEntryCount(), 0);
}

// A record read from a damaged profile may hold fewer mechs, colours, weapons and pilots than a
// game has, and the scripts' squad fewer than three mechs: what is there is drawn.
TEST_F(StatScreenTest, ShortRecordsAndSquadListsDrawWhatTheyHold) {
  SquadRecord record;
  record.id = 3;
  record.mechTypes = {"PunchMech"};
  record.weapons = {"Prime_Punchmech"};
  Tracker().StartGame(record);
  Tracker().EndGame(7, true, 9);
  ASSERT_EQ(
      gActiveLua.RunString("function getStartingSquad(i) return { 'TipTitle_Archive_A' } end"), "");
  OpenAndDraw();
  Click(Centre(window->GetRowButton(0).GetRect()));
  Frame();
  EXPECT_EQ(window->GetSelectedGame(), 0);
  SetGamepadMode();
  window->OnGamepadButton(1, kDown);
  Frame();
  SetMouseMode();
}

// Weapon frames close up over an empty slot: each drawn icon moves the next 90 to the right.
TEST_F(StatScreenTest, AnEmptyWeaponSlotLeavesNoGap) {
  SquadRecord record;
  record.id = 0;
  record.mechTypes = {"PunchMech", "BulwarkMech", "LobberMech"};
  record.imageOffsets = {0, 0, 0};
  record.weapons = {"", "Prime_Punchmech", "Brute_Shieldbash",
                    "", "Ranged_Lobber",   "Prime_Punchmech"};
  Tracker().StartGame(record);
  Tracker().EndGame(2, true, 1);
  OpenAndDraw();
  Click(Centre(window->GetRowButton(0).GetRect()));
  Frame();
  const Rect2D d = Panels().left;
  const int top = d.y + 35;
  std::vector<std::pair<int, int>> frames;
  for (const RecordedDraw& draw : rec.draws) {
    if (draw.colored.empty()) continue;
    const Bounds b = BoundsOf(draw);
    if (std::lround(b.x1 - b.x0) == 68 && std::lround(b.y1 - b.y0) == 48 &&
        ColourOf(draw).r < 20)  // the dark fill
      frames.emplace_back(std::lround(b.x0) - d.x, std::lround(b.y0) - top);
  }
  std::sort(frames.begin(), frames.end(), [](auto a, auto b) {
    return a.second != b.second ? a.second < b.second : a.first < b.first;
  });
  frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
  EXPECT_EQ(frames,
            (std::vector<std::pair<int, int>>{{115, 45}, {115, 125}, {115, 205}, {205, 205}}));
}

// A recorded game whose weapon the scripts no longer define (a mod removed) shows an empty
// frame for it: no script error, and the window still takes its clicks.
TEST_F(StatScreenTest, AWeaponTheScriptsNoLongerDefineDrawsAnEmptyFrame) {
  SquadRecord record;
  record.id = 0;
  record.mechTypes = {"PunchMech", "BulwarkMech", "LobberMech"};
  record.imageOffsets = {0, 0, 0};
  record.weapons = {"Removed_By_A_Mod", "", "Brute_Shieldbash", "", "Ranged_Lobber", ""};
  Tracker().StartGame(record);
  Tracker().EndGame(2, true, 1);
  OpenAndDraw();
  Click(Centre(window->GetRowButton(0).GetRect()));
  Frame();
  Frame();
  EXPECT_EQ(gActiveLua.GetError(), "");
  EXPECT_EQ(window->GetSelectedGame(), 0);
  Click(Centre(window->GetListButton().GetRect()));
  Frame();
  EXPECT_EQ(window->GetSelectedGame(), -1) << "the list button still answers";
}

}  // namespace
