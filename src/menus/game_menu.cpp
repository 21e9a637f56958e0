/*
 * Runs the pause menu as a cycle of input and drawing that meets in a few members. Show picks the
 * list of buttons, the mouse and pad handlers move highlight_ and achievementColumn_ over it, and
 * Activate turns the highlighted position into a code or opens an inner window. Draw measures the
 * texts anew each frame and stores the panel rectangles, which the click handler then uses to tell
 * inside from outside. The chosen code waits in pendingAction_ until TakeAction hands it over.
 * Input goes to the achievements window first, then to the abandon question, and only then to the
 * menu itself.
 */
#include "menus/game_menu.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "app/frame_timer.h"
#include "app/language_text.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "render/gl_primitives.h"
#include "sound/sound.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/button.h"
#include "ui/gamepad.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"
#include "ui/tooltip.h"
#include "ui/tooltip_shadow.h"
#include "ui/ui_box.h"

namespace {

constexpr int kEntryFont = 12;
constexpr int kTitleFont = 18;
constexpr int kSmallTitleFont = 15;
constexpr GL_Color kRule(73, 92, 121, 1);
constexpr GL_Color kSecured(50, 255, 50, 1);
constexpr GL_Color kGrey(125, 125, 125, 1);
constexpr GL_Color kExtraContent(0, 255, 0, 1);
constexpr GL_Color kHoveredBox(166, 160, 96, 1);
// The play-time font is fitted to this sample once a frame, so it keeps while the time grows.
constexpr float kPlayTimeSample = 201355.0f;
// Room beside each island name inside its column, and between the islands' box and the panel.
constexpr int kIslandNameRoom = 10;
constexpr int kIslandBoxInset = 27;
// The order matches the indices of islandSecured_, and DrawIslands fills the left column with the
// first two and the right column with the last two.
constexpr const char* kIslandKeys[4] = {"Island_Archive", "Island_VAV_Erav", "Island_Pinnacle",
                                        "Island_Detritus"};

std::string Text(const std::string& key) { return ::GetText(key, "", "", ""); }

// The fraction is cut, so 99.9 counts as 99. Headings and the difficulty name are measured with a
// wrap of 100000 instead of the default 1000.
int TextWidth(int font, const std::string& text, int wrap = 1000) {
  return static_cast<int>(GetTextSize(font, wrap, text).x);
}

// The rule is 2 thick and starts one row above y, so it covers the rows y - 1 and y.
void Rule(int x0, int x1, int y) {
  DrawRect(static_cast<float>(x0), static_cast<float>(y - 1), static_cast<float>(x1 - x0), 2.0f,
           kRule);
}

bool AnyNewContent() {
  return IsNewEnemies() || IsNewMissions() || IsNewEquipment() || IsNewAbilities();
}

}  // namespace

GameMenu::GameMenu() { SetSilent(true); }

void GameMenu::Show(bool editor, const std::array<bool, 4>& islandsSecured) {
  // Read once on opening, so the time shown stands still while the menu is up.
  playTime_ = static_cast<float>(GetProfile("").GetGameTime());
  FocusWindow::Open();
  editor_ = editor;
  islandSecured_.assign(islandsSecured.begin(), islandsSecured.end());
  // The order in this list is the order the pad steps through, and a position in it is what
  // highlight_ holds. The last editor entry also decides where the editor's box ends.
  if (editor)
    shownButtons_ = {&exitEditorButton_, &exitEditModeButton_};
  else
    shownButtons_ = {&continueButton_, &optionsButton_, &achievementsButton_,
                     &mainMenuButton_, &quitButton_,    &abandonButton_};
  PlaySound("ui/general/pause", "", -1);
  fade_ = 0.0f;
  squadAchievements_.Rebuild();
  wasGamepad_ = false;
  // A pad has no pointer to pick an entry with, so it starts on the first one. Column -1 means
  // that the buttons, not the achievements, have the selection.
  if (IsGamepad()) {
    highlight_ = 0;
    achievementColumn_ = -1;
    wasGamepad_ = true;
  }
}

// The early return keeps the closing sound from playing for a menu that is already closed. A
// pending action is left alone, so it can still be taken afterwards.
void GameMenu::Close() {
  if (!isOpen_) return;
  PlaySound("ui/map/window_close", "", -1);
  FocusWindow::Close();
}

int GameMenu::TakeAction() {
  // There is room for one code only: a second choice made before the first is taken replaces it.
  const int action = pendingAction_;
  pendingAction_ = kNone;
  return action;
}

