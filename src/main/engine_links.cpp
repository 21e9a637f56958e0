// Every link from a lower layer to a higher one, implemented by forwarding to the subsystem
// that answers it, and installed together.
#include "main/engine_links.h"

#include "app/game_event_log.h"
#include "app/language_text.h"
#include "app/languages.h"
#include "app/save_cache.h"
#include "app/settings.h"
#include "battle_ui/tip_box.h"
#include "battle_ui/tip_preview.h"
#include "battle_ui/voice_box.h"
#include "board/campaign_link.h"
#include "board/tip_link.h"
#include "board/voice_link.h"
#include "campaign/game_map.h"
#include "campaign/island_map.h"
#include "core/engine_link.h"
#include "devtools/console.h"
#include "game/game.h"
#include "game/save_text_link.h"
#include "lua_api/lua_api.h"
#include "main/run_links.h"
#include "profiles/current_squad_link.h"
#include "profiles/profile_store.h"
#include "progress/overlay_helper.h"
#include "render/animation.h"
#include "render/gl_layer.h"
#include "render/open_anim.h"
#include "render/resource_control.h"
#include "render/shaker.h"
#include "render/sound_hook.h"
#include "script/lua_env.h"
#include "script/settings_file.h"
#include "skills/tip_preview.h"
#include "sound/sound.h"
#include "sound/sound_host.h"
#include "text/font_control.h"
#include "text/text_layout.h"
#include "text/text_tables.h"
#include "text/time_text.h"
#include "ui/confirm_box.h"
#include "ui/gamepad.h"
#include "ui/mouse.h"
#include "ui/tooltip_shadow.h"
#include "ui/ui_box.h"
#include "units/console_link.h"
#include "units/pilot_records.h"
#include "upgrade/corp_store.h"

namespace {

// app: the settings file, the text look-ups and language switch, the
// scripts' time text, and the save-file check.
class GameSettingsHost : public SettingsHost {
 public:
  bool ReadSettingsFile(const std::string& path, SettingsFileContent& out) override {
    return ::ReadSettingsFile(path, out);
  }
};

class GameLanguageHost : public LanguageHost {
 public:
  std::string GetText(const std::string& key, const std::string& a, const std::string& b,
                      const std::string& c) override {
    return ::GetText(key, a, b, c);
  }
  void ClearTextLayoutCache() override { ::ClearTextLayoutCache(); }
  void SetCurrentLanguageName(const std::string& name) override { ::SetCurrentLanguageName(name); }
  void LoadFonts() override { g_FontControl.LoadFonts(); }
  bool HasTexts(const std::string& name) override { return HasLanguageTexts(name); }
  int GetControllerType() override { return OverlayHelper::GetGamepadType(); }
};

class GameScriptTimeText : public ScriptTimeText {
 public:
  std::string Format(const std::string& language, const std::string& hours,
                     const std::string& minutes, const std::string& seconds) override {
    return GetScriptTimeString(language, hours, minutes, seconds);
  }
};

// A save file counts as whole when it still compiles as Lua; the save cache then prefers it
// over its ".backup".
class LuaSaveFileCheck : public SaveFileCheck {
 public:
  bool Loads(const std::string& path) override {
    LuaEnv env;
    return !env.Init() && env.CompileFile(path, true);
  }
};

// render: the gamepad rumble, the tooltip shadow, the animations' sounds, and the resource
// loader's cursors, platform callbacks and fonts.
class GamepadRumble : public ShakeRumble {
 public:
  void Rumble(float strength, float milliseconds) override {
    gGamepad.Rumble(strength, milliseconds);
  }
};

class ToolkitTooltipShadow : public TooltipShadow {
 public:
  void Draw(const Rect2D& box) override { DrawTooltipShadow(box); }
};

class SoundSystemSound : public RenderSound {
 public:
  void Play(const std::string& name, const std::string& param, int value) override {
    PlaySound(name, param, value);
  }
};

class GameResourceHost : public ResourceHost {
 public:
  void RegisterCursor(const std::string& name, SDL_Surface* surface) override {
    gMouse.RegisterCursor(name, surface);
  }
  void ProcessData() override { OverlayHelper::ProcessData(); }
  void AddFontFile(const std::uint8_t* data, int size, const std::string& name) override {
    // The archive's font bytes stay for the rest of the run.
    g_FontControl.AddFontFile(data, size, name, true);
  }
  void FontFilesAhead(const std::vector<FontFileView>& files) override {
    g_FontControl.RasterizeAhead(files);
  }
  std::uint64_t FontTextureMemory() override { return GetFontTextureMemoryUsage(); }
};

// board: the units' lines on the developer console.
class DeveloperConsoleLink : public ConsoleLink {
 public:
  void ConsoleLog(const std::string& text) override { ::ConsoleLog(text); }
};

// app: the game-event log's radio lines go to the battle model's voice events.
class BoardRadioLink : public RadioLink {
 public:
  void TriggerVoiceEvent(const std::string& event, int id1, int id2, int extra) override {
    EngineLink<VoiceLink>::Get().TriggerVoiceEvent(event, id1, id2, extra);
  }
};

// board: the battle model's voice events go to the scripts, which queue the radio lines.
class BattleVoiceLink : public VoiceLink {
 public:
  void TriggerVoiceEvent(const std::string& event, int id1, int id2, int extra) override {
    ::TriggerVoiceEvent(event, id1, id2, extra);
  }
};

// The corporation of the run's island map; the defaults (sector 0) without a run.
Corporation RunCorporation(const GameMap* map) {
  if (map != nullptr) return map->islandMap.GetCorporation();
  Corporation none;
  none.sector = 0;
  return none;
}

// board: the current corporation and quest progress are those of the run (the one a load is
// reading, else the live one).
class CampaignQuestLink : public CampaignLink {
 public:
  Corporation GetCurrentCorporation() override { return RunCorporation(RunMap()); }
  void AddQuestProgress(int quest, int amount) override {
    if (GameMap* map = RunMap()) map->islandMap.GetQuest().AddProgress(quest, amount);
  }
  void SetQuestProgress(int quest, int value) override {
    if (GameMap* map = RunMap()) map->islandMap.GetQuest().SetProgress(quest, value);
  }

