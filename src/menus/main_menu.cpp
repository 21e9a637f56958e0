#include "menus/main_menu.h"

#include "app/file_helper.h"
#include "app/screen_metrics.h"
#include "core/colors.h"
#include "profiles/profile_store.h"
#include "render/geometry_draw.h"
#include "sound/sound.h"
#include "text/print.h"
#include "text/text_tables.h"

namespace {

constexpr int kButtonWidth = 320;
constexpr int kButtonHeight = 56;
constexpr int kButtonGap = 16;
constexpr int kFont = 9;
constexpr GL_Color kFill(13, 15, 23, 1);
constexpr GL_Color kFrame(73, 92, 121, 1);
constexpr GL_Color kHoverFrame(217, 235, 200, 1);
constexpr GL_Color kGold(217, 199, 136, 1);

void DrawFramedRect(const Rect2D& r, GL_Color frame) {
  DrawRect2D(r, frame);
  DrawRect2D(Rect2D(r.x + 2, r.y + 2, r.w - 4, r.h - 4), kFill);
}

}  // namespace

MainMenu::MainMenu() { SetSilent(true); }

void MainMenu::Enter(bool stopMusic) {
  if (stopMusic) StopMenuMusic();
  message_.clear();
  gameOverKind_ = 0;
  action_ = -1;
  // Stand-in: without a current profile the profile selector opens here once it exists; until
  // then the menu makes (or picks) the profile "Alpha" with tutorial tips on.
  if (!HasCurrentProfile()) CreateProfile("Alpha", true);
  Open();
}

int MainMenu::TakeAction() {
  int action = action_;
  action_ = -1;
  return action;
}

Squad MainMenu::GetChosenSquad() {
  return Squad({"", "PunchMech", "BulwarkMech", "LobberMech"}, {});
}

void MainMenu::ShowMessage(const std::string& key) { message_ = key; }

void MainMenu::ShowFileWriteWarning() { ShowMessage("Warning_FileWriteIssue"); }

void MainMenu::EnterGameOver(int kind, int score, const std::vector<Pilot*>& /*pilots*/) {
  gameOverKind_ = kind;
  gameOverScore_ = score;
  action_ = -1;
  Open();
}

bool MainMenu::OnMenuKey(int /*state*/, int /*key*/) { return false; }

bool MainMenu::HasRunSave() const {
  // Without a current profile the runs live in the user folder, as the game saves them.
  std::string folder = GetCurrentProfileFolder();
  if (folder.empty()) folder = GetUserFolder();
  // A run loaded before the game ended, and not saved afresh since, waits as ".old".
  return PathExists(folder + "saveData.lua") || PathExists(folder + "saveData.lua.old");
}

std::vector<MainMenu::MenuButton> MainMenu::Buttons() const {
  std::vector<MenuButton> buttons;
  if (IsShowingGameOver()) return buttons;
  buttons.push_back({"Button_MainNew", kNewGame, {}});
  if (HasRunSave()) buttons.push_back({"Button_MainContinue", kContinue, {}});
  buttons.push_back({"Button_MainQuit", kQuit, {}});
  const int count = static_cast<int>(buttons.size());
  const int x = ScreenSizeX() / 2 - kButtonWidth / 2;
  int y = ScreenSizeY() / 2 - (count * kButtonHeight + (count - 1) * kButtonGap) / 2;
  for (MenuButton& b : buttons) {
    b.rect = Rect2D(x, y, kButtonWidth, kButtonHeight);
    y += kButtonHeight + kButtonGap;
  }
  return buttons;
}

void MainMenu::Update() {}

void MainMenu::Draw() {
  if (!isOpen_) return;
  const int cx = ScreenSizeX() / 2;
  if (IsShowingGameOver()) {
    DrawRect2D(Rect2D(0, 0, ScreenSizeX(), ScreenSizeY()), GL_Color(0, 0, 0, 0.85f));
    const std::string result = gameOverKind_ == 1 ? "GameOver_Won" : "GameOver_Lost";
    const int cy = ScreenSizeY() / 2;
    PrintStringCentered(kFont, Point(cx, cy - 60), GetLocalizedText(result), kGold);
    PrintStringCentered(kFont, Point(cx, cy - 20),
                        GetText("GameOver_Score", std::to_string(gameOverScore_), "", ""),
                        COLOR_WHITE);
    PrintStringCentered(kFont, Point(cx, cy + 30), GetLocalizedText("GameOver_Leave"), COLOR_GRAY);
    return;
  }
  const std::vector<MenuButton> buttons = Buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const Rect2D& r = buttons[i].rect;
    DrawFramedRect(r, static_cast<int>(i) == hovered_ ? kHoverFrame : kFrame);
    PrintStringCenteredXY(kFont, Point(r.x + r.w / 2, r.y + r.h / 2),
                          GetLocalizedText(buttons[i].textKey), COLOR_WHITE);
  }
  if (!message_.empty() && !buttons.empty()) {
    const Rect2D& last = buttons.back().rect;
    PrintStringWrappedCentered(kFont, Point(cx, last.y + last.h + 40), 600,
                               GetLocalizedText(message_), kGold);
  }
}

void MainMenu::OnMouseMove(int x, int y) {
  const std::vector<MenuButton> buttons = Buttons();
  int hovered = -1;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const Rect2D& r = buttons[i].rect;
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) hovered = static_cast<int>(i);
  }
  if (hovered != -1 && hovered != hovered_) PlaySound("/ui/general/highlight_button", "", -1);
  hovered_ = hovered;
}

void MainMenu::OnMouseButton(int state, int button) {
  if (state != 1 || button != 1) return;
  if (IsShowingGameOver()) {
    gameOverKind_ = 0;
    action_ = kDiscardRun;
    return;
  }
  const std::vector<MenuButton> buttons = Buttons();
  if (hovered_ < 0 || hovered_ >= static_cast<int>(buttons.size())) return;
  action_ = buttons[static_cast<std::size_t>(hovered_)].action;
}

void MainMenu::OnGamepadButton(int state, int button) {
  // The A button leaves the result screen as a click does.
  if (state == 1 && button == 0 && IsShowingGameOver()) OnMouseButton(1, 1);
}
