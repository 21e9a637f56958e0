#include "main/game_services.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

#include "app/app.h"
#include "app/file_helper.h"
#include "app/languages.h"
#include "app/save_flush.h"
#include "app/settings.h"
#include "battle_ui/voice_popups.h"
#include "board/board_console.h"
#include "board/map_data.h"
#include "campaign/campaign_commands.h"
#include "campaign/squad_commands.h"
#include "core/console_commands.h"
#include "devtools/console.h"
#include "devtools/imgui_glue.h"
#include "game/game.h"
#include "lua_api/lua_api.h"
#include "main/content_check.h"
#include "mission/board_manager.h"
#include "mission/mission_console.h"
#include "mission/victory_screen.h"
#include "profiles/profile_commands.h"
#include "profiles/profile_store.h"
#include "progress/overlay_helper.h"
#include "progress/progress_commands.h"
#include "render/program_cache.h"
#include "render/resource_control.h"
#include "render/texture_loader.h"
#include "script/lua_env.h"
#include "script/script_commands.h"
#include "sound/sound.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "text/thai_breaker.h"
#include "ui/bar_blink.h"
#include "ui/gamepad.h"
#include "ui/mouse.h"
#include "ui/text_field.h"
#include "upgrade/corp_store.h"

namespace {

void Log(const char* line) {
  printf("%s\n", line);
  fflush(stdout);
}

constexpr std::optional<int> kGoOn = std::nullopt;

// The beginnings of the archive names of the pictures the title draws: its backdrop and the
// logo in the current language, the profile window with its close button and the pilots it
// shows, the pointer, and the null picture. Not the loading screen's (drawn only on a slow
// start, stored then) nor the gamepad's glyphs (the title starts in mouse mode; they are stored
// by the first frame that draws them, if the loader has not stored them already).
std::vector<std::string> TitlePictures() {
  return {"img/main_menus/bg",
          IsJapanese() ? "img/main_menus/title_large_jp.png" : "img/main_menus/title_large.png",
          "img/mouse/",
          "img/window_",
          "img/ui/x.png",
          "img/portraits/pilots/Pilot_Artificial.png",
          "img/portraits/pilots/Pilot_Original.png",
          "img/nullResource.png"};
}

// A step that cannot fail.
std::function<std::optional<int>(CApp&)> Always(void (*step)()) {
  return [step](CApp&) {
    step();
    return kGoOn;
  };
}

}  // namespace

