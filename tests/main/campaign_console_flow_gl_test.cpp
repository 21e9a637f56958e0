// The program with its real subsystems takes the campaign map's developer commands as a person
// types them into the console: the back-quote key opens it, each line arrives as SDL text and
// ends with Return, and the log answers in its colours (the echo white, replies yellow,
// complaints red).
//
// A new run (New game, the hangar's and the advanced options' Start). In the world view, where no
// island is open, "boss" is refused in red and the turn stays. On the first island, with the
// greeting closed: "morale -2" takes two from the grid, "map" names one of our maps in yellow,
// "weapon" of one of our weapons puts it in the armory with a yellow "Weapon added!", of an
// unknown name only complains in red, "people 5" adds five saved people to the profile's score,
// "mission" of an unknown incident complains in red, "explore" offers more regions, "secure"
// secures the island and an unknown word is unrecognised. The console with its log is saved as
// campaign_console_log.png, the map after it has closed as campaign_console_map.png.
//
// With the setting "debug" at 1, a click on an offered region with Ctrl held secures it and runs
// a turn; without Ctrl a click takes the region's mission as usual: its box opens and the
// mission starts (campaign_shortcut_mission.png).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "board/board.h"
#include "campaign/game_map.h"
#include "campaign/incident_region.h"
#include "campaign/island_map.h"
#include "core/colors.h"
#include "devtools/console.h"
#include "game/game.h"
#include "main/game_drive.h"
#include "menus/main_menu.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "ui/button.h"

namespace {

constexpr const char* kWeapon = "Brute_Shieldbash";

enum Colour { kNone, kWhite, kYellow, kRed };

Colour ColourOf(const GL_Color& c) {
  const auto is = [&](const GL_Color& k) { return c.r == k.r && c.g == k.g && c.b == k.b; };
  if (is(COLOR_WHITE)) return kWhite;
  if (is(COLOR_YELLOW)) return kYellow;
  if (is(COLOR_RED)) return kRed;
  return kNone;
}

// What the child saw.
struct Seen : DriveSeen {
  bool worldRefused = false;
  int linesChecked = 0;
  int yellowPixels = 0;
  int redPixels = 0;
  bool closed = false;
  bool ctrlSecured = false;
  bool plainOpened = false;
};
Seen gSeen;

// The log's lines after the newest echo of `line`; nullopt when the echo is not there.
std::optional<std::vector<ConsoleLine>> RepliesTo(const std::string& line) {
  const std::vector<ConsoleLine>& log = GetConsoleLines();
  for (size_t i = log.size(); i-- > 0;)
    if (log[i].text == line && ColourOf(log[i].colour) == kWhite)
      return std::vector<ConsoleLine>(log.begin() + static_cast<long>(i) + 1, log.end());
  return std::nullopt;
}

// What the map holds that the commands change.
struct MapState {
  int grid = 0;
  int turn = 0;
  int offered = 0;
  int secured = 0;
  int score = 0;
  int weapons = 0;  // armory entries of kWeapon
  int items = 0;
};

MapState Read(GameMap& map) {
  MapState s;
  s.grid = map.powerBar.GetValue();
  s.turn = map.islandMap.GetTurn();
  s.offered = map.islandMap.CountOfferedRegions();
  s.secured = map.islandMap.CountSecuredIslands();
  s.score = GetProfile("").GetGameScore();
  for (const std::string& id : map.squad.GetItems()) {
    if (id.empty()) continue;
    ++s.items;
    if (id == kWeapon) ++s.weapons;
  }
  return s;
}

// One typed line: the reply it gets (text, or the name of one of our maps when `anyText`) in its
// colour, and what
// it does to the map.
struct Case {
  std::string line;
  Colour colour;  // kNone: no reply at all
  std::string reply;
  bool anyText;
  std::function<bool(const MapState& before, const MapState& after)> effect;
};

std::vector<Case> Cases() {
  const auto unchanged = [](const MapState& b, const MapState& a) {
    return a.grid == b.grid && a.items == b.items && a.secured == b.secured && a.score == b.score;
  };
  return {
      {"morale -2", kNone, "", false,
       [](const MapState& b, const MapState& a) { return a.grid == b.grid - 2; }},
      {"map", kYellow, "", true, unchanged},
      {std::string("weapon ") + kWeapon, kYellow, "Weapon added!", false,
       [](const MapState& b, const MapState& a) {
         return a.weapons == b.weapons + 1 && a.items == b.items + 1;
       }},
      {"weapon Nothing_Of_Ours", kRed, "Nothing with that name found. Try again?", false,
       unchanged},
      {"people 5", kYellow, "Modify saved people!", false,
       [](const MapState& b, const MapState& a) { return a.score == b.score + 5; }},
      {"mission Mission_Nowhere", kRed, "Incident 'Mission_Nowhere' doesn't exist!", false,
       unchanged},
      {"explore", kNone, "", false,
       [](const MapState& b, const MapState& a) { return a.offered > b.offered; }},
      {"secure", kNone, "", false,
       [](const MapState& b, const MapState& a) { return a.secured == b.secured + 1; }},
      {"frobnicate", kRed, "Command unrecognized", false, unchanged},
  };
}

struct ConsoleGame : DriveGame {
  enum { kToWorld, kWorldBoss, kWorldRefused, kToIsland, kOpen, kLines, kShot, kClose, kDone };

