// The board's developer console commands: sequences triggered on demand (drop-in, population
// banners, cave cracks and tentacles, the pod point, pings and alerts, a unit by type, the
// drawing scale, the map name, a stuck busy state, two interface settings, the mech travel).
// Answers go to the console in the reply colour; complaints in the log colour.
#include "board/board_console.h"

#include <string>

#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "core/colors.h"
#include "core/console_commands.h"
#include "core/text_convert.h"
#include "script/lua_env.h"

namespace {

Board* gConsoleBoard = nullptr;

// Where the "ping" and "alert" commands show.
const Point kTestPoint(5, 5);

using BoardCommand = void (*)(Board&, const ConsoleCall&);

void Add(ConsoleCommands& commands, const std::string& name, BoardCommand command) {
  commands.Add(name, [command](const ConsoleCall& call) {
    if (Board* board = Board::GetConsoleBoard())
      command(*board, call);
    else
      call.Pass();
  });
}

void AddPawnByType(Board& board, const ConsoleCall& call) {
  const std::string name = call.Args();
  if (name.empty()) {
    call.Log("Add pawn name");
    return;
  }
  if (!gActiveLua.Exists(name)) {
    call.Log("That pawn was not found");
    return;
  }
  call.Reply("Adding " + name);
  board.AddPawn(name, Point(-1, -1));
}

void SetScale(Board& board, const ConsoleCall& call) {
  const std::string amount = call.Args();
  if (amount.empty()) {
    call.Reply("Please specify scale amount");
    return;
  }
  // Text that is not a number gives 0, which turns the fixed scale off.
  board.boardScale = StringToFloat(amount);
}

}  // namespace

void Board::TakeConsoleCommands() { gConsoleBoard = this; }

void Board::ReleaseConsoleCommands() {
  if (gConsoleBoard == this) gConsoleBoard = nullptr;
}

Board* Board::GetConsoleBoard() { return gConsoleBoard; }

void RegisterBoardCommands(ConsoleCommands& commands) {
  Add(commands, "dropin", [](Board& board, const ConsoleCall&) {
    board.AddDelay(3.0f);
    board.ResetDropIn();
  });
  Add(commands, "pop", [](Board& board, const ConsoleCall& call) {
    const std::string key = call.Args();
    board.StartPopEvent(key.empty() ? "Opening" : key);
  });
  Add(commands, "crack", [](Board& board, const ConsoleCall&) { board.Crack(CRACK_LAVA); });
  Add(commands, "tentacle", [](Board& board, const ConsoleCall&) { board.Crack(CRACK_TENTACLE); });
  Add(commands, "podspace", [](Board& board, const ConsoleCall& call) {
    board.ChoosePodPoint();
    call.Reply("Selected pod space " + std::to_string(board.podPoint.x) + "," +
               std::to_string(board.podPoint.y) + "\n");
  });
  Add(commands, "ping",
      [](Board& board, const ConsoleCall&) { board.Ping(kTestPoint, COLOR_YELLOW); });
  Add(commands, "alert", [](Board& board, const ConsoleCall& call) {
    board.GetSpace(kTestPoint).ShowAlert(call.Args());
  });
  Add(commands, "pawn", AddPawnByType);
  Add(commands, "scale", SetScale);
  Add(commands, "mapinfo", [](Board& board, const ConsoleCall& call) {
    call.Reply("Map name = " + board.GetMapName());
  });
  Add(commands, "clearbusy", [](Board& board, const ConsoleCall&) { board.ClearBusy(); });
  for (const char* setting : {"vertical_UI", "vertical_art"}) {
    const std::string name = setting;
    commands.Add(name, [name](const ConsoleCall& call) {
      if (Board::GetConsoleBoard())
        SetSetting(name, StringToInt(call.Args()));
      else
        call.Pass();
    });
  }
  Add(commands, "time_travel", [](Board& board, const ConsoleCall&) { board.StartMechTravel(); });
}