// Compares button addresses instead of using the position as the code, because the two variants
// share positions: position 1 is options (1) in a run but leaving the test play (6) in the editor.
// Positions outside the list, -1 included, give kNone. After the other seven buttons are ruled
// out, only abandon is left.
int GameMenu::GetCodeOf(int position) const {
  if (position < 0 || position >= static_cast<int>(shownButtons_.size())) return kNone;
  const KaijuButton* button = shownButtons_[static_cast<size_t>(position)];
  if (button == &exitEditorButton_) return kLeaveEditor;
  if (button == &exitEditModeButton_) return kLeaveTestPlay;
  if (button == &continueButton_) return kContinue;
  if (button == &optionsButton_) return kOptions;
  if (button == &achievementsButton_) return kAchievements;
  if (button == &mainMenuButton_) return kQuitToMainMenu;
  if (button == &quitButton_) return kQuitGame;
  return kAbandonRun;
}

void GameMenu::Activate() {
  // Mouse clicks and the pad's A button both end up here. While the pad is among the achievements,
  // highlight_ still names a button, and without this check A would trigger it.
  if (achievementColumn_ != -1) return;
  const int code = GetCodeOf(highlight_);
  if (code == kNone) return;
  if (code == kAchievements) {
    achievementScreen_.Populate(AchScreenForm::kInRun);
  } else if (code == kAbandonRun) {
    // The text asks its own question; a "Continue?" under it would read both ways.
    abandonConfirm_.Show("Abandon_Confirm", false, false);
    PlaySound("/ui/battle/abandon_timeline_warning", "", -1);
  } else {
    // Only entries without an inner window post their code at once. Achievements never does, and
    // abandon does so from Draw after a yes.
    pendingAction_ = code;
  }
}

// ---- Drawing ----

void GameMenu::LayoutButtons() {
  buttonWidth_ = 175;
  buttonHeight_ = 50;
  // The font has to be set before the text is measured. All buttons share the widest result: a
  // text 190 wide makes every button 210, while texts up to 155 leave the 175 minimum.
  for (KaijuButton* button : shownButtons_) {
    button->SetFont(kEntryFont);
    buttonWidth_ = std::max(buttonWidth_, button->GetTextWidth() + 20);
  }
  // A second pass, since the common width is known only after every button has been measured.
  for (KaijuButton* button : shownButtons_) {
    button->SetWidth(buttonWidth_);
    button->SetHeight(buttonHeight_);
    button->SetTextOffset(Point(0, 0));
  }
}

void GameMenu::MeasureInfoWidth() {
  sectionFont_ = 12;
  // The 100 added to a heading is what DrawSectionTitle needs around it: with a text 200 wide the
  // panel becomes at least 300, and each rule keeps (300 - 200 - 70) / 2 = 15.
  infoWidth_ = 275;
  for (const char* key : {"Game_Menu_Squad_Achievements_Title", "Game_Menu_Island_Progress_Title",
                          "Game_Menu_Difficulty_Title", "Game_Menu_Timeline_Playtime_Title"})
    infoWidth_ = std::max(infoWidth_, TextWidth(12, Text(key), 100000) + 100);
  // The panel keeps its border around an islands' box that long names widen.
  infoWidth_ = std::max(infoWidth_, IslandColumnsWidth() + 2 * kIslandBoxInset);
}

// With a longest name of 100, each column takes 100 + 2 * 10 = 120 and the box 240.
int GameMenu::IslandColumnsWidth() const {
  int widest = 0;
  for (const char* key : kIslandKeys) widest = std::max(widest, TextWidth(kEntryFont, Text(key)));
  return 2 * (widest + 2 * kIslandNameRoom);
}

void GameMenu::DrawSectionTitle(const std::string& text, Point centre) {
  const int w = infoWidth_;
  const int t = TextWidth(sectionFont_, text);
  // The 70 is 25 of margin at each panel edge plus 10 between the text and each rule. For a panel
  // of 275 and a text of 105, each rule is 50 long, running from 112 to 62 left of the centre and
  // mirrored on the right.
  const int s = (w - t - 70) / 2;
  Rule(centre.x - w / 2 + 25, centre.x - w / 2 + 25 + s, centre.y);
  Rule(centre.x + w / 2 - 25 - s, centre.x + w / 2 - 25, centre.y);
  PrintStringCentered(sectionFont_, Point(centre.x, centre.y - 7), text, kRule);
}

