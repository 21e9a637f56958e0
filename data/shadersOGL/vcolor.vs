// Per-vertex colour.

varying vec4 vColor;

void main()
{
    gl_Position = TransformPosition();
    vColor = inColor0;
}
