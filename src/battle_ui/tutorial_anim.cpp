/*
 * Draws and runs a modal explanation window with four page layouts. OpenPage picks the page, and
 * Draw then works out the window's size, position and contents afresh on each frame, so a new
 * screen or text size shows on the next one. Draw also places the continue button and stores
 * windowRect, so the mouse handlers work with the button where the last frame put it. While the
 * window is open the handlers report events as taken; the button, Escape, back and gamepad button
 * 0 close it.
 */
#include "battle_ui/tutorial_anim.h"

#include <algorithm>
#include <string>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "battle_ui/tip_preview.h"
#include "core/colors.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"

namespace {

constexpr int kFrench = 3;
constexpr int kEscapeKey = 27;
constexpr int kBackKey = 0x4000010e;  // the "AC Back" key
constexpr int kTitleFont = 18;
constexpr int kRegionNameFont = 12;
// The final page's text column, right of the volcano's picture.
constexpr int kFinalTextX = 310;
const GL_Color kWarningTint(242, 82, 78, 1);
const GL_Color kPeopleTint(242, 242, 242, 1);
// The title tab's triangles take colours on the 0-1 scale.
constexpr GL_Color kTabTriangle = COLOR_BLUE_LIGHT.Normalize();

std::string Text(const char* key) { return GetText(key, "", "", ""); }

int TextFont() { return g_FontControl.GetFontStyle("TooltipText", 0); }
int TitleFont() { return g_FontControl.GetFontStyle("TooltipTitle", 0); }

// The size step of the tooltip text: its point size above 12.
int SizeStep() {
  TextFont();  // the style is looked up (and cached) before its size is read
  return g_FontControl.FindFontStyle("TooltipText", 0);
}

PointF Measure(int font, int wrap, const std::string& text) {
  return GetTextSize(font, wrap, text);
}

void DrawImage(const std::string& name, int x, int y, GL_Color tint) {
  gResourceControl.GetImage(name)->Render(x, y, false, tint);
}

// Indexed by page number, as is kPageTexts, so both tables must keep the order of the header's
// page constants.
const char* const kPageTitles[] = {"Tutorial_Weapons", "Tutorial_Art", "Tutorial_Rewards",
                                   "Tutorial_Final"};
const char* const kPageTexts[] = {"Tutorial_WeaponsText", "Tutorial_ArtText",
                                  "Tutorial_RewardsText", "Tutorial_FinalText"};

}  // namespace

TutorialAnim::TutorialAnim() = default;

TutorialAnim::~TutorialAnim() = default;

// The three demonstrations are made together, so testing pushDemo is enough, and a return to the
// weapons page keeps them. The page number is stored as given; Draw limits it.
void TutorialAnim::OpenPage(int newPage) {
  if (newPage == kWeaponsPage && !pushDemo) {
    pushDemo = std::make_unique<PushAnim>();
    damageDemo = std::make_unique<DamageAnim>();
    pushDamageDemo = std::make_unique<PushAnim>();
    pushDamageDemo->SetDamage(1);
  }
  Open();
  page = newPage;
}

