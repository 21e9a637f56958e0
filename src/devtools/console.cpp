/*
 * Runs a text console in which a typed line can be logged, start an animation preview, execute as
 * Lua and go to the command registry. All state sits in one object behind Console(). Key presses
 * mostly set flags or queue text, and a text field that has gone inactive means a finished line.
 * ConsoleRunCommand, meant to run once per update, advances the previews, updates the field and
 * then submits that line. ConsoleDraw lays out the log and measures the height that later frames
 * and the input rectangle use.
 */
#include "devtools/console.h"

#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <unordered_map>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/console_commands.h"
#include "render/animation.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "script/lua_env.h"
#include "sound/sound.h"
#include "text/print.h"
#include "ui/gamepad.h"
#include "ui/text_field.h"

namespace {

constexpr int kFont = 10;
constexpr int kLineStep = 20;
// Once the drawn console is taller than this, ConsoleDraw drops the oldest log line, one per draw.
constexpr int kHeightLimit = 700;
const GL_Color kPureRed(255, 0, 0, 1);
const GL_Color kPureYellow(255, 255, 0, 1);
const char* const kBanner =
    "Developer Console: Use at your own risk. Could cause unexpected behavior and profile data "
    "loss.";
const char* const kPlainTile = "combat/square_plain.png";
const char* const kWaterTile = "combat/tiles_grass/water_0.png";

// One looping animation drawn inside the log. Entries are keyed by the whole typed line, so "anim
// x" and "sanim x" are two entries; withSquare is set for the second form and puts a tile
// underneath.
struct AnimPreviewEntry {
  Animation animation;
  bool withSquare = false;
};

// One column of the unit preview: the unit's body under one of its state animations.
struct AnimStateRecord {
  // Stays default-constructed for states whose table row has withBase false.
  Animation baseAnim;
  Animation stateAnim;
  std::string label;
  // Seconds before the state animation starts.
  float startDelay = 0.0f;
};

// A row of the table below: the suffix is appended to the unit's name to form the animation name,
// so a unit "foo" in the "Water" state looks up "foow".
struct StateName {
  const char* label;
  const char* suffix;
  bool withBase;
  float startDelay;
};

// The order matters to DrawUnitPreview, which picks the tile by column: indices 0 to 5 stand on
// the plain tile, 6 and 7 on water, and the last one on none. A row added or moved here needs that
// choice adjusted.
constexpr StateName kStateNames[] = {
    {"Base", "", true, 0.0f},          {"Idle", "a", true, 0.0f},
    {"Emerge", "e", true, 0.0f},       {"Death", "d", true, 0.5f},
    {"Broken", "_broken", true, 0.0f}, {"Off", "off", true, 0.0f},
    {"Water", "w", false, 0.0f},       {"Water Broken", "w_broken", false, 0.0f},
    {"No Shadow", "_ns", false, 0.0f},
};

struct DeveloperConsole {
  bool open = false;
  bool previewMode = false;
  TextField inputField{500, false, ""};
  std::vector<std::string> history;
  // Index of the history entry last shown; 0 also serves as the start position after a submit,
  // from which Up wraps to the newest line.
  int historyIndex = 0;
  std::vector<ConsoleLine> log;
  bool luaMode = false;
  // Set by the Return key and acted on by ConsoleRunCommand after the submit, so the line still
  // runs before the console closes. Opening the console clears it.
  bool closeAfterSubmit = false;
  bool joyReadout = false;
  // "reload" asked from the unit preview, run by the next update.
  bool reloadAsked = false;
  // Rebuilt by each console draw outside the unit preview; this value only serves until the first
  // one.
  int consoleHeight = 55;

