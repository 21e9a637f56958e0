// The upgrade screen without a window: the game's scripts and layout, draws recorded, the frame
// time stepped by hand. Which input opens, switches and closes the panel; how a mech's weapons
// and pilot reach the slots; presses, clicks and drags; the tutorials; the slot and toggle
// buttons; the inline rename's keys.
#include "upgrade/research_control.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/game_event_log.h"
#include "progress/profiles.h"
#include "progress/progress_state.h"
#include "script/lua_table.h"
#include "skills/skill.h"
#include "text/text_tables.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"
#include "ui/text_field.h"
#include "units/pilot.h"
#include "upgrade/keyboard_fixture.h"
#include "upgrade/reputation_meter.h"

namespace {

using keyboard_test::KeyboardTest;

// Button and action codes overlap: a press and the left button are both 1, a release and the
// middle button both 2. The calls take the action first and the button second, and swapped
// arguments still compile, so keep the order as in OnMouseButton(kPress, kLeft).
constexpr int kPress = 1, kRelease = 2, kLeft = 1, kMiddle = 2, kRight = 3;
constexpr int kWheelUp = 1, kWheelDown = -1;
constexpr int kButtonX = 2, kRightTrigger = 22, kLeftTrigger = 23;

class ResearchControlTest : public KeyboardTest {
 protected:
  void SetUp() override {
    KeyboardTest::SetUp();
    // The slots' names and captions, and the armory's page line.
    for (int id : {5, 10}) g_FontControl.fonts[id] = MakeSyntheticFont(10.0f, 5.0f, 12.0f, id);
    // Progress, the event log and the text fields are process-wide state, so they are cleared
    // before the screen is built. A tutorial marked as seen by an earlier test would otherwise
    // suppress the tips that later tests wait for.
    ResetProgressState();
    GameEventLog::Reset();
    ResetTextFields();
    screen = std::make_unique<ResearchControl>();
    for (const char* type : {"PunchMech", "BulwarkMech", "LobberMech"}) {
      Pawn* mech = gPawnFactory.CreatePawn(type);
      // A mech fresh from the factory carries an artificial pilot, which the pilot slot refuses.
      // Each one gets a real pilot here, so that tests start with a filled pilot slot and take it
      // away where they need an empty one.
      mech->SetPilot(std::make_shared<Pilot>("Pilot_Original"));
      mechs.push_back(mech);
    }
    // The order of this vector is the order of the tabs: tab n shows mechs[n]. Nothing is put in
    // the slots yet; that happens when a mech is selected or a tab opened.
    screen->SetMechs(mechs);
    screen->SetReputationMeter(&meter);
  }
  void TearDown() override {
    // The screen goes first, while the mechs, the meter and the global state it was given still
    // exist. The modifier state is reset as well, since SDL keeps it for the whole process and a
    // held Ctrl would change what Return does in a later test.
    screen.reset();
    ResetTextFields();
    GameEventLog::Reset();
    ResetProgressState();
    SDL_SetModState(KMOD_NONE);
    KeyboardTest::TearDown();
  }

  // Frames of the squad: the screen's update and drawing while open, the tab column while
  // closed.
  void Frames(int n) {
    // One pass is 10 ms, so Frames(40) is 0.4 s. EndFrame runs ahead of Update, which lets an
    // event added by a test just before Frames(1) reach the Update of that same frame. IsOpen is
    // asked again on every pass, because a closing panel can finish in the middle of the loop and
    // from then on only its tabs are drawn.
    for (int i = 0; i < n; ++i) {
      Step(10.0);
      GameEventLog::EndFrame();
      if (screen->IsOpen()) {
        screen->Update();
        // Clearing between Update and Draw leaves only the last frame's drawing in the record.
        rec.draws.clear();
        screen->Draw();
      } else {
        screen->DrawTabs();
      }
    }
  }
  // Opens a tab with a click and lets the slide finish.
  void OpenTab(int tab) {
    // The click lands on a tab, so the panel must be closed or show another mech: a click on the
    // current tab of an open panel would close it. The pointer is used even by gamepad tests,
    // which switch the mode around this call.
    MoveTo(TabCentre(tab));
    screen->OnMouseButton(kPress, kLeft);
    screen->OnMouseButton(kRelease, kLeft);
    Frames(40);
    // A failed ASSERT leaves only this helper and the calling test goes on, so a slide that did
    // not finish shows up as several failures, of which the first is the one to read. Waiting
    // matters because pointer moves count as no pointer while the panel slides.
    ASSERT_TRUE(screen->IsOpen());
    ASSERT_FALSE(screen->IsSliding());
  }
  void MoveTo(Point p) { screen->OnMouseMove(p.x, p.y); }
  Point TabCentre(int tab) {
    const Rect2D r = screen->GetTabRect(tab);
    return Point(r.x + r.w / 2, r.y + r.h / 2);
  }
  Point Centre(InventoryItem& item) {
    // The rectangle is read at the moment of the call. A point taken before a slide, a page change
    // or a new layout may no longer lie on the item.
    const Rect2D r = item.GetSlotRect();
    return Point(r.x + r.w / 2, r.y + r.h / 2);
  }
  std::shared_ptr<Skill> Weapon(const std::string& id) { return Skill::Create(nullptr, id, 1); }

  ReputationMeter meter;
  std::vector<Pawn*> mechs;
  // Declared after the meter, to which it was given a pointer, so even without the reset in
  // TearDown it would be destroyed first. The mechs are plain pointers from the factory and
  // nothing in the tests deletes them.
  std::unique_ptr<ResearchControl> screen;
};

// ---- Lifecycle
// -----------------------------------------------------------------------------------

TEST_F(ResearchControlTest, ATabOpensThePanelOnItsMechAndTheCurrentTabClosesIt) {
  // Each pass must end with the panel fully closed, or the next OpenTab would only switch the mech
  // and the opening itself would go untested for tabs 1 and 2.
  for (int tab = 0; tab < 3; ++tab) {
    SCOPED_TRACE(tab);
    OpenTab(tab);
    EXPECT_EQ(screen->GetCurrentTab(), tab);
    EXPECT_EQ(screen->GetShownMech(), mechs[static_cast<size_t>(tab)]);
    // The tab's rectangle is read again and the pointer set again after the slide, so the press is
    // sure to fall on the current tab where the panel now stands.
    MoveTo(TabCentre(tab));
    screen->OnMouseButton(kPress, kLeft);
    // Closing has two stages. The press sets IsClosing at once, while IsOpen turns false only
    // after the frames of the slide have run.
    EXPECT_TRUE(screen->IsClosing());
    Frames(40);
    EXPECT_FALSE(screen->IsOpen());
  }
}

TEST_F(ResearchControlTest, TriggersStepTheTabsWithWrapAndFlash) {
  SetGamepadMode();
  // Starting on the last tab makes two presses cover both wraps: 2 + 1 goes to 0, then 0 - 1 goes
  // back to 2. The flash kinds 4 and 5 tell the two directions apart.
  OpenTab(2);
  screen->OnGamepadButton(kPress, kRightTrigger);
  EXPECT_EQ(screen->GetCurrentTab(), 0);
  EXPECT_EQ(screen->GetFlashKind(), 4);
  EXPECT_TRUE(screen->GetFlashTimer().active);
  screen->OnGamepadButton(kPress, kLeftTrigger);
  EXPECT_EQ(screen->GetCurrentTab(), 2);
  EXPECT_EQ(screen->GetFlashKind(), 5);
  EXPECT_EQ(screen->GetShownMech(), mechs[2]);
}

TEST_F(ResearchControlTest, XOpensTheFirstMechThatNeedsAttention) {
  // Brings the squad back to a state that needs no attention: an empty reactor has no free power,
  // and the weapon's single slot is set to powered directly, without taking power from the
  // reactor. It runs before each case because the changes are made on the shared mechs and would
  // pile up.
  auto inOrder = [&] {
    for (Pawn* mech : mechs) {
      mech->GetReactor() = ReactorPower{};
      mech->GetSkill(1)->SetPowerSlots(PowerSlots(std::vector<int>{PowerSlots::kOn}));
      if (!mech->HasPilot()) mech->SetPilot(std::make_shared<Pilot>("Pilot_Original"));
    }
  };
  struct Case {
    const char* what;
    int mech;
    int change;  // 0 none, 1 weapon unpowered, 2 free power, 3 no pilot
    int tab;
  };
  const Case cases[] = {
      {"all in order", 0, 0, 0},          {"mech 1 unpowered", 1, 1, 1},
      {"mech 2 has free power", 2, 2, 2}, {"mech 1 has no pilot", 1, 3, 1},
      {"mech 0 has free power", 0, 2, 0},
  };
  SetGamepadMode();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    inOrder();
    Pawn* mech = mechs[static_cast<size_t>(c.mech)];
    if (c.change == 1) mech->GetSkill(1)->SetPowerSlots(PowerSlots(1));
    if (c.change == 2) mech->GetReactor().iNormalPower = 1;
    if (c.change == 3) mech->SetPilot(nullptr);
    // The default tab is asked for first and then compared with what X really opens, so the rule
    // and its use are checked apart. With nothing to attend to, the answer is tab 0.
    EXPECT_EQ(screen->GetDefaultTab(), c.tab);
    screen->OnGamepadButton(kPress, kButtonX);
    EXPECT_EQ(screen->GetCurrentTab(), c.tab);
    // X opens the panel only while it is closed; on an open one it is a button of the slots. So
    // the slide must end before the next case.
    screen->Close();
    Frames(40);
    ASSERT_FALSE(screen->IsOpen());
  }
}

TEST_F(ResearchControlTest, PointerMovesCountAsNoPointerWhileSliding) {
  MoveTo(TabCentre(0));
  screen->OnMouseButton(kPress, kLeft);
  // Two frames are 20 ms, well inside the slide. The move made now is read as (-1, -1), the value
  // for no pointer, which keeps slots that are still travelling from being hovered.
  Frames(2);
  ASSERT_TRUE(screen->IsSliding());
  MoveTo(Point(600, 300));
  EXPECT_EQ(screen->GetMousePos(), Point(-1, -1));
  Frames(40);
  // The move has to be sent again: the position given during the slide was dropped, not kept for
  // later.
  MoveTo(Point(600, 300));
  EXPECT_EQ(screen->GetMousePos(), Point(600, 300));
}

