/*
 * Plays a timed chain of full-screen scenes from a single Draw call per frame. Draw updates the
 * stage tracker and the credit scroll, lets AdvanceStage move on when the tracker has run out, and
 * then paints the layers of the current stage from back to front. The first three stages pass by
 * time alone; the step from the victory texts to the credits and the request to finish come from
 * OnPress. A negative scroll_ means the roll stands still, and StartCredits enters the last stage
 * directly without building a board. Start or StartCredits must come first, as Draw and OnPress do
 * nothing while the sequence is inactive.
 */
#include "menus/ending_sequence.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_space.h"
#include "core/colors.h"
#include "core/random.h"
#include "render/geometry_draw.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "sound/sound.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad_glyphs.h"

namespace {

constexpr GL_Color kWhite(255, 255, 255, 1);
// Both the wrapping width of the texts and the base of the dark column's width in DrawTextColumn,
// so the two stay matched.
constexpr int kWrap = 700;
constexpr int kNameFont = 18;
// The text engine's fixed size-20 font, which no language replaces.
constexpr int kScoreFont = 704;
constexpr int kGamepadA = 0;

// The credit sections in order; "loc" is the localisation block.
const char* const kSections[] = {
    "Studio",      "Created", "Music",   "Writing",   "WritingAdditional",
    "Programming", "Sound",   "Editing", "Community", "Portraits",
    "Mechs",       "QA",      "QA_2",    "loc",       "Testers",
    "Thanks",      "Babies"};
// In the order shown. Each code gives two keys: "fr" gives "Credits_loc_fr" for the heading and
// "Credits_loc_fr_names" for the people.
const char* const kLocalisations[] = {"project", "fr", "it", "de", "es", "pl", "pt_BR", "ru"};
// The localisation firms: the first one's heading, the Japanese one's line, and the one whose
// block is read from the English table.
const char* const kFirstFirm = "Credits_loc_Quillbridge";
const char* const kJapaneseFirm = "Credits_loc_ja_Hoshizora";
const char* const kAddedFirm = "Credits_Tessellate";
const char* const kAddedRoles[] = {"Director",       "Management", "Quality", "Teams",
                                   "TestManagement", "QALead",     "QA"};

// The other sizes are offsets from this one: headings use it plus 3, subheadings in the credits
// minus 1.
int TooltipFont() { return g_FontControl.GetFontStyle("TooltipText", 0); }

// Callers may pass values outside 0 to 1: zero or less draws nothing and more than 1 counts as 1.
// DrawIsland relies on this when its fade runs below zero.
void FillScreen(float alpha) {
  if (alpha <= 0.0f) return;
  DrawRect2D(Rect2D(0, 0, ScreenSizeX(), ScreenSizeY()),
             GL_Color(255, 255, 255, std::min(alpha, 1.0f)));
}

// A static inside the function, because DrawBackdrop is a static method and has no object to keep
// the bits in.
std::vector<bool>& MirrorBits() {
  static std::vector<bool> bits;
  return bits;
}

}  // namespace

EndingSequence::EndingSequence() {
  islandTracker_.Start(0.0f);
  shakeTracker_.Start(0.0f);
  stageTracker_.Start(0.0f);
}

// Defined here, where Board is a complete type; the header just declares it, and the unique_ptr
// needs the full type to delete the board.
EndingSequence::~EndingSequence() = default;

void EndingSequence::Start(const std::vector<std::string>& pilotNames, int score) {
  creditsOnly_ = false;
  // Holds the credits still: Draw advances the scroll only from 0 upwards.
  scroll_ = -1.0f;
  finishRequested_ = false;
  active_ = true;
  // Frees the board of an earlier run before the next one is built, so the two do not exist side
  // by side.
  board_.reset();
  board_ = std::make_unique<Board>();
  // A missing map leaves the board empty (the loader says so); the stages run all the same.
  board_->LoadMap("island_ending");
  // The stage runs linearly for 4 s, and three events are set against it: the shake at 2 s, the
  // break-up at 3 s and the fade to white from 3.6 s. Change these durations together.
  stageTracker_.eased = false;
  stageTracker_.SetDuration(4.0f);
  stageTracker_.Start(0.0f);
  islandTracker_.SetDuration(3.0f);
  islandTracker_.Start(0.0f);
  shakeTracker_.SetDuration(2.0f);
  shakeTracker_.Start(0.0f);
  stage_ = kIslandStage;
  pilotNames_ = pilotNames;
  score_ = score;
}

