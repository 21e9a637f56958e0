#pragma once
// 4x4 matrices as OpenGL lays them out (16 floats, column-major: element 4c + r is row r of
// column c, translation in 12, 13, 14) and the shader path's own matrix state, which stands in
// for the fixed-function matrix modes.

#include <array>
#include <cstddef>

struct Matrix4 {
  std::array<float, 16> m;

  float& operator[](int i) { return m[static_cast<std::size_t>(i)]; }
  float operator[](int i) const { return m[static_cast<std::size_t>(i)]; }
  const float* data() const { return m.data(); }
  bool operator==(const Matrix4& o) const { return m == o.m; }
};

struct Vector4 {
  float x;
  float y;
  float z;
  float w;
};

inline constexpr Matrix4 MATRIX_IDENTITY = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

// a x b: applied to a vector, b acts first.
Matrix4 MatrixMultiply(const Matrix4& a, const Matrix4& b);
Matrix4 MatrixOrtho(float left, float right, float bottom, float top, float zNear, float zFar);
Matrix4 MatrixTranslation(float x, float y, float z);
Matrix4 MatrixScaling(float x, float y, float z);
// Rotation by `degrees` about (x, y, z), which must already be of unit length. About (0, 0, 1)
// with y pointing down on screen, positive angles turn clockwise.
Matrix4 MatrixRotation(float degrees, float x, float y, float z);

// Projection, model-view and a 16-deep stack of saved model-views. Transforms multiply the
// model-view on the right, as the fixed-function calls do, so the last one given acts first.
class MatrixStack {
 public:
  static constexpr int kDepth = 16;

  const Matrix4& Projection() const { return projection_; }
  const Matrix4& ModelView() const { return modelView_; }
  // projection x model-view: what the shaders receive.
  Matrix4 ViewProjection() const { return MatrixMultiply(projection_, modelView_); }
  int Count() const { return count_; }

  void SetProjection(const Matrix4& m) { projection_ = m; }
  void SetModelView(const Matrix4& m) { modelView_ = m; }

  // A full stack prints "Matrix stack overflow!" and saves nothing; false then.
  bool Push();
  // An empty stack prints "Matrix stack underflow!" and changes nothing; false then.
  bool Pop();

  // Each returns false and leaves the matrix alone for its neutral value (all-zero
  // translation, unit scale, zero angle).
  bool Translate(float x, float y, float z);
  bool Scale(float x, float y, float z);
  bool Rotate(float degrees, float x, float y, float z);

 private:
  Matrix4 projection_ = MATRIX_IDENTITY;
  Matrix4 modelView_ = MATRIX_IDENTITY;
  std::array<Matrix4, kDepth> saved_{};
  int count_ = 0;
};