TEST_F(ResearchControlTest, WhichClicksCloseThePanel) {
  // The map bar and the name strip lie outside the panel but belong to the same screen, so left
  // clicks there must not count as clicks beside the panel. In the table (200, 30) falls in the
  // 400 by 60 bar and (450, 110) in the strip that spans 400 to 600 and 100 to 130.
  screen->SetMapBarRect(Rect2D(0, 0, 400, 60));
  screen->SetMechNameRect(Rect2D(400, 100, 200, 30));
  const Rect2D armory = BoxRef("upgrade_armory").GetRect();
  const Rect2D panel = screen->GetPanelRect();
  struct Case {
    const char* what;
    Point at;
    int button;
    bool closes;
  };
  const Case cases[] = {
      {"right click inside the panel", Point(panel.x + 400, panel.y + 300), kRight, true},
      {"right click on the armory", Point(armory.x + 10, armory.y + 10), kRight, true},
      {"left click inside the panel", Point(panel.x + 400, panel.y + 300), kLeft, false},
      {"left click below the panel", Point(panel.x + 400, panel.y + panel.h + 20), kLeft, true},
      {"left click on the armory", Point(armory.x + 10, armory.y + 10), kLeft, false},
      {"left click on the name strip", Point(450, 110), kLeft, false},
      {"left click on the map's top bar", Point(200, 30), kLeft, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenTab(1);
    MoveTo(c.at);
    screen->OnMouseButton(kPress, c.button);
    EXPECT_EQ(screen->IsClosing(), c.closes);
    screen->OnMouseButton(kRelease, c.button);
    // Needed for the cases that left the panel open, since OpenTab(1) on an open tab 1 would close
    // it. In the others the panel is already closing, so a second Close must do no harm.
    screen->Close();
    Frames(40);
  }
}

// ---- Showing a mech --------------------------------------------------------------------------

TEST_F(ResearchControlTest, SelectMechHandsOutTwoWeaponsAndThePilot) {
  struct Case {
    const char* what;
    std::vector<const char*> extra;  // weapons after the type's own
    bool pilot;
  };
  // The mech's own weapon counts as the first, so two extra ones make three. With the pilot left
  // out, the factory's artificial pilot remains on the mech and the pilot slot has to stay empty
  // all the same.
  const Case cases[] = {
      {"one weapon", {}, true},
      {"two weapons", {"Ranged_Lobber"}, true},
      {"a third weapon stays on the mech", {"Ranged_Lobber", "Brute_Shieldbash"}, true},
      {"a third weapon and no pilot", {"Ranged_Lobber", "Brute_Shieldbash"}, false},
  };
  screen->AddWeapon("Ranged_Lobber");  // one armory entry that must survive
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new mech for each case, because AddWeapon only adds and the weapons of one case would
    // otherwise carry over into the next.
    Pawn* mech = gPawnFactory.CreatePawn("PunchMech");
    for (const char* id : c.extra) mech->AddWeapon(id);
    if (c.pilot) mech->SetPilot(std::make_shared<Pilot>("Pilot_Original"));
    screen->SetMechs({mech, mechs[1], mechs[2]});
    screen->SelectMech(0);
    const auto skills = mech->GetSkills(false);
    // Items 0 and 1 are the weapon slots, item 2 is the pilot slot and the armory starts at item
    // 3. In the mech's skill list the weapons start at index 1, so slot n shows skill n + 1, and a
    // third weapon at index 3 has no slot.
    EXPECT_EQ(screen->GetItem(0).GetWeapon(), skills[1]);
    if (skills.size() > 2) {
      EXPECT_EQ(screen->GetItem(1).GetWeapon(), skills[2]);
    } else {
      EXPECT_TRUE(screen->GetItem(1).IsEmpty());
    }
    EXPECT_FALSE(screen->GetItem(2).HasWeapon());
    EXPECT_EQ(screen->GetItem(2).HasPilot(), c.pilot);
    if (c.pilot) {
      EXPECT_EQ(screen->GetItem(2).GetPilot(), mech->GetPilot());
    }
    // Three slots and one armory entry make four. A fifth item would mean that the third weapon,
    // or the entry shown before, had spilled into the armory.
    ASSERT_EQ(screen->GetItemCount(), 4);
    EXPECT_EQ(screen->GetItem(3).GetEntryId(), "Ranged_Lobber");
  }
}

TEST_F(ResearchControlTest, SelectMechKeepsTheGamepadFocusInItsArea) {
  SetGamepadMode();
  // Pairs of the focus before and after. Codes 4 to 9 form two columns, even ones under weapon
  // slot 0 and odd ones under slot 1. A toggle may not exist on the new mech, so 6 and 8 fall back
  // to 4, and 7 and 9 to 5. The pilot's codes 50 to 52 fall back to the pilot slot, 0, for the
  // same reason, while 2 and 3 stay.
  const std::pair<int, int> cases[] = {{0, 0}, {50, 0}, {51, 0}, {52, 0}, {2, 2}, {3, 3},
                                       {4, 4}, {5, 5},  {6, 4},  {7, 5},  {8, 4}, {9, 5}};
  for (const auto& [before, after] : cases) {
    SCOPED_TRACE(before);
    screen->SetGamepadFocus(before);
    screen->SelectMech(1);
    EXPECT_EQ(screen->GetGamepadFocus(), after);
  }
  SetMouseMode();
  screen->SetGamepadFocus(51);
  screen->SelectMech(1);
  EXPECT_EQ(screen->GetGamepadFocus(), 51) << "mouse mode keeps the focus";
}

// ---- Presses and drags -----------------------------------------------------------------------

