// Texture coordinates and a per-vertex colour.

varying vec4 vColor;
varying vec2 vTexCoord;

void main()
{
    gl_Position = TransformPosition();
    vColor = inColor0;
    vTexCoord = inTexCoord0;
}
