// Radio popups drawn with the game's pictures and fonts: a CEO briefing under its title with
// the portrait on the right, a pilot line in the middle of its change from the pilot's language
// into the player's, a box opening (only the growing line, then the boxes growing), and a pilot
// line in a centred box, and a wounded time traveller leaving. Saved beside the test program as
// voice_popups.png for a person to look at. Also the battle screen's attack-order button, whose
// two-line label the same languages draw (order_button_<language>.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/settings.h"
#include "battle_ui/order_overlay.h"
#include "battle_ui/voice_box.h"
#include "battle_ui/voice_popups.h"
#include "board/board.h"
#include "board/board_screen.h"
#include "board/campaign_link.h"
#include "board/pawn_holder.h"
#include "campaign/game_map.h"
#include "core/constants.h"
#include "data/data_dir.h"
#include "formats/resource_archive.h"
#include "lua_api/lua_api.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/placed_quads.h"
#include "render/resource_control.h"
#include "support/script_error_log.h"
#include "text/char_sets.h"
#include "text/font_control.h"
#include "text/text_layout.h"
#include "text/text_tables.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

constexpr int kVoiceScreensW = 1280;
constexpr int kVoiceScreensH = 720;

class Holder : public PawnHolder {
 public:
  Pawn* GetPawn(int id) const override {
    for (const auto& unit : units)
      if (unit->GetId() == id) return unit.get();
    return nullptr;
  }
  std::vector<std::unique_ptr<Pawn>> units;
};

class Campaign : public CampaignLink {
 public:
  Corporation GetCurrentCorporation() override {
    Corporation corp;
    corp.ceo_name = "Ilse Marrow";
    corp.ceoImage = "ceo/ceo_portrait";
    return corp;
  }
};

class VoiceScreensTest : public BoardScreenBase {
 protected:
  // Where SpeakOpening's two boxes stand.
  static inline const Point kOpeningAt[2] = {Point(200, 60), Point(200, 360)};
  // The opening's first line spoken by the artificial pilot in two boxes, one name each, 40
  // frames on.
  void SpeakOpening(VoiceBox (&boxes)[2], const std::string (&names)[2]) {
    for (int i = 0; i < 2; ++i) {
      boxes[i].AddLine("Cinematic_Opening_1",
                       gResourceControl.GetImage("portraits/pilots/Pilot_Artificial.png"),
                       kOpeningAt[i], Point(0, 0), names[i]);
      Run(boxes[i], 40);
    }
  }
  void SetUp() override {
    OpenGameWithFontStyles(kVoiceScreensW, kVoiceScreensH);
    SetLanguageIndex(1);
    EngineLink<CampaignLink>::Install(&campaign_);
    ClearVoiceQueue();
    FrameTimer::Reset();
    FrameTimer::UpdateAt(10.0, 10.0);  // every frame 0.01 s
  }
  void TearDown() override {
    ClearVoiceQueue();
    holder_.units.clear();
    SetLanguageIndex(0);
    BoardScreenBase::TearDown();
  }

  Pawn* Mech(const std::string& pilot) {
    holder_.units.push_back(std::make_unique<Pawn>("PunchMech", TEAM_PLAYER));
    Pawn* mech = holder_.units.back().get();
    mech->SetMech();
    mech->SetPilot(std::make_shared<Pilot>(pilot));
    return mech;
  }

  static void Run(VoiceBox& box, int frames) {
    for (int i = 0; i < frames; ++i) box.Update();
  }

  Holder holder_;
  Campaign campaign_;
};