TEST_F(ResearchControlTest, FivePixelsIsAClickSixADrag) {
  // The second slot must be filled, so that a drag from slot 0 to slot 1 is a swap whose two
  // halves can both be checked.
  mechs[0]->AddWeapon("Ranged_Lobber");
  struct Case {
    Point offset;
    bool drag;
  };
  // The distance is measured in a straight line and a drag starts above 5 pixels. (3, 4) is
  // exactly 5 and stays a click, although its parts add up to 7; (-4, 4) is about 5.66 and drags,
  // although neither part reaches 5.
  const Case cases[] = {{Point(0, 0), false}, {Point(5, 0), false}, {Point(0, -5), false},
                        {Point(3, 4), false}, {Point(6, 0), true},  {Point(-4, 4), true},
                        {Point(20, 10), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
    OpenTab(0);
    // Read again on each pass, since a drag leaves the two weapons swapped for the next one. The
    // expectations are therefore relative to what the slots hold now.
    const std::shared_ptr<Skill> first = screen->GetItem(0).GetWeapon();
    const std::shared_ptr<Skill> second = screen->GetItem(1).GetWeapon();
    const Point from = Centre(screen->GetItem(0));
    MoveTo(from);
    screen->OnMouseButton(kPress, kLeft);
    EXPECT_EQ(screen->GetPressedItem(), 0);
    MoveTo(Point(from.x + c.offset.x, from.y + c.offset.y));
    EXPECT_EQ(screen->IsDragging().first, c.drag);
    if (c.drag) {
      // The source is marked in the frame's update and not by the move itself, so one frame has to
      // pass before IsDragSource can be asked.
      Frames(1);
      EXPECT_TRUE(screen->GetItem(0).IsDragSource());
      MoveTo(Centre(screen->GetItem(1)));
    }
    screen->OnMouseButton(kRelease, kLeft);
    EXPECT_EQ(screen->GetPressedItem(), -1);
    EXPECT_EQ(screen->GetItem(0).GetWeapon(), c.drag ? second : first);
    EXPECT_EQ(screen->GetItem(1).GetWeapon(), c.drag ? first : second);
    // The swap must reach the mech on release, without waiting for the panel to close. Otherwise
    // the slots and the mech would disagree about which weapon is first.
    EXPECT_EQ(mechs[0]->GetSkill(1), screen->GetItem(0).GetWeapon()) << "the mech follows";
    screen->Close();
    Frames(40);
  }
}

TEST_F(ResearchControlTest, TheLastHoveredItemWinsThePress) {
  screen->AddWeapon("Ranged_Lobber");
  screen->AddWeapon("Brute_Shieldbash");
  OpenTab(0);
  // Both armory rows under the pointer.
  screen->GetItem(4).SetPosition(screen->GetItem(3).GetPosition().x,
                                 screen->GetItem(3).GetPosition().y);
  // Each item works out its hover alone, so with two rows in one place both report it. The press
  // still has to choose a single item, and the higher index, 4 over 3, is the rule.
  MoveTo(Centre(screen->GetItem(3)));
  ASSERT_TRUE(screen->GetItem(3).IsHovered());
  ASSERT_TRUE(screen->GetItem(4).IsHovered());
  screen->OnMouseButton(kPress, kLeft);
  EXPECT_EQ(screen->GetPressedItem(), 4);
}

TEST_F(ResearchControlTest, ATechnoXenoPilotStaysAndDraggedPilotsSkipItsSlots) {
  Pawn* xeno = gPawnFactory.CreatePawn("GraftMech");
  xeno->SetPilotFromType();
  // Both conditions are needed. An artificial pilot would not be in the slot at all, so only a
  // real pilot on such a mech shows that it is the lifting that is refused.
  ASSERT_TRUE(xeno->IsTechnoXeno());
  ASSERT_FALSE(xeno->GetPilot()->IsArtificial());
  screen->SetMechs({xeno, mechs[1], mechs[2]});
  // The order fixes the indices used below: the pilot becomes item 3 and the weapon item 4.
  screen->AddPilot("Pilot_Bastion");
  screen->AddWeapon("Ranged_Lobber");
  OpenTab(0);
  ASSERT_TRUE(screen->GetItem(2).HasPilot());
  MoveTo(Centre(screen->GetItem(2)));
  ASSERT_TRUE(screen->GetItem(2).IsHovered());
  screen->OnMouseButton(kPress, kLeft);
  EXPECT_EQ(screen->GetPressedItem(), -1) << "its own pilot cannot be picked up";
  screen->OnMouseButton(kRelease, kLeft);

  // The armory pilot dragged: every slot of the mech goes inactive, the armory stays active.
  const Point from = Centre(screen->GetItem(3));
  MoveTo(from);
  screen->OnMouseButton(kPress, kLeft);
  ASSERT_EQ(screen->GetPressedItem(), 3);
  // A move of 200 pixels is far above the click limit, so the pilot is now dragged. Which items
  // are active is worked out in the following frame.
  MoveTo(Point(from.x - 200, from.y));
  Frames(1);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(screen->GetItem(i).IsActive()) << i;
  EXPECT_TRUE(screen->GetItem(3).IsActive());
  EXPECT_TRUE(screen->GetItem(4).IsActive());

  // On an ordinary mech the pilot slot takes it, the weapon slots do not.
  screen->OnMouseButton(kRelease, kLeft);
  // The release above had to come first, since exchanging the squad during a drag would mix two
  // states. SelectMech then refills the three slots from the ordinary mech.
  screen->SetMechs(mechs);
  screen->SelectMech(0);
  // The old point still serves, because the pilot was let go over nothing that takes him and so
  // lies in row 3 of the armory as before.
  MoveTo(from);
  screen->OnMouseButton(kPress, kLeft);
  MoveTo(Point(from.x - 200, from.y));
  Frames(1);
  EXPECT_FALSE(screen->GetItem(0).IsActive());
  EXPECT_FALSE(screen->GetItem(1).IsActive());
  EXPECT_TRUE(screen->GetItem(2).IsActive());
}

TEST_F(ResearchControlTest, TheWheelPagesTheArmoryWithinItsEnds) {
  // Seven entries take items 3 to 9. A page holds three rows and pages start at 3, 6 and 9, so the
  // newest entry, item 9, lies on the page that starts at 9.
  for (int i = 0; i < 7; ++i) screen->AddWeapon("Ranged_Lobber");
  EXPECT_EQ(screen->GetArmoryFirst(), 9) << "the page of the newest entry";
  OpenTab(0);
  const int up[] = {6, 3, 3};
  // Three steps up from 9 give 6, 3 and again 3. At either end the wheel still returns true: the
  // open panel keeps the event even when there is nothing left to page.
  for (int first : up) {
    EXPECT_TRUE(screen->OnWheel(kWheelUp));
    EXPECT_EQ(screen->GetArmoryFirst(), first);
  }
  // After paging there is no stored pointer until the next move, as other entries now stand in the
  // rows.
  EXPECT_EQ(screen->GetMousePos(), Point(-1, -1));
  const int down[] = {6, 9, 9};
  for (int first : down) {
    EXPECT_TRUE(screen->OnWheel(kWheelDown));
    EXPECT_EQ(screen->GetArmoryFirst(), first);
  }
  EXPECT_TRUE(screen->IsOpen()) << "the wheel closes nothing";
  EXPECT_FALSE(screen->IsClosing());
  // The middle button is no wheel: it pages nothing, and bound to no hotkey it closes nothing.
  ResetHotkeys();
  screen->OnMouseButton(kPress, kMiddle);
  screen->OnMouseButton(kRelease, kMiddle);
  EXPECT_EQ(screen->GetArmoryFirst(), 9);
  EXPECT_TRUE(screen->IsOpen() && !screen->IsClosing());
}

TEST_F(ResearchControlTest, ArmoryScrollStaysInRange) {
  struct Case {
    int entries, first, expected;
    bool up, down;
  };
  // The last page is the one that holds the last entry. Four entries take items 3 to 6, so 6 is
  // the last start and a start at 9 comes back to 6. Three entries fill the page at 3 exactly,
  // which leaves the down button inactive; the up button is active only above 3.
  const Case cases[] = {
      {0, 3, 3, false, false}, {3, 3, 3, false, false}, {4, 3, 3, false, true},
      {4, 6, 6, true, false},  {4, 9, 6, true, false},  {2, 12, 3, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entries << " entries from " << c.first);
    // Reset empties the armory, so that the entries of one case are not counted in the next, and
    // the frames let the panel finish closing before OpenTab.
    screen->Reset();
    Frames(40);
    for (int i = 0; i < c.entries; ++i) screen->AddWeapon("Ranged_Lobber");
    OpenTab(0);
    // Paging by the wheel's steps down to `first`, past the end where the case asks.
    for (int i = 0; i < 5; ++i) screen->OnWheel(kWheelUp);
    ASSERT_EQ(screen->GetArmoryFirst(), 3);
    for (int first = 3; first < c.first; first += 3) {
      screen->AddArmorySlot();
      screen->OnWheel(kWheelDown);
    }
    // The order matters: the empty slots added in the loop must be dropped before the range is
    // worked out, or they would count as rows and the limit would lie too far down.
    screen->CompactArmory();
    screen->UpdateArmoryScroll();
    EXPECT_EQ(screen->GetArmoryFirst(), c.expected);
    EXPECT_EQ(screen->GetStorageUpButton().IsActive(), c.up);
    EXPECT_EQ(screen->GetStorageDownButton().IsActive(), c.down);
  }
}

TEST_F(ResearchControlTest, CompactArmoryKeepsTheEquipmentSlots) {
  screen->AddWeapon("Ranged_Lobber");
  screen->AddWeapon("Brute_Shieldbash");
  screen->AddPilot("Pilot_Bastion");
  // Leaves a hole in the middle of the armory at item 4, and the slot added next is an empty one
  // at the end. Both kinds must go, which takes the count from 7 to 5.
  screen->GetItem(4).Clear();
  screen->AddArmorySlot();
  ASSERT_EQ(screen->GetItemCount(), 7);
  screen->CompactArmory();
  ASSERT_EQ(screen->GetItemCount(), 5);
  EXPECT_EQ(screen->GetItem(3).GetEntryId(), "Ranged_Lobber");
  // The pilot moved from item 5 to item 4, so compacting closes the gap and keeps the order.
  // Indices into the armory taken before the call are no longer valid after it.
  EXPECT_EQ(screen->GetItem(4).GetEntryId(), "Pilot_Bastion");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(screen->GetItem(i).IsEmpty()) << "empty slots stay";
  EXPECT_TRUE(screen->HasArmoryItemOfKind(1));
  EXPECT_TRUE(screen->HasArmoryItemOfKind(2));
  EXPECT_TRUE(screen->GetItem(3).IsCompact());
  EXPECT_EQ(screen->GetItem(3).GetSlotKind(), InventoryItem::kAnyKind);
}

TEST_F(ResearchControlTest, BarksAreFiveSecondsApartAndNeedAPilot) {
  // Replaces the script function that would play the voice with a counter, so each bark that gets
  // through is counted in Lua and no sound is needed.
  Lua("BARKS = 0; function TriggerVoiceEvent(event) BARKS = BARKS + 1 end");
  OpenTab(0);
  auto expectBarks = [](int n) {
    // The check runs in Lua, where the counter lives. RunString returns an empty string on
    // success; a failed assert returns its message, and BARKS passed as that message shows the
    // real count.
    EXPECT_EQ(gActiveLua.RunString("assert(BARKS == " + std::to_string(n) + ", BARKS)"), "");
  };
  screen->PilotBark("Upgrade_Install");
  expectBarks(1);
  Frames(250);  // 2.5 s: too early
  screen->PilotBark("Upgrade_Install");
  expectBarks(1);
  // 250 and 251 frames make 5.01 s since the first bark. The refused attempt at 2.5 s must not
  // have restarted the wait, or only 2.51 s would have passed here and the count would stay at 1.
  Frames(251);  // 5 s after the first
  screen->PilotBark("Upgrade_Install");
  expectBarks(2);

  // Lets the wait of the second bark run out, so that the missing pilot is the only reason left
  // for silence. The attempt must not start the timer either, or a pilot seated afterwards would
  // be held back.
  Frames(510);
  mechs[0]->SetPilot(nullptr);
  screen->SelectMech(0);
  screen->PilotBark("Upgrade_Install");
  expectBarks(2);
  EXPECT_FALSE(screen->GetBarkTimer().active) << "a mech without a pilot says nothing";
}

// ---- Tutorials -------------------------------------------------------------------------------

TEST_F(ResearchControlTest, TheCoreTipNeedsASpareCoreAndRoomInTheReactor) {
  struct Case {
    int cores, total;
    bool seen, tip;
  };
  // A reactor holds at most 10, so a total of 9 has room for one more core and 10 has none. The
  // tip needs a spare core, room and a tutorial not yet seen; the second, third and fourth cases
  // each lack one of the three.
  const Case cases[] = {
      {1, 9, false, true}, {1, 10, false, false}, {0, 9, false, false},
      {1, 9, true, false}, {3, 2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cores << " cores, total " << c.total);
    // Showing the tip marks it as seen, so without this the first case would use it up for the
    // last one.
    ResetProgressState();
    if (c.seen) MarkTutorialSeen("Tutorial_Cores2");
    meter.SetCores(c.cores);
    mechs[0]->GetReactor() = ReactorPower{};
    mechs[0]->GetReactor().iNormalPower = c.total;
    MoveTo(TabCentre(0));
    screen->OnMouseButton(kPress, kLeft);
    // One frame is enough: the tip comes up while the panel is still sliding in.
    Frames(1);
    ASSERT_EQ(mechs[0]->GetReactor().GetTotal(), c.total);
    EXPECT_EQ(!screen->GetTips().empty(), c.tip);
    if (c.tip) {
      EXPECT_EQ(screen->GetTips().front().GetText(), "Tutorial_Cores2");
      EXPECT_EQ(screen->GetTutorialLock(), UPGRADE_TUTORIAL_CORES);
      EXPECT_TRUE(IsTutorialSeen("Tutorial_Cores"));
      EXPECT_TRUE(IsTutorialSeen("Tutorial_Cores2"));
    }
    // The tip and the lock go with the call itself, before the slide has run. A lock that stayed
    // would hold back the buttons when the panel is next opened.
    screen->Close();
    EXPECT_TRUE(screen->GetTips().empty());
    EXPECT_EQ(screen->GetTutorialLock(), UPGRADE_TUTORIAL_NONE);
    Frames(40);
  }
}

TEST_F(ResearchControlTest, TheInstallRowPulsesEveryHalfSecondInGamepadMode) {
  SetGamepadMode();
  meter.SetCores(1);
  mechs[0]->GetReactor() = ReactorPower{};
  screen->OnGamepadButton(kPress, kButtonX);
  std::vector<int> starts;
  // While no flash runs, the last time is held at 1, so a new flash with a smaller time counts as
  // a start. A flash that restarts without a pause is caught in the same way, by its time falling
  // back.
  float last = 1.0f;
  for (int frame = 0; frame < 160; ++frame) {
    Frames(1);
    const AnimTracker& flash = screen->GetFlashTimer();
    if (flash.active && flash.time < last) starts.push_back(frame);
    last = flash.active ? flash.time : 1.0f;
    if (!starts.empty()) {
      EXPECT_EQ(screen->GetFlashKind(), 2);
    }
  }
  // 160 frames are 1.6 s, enough for at least three starts at half a second each. The distance may
  // differ from 50 frames by one, because the timer adds up floating point steps.
  ASSERT_GE(starts.size(), 3u);
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 50, 1);
}

TEST_F(ResearchControlTest, OpeningWithAPilotInTheArmoryMarksThePilotTutorial) {
  // Adding the pilot marks nothing by itself; the opening of the panel does. The weapon tutorial
  // has to stay unseen, as the armory holds no weapon.
  screen->AddPilot("Pilot_Bastion");
  EXPECT_FALSE(IsTutorialSeen("Tutorial_Pilot"));
  EXPECT_FALSE(IsTutorialSeen("Tutorial_Weapon"));
  OpenTab(0);
  EXPECT_TRUE(IsTutorialSeen("Tutorial_Pilot"));
  EXPECT_FALSE(IsTutorialSeen("Tutorial_Weapon"));
}

TEST_F(ResearchControlTest, ThePelmarAbilityTakesHealthPowerBackNextFrame) {
  mechs[1]->SetPilot(std::make_shared<Pilot>("Pilot_Pelmar"));
  ASSERT_TRUE(mechs[1]->IsAbility("Pelmar_Skill"));
  OpenTab(1);
  ReactorPower& reactor = mechs[1]->GetReactor();
  // One extra power is added for the health to take. The free amount is noted after adding it and
  // before taking it, so the last check shows that the same unit came back and was not lost.
  reactor.iNormalPower += 1;
  const int free = reactor.GetFree();
  mechs[1]->SetHealthPower(reactor.TakeSlots(1));
  ASSERT_TRUE(mechs[1]->IsHealthPowered());
  Frames(1);
  EXPECT_FALSE(mechs[1]->IsHealthPowered());
  EXPECT_EQ(reactor.GetFree(), free) << "the power went back";
  EXPECT_FALSE(screen->GetHealthToggle().IsActive());

  screen->OnMouseButton(kPress, kLeft);  // nothing hovered
  // Selecting a mech whose pilot lacks this ability must make the toggle usable again: the
  // inactive state belongs to the pilot shown and may not stick to the button.
  screen->SelectTab(0);
  Frames(1);
  EXPECT_TRUE(screen->GetHealthToggle().IsActive());
}