void EndingSequence::StartCredits() {
  // AdvanceStage returns at once for this stage, so the stage tracker needs no restart here.
  stage_ = kCreditsStage;
  creditsOnly_ = true;
  finishRequested_ = false;
  active_ = true;
  scroll_ = 0.0f;
}

void EndingSequence::OnPress() {
  if (!active_) return;
  // Presses before the victory texts have finished their 10 s are ignored. After that the first
  // press starts the roll and the next asks to finish; the sequence stays active until Stop is
  // called.
  if (stage_ == kVictoryTextStage && stageTracker_.GetProgress(-1.0f) >= 1.0f) {
    stage_ = kCreditsStage;
    scroll_ = 0.0f;
  } else if (stage_ == kCreditsStage) {
    finishRequested_ = true;
  }
}

std::string EndingSequence::Text(const std::string& key) {
  shownKeys_.push_back(key);
  return GetText(key, "", "", "");
}

void EndingSequence::AdvanceStage() {
  // Past the scroll-away stage time no longer moves the sequence on; OnPress does.
  if (stageTracker_.active || stage_ > kScrollAwayStage) return;
  ++stage_;
  stageTracker_.Stop(false);
  // Easing is cleared for each new stage and then set again for the scroll-away stage alone, so it
  // does not leak into the texts that follow.
  stageTracker_.eased = false;
  if (stage_ == kSpaceStage) {
    stageTracker_.SetDuration(4.5f);
  } else if (stage_ == kScrollAwayStage) {
    stageTracker_.SetDuration(5.0f);
    stageTracker_.SetEase(0.1f, 0.0f);
  } else {
    // Only the victory text stage reaches this branch, so the music is started once, on entering
    // it.
    stageTracker_.SetDuration(10.0f);
    StartMenuMusic();
  }
  stageTracker_.Start(0.0f);
}

void EndingSequence::Draw() {
  if (!active_) return;
  shownKeys_.clear();
  stageTracker_.Update();
  if (scroll_ >= 0.0f) scroll_ += FrameTimer::GetScaledDelta();
  // Must come after the tracker's update and before its progress is read: on a change of stage the
  // tracker restarts, and p then belongs to the new stage rather than being the old one's 1.
  AdvanceStage();
  const float p = stageTracker_.GetProgress(-1.0f);

  DrawBackdrop(stage_ == kIslandStage);
  if (stage_ == kIslandStage) DrawIsland(p);
  if (stage_ == kSpaceStage || stage_ == kScrollAwayStage) DrawSpace(p);
  if (stage_ >= kVictoryTextStage) {
    // Drawn first so that it lies behind the texts.
    DrawTextColumn();
    if (!creditsOnly_) DrawVictoryTexts(p);
    // Also called in the victory text stage, where scroll_ is -1 and the first line therefore
    // lands 3 units below the screen's bottom edge.
    DrawCredits();
  }
  if (stage_ == kCreditsStage || creditsOnly_) DrawSkipPrompt();
}

void EndingSequence::DrawIsland(float p) {
  if (board_) {
    board_->SetUseBoardScale(true);
    BoardSpace::LoadTileset("tiles_volcano");
    islandTracker_.Update();
    // The first completion, 3 s in: the island breaks, which stops the tracker.
    if (islandTracker_.done && islandTracker_.active) CrumbleIsland();
    shakeTracker_.Update();
    // Same pattern as above: stopping the tracker clears the condition, so the shake starts once.
    if (shakeTracker_.done && shakeTracker_.active) {
      shakeTracker_.Stop(true);
      board_->StartShake(1.0f);
    }
    board_->Update();
    // The final-screen mode keeps the tiles inside the island's mask and restores the stencil
    // state itself.
    GL_PushMatrix();
    GL_Translate(board_->GetOrigin(-1.0f));
    board_->Draw(3);
    GL_PopMatrix();
  }
  // White at the start and gone when the island tracker is half way. The second fade replaces it
  // over the last tenth of the stage: p = 0.95 gives 0.5, and p = 1 gives the full white with
  // which DrawSpace begins.
  float white = islandTracker_.active ? 1.0f - 2.0f * islandTracker_.GetProgress(-1.0f) : 0.0f;
  if (p > 0.9f) white = (p - 0.9f) / 0.1f;
  FillScreen(white);
}

// Needs a board; DrawIsland calls it inside its own check for one.
void EndingSequence::CrumbleIsland() {
  bounceTiles_.clear();
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      const Point tile(x, y);
      // The number passed grows by 100 with each step away from tile (4, 4): 300 there and 300 +
      // 100 * 8 = 1100 at tile (0, 0).
      if (board_->IsTerrain(tile, TERRAIN_HOLE))
        board_->StartColumnLight(tile, 300 + 100 * (std::abs(x - 4) + std::abs(y - 4)));
      else
        bounceTiles_.push_back(tile);
    }
  for (Point tile : bounceTiles_)
    board_->Bounce(tile, board_->IsEdge(tile) || tile == Point(1, 1) ? 2 : -3);
  // Ends the condition that led here; otherwise the island would break again on the next frame.
  islandTracker_.Stop(true);
}