void GameMenu::Draw() {
  // Sizes come first, since every rectangle below is derived from buttonWidth_ and infoWidth_.
  LayoutButtons();
  MeasureInfoWidth();
  const bool gamepad = IsGamepad();
  // A switch between mouse and pad gives the selection back to the buttons. Otherwise a column
  // chosen with the pad would go on blocking Activate for mouse clicks.
  if (gamepad != wasGamepad_) achievementColumn_ = -1;
  if (gamepad && highlight_ == -1) highlight_ = 0;

  // Capped at 1, where the backdrop behind the panels stays at 85 percent black.
  fade_ = std::min(1.0f, fade_ + 8.0f * FrameTimer::GetDelta());
  DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
           GL_Color(0, 0, 0, 0.85f * fade_));

  // Only the vertical place and height of these boxes are used for the panels; their x and width
  // follow from the measured texts.
  const Rect2D menuBox = menuBox_.GetRect();
  const Rect2D infoBox = infoBox_.GetRect();
  const int menuW = buttonWidth_ + 150;
  // The map editor plays no run: it has no timeline to tell about, and the left panel stands
  // alone in the middle.
  const int infoW = editor_ ? -25 : infoWidth_;
  // Centres both panels and the 25 between them as one block. With panels of 325 and 275 the block
  // is 625 wide and starts 312 left of the middle. The editor's -25 cancels the gap, which leaves
  // the menu panel centred by itself.
  menuRect_ = Rect2D(ScreenSizeX() / 2 - (menuW + 25 + infoW) / 2, menuBox.y, menuW, menuBox.h);
  // The editor's two entries have no abandon entry under them: its box ends below the last one.
  if (editor_ && !shownButtons_.empty()) {
    const KaijuButton& last = *shownButtons_.back();
    menuRect_.h = last.GetPosition().y + buttonHeight_ + 40 - menuRect_.y;
  }
  // The editor gets an empty rectangle off the screen, so a click where a run's right panel would
  // be counts as outside the menu.
  infoRect_ = editor_ ? Rect2D(-1, -1, 0, 0)
                      : Rect2D(menuRect_.x + menuW + 25, infoBox.y, infoWidth_, infoBox.h);
  // DrawDifficulty and DrawIslands, which refresh these, are skipped in the editor. Left as they
  // were, the rectangles of an earlier run would still bring up the difficulty tooltip below.
  if (editor_) difficultyRect_ = islandRect_ = Rect2D(-1, -1, 0, 0);
  // The anchor for everything in the right panel. The 104 is half of the 208 that the play-time
  // and difficulty boxes measure, so a box starting at p.x is centred in the panel.
  const Point p(infoRect_.x + infoRect_.w / 2 - 104, infoRect_.y + 65);

  DrawUiRect(menuRect_);
  DrawTooltipShadow(menuRect_);
  Rule(menuRect_.x + 100, menuRect_.x + menuW - 100, menuLine_.GetStart().y);
  if (!editor_) {
    DrawUiRect(infoRect_);
    DrawTooltipShadow(infoRect_);
  }
  PrintStringCentered(kTitleFont, Point(menuRect_.x + menuW / 2, menuRect_.y + 20),
                      Text("Escape_Title"), COLOR_WHITE);
  if (!editor_) Rule(menuRect_.x + 100, menuRect_.x + menuW - 100, abandonLine_.GetStart().y);

  if (!editor_) {
    DrawIslands(p);
    DrawPlayTime(p);
    DrawDifficulty(p);
  }

  for (int i = 0; i < static_cast<int>(shownButtons_.size()); ++i) {
    KaijuButton& button = *shownButtons_[static_cast<size_t>(i)];
    // Only x is set here; y stays as it was, and the editor's box height above relies on that.
    button.SetPosition(menuRect_.x + menuW / 2 - buttonWidth_ / 2, button.GetPosition().y);
    button.SetSelected(gamepad && i == highlight_ && achievementColumn_ == -1);
    button.Draw();
  }

  if (!editor_) {
    const int centreX = infoRect_.x + infoRect_.w / 2;
    DrawSectionTitle(Text("Game_Menu_Squad_Achievements_Title"), Point(centreX, p.y - 30));
    // The panel's highlight index runs against the column number: columns 0, 1 and 2 become 2, 1
    // and 0, and -1 stays -1 for none.
    squadAchievements_.SetHighlight(achievementColumn_ == -1 ? -1 : 2 - achievementColumn_);
    squadAchievements_.Draw(p, 3);
    squadAchievements_.DrawFrame(Point(p.x, p.y + 90));
    if (IsSmallScreen(1100) || IsLargeFont())
      squadAchievements_.DrawTooltip(Point(p.x - 50, p.y - 25), true);
    else
      squadAchievements_.DrawTooltip(Point(p.x + 250, p.y), false);
  }

  const Point mouse = gMouse.GetPosition();
  if (difficultyRect_.Contains(mouse.x, mouse.y, true))
    DrawTooltipLeftOf(Point(difficultyRect_.x - 25, difficultyRect_.y - 200),
                      DifficultyTooltipText(), GetLocalizedText("NewGame_Settings"));

  if (gamepad) {
    DrawTextLines(Point(menuBox.x + menuBox.w, menuBox.y + menuBox.h + 25),
                  {GlyphTextLine(kButtonA, Text("Gamepad_Confirm")),
                   GlyphTextLine(kButtonB, Text("Gamepad_Close")),
                   GlyphTextLine(kButtonDpad, Text("Gamepad_Examine_Achievements"))},
                  true, -1);
  }

  if (abandonButton_.IsHovered() && !abandonConfirm_.IsOpen() && !IsTouchMode()) {
    const Point at = abandonButton_.GetPosition();
    gMouse.SetTooltipKey(Point(at.x + 225, at.y), "Abandon");
  }

  // The answer is read right after the box is drawn. Either answer closes the box, so a yes is
  // posted once and not again on the next frame. The menu itself stays open.
  if (abandonConfirm_.IsOpen()) {
    abandonConfirm_.Draw();
    const int result = abandonConfirm_.GetResult();
    if (result == ConfirmBox::kNo) {
      abandonConfirm_.Close();
    } else if (result == ConfirmBox::kYes) {
      pendingAction_ = kAbandonRun;
      PlaySound("/ui/battle/abandon_timeline_confirm", "", -1);
      abandonConfirm_.Close();
    }
  }
  // Drawn last so that it covers the menu and its panels.
  if (achievementScreen_.IsOpen()) achievementScreen_.Draw();
  wasGamepad_ = gamepad;
}

