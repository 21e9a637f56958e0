// The statistics window's panels: the best games, one game's details, the totals, the squad's
// and the pilot's records. Records come from the profile file, so every list in them is read
// only as far as it goes.
#include <algorithm>
#include <climits>
#include <memory>

#include "app/language_text.h"
#include "app/languages.h"
#include "app/settings.h"
#include "core/colors.h"
#include "menus/stats_window.h"
#include "profiles/profile.h"
#include "progress/stat_tracker.h"
#include "render/gl_primitives.h"
#include "render/image_data.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "script/lua_list_readers.h"
#include "script/lua_table.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad.h"
#include "ui/gamepad_glyphs.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

constexpr GL_Color kRed(255, 0, 0, 1);
// Text colour of a lost game's row; a won game's row prints in white.
constexpr GL_Color kDefeatGrey(190, 190, 190, 1);
// For this squad number and the next, DrawSquadPanel asks the scripts for no mechs and moves its
// text up 45 pixels.
constexpr int kRandomSquad = 8;
constexpr int kCustomSquad = 9;

// For texts that take no inserted value; a line with a number in it calls GetText directly and
// passes the number as the second argument.
std::string Text(const std::string& key) { return GetText(key, "", "", ""); }

int Width(int font, const std::string& text) {
  return static_cast<int>(GetTextSize(font, INT_MAX, text).x);
}

int TextFont() { return g_FontControl.GetFontStyle("StatsText", 0); }
int TitleFont() { return g_FontControl.GetFontStyle("StatsTitle", 0); }
// The text font's own number, by which the record panels move their label column.
int TextFontStep() {
  TextFont();
  return g_FontControl.FindFontStyle("StatsText", 0);
}

// Guards every read of a record's lists: a negative index or one past the end gives null, so a
// short list or a selection of -1 needs no check of its own. The pointer leads into the list
// itself and holds only while that list lives unchanged.
template <class T>
const T* At(const std::vector<T>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size())
             ? &list[static_cast<std::size_t>(index)]
             : nullptr;
}

// A colour list shorter than the mech list gives the mechs without an entry colour 0.
int ColourOf(const GameRecord& game, int mech) {
  const int* colour = At(game.colors, mech);
  return colour ? *colour : 0;
}

// A game's mech rows: the mech (twice its size) centred 60 in from the panel's left edge, the
// bar behind its weapons from here.
constexpr int kWeaponBarLeft = 108;

void DrawBar(int x, int y, int w, int h) {
  DrawRectOutline(x, y, w, h, 2, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);
}

}  // namespace

// The column is the line between label and value, not the row's left edge. With column 200,
// left-to-right text ends its label at 200 and starts its value at 210; right-to-left text starts
// its label at 200 and ends its value at 190. Callers therefore need to reserve width on both
// sides of it.
void StatScreen::DrawStatRow(int font, int column, int y, const std::string& label,
                             const std::string& value) {
  if (IsRightToLeftText()) {
    PrintString(font, label, column, y, COLOR_WHITE);
    PrintStringRight(font, value, column - 10, y, COLOR_WHITE);
  } else {
    PrintStringRight(font, label, column, y, COLOR_WHITE);
    PrintString(font, value, column + 10, y, COLOR_WHITE);
  }
}

// ---- Best games ----