void EndingSequence::DrawSpace(float p) {
  // Full white up to p = 0.1, then falling to nothing at 0.3 (0.5 at p = 0.2). The glow starts at
  // 0.3, just as the flash ends, and reaches 1 at the end of the stage.
  const float flash = p < 0.1f ? 1.0f : (p < 0.3f ? 1.0f - (p - 0.1f) / 0.2f : 0.0f);
  const float glow = p < 0.3f ? 0.0f : (p - 0.3f) / 0.7f;
  float a = glow;
  float w = flash;
  if (stage_ == kScrollAwayStage) {
    // Starts at 1, where the space stage left off, so the change of stage does not show; it falls
    // to 0.85 at p = 0.75 and stays there.
    a = std::max(1.0f - p / 5.0f, 0.85f);
    w = 0.0f;
  }
  const int scale = static_cast<int>(board_ ? board_->GetBoardScale() : 1.0f) + 2;
  ImageData* explosion = gResourceControl.GetImage("main_menus/space_explosion.png");
  const Point half(static_cast<int>(std::lround(explosion->texture->width / 2.0)),
                   static_cast<int>(std::lround(explosion->texture->height / 2.0)));
  // The centre of the explosion in picture units; the glow, the lines and the explosion are all
  // placed from it.
  const Point o = Point(152, 75) + half;
  const GL_Color alphaA(255, 255, 255, a);

  GL_PushMatrix();
  // Comes before the scaling, so the shift is in screen units: the scene rises by one full screen
  // height over the stage.
  if (stage_ == kScrollAwayStage) GL_Translate(0.0f, -static_cast<float>(ScreenSizeY()) * p, 0.0f);
  GL_Scale(static_cast<float>(scale));
  if (a > 0.0f) {
    // The glow grows from half to full size, and its offset shrinks by the same factor so that it
    // stays around o. At k = 0.5 the offset is (-74, -48).
    const float k = 0.5f + 0.5f * a;
    const Point at(o.x + static_cast<int>(-149 * k), o.y + static_cast<int>(-96 * k));
    gResourceControl.GetImage("main_menus/space_glow.png")->RenderScaled(k, at, false, alphaA);
  }
  gResourceControl.GetImage("main_menus/space_planet.png")->Render(0, 0, false, kWhite);
  gResourceControl.GetImage("main_menus/space_planet_glow.png")->Render(0, 0, false, alphaA);
  if (a > 0.0f) {
    gResourceControl.GetImage("main_menus/space_lines.png")
        ->Render(o.x - 176, o.y - 99, false, alphaA);
    const Point at(o.x - static_cast<int>(14 * a), o.y - static_cast<int>(14 * a));
    explosion->RenderScaled(a, at, false, kWhite);
  }
  GL_PopMatrix();
  // After the matrix is restored, so the flash covers the screen unscaled and lies over the whole
  // scene.
  FillScreen(w);
}

std::string EndingSequence::NamesLine(const std::vector<std::string>& pilotNames) {
  const std::string artificial = GetText("Pilot_Artificial_Name", "", "", "");
  std::vector<std::string> names;
  int removed = 0;
  for (const std::string& name : pilotNames) {
    // Compared with the name in the current language, so the names passed to Start must be in that
    // language too.
    if (name == artificial)
      ++removed;
    else
      names.push_back(name);
  }
  const size_t all = pilotNames.size();
  // The phrase goes after the human names whatever the artificial pilot's place was. Two humans
  // and one artificial pilot give three entries ending in "Victory_Robotic_Second"; an artificial
  // pilot alone gives "Victory_Robotic_First".
  if (removed == 1)
    names.push_back(
        GetText(all == 1 ? "Victory_Robotic_First" : "Victory_Robotic_Second", "", "", ""));
  else if (removed == 2)
    names.push_back(GetText(
        all == 2 ? "Victory_Robotic_Plural_First" : "Victory_Robotic_Plural_Second", "", "", ""));
  std::string line;
  if (names.size() == 3)
    line = GetText("Victory_Namelist_Three", names[0], names[1], names[2]);
  else if (names.size() == 2)
    line = GetText("Victory_Namelist_Two", names[0], names[1], "");
  else if (names.size() == 1)
    line = names[0];
  // No pilots at all, or three artificial ones, add no entry above and end here.
  if (line.empty()) line = GetText("Victory_Robotic_Plural_First", "", "", "");
  return line;
}

