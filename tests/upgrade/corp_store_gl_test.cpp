// The island store drawn with the game's pictures, texts and fonts over a plain sea-blue
// stand-in for the campaign map, at 1280 x 720 and 1920 x 1080: the window opening and open
// (a sold-out weapon, an unaffordable core, the grid power with its overflow note, weapons and
// pilots for sale, one of them popular, equipped items), a sale dialog with its enlarged entry,
// a donation taken back with Undo Trades, and the gamepad's prompts. Each picture is saved beside
// the test program (store_*.png).
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "app/settings.h"
#include "board/power_bar.h"
#include "core/engine_link.h"
#include "render/gl_primitives.h"
#include "skills/inventory_entry.h"
#include "skills/skill.h"
#include "styled_screen_fixture.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/mouse.h"
#include "units/effect_applier.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"
#include "units/pilot.h"
#include "upgrade/corp_store.h"
#include "upgrade/reputation_meter.h"
#include "upgrade/research_control.h"

namespace {

// The campaign as the store sees it: the meter's reputation, a grid bar and the armory.
class StoreCampaign : public EffectApplier {
 public:
  bool ApplyEffect(Effect e) override {
    meter->AddReputation(e.money);
    meter->AddCores(e.cores);
    if (e.weaponObject) armory->AddToInventory(InventoryEntry::FromWeapon(e.weaponObject));
    bar.ChangePower(e.power, true);
    bar.AddOverflow(e.grid);
    return true;
  }
  ValueBar GetPower() override { return bar; }
  int GetOverflowGain(int power) override { return bar.GetOverflowGain(power); }
  int GetReputation() override { return meter->GetReputation(); }