TEST_F(ResearchControlTest, GamepadModeDuringThePowerTipFocusesTheHealthToggle) {
  meter.SetCores(0);
  OpenTab(0);
  // The step asks to spend the core just installed: the mech has it free.
  screen->GetShownMech()->GetReactor().iNormalPower += 1;
  // The tip is added by hand in place of a real installation. In mouse mode the first frame sets
  // no lock for it, which the check after that frame confirms.
  screen->AddTip("Tutorial_Cores3");
  Frames(1);
  EXPECT_EQ(screen->GetTutorialLock(), UPGRADE_TUTORIAL_NONE);
  SetGamepadMode();
  // The switch of mode reaches the screen as an event, which the next frame reads; setting the
  // mode alone is not relied on here. The focus then goes to code 2, the health toggle, where the
  // free core can be spent.
  GameEventLog::AddEvent(GameEvent::InputModeChanged, 0);
  Frames(1);
  EXPECT_EQ(screen->GetGamepadFocus(), 2);
  EXPECT_EQ(screen->GetTutorialLock(), UPGRADE_TUTORIAL_POWER);
}

// ---- Slots and toggles -------------------------------------------------------------------------

TEST_F(ResearchControlTest, SetEntryRefusesTheArtificialPilotAndRebuildsToggles) {
  InventoryItem item;
  item.SetSlotKind(InventoryItem::kPilotKind);
  Pawn* mech = gPawnFactory.CreatePawn("PunchMech");
  ASSERT_TRUE(mech->GetPilot()->IsArtificial());
  // A refused entry leaves the slot untouched, both when it is empty, as here, and when it already
  // holds another pilot, as further down.
  item.SetEntry(InventoryEntry::FromPilot(mech->GetPilot()));
  EXPECT_FALSE(item.HasPilot());
  const auto bastion = std::make_shared<Pilot>("Pilot_Bastion");
  item.SetEntry(InventoryEntry::FromPilot(bastion));
  item.SetEntry(InventoryEntry::FromPilot(mech->GetPilot()));
  EXPECT_EQ(item.GetPilot(), bastion) << "the slot stays as it was";

  const std::shared_ptr<Skill> punch = Weapon("Prime_Punchmech");
  ASSERT_EQ(punch->GetUpgradeCount(), 2);
  // The slot is of the pilot kind and still takes the weapon. SetEntry refuses the artificial
  // pilot but does not compare kinds, so a caller that needs the kinds to match has to ask Accepts
  // first.
  item.SetEntry(InventoryEntry::FromWeapon(punch));
  ASSERT_EQ(item.GetToggles().size(), 2u);
  for (int i = 0; i < 2; ++i) {
    // Each toggle keeps the weapon and its own upgrade index, and its label comes from the weapon
    // type's upgrade list at that index. A new entry therefore needs new toggles, not just new
    // labels.
    EXPECT_EQ(item.GetToggles()[static_cast<size_t>(i)].GetWeapon(), punch);
    EXPECT_EQ(item.GetToggles()[static_cast<size_t>(i)].GetUpgradeIndex(), i);
    EXPECT_EQ(item.GetToggles()[static_cast<size_t>(i)].GetLabel(),
              Skill::GetUpgradeListFor("Prime_Punchmech")[static_cast<size_t>(i)]);
  }
  item.SetEntry(InventoryEntry::FromWeapon(Weapon("Brute_Shieldbash")));
  EXPECT_EQ(item.GetToggles().size(), 1u);
  item.TakeEntry();
  EXPECT_EQ(item.GetToggles().size(), 1u) << "taking leaves the toggles until the next entry";
  item.SetEntry(InventoryEntry());
  EXPECT_TRUE(item.GetToggles().empty());
}

TEST_F(ResearchControlTest, LoadEntryWithWeaponAndPilotHoldsThePilot) {
  Lua(R"(ENTRY_BOTH = { weapon = "Prime_Punchmech", pilot = true, id = "Pilot_Bastion" }
         ENTRY_WEAPON = { weapon = "Prime_Punchmech" }
         ENTRY_NONE = { })");
  InventoryItem both, weapon, none;
  // A pilot in the table wins over the weapon, and the entry then takes its id from the id field.
  // Without a pilot the name of the weapon serves as the id, and an empty table leaves the slot
  // empty.
  both.LoadEntry(LuaTable("ENTRY_BOTH"));
  weapon.LoadEntry(LuaTable("ENTRY_WEAPON"));
  none.LoadEntry(LuaTable("ENTRY_NONE"));
  EXPECT_TRUE(both.HasPilot());
  EXPECT_FALSE(both.HasWeapon());
  EXPECT_EQ(both.GetEntryId(), "Pilot_Bastion");
  EXPECT_EQ(weapon.GetEntryId(), "Prime_Punchmech");
  EXPECT_TRUE(none.IsEmpty());
}

TEST_F(ResearchControlTest, WhatEachSlotKindAccepts) {
  struct Case {
    int slotKind, kind;
    bool accepts;
  };
  // Slot kind 0 takes both, 1 takes weapons only and 2 takes pilots only. The same numbers name
  // the kind of the entry, so the two columns are easy to confuse.
  const Case cases[] = {{0, 1, true},  {0, 2, true}, {1, 1, true},
                        {1, 2, false}, {2, 2, true}, {2, 1, false}};
  for (const Case& c : cases) {
    InventoryItem item;
    item.SetSlotKind(c.slotKind);
    EXPECT_EQ(item.Accepts(c.kind), c.accepts) << c.slotKind << " takes " << c.kind;
  }
  InventoryItem empty;
  empty.SetSlotKind(2);
  EXPECT_EQ(empty.GetKind(), 2) << "an empty slot answers its own kind";
  // Once filled, the slot answers with the kind of its entry, even where that differs from its
  // own: kind 2 becomes 1 here.
  empty.SetEntry(InventoryEntry::FromWeapon(Weapon("Prime_Punchmech")));
  EXPECT_EQ(empty.GetKind(), 1);
}

TEST_F(ResearchControlTest, DrawWhichSelectsTheToggles) {
  Pawn* mech = gPawnFactory.CreatePawn("PunchMech");
  InventoryItem item;
  item.SetSlotKind(1);
  item.SetEntry(InventoryEntry::FromWeapon(mech->GetSkill(1)));
  item.SetPosition(300, 100);
  const Rect2D toggleBox = BoxRef("upgrade_upgrade_0").GetRect();
  // The band in which toggles may lie: from the higher of the two upgrade positions to the lower
  // one plus the toggle's height, both moved down by the item's y of 100.
  const int top =
      100 + std::min(GetImageLoc("upgrade_upgrade_0").y, GetImageLoc("upgrade_upgrade_1").y);
  const int bottom =
      100 + std::max(GetImageLoc("upgrade_upgrade_0").y, GetImageLoc("upgrade_upgrade_1").y) +
      toggleBox.h;
  // Coloured draws that lie where the toggles go, under the slot.
  auto togglesDrawn = [&](int which) {
    rec.draws.clear();
    item.Draw(0, which);
    int n = 0;
    // Only the vertical extent is compared, with one pixel of slack at each edge. How many draws a
    // toggle makes is left open, so the checks compare counts: two toggles must give exactly twice
    // the draws of one.
    for (const RecordedDraw& d : Coloured()) {
      const Bounds b = BoundsOf(d);
      if (b.y0 >= top - 1 && b.y1 <= bottom + 1) ++n;
    }
    return n;
  };
  const int none = togglesDrawn(InventoryItem::kSlotOnly);
  const int one = togglesDrawn(0);
  const int all = togglesDrawn(InventoryItem::kAllToggles);
  EXPECT_EQ(none, 0);
  EXPECT_GT(one, 0);
  EXPECT_EQ(all, 2 * one);
}

TEST_F(ResearchControlTest, ALongNameScrollsOnceEveryWidthOverFiftySeconds) {
  Lua("Test_LongWeapon = SkillBase:new({ Name = 'An Extraordinarily Long Name For A Short "
      "Artillery Piece' })");
  InventoryItem item;
  item.SetSlotKind(1);
  item.SetEntry(InventoryEntry::FromWeapon(Weapon("Test_LongWeapon")));
  item.SetPosition(300, 100);
  const std::string name = item.GetEntry().GetName();
  // INT_MAX as the width limit keeps the name on one line, so this is its full length and not that
  // of a wrapped block.
  const float width = GetTextSize(InventoryItem::NameFont(), INT_MAX, name).x;
  // Scrolling happens only when the name, drawn at 0.8 of its size, is wider than the slot less 6
  // pixels. Without this check the test could pass on a name that stands still.
  ASSERT_GT(width * 0.8f, item.GetSlotRect().w - 6) << "the name does not fit: " << name;
  // The name moves at 50 pixels a second and there are 100 frames in a second. A name 300 wide
  // takes 6 s, which is 600 frames, for one full round.
  const int frames = static_cast<int>(std::lround(width / 50.0f * 100.0f));  // 10 ms frames
  item.Draw(0, -1);
  const float start = item.GetNameScroll();
  for (int i = 0; i < frames / 2; ++i) {
    Step(10.0);
    item.Draw(0, -1);
  }
  // The scroll is a phase that wraps from 1 to 0, so the expected value is wrapped as well: a
  // start at 0.7 would be at 0.2 after half a round.
  EXPECT_NEAR(item.GetNameScroll(), std::fmod(start + 0.5f, 1.0f), 0.02f);
  for (int i = frames / 2; i < frames; ++i) {
    Step(10.0);
    item.Draw(0, -1);
  }
  EXPECT_NEAR(std::fmod(item.GetNameScroll() - start + 1.0f, 1.0f), 0.0f, 0.02f);
  // The centre swings by 0.575 of the overhang each way.
  const int slot = item.GetSlotRect().w, text = 300;
  // The phase works like the angle of a sine: centred at 0, furthest to one side at 0.25 and to
  // the other at 0.75. For a slot 200 wide and a text of 300 the overhang is 300 - 194 = 106, so
  // the centre moves by 60.95 from its rest at 99.
  EXPECT_FLOAT_EQ(InventoryItem::ScrollCentre(slot, text, 0.0f), slot / 2.0f - 1.0f);
  EXPECT_NEAR(InventoryItem::ScrollCentre(slot, text, 0.25f),
              slot / 2.0f + (text - (slot - 6)) * 0.575f - 1.0f, 1e-3);
  EXPECT_NEAR(InventoryItem::ScrollCentre(slot, text, 0.75f),
              slot / 2.0f - (text - (slot - 6)) * 0.575f - 1.0f, 1e-3);
}