void EndingSequence::DrawTextColumn() {
  // The night sky, nearly opaque behind the texts' column and fading out over 60 units on each
  // side, so that no star shows through the letters or between the lines.
  const int cx = ScreenSizeX() / 2;
  const int h = ScreenSizeY();
  constexpr int kSteps = 6;
  for (int i = 0; i < kSteps; ++i) {
    // Six nested bands, from 420 units either side of the centre down to 370. Where all of them
    // overlap, 0.6 to the sixth power, about 5 percent, of the sky shows through; in the outermost
    // strip it is 60 percent.
    const int half = kWrap / 2 + 20 + (kSteps - 1 - i) * 10;
    DrawRect2D(Rect2D(cx - half, 0, 2 * half, h), GL_Color(7, 9, 18, 0.4f));
  }
}

void EndingSequence::DrawVictoryTexts(float p) {
  const int cx = ScreenSizeX() / 2;
  const int cy = ScreenSizeY() / 2;
  const int f = TooltipFont();
  const float top = static_cast<float>(cy - 255);
  // The texts rise from the bottom edge and stop at top. On a screen 1080 high top is 285, reached
  // at about p = 0.74. At p = 1 the first form equals max(top, 0), the value the second starts
  // from at scroll 0, so the roll begins without a jump.
  const float offset = stage_ == kVictoryTextStage
                           ? std::max(top, (1.0f - p) * static_cast<float>(ScreenSizeY()))
                           : std::max(top, 0.0f) - 3.0f * scroll_;
  GL_PushMatrix();
  GL_Translate(0.0f, offset, 0.0f);
  PrintStringCentered(20, Point(cx, 0), Text("Credits_Victory"), kWhite);
  PrintStringCentered(f + 3, Point(cx, 100), Text("Credits_Effort"), kWhite);
  // NamesLine is static and may read several keys, so one fixed entry is recorded by hand in their
  // place.
  shownKeys_.push_back("Victory_Names");
  PrintStringWrappedCentered(kNameFont, Point(cx, 135), kWrap, NamesLine(pilotNames_), kWhite);
  PrintStringWrappedCentered(f + 3, Point(cx, 260), kWrap, Text("Victory_Final_Flavor"), kWhite);
  PrintStringCentered(f + 3, Point(cx, 380), Text("Victory_Final_Protected"), kWhite);
  PrintStringCentered(kScoreFont, Point(cx, 405), std::to_string(score_), kWhite);
  PrintStringCentered(f + 3, Point(cx, 455), Text("Victory_Final_Billions"), kWhite);
  // The same condition under which OnPress accepts a press, so the prompt appears when it can be
  // obeyed.
  if (stage_ == kVictoryTextStage && p >= 1.0f) {
    if (IsGamepad())
      DrawTextWithGlyphs(Point(cx - 60, 525), kGamepadA, Text("Gamepad_Continue"), -1, true, 1000);
    else
      PrintStringCentered(f, Point(cx, 525),
                          Text(IsTouchMode() ? "Touch_Tap_Anywhere" : "Credits_Press_Any_Key"),
                          kWhite);
  }
  GL_PopMatrix();
}

