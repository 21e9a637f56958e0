// The upgrade screen drawn with the game's pictures, texts and fonts over a plain sea-blue
// stand-in for the campaign map, at 1280 x 720 and 1920 x 1080: the panel open on each of three
// mechs (two weapon slots and the pilot slot, a weapon whose name scrolls, upgrade toggles
// powered and unpowered, the armory rows), and a weapon being dragged; and its layout at those
// sizes and the narrow 1024 x 768. Each picture is saved beside the test program (upgrade_*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/settings.h"
#include "battle_ui/tip_box.h"
#include "progress/profiles.h"
#include "render/gl_primitives.h"
#include "script/lua_lookups.h"
#include "skills/skill.h"
#include "sound/sound_state.h"
#include "styled_screen_fixture.h"
#include "text/text_label.h"
#include "text/text_tables.h"
#include "ui/mouse.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"
#include "units/pilot.h"
#include "upgrade/reputation_meter.h"
#include "upgrade/research_control.h"

namespace {

constexpr std::array<int, 3> kSlotFill{34, 34, 42};

class UpgradeScreenTest : public StyledGameScreenTest {
 protected:
  void SetUp() override {
    StyledGameScreenTest::SetUp();
    // A weapon whose name is too long for its slot's strip.
    ASSERT_EQ(gActiveLua.RunString(R"(
      Test_LongName = SkillBase:new({
        Name = "Reinforced Titan Fist of the Old Quarries",
        Icon = "weapons/prime_punchmech.png",
        Class = "Prime",
        PowerCost = 1,
        Upgrades = 2,
        UpgradeCost = { 1, 3 },
      }))"),
              "");
  }
  void TearDown() override {
    screen.reset();
    StyledGameScreenTest::TearDown();
  }
  // One frame of the squad with the screen open: the backdrop, the screen's update and drawing.
  void Frame() {
    Step();
    BeginFrame(width, height);
    DrawRect(0, 0, static_cast<float>(width), static_cast<float>(height), GL_Color(30, 70, 95, 1));
    DrawRect(0, 0, static_cast<float>(width), 70, GL_Color(14, 17, 26, 1));
    gMouse.BeginFrame();
    if (screen->IsOpen()) {
      screen->Update();
      screen->Draw();
    } else {
      screen->DrawTabs();
    }
    gMouse.Draw();
  }
  // Three mechs: the first with a long-named second weapon and one upgrade powered, the second
  // with a veteran pilot and a powered upgrade, the third with the Pelmar pilot; an armory of
  // two weapons and a pilot.
  void BuildSquad() {
    Pawn* punch = gPawnFactory.CreatePawn("PunchMech");
    punch->AddWeapon("Test_LongName");
    punch->SetPilot(std::make_shared<Pilot>("Pilot_Original"));
    punch->GetReactor().iNormalPower = 3;
    punch->GetSkill(1)->SetUpgradePower(0, PowerSlots(std::vector<int>{PowerSlots::kOn}));
    Pawn* bulwark = gPawnFactory.CreatePawn("BulwarkMech");
    bulwark->SetPilot(std::make_shared<Pilot>("Pilot_Bastion"));
    bulwark->GetReactor().iNormalPower = 4;
    bulwark->GetSkill(1)->SetUpgradePower(
        0, PowerSlots(std::vector<int>{PowerSlots::kOn, PowerSlots::kOn}));
    Pawn* lobber = gPawnFactory.CreatePawn("LobberMech");
    lobber->SetPilot(std::make_shared<Pilot>("Pilot_Pelmar"));
    mechs = {punch, bulwark, lobber};
    screen = std::make_unique<ResearchControl>();
    screen->SetMechs(mechs);
    screen->SetReputationMeter(&meter);
    screen->AddWeapon("Ranged_Lobber");
    screen->AddPilot("Pilot_Medic");
    screen->AddWeapon("Brute_Shieldbash");
  }
  void OpenTab(int tab) {
    const Rect2D r = screen->GetTabRect(tab);
    screen->UpdateTabHover(r.x + r.w / 2, r.y + r.h / 2);
    screen->OnMouseButton(1, 1);
    screen->OnMouseButton(2, 1);
    for (int i = 0; i < 40; ++i) Frame();
    screen->OnMouseMove(-1, -1);
  }
  // Pixels within 8 of the colour inside the rectangle.
  int Count(const std::vector<unsigned char>& rgb, const Rect2D& r, std::array<int, 3> colour) {
    int n = 0;
    for (int y = std::max(0, r.y); y < std::min(height, r.y + r.h); ++y)
      for (int x = std::max(0, r.x); x < std::min(width, r.x + r.w); ++x) {
        const auto c = At(rgb, x, y);
        if (std::abs(c[0] - colour[0]) < 8 && std::abs(c[1] - colour[1]) < 8 &&
            std::abs(c[2] - colour[2]) < 8)
          ++n;
      }
    return n;
  }
  ReputationMeter meter;
  std::vector<Pawn*> mechs;
  std::unique_ptr<ResearchControl> screen;
};

TEST_P(UpgradeScreenTest, ThePanelOnEachMech) {
  BuildSquad();
  for (int tab = 0; tab < 3; ++tab) {
    SCOPED_TRACE(tab);
    OpenTab(tab);
    ASSERT_TRUE(screen->IsOpen());
    ASSERT_EQ(screen->GetShownMech(), mechs[static_cast<size_t>(tab)]);
    Frame();
    const std::vector<unsigned char> rgb = Save(File("upgrade_tab" + std::to_string(tab)));
    // Each equipment slot is drawn in its place with the slot fill.
    for (int i = 0; i < 3; ++i) {
      const Rect2D slot = screen->GetItem(i).GetSlotRect();
      EXPECT_EQ(slot.x, GetImageLoc("upgrade_skillbutton" + std::to_string(i)).x);
      EXPECT_GT(Count(rgb, slot, kSlotFill), 200) << "slot " << i;
    }
    EXPECT_TRUE(screen->GetItem(2).HasPilot());
  }
  // The long name scrolls: its phase moves from frame to frame.
  OpenTab(0);
  ASSERT_EQ(screen->GetItem(1).GetEntryId(), "Test_LongName");
  const float before = screen->GetItem(1).GetNameScroll();
  Frame();
  EXPECT_NE(screen->GetItem(1).GetNameScroll(), before);
  EXPECT_NE(screen->GetItem(1).GetNameStrip().w, screen->GetItem(1).GetSlotRect().w)
      << "the strip is wider than the slot";
  // Upgrade 0 of the first weapon powered, upgrade 1 not.
  auto& toggles = screen->GetItem(0).GetToggles();
  ASSERT_EQ(toggles.size(), 2u);
  EXPECT_TRUE(toggles[0].IsPowered());
  EXPECT_FALSE(toggles[1].IsPowered());
}

TEST_P(UpgradeScreenTest, AWeaponBeingDragged) {
  BuildSquad();
  OpenTab(0);
  InventoryItem& from = screen->GetItem(3);  // the armory's Lobbed Shell
  ASSERT_EQ(from.GetEntryId(), "Ranged_Lobber");
  const Rect2D r = from.GetSlotRect();
  screen->OnMouseMove(r.x + r.w / 2, r.y + r.h / 2);
  screen->OnMouseButton(1, 1);
  const Rect2D target = screen->GetItem(1).GetSlotRect();
  const Point drop(target.x + target.w / 2, target.y + target.h / 2);
  screen->OnMouseMove(drop.x, drop.y);
  ASSERT_TRUE(screen->IsDragging().first);
  for (int i = 0; i < 3; ++i) Frame();
  const std::vector<unsigned char> rgb = Save(File("upgrade_drag"));
  // The dragged icon under the pointer, and the green drop frames over both weapon slots.
  int green = 0;
  for (int i = 0; i < 2; ++i) {
    const Rect2D slot = screen->GetItem(i).GetSlotRect();
    for (int y = slot.y + 3; y < slot.y + 20; ++y)
      for (int x = slot.x + 3; x < slot.x + 10; ++x) {
        const auto c = At(rgb, x, y);
        if (c[1] > c[0] + 15 && c[1] > c[2] + 15) ++green;
      }
  }
  EXPECT_GT(green, 50);
  screen->OnMouseButton(2, 1);
  EXPECT_EQ(screen->GetItem(1).GetEntryId(), "Ranged_Lobber");
  EXPECT_EQ(mechs[0]->GetSkill(2)->GetId(), "Ranged_Lobber");
}

// A press on `from`, the pointer moved in steps to `to` and released there, a frame drawn
// between the moves, as the pointer arrives from the window.
void DragWithMouse(ResearchControl& screen, Point from, Point to,
                   const std::function<void()>& frame) {
  screen.OnMouseMove(from.x, from.y);
  frame();
  screen.OnMouseButton(1, 1);
  for (int step = 1; step <= 4; ++step) {
    screen.OnMouseMove(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
    frame();
  }
  screen.OnMouseButton(2, 1);
  frame();
}

Point Centre(const Rect2D& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }

// Dragged with the mouse, a powered weapon moved between the mech's two slots keeps its power; one
// that leaves the mech for the armory gives its power back, and one that comes in from the
// armory arrives unpowered, ready to be powered with a click.
TEST_P(UpgradeScreenTest, ADraggedWeaponKeepsItsPowerOnTheMechAndGivesItBackOffIt) {
  BuildSquad();
  OpenTab(0);
  const auto frame = [this] { Frame(); };
  const auto click = [&](int item) {
    const Point at = Centre(screen->GetItem(item).GetSlotRect());
    screen->OnMouseMove(at.x, at.y);
    Frame();
    screen->OnMouseButton(1, 1);
    screen->OnMouseButton(2, 1);
    Frame();
  };
  ReactorPower& reactor = mechs[0]->GetReactor();
  const std::shared_ptr<Skill> weapon = screen->GetItem(0).GetWeapon();
  ASSERT_TRUE(weapon);
  if (!weapon->IsUsable()) click(0);
  ASSERT_TRUE(weapon->IsUsable());
  const int free = reactor.GetFree();

  // Slot 0 onto slot 1: the two swap, the weapon stays powered.
  DragWithMouse(*screen, Centre(screen->GetItem(0).GetSlotRect()),
                Centre(screen->GetItem(1).GetSlotRect()), frame);
  ASSERT_EQ(screen->GetItem(1).GetWeapon(), weapon);
  EXPECT_TRUE(weapon->IsUsable());
  EXPECT_TRUE(weapon->IsUpgradePowered(0)) << "its upgrade too";
  EXPECT_EQ(reactor.GetFree(), free);
  EXPECT_EQ(mechs[0]->GetSkill(2), weapon) << "the mech follows";

  // Into the armory: its power, and its powered upgrade's, come back to the reactor.
  const Rect2D armory = screen->GetArmoryRect();
  DragWithMouse(*screen, Centre(screen->GetItem(1).GetSlotRect()),
                Point(armory.x + armory.w / 2, armory.y + armory.h - 30), frame);
  EXPECT_FALSE(screen->GetItem(1).HasWeapon());
  EXPECT_FALSE(weapon->IsUsable());
  EXPECT_FALSE(weapon->IsUpgradePowered(0));
  EXPECT_EQ(reactor.GetFree(), free + weapon->GetPowerCost() + 1) << "the upgrade's one unit";
  const int inArmory = reactor.GetFree();

  // Back from the armory into the empty slot: unpowered, then a click powers it.
  int stored = -1;
  for (int i = 3; i < screen->GetItemCount(); ++i)
    if (screen->GetItem(i).GetWeapon() == weapon) stored = i;
  ASSERT_NE(stored, -1);
  while (stored >= screen->GetArmoryFirst() + 3) screen->OnWheel(-1);
  while (stored < screen->GetArmoryFirst()) screen->OnWheel(1);
  Frame();
  DragWithMouse(*screen, Centre(screen->GetItem(stored).GetSlotRect()),
                Centre(screen->GetItem(1).GetSlotRect()), frame);
  ASSERT_EQ(screen->GetItem(1).GetWeapon(), weapon);
  EXPECT_FALSE(weapon->IsUsable());
  EXPECT_EQ(reactor.GetFree(), inArmory);
  click(1);
  EXPECT_TRUE(weapon->IsUsable());
  EXPECT_EQ(reactor.GetFree(), inArmory - weapon->GetPowerCost());
}

// A pilot goes to another mech through the armory, by mouse: dropped on the other mech's pilot
// slot it takes the seat, and the pilot who sat there goes into the armory in its place.
TEST_P(UpgradeScreenTest, PilotsChangeMechsThroughTheArmory) {
  BuildSquad();
  const auto frame = [this] { Frame(); };
  const std::shared_ptr<Pilot> first = mechs[0]->GetPilot();
  const std::shared_ptr<Pilot> second = mechs[1]->GetPilot();
  const auto armoryIndexOf = [&](const std::shared_ptr<Pilot>& pilot) {
    for (int i = 3; i < screen->GetItemCount(); ++i)
      if (screen->GetItem(i).GetPilot() == pilot) return i;
    return -1;
  };
  const auto showInArmory = [&](int index) {
    while (index >= screen->GetArmoryFirst() + 3) screen->OnWheel(-1);
    while (index < screen->GetArmoryFirst()) screen->OnWheel(1);
    Frame();
  };

  OpenTab(0);
  const Rect2D armory = screen->GetArmoryRect();
  DragWithMouse(*screen, Centre(screen->GetItem(2).GetSlotRect()),
                Point(armory.x + armory.w / 2, armory.y + armory.h - 30), frame);
  EXPECT_FALSE(mechs[0]->HasPilot());
  int stored = armoryIndexOf(first);
  ASSERT_NE(stored, -1);

  OpenTab(1);
  showInArmory(stored);
  DragWithMouse(*screen, Centre(screen->GetItem(stored).GetSlotRect()),
                Centre(screen->GetItem(2).GetSlotRect()), frame);
  EXPECT_EQ(mechs[1]->GetPilot(), first);
  EXPECT_EQ(screen->GetItem(stored).GetPilot(), second) << "the seated pilot takes its place";

  OpenTab(0);
  stored = armoryIndexOf(second);
  ASSERT_NE(stored, -1);
  showInArmory(stored);
  DragWithMouse(*screen, Centre(screen->GetItem(stored).GetSlotRect()),
                Centre(screen->GetItem(2).GetSlotRect()), frame);
  EXPECT_EQ(mechs[0]->GetPilot(), second);
  EXPECT_EQ(mechs[1]->GetPilot(), first);
  EXPECT_EQ(armoryIndexOf(first), -1);
  EXPECT_EQ(armoryIndexOf(second), -1);
}

// The armory with seven items over three pages (its page line, and two empty rows on the last
// page) and the test drive panel with a caption too long for its first width.
TEST_P(UpgradeScreenTest, TheArmoryPagesAndTheTestPanel) {
  ASSERT_EQ(gActiveLua.RunString(R"(
      local plain = GetText
      function GetText(key, a, b, c)
        if key == "Upgrade_Test" then
          return "Take this mech out for a practice battle on a training island before you "
              .. "send it on the next mission."
        end
        return plain(key, a, b, c)
      end)"),
            "");
  BuildSquad();
  for (const char* id : {"Prime_Punchmech", "Support_Shove", "Passive_Plating", "Ranged_Lobber"})
    screen->AddWeapon(id);
  ASSERT_EQ(screen->GetItemCount(), 10);
  OpenTab(0);
  for (int i = 0; i < 3; ++i) screen->OnWheel(1);  // the wheel up to the first page
  ASSERT_EQ(screen->GetArmoryFirst(), 3);
  Frame();
  Save(File("upgrade_armory_page1"));
  const Rect2D armory = screen->GetArmoryRect();
  EXPECT_GE(armory.w, 250);
  EXPECT_FALSE(screen->GetStorageUpButton().IsActive());
  EXPECT_TRUE(screen->GetStorageDownButton().IsActive());

  // The test drive panel grew to the left for its caption and stayed clear of the screen edge.
  const Rect2D box = BoxRef("upgrade_test").GetRect();
  const Rect2D test = screen->GetTestRect();
  EXPECT_LT(test.x, box.x - 5) << "the panel grew left";
  EXPECT_EQ(test.x + test.w, box.x + box.w);
  EXPECT_GT(test.x, 0);

  screen->OnWheel(-1);  // two pages down
  screen->OnWheel(-1);
  EXPECT_EQ(screen->GetArmoryFirst(), 9);
  Frame();
  const std::vector<unsigned char> rgb = Save(File("upgrade_armory_page3"));
  EXPECT_TRUE(screen->GetStorageUpButton().IsActive());
  EXPECT_FALSE(screen->GetStorageDownButton().IsActive());
  // The panel's dark fill shows inside it, below the rows.
  EXPECT_GT(Count(rgb, Rect2D(armory.x + 10, armory.y + armory.h - 40, 40, 10), {13, 15, 23}), 50);

  // A press on the test button asks for the test drive of the shown mech.
  const Rect2D button = BoxRef("upgrade_test_button").GetRect();
  screen->OnMouseMove(button.x + button.w - 5, button.y - 10 + button.h / 2);
  screen->OnMouseButton(1, 1);
  screen->OnMouseButton(2, 1);
  EXPECT_EQ(screen->TakeTestMechRequest(), mechs[0]);
  EXPECT_EQ(screen->TakeTestMechRequest(), nullptr);
}

// A weapon dragged from the mech over the armory: the panel's green drop frame; dropped, it sits
// in the armory and its slot is empty; dragged back, the mech carries it again.
TEST_P(UpgradeScreenTest, AWeaponDraggedIntoTheArmoryAndBack) {
  BuildSquad();
  OpenTab(1);
  InventoryItem& slot = screen->GetItem(0);
  const std::shared_ptr<Skill> weapon = slot.GetWeapon();
  ASSERT_TRUE(weapon);
  const Rect2D r = slot.GetSlotRect();
  screen->OnMouseMove(r.x + r.w / 2, r.y + r.h / 2);
  screen->OnMouseButton(1, 1);
  const Rect2D armory = screen->GetArmoryRect();
  const Point over(armory.x + armory.w / 2, armory.y + armory.h - 30);
  screen->OnMouseMove(over.x, over.y);
  ASSERT_TRUE(screen->IsDragging().first);
  ASSERT_TRUE(screen->IsMouseOverArmory());
  for (int i = 0; i < 2; ++i) Frame();
  const std::vector<unsigned char> rgb = Save(File("upgrade_drag_armory"));
  int green = 0;
  for (int y = armory.y + 4; y < armory.y + 40; ++y)
    for (int x = armory.x + armory.w - 30; x < armory.x + armory.w - 4; ++x) {
      const auto c = At(rgb, x, y);
      if (c[1] > c[0] + 15 && c[1] > c[2] + 15) ++green;
    }
  EXPECT_GT(green, 100) << "the green drop frame over the armory";

  screen->OnMouseButton(2, 1);
  EXPECT_FALSE(screen->GetItem(0).HasWeapon());
  EXPECT_EQ(mechs[1]->GetSkills(false).size(), 1u);
  const int stored = screen->GetItemCount() - 1;
  EXPECT_EQ(screen->GetItem(stored).GetWeapon(), weapon);
  EXPECT_EQ(screen->GetArmoryFirst(), 6) << "the armory pages to the new item";
  screen->OnMouseMove(-1, -1);  // no tooltip in the picture
  Frame();
  Save(File("upgrade_after_drop"));

  // And back into the empty weapon slot.
  Frame();
  const Rect2D back = screen->GetItem(stored).GetSlotRect();
  screen->OnMouseMove(back.x + back.w / 2, back.y + back.h / 2);
  screen->OnMouseButton(1, 1);
  const Rect2D target = screen->GetItem(0).GetSlotRect();
  screen->OnMouseMove(target.x + target.w / 2, target.y + target.h / 2);
  Frame();
  screen->OnMouseButton(2, 1);
  EXPECT_EQ(screen->GetItem(0).GetWeapon(), weapon);
  EXPECT_EQ(mechs[1]->GetSkills(false).back(), weapon);
}

// A click on a weapon the reactor cannot power: the refusal on the slot.
TEST_P(UpgradeScreenTest, ARefusedPowerMessageOnASlot) {
  BuildSquad();
  Pawn* mech = mechs[0];
  for (const auto& skill : mech->GetSkills(false)) skill->ResetPower();
  mech->GetReactor() = ReactorPower{};
  OpenTab(0);
  InventoryItem& slot = screen->GetItem(0);
  ASSERT_TRUE(slot.HasWeapon());
  const Rect2D r = slot.GetSlotRect();
  screen->OnMouseMove(r.x + r.w / 2, r.y + r.h / 2);
  screen->OnMouseButton(1, 1);
  screen->OnMouseButton(2, 1);
  EXPECT_TRUE(slot.IsMessageShown());
  EXPECT_EQ(screen->GetFlashKind(), ResearchControl::kFlashNoPower);
  screen->OnMouseMove(-1, -1);
  Frame();
  const std::vector<unsigned char> rgb = Save(File("upgrade_no_power"));
  int red = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      const auto c = At(rgb, x, y);
      if (c[0] > 180 && c[1] < 120 && c[2] < 120) ++red;
    }
  EXPECT_GT(red, 20) << "the red message on the slot";
}

// The power step's tip beside the weapon that waits for power, for a person to look at: it
// points at the weapon and leaves the move toggle uncovered.
TEST_P(UpgradeScreenTest, ThePowerTipBesideTheWeapon) {
  BuildSquad();
  Pawn* mech = mechs[0];
  for (const auto& skill : mech->GetSkills(false)) skill->ResetPower();
  mech->GetReactor() = ReactorPower{};
  OpenTab(0);
  screen->AddTip("Tutorial_Cores3");
  for (int i = 0; i < 60; ++i) Frame();
  Save(File("upgrade_power_tip"));
  ASSERT_FALSE(screen->GetTips().empty());
  const Rect2D box = screen->GetTips().front().GetBox();
  const Rect2D move = screen->GetMoveToggle().GetRect();
  EXPECT_FALSE(box.x < move.x + move.w && move.x < box.x + box.w && box.y < move.y + move.h &&
               move.y < box.y + box.h);
}

// The tabs while the panel is closed: each mech with its warning (the first has no usable
// weapon, the second free power with a pilot waiting in the armory), and the hovered tab's
// mech card.
TEST_P(UpgradeScreenTest, TheTabsWithWarningsAndTheCard) {
  BuildSquad();
  mechs[0]->GetSkill(1)->ResetPower();
  mechs[0]->SetWeapons(nullptr, nullptr);
  mechs[1]->SetPilot(nullptr);
  EXPECT_EQ(screen->GetWarning(mechs[0]).first, "Alert_NoWeapon");
  EXPECT_EQ(screen->GetWarning(mechs[1]).first, "Alert_PilotCores");
  const Rect2D r = screen->GetTabRect(2);
  screen->UpdateTabHover(r.x + r.w / 2, r.y + r.h / 2);
  Frame();
  Save(File("upgrade_tabs"));
}

// Gamepad mode: the panel with the focus frame and its prompts on a weapon, on the pilot, on
// the boosts, and the picker; the reactor's install and undo rows.
TEST_P(UpgradeScreenTest, TheGamepadPanelWithFocusAndPrompts) {
  BuildSquad();
  meter.SetCores(2);
  for (const char* seen : {"Tutorial_Cores", "Tutorial_Cores2", "Tutorial_Cores3"})
    MarkTutorialSeen(seen);
  SetGamepadMode();
  screen->OnGamepadButton(1, 2);  // X opens
  for (int i = 0; i < 40; ++i) Frame();
  ASSERT_TRUE(screen->IsOpen());
  screen->OnGamepadButton(1, 3);  // Y installs a core
  const std::pair<int, const char*> shots[] = {
      {4, "upgrade_pad_weapon"}, {0, "upgrade_pad_pilot"}, {2, "upgrade_pad_stats"}};
  for (const auto& [focus, name] : shots) {
    screen->SetGamepadFocus(focus);
    for (int i = 0; i < 40; ++i) Frame();
    Save(File(name));
  }
  screen->SetGamepadFocus(4);
  screen->OnGamepadButton(1, 2);  // X: the weapon picker
  Frame();
  const std::vector<unsigned char> picker = Save(File("upgrade_pad_picker"));
  // The picker's prompts under the armory end before the screen's right edge: no light text
  // in the last columns of their row.
  const Rect2D panel = screen->GetPanelRect();
  int lit = 0;
  for (int y = panel.y + panel.h; y < std::min(height, panel.y + panel.h + 60); ++y)
    for (int x = width - 4; x < width; ++x) {
      const auto c = At(picker, x, y);
      if (c[0] > 150 && c[1] > 150 && c[2] > 150) ++lit;
    }
  EXPECT_EQ(lit, 0);
  SetMouseMode();
}

// Gamepad mode, panel closed: the three mechs on their stand with their warnings.
TEST_P(UpgradeScreenTest, TheClosedGamepadStand) {
  BuildSquad();
  mechs[2]->GetReactor().iNormalPower = 2;
  SetGamepadMode();
  Step();
  BeginFrame(width, height);
  DrawRect(0, 0, static_cast<float>(width), static_cast<float>(height), GL_Color(30, 70, 95, 1));
  screen->DrawTabs();
  const std::vector<unsigned char> rgb = Save(File("upgrade_stand"));
  // The stand with its mechs in the lower left corner, nothing over the rest of the backdrop,
  // and the mechs' unused reactors told in white.
  EXPECT_EQ(screen->GetWarning(mechs[2]).first, "Alert_Unused");
  const Rect2D all(0, 0, width, height);
  EXPECT_GT(width * height - Count(rgb, all, {30, 70, 95}), 5000);
  const Rect2D rest(width / 3, 0, width - width / 3, height);
  EXPECT_EQ(Count(rgb, rest, {30, 70, 95}), rest.w * rest.h);
  const Rect2D corner(0, height / 2, width / 3, height / 2);
  EXPECT_GT(Count(rgb, corner, {255, 255, 255}), 100);
  SetMouseMode();
}

// A tooltip of each kind: the reactor's (a text key), the health boost's (a drawn box) and a
// pilot skill's.
TEST_P(UpgradeScreenTest, TooltipsOfEachKind) {
  BuildSquad();
  for (const char* seen : {"Tutorial_Cores", "Tutorial_Cores2", "Tutorial_PoweredPilot"})
    MarkTutorialSeen(seen);
  OpenTab(1);
  ASSERT_TRUE(screen->GetTips().empty());
  const Rect2D reactor = BoxRef("reactor_box").GetRect();
  screen->OnMouseMove(reactor.x + 5, reactor.y + 5);
  Frame();
  Frame();
  Save(File("upgrade_tip_reactor"));
  const Rect2D health = screen->GetHealthHover().GetRect();
  screen->OnMouseMove(health.x + health.w / 2, health.y + health.h / 2);
  Frame();
  Frame();
  Save(File("upgrade_tip_health"));
  const Rect2D skill = screen->GetPilotSkill(0).GetRect();
  screen->OnMouseMove(skill.x + skill.w / 2, skill.y + skill.h / 2);
  Frame();
  Frame();
  Save(File("upgrade_tip_skill"));
}

// The voice popup stands 15 further right in gamepad mode, with the static layer: the same line
// at the same place, drawn over the open panel in each mode, is found 15 apart.
TEST_P(UpgradeScreenTest, TheVoicePopupMovesRightInGamepadMode) {
  BuildSquad();
  for (const char* seen : {"Tutorial_Cores", "Tutorial_Cores2", "Tutorial_PoweredPilot"})
    MarkTutorialSeen(seen);
  const auto popupLeft = [&](const std::string& picture) {
    VoiceBox& voice = screen->GetVoiceBox();
    voice.AddLine("Upgrade_Armory", nullptr, Point(700, 300), Point(-1, -1), "Pilot");
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_TRUE(voice.IsActive());
    const std::vector<unsigned char> with = Save(File(picture));
    voice.Clear();
    Frame();
    const std::vector<unsigned char> without = Save(File(picture + "_none"));
    // The leftmost column the popup changed, in the band of its portrait.
    for (int x = 160; x < width; ++x)
      for (int y = 300; y < 400; ++y)
        if (At(with, x, y) != At(without, x, y)) return x;
    return -1;
  };
  OpenTab(1);
  const int mouse = popupLeft("upgrade_voice_mouse");
  SetGamepadMode();
  for (int i = 0; i < 10; ++i) Frame();
  const int pad = popupLeft("upgrade_voice_pad");
  SetMouseMode();
  ASSERT_GT(mouse, 0);
  EXPECT_EQ(pad - mouse, 15);
}

// The mech-name strip above the panel stands below the campaign map's top bar ("top_bar", drawn
// over the squad's windows), in mouse and in gamepad mode: no row of the strip's columns above
// the bar's bottom differs from the backdrop.
TEST_P(UpgradeScreenTest, TheNameStripStandsBelowTheMapTopBar) {
  BuildSquad();
  for (const char* seen : {"Tutorial_Cores", "Tutorial_Cores2", "Tutorial_PoweredPilot"})
    MarkTutorialSeen(seen);
  const Rect2D bar = BoxRef("top_bar").GetRect();
  const int barBottom = bar.y + bar.h;
  const auto topRow = [&](const std::string& picture) {
    for (int i = 0; i < 5; ++i) Frame();
    const std::vector<unsigned char> rgb = Save(File(picture));
    const Rect2D panel = screen->GetPanelRect();
    for (int y = 0; y < panel.y; ++y)
      for (int x = IsGamepad() ? panel.x - 145 : panel.x; x < panel.x + panel.w && x < width; ++x) {
        const auto c = At(rgb, x, y);
        const std::array<int, 3> backdrop =
            y < 70 ? std::array<int, 3>{14, 17, 26} : std::array<int, 3>{30, 70, 95};
        if (std::abs(c[0] - backdrop[0]) > 4 || std::abs(c[1] - backdrop[1]) > 4 ||
            std::abs(c[2] - backdrop[2]) > 4)
          return y;
      }
    return -1;
  };
  OpenTab(0);
  const int mouse = topRow("upgrade_strip_mouse");
  SetGamepadMode();
  const int pad = topRow("upgrade_strip_pad");
  SetMouseMode();
  EXPECT_GE(mouse, barBottom);
  EXPECT_GE(pad, barBottom);
}

INSTANTIATE_TEST_SUITE_P(Sizes, UpgradeScreenTest,
                         testing::Values(ScreenSize{1280, 720}, ScreenSize{1920, 1080}));

// A part of the open panel, named for the messages.
struct Part {
  std::string name;
  Rect2D rect;
};

std::string Describe(const Part& part) {
  const Rect2D& r = part.rect;
  return part.name + " (" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
         std::to_string(r.w) + " x " + std::to_string(r.h) + ")";
}

bool Inside(const Rect2D& inner, const Rect2D& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

bool Overlap(const Rect2D& a, const Rect2D& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Rect2D Union(const Rect2D& a, const Rect2D& b) {
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  return Rect2D(left, top, std::max(a.x + a.w, b.x + b.w) - left,
                std::max(a.y + a.h, b.y + b.h) - top);
}

// The screen's layout at each window size, the narrow 1024 x 768 among them.
class UpgradeLayoutTest : public UpgradeScreenTest {
 protected:
  // Every part lies inside the window and clear of every other part.
  void ExpectInsideAndApart(const std::vector<Part>& parts) {
    const Rect2D window(0, 0, width, height);
    for (size_t i = 0; i < parts.size(); ++i) {
      EXPECT_TRUE(Inside(parts[i].rect, window)) << Describe(parts[i]) << " leaves the window";
      for (size_t j = i + 1; j < parts.size(); ++j)
        EXPECT_FALSE(Overlap(parts[i].rect, parts[j].rect))
            << Describe(parts[i]) << " overlaps " << Describe(parts[j]);
    }
  }
};

// The open panel on each mech with the mouse: the armory, the reactor column, the weapon slots
// with their upgrade toggles, the pilot column (its slot, name button, experience and skills),
// the boosts and the test drive panel lie inside the window and clear of each other; the install
// and undo buttons lie inside the reactor column (the install label and icon inside its frame), the
// armory's rows and paging buttons inside the armory. The drawn buttons and slots take the pointer:
// install and undo a core, and a weapon dragged from the armory onto the second slot. With a
// gamepad the weapon picker, which opens in the armory's place, stays inside the window and clear
// of the reactor column and the slots.
TEST_P(UpgradeLayoutTest, EveryPartInsideTheWindowAndClearOfTheOthers) {
  BuildSquad();
  meter.SetCores(1);
  for (const char* seen :
       {"Tutorial_Cores", "Tutorial_Cores2", "Tutorial_Cores3", "Tutorial_PoweredPilot"})
    MarkTutorialSeen(seen);
  for (int tab = 0; tab < 3; ++tab) {
    SCOPED_TRACE(tab);
    OpenTab(tab);
    Frame();
    const std::vector<unsigned char> rgb = Save(File("upgrade_layout_tab" + std::to_string(tab)));
    Rect2D pilot = Union(screen->GetItem(2).GetSlotRect(), screen->GetPilotNameButton().GetRect());
    pilot = Union(pilot, screen->GetXpHover().GetRect());
    const int skills = mechs[static_cast<size_t>(tab)]->GetPilot()->HasSpecialSkill() ? 3 : 2;
    for (int k = 0; k < skills; ++k) pilot = Union(pilot, screen->GetPilotSkill(k).GetRect());
    std::vector<Part> parts = {
        {"the armory", screen->GetArmoryRect()},
        {"the reactor column", screen->GetReactorArea()},
        {"the pilot column", pilot},
        {"the health boost", screen->GetHealthToggle().GetRect()},
        {"the move boost", screen->GetMoveToggle().GetRect()},
        {"the test drive panel", screen->GetTestRect()},
    };
    for (int i = 0; i < 2; ++i) {
      InventoryItem& slot = screen->GetItem(i);
      const std::string name = "weapon slot " + std::to_string(i);
      parts.push_back({name, slot.GetSlotRect()});
      if (!slot.HasWeapon()) continue;
      std::vector<SkillToggle>& toggles = slot.GetToggles();
      for (size_t k = 0; k < toggles.size(); ++k)
        parts.push_back({name + " upgrade " + std::to_string(k), toggles[k].GetRect()});
    }
    ExpectInsideAndApart(parts);

    const Rect2D reactor = screen->GetReactorArea();
    EXPECT_TRUE(Inside(screen->GetReactorButton().GetRect(), reactor)) << "install";
    EXPECT_TRUE(Inside(screen->GetUndoButton().GetRect(), reactor)) << "undo";
    // The install button's label and core icon, lit with a core to spare, stay inside its
    // frame: no white on its top and bottom lines (3 rows each) or just outside them.
    const Rect2D install = screen->GetReactorButton().GetRect();
    EXPECT_EQ(Count(rgb, Rect2D(install.x, install.y - 5, install.w, 8), {255, 255, 255}), 0)
        << "over the install button's top line";
    EXPECT_EQ(
        Count(rgb, Rect2D(install.x, install.y + install.h - 3, install.w, 8), {255, 255, 255}), 0)
        << "over the install button's bottom line";
    const Rect2D armory = screen->GetArmoryRect();
    ASSERT_GE(screen->GetItemCount(), screen->GetArmoryFirst() + 3);
    for (int r = 0; r < 3; ++r)
      EXPECT_TRUE(Inside(screen->GetItem(screen->GetArmoryFirst() + r).GetSlotRect(), armory))
          << "armory row " << r;
    EXPECT_TRUE(Inside(screen->GetStorageUpButton().GetRect(), armory)) << "page up";
    EXPECT_TRUE(Inside(screen->GetStorageDownButton().GetRect(), armory)) << "page down";
  }

  OpenTab(0);
  const ReactorPower& power = mechs[0]->GetReactor();
  const int total = power.GetTotal();
  const auto click = [&](Button& button) {
    const Point at = Centre(button.GetRect());
    screen->OnMouseMove(at.x, at.y);
    Frame();
    screen->OnMouseButton(1, 1);
    screen->OnMouseButton(2, 1);
    Frame();
  };
  click(screen->GetReactorButton());
  EXPECT_EQ(power.GetTotal(), total + 1) << "install";
  EXPECT_EQ(meter.GetCores(), 0);
  click(screen->GetUndoButton());
  EXPECT_EQ(power.GetTotal(), total) << "undo";
  EXPECT_EQ(meter.GetCores(), 1);
  ASSERT_EQ(screen->GetArmoryFirst(), 3);
  ASSERT_EQ(screen->GetItem(3).GetEntryId(), "Ranged_Lobber");
  DragWithMouse(*screen, Centre(screen->GetItem(3).GetSlotRect()),
                Centre(screen->GetItem(1).GetSlotRect()), [this] { Frame(); });
  EXPECT_EQ(screen->GetItem(1).GetEntryId(), "Ranged_Lobber");

  // The gamepad's slots where its layout draws them, before the picker takes one of them into
  // its rows.
  SetGamepadMode();
  screen->SetGamepadFocus(ResearchControl::kFocusWeapon0);
  for (int i = 0; i < 10; ++i) Frame();
  Rect2D padReactor = BoxRef("reactor_box_gamepad").GetRect();
  padReactor.w += 15;  // the gamepad's reactor column is drawn 15 wider
  std::vector<Part> padParts = {{"the reactor column", padReactor}};
  for (int i = 0; i < 3; ++i)
    padParts.push_back({"slot " + std::to_string(i), screen->GetItem(i).GetSlotRect()});
  screen->OnGamepadButton(1, 2);  // X: the weapon picker
  Frame();
  Frame();  // its prompts under it
  Save(File("upgrade_layout_picker"));
  ASSERT_EQ(screen->GetGamepadFocus(), ResearchControl::kFocusPicker);
  padParts.push_back({"the picker", screen->GetArmoryRect()});
  ExpectInsideAndApart(padParts);
  SetMouseMode();
}

// The panel's columns fill it at every size: on the large screen the armory stands beside the
// reactor column rather than across an empty middle, and the test drive panel in the row of the
// boosts rather than at the bottom of an empty panel; the whole panel lies inside the window.
TEST_P(UpgradeLayoutTest, TheColumnsFillThePanel) {
  BuildSquad();
  for (const char* seen :
       {"Tutorial_Cores", "Tutorial_Cores2", "Tutorial_Cores3", "Tutorial_PoweredPilot"})
    MarkTutorialSeen(seen);
  OpenTab(0);
  Frame();
  Save(File("upgrade_layout_fill"));
  const Rect2D reactor = screen->GetReactorArea();
  const Rect2D armory = screen->GetArmoryRect();
  const Rect2D test = screen->GetTestRect();
  const Rect2D health = screen->GetHealthToggle().GetRect();
  EXPECT_LE(armory.x - (reactor.x + reactor.w), 60)
      << "reactor ends at " << reactor.x + reactor.w << ", armory starts at " << armory.x;
  EXPECT_LE(test.y, health.y + health.h)
      << "test drive panel at " << test.y << ", boosts end at " << health.y + health.h;
  const Rect2D panel = BoxRef("upgrade_box").GetRect();
  EXPECT_TRUE(Inside(panel, Rect2D(0, 0, width, height)));
  EXPECT_TRUE(Inside(armory, panel));
  EXPECT_TRUE(Inside(test, panel));
}

// The power step's tip with no weapon waiting for power points at the health toggle and leaves
// it uncovered, on the narrow screen too (no room on its right there): a click on the toggle
// powers the health and ends the step.
TEST_P(UpgradeLayoutTest, ThePowerTipBesideTheHealthToggle) {
  BuildSquad();
  Pawn* mech = mechs[0];
  for (const auto& skill : mech->GetSkills(false))
    if (!skill->IsUsable())
      skill->SetPowerSlots(PowerSlots(
          std::vector<int>(static_cast<std::size_t>(skill->GetPowerCost()), PowerSlots::kOn)));
  OpenTab(0);
  screen->AddTip("Tutorial_Cores3");
  for (int i = 0; i < 60; ++i) Frame();
  Save(File("upgrade_power_tip_health"));
  ASSERT_FALSE(screen->GetTips().empty());
  const Rect2D box = screen->GetTips().front().GetBox();
  const Rect2D health = screen->GetHealthToggle().GetRect();
  EXPECT_FALSE(box.x < health.x + health.w && health.x < box.x + box.w &&
               box.y < health.y + health.h && health.y < box.y + box.h)
      << "tip " << box.x << "," << box.y << " " << box.w << "x" << box.h << ", toggle " << health.x
      << "," << health.y << " " << health.w << "x" << health.h;
  EXPECT_GE(box.x, 0);
  EXPECT_LE(box.x + box.w, width);

  ASSERT_FALSE(mech->GetHealthPower().IsFirstOn());
  screen->OnMouseMove(health.x + health.w / 2, health.y + health.h / 2);
  Frame();
  screen->OnMouseButton(1, 1);
  screen->OnMouseButton(2, 1);
  Frame();
  EXPECT_TRUE(mech->GetHealthPower().IsFirstOn()) << "the click reached the toggle";
  EXPECT_TRUE(screen->GetTips().empty());
}

// The first core installed, through the install button, on a mech whose weapons all have their
// power: the power tip asks, in its own words, for the health upgrade and points at it, not at a
// weapon; spending the core on anything else (the move boost here) ends the step and closes it.
TEST_P(UpgradeLayoutTest, ThePowerTipAsksForWhatIsLeftToPower) {
  BuildSquad();
  GetSessionProgress() = SessionProgress();
  MarkTutorialSeen("Tutorial_Cores");
  MarkTutorialSeen("Tutorial_Cores2");
  Pawn* mech = mechs[0];
  ReactorPower& reactor = mech->GetReactor();
  reactor = ReactorPower{};
  int cost = 0;
  for (const auto& skill : mech->GetSkills(false)) {
    skill->ResetPower();
    cost += skill->GetPowerCost();
  }
  // Just the power the weapons take: none free before the core.
  reactor.iNormalPower = cost;
  for (const auto& skill : mech->GetSkills(false))
    if (!skill->IsUsable()) skill->SetPowerSlots(reactor.TakeSlots(skill->GetPowerCost()));
  ASSERT_EQ(mech->GetReactor().GetFree(), 0);
  meter.SetCores(1);
  OpenTab(0);
  const auto click = [&](const Rect2D& r) {
    screen->OnMouseMove(r.x + r.w / 2, r.y + r.h / 2);
    Frame();
    screen->OnMouseButton(1, 1);
    screen->OnMouseButton(2, 1);
    Frame();
  };
  click(screen->GetReactorButton().GetRect());
  ASSERT_EQ(mech->GetReactor().GetFree(), 1) << "the core is installed";
  screen->OnMouseMove(-1, -1);
  for (int i = 0; i < 60; ++i) Frame();
  Save(File("upgrade_power_tip_powered_weapons"));
  ASSERT_FALSE(screen->GetTips().empty());
  const TipBox& tip = screen->GetTips().front();
  EXPECT_EQ(tip.GetTitle(), GetText("Tutorial_CoresHealth_Title", "", "", ""));
  EXPECT_NE(tip.GetTitle(), GetText("Tutorial_Cores3_Title", "", "", ""));
  // The arrow's point on the health toggle's row, right or left of it.
  const Rect2D health = screen->GetHealthToggle().GetRect();
  EXPECT_GE(tip.GetAnchor().y, health.y - 10);
  EXPECT_LE(tip.GetAnchor().y, health.y + health.h + 60);
  for (int i = 0; i < 2; ++i)
    EXPECT_FALSE(Overlap(tip.GetBox(), screen->GetItem(i).GetSlotRect())) << "weapon slot " << i;
  EXPECT_FALSE(Overlap(tip.GetBox(), health)) << "the health toggle";
  EXPECT_FALSE(Overlap(tip.GetBox(), screen->GetMoveToggle().GetRect())) << "the move toggle";

  click(screen->GetMoveToggle().GetRect());
  ASSERT_EQ(mech->GetReactor().GetFree(), 0) << "the core powers the move boost";
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_TRUE(screen->GetTips().empty()) << "the step is over once the core is spent";
  EXPECT_EQ(screen->GetTutorialLock(), UPGRADE_TUTORIAL_NONE);
}

INSTANTIATE_TEST_SUITE_P(Sizes, UpgradeLayoutTest,
                         testing::Values(ScreenSize{1024, 768}, ScreenSize{1280, 720},
                                         ScreenSize{1920, 1080}));

}  // namespace