TEST_F(ResearchControlTest, TooltipsNearTheRightEdgeOpenToTheLeft) {
  struct Case {
    Point at;
    int width;
    Point corner;
  };
  // The corner lies 145 right of the item and 65 above it, or 225 left of it when there is no
  // room. From 886 the right edge would be 1031 + 250 = 1281, one pixel past the screen, so the
  // box goes to 886 - 225 = 661. On the wider screen 1000 still opens to the right.
  const Case cases[] = {
      {Point(300, 200), 1280, Point(445, 135)},
      {Point(885, 200), 1280, Point(1030, 135)},  // 1030 + 250 = 1280: still fits
      {Point(886, 200), 1280, Point(661, 135)},
      {Point(1000, 400), 1920, Point(1145, 335)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InventoryItem::TooltipCorner(c.at, c.width), c.corner) << c.at.x << " " << c.width;
}

TEST_F(ResearchControlTest, ToggleCaptionAndNameFontsFollowTheLanguage) {
  struct Case {
    const char* language;
    int caption, name;
  };
  // The caption font changes for each of the non-Latin languages listed, while the name font
  // changes only for Japanese and Korean. The two are chosen by separate rules and must not be
  // merged into one.
  const Case cases[] = {{"english", 9, 10},
                        {"chinese_simplified", 100, 10},
                        {"chinese_traditional", 400, 10},
                        {"japanese", 200, 201},
                        {"korean", 300, 301},
                        {"thai", 500, 10},
                        {"arabic", 600, 10},
                        {"german", 9, 10}};
  for (const Case& c : cases) {
    const int index = GetLanguageIndex(c.language);
    // Stops on a language name that is not found, so that a spelling error in the table cannot
    // pass as a test of some other language.
    ASSERT_NE(index, 0) << c.language;
    SetLanguageIndex(index);
    EXPECT_EQ(SkillToggle::CaptionFont(), c.caption) << c.language;
    EXPECT_EQ(InventoryItem::NameFont(), c.name) << c.language;
  }
  // The language is global and the fixture's own set-up does not restore it here, so each test
  // that changes it goes back to 1 at its end.
  SetLanguageIndex(1);
}

TEST_F(ResearchControlTest, CoreButtonsTakeTheirWidthFromTheLabels) {
  // Between 85 and 108: the wider of the undo label (+ 25) and the install label in font 12
  // (+ 25).
  Lua("function GetText(key) if key == 'Upgrade_Install' then return 'Inst' end return key end");
  // Measured with the game's own text function and rounded up, as a fraction of a pixel still
  // needs a whole one. The replaced GetText gives a short label, which leaves the undo text room
  // to decide the width.
  const int install = static_cast<int>(
      std::ceil(GetTextSize(12, INT_MAX, GetText("Upgrade_Install", "", "", "")).x));
  std::vector<int> widths;
  for (const char* undo : {"", "Undo", "Undo it", "Take every installed core back"}) {
    screen->GetUndoButton().SetText(undo);
    const int label = screen->GetUndoButton().GetTextWidth();
    EXPECT_EQ(screen->GetCoreButtonWidth(), std::min(108, std::max({85, label, install + 25})))
        << undo;
    widths.push_back(screen->GetCoreButtonWidth());
  }
  EXPECT_EQ(widths.front(), std::max(85, install + 25));
  EXPECT_EQ(widths.back(), 108);
  // Makes sure that at least one label fell strictly between the limits. With only 85 and 108 in
  // the list, the part of the rule that follows the label would not have been tried.
  EXPECT_TRUE(std::any_of(widths.begin(), widths.end(), [](int w) { return w > 85 && w < 108; }));
  screen->GetUndoButton().SetText("");
  OpenTab(0);
  const int w = screen->GetCoreButtonWidth();
  const Point at = GetImageLoc("upgrade_button");
  // Extra width is shared between the two sides, so the button stays centred on its place in the
  // layout: at a width of 97 it starts (97 - 85) / 2 = 6 pixels further left. The undo button
  // follows the same shift, 65 pixels lower.
  EXPECT_EQ(screen->GetReactorButton().GetPosition(), Point(at.x - (w - 85) / 2, at.y));
  EXPECT_EQ(screen->GetUndoButton().GetPosition(), Point(at.x - (w - 85) / 2, at.y + 65));
  EXPECT_FALSE(screen->GetUndoButton().IsActive()) << "no cores to take back";
}

// ---- Keys --------------------------------------------------------------------------------------

TEST_F(ResearchControlTest, EscapeWhileTypingANameKeepsIt) {
  OpenTab(0);
  screen->StartRename(false);
  ASSERT_TRUE(screen->GetRenameField().IsActive());
  // The field is emptied first, so that the typed letters make up the whole name. The queued text
  // is read by the next frame.
  screen->GetRenameField().SetText("");
  QueueTextInput("Rusty");
  Frames(1);
  // The title follows the field while the name is still being typed; the mech itself takes it only
  // when the edit ends.
  EXPECT_EQ(screen->GetTitle(), "Rusty");
  screen->OnKey(kPress, SDLK_ESCAPE);
  EXPECT_FALSE(screen->GetRenameField().IsActive());
  EXPECT_EQ(mechs[0]->GetMechName(), "Rusty");
  EXPECT_TRUE(screen->IsOpen()) << "the Escape went to the field, not the panel";
  EXPECT_FALSE(screen->IsClosing());
  screen->OnKey(kPress, SDLK_ESCAPE);
  EXPECT_TRUE(screen->IsClosing()) << "the next one closes";
}

TEST_F(ResearchControlTest, ReturnWaitsForControlInChineseJapaneseAndKorean) {
  struct Case {
    const char* language;
    bool control, commits;
  };
  // In Chinese, Japanese and Korean an input method uses plain Return to accept the characters
  // being composed, so there only Ctrl and Return ends the edit. In the other languages listed
  // both forms do.
  const Case cases[] = {
      {"english", false, true},
      {"english", true, true},
      {"japanese", false, false},
      {"japanese", true, true},
      {"korean", false, false},
      {"chinese_simplified", false, false},
      {"chinese_traditional", true, true},
      {"french", false, true},
  };
  OpenTab(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.language << (c.control ? " with Ctrl" : ""));
    SetLanguageIndex(GetLanguageIndex(c.language));
    // SDL reports the modifiers from its own state and not from the key passed to OnKey, so Ctrl
    // has to be set there.
    SDL_SetModState(c.control ? KMOD_LCTRL : KMOD_NONE);
    screen->StartRename(true);
    screen->OnKey(kPress, SDLK_RETURN);
    EXPECT_EQ(!screen->GetRenameField().IsActive(), c.commits);
    // Ends the edit in the cases where Return did not, so the next StartRename begins afresh.
    // Where Return has already ended it, the call must change nothing.
    screen->CommitInlineRename();
  }
  SDL_SetModState(KMOD_NONE);
  SetLanguageIndex(1);
}

TEST_F(ResearchControlTest, AClosedPanelTakesOnlyTheTabClick) {
  screen->AddWeapon("Ranged_Lobber");
  OpenTab(0);
  // Leaves slot 0 hovered when the panel closes. A press that looked only at the hover would still
  // pick that slot up, so the closed state itself has to stop it.
  MoveTo(Centre(screen->GetItem(0)));
  ASSERT_TRUE(screen->GetItem(0).IsHovered());
  screen->Close();
  Frames(40);
  ASSERT_FALSE(screen->IsOpen());
  // The squad's pointer goes to the tabs only; a press away from them presses no slot.
  screen->UpdateTabHover(700, 500);
  for (int button : {kLeft, kMiddle, kRight}) {
    screen->OnMouseButton(kPress, button);
    EXPECT_EQ(screen->GetPressedItem(), -1);
    EXPECT_FALSE(screen->IsOpen());
  }
  // The return value tells the caller whether the wheel was used; false leaves it free for others.
  EXPECT_FALSE(screen->OnWheel(kWheelDown)) << "closed, it leaves the wheel to the map";
  EXPECT_EQ(screen->GetArmoryFirst(), 3);
}

TEST_F(ResearchControlTest, TheHotkeysOpenTheClosedPanel) {
  ResetHotkeys();
  // The key is read from the current binding, not written as a letter, so the test holds when the
  // default keys change.
  screen->OnKey(kPress, GetHotkey(HotkeyIndex::SelectMech2).primary);
  EXPECT_TRUE(screen->IsOpen());
  EXPECT_EQ(screen->GetShownMech(), mechs[1]);

  // A hotkey bound to a mouse button acts on its press, as the key does: open or closed.
  SetHotkey(HotkeyIndex::SelectMech3, HotkeyInput::MouseButton(4), 1);
  SetHotkey(HotkeyIndex::Deselect, HotkeyInput::MouseButton(2), 0);
  // The panel is still sliding in from the key press above, so the switch to another mech has to
  // work during the slide as well.
  screen->OnMouseButton(kPress, 4);
  screen->OnMouseButton(kRelease, 4);
  EXPECT_EQ(screen->GetShownMech(), mechs[2]);
  Frames(40);
  screen->OnMouseButton(kPress, kMiddle);
  EXPECT_TRUE(screen->IsClosing());
  Frames(40);
  ASSERT_FALSE(screen->IsOpen());
  // The same button that switched the open panel now has to open the closed one, straight on the
  // third mech.
  screen->OnMouseButton(kPress, 4);
  EXPECT_TRUE(screen->IsOpen());
  EXPECT_EQ(screen->GetShownMech(), mechs[2]);
  // The bindings are global too, and a middle button left bound to Deselect would close panels in
  // other tests.
  ResetHotkeys();
}

// ---- The gamepad and the pointer ---------------------------------------------------------------

// The sounds of one event, by path.
constexpr int kA = 0, kB = 1, kX = 2, kY = 3, kBack = 4, kLeftStick = 7, kRightStick = 8,
              kRightShoulder = 10;
constexpr int kUp = kButtonDirUp, kDown = kButtonDirDown, kLeftDir = kButtonDirLeft,
              kRightDir = kButtonDirRight;
using keyboard_test::kHighlight;
using keyboard_test::kInvalid;

// Counts the requests since the last clear. The lookup uses find, because indexing the map would
// add an empty entry just by asking.
int Played(const std::string& path) {
  const auto it = Sound().requests.find(path);
  return it == Sound().requests.end() ? 0 : static_cast<int>(it->second.size());
}

class ResearchInputTest : public ResearchControlTest {
 protected:
  // The base class makes the mechs, so it runs first. Each of the three then lacks or has
  // different optional parts, which decides the focus codes, prompts and buttons that exist for
  // it.
  void SetUp() override {
    ResearchControlTest::SetUp();
    Lua(R"(
      Test_Plain = SkillBase:new({ Name = "Plain", Class = "Prime", PowerCost = 1, Upgrades = 0 })
      Test_Tuned = SkillBase:new({ Name = "Tuned", Class = "Prime", PowerCost = 1, Upgrades = 1,
                                   UpgradeCost = { 1 } }))");
    // Mech 0: a second weapon without upgrades and a pilot without a special skill; mech 1: a
    // second weapon with one upgrade and a pilot whose skill needs a core; mech 2: no pilot.
    mechs[0]->AddWeapon("Test_Plain");
    mechs[1]->AddWeapon("Test_Tuned");
    mechs[1]->SetPilot(std::make_shared<Pilot>("Pilot_Bastion"));
    mechs[2]->SetPilot(nullptr);
    ResetProgressState();
    // With these marked as seen, no core tip comes up to hold the buttons. Tests that are about
    // the tips reset the progress again before they open the panel.
    for (const char* seen : {"Tutorial_Cores", "Tutorial_Cores2", "Tutorial_Cores3"})
      MarkTutorialSeen(seen);
  }
  // The panel open on the tab in gamepad mode, one frame drawn.
  void OpenPad(int tab) {
    OpenTab(tab);
    SetGamepadMode();
    Frames(1);
  }
  void Pad(int button) {
    screen->OnGamepadButton(kPress, button);
    screen->OnGamepadButton(kRelease, button);
  }
};

