// The squad list with the game's scripts and a profile of its own, drawn into the recorder:
// the two pages and how they turn, opening again, choosing and buying with the mouse, the
// gamepad and touch, closing, the achievements window over it, and the drawing's numbers (the
// coin tab, the buy hint, the tooltips).
#include "menus/squad_list.h"

#include <GL/glew.h>
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "board/battle_model_state.h"
#include "lua_api/lua_api.h"
#include "menus/menu_script_fixture.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "progress/achievement_catalogue.h"
#include "render/animation.h"
#include "render/draw_recorder.h"
#include "render/gl_layer.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "render/texture.h"
#include "script/lua_env.h"
#include "sound/sound_state.h"
#include "support/basic_lua.h"
#include "text/char_sets.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/synthetic_font.h"
#include "text/text_layout.h"
#include "text/text_tables.h"
#include "ui/gamepad.h"
#include "ui/mouse.h"
#include "ui/widget_fixture.h"

namespace {

constexpr int kA = 0, kB = 1, kY = 3, kLB = 9, kRT = 22, kLT = 23, kUp = 25, kDown = 26, kLeft = 27,
              kRight = 28;

class SquadListTest : public MenuScriptTest {
 protected:
  void SetUp() override {
    MenuScriptTest::SetUp();
    ResetProfileStore();
    CreateProfile("Alpha", true);
    StartClock();
    list = std::make_unique<SquadList>();
  }
  void TearDown() override {
    list.reset();
    MenuScriptTest::TearDown();
  }

  static Profile& P() { return GetProfile(""); }
  // Earns n squad achievements (three per squad, squads 0 to 7 and 11 to 15): n coins.
  void Earn(int n) {
    static constexpr int kSquads[] = {0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15};
    for (int i = 0; i < n; ++i, ++earned_)
      P().MarkAchievementUnlocked(GetSquadKey(kSquads[earned_ / 3]) + "_" +
                                  std::to_string(earned_ % 3 + 1));
  }
  // Achievements earned one by one up to the balance.
  void EarnTo(int balance) {
    while (P().GetAvailableCoins() < balance) Earn(1);
    ASSERT_EQ(P().GetAvailableCoins(), balance);
  }
  // Squads 1 to 7 unlocked for nothing, then achievements earned up to the balance.
  void SetBalance(int balance) {
    for (int squad = 1; squad <= 7; ++squad) P().UnlockSquad(squad);
    EarnTo(balance);
  }
  // Frames until the pop-up has grown.
  void GrowPopup() {
    for (int i = 0; i < 60 && list->GetPopupTracker().active; ++i) Frame(16.0);
    Frame(16.0);
  }
  void Frame(double ms = 10.0) {
    Step(ms);
    rec.draws.clear();
    list->Draw();
  }
  // Opens the window and lays it out with one frame.
  SquadList& OpenDrawn() {
    list->Open();
    Frame();
    return *list;
  }
  void Hover(Point p) {
    gMouse.SetPosition(p.x, p.y);
    list->OnMouseMove(p.x, p.y);
  }
  void Click(Point p) {
    Hover(p);
    list->OnMouseButton(1, 1);
    list->OnMouseButton(2, 1);
  }
  static Point Centre(const Rect2D& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }
  Point SquadCentre(int position) { return Centre(list->GetSquadButton(position).GetRect()); }
  // The page's position of a squad.
  int PositionOf(int squad) {
    for (int i = 0; i < 8; ++i)
      if (list->GetSquadAt(i) == squad) return i;
    return -1;
  }
  void Pad(int button) {
    list->OnGamepadButton(1, button);
    list->OnGamepadButton(2, button);
  }
  void Key(int key) {
    list->OnKey(1, key);
    list->OnKey(2, key);
  }
  // The glyph draws of a font, with their colour.
  std::vector<RecordedDraw> GlyphsOf(unsigned font) const {
    std::vector<RecordedDraw> out;
    for (const RecordedDraw& d : rec.draws)
      if (d.texture == font && !d.textured.empty()) out.push_back(d);
    return out;
  }
  static bool HasColour(const RecordedDraw& d, int r, int g, int b) {
    const TexturedVertex& v = d.textured.front();
    return std::lround(v.r * 255) == r && std::lround(v.g * 255) == g &&
           std::lround(v.b * 255) == b;
  }