  // previewKeys lists the keys of this map in the order they were added. Both are filled and
  // cleared together, which lets AdvancePreviews index the map without creating entries.
  std::unordered_map<std::string, AnimPreviewEntry> namedPreviews;
  std::vector<std::string> previewKeys;
  Animation baseAnimation;
  std::string baseImage;
  std::vector<AnimStateRecord> stateRecords;
};

DeveloperConsole& Console() {
  // Built on first use, so code that prints early finds a ready log without waiting for
  // ConsoleInit.
  static DeveloperConsole console;
  return console;
}

class LogReplies : public ConsoleReplies {
 public:
  void Reply(const std::string& text) override { ConsolePrintColour(text, COLOR_YELLOW); }
  void Log(const std::string& text) override { ::ConsoleLog(text); }
};

bool StartsWith(const std::string& line, const std::string& word) {
  // A plain prefix test with no word boundary: "joystick" also begins with "joy". A line shorter
  // than the word simply compares unequal.
  return line.compare(0, word.size(), word) == 0;
}

// The text one byte after the word, trimmed of white space.
std::string NameAfter(const std::string& line, const std::string& word) {
  // Nothing can follow the separator byte here: both "anim" and "anim " give an empty name. The
  // separator itself is skipped unchecked, so "anim  foo " gives "foo".
  if (line.size() <= word.size() + 1) return std::string();
  size_t begin = word.size() + 1;
  size_t end = line.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(line[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(line[end - 1]))) --end;
  return line.substr(begin, end - begin);
}

Rect2D InputRect() { return Rect2D(0, 0, ScreenSizeX(), Console().consoleHeight); }

void GetAnimStateNames(const std::string& name) {
  DeveloperConsole& c = Console();
  // The old records go first, so the preview shows one unit at a time.
  c.stateRecords.clear();
  if (name.empty()) return;
  for (const StateName& state : kStateNames) {
    AnimStateRecord record;
    if (state.withBase) record.baseAnim = Animation(name);
    record.stateAnim = Animation(name + state.suffix);
    record.baseAnim.def.loop = true;
    record.stateAnim.def.loop = true;
    record.label = state.label;
    record.startDelay = state.startDelay;
    c.stateRecords.push_back(std::move(record));
  }
}

void AdvancePreviews() {
  DeveloperConsole& c = Console();
  for (const std::string& key : c.previewKeys) c.namedPreviews[key].animation.Update();
  for (AnimStateRecord& record : c.stateRecords) {
    record.baseAnim.Update();
    // The body keeps moving while its state animation waits. With a delay of 0.5 and updates of
    // 0.2 seconds the value goes 0.3, 0.1, -0.1, and the state animation first advances on the
    // fourth update.
    if (record.startDelay > 0.0f) {
      record.startDelay -= FrameTimer::GetDelta();
      continue;
    }
    record.stateAnim.Update();
  }
}

// Runs a line through the registry; a line nobody answers is reported outside Lua mode.
void Answer(const std::string& line, bool answeredAlready) {
  LogReplies replies;
  const bool answered = GetConsoleCommands().Answer(line, replies);
  // In Lua mode a line the registry doesn't know is ordinary script, so it isn't reported. The
  // console's own words pass answeredAlready for the same silence, though the registry is still
  // asked about them.
  if (!answered && !answeredAlready && !Console().luaMode) ConsoleLog("Command unrecognized");
}

void Submit() {
  DeveloperConsole& c = Console();
  const std::string line = c.inputField.GetText();

  // The console's own words: the first that begins the line.
  bool handled = true;
  std::string animName;
  bool animWithSquare = false;
  std::string unitName;
  if (StartsWith(line, "joy")) {
    c.joyReadout = !c.joyReadout;
  } else if (StartsWith(line, "anim")) {
    animName = NameAfter(line, "anim");
  } else if (StartsWith(line, "unitanim")) {
    // The preview opens even without a name; it then shows the records of the unit asked for last,
    // because they are rebuilt only for a non-empty name.
    c.previewMode = true;
    unitName = NameAfter(line, "unitanim");
  } else if (StartsWith(line, "sanim")) {
    animName = NameAfter(line, "sanim");
    animWithSquare = true;
  } else if (StartsWith(line, "baseanim")) {
    c.baseAnimation = Animation(NameAfter(line, "baseanim"));
    // The base animation is stopped, and AdvancePreviews doesn't update it; it serves as a still
    // backdrop under the named previews.
    c.baseAnimation.tracker.Stop(false);
  } else if (StartsWith(line, "baseimage")) {
    // Without a name this empties the string, which removes the backdrop image from the previews.
    c.baseImage = NameAfter(line, "baseimage");
  } else {
    handled = false;
  }

  // Only the exact word counts. It is neither echoed nor run as Lua, but still enters the history
  // and reaches the registry.
  const bool reload = line == "reload";
  // The echo must be the unchanged line, because ConsoleDraw finds a preview by comparing the log
  // text with the map's key. A line with a preview is then drawn as its animation instead of as
  // text.
  if (!reload) ConsolePrintColour(line, COLOR_WHITE);

  if (!animName.empty()) {
    // A repeated line needs no second entry: its new echo in the log finds the same one, so both
    // places show the same animation in step.
    if (c.namedPreviews.count(line)) {
      ConsolePrintColour("Playing animation: " + animName, COLOR_YELLOW);
    } else {
      Animation animation(animName);
      if (animation.IsValid()) {
        animation.def.loop = true;
        c.namedPreviews[line] = AnimPreviewEntry{animation, animWithSquare};
        c.previewKeys.push_back(line);
        ConsolePrintColour("Playing animation: " + animName, COLOR_YELLOW);
      } else {
        ConsolePrintColour("Invalid animation: " + animName, COLOR_RED);
      }
    }
  } else if (!unitName.empty()) {
    GetAnimStateNames(unitName);
  }

  // Repeated lines are kept, so Up can step through the same text more than once.
  if (!line.empty()) c.history.push_back(line);
  // In Lua mode the line runs as script first and is then offered to the registry as well, so a
  // line that both understand takes effect twice.
  if (c.luaMode && !reload) {
    const std::string error = gActiveLua.RunString(line);
    if (!error.empty()) ConsoleLog("ERROR: " + error);
  }
  if (!line.empty()) Answer(line, handled);

  c.inputField.SetText("");
  // The field went inactive to signal this line. Without activating it again, the next
  // ConsoleRunCommand would submit once more.
  c.inputField.Activate(InputRect());
  c.historyIndex = 0;
}

void ShowHistoryEntry() {
  DeveloperConsole& c = Console();
  // Callers must make sure the history isn't empty and the index is within it; there is no check
  // here.
  c.inputField.SetText(c.history[static_cast<size_t>(c.historyIndex)]);
}

// The animation of a named preview drawn in the log at the line's position; returns the height
// it takes.
int DrawNamedPreview(AnimPreviewEntry& entry, Point at) {
  DeveloperConsole& c = Console();
  // The push and pop keep the doubled scale away from the log lines drawn after this preview.
  // Inside, the drawing order is the layering: tile, base image, base animation, then the named
  // animation on top.
  GL_PushMatrix();
  GL_Translate(static_cast<float>(at.x + 70), static_cast<float>(at.y + 20), 0.0f);
  GL_Scale(2.0f, 2.0f, 1.0f);
  if (entry.withSquare) DrawNamedImage(kPlainTile, -28, 1, COLOR_WHITE);
  if (!c.baseImage.empty()) DrawNamedImage(c.baseImage, COLOR_WHITE);
  if (c.baseAnimation.IsValid()) c.baseAnimation.Draw(COLOR_WHITE);
  entry.animation.def.loop = true;
  entry.animation.Draw(COLOR_WHITE);
  GL_PopMatrix();
  const Animation& a = entry.animation;
  // The factor 2 matches the scale above, and 60 leaves room around the picture. A frame height of
  // 32 at scale 1.5 gives 48, doubled to 96, so 156 in all.
  return 2 * static_cast<int>(static_cast<float>(a.def.frameHeight) * a.scale) + 60;
}

void DrawUnitPreview() {
  DeveloperConsole& c = Console();
  const int w = ScreenSizeX();
  const int h = ScreenSizeY();
  GL_DrawRect(false, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h), COLOR_BLACK,
              COLOR_NONE);
  std::vector<std::string> labels;
  const size_t count = c.stateRecords.size();
  // A grid with one column per state and one line per animation row, 120 pixels apart both ways;
  // row 2 starts at y = 45 + 240 = 285.
  for (int row = 0; row < 5; ++row) {
    Point at(120, 45 + 120 * row);
    for (size_t i = 0; i < count; ++i, at.x += 120) {
      AnimStateRecord& record = c.stateRecords[i];
      // Collected before the validity check, so a state whose animation is missing still gets its
      // heading.
      if (row == 0) labels.push_back(record.label);
      if (!record.stateAnim.IsValid()) {
        PrintStringCenteredOutlined(12, Point(at.x, at.y + 50), "Not Found", COLOR_RED,
                                    COLOR_BLACK);
        continue;
      }
      record.baseAnim.SetRow(row);
      // A refused row ends this line of the grid, later columns included. Row 0 is exempt, so a
      // valid state is drawn at least there.
      if (!record.stateAnim.SetRow(row) && row != 0) break;
      GL_PushMatrix();
      GL_Translate(static_cast<float>(at.x), static_cast<float>(at.y), 0.0f);
      GL_Scale(2.0f, 2.0f, 1.0f);
      // With the nine states of the table, columns 0 to 5 get the plain tile, 6 and 7 the water
      // tile, and column 8 none.
      if (i + 1 < count) DrawNamedImage(i < 6 ? kPlainTile : kWaterTile, -28, 1, COLOR_WHITE);
      record.baseAnim.def.loop = true;
      record.stateAnim.def.loop = true;
      record.baseAnim.Draw(COLOR_WHITE);
      // Until the delay has run out only the body is visible.
      if (record.startDelay <= 0.0f) record.stateAnim.Draw(COLOR_WHITE);
      GL_PopMatrix();
    }
  }
  for (size_t k = 0; k < labels.size(); ++k)
    PrintStringCenteredOutlined(12, Point(100 + 120 * static_cast<int>(k), 25), labels[k],
                                COLOR_WHITE, COLOR_BLACK);
  PrintStringCenteredOutlined(12, Point(w / 2, h - 30), "Press any key to quit", COLOR_WHITE,
                              COLOR_BLACK);
}