void StatScreen::DrawTopGames(const Rect2D& panel) {
  const bool gamepad = IsGamepad();
  // The list is fetched again on each draw, so a changed filter shows at once; without a tracker
  // it is empty and every row takes the no-score branch.
  const std::vector<GameRecord> games =
      tracker_ ? tracker_->GetTopGames(GetFilter()) : std::vector<GameRecord>();
  listedCount_ = std::min(static_cast<int>(games.size()), kRows);
  // Without a gamepad the pad's selection goes back to -1, which matches no row, so only
  // selectedGame_ can highlight one.
  gamepadSelection_ = gamepad ? std::min(gamepadSelection_, listedCount_) : -1;

  for (int i = 0; i < kRows; ++i) {
    // The 40 pixels left of the row hold its rank number. Rows are 88 high and 93 apart, so row 0
    // covers 10 to 98 below the panel's top and the next starts at 103.
    const Rect2D row(panel.x + 40, panel.y + 10 + 93 * i, panel.w - 50, 88);
    const int cx = row.x + row.w / 2;
    KaijuButton& button = rowButtons_[static_cast<std::size_t>(i)];
    button.SetSelected(i == gamepadSelection_ || i == selectedGame_);
    button.SetPosition(row.x, row.y);
    button.SetSize(Point(row.w, row.h));
    button.SetActive(i < listedCount_);
    button.Draw();
    PrintString(15, "#" + std::to_string(i + 1), row.x - 30, row.y + 35, COLOR_WHITE);

    // A row without a game still shows its inactive button and rank. Leaving the iteration here
    // also keeps the index below from running past the end of games.
    if (i >= listedCount_) {
      PrintStringCentered(12, Point(cx, row.y + 34), Text("StatScreen_No_Score"), COLOR_BLUE_LIGHT);
      continue;
    }
    const GameRecord& game = games[static_cast<std::size_t>(i)];
    DrawGameMechs(Point(cx, row.y + 45), game.mechs, game.colors);
    if (game.victory) {
      // Two islands or fewer give emblem 0, three give 1, four or more give 2.
      const int emblem = std::clamp(game.islands <= 2 ? 0 : game.islands - 2, 0, 2);
      if (emblem < static_cast<int>(victoryEmblems_.size())) {
        Animation& animation = victoryEmblems_[static_cast<std::size_t>(emblem)];
        // The frame is one past the difficulty, so difficulty 0 shows frame 1. The same emblem is
        // drawn on both sides of the mechs.
        animation.DrawFrame(game.difficulty + 1, Point(cx + 60, row.y + 28));
        animation.DrawFrame(game.difficulty + 1, Point(cx - 85, row.y + 28));
      }
    } else {
      // Drawn after the mechs, so the quarter-opaque black dims them, and before the texts, so
      // those keep their full colour.
      DrawRect(static_cast<float>(row.x + 4), static_cast<float>(row.y + 4),
               static_cast<float>(row.w - 8), 80.0f, GL_Color(0, 0, 0, 0.25f));
      PrintStringCenteredOutlined(10, Point(cx, row.y + 38), Text("Stats_Defeated"), kRed,
                                  COLOR_BLACK);
    }
    const GL_Color colour = game.victory ? COLOR_WHITE : kDefeatGrey;
    PrintStringCentered(12, Point(cx, row.y + 9), GetSquadTitle(game.squad), colour);
    const std::string saved = GetText("Stats_Saved", std::to_string(game.score), "", "");
    // The settings give the difficulty's text key.
    const std::string difficulty = Text(GetDifficultyText(game.difficulty));
    // The 30 pixels are the left margin of 12, the right margin of 8 and a gap of at least 10
    // between the two texts. In a row 250 wide, widths adding up to 220 still fit in font 12,
    // while 221 moves both texts to font 10.
    const int font = Width(12, saved) + Width(12, difficulty) + 30 > row.w ? 10 : 12;
    PrintString(font, saved, row.x + 12, row.y + 66, colour);
    PrintStringRight(font, difficulty, row.x + row.w - 8, row.y + 66, colour);
  }

  if (gamepad) {
    // The hint names what the press will do next, so a checked filter offers its removal.
    const std::string hint =
        Text(filterToggle_.IsChecked() ? "Gamepad_Remove_Filter" : "Gamepad_Filter_By_Squad");
    DrawTextLines(Point(panel.x + panel.w / 2 + 5, panel.y + panel.h - 43),
                  {GlyphTextLine(kButtonX, hint, -1, true, 220)}, true, -1);
  } else {
    filterToggle_.SetRightAnchor(230);
    filterToggle_.SetPosition(Point(panel.x + panel.w / 2, panel.y + 485));
    filterToggle_.SetWrapWidth(230);
    filterToggle_.SetFont(12);
    filterToggle_.Draw();
  }
}

