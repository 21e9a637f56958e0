#pragma once
// The frame's drawing: the render target (the window, or with the scaled path an off-screen
// frame buffer stretched to the window afterwards), the projection in UI units, the current
// screen or the script-error screen, the black frame while images and texts are rebuilt, the
// overlays and the console. What the screens show comes from the layers above through
// FrameContent.

#include <string>

#include "app/services.h"

struct FrameBuffer;

// What the layers above draw into the frame. The defaults draw nothing.
class FrameContent {
 public:
  virtual ~FrameContent() = default;
  // The game's current screen and the scripts' drawCall.
  virtual void DrawScreen(GameRoot* /*game*/) {}
  // White text wrapped to `width`; returns the vertical position where it ended.
  virtual float PrintWrapped(const std::string& /*text*/, int /*x*/, int y, int /*width*/,
                             int /*font*/) {
    return static_cast<float>(y);
  }
  virtual void PrintCentered(const std::string& /*text*/, int /*x*/, int /*y*/, int /*font*/) {}
  // Over the screen, in the render target: the ImGui windows and the pointer.
  virtual void DrawOverlays() {}
  // Last, over the whole window: the developer console.
  virtual void DrawConsole() {}
};

class GLFrameRenderer : public FrameRenderer {
 public:
  explicit GLFrameRenderer(FrameContent& content) : content_(content) {}

  bool Start(unsigned textureTarget, float paperWhite, bool frameBuffers) override;
  // Makes a new frame buffer when the size changed; the loading screen draws into it too.
  void ResizeFrameBuffer(Point size) override;
  void Render(const FrameView& view) override;
  void Release() override;

  FrameBuffer* GetFrameBuffer() const { return frameBuffer_; }

 private:
  void DrawScriptErrorScreen(const std::string& error, int width, int height);

  FrameContent& content_;
  FrameBuffer* frameBuffer_ = nullptr;
  int framesRendered_ = 0;
};
