/*
 * Registers console commands that change the live squad or open its windows. Each command goes
 * through Add, whose wrapper looks up the squad at the moment of the call and then runs the
 * handler or passes the call on. Handlers therefore get an existing squad and hold no pointer to
 * it between calls.
 */
#include "campaign/squad_commands.h"

#include <memory>
#include <string>

#include "campaign/game_map.h"
#include "campaign/squad_control.h"
#include "core/console_commands.h"
#include "core/text_convert.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

using SquadCommand = void (*)(SquadControl&, const ConsoleCall&);

// The live map's squad between missions; none otherwise.
SquadControl* LiveSquad() {
  GameMap* map = GameMap::GetConsoleMap();
  if (map == nullptr || map->missionPlayer != nullptr || map->resultScreen != nullptr)
    return nullptr;
  return &map->squad;
}

void Add(ConsoleCommands& commands, const std::string& name, SquadCommand command) {
  // The lambda captures a plain function pointer, so a handler must be a free function or a lambda
  // without captures.
  commands.Add(name, [command](const ConsoleCall& call) {
    if (SquadControl* squad = LiveSquad())
      command(*squad, call);
    else
      call.Pass();
  });
}

void MoneyCommand(SquadControl& squad, const ConsoleCall& call) {
  squad.GetMeter().AddReputation(StringToInt(call.Args()));
  call.Reply(call.Args() + " reputation added!");
}

// Kits are counted without the gain sound.
void RepairCommand(SquadControl& squad, const ConsoleCall& call) {
  ReputationMeter& meter = squad.GetMeter();
  meter.SetRepairs(meter.GetRepairs() + StringToInt(call.Args()));
  call.Reply(call.Args() + " repair kits added!");
}

void CoresCommand(SquadControl& squad, const ConsoleCall& call) {
  // Goes through SquadControl::AddCores, so a negative number can reach installed cores: with 2
  // spare, "-5" asks the upgrade screen to remove 3.
  squad.AddCores(StringToInt(call.Args()));
  call.Reply(call.Args() + " cores added!");
}

// A pilot type the scripts define, or a random one by the scripts' rarity when none is named.
void PilotCommand(SquadControl& squad, const ConsoleCall& call) {
  const std::string id = call.Args();
  if (id.empty()) {
    squad.GetUpgradeScreen().AddPilot(CallLuaFunction<std::string>(gActiveLua, "getPilotDrop"));
    call.Reply("Added random pilot using RARITY!!");
    return;
  }
  // A name the scripts don't have is answered here and does not reach AddPilot.
  if (!gActiveLua.Exists(id)) {
    call.Reply(id + " doesn't exist!");
    return;
  }
  squad.GetUpgradeScreen().AddPilot(id);
  call.Reply(id + " pilot added!");
}

void RichCommand(SquadControl& squad, const ConsoleCall& call) {
  squad.GetMeter().AddReputation(1000);
  // The meter is raised directly and RemoveCores(0) follows, the same two steps
  // SquadControl::AddCores takes for a gain.
  squad.GetMeter().AddCores(30);
  squad.GetUpgradeScreen().RemoveCores(0);
  call.Reply("You are rich!");
}

void SkillCommand(SquadControl& squad, const ConsoleCall& call) {
  // Mechs without a pilot are skipped, and no reply is given.
  for (Pawn* mech : squad.GetPawns())
    if (mech->HasPilot()) mech->GetPilot()->ForceFirstSkill(call.Args());
}

}  // namespace

void RegisterSquadCommands(ConsoleCommands& commands) {
  // Taken and left alone: the upgrade screen has no command of its own.
  Add(commands, "upgrade", [](SquadControl&, const ConsoleCall&) {});
  Add(commands, "store", [](SquadControl& squad, const ConsoleCall&) { squad.GetStore().Open(); });
  Add(commands, "reward",
      [](SquadControl& squad, const ConsoleCall&) { squad.GetCorpReward().Open(); });
  Add(commands, "money", MoneyCommand);
  Add(commands, "repair", RepairCommand);
  Add(commands, "cores", CoresCommand);
  Add(commands, "pilot", PilotCommand);
  Add(commands, "rich", RichCommand);
  Add(commands, "xp", [](SquadControl& squad, const ConsoleCall& call) {
    squad.AddXpToAll(StringToInt(call.Args()));
  });
  Add(commands, "skill", SkillCommand);
}
