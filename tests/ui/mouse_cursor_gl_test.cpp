// Pointer pictures become system cursors under their name without "img/".
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "ui/mouse.h"

namespace {

TEST(MouseCursor, RegistersUnderTheNameWithoutImgAndReplaces) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  {
    Mouse mouse;
    mouse.RegisterCursor("img/mouse/pointer.png", surface);
    SDL_Cursor* first = mouse.GetCursor("mouse/pointer.png");
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(mouse.GetCursor("img/mouse/pointer.png"), nullptr);
    mouse.RegisterCursor("img/mouse/pointer.png", surface);
    EXPECT_NE(mouse.GetCursor("mouse/pointer.png"), nullptr);
    // The surface stays the caller's.
    EXPECT_EQ(surface->w, 8);
  }
  SDL_FreeSurface(surface);
  SDL_Quit();
}

}  // namespace