  size_t next = 0;  // the next case
  bool typed = false;
  MapState before;

  void Init() override {
    DriveGame::Init();
    // Every frame counts a 32nd of a second, however fast the machine draws: the frames this
    // program waits for the screens' animations stand for the same time on every machine.
    FrameTimer::SetFixedStep(1000.0 / 32.0);
  }

  // From the title to the world view: New game, the hangar's Start, the advanced options' Start.
  // True once the map stands still in the world view.
  bool ReachWorld() {
    if (GetMode() == GameMode::kMainMenu) {
      Point at;
      if (frame > 5 && frame % 6 == 0 && NextNewRunClick(GetMainMenu(), at)) hand.Click(at);
      return false;
    }
    GameMap* map = GetGameMap();
    return map != nullptr && !map->GetIntroTransition().active && map->islandMap.IsWorldView() &&
           !map->islandMap.IsZooming() && !map->islandMap.IsAnimating() && Into() > 30;
  }

  void Steps() override {
    GameMap* map = GetGameMap();
    switch (gSeen.step) {
      case kToWorld:
        if (!ReachWorld()) return;
        before = Read(*map);
        Tap(SDLK_BACKQUOTE);
        Next();
        return;
      case kWorldBoss:
        if (Into() < 3) return;
        if (!Expect(IsConsoleOpen(), "the back-quote key opens the console")) return;
        TypeLine("boss");
        Next();
        return;
      case kWorldRefused: {
        if (Into() < 3) return;
        const std::optional<std::vector<ConsoleLine>> replies = RepliesTo("boss");
        gSeen.worldRefused = Expect(replies && replies->size() == 1 &&
                                        replies->front().text == "No island is open." &&
                                        ColourOf(replies->front().colour) == kRed,
                                    "\"boss\" in the world view is refused in red") &&
                             Expect(Read(*map).turn == before.turn, "the world view's turn stays");
        Tap(SDLK_BACKQUOTE);
        Next();
        return;
      }
      case kToIsland:
        if (IsConsoleOpen()) {
          Expect(Into() < 10, "the back-quote key closes the console");
          return;
        }
        if (!ReachIsland() || Into() < 30) return;
        Tap(SDLK_BACKQUOTE);
        Next();
        return;
      case kOpen:
        if (Into() < 3) return;
        if (!Expect(IsConsoleOpen(), "the console opens on the island")) return;
        Next();
        return;
      case kLines:
        return Lines(*map);
      case kShot:
        if (Into() == 2) shoot = "campaign_console_log.png";
        if (Into() < 6) return;
        Tap(SDLK_BACKQUOTE);
        Next();
        return;
      case kClose:
        if (Into() < 10) return;
        gSeen.closed = Expect(!IsConsoleOpen(), "the console closes");
        shoot = "campaign_console_map.png";
        Next();
        return;
      case kDone:
        if (Into() > 3) PushQuit();
        return;
      default:
        return;
    }
  }

  // Each case in turn: typed, then three frames later its replies and its effect checked.
  void Lines(GameMap& map) {
    const std::vector<Case> cases = Cases();
    if (next >= cases.size()) {
      Next();
      return;
    }
    const Case& c = cases[next];
    if (!typed) {
      before = Read(map);
      TypeLine(c.line);
      typed = true;
      stepFrame = frame;
      return;
    }
    if (Into() < 3) return;
    const std::optional<std::vector<ConsoleLine>> replies = RepliesTo(c.line);
    const std::string what = "\"" + c.line + "\"";
    if (!Expect(replies.has_value(), what + " echoed in white")) return;
    if (c.colour == kNone) {
      if (!Expect(replies->empty(), what + " answers nothing")) return;
    } else {
      if (!Expect(replies->size() == 1, what + " answers one line")) return;
      const ConsoleLine& reply = replies->front();
      printf("%s -> \"%s\"\n", c.line.c_str(), reply.text.c_str());
      if (!Expect(ColourOf(reply.colour) == c.colour, what + "'s reply in its colour")) return;
      if (!Expect(c.anyText ? Board::MapExists(reply.text) : reply.text == c.reply,
                  what + "'s reply"))
        return;
    }
    if (!Expect(c.effect(before, Read(map)), what + "'s effect on the map")) return;
    ++gSeen.linesChecked;
    ++next;
    typed = false;
  }
};

// The first offered region of the open island: the one NextMapClick points at.
int FirstOfferedRegion(IslandMap& islands) {
  for (int i = 0; i < IslandMap::kRegionCount; ++i)
    if (IncidentRegion* region = islands.GetRegion(i); region != nullptr && region->HasMission())
      return i;
  return -1;
}

// With "debug" 1: on the island a click on an offered region with Ctrl held (set as SDL's
// modifier state, which a pushed key event does not change) secures it and runs a turn; without
// Ctrl the next click takes the region's mission as usual.
struct ShortcutGame : ConsoleGame {
  enum { kToIsland, kCtrlClick, kSecured, kPlainClick, kBoxOpened, kEnd };
  int region = -1;
  int turn = 0;

