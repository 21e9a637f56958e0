/*
 * Builds column-major matrices for projection, translation, scaling and rotation, and keeps a
 * current model-view with a bounded stack of saved copies. Each transform call builds one such
 * matrix and multiplies it onto the model-view. The projection is left out of the stack, so Push
 * and Pop restore the model-view alone.
 */
#include "render/matrix.h"

#include <cmath>
#include <cstdio>

Matrix4 MatrixMultiply(const Matrix4& a, const Matrix4& b) {
  Matrix4 out{};
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      float sum = 0.0f;
      // Row r of a meets column c of b: k steps across a's columns (4k + r) and down b's rows (4c
      // + k).
      for (int k = 0; k < 4; ++k) sum += a[4 * k + r] * b[4 * c + k];
      out[4 * c + r] = sum;
    }
  }
  return out;
}

// Maps the box to -1..1 on each axis. With l = 0 and r = 800, x = 800 gives 2 - 1 = 1; with b =
// 600 and t = 0, y = 0 gives 1, so y runs downwards.
Matrix4 MatrixOrtho(float l, float r, float b, float t, float n, float f) {
  Matrix4 m{};
  m[0] = 2.0f / (r - l);
  m[5] = 2.0f / (t - b);
  m[10] = -2.0f / (f - n);
  m[12] = -(l + r) / (r - l);
  m[13] = -(t + b) / (t - b);
  m[14] = -(f + n) / (f - n);
  m[15] = 1.0f;
  return m;
}

Matrix4 MatrixTranslation(float x, float y, float z) {
  Matrix4 m = MATRIX_IDENTITY;
  m[12] = x;
  m[13] = y;
  m[14] = z;
  return m;
}

Matrix4 MatrixScaling(float x, float y, float z) {
  Matrix4 m{};
  m[0] = x;
  m[5] = y;
  m[10] = z;
  m[15] = 1.0f;
  return m;
}

// Built from the half-angle quaternion (x s, y s, z s, cos h).
Matrix4 MatrixRotation(float degrees, float x, float y, float z) {
  const float h = degrees * 6.2831855f / 360.0f * 0.5f;
  const float s = std::sin(h);
  const float w = std::cos(h);
  const float qx = x * s, qy = y * s, qz = z * s;
  Matrix4 m{};
  m[0] = 1.0f - 2.0f * (qy * qy + qz * qz);
  m[1] = 2.0f * (qx * qy + w * qz);
  m[2] = 2.0f * (qx * qz - w * qy);
  m[4] = 2.0f * (qx * qy - w * qz);
  m[5] = 1.0f - 2.0f * (qx * qx + qz * qz);
  m[6] = 2.0f * (qy * qz + w * qx);
  m[8] = 2.0f * (qx * qz + w * qy);
  m[9] = 2.0f * (qy * qz - w * qx);
  m[10] = 1.0f - 2.0f * (qx * qx + qy * qy);
  m[15] = 1.0f;
  return m;
}

bool MatrixStack::Push() {
  // Sixteen saves fit. A caller whose Push failed must skip the matching Pop, which would
  // otherwise take an outer level's matrix.
  if (count_ >= kDepth) {
    puts("Matrix stack overflow!");
    return false;
  }
  saved_[static_cast<size_t>(count_++)] = modelView_;
  return true;
}

bool MatrixStack::Pop() {
  if (count_ <= 0) {
    puts("Matrix stack underflow!");
    return false;
  }
  modelView_ = saved_[static_cast<size_t>(--count_)];
  return true;
}

bool MatrixStack::Translate(float x, float y, float z) {
  if (x == 0.0f && y == 0.0f && z == 0.0f) return false;
  modelView_ = MatrixMultiply(modelView_, MatrixTranslation(x, y, z));
  return true;
}

bool MatrixStack::Scale(float x, float y, float z) {
  if (x == 1.0f && y == 1.0f && z == 1.0f) return false;
  modelView_ = MatrixMultiply(modelView_, MatrixScaling(x, y, z));
  return true;
}

bool MatrixStack::Rotate(float degrees, float x, float y, float z) {
  if (degrees == 0.0f) return false;
  modelView_ = MatrixMultiply(modelView_, MatrixRotation(degrees, x, y, z));
  return true;
}
