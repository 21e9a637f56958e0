// Fuzz target: any text run as save text, as a battle state reaches the game inside a run's
// save (the game's save-text constructors, in the game's state), and the table it leaves under
// "map_data" (or, without one, the whole environment) handed to the board's reader; a block that
// was read is then updated for a few frames, as the mission would. The game's scripts are loaded
// once, so that units can be made. A damaged block must be refused or read; it must never crash,
// and the board must answer queries and update afterwards.
#include <cstdint>
#include <cstdlib>
#include <luabind/object.hpp>
#include <string>

#include "app/game_event_log.h"
#include "board/board.h"
#include "lua_api/lua_api.h"
#include "script/lua_env.h"
#include "script/save_text.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"

namespace {

constexpr int kFrames = 4;

bool Setup() {
  InstallLuaBindings();
  if (gActiveLua.Init()) abort();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = Setup();
  (void)ready;
  lua_State* L = gActiveLua.L();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  // A smaller budget than a save's keeps the runs quick; the limits are tested elsewhere.
  if (!RunSandboxedSaveText(L, text, "=fuzz", GameSaveTextConstructors(),
                            SaveTextBudget{200000, 8u << 20}, error))
    return 0;
  LuaTable env{luabind::object(luabind::from_stack(L, -1))};
  lua_pop(L, 1);
  {
    Board board;
    if (board.ReadState(env.Exists("map_data") ? env.GetTable("map_data") : env)) {
      for (int frame = 0; frame < kFrames; ++frame) {
        GameEventLog::EndFrame();
        board.Update();
      }
    }
    const Point size = board.GetSize();
    for (int x = -1; x <= size.x; ++x)
      for (int y = -1; y <= size.y; ++y) {
        board.GetTerrain(x, y);
        board.GetPawn(Point(x, y));
      }
    board.ClearEmergeQueue();
    board.ClearBoard();
  }
  gPawnFactory.DeletePawnsExcept({});
  GameEventLog::Reset();
  Pawn::ResetIdCounter();
  lua_gc(L, LUA_GCCOLLECT, 0);
  return 0;
}