// Two coordinate systems are in use: the box and the continue button are placed on the screen,
// while the tab, texts and page bodies count from the window's corner through the pushed matrix.
// windowRect has to be set before the bodies, because DrawFinalPage reads its height.
void TutorialAnim::Draw() {
  if (!IsOpen()) return;
  const int screenW = ScreenSizeX();
  const int screenH = ScreenSizeY();
  const int step = SizeStep();
  const int d = 20 * step;
  const bool large = IsLargeFont();
  const int textFont = TextFont();
  // Keeps the table indexes in range: with page 7 the final page is drawn, though GetPage still
  // answers 7.
  const int shown = std::clamp(page, 0, 3);

  // 1, 2: the dimmed screen and the window's size for the page.
  DrawRect(0, 0, static_cast<float>(screenW), static_cast<float>(screenH),
           COLOR_BLACK.WithAlpha(0.5f));
  int width = 850 + d;
  int height = 435 + d;
  const std::string pageText = Text(kPageTexts[shown]);
  if (shown == kArtilleryPage) {
    // The text is measured at a wide wrap and the window then fitted around it. At step 0 a text
    // 780 wide gives max(800, 820) = 820, and printing wraps at 820 - 40 = 780, so the lines break
    // as measured.
    const int tw = static_cast<int>(Measure(textFont, (850 + d) - 50, pageText).x);
    width = std::max(800 + d, tw + 40);
  } else if (shown == kRewardsPage) {
    width = 930 + d;
  } else if (shown == kFinalPage) {
    height = 320 + d;
  } else {
    height = 455 + d;
  }
  int lowerShift = 0;
  // In the large font the window grows by the text's height less 18 and the lower part moves down
  // by the height less 28: a text 60 high adds 42 and shifts by 32.
  if (shown == kFinalPage && large) {
    const int textH = static_cast<int>(Measure(textFont, width - 40, pageText).y);
    height += textH - 18;
    lowerShift = textH - 28;
  }
  int x = screenW / 2 - width / 2;
  int y = screenH / 2 - height / 2;
  if (shown == kWeaponsPage) y -= 20;
  windowRect = Rect2D(x, y, width, height);

  // 3: the box.
  DrawRectOutline(x, y, width, height, 2, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);

  GL_PushMatrix();
  GL_Translate(Point(x, y));
  // 4: the title tab, narrowing downwards.
  const std::string title = Text(kPageTitles[shown]);
  const PointF titleSize = Measure(kTitleFont, 1000, title);
  const float tw = titleSize.x;
  const float th = titleSize.y;
  // A triangle with legs of the title's height closes each side of the rectangle. A title of 200 x
  // 30 in a window 850 wide gives left = 425 - 100 - 1 = 324, so the tab's top edge runs from 294
  // to 554.
  const float left = static_cast<float>(width / 2) - tw / 2 - 1;
  DrawRect(left, 0, tw, th, COLOR_BLUE_LIGHT);
  GL_DrawTriangle(PointF(left - th, 0), PointF(left, 0), PointF(left, th), kTabTriangle);
  GL_DrawTriangle(PointF(left + tw, 0), PointF(left + tw + th, 0), PointF(left + tw, th),
                  kTabTriangle);
  PrintStringCentered(kTitleFont, Point(width / 2, 5), title, COLOR_WHITE);
  // 5: the page's text.
  PrintStringWrappedCentered(textFont, Point(width / 2, large ? 60 : 55), width - 40, pageText,
                             COLOR_WHITE);
  // 6: the page's body.
  switch (shown) {
    case kWeaponsPage:
      DrawWeaponsPage(step);
      break;
    case kArtilleryPage:
      DrawArtilleryPage(width, step);
      break;
    case kRewardsPage:
      DrawRewardsPage(width, d);
      break;
    default:
      DrawFinalPage(lowerShift, step);
      break;
  }
  GL_PopMatrix();

  // 7: the continue button hangs below the window's bottom-right corner.
  const Rect2D button = continueButton.GetRect();
  // These are screen coordinates, so the matrix must be popped first. The right edges line up, and
  // the button's top overlaps the window's last pixel row.
  continueButton.SetPosition(x + width - button.w, y + height - 1);
  continueButton.SetGamepadGlyph(IsGamepad());
  continueButton.Draw();
}

void TutorialAnim::DrawWeaponsPage(int step) {
  // The base moves right by 10 per size step while the window widens by 20, so the middle column
  // stays centred: 175 + 250 = 425 of 850 at step 0, 185 + 250 = 435 of 870 at step 1. French
  // starts 15 pixels higher.
  demoBase = Point(175 + 10 * step, (GetLanguage() == kFrench ? 135 : 150) + 10 * step);
  const Point b = demoBase;
  // The pointers are tested because page starts as the weapons page before OpenPage has made the
  // demonstrations.
  if (pushDemo) pushDemo->Draw(b + Point(0, -50));
  if (damageDemo) damageDemo->Draw(b + Point(250, 0));
  if (pushDamageDemo) pushDamageDemo->Draw(b + Point(550, -50));
  for (const int column : {120, 390}) {
    const float lineX = static_cast<float>(b.x + column);
    GL_DrawLine(lineX, static_cast<float>(b.y - 25), lineX, static_cast<float>(b.y + 150), 2.0f,
                COLOR_BLUE_LIGHT, COLOR_BLUE_LIGHT);
  }
  const int titleFont = TitleFont();
  const int textFont = TextFont();
  const char* const titles[] = {"Tutorial_Weapons_Push", "Tutorial_Weapons_Damage",
                                "Tutorial_Weapons_PushDamage"};
  const char* const texts[] = {"Tutorial_Weapons_PushText", "Tutorial_Weapons_DamageText",
                               "Tutorial_Weapons_PushDamageText"};
  const int columns[] = {b.x - 30, b.x + 250, b.x + 530};
  for (int i = 0; i < 3; ++i) {
    PrintStringCentered(titleFont, Point(columns[i], b.y + 180), Text(titles[i]), COLOR_WHITE);
    PrintStringWrappedCentered(textFont, Point(columns[i], b.y + 205), 200, Text(texts[i]),
                               COLOR_WHITE);
  }
}

