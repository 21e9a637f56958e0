// The developer-console commands that belong to the frame: settings switches, the window size,
// the language, the user folder and the mutation list.
#include <string>

#include "app/app.h"
#include "app/languages.h"
#include "app/settings.h"
#include "core/console_commands.h"
#include "core/text_convert.h"

namespace {

// Toggles a setting and returns its new value.
bool Toggle(const std::string& key) {
  ToggleSetting(key);
  return GetSetting(key, 0) == 1;
}

}  // namespace

void CApp::RegisterCommands(ConsoleCommands& commands) {
  commands.Add("hidebarks", [](const ConsoleCall& call) {
    call.Reply(Toggle("hidebarks") ? "Barks hidden!" : "Barks enabled!");
  });
  commands.Add("music_version", [](const ConsoleCall& call) {
    bool v2 = Toggle("music_version");
    SaveSettings();
    call.Reply(v2 ? "Music Version 2" : "Music Version 1");
  });
  commands.Add("debug", [](const ConsoleCall& call) {
    bool on = Toggle("debug");
    SaveSettings();
    call.Reply(on ? "Debug Mode ON" : "Debug Mode OFF");
  });
  commands.Add("backups", [](const ConsoleCall& call) {
    call.Reply(Toggle("disable_backups") ? "Save Backups Disabled" : "Save Backups Enabled");
  });
  commands.Add("resolution", [this](const ConsoleCall& call) {
    std::vector<std::string> args = call.ArgList();
    if (args.size() < 2) {
      call.Log("Provide both width and height");
      return;
    }
    int w = StringToInt(args[0]), h = StringToInt(args[1]);
    if (window) SDL_SetWindowSize(window, w, h);
    OnWindowResize(w, h);
    // Without a window manager nothing else keeps the grown window on its display.
    if (window) KeepWindowOnScreen();
  });
  // The commands registered when it runs, several to a line; with a command's name, that
  // command's one line.
  commands.Add("help", [&commands](const ConsoleCall& call) {
    const std::string asked = call.Args();
    if (!asked.empty()) {
      if (!commands.Has(asked)) {
        call.Log("No command called " + asked + "; help lists them.");
        return;
      }
      call.Reply(commands.HelpLine(asked));
      return;
    }
    call.Reply("Commands:");
    std::string line;
    for (const std::string& name : commands.Names()) {
      if (!line.empty() && line.size() + name.size() > 90) {
        call.Reply(line + ",");
        line.clear();
      }
      line += (line.empty() ? "" : ", ") + name;
    }
    if (!line.empty()) call.Reply(line);
  });
  commands.Add("setting", [](const ConsoleCall& call) {
    std::vector<std::string> args = call.ArgList();
    if (args.size() < 2) {
      call.Reply("not enough arguments");
      return;
    }
    SetSetting(args[0], StringToInt(args[1]));
    call.Reply("Setting " + args[0] + " set to " + args[1]);
  });
  commands.Add("set language", [](const ConsoleCall& call) {
    std::vector<std::string> args = call.ArgList();
    if (args.empty()) {
      call.Reply("not enough arguments");
      return;
    }
    int index = GetLanguageIndex(args[0]);
    if (index == 0) {
      call.Reply("unknown language");
    } else if (!IsLanguageShipped(index)) {
      // The language menu does not offer it either: nothing changes.
      call.Reply("language " + GetLanguageName(index) + " is not offered in this game");
    } else {
      SetLanguage(index);
      call.Reply("language set to " + GetLanguageName(index));
    }
  });
  commands.Add("set external profile", [this](const ConsoleCall& call) {
    std::vector<std::string> args = call.ArgList();
    OnUserChanged(args.empty() ? std::string() : args[0]);
  });
  commands.Add("print mutate", [](const ConsoleCall& call) { call.Reply(GetMutationsText()); });
  commands.Add("clear mutate", [](const ConsoleCall& call) {
    ClearMutations();
    call.Reply("Mutations Cleared!");
  });
}