TEST_F(ResearchInputTest, DirectionsMoveTheFocusToValidCodesOnly) {
  struct Case {
    int mech, from, button, to;
  };
  // A move goes to the nearest code that exists for the mech. On mech 0, down from 5 stays, as the
  // second weapon has no upgrades; on mech 1 it reaches 7. Down from 0 skips to 51 on mech 0,
  // whose pilot has no special skill, goes to 50 on mech 1 and stays on mech 2, which has no
  // pilot.
  const Case cases[] = {
      {0, 0, kRightDir, 4}, {0, 5, kLeftDir, 4},  {0, 4, kLeftDir, 0},  {0, 5, kDown, 5},
      {0, 4, kDown, 6},     {0, 6, kUp, 4},       {0, 4, kUp, 2},       {0, 5, kUp, 3},
      {0, 2, kLeftDir, 0},  {0, 2, kRightDir, 3}, {0, 3, kRightDir, 3}, {0, 3, kDown, 5},
      {0, 0, kDown, 51},    {0, 51, kDown, 52},   {0, 52, kDown, 52},   {0, 52, kUp, 51},
      {0, 51, kUp, 0},      {0, 0, kUp, 0},       {0, 0, kLeftDir, 0},  {0, 51, kLeftDir, 51},
      {0, 6, kDown, 8},     {0, 8, kDown, 8},     {0, 6, kRightDir, 6}, {0, 52, kRightDir, 4},
      {1, 5, kDown, 7},     {1, 7, kDown, 7},     {1, 7, kLeftDir, 6},  {1, 0, kDown, 50},
      {1, 50, kDown, 51},   {1, 51, kUp, 50},     {1, 50, kUp, 0},      {1, 51, kLeftDir, 50},
      {2, 0, kDown, 0},     {2, 0, kRightDir, 4},
  };
  int shown = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "mech " << c.mech << ": " << c.from << " button " << c.button);
    // The panel is opened again only when the mech changes, so the table is best kept sorted by
    // mech. The value -1 means that nothing is open yet and there is nothing to close.
    if (c.mech != shown) {
      if (shown != -1) {
        SetMouseMode();
        screen->Close();
        Frames(40);
      }
      OpenPad(c.mech);
      shown = c.mech;
    }
    screen->SetGamepadFocus(c.from);
    // Cleared after the focus is set, so that a single highlight sound can only come from the
    // button pressed next.
    Sound().requests.clear();
    Pad(c.button);
    EXPECT_EQ(screen->GetGamepadFocus(), c.to);
    EXPECT_EQ(Played(kHighlight), c.to != c.from ? 1 : 0) << "the sound marks a change only";
  }
  // Codes outside the ranges in use are refused whatever the mech. The last check depends on the
  // table above, which ends on mech 2 and leaves it shown.
  for (int code : {-1, 10, 49, 53, 799}) EXPECT_FALSE(screen->IsFocusValid(code)) << code;
  EXPECT_FALSE(screen->IsFocusValid(50)) << "mech 2 has no pilot";
}

TEST_F(ResearchInputTest, TheCoreTipSwallowsEveryButtonButY) {
  // The fixture has marked the core tips as seen; this brings them back. Two spare cores and an
  // empty reactor then meet the conditions of the first tip.
  ResetProgressState();
  meter.SetCores(2);
  mechs[0]->GetReactor() = ReactorPower{};
  OpenPad(0);
  ASSERT_EQ(screen->GetTutorialLock(), UPGRADE_TUTORIAL_CORES);
  ASSERT_EQ(screen->GetTips().size(), 1u);
  const int focus = screen->GetGamepadFocus();
  // Each button would otherwise do something: move the focus, close the panel, open a picker or a
  // rename window, ask for a test of the mech, undo or change the tab. The checks below look for
  // these effects one by one.
  for (int button :
       {kA, kB, kX, kBack, kLeftStick, kRightStick, kRightShoulder, static_cast<int>(kRightTrigger),
        static_cast<int>(kLeftTrigger), kUp, kDown, kLeftDir, kRightDir}) {
    SCOPED_TRACE(button);
    Pad(button);
    EXPECT_EQ(screen->GetGamepadFocus(), focus);
    EXPECT_TRUE(screen->IsOpen());
    EXPECT_FALSE(screen->IsClosing());
    EXPECT_EQ(screen->GetCurrentTab(), 0);
    EXPECT_FALSE(screen->GetRenameWindow().IsOpen());
    EXPECT_EQ(screen->TakeTestMechRequest(), nullptr);
    ASSERT_EQ(screen->GetTips().size(), 1u) << "the tip stays";
  }
  EXPECT_EQ(meter.GetCores(), 2);
  // Y is let through because it does what the tip asks. It moves one core from the meter, 2 to 1,
  // into the reactor, 0 to 1, and the first tip gives way to the next.
  Pad(kY);
  EXPECT_EQ(meter.GetCores(), 1);
  EXPECT_EQ(mechs[0]->GetReactor().GetTotal(), 1);
  EXPECT_EQ(screen->GetFlashKind(), ResearchControl::kFlashInstalled);
  ASSERT_FALSE(screen->GetTips().empty());
  EXPECT_EQ(screen->GetTips().front().GetText(), "Tutorial_Cores3") << "the power step follows";
}

TEST_F(ResearchInputTest, AAndXOpenThePickers) {
  screen->AddWeapon("Ranged_Lobber");
  screen->AddPilot("Pilot_Medic");
  // Keeps the first weapon and drops the second, which leaves slot 1 empty.
  mechs[0]->SetWeapons(mechs[0]->GetSkill(1), nullptr);
  OpenPad(0);
  ASSERT_TRUE(screen->GetItem(1).IsEmpty());
  // The place of the weapon in the armory is looked up and not assumed, since item 3 could hold
  // either of the two entries.
  const int weapon = 3 + (screen->GetItem(3).HasWeapon() ? 0 : 1);
  const int pilot = 3 + (screen->GetItem(3).HasPilot() ? 0 : 1);

  // A on the empty slot 1: the weapons of the armory.
  screen->SetGamepadFocus(5);
  Pad(kA);
  EXPECT_EQ(screen->GetGamepadFocus(), ResearchControl::kFocusPicker);
  EXPECT_EQ(screen->GetPickerSlot(), 1);
  // The picker lists item indices, not weapons. The slot is empty, so it adds no entry of its own,
  // and the pilot in the armory is left out because it does not fit.
  EXPECT_EQ(screen->GetPickerEntries(), std::vector<int>{weapon});
  Pad(kB);
  EXPECT_EQ(screen->GetGamepadFocus(), 5);
  EXPECT_TRUE(screen->IsOpen()) << "B leaves the picker only";

  // A on the filled slot 0 opens nothing; X does, the slot itself first.
  screen->SetGamepadFocus(4);
  // On a filled slot A switches the weapon's power, which is why the picker needs X there.
  Frames(1);
  Pad(kA);
  EXPECT_EQ(screen->GetGamepadFocus(), 4);
  Pad(kX);
  ASSERT_EQ(screen->GetGamepadFocus(), ResearchControl::kFocusPicker);
  EXPECT_EQ(screen->GetPickerEntries(), (std::vector<int>{0, weapon}));
  const std::shared_ptr<Skill> own = screen->GetItem(0).GetWeapon();
  // The first entry is chosen when the picker opens, and on a filled slot that is the slot's own
  // weapon. Taking it moves the weapon to the armory, which the search in the list below confirms.
  Pad(kA);
  EXPECT_EQ(screen->GetGamepadFocus(), 4);
  EXPECT_TRUE(screen->GetItem(0).IsEmpty()) << "the slot's own entry unequips it";
  const std::vector<std::shared_ptr<Skill>> armory = screen->GetWeapons();
  EXPECT_NE(std::find(armory.begin(), armory.end(), own), armory.end());

  // The pilot slot, A and X alike.
  for (int button : {kA, kX}) {
    screen->SetGamepadFocus(0);
    Pad(button);
    ASSERT_EQ(screen->GetGamepadFocus(), ResearchControl::kFocusPicker);
    EXPECT_EQ(screen->GetPickerSlot(), 2);
    // Item 2 is the pilot slot itself. The entry at the back comes from the armory and must be a
    // pilot too.
    EXPECT_EQ(screen->GetPickerEntries().front(), 2) << "its own pilot first";
    EXPECT_TRUE(screen->GetItem(screen->GetPickerEntries().back()).HasPilot());
    Pad(kB);
    EXPECT_EQ(screen->GetGamepadFocus(), 0);
  }
  (void)pilot;

  // Never on a TechnoXeno mech's pilot.
  Pawn* xeno = gPawnFactory.CreatePawn("GraftMech");
  // The pilot is set before the squad is handed over, so SelectMech finds him when it fills the
  // slot. The focus staying at 0 shows that no picker has opened.
  xeno->SetPilotFromType();
  screen->SetMechs({xeno, mechs[1], mechs[2]});
  screen->SelectMech(0);
  for (int button : {kA, kX}) {
    screen->SetGamepadFocus(0);
    Pad(button);
    EXPECT_EQ(screen->GetGamepadFocus(), 0);
  }
}

TEST_F(ResearchInputTest, YShoulderBackAndTriggers) {
  meter.SetCores(0);
  OpenPad(0);
  Sound().requests.clear();
  // Without a spare core Y can only fail, and the undo has nothing to take back. Each failure has
  // its own flash kind, so the prompt that lights up matches the button.
  Pad(kY);
  EXPECT_EQ(screen->GetFlashKind(), ResearchControl::kFlashInstallFailed);
  EXPECT_EQ(Played(kInvalid), 1);
  Pad(kRightShoulder);
  EXPECT_EQ(screen->GetFlashKind(), ResearchControl::kFlashUndoFailed);

  meter.SetCores(1);
  Pad(kY);
  EXPECT_EQ(screen->GetFlashKind(), ResearchControl::kFlashInstalled);
  // Takes back the core that Y has just installed, so the meter is at 1 again and the reactor is
  // as before.
  Pad(kRightShoulder);
  EXPECT_EQ(screen->GetFlashKind(), ResearchControl::kFlashUndone);
  EXPECT_EQ(meter.GetCores(), 1);

  Pad(kBack);
  // The request is handed over once and cleared by the reading, so a caller that asks on each
  // frame starts a single test.
  EXPECT_EQ(screen->TakeTestMechRequest(), mechs[0]);
  EXPECT_EQ(screen->TakeTestMechRequest(), nullptr) << "taken once";

  screen->AddWeapon("Ranged_Lobber");
  screen->SetGamepadFocus(4);
  Pad(kX);
  ASSERT_EQ(screen->GetGamepadFocus(), ResearchControl::kFocusPicker);
  // Changing the mech from inside a picker has to close the picker first: its entries are indices
  // into the old mech's slots. The slot of the picker goes back to -1.
  Pad(kRightTrigger);
  EXPECT_NE(screen->GetGamepadFocus(), ResearchControl::kFocusPicker);
  EXPECT_EQ(screen->GetPickerSlot(), -1);
  EXPECT_EQ(screen->GetCurrentTab(), 1);
  EXPECT_EQ(screen->GetShownMech(), mechs[1]);
  EXPECT_EQ(screen->GetFlashKind(), ResearchControl::kFlashNextTab);
}