 private:
  static GameMap* RunMap() {
    Game* game = Game::Current();
    return game ? game->GetRunMap() : nullptr;
  }
};

// app: the options of a run save being read are the read's own until the load is accepted.
class LoadedRunSettings : public RunSettingsLink {
 public:
  std::optional<int> GetRunSetting(const std::string& key) override {
    Game* game = Game::Current();
    GameMap* map = game ? game->GetRunMap() : nullptr;
    return map ? map->GetLoadedSetting(key) : std::nullopt;
  }
};

// sound: the music reads the current corporation's map music and battle playlist.
class CampaignSoundHost : public SoundHost {
 public:
  SoundCorporation GetCurrentCorporation() override {
    Game* game = Game::Current();
    const Corporation corporation = RunCorporation(game ? game->GetGameMap() : nullptr);
    return SoundCorporation{corporation.mapMusic, corporation.music};
  }
};

// board: the tutorial tips the battle model asks for go through the tutorial gate.
// A run save holds reward records and objective lines besides points.
class GameSaveTextLink : public SaveTextLink {
 public:
  std::span<const SaveTextConstructor> RunSaveConstructors() override {
    return GameSaveTextConstructors();
  }
};

class TutorialTipLink : public TipLink {
 public:
  void ShowTutorialTip(const std::string& key, Point at, bool force) override {
    ::ShowTutorialTip(key, at, force);
  }
  void MarkTutorialSeen(const std::string& key) override { ::MarkTutorialSeen(key); }
  void CloseTipsAt(Point at) override { ::CloseTipsAt(at); }
};

// battle_ui: the tutorial gate's tips live on the root object's campaign map, when a run has
// made one.
class CampaignTutorialMap : public TutorialMap {
 public:
  bool HasMap() override { return Map() != nullptr; }
  bool IsTip() override { return Map() && Map()->IsTip(); }
  void AddTip(const std::string& key, Point at) override {
    if (GameMap* map = Map()) map->AddTip(key, at);
  }
  void CloseTipsAt(Point at) override {
    if (GameMap* map = Map()) map->CloseTipsAt(at);
  }
  void ClearTips() override {
    if (GameMap* map = Map()) map->ClearTips();
  }