namespace {

// Each command's one line, which "help <command>" prints and the guide lists (a test keeps the
// guide's list equal to this one, and every registered command in it). Where a command acts only
// in one place, the line ends with that place.
constexpr std::pair<const char*, const char*> kCommandLines[] = {
    {"ach", "<id>: records the achievement as unlocked in the profile and shows its notice"},
    {"add mutate", "[global]: adds the leader mutation that the global numbers, or a random one"},
    {"advanced", "opens the advanced options (hangar)"},
    {"alert", "<text>: shows the text as an alert on the test tile (battle)"},
    {"backups", "switches the save backups off, or on again"},
    {"boss", "runs the island's turns on to the fourth, which starts its end (island)"},
    {"clear mutate", "removes every leader mutation"},
    {"clearbusy", "stops whatever keeps the board busy (battle)"},
    {"corp", "<id>: says so when no corporation has that id (island)"},
    {"cores", "<n>: gives the squad n reactor cores (map)"},
    {"crack", "cracks the ground into lava (battle)"},
    {"debug", "switches debug mode, which the map editor and the console's Lua mode need"},
    {"debug unlock", "unlocks everything in the profile"},
    {"debugai", "shows or hides the enemy planner's overlay (battle)"},
    {"display", "switches the battle's display mode (battle)"},
    {"drop", "launches the squad as the hangar's start button does (hangar)"},
    {"dropin", "plays the units' drop onto the board again (battle)"},
    {"end", "wins the battle at once, placing the mechs first during deployment (battle)"},
    {"explore", "offers a mission in every region of the island (island)"},
    {"final", "plays the ending with two sample pilots (title); opens the final mission (island)"},
    {"help", "[command]: lists the commands, or prints the line of the one named"},
    {"hide", "hides or shows the battle's panels (battle)"},
    {"hidebarks", "hides the units' spoken lines, or shows them again"},
    {"history", "prints the battle's history of turns (battle)"},
    {"human", "<pilot id>: shows the pilot's unlock notice"},
    {"instantwin", "wins the battle and stops what the board is doing (battle)"},
    {"joymode", "<n>: sets the battle view's gamepad mode (battle)"},
    {"kill", "kills every enemy on the board (battle)"},
    {"lengthtest", "prints the weapon names too wide for the item boxes (map)"},
    {"leave", "leaves the island as secured (island)"},
    {"loadfonts", "reads the font styles again"},
    {"makeitso", "unlocks every pilot in the profile"},
    {"map", "[name] [tileset]: prints a random map from the map scripts (map)"},
    {"mapedit", "opens or closes the map editor; needs debug mode"},
    {"mapinfo", "prints the board's map name (battle)"},
    {"mission", "<id> [map]: puts that mission on the island's first region (island)"},
    {"money", "<n>: gives the squad n reputation (map)"},
    {"morale", "<n>: changes the power grid by n (map)"},
    {"music_version", "switches between the two versions of the music"},
    {"newisland", "lays the island's regions out again, each with a new mission (island)"},
    {"people", "<n>: adds n to the profile's saved people (map)"},
    {"pawn", "<type>: puts a unit of that type on the board (battle)"},
    {"pilot", "[id]: gives the squad that pilot, or a random one (map)"},
    {"ping", "pings the test tile (battle)"},
    {"pod", "drops a time pod holding a pilot and a core (battle)"},
    {"podspace", "picks the pod's tile and prints it (battle)"},
    {"pop", "[key]: plays the board's pop-up event, Opening without a key (battle)"},
    {"popups", "switches the voice pop-ups off, or on again"},
    {"power", "<n>: changes the run's power grid by n"},
    {"print mutate", "prints the leader mutations in play"},
    {"rain", "[amount] [seconds]: starts rain on the board (battle)"},
    {"reload scripts",
     "runs the scripts again and keeps the run; in the hangar also reads the texts again"},
    {"repair", "<n>: gives the squad n repair kits (map)"},
    {"reset", "shows the title again (hangar); replays the results screen's reveal (results)"},
    {"resist", "counts a building that resisted damage (battle)"},
    {"resolution", "<width> <height>: resizes the window"},
    {"reward", "opens the corporation's reward window (map)"},
    {"rich", "gives the squad 1000 reputation and 30 cores (map)"},
    {"save", "writes the run to saveData.lua"},
    {"scale", "<factor>: fixes the board's scale; 0 lets it follow the window (battle)"},
    {"secret", "makes the secret pod when the battle can reveal one (battle)"},
    {"secure", "secures the next island (island)"},
    {"set external profile", "<name>: switches to that user's profile"},
    {"set language", "<language>: sets the game's language"},
    {"setting", "<key> <number>: sets the setting"},
    {"skill", "<skill id>: gives every mech's pilot that first skill (map)"},
    {"snow", "[amount] [seconds]: starts snow on the board (battle)"},
    {"sounds", "prints the log of the sounds asked for"},
    {"state", "plays the player's turn banner again (battle)"},
    {"store", "opens the store (map)"},
    {"tentacle", "cracks the ground for a tentacle (battle)"},
    {"test", "shows the cores alert (map)"},
    {"text", "[event] [unit] [unit]: plays that voice event (map, battle)"},
    {"tileset", "<name>: draws the board with that tileset (battle)"},
    {"time_travel", "starts the mechs' time travel (battle)"},
    {"timeline", "taken and does nothing (island)"},
    {"turn", "<n>: sets the battle's turn (battle)"},
    {"tut_reset", "forgets which tutorials the profile has seen"},
    {"tutorial", "starts the combat tutorial (map)"},
    {"undolast", "loads undoLastSave.lua, the run before its last action"},
    {"undoturn", "loads undoSave.lua, the run at the turn's start"},
    {"undrop", "calls the launch back (hangar)"},
    {"unlock ach", "unlocks every achievement in the profile"},
    {"unlock all", "unlocks every pilot in the profile"},
    {"upgrade", "taken and does nothing (map)"},
    {"vertical_UI", "<0 or 1>: sets the vertical panels setting (battle)"},
    {"vertical_art", "<0 or 1>: sets the vertical art setting (battle)"},
    {"victory", "ends the run as won"},
    {"weapon", "[id]: gives the squad that weapon, or a random one (map)"},
    {"win", "wins the battle at once, placing the mechs first during deployment (battle)"},
    {"xp", "<n>: gives every pilot of the squad n experience (map)"},
    {"zoom", "<scale>: fixes the island map's zoom; 0 lets it follow the window (island)"},
    {"zud_clear", "[id]: clears every achievement, and with an id also that one"},
};

}  // namespace

void RegisterConsoleCommands(ConsoleCommands& commands, CApp& app) {
  app.RegisterCommands(commands);
  RegisterScriptCommands(commands, gActiveLua);
  RegisterSoundCommands(commands);
  RegisterProgressCommands(commands);
  RegisterProfileCommands(commands);
  RegisterVoicePopupCommands(commands);
  RegisterBoardCommands(commands);
  RegisterBoardViewCommands(commands);
  RegisterGameCommands(commands);
  RegisterMissionCommands(commands);
  RegisterCampaignCommands(commands);
  RegisterSquadCommands(commands);
  RegisterVictoryScreenCommands(commands);
  for (const auto& [name, line] : kCommandLines) commands.Describe(name, line);
}