TEST_F(ResearchInputTest, TheSticksRenameTheMechAndOnlyARealPilot) {
  OpenPad(0);
  Pad(kRightStick);
  ASSERT_TRUE(screen->GetRenameWindow().IsOpen());
  const std::string name = mechs[0]->GetMechName();
  // While the window is open it takes the buttons, so the trigger edits the text and the tab stays
  // where it is.
  Pad(kRightTrigger);  // deletes the last letter
  const std::string typed = screen->GetRenameWindow().GetText();
  ASSERT_NE(typed, name);
  Pad(kX);  // accept
  EXPECT_FALSE(screen->GetRenameWindow().IsOpen());
  EXPECT_EQ(mechs[0]->GetMechName(), typed);
  EXPECT_EQ(screen->GetTitle(), typed) << "the strip shows the new name";

  screen->SetGamepadFocus(0);
  const std::string pilot = mechs[0]->GetPilot()->GetDisplayName();
  Pad(kLeftStick);
  ASSERT_TRUE(screen->GetRenameWindow().IsOpen());
  EXPECT_EQ(screen->GetRenameWindow().GetText(), pilot);
  Pad(kRightTrigger);
  const std::string pilotTyped = screen->GetRenameWindow().GetText();
  Pad(kX);
  EXPECT_EQ(mechs[0]->GetPilot()->GetDisplayName(), pilotTyped);
  // The two names are kept apart: renaming the pilot has left the mech's new name alone.
  EXPECT_EQ(mechs[0]->GetMechName(), typed);

  // Without a pilot the left stick opens nothing: the built-in pilot keeps its name.
  SetMouseMode();
  screen->Close();
  Frames(40);
  OpenPad(2);
  // GetPilot still returns a pilot after SetPilot(nullptr), the built-in one, so it can be read
  // here. Whether a mech has a real pilot has to be asked with HasPilot.
  const std::string builtIn = mechs[2]->GetPilot()->GetDisplayName();
  screen->SetGamepadFocus(0);
  Pad(kLeftStick);
  EXPECT_FALSE(screen->GetRenameWindow().IsOpen());
  Pad(kA);
  Pad(kX);
  EXPECT_EQ(mechs[2]->GetPilot()->GetDisplayName(), builtIn);
}

TEST_F(ResearchInputTest, PointerMovesReactorSoundDragFlagsAndButtonsWhileDragging) {
  screen->AddWeapon("Ranged_Lobber");
  OpenTab(0);
  // Onto the reactor once, then within it.
  const Rect2D reactor = BoxRef("reactor_box").GetRect();
  // Starts 20 pixels to the left and clears the sounds only afterwards, so the one highlight
  // counted belongs to the step onto the reactor. The second move stays inside and must add none.
  MoveTo(Point(reactor.x - 20, reactor.y + 5));
  Sound().requests.clear();
  MoveTo(Point(reactor.x + 3, reactor.y + 5));
  MoveTo(Point(reactor.x + 6, reactor.y + 8));
  EXPECT_TRUE(screen->IsOverReactor());
  EXPECT_EQ(Played(kHighlight), 1);

  // An equipment item has left once it is no longer under the pointer.
  const Point slot = Centre(screen->GetItem(0));
  MoveTo(slot);
  screen->OnMouseButton(kPress, kLeft);
  // Ten pixels are enough for a drag but still inside the slot, so the weapon is dragged and has
  // not left its source.
  MoveTo(Point(slot.x + 10, slot.y));
  EXPECT_TRUE(screen->IsDragging().first);
  EXPECT_FALSE(screen->HasDragLeftSource());
  // While dragging the panel buttons see no pointer.
  const Rect2D install = screen->GetReactorButton().GetRect();
  // The pointer is now over the install button, well away from the slot. The button must not show
  // a hover, or letting go of the weapon there would look like a press on it.
  MoveTo(Point(install.x + install.w / 2, install.y + install.h / 2));
  EXPECT_TRUE(screen->HasDragLeftSource());
  EXPECT_FALSE(screen->GetReactorButton().IsHovered());
  EXPECT_FALSE(screen->IsOverReactor());
  // Dropping the weapon on its own slot ends the drag and leaves the equipment as it was for the
  // second half.
  MoveTo(slot);
  screen->OnMouseButton(kRelease, kLeft);

  // An armory item has left once the pointer is out of the armory panel.
  Frames(1);
  const Point row = Centre(screen->GetItem(3));
  MoveTo(row);
  screen->OnMouseButton(kPress, kLeft);
  ASSERT_EQ(screen->GetPressedItem(), 3);
  const Rect2D armory = screen->GetArmoryRect();
  // This corner is outside the dragged row but inside the armory, so the item has not left yet.
  // For armory items the whole panel counts as the source, not the single row.
  MoveTo(Point(armory.x + 4, armory.y + 4));
  EXPECT_TRUE(screen->IsDragging().first);
  EXPECT_FALSE(screen->HasDragLeftSource());
  MoveTo(Point(armory.x - 10, armory.y + 4));
  EXPECT_TRUE(screen->HasDragLeftSource());
  screen->OnMouseButton(kRelease, kLeft);
}

TEST_F(ResearchInputTest, PanelPressesActOnHoveredButtons) {
  meter.SetCores(1);
  for (int i = 0; i < 4; ++i) screen->AddWeapon("Ranged_Lobber");
  // The fixture's panel box ends left of the reactor column: the map bar keeps those presses
  // from closing the panel.
  screen->SetMapBarRect(Rect2D(0, 0, 2000, 2000));
  OpenTab(0);
  const auto press = [&](Button& button) {
    // Each press moves the pointer to the button first, since a press acts on what is hovered. The
    // frame afterwards lets the buttons take their new state: undo, for one, can only be used once
    // a core has been installed.
    const Rect2D r = button.GetRect();
    MoveTo(Point(r.x + r.w / 2, r.y + r.h / 2));
    screen->OnMouseButton(kPress, kLeft);
    screen->OnMouseButton(kRelease, kLeft);
    Frames(1);
  };
  // The totals are compared with the one found here, so the test does not depend on how much power
  // the mech starts with.
  const int total = mechs[0]->GetReactor().GetTotal();
  press(screen->GetReactorButton());
  EXPECT_EQ(mechs[0]->GetReactor().GetTotal(), total + 1);
  EXPECT_EQ(meter.GetCores(), 0);
  press(screen->GetUndoButton());
  EXPECT_EQ(mechs[0]->GetReactor().GetTotal(), total);
  EXPECT_EQ(meter.GetCores(), 1);
  ASSERT_EQ(screen->GetArmoryFirst(), 6) << "the armory shows the newest entry";
  press(screen->GetStorageUpButton());
  EXPECT_EQ(screen->GetArmoryFirst(), 3);
  press(screen->GetStorageDownButton());
  EXPECT_EQ(screen->GetArmoryFirst(), 6);
  // A press away from the names ends an inline rename.
  screen->StartRename(false);
  ASSERT_TRUE(screen->GetRenameField().IsActive());
  // The undo button serves only as a place away from the names; there is no core left to take
  // back, and the edit has to end even so.
  press(screen->GetUndoButton());
  EXPECT_FALSE(screen->GetRenameField().IsActive());
}

// The power step's tip points at the weapon waiting for power (clear of the move toggle), and
// powering that weapon ends the step and closes the tip.
TEST_F(ResearchInputTest, ThePowerTipPointsAtTheWaitingWeaponAndPoweringItClosesTheTip) {
  ResetProgressState();
  // Marking only the first tip as seen keeps it away while the tip of the power step can still
  // appear after the core is installed.
  MarkTutorialSeen("Tutorial_Cores2");
  meter.SetCores(1);
  mechs[0]->GetReactor() = ReactorPower{};
  screen->SetMapBarRect(Rect2D(0, 0, 2000, 2000));
  OpenTab(0);
  InventoryItem& first = screen->GetItem(0);
  const std::shared_ptr<Skill> weapon = first.GetWeapon();
  ASSERT_TRUE(weapon);
  ASSERT_GT(weapon->GetPowerCost(), 0);
  // The weapon is switched off first, so that something is waiting for the new core. With it
  // powered, the tip would have no weapon to point at.
  screen->SetWeaponPower(weapon, false);
  ASSERT_FALSE(weapon->IsUsable());
  const Rect2D reactor = screen->GetReactorButton().GetRect();
  MoveTo(Point(reactor.x + reactor.w / 2, reactor.y + reactor.h / 2));
  screen->OnMouseButton(kPress, kLeft);
  screen->OnMouseButton(kRelease, kLeft);
  Frames(30);
  ASSERT_EQ(screen->GetTutorialLock(), UPGRADE_TUTORIAL_POWER);
  ASSERT_EQ(screen->GetTips().size(), 1u);
  // A reference into the list of tips, valid only while the tip is there. The click below closes
  // it, so it must not be used after that.
  const TipBox& tip = screen->GetTips().front();
  ASSERT_EQ(tip.GetText(), "Tutorial_Cores3");
  const Rect2D slot = first.GetSlotRect();
  EXPECT_EQ(tip.GetAnchor(), Point(slot.x + slot.w / 2, slot.y + slot.h));
  const Rect2D box = tip.GetBox();
  const Rect2D move = screen->GetMoveToggle().GetRect();
  // Two boxes overlap when each starts before the other ends, both across and down. Boxes that
  // only share an edge do not count.
  const bool overlaps = box.x < move.x + move.w && move.x < box.x + box.w &&
                        box.y < move.y + move.h && move.y < box.y + box.h;
  EXPECT_FALSE(overlaps) << "the tip covers the move toggle";

  MoveTo(Centre(first));
  // Pressed and released on the same spot, this is a click and not a drag, so it switches the
  // weapon's power with the free core.
  screen->OnMouseButton(kPress, kLeft);
  screen->OnMouseButton(kRelease, kLeft);
  Frames(1);
  EXPECT_TRUE(weapon->IsUsable());
  EXPECT_EQ(screen->GetTutorialLock(), UPGRADE_TUTORIAL_NONE);
  EXPECT_TRUE(screen->GetTips().empty());
  EXPECT_TRUE(IsTutorialSeen("Tutorial_Cores3"));
}

// ---- Panels, tooltips and prompts --------------------------------------------------------------