void DrawJoyReadout() {
  const int x = ScreenSizeX() - 30;
  const PointF stick = gGamepad.GetStick();
  const Point raw = gGamepad.GetStickRaw();
  char text[128];
  snprintf(text, sizeof(text), "Joystick Axis = (%.6f, %.6f)", static_cast<double>(stick.x),
           static_cast<double>(stick.y));
  PrintStringRight(12, Point(x, 10), text, COLOR_WHITE);
  snprintf(text, sizeof(text), "Joystick Data = (%d, %d)", raw.x, raw.y);
  PrintStringRight(12, Point(x, 35), text, COLOR_WHITE);
}

}  // namespace

void ConsoleInit() {}

void ConsoleShutdown() {}

bool IsConsoleOpen() { return Console().open; }

void ConsoleToggle() {
  DeveloperConsole& c = Console();
  c.open = !c.open;
  if (!c.open) {
    // Closing leaves the log, the history and the previews as they are, so reopening shows them
    // again.
    c.inputField.Deactivate();
    return;
  }
  c.inputField.SetText("");
  // An inactive field counts as a submitted line, so it has to be active before the next
  // ConsoleRunCommand.
  c.inputField.Activate(InputRect());
  c.closeAfterSubmit = false;
}

void ConsoleKey(int key) {
  DeveloperConsole& c = Console();
  // While the unit preview is up it takes every key: R asks for a reload and keeps the preview,
  // and another key leaves it without doing anything else.
  if (c.previewMode) {
    if (key == SDLK_r)
      c.reloadAsked = true;
    else
      c.previewMode = false;
    return;
  }
  const SDL_Keymod mods = SDL_GetModState();
  switch (key) {
    case SDLK_TAB:
      // Lua mode can be switched only while the "debug" setting is 1.
      if (GetSetting("debug", 0) == 1) c.luaMode = !c.luaMode;
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // In Chinese, Japanese and Korean the field leaves a bare Return to the input method,
      // which keeps the Return that ends a composition from the game: one that arrives here
      // ends the line, after the text typed before it.
      if (IsCJKLanguage() && (mods & KMOD_CTRL) == 0) QueueTextAccept();
      // Shift with Return, or touch mode, runs the line and closes the console.
      if ((mods & KMOD_SHIFT) != 0 || IsTouchMode()) c.closeAfterSubmit = true;
      break;
    case SDLK_v:
      if ((mods & KMOD_CTRL) != 0 && SDL_HasClipboardText()) {
        // SDL hands over ownership of this text, so it must be released with SDL_free.
        char* text = SDL_GetClipboardText();
        if (text) {
          QueueTextInput(text);
          SDL_free(text);
        }
      }
      break;
    case SDLK_UP:
      if (c.history.empty()) break;
      // Steps back and wraps from the oldest entry to the newest: with three entries the index
      // goes 0, 2, 1, 0.
      c.historyIndex =
          c.historyIndex == 0 ? static_cast<int>(c.history.size()) - 1 : c.historyIndex - 1;
      ShowHistoryEntry();
      break;
    case SDLK_DOWN:
      if (c.history.empty()) break;
      // Steps forward and wraps from the last entry to the first; a single entry stays at 0.
      c.historyIndex =
          c.historyIndex == static_cast<int>(c.history.size()) - 1 ? 0 : c.historyIndex + 1;
      ShowHistoryEntry();
      break;
    default:
      break;
  }
}

