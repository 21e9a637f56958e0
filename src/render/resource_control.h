#pragma once
// Resource control: the owner of the game's images and the reader of the resource archive,
// and the loading screen shown while it reads. The archive reader comes later: for now loading
// only keeps the window responsive, and the loading screen is a black frame.

#include <SDL2/SDL_video.h>

#include <string>

#include "app/services.h"

class CEvent;
struct FrameBuffer;

class ResourceControl {
 public:
  // Start-up preparation, before anything is drawn.
  void Init();
  void SetUseFrameBuffer(bool use) { useFrameBuffer_ = use; }
  void SetWindow(SDL_Window* window) { window_ = window; }
  void SetLoadingFrameBuffer(FrameBuffer* fb) { loadingFrameBuffer_ = fb; }

  // Draws and presents one loading frame; the fill is from + (to - from) x progress.
  void RenderLoadingScreen(float from, float to);

  // Reads the archive while handing every pending SDL event to `app`. Quit when a quit event
  // arrived meanwhile, else Loaded.
  ResourceLoadResult LoadResources(CEvent& app);

  // Refreshes the data that the scripts define, after a script or layout reload.
  void ReloadData();
  // Releases every image; at shutdown.
  void FreeImages();

  // The colour-map mode named `name`; 0 for a name not in the table. The colour maps come
  // later: until then every name gives 0.
  int GetColorModeId(const std::string& name) const;

 private:
  SDL_Window* window_ = nullptr;
  FrameBuffer* loadingFrameBuffer_ = nullptr;
  bool useFrameBuffer_ = false;
};

extern ResourceControl gResourceControl;
