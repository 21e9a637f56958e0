#pragma once
// What the option window tests share: the widget tests' recorder, fonts and scripts, a fresh
// user folder of their own (closing a window saves the settings there), and a hand-made face at
// every font id the language buttons and the loading notice print with, each with a texture of
// its own, so that a draw tells which face printed it.

#include <gtest/gtest.h>

#include <string>

#include "app/file_helper.h"
#include "app/settings.h"
#include "app/user_folder_fixture.h"
#include "core/point.h"
#include "render/draw_recorder.h"
#include "text/font_control.h"
#include "text/synthetic_font.h"
#include "ui/widget_fixture.h"

class MenuWindowTest : public WidgetTest {
 protected:
  // The faces of the labels and the notice: the Latin ones and those of the six scripts.
  static constexpr int kFaces[] = {12,  15,  102, 105, 202, 205, 302,
                                   305, 402, 405, 502, 505, 602, 605};

  void SetUp() override {
    WidgetTest::SetUp();
    setenv("XDG_DATA_HOME", MakeTempDir("xdg").c_str(), 1);
    SetUserSubfolder("");
    InitSaveCacheElsewhere();
    ResetSettings();
    SetLanguageIndex(1);
    // The gamepad prompts print in the style "TooltipTitle".
    g_FontControl.styleCache["TooltipTitle"] = StyleInfo("classic", 13);
    g_FontControl.fonts[13] = MakeSyntheticFont();
    for (int id : kFaces) {
      FTFont font = MakeSyntheticFont(10.0f, 5.0f, 12.0f, TextureOf(id));
      // The letters of the languages' own names, and the Arabic presentation forms that
      // shaping produces.
      for (const std::u32string& name :
           {std::u32string(U"简体中文繁體中文日本語한국어ไทยالعربيةçãéêñüРусский"),
            std::u32string(U"読み込み中.")})
        for (char32_t c : name)
          if (!font.glyphIndex.count(static_cast<uint32_t>(c))) AddGlyph(font, c, 10.0f);
      for (char32_t c = 0xFE70; c <= 0xFEFC; ++c) AddGlyph(font, c, 10.0f);
      g_FontControl.fonts[id] = font;
    }
  }
  void TearDown() override {
    WaitForSaveFlush();
    ResetSettings();
    WidgetTest::TearDown();
  }

  // The texture of the hand-made face at that id.
  static unsigned TextureOf(int id) { return 1000u + static_cast<unsigned>(id); }

  static bool SettingsSaved() { return PathExists(GetUserFolder() + "settings.lua"); }
  static void ForgetSavedSettings() { RemoveFile(GetUserFolder() + "settings.lua"); }

  // The textures of the glyph draws centred inside the rectangle, from draw `first` on.
  std::vector<unsigned> TexturesIn(const Rect2D& r, size_t first = 0) const {
    std::vector<unsigned> out;
    for (size_t i = first; i < rec.draws.size(); ++i) {
      const RecordedDraw& d = rec.draws[i];
      if (d.textured.empty() || d.texture < 1000) continue;
      const Bounds b = BoundsOf(d);
      const float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
      if (cx >= r.x && cx <= r.x + r.w && cy >= r.y && cy <= r.y + r.h) out.push_back(d.texture);
    }
    return out;
  }

  // A move to the point, then a press and a release of the left button there, as the frame
  // delivers them (the windows read presses at the global pointer).
  template <class W>
  static void Click(W& window, Point p) {
    Hover(window, p);
    Press(window);
  }
  template <class W>
  static void Hover(W& window, Point p) {
    gMouse.SetPosition(p.x, p.y);
    window.OnMouseMove(p.x, p.y);
  }
  template <class W>
  static void Press(W& window) {
    window.OnMouseButton(1, 1);
    window.OnMouseButton(2, 1);
  }
  // The sounds of the steps so far are forgotten.
  static void ForgetSounds() {
    ResetSoundState();
    Sound().initialised = true;
  }
  static Point Centre(const Rect2D& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }
};