bool KorvaneServices::TakeArgument(const std::string& arg) {
  if (arg == "force_alsa_audio") {
    SetForceAlsa(true);
    return true;
  }
  if (arg == "disable_hw_cursor") {
    gMouse.SetSoftwareCursor(true);
    return true;
  }
  return false;
}

// The start-up, in order. A step that fails ends the run with its exit status.
std::vector<StartupStep> KorvaneServices::StartupSteps() {
  return {
      // The archive is read, and its pictures decoded, beside the steps up to "resources". The
      // title's own pictures are stored before its first frame, the rest after it: only the
      // title's, and those whose loading needs their pixels, decode before the scripts are in.
      {"archive read-ahead", "", Always([] {
         SetPicturesStoredLater(true, TitlePictures());
         gResourceControl.ReadAhead();
       })},
      // The dictionary loads beside the window's start; no text is laid out before it is in.
      {"thai line breaker", "Initializing Thai line breaker...", Always(StartOpeningThaiBreaker)},
      {"window and drawing", "",
       [](CApp& app) -> std::optional<int> {
         // The drawing layer's programs load as the last run left them, when it could.
         SetProgramCacheFolder(GetCacheFolder() + "programs/");
         return app.OnInit() ? kGoOn : -1;
       }},
      {"thai dictionary", "",
       [](CApp&) -> std::optional<int> {
         if (FinishOpeningThaiBreaker()) return kGoOn;
         Log("Error initializing Thai line breaker");
         return -1;
       }},
      {"platform link", "", Always([] {
         fflush(stdout);
         OverlayHelper::Init();
       })},
      {"scripts", "Initializing Lua Environment",
       [](CApp&) {
         Log("Flushed stdout before initializing");
         if (!gActiveLua.Init()) printf("Lua Initialized\n");
         return kGoOn;
       }},
      // The texts first: a language whose texts are missing is not applied.
      {"texts", "Initializing texts", Always(InitLanguageTexts)},
      {"language", "Setting language", Always(ApplyLanguage)},
      {"resource control", "Initializing resource control",
       Always([] { gResourceControl.Init(); })},
      {"resource loader", "Preparing resource loader",
       [](CApp& app) {
         gResourceControl.SetUseFrameBuffer(app.RendersThroughFrameBuffer());
         gResourceControl.SetWindow(app.GetWindow());
         gResourceControl.SetWindowOpenedAt(app.WindowOpenedAt());
         return kGoOn;
       }},
      // Only once the start has taken long enough for a player to see it: a quick start goes
      // from the black window straight to the title.
      {"loading bar", "", Always([] {
         if (gResourceControl.ShowLoadingProgress()) Log("Rendered a loading bar frame");
       })},
      {"sound", "Starting audio library...", Always([] { InitSound(); })},
      {"styles", "", Always([] { g_FontControl.LoadStyleScript(); })},
      {"console", "",
       [](CApp& app) {
         ConsoleInit();
         GetConsoleCommands().Clear();
         RegisterConsoleCommands(GetConsoleCommands(), app);
         return kGoOn;
       }},
      {"resources", "Retrieving resources...",
       [](CApp& app) -> std::optional<int> {
         ResourceLoadResult loaded = gResourceControl.LoadResources(app);
         if (loaded == ResourceLoadResult::Loaded) return kGoOn;
         Log("Resource Loading Failure (or voluntary quit)!");
         // A quit during loading has asked for its settings save: start that flush so that
         // main's wait drains it before the process ends.
         UpdateSaveFlush();
         // A missing or damaged archive is a failure, not a normal end.
         return loaded == ResourceLoadResult::Quit ? 0 : 2;
       }},
      {"profiles", "", Always([] {
         LoadAllProfiles();
         OverlayHelper::StoreStatsAndAchievements();
       })},
      {"pointer", "Mouse initialization...", Always(LoadTooltipFile)},
      {"map data", "Loading map data...", Always(LoadAllMaps)},
      {"content check", "", Always([] { CheckContent(); })},
      {"imgui", "Initializing ImGui...", Always(ImGuiGlue_Init)},
      {"music version", "", Always([] { SetSetting("music_version", 0); })},
  };
}

GameRoot* KorvaneServices::CreateGame() { return new Game(); }

void KorvaneServices::BeginFrame() { ImGuiGlue_NewFrame(); }

