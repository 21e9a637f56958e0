/*
 * Draws a squad's achievement buttons and its table of island-victory medals, and tracks the mouse
 * and gamepad selection over both. Rebuild makes the buttons from the current record's squad key,
 * while the medals are looked up in the record at each draw. DrawVictoryTable also composes the
 * text that DrawTooltip shows, so a table has to be drawn before its tooltip. The medals and that
 * text are shared by DrawFrame and DrawCoins, and the last table drawn decides both.
 */
#include "progress/squad_achievement_panel.h"

#include "progress/achievement_catalogue.h"
#include "progress/profiles.h"
#include "render/gl_primitives.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/tooltip.h"
#include "ui/ui_box.h"

namespace {

constexpr GL_Color kHighlight(217, 199, 136, 1);
constexpr GL_Color kPanelFill(35, 42, 59, 1);
// The squad whose strip shows no coins.
constexpr int kCoinlessSquad = 10;
// The progress look's strip holds the victory table: the medals' height with a margin above
// and below them that keeps them off the strip's 2-pixel frame.
constexpr int kMedalHeight = 25;
constexpr int kStripMargin = 4;

const char* const kDifficultyKeys[] = {"Toggle_Easy", "Toggle_Normal", "Toggle_Hard",
                                       "Toggle_Unfair"};

}  // namespace

SquadAchievementPanel::SquadAchievementPanel(AchLook look)
    : panelButton_(std::string()), look_(look) {}

void SquadAchievementPanel::Rebuild() {
  // The old buttons are destroyed here, so a reference from GetButton does not outlive a Rebuild.
  // The stored highlight index stays, but the new buttons get their selection at the next
  // SetHighlight.
  buttons_.clear();
  const std::string key = GetCurrentAchievements().GetSquadKey();
  for (int n = 1; n <= 3; ++n)
    buttons_.push_back(std::make_unique<AchButton>(key + "_" + std::to_string(n)));
}

bool SquadAchievementPanel::HasAchievements() const {
  // The first button's title answers for the whole squad; before the first Rebuild the list is
  // empty and the answer is no.
  return !buttons_.empty() && buttons_.front()->HasTitle();
}

void SquadAchievementPanel::Draw(Point position, int spacing) {
  const bool any = HasAchievements();
  if (look_ == AchLook::kProgress || !any)
    DrawRectOutline(position.x - 5, position.y - 5, 208, 74, 2, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);
  if (!any) {
    // Wrapped inside the frame: in some languages the line is wider than the frame.
    PrintStringWrappedCenteredXY(12, Point(position.x + 99, position.y + 32), 188,
                                 ::GetText("No_Achievements", "", "", ""), COLOR_BLUE_LIGHT);
    return;
  }
  int x = position.x;
  for (const std::unique_ptr<AchButton>& button : buttons_) {
    button->SetPosition(x, position.y);
    button->DrawAchievement(look_, 1);
    // With spacing 8 and a start at x 100 the buttons stand at 100, 172 and 244.
    x += spacing + 64;
  }
}

void SquadAchievementPanel::DrawFrame(Point position) {
  if (look_ == AchLook::kCoins) {
    panelButton_.SetPosition(position.x + 25, position.y - 15);
    panelButton_.SetSize(Point(135, 60));
  } else {
    panelButton_.SetPosition(position.x - 5, position.y);
    panelButton_.SetSize(Point(208, kMedalHeight + 2 * kStripMargin));
  }
  const GL_Color outline = panelButton_.IsHighlighted() ? kHighlight : COLOR_BLUE_LIGHT;
  const bool progress = look_ == AchLook::kProgress;
  if (progress) DrawRectOutline(panelButton_.GetRect(), 2, outline, kPanelFill);
  // The medals stand inside the progress look's strip, and above the coin look's hover area.
  const int tableY = progress ? position.y + kStripMargin : position.y - 20;
  // From position.x 100 the medals stand at 120, 175 and 230 in the progress look; in the coin
  // look -1 becomes 45 and they stand at 120, 165 and 210.
  DrawVictoryTable(Point(position.x + 20, tableY), GetCurrentAchievements().GetSquadKey(), 2,
                   progress ? 55 : -1, outline);
}