  int earned_ = 0;
  std::unique_ptr<SquadList> list;
};

TEST_F(SquadListTest, TwoPagesOfTheTableThatTurnAndWrapByKeysTriggersAndArrows) {
  SquadList& l = OpenDrawn();
  const std::vector<int> table{8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 10};
  for (int page = 0; page < 2; ++page) {
    EXPECT_EQ(l.GetPage(), page);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(l.GetSquadAt(i), table[page * 8 + i]) << page << i;
    EXPECT_EQ(l.GetSquadAt(-1), -1);
    l.ChangePage(1);
  }
  EXPECT_EQ(l.GetPage(), 0);
  // Page 1 has nothing at the hidden positions; page 0 has squads 6 and 7 there.
  EXPECT_EQ(l.GetSquadAt(8), 6);
  l.ChangePage(1);
  EXPECT_EQ(l.GetSquadAt(8), -1);
  l.ChangePage(-1);

  struct Turn {
    const char* what;
    std::function<void()> act;
    int delta;
  };
  const std::vector<Turn> turns{
      {"right arrow", [&] { Key(SDLK_RIGHT); }, 1},
      {"left arrow", [&] { Key(SDLK_LEFT); }, -1},
      {"right trigger", [&] { Pad(kRT); }, 1},
      {"left trigger", [&] { Pad(kLT); }, -1},
      {"next button", [&] { Click(Centre(l.GetNextPageButton().GetRect())); }, 1},
      {"previous button", [&] { Click(Centre(l.GetPrevPageButton().GetRect())); }, -1},
  };
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.what);
    // Twice from page 0: one step and then the wrap back.
    ASSERT_EQ(l.GetPage(), 0);
    t.act();
    Frame();
    EXPECT_EQ(l.GetPage(), 1);
    t.act();
    Frame();
    EXPECT_EQ(l.GetPage(), 0);
    EXPECT_TRUE(l.IsOpen());
  }
  // The arrows' click areas are 150 square, reaching 10 outwards.
  Frame();
  const Rect2D next = l.GetNextPageButton().GetRect();
  const Point size = l.GetNextPageButton().GetSize();
  const Point at = l.GetNextPageButton().GetPosition();
  EXPECT_EQ(next.w, 150);
  EXPECT_EQ(next.h, 150);
  EXPECT_EQ(next.x + 75, at.x + size.x / 2 + 10);
  const Rect2D prev = l.GetPrevPageButton().GetRect();
  EXPECT_EQ(prev.x + 75,
            l.GetPrevPageButton().GetPosition().x + l.GetPrevPageButton().GetSize().x / 2 - 10);
}

TEST_F(SquadListTest, OpeningKeepsThePageAndReadsTheSquadsAndCoinsAgain) {
  SquadList& l = OpenDrawn();
  EXPECT_EQ(l.GetSelected(), 0);
  ASSERT_EQ(l.GetStartingSquads().size(), 16u);
  EXPECT_EQ(l.GetStartingSquads()[0], (std::vector<std::string>{"TipTitle_Archive_A", "PunchMech",
                                                                "BulwarkMech", "LobberMech"}));
  // Squads 8 and 9 read as lists too, without a message.
  EXPECT_FALSE(l.GetStartingSquads()[8].empty());
  EXPECT_FALSE(l.GetStartingSquads()[9].empty());
  EXPECT_EQ(l.GetCoins(), 0);
  // Choose squad 0 on page 0, then leave on page 1 with Escape.
  Click(SquadCentre(PositionOf(0)));
  EXPECT_FALSE(l.IsOpen());
  l.Open();
  Frame();
  EXPECT_EQ(l.GetPage(), 0);
  l.ChangePage(1);
  Key(SDLK_ESCAPE);
  EXPECT_FALSE(l.IsOpen());

  // Squads unlocked without their coins: the balance is negative and kept so.
  P().UnlockSquad(5);
  ASSERT_EQ(gActiveLua.RunString("local old = getStartingSquad "
                                 "function getStartingSquad(i) if i == 3 then "
                                 "return { 'Short' } end return old(i) end"),
            "");
  ASSERT_LT(P().GetAvailableCoins(), 0);
  l.Open();
  EXPECT_EQ(l.GetPage(), 1);
  EXPECT_EQ(l.TakeChoice(), -1) << "a choice never outlives an opening";
  EXPECT_EQ(l.GetCoins(), P().GetAvailableCoins());
  EXPECT_EQ(l.GetStartingSquads()[3], std::vector<std::string>{"Short"});
  // A short list draws what it holds and nothing more.
  l.ChangePage(1);
  Frame();
  EXPECT_EQ(l.GetPage(), 0);
}