  void Steps() override {
    GameMap* map = GetGameMap();
    switch (gSeen.step) {
      case kToIsland:
        if (GetMode() == GameMode::kMainMenu) {
          ReachWorld();
          return;
        }
        if (map == nullptr || !ReachIsland() || Into() < 30) return;
        Next();
        return;
      case kCtrlClick: {
        const std::optional<Point> at = NextMapClick(*map);
        if (!at) return;
        region = FirstOfferedRegion(map->islandMap);
        turn = map->islandMap.GetTurn();
        SDL_SetModState(KMOD_LCTRL);
        hand.Click(*at);
        Next();
        return;
      }
      case kSecured: {
        if (Into() < 5) return;
        SDL_SetModState(KMOD_NONE);
        const IncidentRegion* secured = map->islandMap.GetRegion(region);
        gSeen.ctrlSecured =
            Expect(secured != nullptr && secured->GetState() == IncidentRegion::REGION_SECURED,
                   "a Ctrl-click secures the region") &&
            Expect(map->islandMap.GetTurn() == turn + 1, "and runs one turn") &&
            Expect(!map->islandMap.HasOpenMissionBox(), "and opens no mission box");
        Next();
        return;
      }
      case kPlainClick: {
        if (Into() < 20) return;
        const std::optional<Point> at = NextMapClick(*map);
        if (!at) return;
        region = FirstOfferedRegion(map->islandMap);
        hand.Click(*at);
        Next();
        return;
      }
      case kBoxOpened: {
        // The click again now and then, as other windows on the display may take the pointer.
        const bool usual = map->islandMap.HasOpenMissionBox() || map->GetMission() != nullptr;
        if (!usual) {
          if (Into() % 30 == 29)
            if (const std::optional<Point> at = NextMapClick(*map)) hand.Click(*at);
          Expect(Into() < 300, "a click without Ctrl takes the region's mission as usual");
          return;
        }
        const IncidentRegion* plain = map->islandMap.GetRegion(region);
        gSeen.plainOpened =
            Expect(plain != nullptr && plain->GetState() != IncidentRegion::REGION_SECURED,
                   "a click without Ctrl secures nothing");
        if (Into() < 20) return;
        shoot = "campaign_shortcut_mission.png";
        Next();
        return;
      }
      case kEnd:
        if (Into() > 3) PushQuit();
        return;
      default:
        return;
    }
  }
};

// Saves the pictures the game names, counting the console's yellow and red text in the first;
// the frames before them are drawn without pixels.
template <class G>
struct ConsoleServices : KorvaneServices {
  GameRoot* CreateGame() override { return game = new G(); }
  FrameRenderer& Renderer() override { return watched; }
  WatchedRenderer watched{KorvaneServices::Renderer(), [this] { FrameDrawn(); },
                          [this] { return game && !game->shoot.empty(); }};
  void FrameDrawn() {
    if (!game || game->shoot.empty()) return;
    const CapturedFrame f = CaptureFrame(game->shoot);
    if (game->shoot == "campaign_console_log.png") {
      gSeen.yellowPixels = Count(f, 0, 0, f.w, f.h, 255, 255, 50, 8);
      gSeen.redPixels = Count(f, 0, 0, f.w, f.h, 255, 50, 50, 8);
    }
    game->shoot.clear();
  }
  G* game = nullptr;
};

TEST(CampaignConsoleFlow, TypedMapAndIslandCommandsAnswerInTheirColours) {
  const std::string dir = FastFolder("campaign_console");
  PlayProgram<ConsoleGame, ConsoleServices<ConsoleGame>>(
      dir, gSeen, [](ConsoleServices<ConsoleGame>&) {
        int code = 0;
        if (!gSeen.failure.empty())
          code = 261;
        else if (gSeen.step != ConsoleGame::kDone)
          code = 262;
        else if (!gSeen.worldRefused)
          code = 263;
        else if (gSeen.linesChecked != static_cast<int>(Cases().size()))
          code = 264;
        // The replies show on screen in their colours.
        else if (gSeen.yellowPixels < 30 || gSeen.redPixels < 30)
          code = 265;
        else if (!gSeen.closed)
          code = 266;
        return code;
      });
}

TEST(CampaignConsoleFlow, CtrlClickWithDebugSecuresARegionAndAPlainClickTakesItsMission) {
  const std::string dir = FastFolder("campaign_shortcut", "  debug = 1,\n");
  PlayProgram<ShortcutGame, ConsoleServices<ShortcutGame>>(
      dir, gSeen, [](ConsoleServices<ShortcutGame>&) {
        int code = 0;
        if (!gSeen.failure.empty())
          code = 278;
        else if (gSeen.step != ShortcutGame::kEnd || !gSeen.ctrlSecured || !gSeen.plainOpened)
          code = 279;
        return code;
      });
}

}  // namespace
