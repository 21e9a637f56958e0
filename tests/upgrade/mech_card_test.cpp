// The mech card: its rectangle (at least 257 wide, wider for a long name, 95 high, 13 px up and
// left of its point), its two weapon slots, and "No_Weapon" in the first slot of a mech that
// holds only its move.
#include "upgrade/mech_card.h"

#include <gtest/gtest.h>

#include <string>

#include "keyboard_fixture.h"

namespace {

using namespace keyboard_test;

class MechCardTest : public KeyboardTest {
 protected:
  void SetUp() override {
    KeyboardTest::SetUp();
    // The small print of the card: its class and "No_Weapon".
    g_FontControl.fonts[10] = MakeSyntheticFont(10.0f, 5.0f, 12.0f, 10u);
  }
  // Glyph draws of the font whose vertices lie inside the rectangle.
  int GlyphsIn(int font, const Rect2D& r) const {
    return static_cast<int>(PrintedIn(font, r).size());
  }
};

TEST_F(MechCardTest, TheCardKeepsItsSizeAndGrowsForALongName) {
  Pawn* mech = gPawnFactory.CreatePawn("PunchMech");
  const std::string names[] = {"", std::string(60, 'W')};
  for (const std::string& name : names) {
    mech->SetMechName(name);
    rec.draws.clear();
    const Rect2D r = DrawMechCard(Point(100, 200), *mech, GL_Color(24, 28, 41, 1));
    EXPECT_EQ(r.x, 87);
    EXPECT_EQ(r.y, 187);
    EXPECT_EQ(r.h, 95);
    if (name.empty()) {
      EXPECT_EQ(r.w, 257);
    } else {
      EXPECT_GT(r.w, 257);
    }
    // The name in the style "HangarNames" (font 15) at the top of the card.
    EXPECT_GT(GlyphsIn(15, Rect2D(r.x, r.y, r.w, 40)), 0);
  }
  gPawnFactory.RemovePawn(mech);
}

TEST_F(MechCardTest, AMechWithOnlyItsMoveShowsNoWeapon) {
  Lua("function GetText(key) return key end");
  for (bool armed : {true, false}) {
    Pawn* mech =
        armed ? gPawnFactory.CreatePawn("PunchMech") : gPawnFactory.NewPawn("PunchMech", 1);
    rec.draws.clear();
    const Rect2D r = DrawMechCard(Point(100, 200), *mech, GL_Color(24, 28, 41, 1));
    // The first slot: 64 x 44 at (R.x + 15, R.y + 41); font 10 prints only "No_Weapon" there.
    const Rect2D slot(r.x + 15, r.y + 41, 64, 44);
    EXPECT_EQ(GlyphsIn(10, slot) > 0, !armed) << armed;
    gPawnFactory.RemovePawn(mech);
  }
}

TEST_F(MechCardTest, AWeaponIconStaysInItsSlot) {
  // The weapon art is 64 x 48: in a 64 x 44 slot it is drawn at its own size, centred.
  constexpr unsigned kIcon = 4242;
  gResourceControl.AddImage("img/weapons/prime_punchmech.png", kIcon, 64, 48);
  Pawn* mech = gPawnFactory.CreatePawn("PunchMech");
  rec.draws.clear();
  const Rect2D r = DrawMechCard(Point(100, 200), *mech, GL_Color(24, 28, 41, 1));
  const Rect2D slot(r.x + 15, r.y + 41, 64, 44);
  int corners = 0;
  for (const RecordedDraw& d : rec.draws) {
    if (d.texture != kIcon) continue;
    for (const TexturedVertex& v : d.textured) {
      ++corners;
      EXPECT_GE(v.x, slot.x);
      EXPECT_LE(v.x, slot.x + slot.w);
      EXPECT_GE(v.y, slot.y - 2);
      EXPECT_LE(v.y, slot.y + slot.h + 2);
    }
  }
  EXPECT_GT(corners, 0) << "the icon is drawn";
  gPawnFactory.RemovePawn(mech);
}

}  // namespace
