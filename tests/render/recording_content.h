#pragma once
// The frame's content as the frame render tests see it: each call it gets, in order, with the
// number of draws the recorder held before it.

#include <string>
#include <vector>

#include "draw_recorder.h"
#include "render/frame_render.h"

// Records the content calls, each with the number of draws recorded before it.
struct RecordingContent : FrameContent {
  explicit RecordingContent(ScopedDrawRecorder& r) : rec(r) {}
  ScopedDrawRecorder& rec;
  std::vector<std::string> calls;
  std::vector<size_t> drawsBefore;

  void Record(const std::string& call) {
    calls.push_back(call);
    drawsBefore.push_back(rec.draws.size());
  }
  void DrawScreen(GameRoot* game) override { Record(game ? "screen" : "screen without game"); }
  float PrintWrapped(const std::string& text, int x, int y, int width, int font) override {
    Record("wrapped " + text + " " + std::to_string(x) + " " + std::to_string(y) + " " +
           std::to_string(width) + " " + std::to_string(font));
    return static_cast<float>(y) + 37.6f;
  }
  void PrintCentered(const std::string& text, int x, int y, int font) override {
    Record("centred " + text + " " + std::to_string(x) + " " + std::to_string(y) + " " +
           std::to_string(font));
  }
  void DrawOverlays() override { Record("overlays"); }
  void DrawConsole() override { Record("console"); }
};
