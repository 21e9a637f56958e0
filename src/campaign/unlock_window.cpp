/*
 * Shows the unlock notice and closes it on input. Draw lays everything out anew and stores the
 * panel's rectangle, while OnMouseMove stores the pointer. OnMouseButton gets no coordinates, so
 * it tests the last stored pointer against the last drawn panel. While the notice is open, its
 * input handlers return true even for events they ignore; once closed, they return false.
 */
#include "campaign/unlock_window.h"

#include <string>

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "render/gl_primitives.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/ui_box.h"

namespace {

// Entry 0 only keeps the numbering aligned: Draw leaves the island name empty for index 0 instead
// of looking it up.
const char* const kIslandKeys[] = {"", "Island_1", "Island_2", "Island_3"};
const char* const kCorporationNames[] = {"Corp_Grass_Name", "Corp_Desert_Name", "Corp_Snow_Name",
                                         "Corp_Factory_Name"};

}  // namespace

UnlockWindow::UnlockWindow() = default;

void UnlockWindow::Show(int island) {
  Open();
  index = island;
}

void UnlockWindow::Draw() {
  const bool large = IsLargeFont();
  const Point screen = GetScreenSize();
  DrawRect(0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y),
           GL_Color(0, 0, 0, 0.75f));
  const int width = large ? 550 : 500;
  const int height = 245;
  panelRect = Rect2D(screen.x / 2 - width / 2, screen.y / 2 - height / 2, width, height);
  DrawTitledPanel(panelRect, GetText("Island_UnlockedTitle", "", "", ""));

  // Guards both tables: the initial index of -1, or one above 3, yields empty names rather than a
  // read out of bounds.
  const bool known = index >= 0 && index <= 3;
  const std::string islandName =
      known && index > 0 ? GetText(kIslandKeys[index], "", "", "") : std::string();
  const std::string corporation = known ? GetText(kCorporationNames[index], "", "", "") : "";
  const std::string body = GetText("Island_Text", islandName, "", "");
  // The corporation's name goes between the two halves of this text, split at its first line
  // break: "A\nB\nC" gives "A" and "B\nC". Without a break, the whole text is the first half.
  const std::size_t split = body.find('\n');
  const std::string first = body.substr(0, split);
  const std::string second = split == std::string::npos ? std::string() : body.substr(split + 1);

  const int textFont = g_FontControl.GetFontStyle("CorpText", 0);
  const int wrap = panelRect.w - 30;
  const int centre = panelRect.x + panelRect.w / 2;
  int y = panelRect.y + 25;
  const PointF firstSize =
      PrintStringWrappedCentered(textFont, Point(centre, y), wrap, first, COLOR_WHITE);
  // The measured height pushes the rest down when the text wraps: 40 pixels in the normal font put
  // the corporation 25 + 40 + 40 = 105 below the panel's top.
  y += static_cast<int>(firstSize.y) + (large ? 35 : 40);
  PrintStringCentered(18, Point(centre, y), corporation, COLOR_WHITE);
  y += large ? 65 : 70;
  if (!second.empty())
    PrintStringWrappedCentered(textFont, Point(centre, y), wrap, second, COLOR_WHITE);

  const Rect2D button = continueButton.GetRect();
  // Right edges align and the button overlaps the panel's last pixel row: a panel at y 100, 245
  // high, puts it at 344.
  continueButton.SetPosition(panelRect.x + panelRect.w - button.w, panelRect.y + panelRect.h - 1);
  continueButton.SetGamepadGlyph(IsGamepad());
  continueButton.Draw();
}

bool UnlockWindow::OnMouseMove(int x, int y) {
  if (!isOpen_) return false;
  pointer = Point(x, y);
  continueButton.OnMouseMove(x, y);
  return true;
}

bool UnlockWindow::OnMouseButton(int state, int button) {
  if (!isOpen_) return false;
  if (state != kPress || button != kLeftButton) return true;
  // Continue needs no test of its own, since it hangs below the panel and a press there counts as
  // outside.
  if (panelRect.Contains(pointer.x, pointer.y, true)) return true;
  Close();
  return true;
}

bool UnlockWindow::OnGamepadButton(int state, int button) {
  if (!isOpen_) return false;
  if (state == 1 && button == 0) Close();
  return true;
}
