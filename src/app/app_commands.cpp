// The developer-console commands that the application update answers itself. The first four
// are tested on every update; the rest form a chain in which only the first match acts, so a
// longer name stands before a shorter one that begins it ("debug unlock" before "debug").
#include <string>

#include "app/app.h"
#include "app/languages.h"
#include "app/settings.h"
#include "core/text_convert.h"

namespace {

// Toggles a setting and returns its new value.
bool Toggle(const std::string& key) {
  ToggleSetting(key);
  return GetSetting(key, 0) == 1;
}

}  // namespace

void CApp::AnswerConsoleCommands() {
  AppServices& s = services;

  if (s.ConsoleCommandIs("zud_clear")) {
    s.OverlayClearAllAchievements();
    s.ConsolePrintYellow("Clearing all ZUD Achievements");
  }
  if (s.ConsoleCommandIs("tut_reset")) s.ProfileClearTutorials();
  if (s.ConsoleCommandIs("zud_clear")) {
    std::string id = s.ConsoleCommandArgs("zud_clear");
    s.OverlayClearAchievement(id);
    s.ConsolePrintYellow("Clearing ZUD achievement " + id);
  }
  if (s.ConsoleCommandIs("hidebarks"))
    s.ConsolePrintYellow(Toggle("hidebarks") ? "Barks hidden!" : "Barks enabled!");

  if (s.ConsoleCommandIs("music_version")) {
    bool v2 = Toggle("music_version");
    SaveSettings();
    s.ConsolePrintYellow(v2 ? "Music Version 2" : "Music Version 1");
  } else if (s.ConsoleCommandIs("debug unlock")) {
    s.ProfileSetUnlockAll(true);
  } else if (s.ConsoleCommandIs("debug")) {
    bool on = Toggle("debug");
    SaveSettings();
    s.ConsolePrintYellow(on ? "Debug Mode ON" : "Debug Mode OFF");
  } else if (s.ConsoleCommandIs("backups")) {
    s.ConsolePrintYellow(Toggle("disable_backups") ? "Save Backups Disabled"
                                                   : "Save Backups Enabled");
  } else if (s.ConsoleCommandIs("resolution")) {
    std::vector<std::string> args = s.ConsoleCommandArgList("resolution");
    if (args.size() < 2) {
      s.ConsoleLog("Provide both width and height");
    } else {
      int w = StringToInt(args[0]), h = StringToInt(args[1]);
      if (window) SDL_SetWindowSize(window, w, h);
      OnWindowResize(w, h);
    }
  } else if (s.ConsoleCommandIs("help")) {
    for (const char* line :
         {"kill  - kill all enemies in the city", "rich  - make yourself rich",
          "event <name> - add event", "incident <name> - add incident",
          "invasion - add invasion event", "anim <name> = test animation",
          "sanim <name> = test animation (on board square)", "day <number> - set the current day"})
      s.ConsolePrintYellow(line);
  } else if (s.ConsoleCommandIs("unlock all") || s.ConsoleCommandIs("makeitso")) {
    s.ProfileUnlockAllPilots();
  } else if (s.ConsoleCommandIs("unlock ach")) {
    s.ProfileUnlockAllAchievements();
  } else if (s.ConsoleCommandIs("ach")) {
    s.ProfileMarkAchievementUnlocked(s.ConsoleCommandArgs("ach"));
  } else if (s.ConsoleCommandIs("setting")) {
    std::vector<std::string> args = s.ConsoleCommandArgList("setting");
    if (args.size() < 2) {
      s.ConsolePrintYellow("not enough arguments");
    } else {
      SetSetting(args[0], StringToInt(args[1]));
      s.ConsolePrintYellow("Setting " + args[0] + " set to " + args[1]);
    }
  } else if (s.ConsoleCommandIs("popups")) {
    s.ConsolePrintYellow(s.ToggleVoicePopups() ? "Enabled popups" : "Disabled popups");
  } else if (s.ConsoleCommandIs("set language")) {
    std::vector<std::string> args = s.ConsoleCommandArgList("set language");
    if (args.empty()) {
      s.ConsolePrintYellow("not enough arguments");
    } else {
      int index = GetLanguageIndex(args[0]);
      if (index == 0)
        s.ConsolePrintYellow("unknown language");
      else
        SetLanguage(index);
    }
  } else if (s.ConsoleCommandIs("set external profile")) {
    std::vector<std::string> args = s.ConsoleCommandArgList("set external profile");
    OnUserChanged(args.empty() ? std::string() : args[0]);
  } else if (s.ConsoleCommandIs("add mutate")) {
    std::string name = s.ConsoleCommandArgs("add mutate");
    int id = -1;
    if (name.empty()) {
      id = AddRandomMutation();
    } else {
      // A global that is missing or not a number names no mutation.
      if (!s.ScriptGlobalExists(name) || !s.ScriptGlobalInt(name, id)) {
        s.ConsoleLog("No mutation found");
        return;
      }
      AddMutation(id);
    }
    if (id == -1) return;
    s.ConsolePrintYellow("Added mutation: " + GetLeaderName(id));
    s.ConsolePrintYellow("Current mutations: " + GetMutationsText());
  } else if (s.ConsoleCommandIs("print mutate")) {
    s.ConsolePrintYellow(GetMutationsText());
  } else if (s.ConsoleCommandIs("clear mutate")) {
    ClearMutations();
    s.ConsolePrintYellow("Mutations Cleared!");
  }
}