void GameMenu::DrawIslands(Point p) {
  const int centreX = infoRect_.x + infoRect_.w / 2;
  DrawSectionTitle(Text("Game_Menu_Island_Progress_Title"), Point(centreX, p.y + 150));
  const bool korean = IsKorean();
  // Two rows of names 20 apart, with the 10 of room above and below their letters that the
  // panel's other boxes leave around their text. Letters stand 12 high from the rows' y in the
  // Latin faces; taller ones (Japanese, Arabic) make the box taller and keep that room.
  constexpr int kMargin = 10;
  constexpr int kRowStep = 20;
  float inkTop = 0.0f, inkBottom = 12.0f;
  for (const char* key : kIslandKeys) {
    const PointF ink = GetTextInkRows(kEntryFont, Text(key));
    // A name without any ink rows must not move the limits.
    if (ink.x >= ink.y) continue;
    inkTop = std::min(inkTop, ink.x);
    inkBottom = std::max(inkBottom, ink.y);
  }
  // Rounding down moves the row further down: ink starting at -2.5 gives 10 + 3 = 13. With ink
  // from 0 to 12 the first row is at 10, the step stays 20 and the box is 10 + 20 + 12 + 10 = 52
  // high. With ink from -3 to 17 they are 13, 22 and 62.
  const int firstRow = kMargin - static_cast<int>(std::floor(inkTop));
  const int inkHeight = static_cast<int>(std::ceil(inkBottom - inkTop));
  // Keeps at least 2 free rows between the ink of the upper and the lower name.
  const int rowStep = std::max(kRowStep, inkHeight + 2);
  const int height = kMargin + rowStep + inkHeight + kMargin;
  islandRect_ =
      korean ? Rect2D(p.x - 16, p.y + 168, 240, height) : Rect2D(p.x - 6, p.y + 168, 220, height);
  // Column centres, counted from the box's left edge. Both variants of the box have their middle
  // at p.x + 104, the Korean one being 10 wider on each side.
  int columns[2] = {korean ? 66 : 56, korean ? 182 : 162};
  // Names too long for the columns widen the box about its middle: two equal columns, each
  // with room on both sides of its longest name.
  if (const int needed = IslandColumnsWidth(); needed > islandRect_.w) {
    // A needed width of 260 against 220 moves the box 20 to the left and puts the column centres
    // at 65 and 195.
    islandRect_.x -= (needed - islandRect_.w) / 2;
    islandRect_.w = needed;
    columns[0] = needed / 4;
    columns[1] = needed - needed / 4;
  }
  const Rect2D& box = islandRect_;
  DrawUiRect(box);
  for (int i = 0; i < 4; ++i) {
    const int column = columns[i < 2 ? 0 : 1];
    const int row = i % 2 == 0 ? firstRow : firstRow + rowStep;
    // An island beyond the end of the list counts as not secured.
    const bool secured =
        i < static_cast<int>(islandSecured_.size()) && islandSecured_[static_cast<size_t>(i)];
    PrintStringCentered(kEntryFont, Point(box.x + column, box.y + row), Text(kIslandKeys[i]),
                        secured ? kSecured : kGrey);
  }
}