TEST_F(VoiceScreensTest, BriefingLanguageChangeAndSlide) {
  // The CEO's briefing at the objectives panel's place, flipped under its title.
  VoiceBox briefing;
  briefing.ShowCeoLineAt("Voice_MissionStart_1", Point(20, kVoiceScreensH - 140));
  Run(briefing, 40);

  // A pilot who speaks German, half-way through the change into English.
  Pawn* courier = Mech("Pilot_Courier");
  VoiceBox changing;
  changing.SetPawnHolder(&holder_);
  VoicePopup line;
  line.position = Point(40, 30);
  line.pawn = courier->GetId();
  line.text = "Target down. Moving to cover the west block before the next wave lands.";
  line.nativeText = "Ziel erledigt. Ich decke den Westblock, bevor die nächste Welle landet.";
  line.nativeLanguage = GetLanguageIndex("german");
  QueueVoicePopup(line);
  changing.Update();
  Run(changing, 23 + 110);
  ASSERT_TRUE(changing.textTimer.active);
  const float p = changing.textTimer.GetProgress(-1.0f);
  EXPECT_GT(p, 0.3f);
  EXPECT_LT(p, 0.7f);

  // Opening: at s < 0.5 only the growing line, later the boxes growing from the middle.
  Pawn* original = Mech("Pilot_Original");
  VoiceBox growing;
  growing.SetPawnHolder(&holder_);
  VoicePopup first;
  first.position = Point(40, 240);
  first.pawn = original->GetId();
  first.text = first.nativeText = "Xeno down!";
  QueueVoicePopup(first);
  growing.Update();
  Run(growing, 7);
  EXPECT_LT(growing.slideTimer.GetProgress(-1.0f), 0.5f);

  VoiceBox opening;
  opening.SetPawnHolder(&holder_);
  VoicePopup second = first;
  second.position = Point(40, 330);
  QueueVoicePopup(second);
  opening.Update();
  Run(opening, 17);
  EXPECT_GT(opening.slideTimer.GetProgress(-1.0f), 0.5f);

  // An open line of the seated pilot, centred on its anchor.
  VoiceBox centred;
  centred.SetPawnHolder(&holder_);
  centred.SetMode(true);
  VoicePopup third = first;
  third.position = Point(900, 440);
  third.radioPoint = Point(1150, 470);
  third.text = third.nativeText = "Grid is holding. Keep them off the power plant!";
  QueueVoicePopup(third);
  centred.Update();
  Run(centred, 40);

  // A time traveller near death, leaving in the last moments of the line.
  Pawn* leaving = Mech("Pilot_Original");
  leaving->SetHealth(1);
  VoiceBox travelling;
  travelling.SetPawnHolder(&holder_);
  VoicePopup last = first;
  last.position = Point(700, 30);
  last.pawn = leaving->GetId();
  last.timetravel = true;
  last.text = last.nativeText = "See you in another timeline.";
  QueueVoicePopup(last);
  travelling.Update();
  Run(travelling, 23 + 360);
  EXPECT_TRUE(travelling.timeTravel.tracker.active);
  EXPECT_EQ(travelling.timeTravel.GetName(), "Pilot_TimeTravelDamaged");

  BeginFrame(kVoiceScreensW, kVoiceScreensH);
  const int tints = GL_GetTintDepth();
  travelling.Draw();
  briefing.Draw();
  changing.Draw();
  growing.Draw();
  opening.Draw();
  centred.Draw();
  EXPECT_EQ(GL_GetTintDepth(), tints);
  const std::vector<unsigned char> image = Save("voice_popups.png");

  // Something is drawn where each box stands: the briefing's portrait, the changing line's
  // text box, the growing line and the centred box.
  const auto lit = [&](int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const size_t i = (static_cast<size_t>(y) * kVoiceScreensW + x) * 3;
        if (image[i] + image[i + 1] + image[i + 2] > 60) ++count;
      }
    return count;
  };
  EXPECT_GT(lit(40, 30, 162, 152), 500);
  EXPECT_GT(lit(170, 30, 600, 150), 500);
  EXPECT_GT(lit(40, 296, 200, 306), 50);
  EXPECT_GT(lit(300, 420, 1200, 600), 500);
}