void EndingSequence::DrawCredits() {
  const int cx = ScreenSizeX() / 2;
  const int f = TooltipFont();
  // Each line's place follows from the heights of those before it, so the whole roll is laid out
  // from the top each frame. On a screen 1080 high, scroll 100 puts the first line at 780.
  float y = static_cast<float>(ScreenSizeY()) - 3.0f * scroll_;
  auto at = [&]() { return Point(cx, static_cast<int>(y)); };
  // A line of the key's text; y grows by its height + `after`.
  auto line = [&](int font, const std::string& text, float after) {
    y += PrintStringWrappedCentered(font, at(), kWrap, text, kWhite).y + after;
  };
  auto key = [&](int font, const std::string& k, float after) { line(font, Text(k), after); };
  // Reads the English table whatever the language; it bypasses Text, so it records the key itself.
  auto english = [&](int font, const std::string& k, float after) {
    shownKeys_.push_back(k);
    line(font, GetLanguageText("English", k), after);
  };

  for (const char* section : kSections) {
    const std::string k = std::string("Credits_") + section;
    if (k == "Credits_loc") {
      key(f + 3, kFirstFirm, 5);
      for (const char* code : kLocalisations) {
        const std::string loc = std::string("Credits_loc_") + code;
        y += 10;
        key(f - 1, loc, 9);
        key(kNameFont, loc + "_names", 0);
      }
      y += 70;
      key(f + 3, "Credits_loc_ja", 5);
      key(kNameFont, kJapaneseFirm, 15);
      key(kNameFont, "Credits_loc_ja_names", 70);
      key(f + 3, "Credits_loc_zh", 5);
      key(kNameFont, "Credits_loc_zhName", 70);
      key(f + 3, "Credits_AddLocalization", 5);
      english(kNameFont, std::string(kAddedFirm) + "_Name", 5);
      for (const char* role : kAddedRoles) {
        const std::string roleKey = std::string(kAddedFirm) + "_" + role;
        y += 10;
        english(f - 1, roleKey, 9);
        english(kNameFont, roleKey + "_Names", 0);
      }
      y += 70;
      // The block has already added its closing gap of 70, so the common path below is skipped.
      continue;
    }
    key(f + 3, k, 5);
    key(kNameFont, k + "Name", 0);
    for (int n = 1; n <= 2; ++n) {
      const std::string sub = k + "Sub" + std::to_string(n);
      // Each subsection is optional on its own: a missing first one does not hide the second.
      if (!IsText(sub)) continue;
      y += 10;
      key(f - 1, sub, 9);
      // Drawing the picture does not move y, so the name below it starts at the same height.
      if (sub == "Credits_SoundSub2")
        gResourceControl.GetImage("fmod.png")
            ->RenderScaled(0.15f, Point(cx - 55, static_cast<int>(y)), false, kWhite);
      key(kNameFont, sub + "Name", 0);
    }
    if (IsText(k + "Extra")) {
      y += PrintStringWrappedCentered(f + 3, Point(cx, static_cast<int>(y) + 5), kWrap,
                                      Text(k + "Extra"), kWhite)
               .y;
    }
    y += 70;
  }
  // The last line scrolls up with the rest until it reaches mid-screen and then stays there until
  // a press ends the roll.
  y = std::max(y, static_cast<float>(ScreenSizeY() / 2));
  key(kNameFont, "Credits_FinalThanks", 0);
}

void EndingSequence::DrawSkipPrompt() {
  const int w = ScreenSizeX();
  const int h = ScreenSizeY();
  if (IsGamepad()) {
    // The Thai prompt starts 30 units further left.
    DrawTextWithGlyphs(Point(IsThai() ? w - 180 : w - 150, h - 35), kGamepadA,
                       Text("Gamepad_Continue"), -1, true, 1000);
    return;
  }
  PrintStringWrappedCenteredXY(TooltipFont(), Point(w - 150, h - 35), 290,
                               Text(IsTouchMode() ? "Touch_Tap_Anywhere" : "Credits_Press_Any_Key"),
                               kWhite);
}

const std::vector<bool>& EndingSequence::MirroredTiles() { return MirrorBits(); }

void EndingSequence::DrawBackdrop(bool sea) {
  const int w = ScreenSizeX();
  const int h = ScreenSizeY();
  if (sea) {
    ImageData* bg = gResourceControl.GetImage("strategy/waterbg.png");
    const int bw = std::max(bg->texture->width, 1);
    const int bh = std::max(bg->texture->height, 1);
    // The larger ratio makes the picture cover the screen, with the excess cut evenly on both
    // sides. A 640 by 480 picture on 1920 by 1080 takes 3 rather than 2.25 and starts at y = -180.
    const float s = std::max(static_cast<float>(w) / bw, static_cast<float>(h) / bh);
    const Point at(static_cast<int>((w - bw * s) / 2), static_cast<int>((h - bh * s) / 2));
    if (!bg->missing) bg->RenderScaled(s, at, false, kWhite);
  }
  ImageData* tile =
      gResourceControl.GetImage(sea ? "strategy/watertile.png" : "main_menus/space_stars.png");
  // Without its picture there is nothing to lay.
  if (tile->missing) return;
  // At least 2: default scales 1 to 3 give 2, and 4 gives 3.
  const int scale = std::max(GetDefaultScale(), 3) - 1;
  // The tile sizes are the steps of the loops below; a zero would keep them from ending.
  const int tw = std::max(tile->texture->width, 1) * scale;
  const int th = std::max(tile->texture->height, 1) * scale;
  std::vector<bool>& bits = MirrorBits();
  size_t k = 0;
  for (int y = 0; y <= h; y += th)
    for (int x = 0; x <= w; x += tw, ++k) {
      while (bits.size() <= k) bits.push_back(random_int(2) == 0);
      tile->RenderScaled(static_cast<float>(scale), Point(x, y), bits[k], kWhite);
    }
}