TEST_F(SquadListTest, APressBuysALockedSquadThatTheCoinsPayForAndASecondPressChoosesIt) {
  EarnTo(3);
  SquadList& l = OpenDrawn();
  ASSERT_EQ(l.GetCoins(), 3);
  // The random and custom squads are not for sale.
  Click(SquadCentre(PositionOf(8)));
  Click(SquadCentre(PositionOf(9)));
  EXPECT_FALSE(P().IsSquadUnlocked(8));
  EXPECT_TRUE(l.IsOpen());
  // Squad 3 costs 3.
  Click(SquadCentre(PositionOf(3)));
  EXPECT_TRUE(P().IsSquadUnlocked(3));
  EXPECT_TRUE(P().IsSquadUnlocked(8));
  EXPECT_TRUE(P().IsSquadUnlocked(9));
  // The balance is the profile's again (the first unlock may itself earn an achievement).
  EXPECT_EQ(l.GetCoins(), std::max(0, P().GetAvailableCoins()));
  EXPECT_LT(l.GetCoins(), 2);
  EXPECT_TRUE(l.IsOpen());
  EXPECT_EQ(l.TakeChoice(), -1);
  GameEventLog::EndFrame();
  EXPECT_TRUE(GameEventLog::IsEvent(GameEvent::SquadBought));
  // Too few coins now for squad 1 (price 2).
  Click(SquadCentre(PositionOf(1)));
  EXPECT_FALSE(P().IsSquadUnlocked(1));
  EXPECT_TRUE(l.IsOpen());
  // The second press on the bought squad chooses it.
  Click(SquadCentre(PositionOf(3)));
  EXPECT_FALSE(l.IsOpen());
  EXPECT_EQ(l.TakeChoice(), 3);
  EXPECT_EQ(l.TakeChoice(), -1);
}

TEST_F(SquadListTest, TheSecretSquadCostsTwentyFive) {
  EarnTo(24);
  SquadList& l = OpenDrawn();
  l.ChangePage(1);
  Frame();
  ASSERT_EQ(l.GetSquadAt(7), 10);
  Click(SquadCentre(7));
  EXPECT_FALSE(P().IsSquadUnlocked(10));
  EarnTo(25);
  l.Open();
  Frame();
  ASSERT_EQ(l.GetCoins(), 25);
  Click(SquadCentre(7));
  EXPECT_TRUE(P().IsSquadUnlocked(10));
  EXPECT_EQ(l.GetCoins(), std::max(0, P().GetAvailableCoins()));
  EXPECT_LT(l.GetCoins(), 25);
}