void StatScreen::DrawGameMechs(Point point, const std::vector<std::string>& mechs,
                               const std::vector<int>& colors) {
  // Each mech has a fixed place 40 pixels from the next, with the second on the point. A missing
  // or empty entry leaves its place blank and does not move the others.
  for (int k = 0; k < 3; ++k) {
    const std::string* mech = At(mechs, k);
    if (!mech || mech->empty()) continue;
    const int* colour = At(colors, k);
    Pawn::DrawPawnTypeImage(Point(point.x - 40 + 40 * k, point.y), 1, *mech, colour ? *colour : 0,
                            COLOR_NONE);
  }
}

// ---- One game ----

void StatScreen::DrawGameDetail(const Rect2D& panel) {
  const bool gamepad = IsGamepad();
  const int index = gamepad ? gamepadSelection_ : selectedGame_;
  // Fetched with the same filter as the list in DrawTopGames, so a row's index finds the same game
  // here.
  const std::vector<GameRecord> games =
      tracker_ ? tracker_->GetTopGames(GetFilter()) : std::vector<GameRecord>();
  // The lookup also covers an index that was valid for a longer list, for example before the
  // filter was switched on.
  if ((selectedGame_ == -1 && gamepadSelection_ == -1) || !At(games, index)) {
    PrintStringCentered(15, Point(panel.x + panel.w / 2, panel.y + panel.h / 2 - 10),
                        Text("StatScreen_No_Score"), COLOR_BLUE_LIGHT);
    return;
  }
  const GameRecord& game = games[static_cast<std::size_t>(index)];
  if (!gamepad) {
    listButton_.SetFont(0);
    const Rect2D list = listButton_.GetRect();
    listButton_.SetPosition(panel.x + (panel.w - list.w) / 2, panel.y - 15);
    listButton_.Draw();
  }

  const int top = panel.y + (gamepad ? 25 : 35);
  PrintStringCentered(15, Point(panel.x + panel.w / 2 + 5, top), GetSquadTitle(game.squad),
                      COLOR_WHITE);
  // Declared outside the loop because the last mech row's value, top + 215, places everything
  // below it: the pilots' bar at y + 90, the outcome at y + 155 and the figures from y + 185.
  int y = top;
  for (int k = 0; k < 3; ++k) {
    y = top + 55 + 80 * k;
    // The weapons' bar starts right of the mech, which stands beside it, not over it.
    DrawBar(panel.x + kWeaponBarLeft, y, panel.w - kWeaponBarLeft - 15, 25);
    if (const std::string* mech = At(game.mechs, k); mech && !mech->empty())
      Pawn::DrawPawnTypeImage(Point(panel.x + 60, y + 12), 2, *mech, ColourOf(game, k), COLOR_NONE);
    int x = panel.x + 115;
    // The weapons lie in one flat list, two for each mech, so mech 1 owns slots 2 and 3. An empty
    // slot is skipped before x advances, so a lone second weapon takes the first place.
    for (int slot = 2 * k; slot <= 2 * k + 1; ++slot) {
      const std::string* weapon = At(game.weapons, slot);
      if (!weapon || weapon->empty()) continue;
      DrawRectOutline(x, y - 10, 68, 48, 2, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);
      // A record outlives the scripts that wrote it: a weapon they no longer define (a mod
      // removed) keeps its empty frame.
      const std::string icon = LuaTable(*weapon).IsTable()
                                   ? CallLuaMethod<std::string>(gActiveLua, *weapon, "GetIcon")
                                   : std::string();
      if (!icon.empty()) DrawNamedImage(icon, Point(x + 4, y - 6));
      x += 90;
    }
  }

  // The bar goes first so that the pilots' frames cover it; it runs through the middle of their
  // height.
  DrawBar(panel.x + 15, y + 90, panel.w - 30, 25);
  for (int i = 0; i < 3; ++i) {
    const Point frame(panel.x + 37 + 80 * i, y + 70);
    DrawRectOutline(frame.x, frame.y, 65, 65, 2, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);
    // Two different gaps are possible: a list with fewer than three entries, and an entry that
    // holds no pilot. Both leave the frame empty.
    const std::shared_ptr<Pilot>* pilot = At(game.pilots, i);
    if (pilot && *pilot) (*pilot)->DrawPortrait(Point(frame.x + 2, frame.y + 2), 1);
  }

  const int font = TextFont();
  const Point outcome(panel.x + panel.w / 2 + 5, y + 155);
  if (game.victory) {
    const std::string line = GetText("Stats_ScoreVictory", std::to_string(game.islands), "", "");
    PrintStringCentered(FitFontToWidth(font + 3, line, panel.w - 10), outcome, line, COLOR_WHITE);
  } else {
    PrintStringCenteredOutlined(font + 3, outcome, Text("Stats_ScoreDefeat"), kRed, COLOR_BLACK);
  }

  const std::string time = GetTimeString(true, game.time);
  const std::vector<std::pair<std::string, std::string>> rows = {
      {Text("Stats_ScoreScore"), FormatStatNumber(game.score)},
      {Text("Stats_ScoreKills"), FormatStatNumber(game.kills)},
      {Text("Stats_ScoreFailed"), FormatStatNumber(game.failures)},
      {Text("Stats_ScoreTimer"), time}};
  int labels = 0;
  for (const auto& row : rows) labels = std::max(labels, Width(font, row.first));
  const int m = labels + 10;
  // The width of a sample six-digit number keeps the layout steady for smaller figures; a longer
  // time text widens the value side.
  const int v = std::max(Width(font, FormatStatNumber(100000)), Width(font, time));
  const bool rtl = IsRightToLeftText();
  // Centres labels and values as one block. With a panel 300 wide, m = 130 and v = 60, the spare
  // 100 is halved and the column lands at 50 + 130 = 180. The cap matters for long labels: with m
  // = 240 the sum is 235, the cap 300 - 15 - 60 = 225 wins, and the values end at 295, still
  // inside the panel.
  const int column =
      panel.x +
      std::min(static_cast<int>((panel.w - (m + v + 10)) * 0.5 + (rtl ? v : m)), panel.w - 15 - v);
  for (std::size_t i = 0; i < rows.size(); ++i)
    DrawStatRow(font, column, y + 185 + 22 * static_cast<int>(i), rows[i].first, rows[i].second);

  if (!gamepad) listButton_.Draw();
}

