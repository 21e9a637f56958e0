// Put in front of every vertex shader, after the variant's #define lines. There is no #version
// line: it would have to come before those defines, so the sources are GLSL 1.10, the default.

uniform mat4 viewProjMatrix;

attribute vec2 inPosition;
attribute vec4 inColor0;
attribute vec2 inTexCoord0;
attribute vec2 inTexCoord1;

// Positions are 2D; z is 0 as for the fixed-function two-component vertex arrays.
vec4 TransformPosition()
{
    return viewProjMatrix * vec4(inPosition, 0.0, 1.0);
}