void GameMenu::DrawPlayTime(Point p) {
  const Rect2D box(p.x, p.y + 265, 208, 45);
  DrawUiRect(box);
  // The 198 is the box's width of 208 less 10.
  const int font = FitFontToWidth(kTitleFont, GetTimeString(false, kPlayTimeSample), 198);
  DrawSectionTitle(Text("Game_Menu_Timeline_Playtime_Title"),
                   Point(infoRect_.x + infoRect_.w / 2, box.y - 20));
  PrintStringCenteredXY(font, Point(box.x + 112, box.y + 27), GetTimeString(false, playTime_),
                        COLOR_WHITE);
}

void GameMenu::DrawDifficulty(Point p) {
  const bool russian = GetLanguageName() == "Russian";
  // The Russian box grows by 20 on both sides and so keeps its middle. The rectangle is stored
  // because Draw tests the mouse against it later in the same frame for the tooltip.
  difficultyRect_ =
      russian ? Rect2D(p.x - 20, p.y + 355, 248, 65) : Rect2D(p.x, p.y + 355, 208, 65);
  const Rect2D& box = difficultyRect_;
  DrawUiRect(box);
  const Point mouse = gMouse.GetPosition();
  if (box.Contains(mouse.x, mouse.y, true)) DrawRectOutline(box, 2, kHoveredBox, COLOR_NONE);
  const int cx = box.x + box.w / 2 + 3;
  const std::string name = GetDifficultyText();
  // A name wider than 208 in the title font, and any name in Thai, takes the smaller font and
  // starts 4 lower.
  if (TextWidth(kTitleFont, name, 100000) > 208 || IsThai())
    PrintStringCentered(kSmallTitleFont, Point(cx, box.y + 13), name, COLOR_WHITE);
  else
    PrintStringCentered(kTitleFont, Point(cx, box.y + 9), name, COLOR_WHITE);
  if (AnyNewContent())
    PrintStringCentered(kEntryFont, Point(cx, box.y + 40), Text("Game_Menu_Extra_Content"),
                        kExtraContent);
  else
    PrintStringCentered(kEntryFont, Point(cx, box.y + 40), Text("Game_Menu_Base_Content"), kGrey);
  DrawSectionTitle(Text("Game_Menu_Difficulty_Title"),
                   Point(infoRect_.x + infoRect_.w / 2, box.y - 20));
}

std::string GameMenu::DifficultyTooltipText() {
  static const char* const kKeys[4] = {"HangarEasy", "HangarNormal", "HangarHard", "HangarUnfair"};
  const int difficulty = GetDifficulty();
  // A difficulty outside 0 to 3 is described as normal instead of reading past the table.
  const char* key = difficulty >= 0 && difficulty < 4 ? kKeys[difficulty] : "HangarNormal";
  std::string text = GetLocalizedText(std::string("TipText_") + key) + "\n\n";
  if (!AnyNewContent()) return text + GetLocalizedText("Menu_NoNewContent");
  text += GetLocalizedText("Menu_NewContent") + " ";
  // The number of names picks the sentence, since each count has its own translated pattern. New
  // missions and equipment without new enemies, for example, use Menu_NewTwoThings.
  std::vector<std::string> names;
  if (IsNewMissions()) names.push_back(GetLocalizedText("Toggle_NewMissions"));
  if (IsNewEnemies()) names.push_back(GetLocalizedText("Toggle_NewEnemies"));
  if (IsNewEquipment()) names.push_back(GetLocalizedText("Toggle_NewEquipment"));
  if (names.size() == 3)
    return text + ::GetText("Menu_NewThreeThings", names[0], names[1], names[2]);
  if (names.size() == 2) return text + ::GetText("Menu_NewTwoThings", names[0], names[1], "");
  if (names.size() == 1) return text + names[0];
  return text;
}