// ---- Totals ----

void StatScreen::DrawTotals(const Rect2D& panel) {
  const bool rtl = IsRightToLeftText();
  const int font = TextFont();
  // Given to DrawVictoryTotals when there is no tracker; an empty list prints as three zeros.
  static const std::vector<int> kNoVictories;
  DrawVictoryTotals(Point(panel.x + (rtl ? 190 : 100), panel.y + 25),
                    tracker_ ? tracker_->GetVictories() : kNoVictories);

  // The rows below pick these keys by position, so a key that is moved or inserted here needs the
  // same change in the DrawStatRow calls.
  const std::vector<std::string> keys = {
      "Stats_TotalLost",  "Stats_TotalGames",  "Stats_TotalTravelers", "Stats_TotalKills",
      "Stats_TotalSaved", "Stats_TotalIsland", "Stats_TotalPods"};
  int labels = 0;
  for (const std::string& key : keys) labels = std::max(labels, Width(font, Text(key)));
  const int m = labels + 10;
  const int v = Width(font, FormatStatNumber(100000));
  // Centred and capped as in DrawGameDetail, but right-to-left text mirrors the result: in a panel
  // 300 wide an offset of 180 becomes a column at 120.
  const int offset =
      std::min(static_cast<int>((panel.w - (m + v + 10)) * 0.5 + m), panel.w - 15 - v);
  const int column = rtl ? panel.x + panel.w - offset : panel.x + offset;
  auto separator = [&](int y) {
    DrawRect(static_cast<float>(panel.x + 25), static_cast<float>(y),
             static_cast<float>(panel.w - 50), 2.0f, COLOR_BLUE_LIGHT);
  };

  const StatTracker* t = tracker_;
  // y walks down the panel, and each row builds on the one before. Rows are 24 apart, a separator
  // lies 29 below the last row of a group and the next group starts 19 below that: rows at 49 and
  // 73, separator at 102, next row at 121.
  int y = panel.y + 49;
  DrawStatRow(font, column, y, Text(keys[0]), FormatStatNumber(t ? t->GetLosses() : 0));
  y += 24;
  DrawStatRow(font, column, y, Text(keys[1]), FormatStatNumber(t ? t->GetGames() : 0));
  separator(y + 29);
  y += 29 + 19;
  DrawStatRow(font, column, y, Text(keys[2]), FormatStatNumber(t ? t->GetTravelers() : 0));
  y += 24;
  DrawStatRow(font, column, y, Text(keys[3]), FormatStatNumber(t ? t->GetKills() : 0));
  y += 24;
  const int total = t ? t->GetTotal() : 0;
  // Seven digits are the longest figure shown: 9999999 prints in full, 10000000 and above print as
  // "9999999+".
  const std::string saved = total >= 10000000 ? std::string("9999999+") : std::to_string(total);
  // From 100000 on, the row takes a font one smaller and, except in Arabic, a column 13 pixels
  // further left, which gives the longer figure more room on its right.
  if (total > 99999)
    DrawStatRow(font - 1, IsArabic() ? column : column - 13, y, Text(keys[4]), saved);
  else
    DrawStatRow(font, column, y, Text(keys[4]), saved);
  y += 24;
  DrawStatRow(font, column, y, Text(keys[5]), FormatStatNumber(t ? t->GetIslands() : 0));
  y += 24;
  DrawStatRow(font, column, y, Text(keys[6]), FormatStatNumber(t ? t->GetPods() : 0));
  separator(y + 29);
  y += 29 + 19;

  const int titleFont = TitleFont();
  const int cx = panel.x + panel.w / 3 + 10;
  // The lines centred on cx keep 12 pixels from the panel's left border (and so from the
  // enemy's picture on their right).
  const int room = 2 * (cx - panel.x - 12);
  const std::pair<const char*, int> enemies[] = {
      {"Stats_XenoDeadliest", 0}, {"Stats_XenoDestruction", 2}, {"Stats_XenoWeakest", 1}};
  // Without a tracker the pair carries a count of 0, so the name in it is neither printed nor
  // drawn.
  for (const auto& [key, kind] : enemies) {
    const std::pair<std::string, int> enemy =
        t ? t->GetDeadliestEnemy(kind) : std::pair<std::string, int>("Scarab1", 0);
    // A count of 0 is no record: no enemy is named or shown, only the count.
    if (enemy.second > 0)
      Pawn::DrawPawnTypeImage(Point(panel.x + 2 * panel.w / 3 + 45, y + 30), 2, enemy.first, -1,
                              COLOR_NONE);
    // A narrow panel gives the heading and the name a smaller font rather than its border.
    const std::string heading = Text(key);
    PrintStringCentered(FitFontToWidth(font, heading, room), Point(cx, y), heading, COLOR_WHITE);
    if (enemy.second > 0) {
      const std::string name = Text(enemy.first);
      PrintStringCentered(FitFontToWidth(titleFont, name, room), Point(cx, y + 25), name,
                          COLOR_WHITE);
    }
    // The caption's key is the heading's key with "Stat" appended, so a new entry in enemies needs
    // both texts.
    const std::string caption = Text(std::string(key) + "Stat");
    const std::string count = std::to_string(enemy.second);
    const int captionWidth = Width(font, caption);
    const int countWidth = Width(font, count);
    // Caption, gap of 10 and count are centred together. With widths 100 and 20, left is cx - 65:
    // the caption ends at cx + 35 and the count runs from cx + 45 to cx + 65. Right-to-left text
    // swaps them, with the count first from the left.
    const int left = cx - (captionWidth + 10 + countWidth) / 2;
    if (rtl) {
      PrintStringRight(font, count, left + countWidth, y + 50, COLOR_WHITE);
      PrintString(font, caption, left + countWidth + 10, y + 50, COLOR_WHITE);
    } else {
      PrintStringRight(font, caption, left + captionWidth, y + 50, COLOR_WHITE);
      PrintString(font, count, left + captionWidth + 10, y + 50, COLOR_WHITE);
    }
    // The step is the same for an enemy without a record, so the three blocks keep their places.
    y += 90;
  }
}