// Only marks the line as finished; the next ConsoleRunCommand runs it. The console must be open
// for that, since opening it later clears the text.
void ConsoleSubmit(const std::string& line) {
  DeveloperConsole& c = Console();
  c.inputField.SetText(line);
  c.inputField.Deactivate();
}

void ConsoleRunCommand() {
  DeveloperConsole& c = Console();
  if (!c.open) {
    // A reload asked for just before closing is dropped, so it doesn't fire when the console opens
    // again.
    c.reloadAsked = false;
    return;
  }
  AdvancePreviews();
  if (c.reloadAsked) {
    c.reloadAsked = false;
    Answer("reload", false);
  }
  c.inputField.Update();
  // Update comes first so that a Return handled in it is submitted in the same call.
  if (!c.inputField.IsActive()) Submit();
  if (c.closeAfterSubmit) ConsoleToggle();
}

void ConsoleDraw() {
  DeveloperConsole& c = Console();
  if (!c.open) return;
  if (c.previewMode) {
    DrawUnitPreview();
    return;
  }
  const int w = ScreenSizeX();
  // Uses the height measured by the previous draw, because the background must go under lines that
  // haven't been laid out yet. It therefore trails a change of the log by one frame.
  GL_DrawRect(false, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(c.consoleHeight),
              GL_Color(0, 0, 0, 0.95f), COLOR_NONE);
  // Counting starts again from the fixed part, and each printed row adds 20. Three header lines of
  // one row each give 105.
  c.consoleHeight = 45;
  Point at(5, 10);
  // A line wider than the screen goes on over as many rows as it needs.
  const auto printLine = [&](const std::string& text, GL_Color colour) {
    for (const std::string& piece : WrapConsoleLine(text, w - 2 * at.x)) {
      PrintStringAt(kFont, at, piece, colour);
      at.y += kLineStep;
      c.consoleHeight += kLineStep;
    }
  };

  std::string status = GetLanguageName(GetLanguage()) + "   ";
  if (GetSetting("debug", 0) == 1) status += "DEBUG MODE ENABLED";
  if (GetSetting("disable_backups", 0) == 1) status += " and BACKUPS DISABLED";
  printLine(status, kPureRed);
  printLine("Music Track : " + GetCurrentTrackName(), kPureYellow);
  printLine(kBanner, kPureYellow);

  for (const ConsoleLine& line : c.log) {
    auto preview = c.namedPreviews.find(line.text);
    if (preview == c.namedPreviews.end()) {
      printLine(line.text, line.colour);
      continue;
    }
    const int height = DrawNamedPreview(preview->second, at);
    at.y += height;
    c.consoleHeight += height;
  }
  // The header at 105 plus 30 rows makes 705, so one line goes and the next draw measures 685. A
  // large overflow shrinks over several draws. The preview entry of a dropped line stays in the
  // map.
  if (c.consoleHeight > kHeightLimit && !c.log.empty()) c.log.erase(c.log.begin());

  const GL_Color separator(255, 255, 255, 0.75f);
  GL_DrawLine(10.0f, static_cast<float>(at.y), static_cast<float>(w - 10), static_cast<float>(at.y),
              1.0f, separator, separator);
  at.y += 10;
  const std::string prompt = c.luaMode ? "lua > " : "> ";
  PrintStringAt(kFont, at, prompt, COLOR_WHITE);
  // The typed line starts after the prompt and its space, however wide the font draws them. A
  // line longer than the screen is wide slides left so that the caret stays in view, and is cut
  // at the screen's right edge.
  const int promptWidth = static_cast<int>(GetTextSize(kFont, INT_MAX, prompt).x);
  // The minimum offsets, 50 in Lua mode and 10 otherwise, apply when the prompt is drawn narrower
  // than that.
  const int inputX = at.x + std::max(c.luaMode ? 50 : 10, promptWidth);
  // With a screen width of 1280 and inputX at 19 this is 1280 - 10 - 19 = 1251. The clip below
  // adds at.x, so it ends at 1275, leaving the same margin as on the left.
  const int room = w - 2 * at.x - inputX;
  const std::string typed = c.inputField.GetText();
  std::string beforeCaret;
  // The caret counts characters while the string holds UTF-8 bytes, so only lead bytes are
  // counted. For "éa" with the caret at 1, both bytes of "é" are copied and the loop stops at "a".
  // A caret at the end copies the whole text.
  for (size_t i = 0, n = 0; i < typed.size(); ++i) {
    const bool lead = (static_cast<unsigned char>(typed[i]) & 0xC0) != 0x80;
    if (lead && static_cast<int>(n++) == c.inputField.GetCaret()) break;
    beforeCaret += typed[i];
  }
  const int caretX = static_cast<int>(GetTextSize(kFont, INT_MAX, beforeCaret).x);
  // Zero while the caret fits. With room 1251 and the caret at 1300 the text moves left by 59,
  // which keeps the caret 10 pixels inside the room.
  const int slide = std::max(0, caretX + 10 - room);
  GL_PushClipRect(inputX, at.y - 5, room + at.x, kLineStep + 10, true);
  c.inputField.DrawStyled(kFont, inputX - slide, at.y, COLOR_WHITE, COLOR_NONE);
  GL_PopClipRect();

  if (c.joyReadout) DrawJoyReadout();
}