// ---- Input ----

bool GameMenu::OnMouseMove(int x, int y) {
  if (!isOpen_) return false;
  // Stored before x and y may be replaced by -1 below, because OnMouseButton needs the real
  // position for its outside test.
  pointer_ = Point(x, y);
  // A window in front takes the pointer; the menu below it keeps nothing hovered.
  if (achievementScreen_.OnMouseMove(x, y)) x = y = -1;
  if (abandonConfirm_.OnMouseMove(x, y)) x = y = -1;
  squadAchievements_.OnMouseMove(x, y);
  // Worked out afresh on every move, so leaving the buttons clears a highlight that the pad had
  // set.
  highlight_ = -1;
  for (int i = 0; i < static_cast<int>(shownButtons_.size()); ++i) {
    KaijuButton& button = *shownButtons_[static_cast<size_t>(i)];
    button.OnMouseMove(x, y);
    if (button.IsHovered()) highlight_ = i;
  }
  return true;
}

bool GameMenu::OnMouseButton(int state, int button) {
  if (!isOpen_) return false;
  // Other mouse buttons are swallowed: while the menu is open, nothing behind it receives a click.
  if (button != kLeftButton) return true;
  if (achievementScreen_.OnMouseButton(state, button)) return true;
  if (abandonConfirm_.OnMouseButton(state, kLeftButton)) return true;
  if (state == kPress) {
    if (highlight_ != -1) Activate();
    // A press outside both panels, as last drawn, closes the menu.
    if (!menuRect_.Contains(pointer_.x, pointer_.y, true) &&
        !infoRect_.Contains(pointer_.x, pointer_.y, true))
      Close();
  }
  // Takes the hover off every button after a left press or release; the next mouse move sets it
  // again. highlight_ is not changed here.
  for (KaijuButton* entry : shownButtons_) entry->OnMouseMove(-1, -1);
  return true;
}

bool GameMenu::OnGamepadButton(int state, int button) {
  if (!isOpen_) return false;
  if (achievementScreen_.OnGamepadButton(state, button)) return true;
  if (abandonConfirm_.OnGamepadButton(state, button)) return true;
  // Releases are swallowed too, so they don't reach whatever lies behind the menu.
  if (state != kPress) return true;
  const int last = static_cast<int>(shownButtons_.size()) - 1;
  switch (button) {
    case kButtonA:
      Activate();
      break;
    case kButtonB:
    case kButtonStart:
      Close();
      break;
    case kButtonDirUp:
    case kButtonDirDown:
      if (highlight_ == -1 && achievementColumn_ == -1) {
        // Opened with the mouse and nothing under the pointer: the pad starts on the first
        // entry.
        PlaySound(Button::kHoverSound, "", -1);
        highlight_ = 0;
      } else if (button == kButtonDirUp && highlight_ != 0 && achievementColumn_ == -1) {
        PlaySound(Button::kHoverSound, "", -1);
        --highlight_;
      } else if (button == kButtonDirDown && highlight_ != last && achievementColumn_ == -1) {
        PlaySound(Button::kHoverSound, "", -1);
        ++highlight_;
      }
      break;
    case kButtonDirLeft:
      // Stepping left from column 0 gives -1, which returns the selection to the buttons.
      if (achievementColumn_ >= 0) {
        PlaySound(Button::kHoverSound, "", -1);
        --achievementColumn_;
      }
      break;
    case kButtonDirRight:
      // From the buttons (-1), three presses reach the last column, 2; a fourth does nothing.
      if (achievementColumn_ <= 1) {
        PlaySound(Button::kHoverSound, "", -1);
        ++achievementColumn_;
      }
      break;
    default:
      break;
  }
  return true;
}

bool GameMenu::OnKey(int state, int key) {
  if (!isOpen_) return false;
  if (achievementScreen_.OnKey(state, key)) return true;
  // Keys other than escape and the back key of Android devices are swallowed. With the abandon
  // question open, they close only that question and the menu stays.
  if (state != kPress || (key != SDLK_ESCAPE && key != SDLK_AC_BACK)) return true;
  if (abandonConfirm_.IsOpen())
    abandonConfirm_.FocusWindow::Close();
  else
    Close();
  return true;
}