// The opening's two speakers (the autopilot's whole name, the original pilot's first name) in
// English, Japanese and Arabic: each plate holds its name whole, clear of the plate's edges.
// Saved as voice_plates_<language>.png.
TEST_F(VoiceScreensTest, TheOpeningsNamePlatesHoldTheirNames) {
  struct Case {
    const char* language;
    const char* fonts;  // the archive folder of the language's own faces
  };
  std::vector<std::vector<std::uint8_t>> fontFiles;  // the font control reads them in place
  for (const Case& c :
       {Case{"English", ""}, Case{"Japanese", "fonts/jp/"}, Case{"Arabic", "fonts/ar/"}}) {
    const int language = GetLanguageIndex(c.language);
    SetLanguageIndex(language);
    SetCurrentLanguageName(GetLanguageName(language));
    ClearCharSets();
    ClearTextLayoutCache();
    InitLanguageTexts();
    if (*c.fonts != 0) {
      testing::internal::CaptureStdout();
      ResourceArchiveFile archive(DataDir() + "resource.dat");
      for (const ArchiveIndexEntry& entry : archive.Entries())
        if (entry.name.rfind(c.fonts, 0) == 0) {
          fontFiles.push_back(archive.ReadData(entry));
          g_FontControl.AddFontFile(fontFiles.back().data(),
                                    static_cast<int>(fontFiles.back().size()), entry.name);
        }
      DiscardCapturedStdout();
    }
    const std::string whole = GetText("Pilot_Artificial_Name", "", "", "");
    EXPECT_EQ(VoiceBox::FitPlateName(whole, 1), whole) << c.language;
    const std::string names[] = {
        VoiceBox::FitPlateName(whole, 1),
        VoiceBox::FitPlateName(GetText("Pilot_Original_Name", "", "", ""), 2)};
    const Point* at = kOpeningAt;
    VoiceBox boxes[2];
    SpeakOpening(boxes, names);
    BeginFrame(kVoiceScreensW, kVoiceScreensH);
    DrawRect(0, 0, kVoiceScreensW, kVoiceScreensH, GL_Color(40, 60, 40, 1));
    for (VoiceBox& box : boxes) box.Draw();
    const std::string file = std::string("voice_plates_") + c.language + ".png";
    const std::vector<unsigned char> image = Save(file);
    const auto white = [&](int x, int y) {
      const unsigned char* p = &image[(static_cast<size_t>(y) * kVoiceScreensW + x) * 3];
      return p[0] > 150 && p[1] > 150 && p[2] > 150;
    };
    for (int i = 0; i < 2; ++i) {
      // The plate's ends on its top edge, which runs on past the portrait's bottom edge.
      const int edge = at[i].y + 121;
      int left = at[i].x - 100, right = at[i].x + 222;
      while (left < right && !white(left, edge)) ++left;
      while (right > left && !white(right, edge)) --right;
      ASSERT_LT(left, right) << file;
      int inside = 0, touching = 0;
      for (int y = at[i].y + 124; y < at[i].y + 142; ++y)
        for (int x = left + 2; x <= right - 2; ++x) {
          if (!white(x, y)) continue;
          ++inside;
          if (x < left + 5 || x > right - 5) ++touching;
        }
      EXPECT_GT(inside, 20) << file << ": " << names[i];
      EXPECT_EQ(touching, 0) << file << ": " << names[i] << " at the plate's edge";
    }
  }
  SetCurrentLanguageName("English");
  ClearCharSets();
  ClearTextLayoutCache();
  InitLanguageTexts();
}

// A plate that widens for a long name takes the shadow along: the shadow stands to the plate
// as it does to a plate of the portrait's width, and it follows the outline of the portrait and
// the plate: above the plate only the portrait casts it, from its own right edge (no strip
// stands off beside the portrait where the wider plate's edge would be). The plate's edges are
// found on its top edge's row, the shadow's by its pieces, all but the last five drawn (the text
// box casts those). Saved as voice_plate_shadows.png.
TEST_F(VoiceScreensTest, ThePlatesShadowFollowsAWidenedPlate) {
  const std::string names[] = {"Abe", "Wolfgangmaximilian"};
  const Point* at = kOpeningAt;
  VoiceBox boxes[2];
  SpeakOpening(boxes, names);
  std::vector<Texture> pieces;
  for (int n = 0; n < 5; ++n)
    for (const Texture& t :
         TexturesOf(gResourceControl.GetImage("ui/tooltipshadow_" + std::to_string(n) + ".png")))
      pieces.push_back(t);

  BeginFrame(kVoiceScreensW, kVoiceScreensH);
  DrawRect(0, 0, kVoiceScreensW, kVoiceScreensH, GL_Color(40, 60, 40, 1));
  PlacedQuad shadows[2];
  for (int i = 0; i < 2; ++i) {
    PlacedQuadRecorder recorder;
    boxes[i].Draw();
    std::vector<PlacedQuad> quads = recorder.Of(pieces);
    ASSERT_GE(quads.size(), 10u) << names[i];
    quads.resize(quads.size() - 5);  // the text box's own shadow
    shadows[i] = quads[0];
    for (const PlacedQuad& q : quads) {
      shadows[i].left = std::min(shadows[i].left, q.left);
      shadows[i].top = std::min(shadows[i].top, q.top);
      shadows[i].right = std::max(shadows[i].right, q.right);
      shadows[i].bottom = std::max(shadows[i].bottom, q.bottom);
      // Above the plate's top edge only the portrait casts a shadow, at its right edge.
      if (q.top < static_cast<float>(at[i].y + 120)) {
        EXPECT_FLOAT_EQ(q.left, static_cast<float>(at[i].x + 122))
            << names[i] << ": a shadow piece above the plate at " << q.left << ", " << q.top;
      }
    }
  }
  for (VoiceBox& box : boxes) box.Draw();
  const std::vector<unsigned char> image = Save("voice_plate_shadows.png");
  const auto white = [&](int x, int y) {
    const unsigned char* p = &image[(static_cast<size_t>(y) * kVoiceScreensW + x) * 3];
    return p[0] > 150 && p[1] > 150 && p[2] > 150;
  };
  // The shadow's edges less the plate's, as left, top, right and bottom.
  std::array<float, 4> offsets[2];
  int widths[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const int edge = at[i].y + 121;
    int left = at[i].x - 100, right = at[i].x + 222;
    while (left < right && !white(left, edge)) ++left;
    while (right > left && !white(right, edge)) --right;
    ASSERT_LT(left, right) << names[i];
    widths[i] = right + 1 - left;
    offsets[i] = {shadows[i].left - static_cast<float>(left),
                  shadows[i].top - static_cast<float>(at[i].y),
                  shadows[i].right - static_cast<float>(right + 1),
                  shadows[i].bottom - static_cast<float>(at[i].y)};
  }
  EXPECT_EQ(widths[0], 122) << "the short name's plate is the portrait's width";
  EXPECT_GT(widths[1], 122) << "the long name widens its plate";
  for (int k = 0; k < 4; ++k)
    EXPECT_FLOAT_EQ(offsets[1][static_cast<size_t>(k)], offsets[0][static_cast<size_t>(k)])
        << "edge " << k << " of the widened plate's shadow";
}

