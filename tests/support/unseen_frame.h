#pragma once
// A frame whose pixels nobody reads, drawn while one of these lives: the screens run all of their
// drawing (they keep their state, store the pictures they draw first and build their texts as
// ever), but the rasterizer drops every shape and clear, which is most of the time a
// software-rendered frame takes. A frame that a test reads back is drawn without one.

#include <GL/glew.h>

class UnseenFrame {
 public:
  UnseenFrame() { glEnable(GL_RASTERIZER_DISCARD); }
  ~UnseenFrame() { glDisable(GL_RASTERIZER_DISCARD); }
  UnseenFrame(const UnseenFrame&) = delete;
  UnseenFrame& operator=(const UnseenFrame&) = delete;
};
