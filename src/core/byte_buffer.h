#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// A byte array shared between its holders.
struct ByteBuffer {
  std::shared_ptr<uint8_t[]> data;
  size_t size = 0;
};