TEST_F(ResearchInputTest, TheReactorButtonByCoresAndSpares) {
  struct Case {
    int total, spare;
    bool active;
    const char* text;
  };
  // A full reactor comes first: at 10 the button is inactive and says so, although there are spare
  // cores. Below 10 the label is empty and the spare cores alone decide.
  const Case cases[] = {{10, 3, false, "Upgrade_Max"}, {9, 0, false, ""}, {9, 1, true, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    mechs[0]->GetReactor() = ReactorPower{};
    mechs[0]->GetReactor().iNormalPower = c.total;
    meter.SetCores(c.spare);
    OpenTab(0);
    EXPECT_EQ(screen->GetReactorButton().IsActive(), c.active);
    EXPECT_EQ(screen->GetReactorButton().GetDisplayText(), c.text);
    screen->Close();
    Frames(40);
  }
}

TEST_F(ResearchInputTest, SkillButtonsByPilotAndLanguage) {
  mechs[0]->SetPilot(std::make_shared<Pilot>("Pilot_Original"));  // no special ability
  mechs[1]->SetPilot(std::make_shared<Pilot>("Pilot_Ranger"));    // one that needs no core
  mechs[2]->SetPilot(std::make_shared<Pilot>("Pilot_Bastion"));   // one that needs a core
  struct Case {
    int tab;
    const char* first;
    const char* second;
    bool third, toggle;
  };
  // The layout has one set of places for two buttons and another for three. A pilot without a
  // special ability uses the first set, and the ability adds the third button and moves the other
  // two.
  const Case cases[] = {
      {0, "upgrade_pilotskill1_2", "upgrade_pilotskill2_2", false, false},
      {1, "upgrade_pilotskill1_3", "upgrade_pilotskill2_3", true, false},
      {2, "upgrade_pilotskill1_3", "upgrade_pilotskill2_3", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    OpenTab(c.tab);
    EXPECT_EQ(screen->GetPilotSkill(0).GetPosition(), GetImageLoc(c.first));
    EXPECT_EQ(screen->GetPilotSkill(1).GetPosition(), GetImageLoc(c.second));
    // A button that is not wanted is not removed but placed at a negative position, so x >= 0
    // serves as the test for being shown.
    EXPECT_EQ(screen->GetPilotSkill(2).GetPosition().x >= 0, c.third);
    EXPECT_EQ(screen->GetPilotPowerToggle().GetPosition().x >= 0, c.third);
    screen->Close();
    Frames(40);
  }
  // Widths by language: English and the non-Latin ones 122, the others 158 and 18 further left.
  const std::pair<int, int> widths[] = {{1, 122},  {2, 122}, {10, 122},
                                        {17, 122}, {3, 158}, {4, 158}};
  for (const auto& [language, width] : widths) {
    SCOPED_TRACE(language);
    SetLanguageIndex(language);
    OpenTab(0);
    // A wider button grows to both sides: 158 - 122 = 36, half of which is 18, so its centre stays
    // in place.
    EXPECT_EQ(screen->GetPilotSkill(0).GetRect().w, width);
    EXPECT_EQ(screen->GetPilotSkill(0).GetPosition().x,
              GetImageLoc("upgrade_pilotskill1_2").x - (width - 122) / 2);
    screen->Close();
    Frames(40);
  }
  SetLanguageIndex(1);
}

TEST_F(ResearchInputTest, NoPilotHidesTheNameButton) {
  OpenTab(2);
  EXPECT_EQ(screen->GetPilotNameButton().GetPosition(), Point(-100, -100));
  for (int k = 0; k < 3; ++k) EXPECT_EQ(screen->GetPilotSkill(k).GetDisplayText(), "");
  // The panel is still open on tab 2, so this click only changes the mech. The name button has to
  // come back from its place off the screen.
  OpenTab(0);
  EXPECT_GE(screen->GetPilotNameButton().GetPosition().x, 0);
}

TEST_F(ResearchInputTest, OneWarningPerMechInItsOrder) {
  screen->AddPilot("Pilot_Medic");
  Pawn* mech = mechs[2];  // no pilot
  mech->GetReactor() = ReactorPower{};
  // Switches every skill of the mech off. It now lacks a working weapon and a pilot, and only the
  // first of the two may be reported.
  for (const std::shared_ptr<Skill>& skill : mech->GetSkills(false)) skill->ResetPower();
  EXPECT_EQ(screen->GetWarning(mech), std::make_pair(std::string("Alert_NoWeapon"), true))
      << "whatever else is missing";
  mech->GetReactor().iNormalPower = 1;
  // The power is taken from the reactor, so the weapon works and nothing is left free. That
  // removes the weapon warning without causing the one about unused power.
  mech->GetSkill(1)->SetPowerSlots(mech->GetReactor().TakeSlots(1));
  ASSERT_TRUE(mech->GetSkill(1)->IsUsable());
  EXPECT_EQ(screen->GetWarning(mech).first, "Alert_Pilot");
  // One free unit together with the missing pilot gives a warning of its own that covers both.
  // Once a pilot is set, only the unused power remains.
  mech->GetReactor().iNormalPower += 1;
  EXPECT_EQ(screen->GetWarning(mech).first, "Alert_PilotCores");
  mech->SetPilot(std::make_shared<Pilot>("Pilot_Original"));
  EXPECT_EQ(screen->GetWarning(mech).first, "Alert_Unused");
  EXPECT_FALSE(screen->GetWarning(mech).second);
}

TEST_F(ResearchInputTest, TooltipsStopAtTheFirstCaseAndNotWhileDraggingOrTipped) {
  screen->AddWeapon("Ranged_Lobber");
  OpenTab(0);
  // The tooltip is worked out while a frame runs, so each question runs one first. Asking straight
  // after a move would return the previous answer.
  const auto tooltip = [&] {
    Frames(1);
    return screen->GetShownTooltip();
  };
  const Rect2D reactor = BoxRef("reactor_box").GetRect();
  MoveTo(Point(reactor.x + 5, reactor.y + 5));
  // The health label's hover area under the pointer as well: the reactor still wins.
  screen->GetHealthHover().SetPosition(reactor.x, reactor.y);
  // The area was moved without the pointer moving, so it is told of the pointer directly. Both are
  // now hovered, and the order of the cases has to decide.
  screen->GetHealthHover().OnMouseMove(reactor.x + 5, reactor.y + 5);
  EXPECT_EQ(tooltip(), "UpgradeReactor");

  // Dragging: none.
  const Point slot = Centre(screen->GetItem(0));
  MoveTo(slot);
  screen->OnMouseButton(kPress, kLeft);
  MoveTo(Point(reactor.x + 5, reactor.y + 5));
  ASSERT_TRUE(screen->IsDragging().first);
  EXPECT_EQ(tooltip(), "");
  screen->OnMouseButton(kRelease, kLeft);

  // The health label alone.
  MoveTo(Point(-1, -1));
  const Rect2D label = screen->GetHealthHover().GetRect();
  MoveTo(Point(label.x + label.w / 2, label.y + label.h / 2));
  EXPECT_EQ(tooltip(), "Health");

  // The gamepad: the left shoulder on the focused health toggle; no skill tooltip during a
  // tutorial step.
  SetGamepadMode();
  MoveTo(Point(-1, -1));
  Frames(1);
  screen->SetGamepadFocus(ResearchControl::kFocusHealth);
  Frames(1);
  EXPECT_EQ(tooltip(), "");
  // In gamepad mode the focus alone shows no tooltip; it appears while the left shoulder is held.
  // State 1 is down and 2 is up, the same numbers as for a press and a release.
  gGamepad.SetButtonState(1, kButtonLeftShoulder);
  EXPECT_EQ(tooltip(), "Health");
  gGamepad.SetButtonState(2, kButtonLeftShoulder);

  // A tutorial tip up: none.
  SetMouseMode();
  screen->AddTip("Tutorial_Cores3");
  MoveTo(Point(reactor.x + 5, reactor.y + 5));
  EXPECT_EQ(tooltip(), "");
}

TEST_F(ResearchInputTest, PromptsForEachFocus) {
  screen->AddWeapon("Ranged_Lobber");
  mechs[0]->SetWeapons(mechs[0]->GetSkill(1), nullptr);
  OpenPad(0);
  const auto keys = [&] {
    std::vector<std::pair<int, std::string>> out;
    for (const GlyphTextLine& line : screen->GetGamepadPrompts())
      out.emplace_back(line.glyph, line.text);
    return out;
  };
  using Keys = std::vector<std::pair<int, std::string>>;
  struct Case {
    int focus;
    Keys prompts;
  };
  // The glyph numbers 0, 2 and 7 are the codes of A, X and the left stick. The order within a list
  // counts, since the lists are compared as a whole. Slot 0 is filled and offers power, info and
  // equipping; the empty slot 1 offers equipping only, and code 1 offers nothing.
  const Case cases[] = {
      {0, {{2, "Gamepad_Equip"}, {7, "Gamepad_Rename"}}},
      {51, {{9, "Gamepad_Info"}}},
      {4, {{0, "Gamepad_Toggle_Power"}, {9, "Gamepad_Info"}, {2, "Gamepad_Equip"}}},
      {5, {{2, "Gamepad_Equip"}}},
      {6, {{0, "Gamepad_Toggle_Power"}, {9, "Gamepad_Info"}}},
      {2, {{0, "Gamepad_Toggle_Power"}, {9, "Gamepad_Info"}}},
      {1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focus);
    screen->SetGamepadFocus(c.focus);
    EXPECT_EQ(keys(), c.prompts);
  }
  // The pilot's powered ability, and a mech without a pilot.
  screen->SelectMech(1);
  screen->SetGamepadFocus(50);
  EXPECT_EQ(keys(), (Keys{{0, "Gamepad_Power"}, {9, "Gamepad_Info"}}));
  screen->SelectMech(2);
  screen->SetGamepadFocus(0);
  // There is no rename prompt here, which matches the left stick doing nothing on a mech without a
  // pilot.
  EXPECT_EQ(keys(), (Keys{{2, "Gamepad_Equip"}}));

  // A picker with nothing that fits (no pilot anywhere): only cancel.
  Pad(kX);
  ASSERT_EQ(screen->GetGamepadFocus(), ResearchControl::kFocusPicker);
  // The armory holds only a weapon and the mech has no pilot of its own, so neither source gives
  // an entry. The picker opens all the same and B has to lead out of it.
  ASSERT_TRUE(screen->GetPickerEntries().empty());
  EXPECT_EQ(keys(), (Keys{{1, "Gamepad_Cancel"}}));
  Pad(kB);

  // The power step, with the core just installed free: toggle power only.
  screen->GetShownMech()->GetReactor().iNormalPower += 1;
  screen->AddTip("Tutorial_Cores3");
  // The lock of the power step follows from this event and the free power added above. It narrows
  // the prompts to the one action the step asks for.
  GameEventLog::AddEvent(GameEvent::InputModeChanged, 0);
  Frames(1);
  ASSERT_EQ(screen->GetTutorialLock(), UPGRADE_TUTORIAL_POWER);
  EXPECT_EQ(keys(), (Keys{{0, "Gamepad_Toggle_Power"}}));
}

}  // namespace