// The point is the inner edge of the label, with the emblems on its other side. Left-to-right text
// ends the label there and starts the emblems 6 to the right; right-to-left text starts the label
// there and puts the emblems 162 to the left, three steps of 54.
void StatScreen::DrawVictoryTotals(Point point, const std::vector<int>& counts) {
  const bool rtl = IsRightToLeftText();
  const int font = TextFont();
  if (rtl)
    PrintString(font, Text("Stats_TotalVictory"), point.x, point.y, COLOR_WHITE);
  else
    PrintStringRight(font, Text("Stats_TotalVictory"), point.x, point.y, COLOR_WHITE);
  const Point e = rtl ? Point(point.x - 162, point.y - 12) : Point(point.x + 6, point.y - 12);
  for (int i = 0; i < 3; ++i) {
    // An emblem that is not loaded is left out, but its count is still printed; a count missing
    // from the list prints as 0. Frame 3 is the one the best games show for difficulty 2.
    if (i < static_cast<int>(victoryEmblems_.size()))
      victoryEmblems_[static_cast<std::size_t>(i)].DrawFrame(3, Point(e.x + 54 * i, e.y));
    const int* count = At(counts, i);
    PrintStringCentered(font, Point(e.x + 54 * i + 35, e.y + 12),
                        std::to_string(count ? *count : 0), COLOR_WHITE);
  }
}