void SquadAchievementPanel::DrawVictoryTable(Point position, const std::string& squadKey, int style,
                                             int step, GL_Color colour) {
  if (step == -1) step = style == 2 ? 45 : 23;
  victoryText_ = ::GetText("Hangar_Island_Victory", "", "", "");
  const AchievementRecord& record = GetCurrentAchievements();
  for (int n = 2; n <= 4; ++n) {
    const Point at(position.x + (n - 2) * step, position.y);
    const int d = record.GetUnlockDifficulty(VictoryRecordId(squadKey, n));
    // The range test also guards the index into the four difficulty keys.
    const std::string won = d >= 0 && d <= 3 ? ::GetText(kDifficultyKeys[d], "", "", "")
                                             : ::GetText("Hangar_None", "", "", "");
    if (!victoryText_.empty()) victoryText_ += " \n\n";
    victoryText_ += ::GetText("Hangar_Island_Victory_" + std::to_string(n), won, "", "");

    Animation& medal = medals_[static_cast<std::size_t>(n - 2)];
    const std::string name = "Victory_" + std::to_string(n);
    // The animation is replaced when the slot does not carry this name yet, not at every draw.
    if (medal.GetName() != name) medal = Animation(name);
    medal.position = at;
    // Both -2 and -1 give frame 0 and difficulties 0 to 3 give frames 1 to 4; without the test, -2
    // would ask for frame -1.
    const int frame = d == -2 ? 0 : d + 1;
    // The outline goes first so that the medal is drawn over it. Red, green and blue are scaled
    // from 0..255 to 0..1, while alpha is passed on as it is.
    if (!IsNoneColor(colour))
      medal.DrawOutlineFrame(
          frame, GL_Color(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a));
    medal.SetFrame(frame);
    medal.DrawFrame(frame, at);
  }
}

void SquadAchievementPanel::DrawTooltip(Point position, bool leftOf) {
  for (const std::unique_ptr<AchButton>& button : buttons_)
    button->DrawTooltip(look_, position, leftOf);
  if (!panelButton_.IsHighlighted()) return;
  if (position.x == -1) position = panelButton_.GetPosition() + Point(0, 75);
  const std::string title = ::GetText("Hangar_Island_Victory_Title", "", "", "");
  if (leftOf)
    DrawTooltipLeftOf(position, victoryText_, title);
  else
    ::DrawTooltip(position, victoryText_, title, 0, COLOR_WHITE);
}

void SquadAchievementPanel::OnMouseMove(int x, int y) {
  for (const std::unique_ptr<AchButton>& button : buttons_) button->OnMouseMove(x, y);
  panelButton_.OnMouseMove(x, y);
}

bool SquadAchievementPanel::SetHighlight(int index) {
  highlight_ = index;
  // Buttons are stored from the left but selected from the right: index 0 selects the third and 2
  // the first. The others are deselected in the same pass, so an earlier selection needs no
  // clearing.
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    buttons_[i]->SetSelected(index >= 0 && index < 3 && static_cast<int>(i) == 2 - index);
  panelButton_.SetSelected(index == 3);
  return index == 3;
}

void SquadAchievementPanel::DrawCoins(int squad, Point position) {
  DrawUiFrame(position, Point(160, 11), false);
  int tableX = position.x;
  if (squad == kCoinlessSquad) {
    tableX += 40;
  } else {
    const AchievementRecord& record = GetCurrentAchievements();
    for (int n = 1; n <= 3; ++n) {
      const bool on = record.IsUnlocked(GetSquadKey(squad) + "_" + std::to_string(n), -1);
      ImageData* coin = gResourceControl.GetImage(on ? "ui/hangar/coin_small_on.png"
                                                     : "ui/hangar/coin_small_off.png");
      // A coin without an image is skipped; the others keep their places at 75, 100 and 125 from
      // the strip's left edge.
      if (coin)
        coin->Render(Point(position.x + 75 + 25 * (n - 1), position.y - 9), false, COLOR_WHITE);
    }
  }
  // Style 1 spaces the medals 23 apart, at 5, 28 and 51 from the strip's left edge, or at 45, 68
  // and 91 for the coinless squad.
  DrawVictoryTable(Point(tableX + 5, position.y - 10), GetSquadKey(squad), 1, -1, COLOR_NONE);
}