// Splits at newlines first, then breaks each line that is too wide, preferably at a space. The
// result has at least one row, even for empty text.
std::vector<std::string> WrapConsoleLine(const std::string& text, int width) {
  const auto widthOf = [](const std::string& s) {
    return static_cast<int>(GetTextSize(kFont, INT_MAX, s).x);
  };
  std::vector<std::string> rows;
  size_t start = 0;
  while (true) {
    const size_t newline = text.find('\n', start);
    std::string rest =
        text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
    // Remembers the row count so that the end of this line can tell an empty line from one fully
    // used up by the breaking.
    const size_t before = rows.size();
    while (!rest.empty() && widthOf(rest) > width) {
      // The ends of the characters (never inside a multi-byte one); the longest start that fits.
      std::vector<size_t> ends;
      // A position is an end if the next byte isn't a UTF-8 continuation byte. "aéb" takes four
      // bytes and gives the ends 1, 3 and 4.
      for (size_t i = 1; i <= rest.size(); ++i)
        if (i == rest.size() || (static_cast<unsigned char>(rest[i]) & 0xC0) != 0x80)
          ends.push_back(i);
      size_t lo = 0, hi = ends.size();  // ends[0, lo) fit; ends[hi, ...) do not
      // Measuring is costly, so the longest fitting start is found by bisection, which relies on
      // the width not shrinking as text is added.
      while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (widthOf(rest.substr(0, ends[mid])) <= width)
          lo = mid + 1;
        else
          hi = mid;
      }
      // At least one character per row, however narrow the console.
      const size_t fit = lo == 0 ? ends[0] : ends[lo - 1];
      // The search includes the byte at fit, so a word that exactly fills the row stays whole: if
      // five characters of "hello world" fit, the space at 5 gives "hello" and "world". A space at
      // 0 is refused because it would produce an empty row.
      const size_t space = rest.rfind(' ', fit);
      if (space != std::string::npos && space > 0 && space <= fit) {
        rows.push_back(rest.substr(0, space));
        // The space at the break is dropped, so the next row doesn't start with it.
        rest.erase(0, space + 1);
      } else {
        rows.push_back(rest.substr(0, fit));
        rest.erase(0, fit);
      }
    }
    // An empty line stays a row; the empty end of a line broken up does not.
    if (!rest.empty() || rows.size() == before) rows.push_back(rest);
    if (newline == std::string::npos) break;
    // After a trailing newline this equals the text's size, which find and substr accept; "a\n"
    // therefore yields "a" and an empty row.
    start = newline + 1;
  }
  return rows;
}