void TutorialAnim::DrawArtilleryPage(int width, int step) {
  GL_PushMatrix();
  // The preview's 160 x 135 window covers 320 x 270 at scale 2, so half of 320 comes off the
  // centre, and its bottom at 355 + 10 * step leaves 20 pixels above the extra text.
  GL_Translate(Point(width / 2 - 160, 85 + 10 * step));
  GL_Scale(2.0f);
  // The preview belongs to the shared cache, and this call also advances its battle by one frame.
  DrawTipPreview(GetTipPreview("Ranged_Artillerymech"), Point(0, 0));
  GL_PopMatrix();
  PrintStringWrappedCentered(TextFont(), Point(width / 2, 375 + 10 * step), 650,
                             Text("Tutorial_ArtExtra"), COLOR_WHITE);
}

void TutorialAnim::DrawRewardsPage(int width, int d) {
  GL_PushMatrix();
  GL_Translate(Point(0, d / 3));
  const int textFont = TextFont();
  DrawImage("ui/strategy/mission_tut.png", 100, 145, COLOR_WHITE);
  PrintStringCenteredOutlined(kRegionNameFont, Point(244, 226), Text("Tutorial_RegionName"),
                              COLOR_WHITE, COLOR_BLACK);
  int rowY = 145;
  // The explanations wrap 25 px short of the window's right border.
  const int wrap = std::min(500, width - 445 - 25);
  const struct {
    const char* icon;
    int iconX;
    const char* text;
  } rows[] = {{"ui/strategy/icon_cores.png", 410, "Tutorial_Rewards_Cores"},
              {"combat/icons/icon_power.png", 410, "Tutorial_Rewards_Power"},
              {"ui/strategy/icon_stars.png", 408, "Tutorial_Rewards_Reputation"}};
  // Right to left, each row is mirrored within its span: the icon stands at the right end, where
  // its line begins, and the text ends left of it.
  const bool mirrored = IsRightToLeftText();
  constexpr int kTextX = 445;
  // At width 930 the wrap is 460 and the span runs from 410 to 905. Mirroring moves a left edge p
  // of something w wide to 410 + 905 - p - w: the icon from 410 then ends at 905 and the text at
  // 870, the same 35 pixels apart as before.
  const int spanLeft = 410, spanRight = kTextX + wrap;
  for (const auto& row : rows) {
    const std::string text = Text(row.text);
    int iconX = row.iconX, textX = kTextX;
    if (mirrored) {
      const ImageData* icon = gResourceControl.GetImage(row.icon);
      const int iconW = icon->texture ? icon->texture->width : 0;
      iconX = spanLeft + spanRight - row.iconX - iconW;
      textX = spanLeft + spanRight - kTextX - static_cast<int>(Measure(textFont, wrap, text).x);
    }
    DrawImage(row.icon, iconX, rowY, COLOR_WHITE);
    const PointF size = PrintStringWrapped(textFont, Point(textX, rowY), wrap, text, COLOR_WHITE);
    // The printed height sets the next row, so a longer translation pushes the rows below it down.
    rowY += static_cast<int>(size.y) + 20;
  }
  const std::string warning = Text("Tutorial_Rewards_Difficulty");
  const int tw = static_cast<int>(Measure(textFont, width - 100, warning).x);
  DrawImage("ui/warning_symbol.png", width / 2 - tw / 2 - 30, 376, kWarningTint);
  DrawImage("ui/warning_symbol.png", width / 2 + tw / 2 + 15, 376, kWarningTint);
  PrintStringWrappedCenteredXY(textFont, Point(width / 2, 390), width - 100, warning, COLOR_WHITE);
  GL_PopMatrix();
}

