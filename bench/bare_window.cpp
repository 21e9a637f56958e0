// ./bin/bare_window: the floor of a start as the start-up benchmark measures it, a program that
// opens an SDL window of the game's size with a GL context like the game's, clears it once and
// swaps once, then says so as the game says its title is on screen (one line to the descriptor
// named by KORVANE_TITLE_FD) and ends.
#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdlib>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 3;
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        1280, 720, SDL_WINDOW_OPENGL);
  if (!window) return 4;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return 4;
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window);
  if (const char* fd = std::getenv("KORVANE_TITLE_FD")) {
    const char line[] = "shown\n";
    if (write(std::atoi(fd), line, sizeof(line) - 1) != sizeof(line) - 1) return 5;
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