TEST_F(SquadListTest, CancelAndClicksOutsideCloseWithoutAChoice) {
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const std::vector<Case> cases{
      {"B", [&] { Pad(kB); }},
      {"Escape", [&] { Key(SDLK_ESCAPE); }},
      {"Back", [&] { Key(SDLK_AC_BACK); }},
      {"click outside", [&] { Click(Point(5, 5)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SquadList& l = OpenDrawn();
    Hover(SquadCentre(PositionOf(0)));
    c.act();
    EXPECT_FALSE(l.IsOpen());
    EXPECT_EQ(l.TakeChoice(), -1);
  }
  // A click in the achievements box under the window keeps it open.
  SquadList& l = OpenDrawn();
  const Rect2D box = l.GetAchievementsBoxRect();
  Click(Point(box.x + 10, box.y + 45));
  EXPECT_TRUE(l.IsOpen());
}

TEST_F(SquadListTest, TheAchievementsWindowTakesEveryInputWhileItIsOpen) {
  SquadList& l = OpenDrawn();
  Click(Centre(l.GetAchievementsButton().GetRect()));
  ASSERT_TRUE(l.GetAchScreen().IsOpen());
  EXPECT_EQ(l.GetAchScreen().GetForm(), AchScreenForm::kFull);
  Frame();
  Key(SDLK_RIGHT);
  Pad(kRT);
  EXPECT_EQ(l.GetPage(), 0);
  // Escape closes the achievements window, not the list.
  Key(SDLK_ESCAPE);
  EXPECT_FALSE(l.GetAchScreen().IsOpen());
  EXPECT_TRUE(l.IsOpen());
  // Y opens it too.
  SetGamepadMode();
  Pad(kY);
  EXPECT_TRUE(l.GetAchScreen().IsOpen());
  Pad(kB);
  EXPECT_FALSE(l.GetAchScreen().IsOpen());
  EXPECT_TRUE(l.IsOpen());
}

TEST_F(SquadListTest, TheGamepadSelectionStaysOnTheEightShownPositions) {
  SetGamepadMode();
  SquadList& l = OpenDrawn();
  ASSERT_EQ(l.GetSelected(), 0);
  struct Move {
    int button;
    int expected;
  };
  // Up and left stop at the edges; down stops at the last row (never the hidden 8 and 9).
  const std::vector<Move> moves{{kUp, 0},   {kLeft, 0}, {kRight, 1}, {kRight, 1},
                                {kDown, 3}, {kDown, 5}, {kDown, 7},  {kDown, 7},
                                {kLeft, 6}, {kDown, 6}, {kLeft, 6},  {kUp, 4}};
  for (const Move& m : moves) {
    Pad(m.button);
    EXPECT_EQ(l.GetSelected(), m.expected) << m.button;
    EXPECT_TRUE(l.GetSquadButton(m.expected).IsHighlighted());
  }
  // A chooses what the selection shows: position 2 of page 0 is squad 0.
  Pad(kUp);
  ASSERT_EQ(l.GetSelected(), 2);
  Pad(kA);
  EXPECT_FALSE(l.IsOpen());
  EXPECT_EQ(l.TakeChoice(), 0);
}

TEST_F(SquadListTest, ATouchOpensAPopUpWhoseButtonBuysOnlyWhatTheCoinsPayFor) {
  EarnTo(2);
  SetTouchMode();
  SquadList& l = OpenDrawn();
  const int one = PositionOf(1);
  const Point squadOne = SquadCentre(one);
  ResetSoundState();
  Sound().initialised = true;
  Click(squadOne);
  EXPECT_EQ(l.GetPendingPurchase(), one);
  EXPECT_FALSE(P().IsSquadUnlocked(1));
  EXPECT_TRUE(Sound().requests.count(std::string("event:") + Button::kConfirmSound));
  // The pop-up grows for 0.15 s; its button is there once it has grown.
  Frame();
  EXPECT_TRUE(l.GetPopupTracker().active);
  EXPECT_FALSE(l.GetPurchaseButton().IsActive());
  GrowPopup();
  ASSERT_FALSE(l.GetPopupTracker().active);
  ASSERT_TRUE(l.GetPurchaseButton().IsActive());
  // A tap on the pop-up itself keeps it.
  const Rect2D button = l.GetPurchaseButton().GetRect();
  Click(Point(ScreenSizeX() / 2, button.y - 30));
  EXPECT_EQ(l.GetPendingPurchase(), one);
  Frame();
  // Its button buys.
  Click(Centre(l.GetPurchaseButton().GetRect()));
  EXPECT_TRUE(P().IsSquadUnlocked(1));
  EXPECT_EQ(l.GetPendingPurchase(), -1);
  EXPECT_TRUE(l.IsOpen());
  Frame();

  // Squad 2 costs 2 as well, and the coins are spent: its pop-up's button stays inactive.
  const int two = PositionOf(2);
  Click(SquadCentre(two));
  ASSERT_EQ(l.GetPendingPurchase(), two);
  GrowPopup();
  EXPECT_FALSE(l.GetPurchaseButton().IsActive());
  // A tap outside the window closes the pop-up but not the window.
  Click(Point(5, 5));
  EXPECT_EQ(l.GetPendingPurchase(), -1);
  EXPECT_TRUE(l.IsOpen());
  Frame();
  // A tap on an unlocked squad chooses it at once.
  Click(SquadCentre(one));
  EXPECT_FALSE(l.IsOpen());
  EXPECT_EQ(l.TakeChoice(), 1);

  // Outside touch input no pop-up outlives a frame.
  l.Open();
  Frame();
  Click(SquadCentre(two));
  ASSERT_EQ(l.GetPendingPurchase(), two);
  SetMouseMode();
  Frame();
  EXPECT_EQ(l.GetPendingPurchase(), -1);
}

TEST_F(SquadListTest, TheCoinTabWidensWithTheBalance) {
  // Balances 9, 10, -1 and -10.
  SquadList& l = OpenDrawn();
  const std::vector<std::pair<int, int>> cases{{9, 100}, {10, 125}, {-1, 110}, {-10, 150}};
  for (const auto& [balance, width] : cases) {
    SCOPED_TRACE(balance);
    ResetProfileStore();
    CreateProfile("Beta" + std::to_string(width), true);
    earned_ = 0;
    SetBalance(balance);
    l.Open();
    Frame();
    ASSERT_EQ(l.GetCoins(), balance);
    EXPECT_EQ(l.GetCoinTabRect().w, width);
    const Rect2D r = l.GetWindowRect();
    EXPECT_EQ(l.GetCoinTabRect().x + width, r.x + r.w);
    EXPECT_EQ(l.GetCoinTabRect().y, r.y - 63);
    // The tab is drawn in the translated frame: a panel-blue 65 high rectangle of that width.
    bool drawn = false;
    for (const RecordedDraw& d : rec.draws) {
      if (d.colored.empty()) continue;
      const Bounds b = BoundsOf(d);
      if (b.x0 == 0 && b.y0 == 0 && b.y1 == 65 && b.x1 == static_cast<float>(width)) drawn = true;
    }
    EXPECT_TRUE(drawn);
  }
}

TEST_F(SquadListTest, AHoveredLockedSquadShowsTheBuyHintInsteadOfItsName) {
  const unsigned names = static_cast<unsigned>(g_FontControl.GetFontStyle("HangarNames", 0));
  EarnTo(2);
  OpenDrawn();
  // Squad 1 (2 coins) affordable: green; squad 3 (3 coins) not: red.
  struct Case {
    int squad;
    int r, g, b;
  };
  for (const Case& c : {Case{1, 100, 255, 100}, Case{3, 255, 100, 100}}) {
    SCOPED_TRACE(c.squad);
    Hover(SquadCentre(PositionOf(c.squad)));
    Frame();
    int hint = 0;
    for (const RecordedDraw& d : GlyphsOf(names))
      if (HasColour(d, c.r, c.g, c.b)) ++hint;
    EXPECT_GT(hint, 0);
  }
  // The random squad never shows it.
  Hover(SquadCentre(PositionOf(8)));
  Frame();
  for (const RecordedDraw& d : GlyphsOf(names)) {
    EXPECT_FALSE(HasColour(d, 100, 255, 100));
    EXPECT_FALSE(HasColour(d, 255, 100, 100));
  }
}

TEST_F(SquadListTest, TooltipsShowWithTheMouseWithLBHeldOnTheGamepadAndNeverOnTouch) {
  SquadList& l = OpenDrawn();
  const unsigned title = static_cast<unsigned>(g_FontControl.GetFontStyle("TooltipTitle", 0));
  auto tooltipGlyphs = [&] { return GlyphsOf(title).size(); };
  Frame();
  const std::size_t none = tooltipGlyphs();
  Hover(SquadCentre(PositionOf(0)));
  Frame();
  const std::size_t mouse = tooltipGlyphs();
  EXPECT_GT(mouse, none);

  SetGamepadMode();
  Pad(kLeft);
  Frame();
  EXPECT_EQ(l.GetSelected(), 2);
  const std::size_t padWithout = tooltipGlyphs();
  l.OnGamepadButton(1, kLB);
  Frame();
  EXPECT_GT(tooltipGlyphs(), padWithout);
  l.OnGamepadButton(2, kLB);
  Frame();
  EXPECT_EQ(tooltipGlyphs(), padWithout);

  SetTouchMode();
  Hover(SquadCentre(PositionOf(0)));
  Frame();
  EXPECT_EQ(tooltipGlyphs(), none);
}

TEST_F(SquadListTest, ThePriceSitsAtTheButtonsRightEndAndMovesLeftFromElevenCoins) {
  SquadList& l = OpenDrawn();
  ImageData* coin = gResourceControl.GetImage(SquadList::kCoinImage);
  ASSERT_NE(coin, nullptr);
  const int iw = coin->texture->width, ih = coin->texture->height;
  struct Case {
    int page, position, price, offset;
  };
  // Squad 1 (2 coins) at page 1's position 3; the secret squad (25) at page 2's position 7.
  for (const Case& c : {Case{0, 3, 2, 411}, Case{1, 7, 25, 401}}) {
    SCOPED_TRACE(c.price);
    while (l.GetPage() != c.page) l.ChangePage(1);
    Frame();
    const Rect2D button = l.GetSquadButton(c.position).GetRect();
    const Point p(button.x, button.y);
    const int w = static_cast<int>(GetTextSize(18, 200, std::to_string(c.price)).x);
    const float x = static_cast<float>(p.x + c.offset - (w + iw + 10) / 2);
    const float y = static_cast<float>(p.y + 20 - ih / 2);
    int found = 0;
    for (const RecordedDraw& d : rec.draws) {
      if (d.texture != coin->texture->id || d.textured.empty()) continue;
      const Bounds b = BoundsOf(d);
      if (b.x0 == x && b.y0 == y) ++found;
    }
    EXPECT_EQ(found, 1);
  }
}

}  // namespace