void TutorialAnim::DrawFinalPage(int lowerShift, int step) {
  GL_PushMatrix();
  GL_Translate(Point(0, lowerShift - 45));
  const int textFont = TextFont();
  const int titleFont = TitleFont();
  // The volcano fills the column left of the text at three times its size, smaller where the
  // window's bottom (15 pixels above it) or the text's column would cut it.
  const ImageData* volcano = gResourceControl.GetImage("strategy/island1x_4.png");
  const Point pictureAt(35, 110 + 10 * step);
  // The matrix shift is taken off again because windowRect.h counts from the window's top. At step
  // 0 without the large font this gives 320 - 15 + 45 - 110 = 240 below and 310 - 15 - 35 = 260
  // beside, so a picture of 100 x 100 is drawn at min(3, 2.4, 2.6) = 2.4 times its size.
  const int below = windowRect.h - 15 - (lowerShift - 45) - pictureAt.y;
  const int beside = kFinalTextX - 15 - pictureAt.x;
  const Texture& picture = *volcano->texture;
  float scale = 3.0f;
  if (picture.width > 0 && picture.height > 0)
    scale = std::min({scale, static_cast<float>(below) / static_cast<float>(picture.height),
                      static_cast<float>(beside) / static_cast<float>(picture.width)});
  // With too little room the computed scale turns negative; it is held at 0 then.
  volcano->RenderScaled(std::max(0.0f, scale), pictureAt, false, COLOR_WHITE);

  const std::string scalingTitle = Text("Tutorial_Final_ScalingTitle");
  const PointF scalingSize = Measure(titleFont, 1000, scalingTitle);
  const int stw = static_cast<int>(scalingSize.x);
  const int sth = static_cast<int>(scalingSize.y);
  PrintStringCentered(titleFont, Point(530, 147), scalingTitle, COLOR_WHITE);
  // The left symbol's offset of 30 includes its own width; the right one starts 10 pixels after
  // the title.
  DrawImage("ui/warning_symbol.png", 500 - stw / 2, 144, kWarningTint);
  DrawImage("ui/warning_symbol.png", 540 + stw / 2, 144, kWarningTint);
  int textY = 162 + sth;
  const PointF scaling = PrintStringWrapped(textFont, Point(kFinalTextX, textY), 500,
                                            Text("Tutorial_Final_Scaling"), COLOR_WHITE);
  textY += static_cast<int>(scaling.y) + 20;

  const std::string scoringTitle = Text("Tutorial_Final_ScoringTitle");
  const PointF scoringSize = Measure(titleFont, 1000, scoringTitle);
  const int ctw = static_cast<int>(scoringSize.x);
  PrintStringCentered(titleFont, Point(530, textY), scoringTitle, COLOR_WHITE);
  DrawImage("ui/people_nooutline.png", 500 - ctw / 2, textY - 3, kPeopleTint);
  DrawImage("ui/people_nooutline.png", 540 + ctw / 2, textY - 3, kPeopleTint);
  textY += static_cast<int>(scoringSize.y) + 15;
  PrintStringWrapped(textFont, Point(kFinalTextX, textY), 500, Text("Tutorial_Final_Scoring"),
                     COLOR_WHITE);
  GL_PopMatrix();
}

bool TutorialAnim::OnMouseMove(int x, int y) {
  if (!isOpen_) return false;
  continueButton.OnMouseMove(x, y);
  return true;
}

// Goes by the hover of the latest mouse move, not by where the press happened, so the owner has to
// pass moves on for clicks to work.
void TutorialAnim::OnClick() {
  if (continueButton.IsHovered()) Close();
}

bool TutorialAnim::OnKey(int state, int key) {
  if (!isOpen_) return false;
  if (state == kPress && (key == kEscapeKey || key == kBackKey)) Close();
  return true;
}

bool TutorialAnim::OnMouseButton(int state, int button) {
  if (!isOpen_) return false;
  if (state == kPress && button == kLeftButton) OnClick();
  return true;
}

bool TutorialAnim::OnGamepadButton(int state, int button) {
  if (!isOpen_) return false;
  if (state == kPress && button == 0) Close();
  return true;
}