void KorvaneServices::Update(bool reloading) {
  // The first frame, the title's, has been shown: the pictures left for later are stored
  // beside the frames from now on.
  if (++framesUpdated_ == 2 && storeRestOnThread) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (window) GL_StoreWaitingTextures(window);
  }
  // The font faces and the other languages' text tables left for their first use are made one
  // a frame after it, so that no later frame makes many at once.
  if (framesUpdated_ >= 2 && !g_FontControl.MakeOneWaitingFace()) LoadOneWaitingTextFolder();
  UpdateBarBlink();
  CorpStore::UpdateEquippedScroll();
  ConsoleRunCommand();
  if (reloading) gResourceControl.ReloadData();
  gMouse.UpdateHoverTime();
  UpdateSound();
  OverlayHelper::ProcessData();
}

void KorvaneServices::FrameShown(GameRoot* game) {
  // The programs loaded from their files up to this frame have drawn it: the next start may
  // take them again, even when this one ends right after its first frame.
  ProgramCacheFrameShown();
  if (titleSignal_.IsWaiting()) titleSignal_.FrameShown(dynamic_cast<Game*>(game));
}

std::string KorvaneServices::ScriptError() { return gActiveLua.GetErrorShown(); }
void KorvaneServices::DismissScriptError() { gActiveLua.ClearError(); }

bool KorvaneServices::ReloadLayout() {
  if (!gActiveLua.IsLoaded()) return false;
  gActiveLua.LoadFile(GetWorkingDir() + "scripts/images.lua");
  g_FontControl.LoadStyleScript();
  return true;
}

void KorvaneServices::StylesChanged() { g_FontControl.ClearStyleCache(); }
void KorvaneServices::SetMute(bool muted) { ::SetMute(muted); }
void KorvaneServices::SaveProgress(int) { GetProfile("").FlushBufferedSaves(); }

void KorvaneServices::UserChanged() {
  ApplySoundSettings();
  LoadAllProfiles();
}

void KorvaneServices::ReleaseGraphics() {
  gResourceControl.FreeImages();
  g_FontControl.FreeAllFonts();
  ImGuiGlue_Shutdown();
  renderer_.Release();
}

void KorvaneServices::Shutdown() {
  FreeThaiBreaker();
  ReleaseSound();
  ConsoleShutdown();
  OverlayHelper::Shutdown();
}

// Input.
void GameInput::BeginFrame() {
  ImGuiGlue_SetMouseWheel(0.0f);
  gMouse.BeginFrame();
}
bool GameInput::TakeKey(int key, bool down) {
  return down ? TextFieldKeyDown(key, 0) : TextFieldKeyUp(key);
}
void GameInput::AfterKey(int scancode, bool down) { ImGuiGlue_OnKey(scancode, down); }
bool GameInput::ConsoleTakesKey(int key, bool down) {
  if (!down) return IsConsoleOpen();
  if (key == SDLK_BACKQUOTE) {
    ConsoleToggle();
    return true;
  }
  if (!IsConsoleOpen()) return false;
  ConsoleKey(key);
  return true;
}
void GameInput::Text(const std::string& text) {
  QueueTextInput(text);
  ImGuiGlue_OnText(text);
}
bool GameInput::IsTyping() { return IsAnyTextFieldActive() || ImGuiGlue_WantsTextInput(); }
void GameInput::Wheel(float amount) { ImGuiGlue_SetMouseWheel(amount); }
void GameInput::PointerMoved(Point p) { gMouse.SetPosition(p.x, p.y); }
void GameInput::PointerButton(int state, int button, int clicks) {
  if (button == 1 || button == 3) {
    ImGuiGlue_OnMouseButton(button == 1 ? 0 : 1, state == 1);
    gMouse.OnButton(state, clicks);
  }
}
Point GameInput::PointerPosition() { return gMouse.GetPosition(); }
void GameInput::GamepadStick(int x, int y) { gGamepad.UpdateStick(x, y); }
int GameInput::TakeGamepadPress() { return gGamepad.TakeLastPressed(); }
int GameInput::TriggerState(int button, int value) {
  return gGamepad.TriggerToButton(button, value);
}
int GameInput::DpadToDirection(int button) { return ::DpadToDirection(button); }
void GameInput::GamepadButton(int state, int button) { gGamepad.SetButtonState(state, button); }
void GameInput::ControllerPresent(bool present) { gGamepad.SetControllerPresent(present); }

// The frame's content.
void GameFrameContent::DrawScreen(GameRoot* game) {
  if (game) game->Draw();
  CallDrawCall();
}
float GameFrameContent::PrintWrapped(const std::string& text, int x, int y, int width, int font) {
  return static_cast<float>(y) + ::PrintStringWrapped(font, width, text, x, y, COLOR_WHITE).y;
}
void GameFrameContent::PrintCentered(const std::string& text, int x, int y, int font) {
  ::PrintStringCentered(font, Point(x, y), text, COLOR_WHITE);
}
void GameFrameContent::DrawOverlays() {
  ImGuiGlue_Render();
  gMouse.Draw();
}
void GameFrameContent::DrawConsole() { ConsoleDraw(); }