// A box opening or closing holds its portrait and its line, squeezed towards its middle: never an
// empty black plate (between two radio lines of an enemy turn one flashed, the last line's box
// closing and the next one's opening). Saved as voice_slide_<case>.png.
TEST_F(VoiceScreensTest, ABoxOpeningOrClosingIsNeverAnEmptyPlate) {
  const Point at(200, 200);
  ImageData* portrait = gResourceControl.GetImage("portraits/pilots/Pilot_Artificial.png");
  for (const bool closing : {false, true}) {
    const std::string name = closing ? "closing" : "opening";
    VoiceBox box;
    box.AddLine("Cinematic_Opening_1", portrait, at, Point(0, 0), "Abe");
    box.Update();
    if (closing) {
      for (int i = 0; i < 2000 && !(box.slideTimer.reverse && box.slideTimer.active &&
                                    box.slideTimer.GetProgress(-1.0f) < 0.75f);
           ++i)
        box.Update();
    } else {
      Run(box, 17);
    }
    ASSERT_TRUE(box.slideTimer.active) << name;
    ASSERT_EQ(box.slideTimer.reverse, closing);
    const float s = box.slideTimer.GetProgress(-1.0f);
    ASSERT_GT(s, 0.6f) << name;
    ASSERT_LT(s, 0.9f) << name;

    BeginFrame(kVoiceScreensW, kVoiceScreensH);
    DrawRect(0, 0, kVoiceScreensW, kVoiceScreensH, GL_Color(40, 60, 40, 1));
    {
      PlacedQuadRecorder recorder;  // takes the draws in place of the window
      box.Draw();
      EXPECT_FALSE(recorder.Of(TexturesOf(portrait)).empty()) << name << ": the portrait";
    }
    box.Draw();
    const std::vector<unsigned char> image = Save("voice_slide_" + name + ".png");
    // The text box's band around the box's middle row, where its line is squeezed to.
    int white = 0, black = 0;
    for (int y = at.y + 61 - 8; y < at.y + 61 + 8; ++y)
      for (int x = at.x + 140; x < at.x + 400; ++x) {
        const unsigned char* p = &image[(static_cast<size_t>(y) * kVoiceScreensW + x) * 3];
        if (p[0] > 150 && p[1] > 150 && p[2] > 150) ++white;
        if (p[0] + p[1] + p[2] < 10) ++black;
      }
    EXPECT_GT(white, 20) << name << ": the line shows";
    EXPECT_EQ(black, 0) << name << ": the text box has its own fill";
  }
}

