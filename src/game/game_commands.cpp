#include "app/settings.h"
#include "core/console_commands.h"
#include "core/text_convert.h"
#include "game/game.h"
#include "menus/main_menu.h"
#include "text/font_control.h"
#include "text/text_tables.h"

void RegisterGameCommands(ConsoleCommands& commands) {
  commands.Add("save", [](const ConsoleCall& call) {
    if (Game* game = Game::Current())
      game->Save("saveData.lua");
    else
      call.Pass();
  });
  commands.Add("undolast", [](const ConsoleCall& call) {
    if (Game* game = Game::Current())
      game->LoadSave("undoLastSave.lua");
    else
      call.Pass();
  });
  commands.Add("undoturn", [](const ConsoleCall& call) {
    if (Game* game = Game::Current())
      game->LoadSave("undoSave.lua");
    else
      call.Pass();
  });
  commands.Add("loadfonts", [](const ConsoleCall& call) {
    g_FontControl.LoadStyleScript();
    call.Reply("Reloaded all font styles");
  });
  commands.Add("mapedit", [](const ConsoleCall& call) {
    if (GetSetting("debug", 0) != 1) {
      call.Reply("the map editor needs debug mode: enter \"debug\" first");
      return;
    }
    if (Game* game = Game::Current()) game->ToggleMapEditor();
  });
  commands.Add("power", [](const ConsoleCall& call) {
    if (Game* game = Game::Current())
      game->AddPower(StringToInt(call.Args()));
    else
      call.Pass();
  });
  commands.Add("victory", [](const ConsoleCall& call) {
    if (Game* game = Game::Current())
      game->DeclareVictory();
    else
      call.Pass();
  });
  // The hangar's: the advanced options, a launch, and back to idle. Only on the main menu.
  const auto hangar = []() -> Hangar* {
    Game* game = Game::Current();
    if (game == nullptr || game->GetMode() != GameMode::kMainMenu) return nullptr;
    return &game->GetMainMenu().GetHangar();
  };
  // The title's: "reset" shows it again, "final" plays the ending with two sample pilots.
  commands.Add("reset", [hangar](const ConsoleCall& call) {
    if (hangar() != nullptr)
      Game::Current()->GetMainMenu().Enter(false);
    else
      call.Pass();
  });
  commands.Add("final", [hangar](const ConsoleCall& call) {
    if (hangar() != nullptr)
      Game::Current()->GetMainMenu().GetEnding().Start({"Rook Adair", "Mira Holt"}, 30502);
    else
      call.Pass();
  });
  commands.Add("advanced", [hangar](const ConsoleCall& call) {
    if (Hangar* h = hangar())
      h->GetAdvancedOptions().Open();
    else
      call.Pass();
  });
  commands.Add("drop", [hangar](const ConsoleCall& call) {
    if (Hangar* h = hangar())
      h->StartGame();
    else
      call.Pass();
  });
  commands.Add("undrop", [hangar](const ConsoleCall& call) {
    if (Hangar* h = hangar())
      h->ResetLaunch();
    else
      call.Pass();
  });
  // After the scripts' own reload, which answers first: the font styles, which the font control
  // runs into the game's state itself, are read into the fresh state wherever the reload
  // happened; in the hangar, where no run holds texts on screen, the text tables are read again
  // too.
  commands.Add("reload scripts", [hangar](const ConsoleCall& call) {
    g_FontControl.LoadStyleScript();
    // Outside the hangar the scripts' own reload takes the line alone.
    if (hangar() == nullptr) return call.Pass();
    ClearLanguageTexts();
    InitLanguageTexts();
    call.Reply("Texts reloaded");
  });
}
