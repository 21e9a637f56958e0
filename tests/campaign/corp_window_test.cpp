// The corporation's headquarters window with the game's scripts, texts, fonts and pictures,
// without a window (it draws into a recorder): a corporation without an office, the CEO's
// welcome in the radio popup, and the corporation's map music and its move. Frames take 0.01 s
// each.

#include "campaign/corp_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "board/campaign_link.h"
#include "board/recorded_screen.h"
#include "campaign/island_map.h"
#include "core/engine_link.h"
#include "render/gl_primitives.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "sound/sound_state.h"
#include "support/corp_window_fixture.h"
#include "text/text_tables.h"

namespace {

class CorpWindowTest : public CorpWindowFixture<RecordedScreenBase> {
 protected:
  void Frame(CorpWindow& w) {
    BeginFrame(width, height);
    DrawRect(0, 0, static_cast<float>(width), static_cast<float>(height), GL_Color(40, 70, 110, 1));
    w.Draw();
  }
};

TEST_F(CorpWindowTest, ACorporationWithoutAnOfficeNeverOpensIt) {
  SetUpAt(1280, 720);
  corporationLink.corporation.office = "";
  CorpWindow window;
  window.Show(GetScreenCenter());
  EXPECT_FALSE(window.IsOpen());
  EXPECT_EQ(Played(CorpWindow::kShowSound), 0);
}

TEST_F(CorpWindowTest, AnEmptyWelcomeKeepsThePopupSilentAndAQuietPopupHearsItAgain) {
  SetUpAt(1280, 720);
  struct Case {
    std::string welcome;
    bool speaks;
  };
  for (const Case& c : {Case{"", false}, Case{"CEO_Dune_Welcome_Message", true}}) {
    corporationLink.corporation.welcome = c.welcome;
    CorpWindow window;
    window.Show(GetScreenCenter());
    for (int i = 0; i < 200 && window.GetOpenAnim().active; ++i) Frame(window);
    for (int i = 0; i < 100 && window.GetTitleAnim().active; ++i) Frame(window);
    Frame(window);
    EXPECT_EQ(window.GetVoice().IsActive(), c.speaks) << c.welcome;
    if (!c.speaks) continue;
    // Once the popup has gone quiet the line is given again.
    window.GetVoice().Clear();
    EXPECT_FALSE(window.GetVoice().IsActive());
    Frame(window);
    EXPECT_TRUE(window.GetVoice().IsActive());
  }
}

// The corporation's record is made when the run starts; a player who changes language later
// hears the CEO in the language of the moment the window opens.
TEST_F(CorpWindowTest, TheWelcomeIsReadInTheLanguageOfTheMomentTheWindowOpens) {
  SetUpAt(1280, 720);
  const std::string english = corporationLink.corporation.welcome;
  ASSERT_FALSE(english.empty());
  for (const char* language : {"japanese", "arabic", "english"}) {
    SCOPED_TRACE(language);
    const int index = GetLanguageIndex(language);
    SetLanguageIndex(index);
    SetCurrentLanguageName(GetLanguageName(index));
    const std::string expected = CallLuaFunction<std::string>(
        gActiveLua, "GetPilotDialog", std::string("CEO_Dune"), std::string("Welcome_Message"));
    if (index != GetLanguageIndex("english")) EXPECT_NE(expected, english);
    CorpWindow window;
    window.Show(GetScreenCenter());
    EXPECT_EQ(window.GetWelcome(), expected);
  }
  SetCurrentLanguageName("English");
}

TEST(Corporation, TheMapMusicIsTheLastEntryOfTheMapList) {
  struct Case {
    std::vector<std::string> map;
    std::string music;
  };
  for (const Case& c :
       {Case{{}, ""}, Case{{"/music/grass/map"}, "/music/grass/map"}, Case{{"/a", "/b"}, "/b"}}) {
    Corporation corp;
    corp.mapMusic = c.map;
    EXPECT_EQ(corp.GetMapMusic(), c.music);
  }
  // The move takes every field.
  Corporation from;
  from.office = "rime";
  from.welcome = "Hello";
  from.mapMusic = {"/m"};
  from.color = GL_Color(1, 2, 3, 1);
  Corporation to;
  to = std::move(from);
  EXPECT_EQ(to.office, "rime");
  EXPECT_EQ(to.welcome, "Hello");
  EXPECT_EQ(to.GetMapMusic(), "/m");
  EXPECT_FLOAT_EQ(to.color.g, GL_Color(1, 2, 3, 1).g);
}

}  // namespace