// ---- Squad and pilot ----

void StatScreen::DrawRecordButton(KaijuButton& button, const std::string& label, Point size,
                                  const Rect2D& panel, int glyph) {
  // The device is asked on every draw and the button is set up anew each time, so a switch between
  // mouse and gamepad needs no other update.
  const bool gamepad = IsGamepad();
  // The five spaces make room for the glyph in front of the label. Arabic gets none; its glyph is
  // moved 25 pixels further left instead.
  const std::string text = (gamepad && !IsArabic() ? "     " : "") + Text(label);
  button.SetText(text);
  button.SetFont(12);
  button.SetSize(size);
  button.SetBorderWidth(2);
  button.SetColours(COLOR_BLUE_LIGHT, GL_Color(24, 28, 41, 1));
  button.SetActive(!gamepad);
  button.SetPosition(panel.x + (panel.w - size.x) / 2, panel.y - 15);
  button.Draw();
  if (!gamepad) return;
  const Rect2D r = button.GetRect();
  // Measured with the leading spaces, so the glyph lands on them. For a button 200 wide and a text
  // of 120 it starts at 100 - 60 - 4 = 36 from the button's left edge, or at 11 in Arabic.
  const int labelWidth = static_cast<int>(GetTextSize(12, 1000, text).x);
  ImageData* image = GetGamepadButtonImage(glyph);
  if (image)
    image->Render(r.x + size.x / 2 - labelWidth / 2 - 4 - (IsArabic() ? 25 : 0), r.y + 8, false,
                  COLOR_WHITE);
}