void ConsolePrintColour(const std::string& text, const GL_Color& colour) {
  std::vector<ConsoleLine>& log = Console().log;
  log.push_back({text, colour});
  // Lines printed while the console is closed (a script printing every frame) must not pile up.
  if (log.size() > kConsoleLogLimit)
    log.erase(log.begin(), log.end() - static_cast<std::ptrdiff_t>(kConsoleLogLimit));
}

void ConsoleLog(const std::string& text) { ConsolePrintColour(text, COLOR_RED); }

// This is the live log, not a copy: printing or drawing can add or remove lines while a caller
// holds it.
const std::vector<ConsoleLine>& GetConsoleLines() { return Console().log; }

bool IsConsoleLuaMode() { return Console().luaMode; }
bool IsConsolePreviewMode() { return Console().previewMode; }
bool IsConsoleJoyReadout() { return Console().joyReadout; }
std::string GetConsoleInput() { return Console().inputField.GetText(); }
// Counts distinct typed lines with a valid animation, so "anim x" and "sanim x" count as two.
size_t GetConsolePreviewCount() { return Console().previewKeys.size(); }

// Pairs each state's label with whether its animation was found; empty until a unit has been named
// with "unitanim".
std::vector<std::pair<std::string, bool>> GetConsoleUnitStates() {
  std::vector<std::pair<std::string, bool>> states;
  for (const AnimStateRecord& record : Console().stateRecords)
    states.emplace_back(record.label, record.stateAnim.IsValid());
  return states;
}

int GetConsoleHeight() { return Console().consoleHeight; }

void ResetConsole() {
  DeveloperConsole& c = Console();
  // Closes directly instead of through ConsoleToggle, which would open a console that is already
  // closed.
  c.inputField.Deactivate();
  c.open = false;
  c.previewMode = false;
  c.inputField.SetText("");
  c.history.clear();
  c.historyIndex = 0;
  c.log.clear();
  c.luaMode = false;
  c.closeAfterSubmit = false;
  c.joyReadout = false;
  c.reloadAsked = false;
  c.consoleHeight = 55;
  // The map and its key list must be emptied together; a leftover key would make AdvancePreviews
  // create an empty entry for it.
  c.namedPreviews.clear();
  c.previewKeys.clear();
  c.baseAnimation = Animation();
  c.baseImage.clear();
  c.stateRecords.clear();
}
