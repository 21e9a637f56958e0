// Position only; every vertex takes the material colour.

uniform vec4 materialColor;

varying vec4 vColor;

void main()
{
    gl_Position = TransformPosition();
    vColor = materialColor;
}