// Our voice script answers an enemy's death: the courier who made the kill speaks, first in
// German, on the board where it happened. Saved as voice_xeno_killed.png.
TEST_F(VoiceScreensTest, ThePilotWhoKilledAXenoSpeaks) {
  BoardSpace::LoadTileset("tiles_grass");
  Board board;
  ASSERT_TRUE(board.LoadMap("grass_lake"));
  BoardSpace::LoadTileset("tiles_grass");
  Pawn* courier = Mech("Pilot_Courier");
  board.AddPawn(courier, Point(3, 3));
  GameMap map;
  map.squad.SetSquadPawns({courier});
  GameLuaLinks links;
  links.SetGame(gActiveLua, &map);

  TriggerVoiceEvent("XenoKilled", courier->GetId(), -1, -1);
  EXPECT_EQ(gActiveLua.GetError(), "");
  ASSERT_TRUE(IsVoiceQueued());
  VoiceBox box;
  box.SetPawnHolder(&board);
  box.Update();
  EXPECT_EQ(box.current.unit, courier);
  EXPECT_EQ(box.current.nativeLanguage, GetLanguageIndex("german"));
  EXPECT_NE(box.current.nativeText, box.current.text);
  Run(box, 23 + 40);
  EXPECT_TRUE(courier->speaking);

  BeginFrame(kVoiceScreensW, kVoiceScreensH);
  GL_PushMatrix();
  GL_Translate(board.GetOrigin(-1));
  board.Draw(0);
  board.DrawForeground();
  GL_PopMatrix();
  box.Draw();
  Save("voice_xeno_killed.png");

  links.SetGame(gActiveLua, nullptr);
}

// The attack-order button's two-line label in the languages whose faces are taller than the
// Latin ones: both lines inside the button's frame, no letter above or below it. English keeps
// its lines where they were. Saved as order_button_<language>.png.
TEST_F(VoiceScreensTest, TheAttackOrderLabelStaysInsideItsButton) {
  struct Case {
    const char* language;
    const char* fonts;
  };
  std::vector<std::vector<std::uint8_t>> fontFiles;
  for (const Case& c : {Case{"English", ""}, Case{"Arabic", "fonts/ar/"}, Case{"Thai", "fonts/th/"},
                        Case{"Korean", "fonts/ko/"}}) {
    const int language = GetLanguageIndex(c.language);
    SetLanguageIndex(language);
    SetCurrentLanguageName(GetLanguageName(language));
    ClearCharSets();
    ClearTextLayoutCache();
    InitLanguageTexts();
    if (*c.fonts != 0) {
      testing::internal::CaptureStdout();
      ResourceArchiveFile archive(DataDir() + "resource.dat");
      for (const ArchiveIndexEntry& entry : archive.Entries())
        if (entry.name.rfind(c.fonts, 0) == 0) {
          fontFiles.push_back(archive.ReadData(entry));
          g_FontControl.AddFontFile(fontFiles.back().data(),
                                    static_cast<int>(fontFiles.back().size()), entry.name);
        }
      DiscardCapturedStdout();
    }
    OrderOverlay button("combat_order");
    BeginFrame(kVoiceScreensW, kVoiceScreensH);
    DrawRect(0, 0, kVoiceScreensW, kVoiceScreensH, GL_Color(40, 60, 40, 1));
    button.Draw();
    const Rect2D r = button.GetRect();
    const std::vector<unsigned char> image =
        Save(std::string("order_button_") + c.language + ".png");
    const auto white = [&](int x0, int y0, int x1, int y1) {
      int n = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const unsigned char* p = &image[(static_cast<size_t>(y) * kVoiceScreensW + x) * 3];
          n += p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
      return n;
    };
    EXPECT_GT(white(r.x + 2, r.y + 2, r.x + r.w - 2, r.y + r.h - 2), 30) << c.language;
    // Nothing white on the frame's lines or beyond them.
    EXPECT_EQ(white(r.x, r.y - 10, r.x + r.w, r.y + 3), 0) << c.language << ": above";
    EXPECT_EQ(white(r.x, r.y + r.h - 3, r.x + r.w, r.y + r.h + 10), 0) << c.language << ": below";
  }
  SetLanguageIndex(1);
  SetCurrentLanguageName(GetLanguageName(1));
  ClearCharSets();
  ClearTextLayoutCache();
  InitLanguageTexts();
}

}  // namespace