 private:
  static GameMap* Map() {
    Game* game = Game::Current();
    return game ? game->GetGameMap() : nullptr;
  }
};

// profiles: the run's squad is the root object's campaign map's, when a run has made one.
class CampaignSquadLink : public CurrentSquadLink {
 public:
  SquadRecord GetCurrentSquad() override {
    Game* game = Game::Current();
    GameMap* map = game ? game->GetGameMap() : nullptr;
    return map ? map->squad.GetCurrentSquad() : SquadRecord();
  }
};

// skills: a weapon tooltip draws its weapon's tip preview from the battle panels' cache.
class CachedTipPreviews : public TipPreviewHost {
 public:
  void DrawTipPreview(const std::string& weapon, Point at) override {
    ::DrawTipPreview(GetTipPreview(weapon), at);
  }
};

}  // namespace

void InstallEngineLinks() {
  static GameSettingsHost settings;
  static GameLanguageHost language;
  static GameScriptTimeText timeText;
  static LuaSaveFileCheck saveFileCheck;
  static GamepadRumble rumble;
  static ToolkitTooltipShadow tooltipShadow;
  static SoundSystemSound sound;
  static GameResourceHost resources;
  static ThemedUiBoxes uiBoxes;
  static StoreConfirmItemView storeItems;
  static BoardRadioLink radio;
  static DeveloperConsoleLink console;
  static BattleVoiceLink voice;
  static CampaignQuestLink campaign;
  static CampaignSoundHost campaignSound;
  static LoadedRunSettings runSettings;
  static RunMapEventRecord runEvents;
  static RunSquadPassives passives;
  static TutorialTipLink tips;
  static GameSaveTextLink saveText;
  static CampaignTutorialMap tutorialMap;
  static CachedTipPreviews tipPreviews;
  static PilotRecords pilotRecords;
  static StoreProfileLink profileStore;
  static CampaignSquadLink currentSquad;

  EngineLink<SettingsHost>::Install(&settings);
  EngineLink<LanguageHost>::Install(&language);
  EngineLink<ScriptTimeText>::Install(&timeText);
  EngineLink<SaveFileCheck>::Install(&saveFileCheck);
  EngineLink<RadioLink>::Install(&radio);
  // script: the basic types in every environment and the game's classes in the game's.
  InstallLuaBindings();
  EngineLink<ShakeRumble>::Install(&rumble);
  EngineLink<TooltipShadow>::Install(&tooltipShadow);
  // text: the named boxes draw the toolkit's themed box and frame.
  EngineLink<UiBoxes>::Install(&uiBoxes);
  EngineLink<RenderSound>::Install(&sound);
  EngineLink<ResourceHost>::Install(&resources);
  EngineLink<ConfirmItemView>::Install(&storeItems);
  EngineLink<ConsoleLink>::Install(&console);
  EngineLink<VoiceLink>::Install(&voice);
  EngineLink<CampaignLink>::Install(&campaign);
  EngineLink<SoundHost>::Install(&campaignSound);
  EngineLink<RunSettingsLink>::Install(&runSettings);
  EngineLink<RunEventLink>::Install(&runEvents);
  EngineLink<PassiveSquadLink>::Install(&passives);
  EngineLink<TipLink>::Install(&tips);
  EngineLink<SaveTextLink>::Install(&saveText);
  EngineLink<TutorialMap>::Install(&tutorialMap);
  EngineLink<TipPreviewHost>::Install(&tipPreviews);
  // progress: the statistics' pilots are the units'.
  EngineLink<PilotLink>::Install(&pilotRecords);
  // progress: the current profile is the profile store's.
  EngineLink<ProfileLink>::Install(&profileStore);
  EngineLink<CurrentSquadLink>::Install(&currentSquad);
}