  ReputationMeter* meter = nullptr;
  ResearchControl* armory = nullptr;
  PowerBar bar{7, 7};
};

class StoreScreenTest : public StyledGameScreenTest {
 protected:
  void SetUp() override {
    StyledGameScreenTest::SetUp();
    EngineLink<ConfirmItemView>::Install(&view);
    Pawn* punch = gPawnFactory.CreatePawn("PunchMech");
    punch->SetPilot(std::make_shared<Pilot>("Pilot_Original"));
    Pawn* bulwark = gPawnFactory.CreatePawn("BulwarkMech");
    bulwark->SetPilot(std::make_shared<Pilot>("Pilot_Bastion"));
    Pawn* lobber = gPawnFactory.CreatePawn("LobberMech");
    lobber->SetPilot(std::make_shared<Pilot>("Pilot_Courier"));
    mechs = {punch, bulwark, lobber};
    armory = std::make_unique<ResearchControl>();
    armory->SetMechs(mechs);
    armory->SetReputationMeter(&meter);
    armory->AddWeapon("Ranged_Lobber");
    armory->AddPilot("Pilot_Herald");
    armory->AddWeapon("Brute_Shieldbash");
    campaign.meter = &meter;
    campaign.armory = armory.get();
    SetCampaignApplier(&campaign);
    store = std::make_unique<CorpStore>();
    store->SetInventory(armory.get(), &meter);
    store->CreateStock(1);
    meter.SetReputation(2);
    store->BuyOrSell(&store->GetStock()[0]);  // the first weapon sold out
  }
  void TearDown() override {
    SetCampaignApplier(nullptr);
    store.reset();
    armory.reset();
    StyledGameScreenTest::TearDown();
  }
  // One frame of the map with the store on it: the backdrop, the dimming, the store's update,
  // drawing and overlay.
  void Frame() {
    Step();
    BeginFrame(width, height);
    DrawRect(0, 0, static_cast<float>(width), static_cast<float>(height), GL_Color(30, 70, 95, 1));
    gMouse.BeginFrame();
    CorpStore::UpdateEquippedScroll();
    store->Update();
    if (store->IsOpen()) {
      DrawRect(0, 0, static_cast<float>(width), static_cast<float>(height),
               COLOR_BLACK.WithAlpha(0.75f * store->GetOpenProgress()));
      store->Draw();
      store->DrawOverlay();
    }
    gMouse.Draw();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  Point Centre(const StoreEntry& e) { return CentreOf(e.GetRect()); }
  static Point CentreOf(const Rect2D& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }
  void MoveTo(Point p) {
    gMouse.SetPosition(p.x, p.y);
    store->OnMouseMove(p.x, p.y);
  }

  StoreConfirmItemView view;
  StoreCampaign campaign;
  ReputationMeter meter;
  std::vector<Pawn*> mechs;
  std::unique_ptr<ResearchControl> armory;
  std::unique_ptr<CorpStore> store;
};

TEST_P(StoreScreenTest, TheStoreOpensAndShowsItsShelves) {
  store->Open();
  Frames(10);  // halfway: the panels grow, the contents are not drawn yet
  EXPECT_TRUE(store->IsAnimating());
  Save(File("store_opening"));
  Frames(40);
  ASSERT_FALSE(store->IsAnimating());
  // A stored weapon hovered: its tooltip.
  ASSERT_GE(store->GetSellWeapons().size(), 5u);
  MoveTo(Centre(store->GetSellWeapons()[0]));
  Frame();
  const std::vector<unsigned char> rgb = Save(File("store_open"));
  const Rect2D buy = store->GetBuyPanel();
  EXPECT_EQ(buy.x, width / 2 - 350);
  EXPECT_EQ(buy.y, height / 2 - 245);
  EXPECT_EQ(buy.w, 700);
  EXPECT_EQ(buy.h, 140);
  EXPECT_EQ(store->GetSellPanel().y, buy.y + 220);
  EXPECT_EQ(store->GetSellPanel().h, 300);
  // The grid power entry stands 7 pixels higher (the bar is full: an overflow note).
  EXPECT_EQ(store->GetStock()[5].GetPosition().y, buy.y + 38);
  EXPECT_EQ(store->GetStock()[4].GetPosition().y, buy.y + 45);
  // The sold-out place is darker than a weapon on offer.
  const auto sum = [&](const StoreEntry& e) {
    const auto c = At(rgb, e.GetRect().x + 3, e.GetRect().y + 3);
    return c[0] + c[1] + c[2];
  };
  EXPECT_LT(sum(store->GetStock()[0]), sum(store->GetStock()[1]));
  // The label of a carried weapon or a seated pilot fits its band whole, plain and enlarged.
  const std::string equipped = GetText("Store_Equipped", "", "", "");
  for (bool enlarged : {false, true})
    for (int kind : {2, 4}) {
      const int room = CorpStore::GetFrameSize(kind, enlarged).x - 8;
      EXPECT_LE(GetTextSize(enlarged ? 12 : 11, INT_MAX, equipped).x, room) << kind << enlarged;
    }
}

TEST_P(StoreScreenTest, ASaleAsksWithTheEntryEnlarged) {
  store->Open();
  Frames(50);
  StoreEntry* herald = nullptr;
  for (StoreEntry& e : store->GetSellPilots())
    if (e.ownedPilot->GetId() == "Pilot_Herald") herald = &e;
  ASSERT_NE(herald, nullptr);
  MoveTo(Centre(*herald));
  store->OnMouseButton(1, 1);
  ASSERT_TRUE(store->GetConfirm().IsOpen());
  EXPECT_EQ(store->GetConfirm().GetShownText(), "SellPilot_Confirm");
  Frames(2);
  Save(File("store_sell_pilot"));
  const Rect2D shown = store->GetConfirm().GetPictureRect();
  EXPECT_GT(shown.w, 120) << "the entry enlarged";
  store->GetConfirm().OnMouseMove(-1, -1);
  // A weapon carried by a mech.
  store->GetConfirm().Close();
  Frame();
  StoreEntry& carried = store->GetSellWeapons().back();
  ASSERT_TRUE(carried.ownedWeapon->IsEquipped());
  MoveTo(Centre(carried));
  store->OnMouseButton(1, 1);
  EXPECT_EQ(store->GetConfirm().GetShownText(), "SellWeapon_Confirm");
  Frames(2);
  Save(File("store_sell_weapon"));
  store->GetConfirm().OnMouseButton(1, 1);  // outside the yes button: no
}

// Donating the weapon a mech carries and then pressing Undo Trades, all with the pointer: the
// weapon is back on the mech in the slot it left, not loose in the armory, and the donation's
// reputation is taken back (store_undo_donation.png). The undo once left the mech with no weapon.
TEST_P(StoreScreenTest, UndoTradesPutsADonatedWeaponBackOnItsMech) {
  Pawn* punch = mechs[0];
  const std::shared_ptr<Skill> weapon = punch->GetSkills(false)[1];
  ASSERT_TRUE(weapon->IsEquipped());
  store->Open();
  Frames(50);
  const int reputation = meter.GetReputation();
  StoreEntry* carried = nullptr;
  for (StoreEntry& e : store->GetSellWeapons())
    if (e.ownedWeapon == weapon) carried = &e;
  ASSERT_NE(carried, nullptr);
  MoveTo(Centre(*carried));
  store->OnMouseButton(1, 1);
  ASSERT_TRUE(store->GetConfirm().IsOpen());
  Frames(2);
  MoveTo(CentreOf(store->GetConfirm().GetYesButton().GetRect()));
  store->OnMouseButton(1, 1);
  Frames(2);
  ASSERT_FALSE(store->GetConfirm().IsOpen());
  ASSERT_EQ(punch->GetSkills(false).size(), 1u) << "donated";
  EXPECT_EQ(meter.GetReputation(), reputation + 1);

  ASSERT_TRUE(store->GetUndoButton().IsActive());
  MoveTo(CentreOf(store->GetUndoButton().GetRect()));
  Frame();
  store->OnMouseButton(1, 1);
  Frames(2);
  Save(File("store_undo_donation"));
  ASSERT_EQ(punch->GetSkills(false).size(), 2u);
  EXPECT_EQ(punch->GetSkills(false)[1], weapon);
  EXPECT_TRUE(weapon->IsEquipped());
  for (int i = UPGRADE_EQUIP_SLOTS; i < armory->GetItemCount(); ++i)
    EXPECT_NE(armory->GetItem(i).GetWeapon(), weapon) << "not loose in the armory";
  // The donation's point taken back, the price of the weapon the fixture bought refunded.
  EXPECT_EQ(meter.GetReputation(), reputation + 2);
}

TEST_P(StoreScreenTest, TheGamepadShowsItsPrompts) {
  SetGamepadMode();
  meter.SetReputation(1);
  store->Open();
  Frames(50);
  store->OnGamepadButton(1, 28);  // right, to the core
  store->OnGamepadButton(1, 9);   // the details held
  Frame();
  Save(File("store_gamepad"));
  EXPECT_TRUE(store->IsInfoShown());
  store->OnGamepadButton(2, 9);
  store->OnGamepadButton(1, 26);  // down to the weapons for sale
  Frame();
  Save(File("store_gamepad_donate"));
  EXPECT_EQ(store->GetGamepadList(), CorpStore::kWeaponList);
  SetMouseMode();
}

INSTANTIATE_TEST_SUITE_P(Sizes, StoreScreenTest,
                         testing::Values(ScreenSize{1024, 768}, ScreenSize{1280, 720},
                                         ScreenSize{1920, 1080}));

}  // namespace