void StatScreen::DrawSquadPanel(const Rect2D& panel) {
  DrawRecordButton(squadButton_, "StatScreen_Change_Squad", squadButtonSize_, panel, kButtonA);
  const int squad = filterSquad_;
  // The height from which everything under the mechs is measured: 35 below the panel's top for a
  // squad without mechs, 80 for one with them.
  int m = panel.y + 35;
  if (squad != kRandomSquad && squad != kCustomSquad) {
    const std::vector<std::string> list =
        CallLuaStringListInt(gActiveLua, "getStartingSquad", squad);
    // Entry 0 of the script's list is passed over; the mechs are entries 1 to 3.
    for (int k = 0; k < 3; ++k)
      if (const std::string* mech = At(list, k + 1); mech && !mech->empty())
        Pawn::DrawPawnTypeImage(Point(panel.x + panel.w / 2 - 75 + 75 * k, panel.y + 80), 2, *mech,
                                -1, COLOR_NONE);
    m = panel.y + 80;
  }
  // Under the mechs, each below the last: the squad's name, its coin bar (the coins stand 9
  // above it), the victory totals and the records.
  const std::string title = GetSquadTitle(squad);
  PrintStringCentered(FitFontToWidth(15, title, panel.w - 10), Point(panel.x + panel.w / 2, m + 42),
                      title, COLOR_WHITE);
  coinPanel_.DrawCoins(squad, Point(panel.x + panel.w / 2 - 80, m + 80));

  // Stays at its defaults without a tracker or for a squad number outside 0 to kSquadCount - 1, so
  // the rows are drawn in either case.
  SquadStats stats;
  if (tracker_ && squad >= 0 && squad < kSquadCount) stats = tracker_->GetSquadStats(squad);
  const bool rtl = IsRightToLeftText();
  DrawVictoryTotals(Point(panel.x + (rtl ? 190 : 110), m + 110), stats.victories);
  const int font = TextFont();
  // Each font step moves the column 12 pixels right: left-to-right text with step 2 puts it at 175
  // + 24 = 199.
  const int column = panel.x + (rtl ? 115 : 175) + 12 * TextFontStep();
  DrawStatRow(font, column, m + 133, Text("Stats_SquadGames"), std::to_string(stats.games));
  DrawStatRow(font, column, m + 156, Text("Stats_SquadScore"), std::to_string(stats.score));
  DrawStatRow(font, column, m + 179, Text("Stats_SquadKills"), std::to_string(stats.kills));
}

void StatScreen::DrawPilotPanel(const Rect2D& panel) {
  DrawRecordButton(pilotButton_, "StatScreen_Change_Pilot", pilotButtonSize_, panel, kButtonY);
  // A result of -1 means no new choice, and the index from before stays.
  const int choice = pilotChooser_.TakeChoice();
  if (choice != -1) pilotIndex_ = choice;
  // The chooser's list may be shorter than the index kept from an earlier opening (another
  // profile, another language): the index is kept to an entry of the list, and without a pilot
  // there the panel stays empty.
  const int entries = pilotChooser_.GetEntryCount();
  // Must come before the clamp: with no entries the upper bound would be -1, below the lower one,
  // which std::clamp does not allow.
  if (entries == 0) return;
  // Entry 0 is used only when it is the sole entry. With five entries an index of 0 becomes 1 and
  // an index of 9 becomes 4.
  pilotIndex_ = std::clamp(pilotIndex_, entries > 1 ? 1 : 0, entries - 1);
  const std::shared_ptr<Pilot> pilot = pilotChooser_.GetPilot(pilotIndex_);
  if (!pilot || !tracker_) return;
  const UnitStats& stats = tracker_->GetPilotStats(pilot->GetId(), 0);

  const Point frame(panel.x + 30, panel.y + 35);
  DrawRectOutline(frame.x, frame.y, 67, 67, 2, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);
  // Back first, then portrait, both 3 pixels inside the frame, so the portrait covers the back.
  DrawPortraitBack(Point(frame.x + 3, frame.y + 3), 1, 0);
  pilot->DrawPortrait(Point(frame.x + 3, frame.y + 3), 1);
  const std::string name = pilot->GetDisplayName();
  PrintStringCentered(FitFontToWidth(15, name, 195), Point(panel.x + 2 * panel.w / 3, panel.y + 60),
                      name, COLOR_WHITE);

  const int font = TextFont();
  const int column = panel.x + (IsRightToLeftText() ? 120 : 180) + 12 * TextFontStep();
  const std::pair<const char*, int> rows[] = {{"Stats_PilotBattles", stats.battles},
                                              {"Stats_PilotJumps", stats.travels},
                                              {"Stats_PilotKills", stats.kills},
                                              {"Stats_Pilot_Deaths", stats.deaths}};
  int y = panel.y + 105;
  for (const auto& [key, value] : rows) {
    DrawStatRow(font, column, y, Text(key), std::to_string(value));
    y += 23;
  }
}
