// Texture coordinates, with the material colour for the pixel shader to modulate by.

uniform vec4 materialColor;

varying vec4 vColor;
varying vec2 vTexCoord;

void main()
{
    gl_Position = TransformPosition();
    vColor = materialColor;
    vTexCoord = inTexCoord0;
}
